// Form3 "長方形に変換" on the screen: the conversion area's drawing, the carried block over it, and
// the 印刷 and キャンセル buttons; it scales and keeps its proportions like the main window.
#pragma once

#include "base/event.h"
#include "screens/form3.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;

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
    // 学習サポート's controls: the count, たしかめる, ヒント, もどす and what they say.
    QLabel* countLabel() const { return label2_; }
    QPushButton* checkButton() const { return command3_; }
    QPushButton* hintButton() const { return command4_; }
    QPushButton* undoButton() const { return command5_; }
    QLabel* messageLabel() const { return label3_; }

public slots:
    // Escape leaves the window as its キャンセル does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sendMouse(MouseAction action, Qt::MouseButton button, QPointF twips);
    QPushButton* addButton(std::string_view name, ConversionButton button);
    void buildAidsControls();
    std::array<QWidget*, 5> aidsControls() const;
    void showAids(const ConversionAids& aids);

    const Form3& form3_;
    std::function<void(const Event&)> send_;
    TwipsSurface* surface_;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QLabel* label3_ = nullptr;
    bool placed_ = false;
};

}  // namespace porukano
