// A picture control: shows its picture stretched to its size, optionally with a single border.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace porukano {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(bool bordered, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool bordered_;
};

}  // namespace porukano
