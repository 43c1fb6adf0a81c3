// A picture control: shows its picture stretched to its size, optionally with a single border; a die
// face of the program's own is drawn sharp at the control's size instead.
#pragma once

#include "assets/qt/face_pictures.h"

#include <QWidget>

namespace porukano {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(bool bordered, QWidget* parent = nullptr);

    void setPicture(const DieFacePicture& picture);
    const DieFacePicture& picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DieFacePicture picture_;
    bool bordered_;
};

}  // namespace porukano
