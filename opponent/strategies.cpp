// The search and the two strategies; none of them changes the board, the caller places the square.
#include "opponent/strategies.h"

#include <cmath>

namespace porukano {

namespace {

// Calls visit(x, y) for the 256 top-left cells in scan order; the border ring at 17 rules out
// squares that run off the field.
template <typename Visit>
void scanCandidates(Visit&& visit) {
    for (int x = 1; x <= kFieldCells; ++x) {
        for (int y = 1; y <= kFieldCells; ++y) visit(x, y);
    }
}

}  // namespace

int hantei(const Board& board, int side, int code) {
    int found = 0;
    scanCandidates([&](int x, int y) {
        if (isValidPlacement(board, x, y, side, code)) ++found;
    });
    return found == 0 ? kNoPlace : found;
}

std::optional<Place> hante1(const Board& board, int side, int code, int touchcount, RandomSource& random) {
    auto matches = [&](int x, int y) {
        const CandidateFindings found = examineCandidate(board, x, y, side, code);
        return !found.occupied && found.contact > 0 && found.contact == touchcount;
    };
    int count = 0;
    scanCandidates([&](int x, int y) {
        if (matches(x, y)) ++count;
    });
    if (count == 0) return std::nullopt;
    int pick = static_cast<int>(std::floor(count * random.next() + 1));
    std::optional<Place> chosen;
    scanCandidates([&](int x, int y) {
        if (!chosen && matches(x, y) && --pick == 0) chosen = Place{x, y};
    });
    return chosen;
}

std::optional<Place> randomStrategy(const Board& board, int side, int code, RandomSource& random) {
    // Every valid place touches 1 to 4 x side cells of its own side.
    for (int touchcount = 4 * side; touchcount >= 1; --touchcount) {
        if (const auto place = hante1(board, side, code, touchcount, random)) return place;
    }
    return std::nullopt;
}

std::optional<Place> hantei2(const Board& board, int side, int code) {
    int best = 0;
    std::optional<Place> chosen;
    scanCandidates([&](int x, int y) {
        if (!isValidPlacement(board, x, y, side, code)) return;
        const int redContact = examineCandidate(board, x, y, side, kRed).contact;
        // Only a strictly greater contact replaces the best, so the first in scan order wins ties.
        if (redContact > best) {
            best = redContact;
            chosen = Place{x, y};
        }
    });
    return chosen;
}

}  // namespace porukano
