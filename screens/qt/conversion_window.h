// Form3 "長方形に変換" on the screen: the conversion area's drawing, the carried block over it, and
// the 印刷 and キャンセル buttons; it scales and keeps its proportions like the main window. A block that
// cannot go down where it was put shakes.
#pragma once

#include "base/event.h"
#include "screens/form3.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QTimer;

namespace porukano {

class TwipsSurface;

class ConversionWindow : public QDialog {
    Q_OBJECT

public:
    // `send` hands every event of the window to the program.
    ConversionWindow(const Form3& form3, std::function<void(const Event&)> send, QWidget* parent = nullptr);

    // Shows the window modally at the main window's scale (centred the first time); returns once the
    // game has hidden it.
    void runModally(double pixelsPerTwip);
    void refresh();

    TwipsSurface* surface() const { return surface_; }
    QPushButton* printButton() const { return command2_; }
    QPushButton* cancelButton() const { return command1_; }
    // 学習サポート's controls: the count, たしかめる, ヒント, もどす, はじめから and what they say.
    QLabel* countLabel() const { return label2_; }
    QPushButton* checkButton() const { return command3_; }
    QPushButton* hintButton() const { return command4_; }
    QPushButton* undoButton() const { return command5_; }
    QPushButton* restartButton() const { return command6_; }
    QLabel* messageLabel() const { return label3_; }
    // The pixels that a refused block stands aside of its place now; 0 once it is still.
    int shakeOffset() const;

public slots:
    // Escape leaves the window as its キャンセル does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sendMouse(MouseAction action, Qt::MouseButton button, QPointF twips);
    QPushButton* addButton(std::string_view name, ConversionButton button);
    void buildAidsControls();
    std::array<QWidget*, 6> aidsControls() const;
    void showAids(const ConversionAids& aids);
    void showShapes(const ConversionView& view);

    const Form3& form3_;
    std::function<void(const Event&)> send_;
    TwipsSurface* surface_;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QLabel* label3_ = nullptr;
    bool placed_ = false;
    int shownRefusals_ = 0;
    QTimer* shake_;
    std::size_t shakeStep_;
};

}  // namespace porukano
