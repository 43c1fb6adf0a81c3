// The search and the two strategies; none of them changes the board, the caller places the rectangle.
#include "opponent/strategies.h"

#include <cmath>

namespace porukano {

namespace {

std::optional<Place> placeOnly(const std::optional<RectanglePlace>& chosen) {
    if (!chosen) return std::nullopt;
    return chosen->at;
}

}  // namespace

// The border ring at 17 rules out rectangles that run off the field.
CandidateScan::CandidateScan(const Board& board, Sides sides, int code)
    : sides_(sides), directions_(sides.isSquare() ? 1 : 2) {
    // The board is read here and not again, so later changes to it don't show in the scan. For a
    // square the loop stops after candidate 255 and the second half of found_ stays unused.
    for (int n = 0; n < size(); ++n) {
        const RectanglePlace c = candidate(n);
        found_[index(n)] = examineCandidate(board, c.at.x, c.at.y, c.sides, code);
    }
}

int validPlaceCount(const Board& board, Sides sides, int code) {
    const CandidateScan scan(board, sides, code);
    int found = 0;
    for (int n = 0; n < scan.size(); ++n) {
        if (scan.isValid(n)) ++found;
    }
    return found;
}

bool fitsSomewhere(const Board& board, Sides sides, int code) { return validPlaceCount(board, sides, code) > 0; }

int countValidPlaces(const Board& board, int side, int code) {
    const int found = validPlaceCount(board, Sides::square(side), code);
    // A count of 3 comes back as 3 and a count of 0 as 255, so a caller has to compare with
    // kNoPlace before taking the result as a number of places.
    return found == 0 ? kNoPlace : found;
}

DrawLot lotFrom(RandomSource& random) {
    // The lambda holds a reference, so the random source must outlive the lot. With count 4 and r
    // = 0.6, 4 x 0.6 + 1 = 3.4 gives lot 3; an r below 1 keeps the result within count.
    return [&random](int count) { return static_cast<int>(std::floor(count * random.next() + 1)); };
}

std::optional<RectanglePlace> pickPlaceWithContact(const CandidateScan& scan, int touchcount, const DrawLot& lot) {
    auto matches = [&](int n) { return scan.isValid(n) && scan.contact(n) == touchcount; };
    int count = 0;
    for (int n = 0; n < scan.size(); ++n) {
        if (matches(n)) ++count;
    }
    if (count == 0) return std::nullopt;
    int pick = lot(count);
    // Walks the matches again in the same order and counts the lot down: with matches at
    // candidates 5, 40 and 300 and lot 2, pick falls to 1 at 5 and to 0 at 40, which is returned.
    // The && keeps other candidates from using up the lot.
    for (int n = 0; n < scan.size(); ++n) {
        if (matches(n) && --pick == 0) return scan.candidate(n);
    }
    // Reached only when the lot gave a number outside 1..count.
    return std::nullopt;
}

std::optional<RectanglePlace> randomStrategy(const Board& board, Sides sides, int code, const DrawLot& lot) {
    // One scan serves all the contact targets, so the board isn't examined again for each
    // touchcount.
    const CandidateScan scan(board, sides, code);
    // Every valid candidate touches 1 to all of its ring cells of its own side.
    for (int touchcount = sides.ringCells(); touchcount >= 1; --touchcount) {
        if (const auto chosen = pickPlaceWithContact(scan, touchcount, lot)) return chosen;
    }
    return std::nullopt;
}

std::optional<RectanglePlace> randomStrategy(const Board& board, Sides sides, int code, RandomSource& random) {
    return randomStrategy(board, sides, code, lotFrom(random));
}

std::optional<Place> randomStrategy(const Board& board, int side, int code, RandomSource& random) {
    return placeOnly(randomStrategy(board, Sides::square(side), code, random));
}

std::optional<RectanglePlace> obstructingPlace(const Board& board, Sides sides, int code) {
    const CandidateScan own(board, sides, code);
    int best = 0;
    std::optional<RectanglePlace> chosen;
    for (int n = 0; n < own.size(); ++n) {
        if (!own.isValid(n)) continue;
        const RectanglePlace c = own.candidate(n);
        // Validity was judged for `code`, but places are ranked by contact with red. Red contacts
        // of 2, 5 and 5 choose the second place.
        const int red = ringContact(board, c.at.x, c.at.y, c.sides, kRed);
        // Only a strictly greater contact replaces the best, so the first in scan order wins ties.
        if (red > best) {
            best = red;
            chosen = c;
        }
    }
    return chosen;
}

std::optional<Place> obstructingPlace(const Board& board, int side, int code) {
    return placeOnly(obstructingPlace(board, Sides::square(side), code));
}

}  // namespace porukano
