/*
 * Leads the operator from the choice of a database section to the running program.
 * ReadIniAndConnect reads and checks the section, connects and fills the operator list; a right
 * code then goes through the updates to StartSelectedProgram, which passes values_ to the new
 * process. Between these steps the state lives in values_, section_ and the data module's current
 * operator. The flags filling_, updating_ and ended_ keep event handlers from acting while lists
 * are rebuilt, while updates run and after the end. The ways out meet in endProgram, which emits
 * endRequested once.
 */
#include "launcher/Password.h"

#include "ui_Password.h"

#include "database/StoppedDesks.h"
#include "launcher/Datummodosit.h"
#include "launcher/Jelszocsere.h"
#include "launcher/ProgramUpdate.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/FileVersion.h"
#include "shared/IniFile.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"
#include "shared/ProcessUtil.h"
#include "shared/SchemaStart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace verevo {
namespace {

const QString kServerNotFound = QStringLiteral("Firebird adatbázis szervert nem találom!");

// The shared file is there but a desk holding it is stopped: the launcher says so at once
// instead of waiting in the engine until that desk goes on.
QString DeskNotAnsweringText(const db::DeskNotAnswering& e) {
    return QStringLiteral(
               "Egy másik munkaállomás nem válaszol (%1), ezért most nem lehet belépni. Ott a programot folytatni "
               "vagy bezárni kell, utána próbálja újra!")
        .arg(e.lockHolder());
}

// Closing the connection on the way out: nothing is left to tell the operator, but the
// failure goes to the log.
void closeQuietly(TDM& dm, bool commit) {
    // Nothing thrown here gets out, so the callers always reach the endProgram that follows.
    try {
        if (commit)
            dm.commitAndDisconnect();
        else
            dm.disconnect();
    } catch (const std::exception& e) {
        qWarning("Verevo: closing the database connection failed: %s", qUtf8Printable(errorDetail(e)));
    }
}

}  // namespace

// FormCreate already connects and can end the launcher before the constructor returns. No one can
// be connected to endRequested by then, so the creator has to ask ended(). The child dialogs and
// their signals are set up first.
TPassword::TPassword(TDM& dm, const QString& root, const QString& programArgument, QWidget* parent)
    : QDialog(parent), dm_(dm), root_(QDir(root).absolutePath()), programArgument_(programArgument),
      ui_(std::make_unique<Ui::Password>()) {
    buildWindow();
    jelszocsere_ = new TJelszocsere(dm_, this);
    datummodosit_ = new TDatummodosit(this);
    ui::on(jelszocsere_, &TJelszocsere::wrongCode, this, &TPassword::holdAfterWrongCode);
    ui::on(jelszocsere_, &TJelszocsere::operatorsReloaded, this, &TPassword::fillOperatorList);
    FormCreate();
}

TPassword::~TPassword() = default;

void TPassword::buildWindow() {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    databaseList_ = kelvora::designed<QComboBox>(this, "ComboBox1");
    operatorList_ = kelvora::designed<QComboBox>(this, "DBLookupComboBox1");
    // No length cut on the code: a typed code longer than any code is simply not a code.
    codeEdit_ = kelvora::designed<QLineEdit>(this, "Edit1");
    loggedInCountLabel_ = kelvora::designed<QLabel>(this, "Panel3");
    // After a wrong code: how long the next try still waits.
    holdLeftLabel_ = kelvora::designed<QLabel>(this, "Label4");
    updateProgress_ = kelvora::designed<QProgressBar>(this, "ProgressBar1");
    // Enter belongs to the window as a whole (it always means "OK"), never to a focused button.
    okButton_ = kelvora::designed<QPushButton>(this, "Button1");
    cancelButton_ = kelvora::designed<QPushButton>(this, "Button2");
    changeCodeButton_ = kelvora::designed<QPushButton>(this, "BitBtn3");

    startDelayTimer_ = new QTimer(this);
    startDelayTimer_->setObjectName(QStringLiteral("Timer1"));
    startDelayTimer_->setInterval(1000);
    ui::on(startDelayTimer_, &QTimer::timeout, this, &TPassword::onStartDelayElapsed);

    // Two timers serve the wait: the single-shot holdTimer_ ends it, while holdTick_ only
    // refreshes the shown seconds four times a second.
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    ui::on(holdTimer_, &QTimer::timeout, this, &TPassword::endHold);
    holdTick_ = new QTimer(this);
    holdTick_->setInterval(250);
    ui::on(holdTick_, &QTimer::timeout, this, &TPassword::showHoldLeft);

    // Clearing and refilling a list also changes its index. Without filling_ that would reconnect
    // here, or change the chosen operator in the handler below.
    ui::on(databaseList_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) onDatabaseChanged();
    });
    ui::on(operatorList_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) onOperatorChosen();
    });
    ui::on(changeCodeButton_, &QPushButton::clicked, this, &TPassword::onChangeCodeClicked);
    ui::on(okButton_, &QPushButton::clicked, this, &TPassword::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TPassword::onCancelClicked);
}

