/*
 * Builds the front desk's main dialog and carries it from the first show to the exit. The
 * constructor makes the tab pages, which setTabContent fills and which should be filled before the
 * window is shown, since the tabs are told of the showing only once. The first show runs FormShow,
 * which fills the session, and then TillGate from the event loop. Keys reach FormKeyDown through
 * an application-wide filter and go on to the tabs by their interfaces. The minute timer drives
 * the clock, the idle exit and requested exits. Closing the window only offers the exit dialog;
 * onExitClicked does the leaving, and exitCompleted_ tells the other methods that it is done.
 */
#include "frontdesk/mainwindow/MainWindow.h"

#include "core/KeyState.h"
#include "core/MainWindowServices.h"
#include "core/ShiftRecords.h"
#include "core/StockZeroing.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/mainwindow/RunningText.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvora {
namespace {

const QString kMainTillNotOpen = QStringLiteral("A főkassza még nincs nyitva !");
const QString kChangeTillNotOpen = QStringLiteral("A váltókassza még nincs nyitva !");

// The resource list that numpad + and - move on a board tab; empty for other tabs.
QLabel* panel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

// Only the frame is built here. The settings, the operator and the rights wait for FormShow,
// because the session is not taken from the data module before that.
MainWindow::MainWindow(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dm_(dm), windows_(windows), session_(new Session(this)), idle_(&ProgramIdleWatch()), setPcClock_(&SetPcClock) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vellomar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(tabs_, 1);
    for (int page = 0; page < kFrontDeskTabCount; ++page) {
        auto* sheet = new QWidget;
        sheet->setObjectName(TabSheetName(page));
        if (page == TabFomenu) {
            // The tab's own content on the left, the frame's information panel on the right.
            auto* row = new QHBoxLayout(sheet);
            row->setContentsMargins(4, 4, 4, 4);
            contentLayouts_[page] = new QVBoxLayout;
            contentLayouts_[page]->setContentsMargins(0, 0, 0, 0);
            row->addLayout(contentLayouts_[page], 1);
            row->addWidget(buildInformationPanel());
        } else {
            contentLayouts_[page] = new QVBoxLayout(sheet);
            contentLayouts_[page]->setContentsMargins(0, 0, 0, 0);
        }
        // Pages are added in the order of their numbers, so a page number is also the tab index
        // and the index into contents_ and contentLayouts_. The rest of the class relies on this
        // when it passes page numbers to tabs_.
        tabs_->addTab(sheet, DesignTabCaption(page));
    }
    tabs_->setCurrentIndex(TabFomenu);
    // The information panel beside the "Főmenü" tab shows today whenever the tab comes up.
    ui::on(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == TabFomenu) datePicker_->setDate(clock_->now().date());
    });

    runningText_ = new RunningText(this);
    runningText_->setObjectName(QStringLiteral("Panel153"));
    layout->addWidget(runningText_);

    // The lock-key toggles built above refer to keyState_ only when clicked, so it may be created
    // after them.
    keyState_ = new TKeyState(this);
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setObjectName(QStringLiteral("Timer1"));
    // 60,000 ms, one minute. Ticks count from the timer's start and not from the full minute, so
    // the clock panel may lag by up to about a minute.
    minuteTimer_->setInterval(60000);
    ui::on(minuteTimer_, &QTimer::timeout, this, [this] { onMinuteTimer(); });
    hourTimer_ = new QTimer(this);
    hourTimer_->setObjectName(QStringLiteral("Timer3"));
    hourTimer_->setInterval(3600000);
    ui::on(hourTimer_, &QTimer::timeout, this, [this] { onHourTimer(); });
    cardReader_ = new QSerialPort(this);
    cardReader_->setObjectName(QStringLiteral("ComPort1"));

    // Key preview: the window's keys reach FormKeyDown before its controls.
    qApp->installEventFilter(this);

    // Creation: the lock keys tell their state, Caps Lock shown down, the shift starts now.
    keyState_->FireLockKeyEvents();
    // Button 1 is the "C" toggle. setChecked does not emit clicked, so this changes the picture
    // only and does not switch the key.
    speedButtons_[1]->setChecked(true);
    // onExitClicked hands this moment to TimeWorked when it writes the log-out row.
    session_->setSessionStart(clock_->now());
    minuteTimer_->start();
    hourTimer_->start();

    resize(1280, 720);
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // A smaller screen cuts the size down: with 1024 x 728 available, 1280 x 720 becomes 1024
        // x 720. The window is then centred in the available area.
        resize(size().boundedTo(available.size()));
        move(available.center() - rect().center());
    }
}

