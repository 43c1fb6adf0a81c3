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

signals:
    void pressed(Qt::MouseButton button, QPointF position);
    // A left-button press and release inside the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace porukano
