// Qt's timers, message boxes, modal windows and printer behind the game's small interface to the outside.
#include "program/qt/qt_shell.h"

#include "assets/qt/face_pictures.h"
#include "base/qt/accessible_roles.h"
#include "base/qt/control_style.h"
#include "base/qt/ruby_text.h"
#include "game/qt/main_window.h"
#include "game/qt/projector_window.h"
#include "program/qt/result_card_window.h"
#include "game/qt/splash_window.h"
#include "base/qt/twips_surface.h"
#include "base/qt/window_fonts.h"
#include "screens/qt/conversion_window.h"
#include "screens/qt/print_module.h"
#include "screens/qt/popup_window.h"
#include "screens/qt/print_queue.h"
#include "settings/qt/settings_window.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace porukano {

namespace {

const QString kTitle = QString::fromUtf8(messageBoxDesign().caption.text);

// The buttons of a box, named as the design names them.
void nameButtons(QMessageBox& box) {
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(messageBoxDesign().ok.text));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QString::fromUtf8(messageBoxDesign().cancel.text));
    }
}

// With ふりがな the box's text takes the readings' row over each of its lines; a text that can be
// selected is drawn as a document, past the style that draws the readings, so it is only read.
void leaveRoomForReadings(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!readingsShown() || !label) return;
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    const QFontMetrics metrics(box.font());
    const int lines = std::max(1, label->sizeHint().height() / std::max(1, metrics.height()));
    label->setMinimumHeight(lines * (metrics.height() + readingsHeight(box.font())) + metrics.height());
}

// The scale factors the windows can be shown at: below a quarter their texts are specks, and far
// above ten no screen has room for them.
constexpr double kSmallestScaleFactor = 0.25;
constexpr double kLargestScaleFactor = 10;

// A word from the environment as a terminal may show it: at most 40 characters, none that steers it.
QString printable(const QString& word) {
    QString shown = word.left(40);
    for (QChar& c : shown) {
        if (!c.isPrint()) c = '?';
    }
    return word.size() > 40 ? shown + "..." : shown;
}

Q_LOGGING_CATEGORY(pictureFiles, "porukano.pictures")

}  // namespace

void setUpApplication() {
    QApplication::setApplicationName("porukano");
    QApplication::setWindowIcon(programIcon());
    // Message boxes and menus speak Japanese in a Japanese face, whatever the desktop's default.
    QApplication::setFont(windowFont(FontFace::Gothic, 9, 1.0 / 15));
}

double takeScaleFactorBelowOne() {
    const QString text = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (text.isEmpty()) return 1;
    bool readable = false;
    const double factor = text.toDouble(&readable);
    if (!readable || !std::isfinite(factor) || factor < kSmallestScaleFactor || factor > kLargestScaleFactor) {
        // Qt would open no window at all, or a black one: the design size serves instead, and the
        // teacher is told why once.
        std::fprintf(stderr, "porukano: QT_SCALE_FACTOR \"%s\" is not a scale from %g to %g, so the windows open at scale 1.\n",
                     qPrintable(printable(text)), kSmallestScaleFactor, kLargestScaleFactor);
        qputenv("QT_SCALE_FACTOR", "1");
        return 1;
    }
    if (factor >= 1) return 1;
    qputenv("QT_SCALE_FACTOR", "1");
    return factor;
}

// Only the splash is made here: the other windows are built once it is on the screen.
QtShell::QtShell(double windowShare)
    : program_((installAccessibleRoles(), useReadingsStyle(), keepFixedReadings(), std::make_unique<Program>(*this))),
      splash_(std::make_unique<SplashWindow>()),
      printQueue_(std::make_unique<PrintQueue>([this](const PrintFinished& finished) { send(finished); })),
      windowShare_(windowShare) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // Precise timers keep the die's 50 ms cadence.
        timers_[i].setTimerType(Qt::PreciseTimer);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] {
            const auto timer = static_cast<TimerId>(i);
            program_->handle(TimerTick{timer});
            refreshAll(timer == TimerId::Timer1);
        });
    }
    connect(splash_.get(), &SplashWindow::painted, this, &QtShell::buildWindows);
    connect(splash_.get(), &SplashWindow::finished, this, &QtShell::showMainWindow);
}