MainWindow::~MainWindow() {
    // qApp is null when the application object was destroyed before the window.
    if (qApp) qApp->removeEventFilter(this);
}

// The panel is returned without a parent, and the layout it is added to gives it one. This also
// sets datePicker_, clockPanel_ and the toggles, which the constructor and FormShow use
// afterwards, so it must run while the pages are being built.
QWidget* MainWindow::buildInformationPanel() {
    auto* info = new QFrame;
    info->setObjectName(QStringLiteral("Panel2"));
    info->setFrameShape(QFrame::StyledPanel);
    info->setFixedWidth(210);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(6, 6, 6, 6);

    datePicker_ = new QDateEdit(info);
    datePicker_->setObjectName(QStringLiteral("DateTimePicker1"));
    datePicker_->setCalendarPopup(true);
    datePicker_->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    column->addWidget(datePicker_);

    weekdayPanel_ = panel(QStringLiteral("Panel1"), info);
    QFont dayFont = weekdayPanel_->font();
    dayFont.setBold(true);
    // Relative to the label's own font: 9 points become 12.6 here, and 23.4 with the clock's
    // factor below.
    dayFont.setPointSizeF(dayFont.pointSizeF() * 1.4);
    weekdayPanel_->setFont(dayFont);
    column->addWidget(weekdayPanel_);

    clockPanel_ = panel(QStringLiteral("Panel4"), info);
    QFont clockFont = clockPanel_->font();
    clockFont.setBold(true);
    clockFont.setPointSizeF(clockFont.pointSizeF() * 2.6);
    clockPanel_->setFont(clockFont);
    column->addWidget(clockPanel_);

    operatorList_ = new QListWidget(info);
    operatorList_->setObjectName(QStringLiteral("ListBox2"));
    informationList_ = new QListWidget(info);
    informationList_->setObjectName(QStringLiteral("ListBox3"));
    spareList_ = new QListWidget(info);
    spareList_->setObjectName(QStringLiteral("ListBox1"));
    spareList_->hide();
    for (QListWidget* list : {operatorList_, informationList_}) {
        // A click on a list leaves the keyboard focus where it was, so a code field being filled
        // still gets its Enter.
        list->setFocusPolicy(Qt::NoFocus);
        column->addWidget(list, 1);
    }
    column->addWidget(spareList_);

    // The lock-key toggles, hidden at design.
    auto* toggles = new QHBoxLayout;
    const std::array<std::pair<const char*, LockKey>, 4> keys{
        {{"N", LockKey::NumLock}, {"C", LockKey::CapsLock}, {"S", LockKey::ScrollLock}, {"I", LockKey::Insert}}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(info);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setText(QString::fromLatin1(keys[i].first));
        b->setCheckable(true);
        b->hide();
        // Copied into the handler, because the table of keys is local and gone by the time the
        // button is clicked.
        const LockKey key = keys[i].second;
        ui::on(b, &QToolButton::clicked, this, [this, b, key](bool on) {
            switch (key) {
            case LockKey::NumLock: keyState_->SetNumLock(on); break;
            case LockKey::CapsLock: keyState_->SetCapsLock(on); break;
            case LockKey::ScrollLock: keyState_->SetScrollLock(on); break;
            case LockKey::Insert: keyState_->SetInsert(on); break;
            }
            // Set again after the key was switched, so the button ends in the clicked state. It
            // cannot loop, since setChecked does not emit clicked.
            b->setChecked(on);
        });
        speedButtons_[i] = b;
        toggles->addWidget(b);
    }
    column->addLayout(toggles);

    switchOperatorButton_ = new QPushButton(QStringLiteral("Kijelent."), info);
    switchOperatorButton_->setObjectName(QStringLiteral("BitBtn10"));
    exitButton_ = new QPushButton(QStringLiteral("Kilépés"), info);
    exitButton_->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton* b : {switchOperatorButton_, exitButton_}) {
        // Push buttons in a QDialog are auto-default, so an Enter not handled elsewhere could
        // press "Kijelent." or "Kilépés".
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        column->addWidget(b);
    }
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(switchOperatorButton_, &QPushButton::clicked, this, [this] { onSwitchOperatorClicked(); });
    return info;
}

