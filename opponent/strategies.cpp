// The search and the two strategies; none of them changes the board, the caller places the square.
#include "opponent/strategies.h"

#include <cmath>

namespace porukano {

// The border ring at 17 rules out squares that run off the field.
CandidateScan::CandidateScan(const Board& board, int side, int code) {
    for (int n = 0; n < kCandidates; ++n) {
        const Place p = placeOf(n);
        found_[index(n)] = examineCandidate(board, p.x, p.y, side, code);
    }
}

int countValidPlaces(const Board& board, int side, int code) {
    const CandidateScan scan(board, side, code);
    int found = 0;
    for (int n = 0; n < CandidateScan::kCandidates; ++n) {
        if (scan.isValid(n)) ++found;
    }
    return found == 0 ? kNoPlace : found;
}

DrawLot lotFrom(RandomSource& random) {
    return [&random](int count) { return static_cast<int>(std::floor(count * random.next() + 1)); };
}

std::optional<Place> pickPlaceWithContact(const CandidateScan& scan, int touchcount, const DrawLot& lot) {
    auto matches = [&](int n) { return scan.isValid(n) && scan.contact(n) == touchcount; };
    int count = 0;
    for (int n = 0; n < CandidateScan::kCandidates; ++n) {
        if (matches(n)) ++count;
    }
    if (count == 0) return std::nullopt;
    int pick = lot(count);
    for (int n = 0; n < CandidateScan::kCandidates; ++n) {
        if (matches(n) && --pick == 0) return CandidateScan::placeOf(n);
    }
    return std::nullopt;
}

std::optional<Place> randomStrategy(const Board& board, int side, int code, const DrawLot& lot) {
    const CandidateScan scan(board, side, code);
    // Every valid place touches 1 to 4 x side cells of its own side.
    for (int touchcount = 4 * side; touchcount >= 1; --touchcount) {
        if (const auto place = pickPlaceWithContact(scan, touchcount, lot)) return place;
    }
    return std::nullopt;
}

std::optional<Place> randomStrategy(const Board& board, int side, int code, RandomSource& random) {
    return randomStrategy(board, side, code, lotFrom(random));
}

std::optional<Place> obstructingPlace(const Board& board, int side, int code) {
    const CandidateScan own(board, side, code);
    const CandidateScan red(board, side, kRed);
    int best = 0;
    std::optional<Place> chosen;
    for (int n = 0; n < CandidateScan::kCandidates; ++n) {
        // Only a strictly greater contact replaces the best, so the first in scan order wins ties.
        if (own.isValid(n) && red.contact(n) > best) {
            best = red.contact(n);
            chosen = CandidateScan::placeOf(n);
        }
    }
    return chosen;
}

}  // namespace porukano
