// The settings window's controls; every change goes to the game at once, since a rolling die reads it.
#include "settings/qt/settings_window.h"

#include "base/qt/control_style.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace porukano {

namespace {

// Builds the settings dialog from settingsDesign() and keeps it in step with form4_. Each control
// reports a change through send_ as an event, and showValues() carries the stored values back into
// the controls with their signals blocked. runModally() fills the controls and waits in exec();
// the OK button only sends its event, and the dialog closes when refresh() finds form4_ no longer
// visible.
QString textOf(const Control& control) { return QString::fromUtf8(control.text); }

// The check boxes' controls, in the order of CheckBox.
constexpr std::array<std::string_view, 7> kCheckBoxNames{"dankai2", "dankai3", "dankai4", "dankai5",
                                                        "aids",    "marks",   "rectangles"};

}  // namespace

SettingsWindow::SettingsWindow(const Form4& form4, std::function<void(const Event&)> send, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form4_(form4),
      send_(std::move(send)),
      surface_(new TwipsSurface(settingsDesign(), palette().color(QPalette::Window), this)) {
    setWindowTitle(QString::fromUtf8(settingsDesign().caption.text));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface_);
    buildControls();
}

void SettingsWindow::buildControls() {
    const auto frame = [this](std::string_view name) {
        auto* box = new QGroupBox(surface_);
        useControlStyle(box);
        box->setTitle(textOf(surface_->place(box, name)));
        return box;
    };
    QGroupBox* thinking = frame("Frame1");
    for (int i = 0; i < 2; ++i) {
        options_[i] = new QRadioButton(thinking);
        useControlStyle(options_[i]);
        options_[i]->setText(textOf(surface_->place(options_[i], arrayControlName("Option1", i))));
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) send_(OptionClick{i});
        });
    }

    QGroupBox* limits = frame("Frame2");
    const auto addLimit = [this, limits](std::string_view caption, std::string_view name, int combo) {
        auto* label = new QLabel(limits);
        label->setText(textOf(surface_->place(label, caption)));
        auto* box = new QComboBox(limits);
        box->setEditable(true);
        for (const std::string& choice : limitChoices()) box->addItem(QString::fromStdString(choice));
        // Enter is OK's: what was typed stays the box's text and never becomes an item of its list.
        box->setInsertPolicy(QComboBox::NoInsert);
        surface_->place(box, name);
        connect(box, &QComboBox::editTextChanged, this,
                [this, combo](const QString& typed) { send_(ComboText{combo, typed.toStdString()}); });
        return box;
    };
    combo1_ = addLimit("Label1", "Combo1", 1);
    combo2_ = addLimit("Label2", "Combo2", 2);

    QGroupBox* checks = frame("Frame3");
    QGroupBox* switches = frame("Frame4");
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        const auto box = static_cast<CheckBox>(i);
        checks_[i] = new QCheckBox(i < 4 ? checks : switches);
        useControlStyle(checks_[i]);
        const Control& control = surface_->place(checks_[i], kCheckBoxNames[i]);
        checks_[i]->setText(textOf(control));
        checks_[i]->setToolTip(QString::fromUtf8(control.toolTip));
        connect(checks_[i], &QCheckBox::toggled, this, [this, box](bool on) { send_(CheckBoxClick{box, on}); });
    }

    auto* codeLabel = new QLabel(switches);
    codeLabel->setText(textOf(surface_->place(codeLabel, "Label3")));
    text1_ = new QLineEdit(switches);
    useControlStyle(text1_);
    const Control& field = surface_->place(text1_, "Text1");
    text1_->setToolTip(QString::fromUtf8(field.toolTip));
    text1_->setAccessibleName(QString::fromUtf8(field.spoken));
    // Four digits fit; a longer text is no code, and OK empties it.
    text1_->setMaxLength(8);
    text1_->setInputMethodHints(Qt::ImhDigitsOnly);
    codeLabel->setBuddy(text1_);
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& typed) { send_(ClassCodeText{typed.toStdString()}); });

    command1_ = new QPushButton(surface_);
    command1_->setText(textOf(surface_->place(command1_, "Command1")));
    // Enter presses OK wherever the focus is, as in every dialog.
    command1_->setDefault(true);
    useControlStyle(command1_);
    connect(command1_, &QPushButton::clicked, this, [this] { send_(SettingsOkClick{}); });
}

void SettingsWindow::reject() { send_(SettingsOkClick{}); }

// The controls show the game's values: the defaults at first, and what OK made of the limits.
void SettingsWindow::showValues() {
    const Settings& s = form4_.values();
    std::vector<QObject*> controls{options_[0], options_[1], combo1_, combo2_};
    controls.insert(controls.end(), checks_.begin(), checks_.end());
    controls.push_back(text1_);
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* control : controls) blockers.push_back(std::make_unique<QSignalBlocker>(control));
    options_[s.option1 == kObstructingStrategy ? 1 : 0]->setChecked(true);
    combo1_->setEditText(QString::fromStdString(s.combo1));
    combo2_->setEditText(QString::fromStdString(s.combo2));
    const std::array<bool, 7> values{s.dankai2, s.dankai3, s.dankai4, s.dankai5, s.aids, s.marks, s.rectangles};
    for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i]->setChecked(values[i]);
    text1_->setText(QString::fromStdString(s.text1));
}

// Its texts are read and typed in, not glanced at: however small the main window, the settings window
// opens no smaller than legible where the screen has room.
void SettingsWindow::runModally(double pixelsPerTwip) {
    showValues();
    const double wanted = std::max(pixelsPerTwip, legibleScale(this));
    resize(surface_->sizeAtScale(scaleThatFits(this, surface_->designTwips(), {}, wanted)));
    if (std::exchange(focusClassCode_, false)) text1_->setFocus(Qt::OtherFocusReason);
    exec();
    // Closed, the window gives back what the window system keeps of it, as large as the window.
    destroy();
}

void SettingsWindow::refresh() {
    // While form4_ is still visible nothing is written to the controls, so text being typed is
    // left alone. After OK the values are shown once more before closing: a typed "9" has become
    // "6" by then.
    if (isVisible() && !form4_.visible()) {
        showValues();
        accept();
    }
}

}  // namespace porukano