// An absolute name comes back unchanged, without root_, so section_ must pass IsPlainFileName
// before it is used here.
QString TPassword::rootPath(const QString& name) const { return QDir(root_).absoluteFilePath(name); }

void TPassword::FormCreate() {
    if (!ReadIniAndConnect(true)) return;
    raise();
}

void TPassword::endProgram() {
    // The flag is set before anything else, so a second call, for instance from a close event,
    // does nothing.
    if (ended_) return;
    ended_ = true;
    startDelayTimer_->stop();
    holdTimer_->stop();
    holdTick_->stop();
    hide();
    emit endRequested();
}

void TPassword::failAndEnd(const QString& text, const QString& detail) {
    ui::Messages::error(text, detail);
    closeQuietly(dm_, false);
    endProgram();
}

// At the start the list is filled from the file and the marked section taken; later the section
// picked in the list counts. False means that the launcher has ended, so callers must stop there.
bool TPassword::ReadIniAndConnect(bool atStart) {
    // The old connection, values and master code go first, so nothing of the former section
    // carries over into the new one.
    closeQuietly(dm_, false);
    values_ = {};
    masterCode_.clear();

    const std::optional<IbIni> ini = IbIni::read(rootPath(QStringLiteral("IB.ini")));
    if (!ini) {
        failAndEnd(QStringLiteral("IB.ini nem létezik!"));
        return false;
    }

    IbIniValues v;
    int index = 0;
    if (atStart) {
        filling_ = true;
        databaseList_->clear();
        databaseList_->addItems(ini->sectionNames());
        databaseList_->setCurrentIndex(ini->markedIndex());
        filling_ = false;
        v = ini->valuesOfMarked();
        // A negative index, with no section marked, is passed on as 0.
        index = std::max(ini->markedIndex(), 0);
        section_ = databaseList_->currentText();
    } else {
        section_ = databaseList_->currentText();
        v = ini->valuesOf(section_);
        index = std::max(databaseList_->currentIndex(), 0);
    }

    // User and character set have defaults. A missing password or database becomes empty here, but
    // the checks below look at v, so a key that is present with an empty value does not count as
    // missing.
    values_.user = v.user.value_or(QStringLiteral("SYSDBA"));
    values_.charset = v.charset.value_or(QStringLiteral("WIN1250"));
    values_.password = v.password.value_or(QString());
    values_.database = v.database.value_or(QString());
    values_.workstation = v.workstation.value_or(QString());
    values_.sectionIndex = QString::number(index);
    masterCode_ = v.masterCode.value_or(QString());

    // The section names a folder beside the launcher, never one elsewhere.
    if (!section_.isEmpty() && !IsPlainFileName(section_)) {
        failAndEnd(QStringLiteral("Hibás adatbázis név az IB.ini-ben: ") + section_);
        return false;
    }
    // Done only after the name check above, because the section name becomes part of the path.
    QDir().mkpath(rootPath(section_));

    if (!v.database) {
        failAndEnd(QStringLiteral("Database nincs megadva!"));
        return false;
    }
    // The password is a setting of the installation: there is none built in.
    if (!v.password) {
        failAndEnd(QStringLiteral("Database Password nincs megadva!"));
        return false;
    }
    // Everything the started program will read must have a sound form already now,
    // so the operator does not log in for nothing.
    LauncherArguments probe = values_;
    // No operator is chosen yet, so the copy gets a key of its own for the check; values_ receives
    // the real one after the log-in.
    probe.operatorKey = QStringLiteral("1");
    if (const QStringList errors = probe.formErrors(); !errors.isEmpty()) {
        failAndEnd(errors.join(QLatin1Char('\n')));
        return false;
    }

    try {
        dm_.attach(values_.connectionParams());
        // An older database is named and left; on a newer one the launcher still runs, so its
        // update can bring the programs that fit it.
        if (!ui::CheckSchemaAtStart(dm_.IBDatabase1, values_.database, ui::OnNewerDatabase::Warn)) {
            closeQuietly(dm_, false);
            endProgram();
            return false;
        }
        dm_.openRendszer();
        // The remote exit is looked at before the operators are read: with "T" the launcher ends
        // without a message.
        if (dm_.rendszer(QStringLiteral("KILEPES")) == QLatin1String("T")) {
            onCancelClicked();
            return false;
        }
        dm_.openAlk();
        dm_.openExe();
        loggedInCountLabel_->setText(QString::number(dm_.attachedUserCount()));
    } catch (const db::DeskNotAnswering& e) {
        // Must stay ahead of the std::exception handler, which would catch this type as well and
        // show the general text.
        failAndEnd(DeskNotAnsweringText(e), verevo::errorDetail(e));
        return false;
    } catch (const std::exception& e) {
        failAndEnd(kServerNotFound, errorDetail(e));
        return false;
    }
    fillOperatorList();
    return true;
}

