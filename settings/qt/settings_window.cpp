// The settings window's controls; every change goes to the game at once, since a rolling die reads it.
#include "settings/qt/settings_window.h"

#include "base/qt/twips_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace porukano {

namespace {

constexpr QSizeF kClientTwips(6975, 3975);  // holds the OK button and the check-box frame (y = 3855)

// Every text of the window, the OK button's too, is in the gothic face at 12 pt.
TwipsPlacement at(double left, double top, double width, double height) {
    return textAt(left, top, width, height, FontFace::Gothic, 12);
}

}  // namespace

SettingsWindow::SettingsWindow(const Form4& form4, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form4_(form4),
      send_(std::move(send)),
      surface_(new TwipsSurface(kClientTwips, palette().color(QPalette::Window), this)) {
    setWindowTitle("環境設定");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    buildControls();
}

void SettingsWindow::buildControls() {
    auto* thinking = new QGroupBox("コンピュータ思考", surface_);
    surface_->place(thinking, at(240, 240, 6495, 1335));
    const std::array<QString, 2> strategies{"ランダム（相手はあまり思考せず広さをとります）",
                                            "理知的（プレイヤーのじゃまを目的にしています）"};
    for (int i = 0; i < 2; ++i) {
        options_[i] = new QRadioButton(strategies[i], thinking);
        surface_->place(options_[i], at(360, 480 + 360 * i, 5895, 255));
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) send_(OptionClick{i});
        });
    }

    auto* limits = new QGroupBox("制限", surface_);
    surface_->place(limits, at(3600, 1800, 3135, 1455));
    auto addLimit = [this, limits](double left, const QString& caption) {
        surface_->place(new QLabel(caption, limits), at(left, 480, 1215, 255));
        auto* combo = new QComboBox(limits);
        combo->setEditable(true);
        combo->addItems({"1", "2", "3", "4", "5", "6"});
        surface_->place(combo, at(left, 840, 1215, 360));
        return combo;
    };
    combo1_ = addLimit(240, "自分の制限");
    combo2_ = addLimit(1680, "相手の制限");
    connect(combo1_, &QComboBox::editTextChanged, this,
            [this](const QString& typed) { send_(ComboText{1, typed.toStdString()}); });
    connect(combo2_, &QComboBox::editTextChanged, this,
            [this](const QString& typed) { send_(ComboText{2, typed.toStdString()}); });

    auto* checks = new QGroupBox("チェック項目", surface_);
    surface_->place(checks, at(240, 1800, 3135, 2055));
    const std::array<QString, 4> captions{"直線を表示", "サイコロの回数を表示", "形をすっきりの幅変更", "広さの表示"};
    const std::array<double, 4> widths{1935, 2775, 2775, 1935};
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = new QCheckBox(captions[i], checks);
        surface_->place(checks_[i], at(240, 480 + 360 * static_cast<double>(i), widths[i], 255));
        const int dankai = static_cast<int>(i) + 2;
        connect(checks_[i], &QCheckBox::toggled, this, [this, dankai](bool on) { send_(CheckBoxClick{dankai, on}); });
    }

    command1_ = new QPushButton("OK", surface_);
    surface_->place(command1_, at(5280, 3480, 1455, 375));
    connect(command1_, &QPushButton::clicked, this, [this] { send_(SettingsOkClick{}); });
}

// The controls show the game's values: the defaults at first, and what OK made of the limits.
void SettingsWindow::showValues() {
    const Settings& s = form4_.values();
    const std::array<QObject*, 8> controls{options_[0], options_[1], combo1_, combo2_,
                                           checks_[0], checks_[1], checks_[2], checks_[3]};
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* control : controls) blockers.push_back(std::make_unique<QSignalBlocker>(control));
    options_[s.option1 == kObstructingStrategy ? 1 : 0]->setChecked(true);
    combo1_->setEditText(QString::fromStdString(s.combo1));
    combo2_->setEditText(QString::fromStdString(s.combo2));
    const std::array<bool, 4> values{s.dankai2, s.dankai3, s.dankai4, s.dankai5};
    for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i]->setChecked(values[i]);
}

void SettingsWindow::runModally(double pixelsPerTwip) {
    showValues();
    resize(surface_->sizeAtScale(pixelsPerTwip));
    exec();
}

void SettingsWindow::refresh() {
    if (isVisible() && !form4_.visible()) {
        showValues();
        accept();
    }
}

}  // namespace porukano