// The page takes the content over: the layout makes the sheet its parent, and a different content
// already there is deleted, so pointers to the old one become invalid. Setting the same widget
// again keeps it, and null leaves the page empty. A page number out of range is ignored, and the
// widget then stays with the caller.
void MainWindow::setTabContent(int page, QWidget* content) {
    if (page < 0 || page >= kFrontDeskTabCount) return;
    if (contents_[page] && contents_[page] != content) delete contents_[page];
    contents_[page] = content;
    if (content) contentLayouts_[page]->addWidget(content);
}

QWidget* MainWindow::tabContent(int page) const {
    return page >= 0 && page < kFrontDeskTabCount ? contents_[page] : nullptr;
}

void MainWindow::addInformationLine(const QString& line) { informationList_->addItem(line); }

// Clears the list first, so lines from addInformationLine must be added after this call to stay.
void MainWindow::setUnitLine(const QString& line) {
    informationList_->clear();
    informationList_->addItem(line);
}

bool MainWindow::tabShown(int page) const { return tabs_->isTabVisible(page); }

// Null for an empty page and for content that does not implement TabContent; callers test for it
// before each use.
TabContent* MainWindow::tabHooks(int page) const { return dynamic_cast<TabContent*>(tabContent(page)); }

int MainWindow::activeTab() const { return tabs_->currentIndex(); }

// Null unless the page books on a board and its content also implements the interface.
CheckInBoard* MainWindow::checkInBoard(int page) const {
    return BooksOnBoard(page) ? dynamic_cast<CheckInBoard*>(tabContent(page)) : nullptr;
}

// Qt sends show events again, for example when a minimized window is restored, so shown_ lets the
// start-up run only once. It is set before FormShow, so a show event arriving meanwhile does not
// start it again. TillGate is scheduled only when runGuarded reports success.
void MainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (ui::runGuarded([this] { FormShow(); }))
        // After the window runs its own loop, so that the till window may end the program.
        ui::later(0, this, [this] { TillGate(); });
}

void MainWindow::FormShow() {
    // Also set here, so that a direct call before the window is shown keeps showEvent from
    // repeating the start-up.
    shown_ = true;
    // Must come first: the captions, the operator, the rights and the running text below are all
    // read from the session.
    session_->takeFrom(dm_);
    for (int page = 0; page < kFrontDeskTabCount; ++page)
        if (TabContent* tab = tabHooks(page)) tab->mainWindowShown();

    // The workstation names the tabs; a caption it leaves empty keeps the design caption.
    const WorkstationSettings& settings = session_->settings();
    for (int page = 0; page < kFrontDeskTabCount; ++page) {
        const QString caption = settings.tabCaption(page);
        tabs_->setTabText(page, caption.trimmed().isEmpty() ? DesignTabCaption(page) : caption);
    }
    datePicker_->setDate(clock_->now().date());
    ShowOperator();

    data_.openSystemRow();
    clockPanel_->setText(ClockText(clock_->now().time()));
    // The operator's scratch picture row, where the photo windows keep their pictures.
    data_.showScratchPictureOf(session_->operatorKey());

    ui::RightsRegistry(dm_, windows_, session_->operatorKey()).ApplyRights();
    // The running text takes its strip under the tabs only when the workstation has one.
    const QString running = settings.runningText();
    runningText_->setText(running);
    runningText_->setVisible(!running.trimmed().isEmpty());
    // QTabWidget moves to another tab by itself when the current one is hidden. If "Főmenü" is no
    // longer current at this point, TabBeallitasok is chosen instead of whichever tab came next.
    if (tabs_->currentIndex() != TabFomenu) tabs_->setCurrentIndex(TabBeallitasok);
}

