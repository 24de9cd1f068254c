/*
 * Lets another operator take over the workstation by picking a name and typing a code. FormShow
 * rereads the candidates and preselects one, and onOkClicked checks the code, switches the session
 * and then lets afterSwitch update the rest of the program. Until SwitchOperator succeeds the
 * session keeps its operator, so a refusal or a cancel leaves that one on duty. A wrong code
 * disables OK until holdTimer_ runs out.
 */
#include "core/Kijelentkezes.h"

#include "ui_Kijelentkezes.h"

#include "core/CashdeskRoles.h"
#include "core/DialogParts.h"
#include "core/Egysegvaltas.h"
#include "core/FrontDeskTabs.h"
#include "core/KeyState.h"
#include "core/MainFrame.h"
#include "core/OperatorSwitch.h"
#include "core/Session.h"
#include "core/StartupSteps.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FileVersion.h"
#include "shared/FlagColumn.h"
#include "shared/IniFile.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"
#include "shared/RequiredFields.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kelvora {
// The window flags leave a title bar without a close button, so the user leaves by OK, Cancel or
// Esc.
TKijelentkezes::TKijelentkezes(db::DataModule& dm, ui::WindowRegistry& windows, Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows),
      session_(session), ui_(std::make_unique<Ui::Kijelentkezes>()) {
    ui_->setupUi(this);
    list_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    // No length cut on the code: a typed code longer than any code is simply not a code.
    code_ = designed<QLineEdit>(this, "Edit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    // Choosing a name goes on to the code.
    ui::on(list_, qOverload<int>(&QComboBox::activated), this, [this] { code_->setFocus(); });
    ui::on(code_, &QLineEdit::editingFinished, this, [this] { ui::RecolourRequiredEdit(code_); });
    // Ends the wait after a wrong code by enabling OK again. FormShow does not touch the timer or
    // the button, so closing and reopening this dialog does not shorten the wait.
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    ui::on(holdTimer_, &QTimer::timeout, this, [this] { okButton_->setEnabled(true); });
    // Owned by the dialog. It filters the whole application's events for as long as the dialog
    // object exists, shown or not.
    keyState_ = new TKeyState(this);
    CentreOnScreen(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TKijelentkezes::~TKijelentkezes() = default;

QString TKijelentkezes::lastOperatorFile() const {
    return iniPath_.isEmpty()
               ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Zovoza2.ini"))
               : iniPath_;
}

// With nothing selected currentData is an invalid QVariant, which toInt turns into 0.
int TKijelentkezes::chosenOperator() const { return list_->currentData().toInt(); }

// Returns false and changes nothing when the key is not in the list. setCurrentIndex does not send
// activated, so the signal is emitted by hand to move the focus to the code as a real choice does.
bool TKijelentkezes::choose(int operatorKey) {
    const int at = list_->findData(operatorKey);
    if (at < 0) return false;
    list_->setCurrentIndex(at);
    emit list_->activated(at);
    return true;
}

void TKijelentkezes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKijelentkezes::FormShow() {
    const int onDuty = session_.operatorKey();
    // The dialog's own list, read again so that a new colleague is offered at once.
    db::Dataset& list = SwitchCandidates(dm_);
    list.close();
    list.open();
    list.fetchAll();
    const QString ini = lastOperatorFile();
    // On a first run the file is created with the operator on duty, so the read below finds a key.
    if (!QFile::exists(ini)) WriteLastOperatorKey(ini, onDuty);
    const std::optional<int> last = ReadLastOperatorKey(ini);
    // Falls back to the operator on duty if the file gives no key or names someone no longer
    // offered. With 7 in the file, 3 on duty and no 7 in the list, the list is placed on 3.
    if (!last || !list.locate(QStringLiteral("AZON"), *last)) list.locate(QStringLiteral("AZON"), onDuty);
    list_->bindList(&list, QStringLiteral("AZON"), QStringLiteral("NEV"));
    code_->clear();
    if (QWidget* active = QApplication::activeWindow()) ui::CheckRequiredEdits(active, true);
    code_->setFocus();
    // Caps Lock ends up on either way. If it was on, it is switched off and on again; if it was
    // off, the first call does nothing, since TKeyState switches only on a difference.
    keyState_->SetCapsLock(false);
    keyState_->SetCapsLock(true);
}

void TKijelentkezes::onOkClicked() {
    // The method is public and can be called without the button, so the wait has to be honoured
    // here as well.
    if (!okButton_->isEnabled()) return;
    ui::BusyCursor busy;
    const int candidate = chosenOperator();
    // Read once, so that the check and the switch work with the same moment.
    const QDateTime now = clock_->now();
    SwitchCheck check;
    if (!ui::runGuarded(
            [&] { check = CheckSwitchCandidate(dm_, session_.settings(), candidate, code_->text(), now.date()); }))
        return;
    // The required fields are checked only after the code has proved right; a wrong code gets its
    // refusal alone.
    const bool filled = !check.codeOk || ui::CheckRequiredEdits(this, false);
    if (!check.ok() || !filled) {
        refuse(check.refusalMessages());
        // Only a wrong code costs a wait. A refusal for another reason leaves OK enabled.
        if (!check.codeOk) {
            okButton_->setEnabled(false);
            holdTimer_->start(throttle_.registerFailure());
        }
        return;
    }
    // If the switch fails, the dialog stays open with the code still typed.
    const bool switched = ui::runGuarded([&] { SwitchOperator(dm_, windows_, session_, candidate, now); });
    if (!switched) return;
    code_->clear();
    // The operator has already changed by now, so the dialog closes even if this follow-up work
    // fails.
    ui::runGuarded([&] { afterSwitch(candidate); });
    accept();
}

void TKijelentkezes::refuse(const QStringList& messages) {
    for (const QString& message : messages) ui::Messages::warning(message);
    code_->clear();
    code_->setFocus();
}

// Runs with the new operator already in the session, so the session's operator settings read below
// are the new one's.
void TKijelentkezes::afterSwitch(int newOperator) {
    WriteLastOperatorKey(lastOperatorFile(), newOperator);
    FrontDeskFrame* frame = FindFrontDeskFrame(windows_);
    if (frame) frame->ShowOperator();
    if (session_.settings().tillControlled()) {
        const TillDay& day = session_.tillDay();
        const bool mainToOpen = day.mainTillToOpen();
        const bool changeToOpen = day.changeTillToOpen();
        if (mainToOpen) ui::Messages::warning(QStringLiteral("A főkassza még nincs nyitva !"));
        if (changeToOpen) ui::Messages::warning(QStringLiteral("A váltókassza még nincs nyitva !"));
        // Every operator gets the warnings, but the till window opens only for one who is till
        // controlled.
        if ((mainToOpen || changeToOpen) && session_.operatorTillControlled()) {
            frame->tillWindow()->showTill();
            // The till window may have ended the program.
            if (auto* main = windows_.role<MainFrame>(); main && main->exitCompleted()) return;
            // The till may have been opened in that window, so the session's rows and its picture
            // of the till day are read again before going on.
            session_.positionRows(dm_);
            session_.rereadTillDay(dm_.connection());
        }
    }
    // FormShow turned Caps Lock on for typing the code; it goes off again only for operators set
    // up that way.
    if (session_.operatorCapsLockOff()) keyState_->SetCapsLock(false);
    ApplyBusinessUnitKey(dm_, windows_, session_.operatorUnitKey());
    if (auto* main = windows_.role<MainFrame>()) main->setCaption(startup::MainWindowCaption(dm_, GetFileVersion()));
}

void TKijelentkezes::onCancelClicked() {
    ui::runGuarded([this] {
        session_.positionRows(dm_);
        if (session_.operatorCapsLockOff()) keyState_->SetCapsLock(false);
    });
    // Calls the base class directly: this class's reject comes back to this method and would
    // recurse without end. It stands outside the guarded block, so the dialog closes even if that
    // work fails.
    QDialog::reject();
}

void TKijelentkezes::reject() { onCancelClicked(); }

}  // namespace kelvora
