// The die's face pictures: the files beside the game, and the faces stored with the windows.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace porukano {

// Face 1..6 loaded anew from "N.gif": first in the working directory, then in the program's data
// folders; a face whose file is missing or unreadable is drawn by the program instead.
QPixmap loadDieFace(int face);

// The face picture that the main window carries with it.
QPixmap storedDieFace(int face);

// A die face drawn at any size: a white face with red pips.
QPixmap drawnDieFace(int face, int pixels = 88);

// The splash window's picture of dice.
QPixmap splashLogo();

// The windows' icon, at the sizes it is stored in.
QIcon programIcon();

}  // namespace porukano
