// frmSplash: the title window shown for 2000 ms at start-up.
#pragma once

#include <QTimer>
#include <QWidget>

namespace porukano {

class TwipsSurface;

class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the window at that scale, or smaller where the screen has no room for it, and starts its
    // 2000 ms.
    void start(double pixelsPerTwip);

signals:
    // Once, when its first picture has reached the screen.
    void painted();
    // Once: at the time-out, at the first key, or when the window is closed early.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish();

    TwipsSurface* surface_;
    QTimer timer1_;
    bool painted_ = false;
    bool finished_ = false;
};

}  // namespace porukano
