// The computer's placement search and its two ways of choosing a place: functions of the board, the
// side and the random source that return a place. Candidates are always visited column by column,
// x from 1 to 16, and top to bottom within a column.
#pragma once

#include "base/board.h"
#include "base/random_source.h"

#include <array>
#include <functional>
#include <optional>

namespace porukano {

constexpr int kNoPlace = 255;  // what the search counts when no place is valid

// The top-left cell of a square.
struct Place {
    int x;
    int y;

    bool operator==(const Place&) const = default;
};

// What each of the 256 candidate places of one square finds, in scan order, examined once.
class CandidateScan {
public:
    CandidateScan(const Board& board, int side, int code);

    // Candidate n (0..255) of the scan order.
    static Place placeOf(int n) { return {n / kFieldCells + 1, n % kFieldCells + 1}; }
    bool isValid(int n) const { return found_[index(n)].valid(); }
    int contact(int n) const { return found_[index(n)].contact; }

    static constexpr int kCandidates = kFieldCells * kFieldCells;

private:
    static std::size_t index(int n) { return static_cast<std::size_t>(n); }

    std::array<CandidateFindings, kCandidates> found_;
};

// The search (hantei): how many valid places a square of `side` has for the side of `code`, or
// kNoPlace for none.
int countValidPlaces(const Board& board, int side, int code);

// A lot among `count` equally good places: which one, 1..count in scan order.
using DrawLot = std::function<int(int count)>;

// The game's own lot: floor(count x r + 1) with the random source's next r.
DrawLot lotFrom(RandomSource& random);

// The random strategy for one contact target (hante1): a valid place whose ring touches exactly
// `touchcount` cells of its own side, drawn by lot among all such places (one lot when there is any).
std::optional<Place> pickPlaceWithContact(const CandidateScan& scan, int touchcount, const DrawLot& lot);

// The random strategy: the contact targets from 4 x side down to 1, and the first one that some place
// meets; one lot a move.
std::optional<Place> randomStrategy(const Board& board, int side, int code, const DrawLot& lot);
std::optional<Place> randomStrategy(const Board& board, int side, int code, RandomSource& random);

// The obstructing strategy (hantei2): the first valid place in scan order whose ring touches the most
// red cells; none when no valid place touches red.
std::optional<Place> obstructingPlace(const Board& board, int side, int code);

}  // namespace porukano
