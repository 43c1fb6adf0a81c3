// The die's face pictures: the files beside the game, the faces stored with the windows, and the same
// faces drawn sharp at any size.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace porukano {

// A die face as a window shows it. Where the picture is the program's own face (or none could be
// read), `sharpFace` names the face, and the window draws it at its own size instead of stretching
// 22 pixels; a picture of someone else's is shown as it is, stretched.
struct DieFacePicture {
    QPixmap picture;
    int sharpFace = 0;
};

// Face 1..6 loaded anew from "N.gif": first in the working directory, then in the program's data
// folders; a face whose file is missing or unreadable is drawn by the program instead.
DieFacePicture loadDieFace(int face);

// The same, with the file it came from (empty for a drawn face).
struct FoundFace {
    QString path;
    DieFacePicture picture;
};
FoundFace findDieFace(int face);

// The face picture that the main window carries with it.
DieFacePicture storedDieFace(int face);

// A white face with a dark rim and red pips, filling the square.
void paintDieFace(QPainter& painter, const QRectF& square, int face);

// The splash window's picture of dice.
QPixmap splashLogo();

// The windows' icon, at the sizes it is stored in.
QIcon programIcon();

}  // namespace porukano
