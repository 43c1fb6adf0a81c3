// Form1, the main window: the board, the thumbnails, the die, the status line and the menus.
#pragma once

#include "base/controls.h"
#include "base/event.h"
#include "game/form1.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace porukano {

class LabelButton;
class PictureBox;
class TwipsSurface;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Shows the main window's core; `send` hands every event of the window to the program, which then
    // shows what it changed.
    MainWindow(const Form1& form1, std::function<void(const Event&)> send, QWidget* parent = nullptr);

    // Copies what the game shows onto the widgets; a die tick also loads the face picture anew.
    void refresh(bool dieTicked = false);

    // ふりがな was switched: the window takes its design with or without room for the readings.
    void readingsSwitched();

    // The program has ended: the window may close now.
    void programEnded() { programEnded_ = true; }

    // Sizes the window so that its client area shows the design at the given scale.
    void resizeToScale(double pixelsPerTwip);
    // Sizes the window for opening: at the given scale, or smaller with its proportions kept where the
    // screen has no room for it, and centres it on the screen.
    void openAtScale(double pixelsPerTwip);

    TwipsSurface* surface() const { return surface_; }
    // Where the twips of the client area start on the screen, in pixels: the popup's place is given from there.
    QPointF clientOriginOnScreen() const;
    PictureBox* die() const { return image1_; }
    QLabel* statusLine() const { return label1_; }
    QPushButton* quitButton() const { return command1_; }
    QPushButton* turnButton() const { return turn_; }
    LabelButton* caption(int k) const { return label2_[static_cast<std::size_t>(k)]; }
    QAction* menuAction(const QString& objectName) const;
    QListWidget* record() const { return list1_; }
    QLabel* endSentence() const { return label8_; }
    LabelButton* classCode() const { return label9_; }

signals:
    // 授業コード pressed: the class's view of it opens, for the projector.
    void classCodeOpened();

public:

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void buildAidsControls();
    // 学習サポート: the window grows by the record, whose lines and the board's equations it shows.
    void showAids(const MainAids& aids);
    void showDesign(const WindowDesign& design);
    void showRecord(const std::vector<RecordLine>& lines);
    // A label at the place of the design's control of that name, with its text.
    QLabel* addLabel(QWidget* parent, std::string_view name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* placeLabel(QLabel* label, std::string_view name, Qt::Alignment alignment);
    // The die's name while it rests, and its value said once at each stop.
    void showDie(const MainView& v);
    // A game of rectangles: the second die beside the first in both pictures, and 90°回転.
    void showRectangleControls(const MainView& v, bool dieTicked);
    void toggleFullScreen();
    void captionPressed(int k, Qt::MouseButton button, QPointF position);
    void showStatus();
    void scaleMenus(double pixelsPerTwip);
    // The largest scale up to `wanted` at which the window fits on its screen; the surface's minimum
    // follows it.
    double scaleOnScreen(double wanted);

    const Form1& form1_;
    std::function<void(const Event&)> send_;
    TwipsSurface* surface_;
    QLabel* label1_ = nullptr;
    PictureBox* image1_ = nullptr;
    PictureBox* image2_ = nullptr;
    std::array<LabelButton*, kKeptScreens> label2_{};
    std::array<QLabel*, 4> areaLabels_{};  // Label4, Label6, Label5, Label7
    QLabel* label6_ = nullptr;
    QLabel* label7_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* turn_ = nullptr;
    Control turnPlace_;  // 90°回転's place in the design shown
    QGroupBox* frame1_ = nullptr;
    std::array<QLabel*, kDieFaces> label3_{};
    QGroupBox* frame2_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label8_ = nullptr;
    LabelButton* label9_ = nullptr;  // 授業コード, while a class code is set
    QLabel* recordNotice_ = nullptr;  // unseen: says each new line of the record
    bool dieRolling_ = false;
    std::vector<RecordLine> shownRecord_;
    bool aidsShown_ = false;
    std::optional<MainView> shown_;  // what the widgets show, none before the first refresh
    int shownImage2Face_ = 6;  // the stored face it starts with
    std::pair<int, int> shownSecondFaces_{0, 0};  // Image1's and Image2's second die, 0 for none
    bool programEnded_ = false;
};

}  // namespace porukano
