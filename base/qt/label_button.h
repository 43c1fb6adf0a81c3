// A label used as a button: the captions of the kept screens answer a press of any button, the
// popup's entries a click.
#pragma once

#include <QLabel>
#include <QPointF>

namespace porukano {

class LabelButton : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether a frame shows that keyboard play has reached the label, when the game, not Qt, keeps
    // that (the popup's entries).
    void setReached(bool reached);
    bool reached() const { return reached_; }

signals:
    // A press of a button, or of Space or Enter while the label has the focus, as at its middle.
    void pressed(Qt::MouseButton button, QPointF position);
    // A left-button press and release inside the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool reached_ = false;
};

}  // namespace porukano