// Entries are added in the order of alk(), so an index in the list is also the index of the
// operator in the data module. An index of -1 leaves nothing selected.
void TPassword::fillOperatorList() {
    filling_ = true;
    operatorList_->clear();
    for (const AlkRow& row : dm_.alk()) operatorList_->addItem(row.nev, row.azon);
    operatorList_->setCurrentIndex(dm_.currentAlkIndex());
    filling_ = false;
}

void TPassword::proposeLastOperator() {
    const QString path = QDir(rootPath(section_)).absoluteFilePath(QStringLiteral("Zovoza.ini"));
    // A missing file is first written with the current operator and then read like an existing
    // one. A key that is no longer listed leaves the current operator as it is.
    if (!QFileInfo::exists(path))
        if (const std::optional<AlkRow> first = dm_.currentAlk()) WriteLastOperatorKey(path, first->azon);
    if (const std::optional<int> key = ReadLastOperatorKey(path)) dm_.locateAlk(*key);
    fillOperatorList();
}

void TPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs at the first show only, and not at all when the constructor has already ended
    // the launcher, as the connection is closed by then.
    if (!shown_ && !ended_) {
        shown_ = true;
        FormShow();
    }
}

void TPassword::FormShow() {
    proposeLastOperator();
    setWindowTitle(QStringLiteral("Belépő ") + GetFileVersion() + QStringLiteral(" v."));
    QDir().mkpath(rootPath(QStringLiteral("Zip")));
    if (dm_.rendszer(QStringLiteral("IDOSZINKRON")) == QLatin1String("T")) {
        try {
            // A failure here is only reported; the log-in goes on.
            dm_.askServerTime();
        } catch (const std::exception& e) {
            ui::Messages::error(kServerNotFound, errorDetail(e));
        }
    }
    codeEdit_->setFocus();
}

void TPassword::onDatabaseChanged() {
    // The order matters: ReadIniAndConnect drops the connection, so it may run only when neither
    // flag is set.
    if (ended_ || updating_ || !ReadIniAndConnect(false)) return;
    proposeLastOperator();
    codeEdit_->setFocus();
}

void TPassword::onOperatorChosen() {
    dm_.setCurrentAlkIndex(operatorList_->currentIndex());
    if (codeEdit_->isEnabled()) codeEdit_->setFocus();
}

void TPassword::onChangeCodeClicked() {
    if (!changeCodeButton_->isEnabled()) return;
    jelszocsere_->exec();
}

// Reached from this window's own check and from the code change dialog, so wrong codes in both
// count in the same throttle. The delay is in milliseconds. The code field stays enabled, so the
// next code can be typed during the wait.
void TPassword::holdAfterWrongCode() {
    const int delay = throttle_.registerFailure();
    okButton_->setEnabled(false);
    changeCodeButton_->setEnabled(false);
    holdTimer_->start(delay);
    holdTick_->start();
    showHoldLeft();
    holdLeftLabel_->show();
}

void TPassword::showHoldLeft() {
    // Rounds up to whole seconds: 1200 ms left gives 2199 / 1000 = 2, and 1000 ms gives 1. At 0,
    // or -1 for a stopped timer, the lower bound still shows 1.
    const int seconds = (holdTimer_->remainingTime() + 999) / 1000;
    holdLeftLabel_->setText(QStringLiteral("Újabb próbálkozás %1 másodperc múlva").arg(std::max(seconds, 1)));
}

void TPassword::endHold() {
    holdTick_->stop();
    holdLeftLabel_->hide();
    // Enabled before the pending try, because onOkClicked returns at once while the button is
    // disabled.
    okButton_->setEnabled(true);
    changeCodeButton_->setEnabled(true);
    // A code typed during the wait is tried now.
    if (pendingLogin_) {
        // Cleared before the call: if this code is wrong too, a new wait begins with no try
        // pending.
        pendingLogin_ = false;
        onOkClicked();
    }
}