// The name stands in the first row and each group below it in brackets, so a group "Pult" shows as
// "[Pult]". The list is rebuilt from empty, so this can be called again for another operator.
void MainWindow::ShowOperator() {
    operatorList_->clear();
    operatorList_->addItem(session_->operatorName());
    for (const QString& group : OperatorGroupNames(dm_, session_->operatorKey()))
        operatorList_->addItem(QLatin1Char('[') + group + QLatin1Char(']'));
    weekdayPanel_->setText(WeekdayName(clock_->now().date()));
}

// The rows are put back on the session's own before the question is asked, because other windows,
// the till window among them, move the operator list.
bool MainWindow::tillControlled() {
    session_->positionRows(dm_);
    return session_->operatorTillControlled();
}

// Warns about tills still to be opened and then brings up the till window once. Nothing happens
// for an operator without till control or after a completed exit. Both warnings can appear, one
// after the other, before the single till window.
void MainWindow::TillGate() {
    if (exitCompleted_ || !tillControlled()) return;
    session_->rereadTillDay(dm_.connection());
    // Both answers are taken before the first message box, so the warnings and the decision below
    // rest on the same reading of the till day.
    const bool mainToOpen = session_->tillDay().mainTillToOpen();
    const bool changeToOpen = session_->tillDay().changeTillToOpen();
    if (mainToOpen) ui::Messages::warning(kMainTillNotOpen);
    if (changeToOpen) ui::Messages::warning(kChangeTillNotOpen);
    if (!mainToOpen && !changeToOpen) return;
    till_->showTill();
    // The till window moves the operator list for its own purposes.
    if (!exitCompleted_) {
        session_->positionRows(dm_);
        session_->rereadTillDay(dm_.connection());
    }
}

// Runs the exit in order: stock, till check, log-out records, backup, database, card reader. A
// "no" at the till check returns from the inner function with exitCompleted_ still false, and a
// failure caught by runGuarded ends the same way; in both cases the minute timer starts again and
// work goes on.
void MainWindow::onExitClicked() {
    // The exit dialog's countdown may click again while a question of this exit is open.
    if (exitRunning_ || exitCompleted_) return;
    exitRunning_ = true;
    ui::ButtonDisabler disabled(exitButton_);
    ui::BusyCursor busy;
    // The questions below run their own event loops, in which a tick could otherwise begin the
    // idle exit or open the exit dialog.
    minuteTimer_->stop();
    ui::runGuarded([this] {
        session_->positionRows(dm_);
        zeroStockWhenAsked();
        if (!tillCheckLetsExit()) return;
        keyState_->SetCapsLock(false);
        speedButtons_[1]->setChecked(false);
        // Operator and time are read once, so the log-out row and the timetable belong to the same
        // person and day even when the clock passes midnight between them.
        const int op = session_->operatorKey();
        const QDateTime now = clock_->now();
        {
            // The log-out row and the day's timetable land together.
            db::ActionGuard guard(dm_.connection());
            const QVariant recorded = session_->tillDay().timeRecorded();
            WriteLogoutShiftRow(dm_, op, TimeWorked(recorded, session_->SessionStart(), now), session_->currencyKey());
            FreezeTimetable(dm_, op, now.date());
            guard.commit();
        }
        // Comes after the commit, so the log-out row is already stored when the backup is offered,
        // and before the database is closed.
        if (session_->settings().backupOnExit()) {
            backup_->askBackup();
        }
        data_.closeDatabase();
        keyState_->SetCapsLock(false);
        if (cardReader_->isOpen()) cardReader_->close();
        // Set as the last step, so a failure in an earlier one does not count as an exit.
        exitCompleted_ = true;
    });
    exitRunning_ = false;
    if (exitCompleted_) {
        // An idle or remote exit may come while other windows are open over this one:
        // their loops end too, so the program really ends.
        for (int i = 0; i < 32; ++i) {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal == this) break;
            modal->done(QDialog::Rejected);
        }
        done(QDialog::Accepted);
        return;
    }
    // Cancelled, or stopped by a failure: the front desk goes on.
    minuteTimer_->start();
}

// Goes on only when the workstation's setting is on and at least one stock row of the session's
// warehouse has a quantity; otherwise the exit continues without a word about stock.
void MainWindow::zeroStockWhenAsked() {
    if (!session_->settings().zeroStockOnExit()) return;
    const int warehouse = session_->warehouseKey();
    if (StockRowsWithQuantity(dm_, warehouse) == 0) return;
    ZeroWarehouseAsked(dm_, warehouse, data_.warehouseName(), session_->unitKey());
}

