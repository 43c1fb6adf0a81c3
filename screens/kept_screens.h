// "画面１に映す": a kept screen painted over the main board's drawing.
#pragma once

#include "base/board.h"
#include "base/display_list.h"

namespace porukano {

// The grid lines when chosen, every red and yellow cell of the screen as a whole cell (lines included,
// so that neighbouring cells of one side merge into solid areas), then the frame over them. Empty
// cells paint nothing: what the board showed there stays visible. Yellow is marked when `marks`.
void paintKeptScreen(DisplayList& canvas, const KeptScreen& screen, bool gridLines, bool marks);

}  // namespace porukano