void TPassword::onOkClicked() {
    if (ended_ || updating_) return;
    // Enter gets here even while the button is disabled. However often it is pressed during the
    // wait, one try follows.
    if (holdTimer_->isActive()) {
        pendingLogin_ = true;
        return;
    }
    // Also stops Enter after a right code, while the start delay runs or after failed updates.
    if (!okButton_->isEnabled()) return;
    const std::optional<AlkRow> op = dm_.currentAlk();
    const QString typed = codeEdit_->text();
    // The master code also needs a chosen operator, since the program is started with that
    // operator's key. An empty master code is never compared.
    const bool ok = op && (VerifyOperatorCode(typed, op->jelszo) ||
                           (!masterCode_.isEmpty() && VerifyOperatorCode(typed, masterCode_)));
    if (!ok) {
        ui::Messages::warning(QStringLiteral("Hibás jelszó !!!"));
        codeEdit_->clear();
        codeEdit_->setFocus();
        holdAfterWrongCode();
        return;
    }

    okButton_->setEnabled(false);
    QDir().mkpath(rootPath(section_));
    WriteLastOperatorKey(QDir(rootPath(section_)).absoluteFilePath(QStringLiteral("Zovoza.ini")), op->azon);
    const int operatorKey = op->azon;

    bool updated = false;
    if (!runUpdates(&updated)) return;  // "OK" stays disabled; "Mégse" still ends

    // From here on values_ is complete; StartSelectedProgram checks its form once more.
    values_.operatorKey = QString::number(operatorKey);
    // After an update the program starts at once. Otherwise the timer's 1000 ms pass first, during
    // which the launcher can still be cancelled.
    if (updated)
        StartSelectedProgram();
    else
        startDelayTimer_->start();
}

// Returns false when reading or installing failed, with the message already shown; *updated is set
// only on success, so the caller must initialise it.
bool TPassword::runUpdates(bool* updated) {
    QList<FrissitesRow> rows;
    try {
        rows = dm_.readFrissites();
    } catch (const std::exception& e) {
        ui::Messages::error(QStringLiteral("A program frissítése nem sikerült!"), errorDetail(e));
        return false;
    }
    // At least 1, because a progress bar with a range of 0 to 0 turns into a busy indicator.
    updateProgress_->setMaximum(std::max<int>(int(rows.size()), 1));
    updateProgress_->setValue(0);
    ProgramUpdate update(root_, section_);
    // The bar is painted, but no click or key reaches the window until the updates end.
    update.progress = [this](int done, int) {
        updateProgress_->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The progress callback handles events inside run(). While the flag is set, OK, cancel, close
    // and a change of database return without effect.
    updating_ = true;
    const UpdateResult result = update.run(rows);
    updating_ = false;
    if (!result.ok) {
        ui::Messages::error(QStringLiteral("A program frissítése nem sikerült!"), result.error);
        return false;
    }
    *updated = result.updated;
    return true;
}

void TPassword::onStartDelayElapsed() {
    // The timer repeats, so it would stay active while the program is being started.
    startDelayTimer_->stop();
    StartSelectedProgram();
}

LauncherArguments TPassword::BuildProgramArguments() const { return values_; }

// The program named on the command line goes before the one from the database. The checks form a
// chain, so only the first problem found is shown. With or without one, the launcher then commits,
// disconnects and ends.
void TPassword::StartSelectedProgram() {
    if (ended_) return;
    const LauncherArguments arguments = BuildProgramArguments();
    QString program = programArgument_;
    // Needs the open connection, so it has to come before closeQuietly below.
    if (program.isEmpty()) program = dm_.firstExeProgram();

    QString problem;
    if (const QStringList errors = arguments.formErrors(); !errors.isEmpty())
        problem = errors.join(QLatin1Char('\n'));
    else if (program.isEmpty())
        problem = QStringLiteral("Nincs megadva indítandó program!");
    else if (!IsPlainFileName(program))
        problem = QStringLiteral("Hibás programnév: ") + program;
    else {
        // The program is looked for in the section's own folder, under the name LinuxProgramName
        // makes of it.
        const QString path = QDir(rootPath(section_)).absoluteFilePath(LinuxProgramName(program));
        if (!StartDetachedProgram(path, arguments.toArgumentVector(), arguments.environment(), {}, &startedPid_))
            problem = QStringLiteral("A program nem indítható el: ") + path;
    }
    if (!problem.isEmpty()) ui::Messages::error(problem);

    closeQuietly(dm_, true);
    okButton_->setEnabled(true);
    endProgram();
}

void TPassword::onCancelClicked() {
    // Running updates cannot be broken off. Button, Escape, window close, reject and remote exit
    // all come through here.
    if (updating_) return;
    closeQuietly(dm_, true);
    endProgram();
}

void TPassword::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        codeEdit_->setFocus();
        // Called directly instead of clicking the button, so that Enter during a wait is
        // remembered in pendingLogin_.
        onOkClicked();
        return;
    case Qt::Key_Escape: onCancelClicked(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TPassword::closeEvent(QCloseEvent* event) {
    if (updating_) {
        event->ignore();
        return;
    }
    // When endProgram has already run, only the event is accepted.
    if (!ended_) onCancelClicked();
    event->accept();
}

// QDialog's own reject would just hide the window; this way the connection is closed and
// endRequested is sent.
void TPassword::reject() { onCancelClicked(); }

}  // namespace verevo