// True without a question when the operator has no till control or the till window itself asked
// for the exit. Otherwise each till left open gives a warning, which does not block by itself: the
// answer to the final question decides.
bool MainWindow::tillCheckLetsExit() {
    if (!tillControlled() || (till_ && till_->ExitRequested())) return true;
    session_->rereadTillDay(dm_.connection());
    if (session_->tillDay().mainTillLeftOpen()) ui::Messages::warning(QStringLiteral("A főkassza még nincs lezárva !"));
    if (session_->tillDay().changeTillLeftOpen())
        ui::Messages::warning(QStringLiteral("A váltókassza még nincs lezárva !"));
    return ui::Messages::question(QStringLiteral("Valóban kilép?"));
}

void MainWindow::onSwitchOperatorClicked() {
    ui::ButtonDisabler disabled(switchOperatorButton_);
    logInDialog_()->exec();
    // The warehouse of the unit in force, which the switch may have changed.
    session_->positionRows(dm_);
    // Done however the log-in dialog ended, since its result is not looked at.
    data_.rereadWarehouses();
}

// Stopped at the start and started again at the end, so the next tick comes a full minute after
// this one's work, however long a question kept it open. A completed exit leaves the timer
// stopped.
void MainWindow::onMinuteTimer() {
    minuteTimer_->stop();
    ui::runGuarded([this] {
        const QDateTime now = clock_->now();
        clockPanel_->setText(ClockText(now.time()));
        const WorkstationSettings& settings = session_->settings();
        // Taken once, before the exit may ask anything, so the display test below uses the same
        // figure even after a cancelled exit.
        const double idle = idle_->idleMinutes();
        if (IdleExitDue(settings.idleExitMinutes(), idle)) {
            onExitClicked();
            if (exitCompleted_) return;
        }
        if (DisplayClearDue(settings.displayClearMinutes(), idle)) mainTab_->clearAmountDisplay();
        datePicker_->setDate(now.date());
        if (data_.exitRequested()) showExitDialog();
    });
    if (!exitCompleted_) minuteTimer_->start();
}

// The first correction comes an hour after the window was created, not at start-up, and the server
// is asked for its time only when the setting is on.
void MainWindow::onHourTimer() {
    if (!session_->settings().syncClock()) return;
    setPcClock_(data_.serverTime());
}

// Does nothing while no dialog is connected or the source returns null. Both the minute timer and
// FormClose come here, so a dialog already on screen is not run a second time.
void MainWindow::showExitDialog() {
    QDialog* exit = exitDialog_ ? exitDialog_() : nullptr;
    if (!exit || exit->isVisible()) return;
    exit->exec();
}

void MainWindow::exitProgram() {
    ui::runGuarded([this] { onExitClicked(); });
}

void MainWindow::switchOperator() {
    ui::runGuarded([this] { onSwitchOperatorClicked(); });
}

// Tells whether the timer was running, so the caller can restart it only if this call stopped it.
bool MainWindow::stopMinuteTimer() {
    const bool ticking = minuteTimer_->isActive();
    minuteTimer_->stop();
    return ticking;
}

void MainWindow::startMinuteTimer() { minuteTimer_->start(); }

// Closing shows the exit dialog instead of ending the program. The timer rests meanwhile and
// resumes only if it was running before and no exit was completed in the dialog.
void MainWindow::FormClose() {
    if (exitCompleted_) return;
    const bool ticking = minuteTimer_->isActive();
    minuteTimer_->stop();
    showExitDialog();
    if (ticking && !exitCompleted_) minuteTimer_->start();
}

// The close is accepted only after a completed exit; before that the window stays open.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (exitCompleted_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    FormClose();
}

// QDialog calls this on Escape and would hide the window; here Escape leads to the exit dialog
// like the close button.
void MainWindow::reject() { FormClose(); }

// Installed on the application, so it sees the events of every object in the GUI thread. Keys of
// other windows, such as dialogs opened over this one, pass untouched. True stops a key press
// before its control gets it; releases are looked at but go on to the control.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        FormKeyUp(key);
        return false;
    }
    // Stays false if FormKeyDown fails, so the key still reaches its control.
    bool handled = false;
    ui::runGuarded([&] { handled = FormKeyDown(key); });
    return handled;
}

