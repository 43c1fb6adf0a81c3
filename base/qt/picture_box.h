// A picture control: shows its picture stretched to its size, optionally with a single border; a die
// face of the program's own is drawn sharp at the control's size instead.
#pragma once

#include "assets/qt/face_pictures.h"

#include <QWidget>

#include <optional>

namespace porukano {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(bool bordered, QWidget* parent = nullptr);

    void setPicture(const DieFacePicture& picture);
    const DieFacePicture& picture() const { return picture_; }
    // A second die beside the first: the two share the box side by side, each a square as large as
    // half its width allows, in the middle of its height. None: the first fills the box.
    void setSecondPicture(const std::optional<DieFacePicture>& picture);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintPicture(QPainter& painter, const DieFacePicture& picture, const QRect& inside);

    DieFacePicture picture_;
    std::optional<DieFacePicture> second_;
    bool bordered_;
};

}  // namespace porukano
