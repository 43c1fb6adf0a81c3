// What a print puts on paper: a board or the conversion area as filled cells of 565 twips (about
// 1 cm), with grid lines if chosen, and a frame; and what the program says when no printer took it.
#pragma once

#include "base/board.h"
#include "base/module1.h"
#include "base/ruby.h"
#include "base/shell.h"

#include <span>
#include <string>
#include <vector>

namespace porukano {

// A board of 16 x 16 cells (the main board or a kept screen): red in magenta, yellow in yellow, marked
// beside its colour when `marks`.
Page boardPage(const KeptScreen& cells, const std::string& title, bool gridLines, bool marks);

// The whole conversion area, every cell of it each way, so that no red cell is left off the paper; and
// beneath it `lines` of text, one a line (what 学習サポート says of the cells).
Page conversionPage(const ConversionGrid& grid, bool gridLines, const std::vector<std::string>& lines = {});

// One line of a game's record: a square's text, and the cell code (red or yellow) of its side.
struct RecordLine {
    int code;
    std::string text;

    bool operator==(const RecordLine&) const = default;
};

// A word of the record sheet's line for the pupil's name and the date, and where it stands across the page.
struct SheetWord {
    double left;
    double width;
    Wording text;
};
std::span<const SheetWord> nameAndDateWords();

// The record sheet, for the class: a line for the pupil's name and one for the date; the board with its
// grid, drawn as the screen draws it (red in red, each square of the game that still lies whole on the
// board in one piece with its equation, any other cell alone, yellow marked when `marks`); beneath it
// the heading's lines (with their readings over them when `readings`) and the record in three columns, each line after a square of its side's colour.
// A long record is written smaller, so that it stays on one A4 page with the board.
Page recordSheetPage(const KeptScreen& cells, const std::vector<PlacedSquare>& squares, const std::vector<Sentence>& heading,
                     const std::vector<RecordLine>& record, bool marks, bool readings = false);

// One sentence naming the PDF file a page went to instead of the printer; empty when it was printed.
Sentence printOutcomeMessage(const PrintOutcome& outcome);
// The same in short, without the file, for the status line.
Sentence printOutcomeSummary(const PrintOutcome& outcome);

// The result card's picture saved into `file`, or not: the whole sentence with the file's name and
// folder, and in short for the status line.
Sentence cardSavedMessage(const std::string& file, bool saved);
Sentence cardSavedSummary(bool saved);

}  // namespace porukano