QtShell::~QtShell() = default;

void QtShell::start(const StartOptions& options) {
    program_->splashLoad(options);
    // A missing face is said once: here on standard error, over the main window once it shows.
    if (const QString faces = missingFacesMessage(); !faces.isEmpty()) {
        std::fprintf(stderr, "porukano: %s\n", qPrintable(QString(faces).replace("\n", "\nporukano: ")));
    }
    splash_->start(kDesignPixelsPerTwip * windowShare_);
}

void QtShell::buildWindows() {
    if (mainWindow_) return;
    // The windows are made with the readings as the program starts them (--furigana).
    setReadingsShown(program_->form4().values().furigana);
    const auto send = [this](const Event& e) { this->send(e); };
    mainWindow_ = std::make_unique<MainWindow>(program_->form1(), send);
    settingsWindow_ = std::make_unique<SettingsWindow>(program_->form4(), send, mainWindow_.get());
    popupWindow_ = std::make_unique<PopupWindow>(program_->form2(), send, mainWindow_.get());
    conversionWindow_ = std::make_unique<ConversionWindow>(program_->form3(), send, popupWindow_.get());
    // A window of its own beside the main window, to be moved onto the projector's screen.
    projectorWindow_ = std::make_unique<ProjectorWindow>(siteAddress_);
    resultCardWindow_ = std::make_unique<ResultCardWindow>(send);
    connect(mainWindow_.get(), &MainWindow::classCodeOpened, this, [this] {
        projectorWindow_->open(program_->form4().values().classCode, program_->form4().values().aids);
    });
    // Where the die's pictures come from, for a teacher or a test that asks (QT_LOGGING_RULES).
    for (int face = 1; face <= kDieFaces; ++face) {
        const QString path = findDieFace(face).path;
        qCDebug(pictureFiles) << "die face" << face << "from" << (path.isEmpty() ? QString("the drawn face") : path);
    }
    logPrintModulePath();
}

void QtShell::showMainWindow() {
    buildWindows();
    program_->mainWindowLoad();
    mainWindow_->refresh();
    mainWindow_->openAtScale(kDesignPixelsPerTwip * windowShare_);
    mainWindow_->show();
    splash_->close();
    if (const QString faces = missingFacesMessage(); !faces.isEmpty()) tell(Sentence(rubyLiteral(faces.toStdString())));
    if (askClassCode_) {
        settingsWindow_->focusClassCodeWhenShown();
        QTimer::singleShot(0, this, [this] { send(MenuChoice{MenuItem::Settei}); });
    }
}

void QtShell::send(const Event& event) {
    program_->handle(event);
    afterEvent();
}

void QtShell::afterEvent() {
    refreshAll();
    while (!program_->hasEnded() && !endingNow_ && openWhatTheGameAsks()) {
    }
}

void QtShell::refreshAll(bool dieTicked) {
    buildWindows();
    if (program_->form4().values().furigana != readingsShown()) switchReadings();
    mainWindow_->refresh(dieTicked);
    settingsWindow_->refresh();
    // A game that ended with a class code or the aids shows its card beside the main window, and the card
    // follows what the conversion window finds on that board.
    if (const std::optional<ResultCard> card = program_->resultCard()) resultCardWindow_->showCard(*card);
    // An open view of the code follows the settings: another code, the aids, or none.
    if (projectorWindow_->isVisible()) {
        projectorWindow_->follow(program_->form4().values().classCode, program_->form4().values().aids);
    }
    popupWindow_->refresh();
    conversionWindow_->refresh();
}

// Every widget measures its text anew and draws it with or without the readings; each window takes
// its design with them or without. The main window and the settings window, where the switch is,
// keep their scale and grow or shrink with their designs; the others take theirs as they open.
void QtShell::switchReadings() {
    setReadingsShown(program_->form4().values().furigana);
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::StyleChange);
        QApplication::sendEvent(widget, &changed);
        auto* surface = qobject_cast<TwipsSurface*>(widget);
        const bool resizes = surface && (surface->window() == mainWindow_.get() || surface->window() == settingsWindow_.get());
        if (surface && !resizes) surface->readingsSwitched();
        widget->update();
    }
    mainWindow_->readingsSwitched();
    settingsWindow_->readingsSwitched();
}

