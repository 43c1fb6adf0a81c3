// The computer's placement search and its two ways of choosing a place: functions of the board, the
// rectangle's sides, the side's code and the random source that return a place.
//
// Candidates are visited in one scan order: the rectangle as rolled, at every top-left cell column by
// column (x from 1 to 16) and top to bottom within a column, then the rectangle turned, in the same
// order. A square turned is the same square, so it has the first 256 candidates only, and every
// search and draw of squares is the rectangles' with equal sides.
#pragma once

#include "base/board.h"
#include "base/random_source.h"

#include <array>
#include <functional>
#include <optional>

namespace porukano {

constexpr int kNoPlace = 255;  // what the search of a square counts when no place is valid

// Where a rectangle goes and which way round: its top-left cell and its sides as placed.
struct RectanglePlace {
    Place at;
    Sides sides;

    bool operator==(const RectanglePlace&) const = default;
};

// What each candidate of one rectangle finds, in scan order, examined once.
class CandidateScan {
public:
    CandidateScan(const Board& board, Sides sides, int code);
    CandidateScan(const Board& board, int side, int code) : CandidateScan(board, Sides::square(side), code) {}

    static constexpr int kCandidates = kFieldCells * kFieldCells;  // the places of one direction

    // Candidates 0..size()-1: 256 for a square, 512 for a rectangle of two different sides.
    int size() const { return directions_ * kCandidates; }
    // The top-left cell of candidate n, in either direction.
    static Place placeOf(int n) {
        const int cell = n % kCandidates;
        return {cell / kFieldCells + 1, cell % kFieldCells + 1};
    }
    RectanglePlace candidate(int n) const { return {placeOf(n), n < kCandidates ? sides_ : sides_.turned()}; }
    bool isValid(int n) const { return found_[index(n)].valid(); }
    int contact(int n) const { return found_[index(n)].contact; }

private:
    static std::size_t index(int n) { return static_cast<std::size_t>(n); }

    Sides sides_;
    int directions_;
    std::array<CandidateFindings, 2 * kCandidates> found_;
};

// How many valid places a rectangle has for the side of `code`, both directions counted; 0 for none.
// Two directions can give more than 255, so this count has no sentinel.
int validPlaceCount(const Board& board, Sides sides, int code);

// Whether the rectangle fits anywhere, as rolled or turned: when it does not, the game ends.
bool fitsSomewhere(const Board& board, Sides sides, int code);

// The search of a square (hantei): how many valid places it has, or kNoPlace for none. A square never
// has 255 places: both sides hold at least one of the 256 cells.
int countValidPlaces(const Board& board, int side, int code);

// A lot among `count` equally good candidates: which one, 1..count in scan order.
using DrawLot = std::function<int(int count)>;

// The game's own lot: floor(count x r + 1) with the random source's next r.
DrawLot lotFrom(RandomSource& random);

// The random strategy for one contact target (hante1): a valid candidate whose ring touches exactly
// `touchcount` cells of its own side, drawn by lot among all such candidates of both directions (one
// lot when there is any).
std::optional<RectanglePlace> pickPlaceWithContact(const CandidateScan& scan, int touchcount, const DrawLot& lot);

// The random strategy: the contact targets from the whole ring, 2 x (rows + columns), down to 1, and
// the first one that some candidate meets; one lot a move.
std::optional<RectanglePlace> randomStrategy(const Board& board, Sides sides, int code, const DrawLot& lot);
std::optional<RectanglePlace> randomStrategy(const Board& board, Sides sides, int code, RandomSource& random);
std::optional<Place> randomStrategy(const Board& board, int side, int code, RandomSource& random);

// The obstructing strategy (hantei2): the first valid candidate in scan order whose ring touches the
// most red cells, so that of equals the rolled direction goes first; none when no valid candidate
// touches red.
std::optional<RectanglePlace> obstructingPlace(const Board& board, Sides sides, int code);
std::optional<Place> obstructingPlace(const Board& board, int side, int code);

}  // namespace porukano