// Code fields are known by object name alone, and only within this window. A new code field needs
// one of these names, or Enter will not process its code.
QLineEdit* MainWindow::focusedCodeField() const {
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!focused || focused->window() != this) return nullptr;
    static const QStringList codeFields{QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                                        QStringLiteral("Edit4"), QStringLiteral("Edit5"), QStringLiteral("Edit6"),
                                        QStringLiteral("Edit7"), QStringLiteral("Edit8")};
    return codeFields.contains(focused->objectName()) ? focused : nullptr;
}

// A hidden tab is left alone when checkVisible is set. The tab is switched before the focus is
// set, because a field on a page not shown cannot take it at once.
void MainWindow::showTab(int page, bool checkVisible) {
    if (checkVisible && !tabs_->isTabVisible(page)) return;
    tabs_->setCurrentIndex(page);
    focusTabCodeField(page);
}

void MainWindow::focusTabCodeField(int page) const {
    if (const TabContent* tab = tabHooks(page)) tab->focusCodeField();
}

// Returns true when the key is used up. F4 to F9 are used up even when their tab is hidden, while
// F1 is then passed on to the control.
bool MainWindow::FormKeyDown(QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_F1:
        if (!tabs_->isTabVisible(TabFomenu)) return false;
        mainTab_->setCheckOut(false);
        showTab(TabFomenu, false);
        return true;
    case Qt::Key_F2:
        // The "Főmenü" tab's "+" tests its own rights (it is off while a quick query shows).
        sellPass();
        return true;
    case Qt::Key_F3: mainTab_->addNewMember(); return true;
    case Qt::Key_F4: showTab(TabAerobic, true); return true;
    case Qt::Key_F5: showTab(TabSzoli, true); return true;
    case Qt::Key_F6: showTab(TabUszas, true); return true;
    case Qt::Key_F7:
        // No test of the tab's visibility: check-out mode is reached even with "Főmenü" hidden.
        tabs_->setCurrentIndex(TabFomenu);
        mainTab_->setCheckOut(true);
        focusTabCodeField(TabFomenu);
        return true;
    case Qt::Key_F8: showTab(TabFallabda, true); return true;
    case Qt::Key_F9: showTab(TabMasszazs, true); return true;
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QLineEdit* field = focusedCodeField();
        // Without a filled code field the key keeps its usual meaning in the focused control.
        if (!field || field->text().isEmpty()) return false;
        codeProcessor_->ProcessCodeField();
        return true;
    }
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Only the numpad keys move the resource; plus and minus of the main keyboard are typed as
        // usual, as are the numpad ones on a tab without board resources.
        if (!keypad || !data_.hasBoardResources(tabs_->currentIndex())) return false;
        moveResource(key == Qt::Key_Plus);
        return true;
    default: return false;
    }
}

// Works on the release, after the press was delivered: a numpad plus or minus that FormKeyDown let
// through may have typed its sign into a code field, and this empties it.
void MainWindow::FormKeyUp(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::KeypadModifier)) return;
    if (event->key() != Qt::Key_Plus && event->key() != Qt::Key_Minus) return;
    // The boards' and the courses' code fields; "Főmenü" keeps its own.
    for (int page = 0; page < kFrontDeskTabCount; ++page)
        if (const TabContent* tab = tabHooks(page); tab && page != TabFomenu) tab->clearCodeField();
}

// Moves round in a circle: from the last of three rows, next reaches the end and first is taken;
// from the first, prior reaches the beginning and last is taken. A closed or empty list is left
// alone. The tab is told after the move, so it finds the new row as the current one.
void MainWindow::moveResource(bool forward) {
    const int page = tabs_->currentIndex();
    db::Dataset* resources = data_.boardResources(page);
    if (!resources || !resources->isOpen() || resources->isEmpty()) return;
    if (forward) {
        resources->next();
        if (resources->eof()) resources->first();
    } else {
        resources->prior();
        if (resources->bof()) resources->last();
    }
    if (TabContent* tab = tabHooks(page)) tab->resourceMoved();
}

}  // namespace kelvora