// A window's loop ends when the game hides it; the events inside it come back here for what they ask.
bool QtShell::openWhatTheGameAsks() {
    if (program_->questionWaiting()) {
        if (boxOpen_) return false;
        answerInMessageBox();
        return true;
    }
    const double scale = mainWindow_->surface()->pixelsPerTwip();
    const std::array<bool, 3> asked{program_->form4().visible(), program_->form2().view().visible,
                                    program_->form3().view().visible};
    for (std::size_t w = 0; w < asked.size(); ++w) {
        if (!asked[w] || running_[w]) continue;
        running_[w] = true;
        if (w == 0) settingsWindow_->runModally(scale);
        if (w == 1) popupWindow_->runModally(scale, program_->module1().pickedscreen, mainWindow_->clientOriginOnScreen());
        if (w == 2) conversionWindow_->runModally(scale);
        running_[w] = false;
        return true;
    }
    return false;
}

void QtShell::answerInMessageBox() {
    keepReadings(program_->questionWording());
    QMessageBox box(QMessageBox::NoIcon, kTitle, QString::fromUtf8(program_->questionText()), QMessageBox::Ok | QMessageBox::Cancel,
                    topWindow());
    nameButtons(box);
    // A key pressed by accident answers nothing that cannot be undone: Enter and Space mean キャンセル
    // until OK is chosen on purpose.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setFont(windowFont(FontFace::Gothic, 9, mainWindow_->surface()->pixelsPerTwip()));
    leaveRoomForReadings(box);
    for (QAbstractButton* button : box.buttons()) useControlStyle(button);
    boxOpen_ = true;
    const bool ok = box.exec() == QMessageBox::Ok;
    boxOpen_ = false;
    program_->handle(Answer{ok});
    refreshAll();
}

QWidget* QtShell::topWindow() const {
    if (conversionWindow_->isVisible()) return conversionWindow_.get();
    if (popupWindow_->isVisible()) return popupWindow_.get();
    return mainWindow_.get();
}

void QtShell::setTimerInterval(TimerId timer, int ms) {
    QTimer& qtTimer = timers_[static_cast<std::size_t>(timer)];
    if (ms > 0) {
        qtTimer.start(ms);
    } else {
        qtTimer.stop();
    }
}

void QtShell::postFinalDieTick() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            program_->handle(FinalDieTick{});
            refreshAll(true);
        },
        Qt::QueuedConnection);
}

// Nothing waits for the answer: the box closes itself when OK is pressed. Pages that time out one
// after another would otherwise stack a box each over the window.
void QtShell::tell(const Sentence& text) {
    told_.push_back(shownText(text));
    showNextTold();
}

void QtShell::showNextTold() {
    if (toldBox_ || told_.empty()) return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, kTitle, told_.front(), QMessageBox::Ok, topWindow());
    told_.pop_front();
    box->setAttribute(Qt::WA_DeleteOnClose);
    nameButtons(*box);
    box->setFont(windowFont(FontFace::Gothic, 9, mainWindow_->surface()->pixelsPerTwip()));
    leaveRoomForReadings(*box);
    // The next box opens once this one has gone, not from inside its closing.
    connect(box, &QMessageBox::finished, this, [this] {
        toldBox_ = nullptr;
        QTimer::singleShot(0, this, &QtShell::showNextTold);
    });
    toldBox_ = box;
    box->open();
}

void QtShell::print(const Page& page) { printQueue_->add(page); }

namespace {

int signalPipe[2] = {-1, -1};

// All a signal handler may do: the byte wakes the windows' thread, which ends the program.
void onEndingSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void QtShell::endOnSignals() {
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* woken = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(woken, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        endNow();
    });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // The handler serves once: a second signal finds the system's own and ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

// The windows are left to the shell's end, which closes them after the loops have unwound; the
// print queue's end saves what waits.
void QtShell::endNow() {
    endingNow_ = true;
    for (QTimer& timer : timers_) timer.stop();
    if (mainWindow_) mainWindow_->programEnded();
    QApplication::exit(0);
}

void QtShell::endProgram() {
    for (QTimer& timer : timers_) timer.stop();
    mainWindow_->programEnded();
    QApplication::closeAllWindows();
    QApplication::quit();
}

}  // namespace porukano
