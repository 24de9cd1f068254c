/*
 * Builds the main window and controls how the program is left. The exit button runs the till
 * check, writes the log-out records, detaches the database and ends the modal loop. The minute
 * timer, a close request and Esc lead to the exit dialog instead. Two flags tie these paths
 * together: exitRunning_ keeps a second click out, and exitCompleted_, set after the last exit
 * step, lets the window close and the timer stay stopped.
 */
#include "frontdesk/mainwindow/Unit1.h"

#include "core/KeyState.h"
#include "core/KilepesUnit.h"
#include "core/ShiftRecords.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSerialPort>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

TForm1::TForm1(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dm_(dm),
      windows_(windows) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vellomar"));
    auto* layout = new QVBoxLayout(this);
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1_);

    auto* frontPage = new QWidget;
    frontPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* frontLayout = new QHBoxLayout(frontPage);
    ListBox3_ = new QListWidget(frontPage);
    ListBox3_->setObjectName(QStringLiteral("ListBox3"));
    frontLayout->addWidget(ListBox3_, 1);
    BitBtn2_ = new QPushButton(QStringLiteral("Kilépés"), frontPage);
    BitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    // Push buttons in a QDialog are auto-default, so without this Enter could start the exit.
    BitBtn2_->setAutoDefault(false);
    frontLayout->addWidget(BitBtn2_, 0, Qt::AlignBottom);
    PageControl1_->addTab(frontPage, QStringLiteral("Főmenü"));
    connect(BitBtn2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    keyState_ = new TKeyState(this);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(60000);
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ComPort1_ = new QSerialPort(this);
    ComPort1_->setObjectName(QStringLiteral("ComPort1"));

    // Creation: the lock keys tell their state, the operator's shift starts now.
    keyState_->FireLockKeyEvents();
    // Taken from the system clock, since setClock can only be called after construction.
    sessionStart_ = clock_->now();
    Timer1_->start();

    resize(1024, 700);
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::addInformationLine(const QString& line) { ListBox3_->addItem(line); }

void TForm1::BitBtn2Click() {
    // The exit dialog's countdown may click again while a question of this exit is open.
    if (exitRunning_ || exitCompleted_) return;
    exitRunning_ = true;
    ui::ButtonDisabler disabled(BitBtn2_);
    ui::BusyCursor busy;
    Timer1_->stop();
    const bool ran = ui::runGuarded([this] {
        // Returning here leaves exitCompleted_ false, so a refusal takes the same path below as a
        // failure and restarts the timer.
        if (!tillCheckLetsExit()) return;
        keyState_->SetCapsLock(false);
        const int op = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON")).toInt();
        const QVariant currency = dm_.dataset(QStringLiteral("Ibini")).field(QStringLiteral("VALUTAAZON"));
        // One reading of the clock serves both records, so midnight cannot fall between the
        // log-out time and the frozen day.
        const QDateTime now = clock_->now();
        {
            // The log-out row and the day's timetable land together.
            db::ActionGuard guard(dm_.connection());
            const QVariant recorded = dm_.dataset(QStringLiteral("Astat")).field(QStringLiteral("IDOTARTAM"));
            WriteLogoutShiftRow(dm_, op, TimeWorked(recorded, sessionStart_, now), currency);
            FreezeTimetable(dm_, op, now.date());
            guard.commit();
        }
        db::Connection& conn = dm_.connection();
        // The guard has already committed, so this rollback cannot undo the log-out row or the
        // timetable.
        conn.rollback();
        conn.detach();
        keyState_->SetCapsLock(false);
        if (ComPort1_->isOpen()) ComPort1_->close();
        // Must stay the last step: an exception earlier leaves it false and the window stays open.
        exitCompleted_ = true;
    });
    Q_UNUSED(ran);
    exitRunning_ = false;
    if (exitCompleted_) {
        done(QDialog::Accepted);
        return;
    }
    // Cancelled, or stopped by a failure: the front desk goes on.
    Timer1_->start();
}

// Tells whether the exit may go on. An open till only brings a warning; the final question
// decides. With KASSZAZARVA 'F' and KASSZAVZARVA 'T' the operator sees one warning, then the
// question.
bool TForm1::tillCheckLetsExit() {
    const bool tillControl =
        dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("KASSZAELLENOR")).toString() == QLatin1String("T");
    if (!tillControl || tillRequestedExit()) return true;
    db::Dataset& astat = dm_.dataset(QStringLiteral("Astat"));
    if (astat.field(QStringLiteral("KASSZAZARVA")).toString() == QLatin1String("F"))
        ui::Messages::warning(QStringLiteral("A főkassza még nincs lezárva !"));
    if (astat.field(QStringLiteral("KASSZAVZARVA")).toString() == QLatin1String("F"))
        ui::Messages::warning(QStringLiteral("A váltókassza még nincs lezárva !"));
    return ui::Messages::question(QStringLiteral("Valóban kilép?"));
}

void TForm1::Timer1Timer() {
    // The exit dialog runs its own event loop, where a running timer would fire again and re-enter
    // this handler.
    Timer1_->stop();
    ui::runGuarded([this] {
        db::Dataset& rendszer = dm_.dataset(QStringLiteral("Rendszer"));
        // An open dataset is read again so that a KILEPES set since the last tick is noticed.
        if (rendszer.isOpen())
            rendszer.reopenKeepPosition();
        else
            rendszer.open();
        if (rendszer.field(QStringLiteral("KILEPES")).toString() == QLatin1String("T")) showExitDialog();
    });
    // After a completed exit the connection is detached, so no further tick may query it.
    if (!exitCompleted_) Timer1_->start();
}

void TForm1::showExitDialog() {
    auto* dialog = windows_.get<TKilepes>(QStringLiteral("Kilepes"));
    // A tick and a close request can both ask for the dialog; the one already on screen is kept.
    if (!dialog || dialog->isVisible()) return;
    dialog->exec();
}

void TForm1::FormClose() {
    if (exitCompleted_) return;
    // The timer may already be stopped by a tick or a running exit, which restarts it itself; it
    // is restarted here only if it was running.
    const bool ticking = Timer1_->isActive();
    Timer1_->stop();
    showExitDialog();
    if (ticking && !exitCompleted_) Timer1_->start();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (exitCompleted_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    FormClose();
}

void TForm1::reject() { FormClose(); }

}  // namespace kelvora
