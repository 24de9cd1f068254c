/*
 * Checks a member in on a pass: finds the member by code, shows the valid passes one at a time,
 * weighs the entry rules for the pass on screen and writes the entry. LoadValidPasses must run
 * before the dialog is shown, because showEvent starts the check-in with the tab, code and date it
 * stored. passes_ and index_ name the pass on screen; CheckPassRules turns it into rules_ and
 * decision_ and sets the controls from them. recordEntry evaluates rules_ once more before writer_
 * writes. After an entry or a cancel, putBack empties the passes and tells the host.
 */
#include "frontdesk/members/Berletesbelepes.h"

#include "core/PaymentMode.h"
#include "ui_Berletesbelepes.h"

#include "core/EntryReceipt.h"
#include "core/MemberLookup.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/Reconnect.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/StyleSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

namespace {

void paint(QWidget* w, int bgr) { PaintField(w, bgr); }

constexpr int kWhite = 0xFFFFFF;

}  // namespace

TBerletesbelepes::TBerletesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), host_(host), clock_(clock), data_(dm.connection()), writer_(dm.connection(), clock),
      ui_(std::make_unique<Ui::Berletesbelepes>()) {
    setObjectName(QStringLiteral("Berletesbelepes"));
    setWindowTitle(QStringLiteral("Bérletesbelépés"));
    buildUi();
    // The receipt goes out through a replaceable function. A failed print only warns, because
    // recordEntry prints after the entry is already written.
    receiptSink_ = [](const report::PreparedReport& receipt, const QString& printer) {
        QString error;
        if (!EntryReceipt::print(receipt, printer, &error))
            ui::Messages::warning(QStringLiteral("A belépő jegyet nem sikerült kinyomtatni!"));
    };
}

// The first constructor receives a reference to the host while the parameter still owns it; the
// body then moves that ownership into ownHost_. Moving the pointer does not move the host itself,
// so the reference stays valid as long as the dialog lives.
TBerletesbelepes::TBerletesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent)
    : TBerletesbelepes(dm, *host, Clock::system(), parent) {
    ownHost_ = std::move(host);
}

TBerletesbelepes::~TBerletesbelepes() = default;

void TBerletesbelepes::buildUi() {
    ui_->setupUi(this);
    ownerNameEdit_ = designed<QLineEdit>(this, "DBEdit1");
    memberNameEdit_ = designed<QLineEdit>(this, "Edit3");
    passTypeEdit_ = designed<QLineEdit>(this, "DBEdit2");
    occasionsLeftEdit_ = designed<QLineEdit>(this, "DBEdit3");
    expiryEdit_ = designed<QLineEdit>(this, "DBEdit4");
    passKeyEdit_ = designed<QLineEdit>(this, "DBEdit5");
    lockerKeyEdit_ = designed<QLineEdit>(this, "Edit1");
    passRemarkEdit_ = designed<QLineEdit>(this, "DBEdit6");
    entryDateEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker1");
    validUntilEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker4");
    occasionLabel_ = designed<QLabel>(this, "Panel9");
    occasionsBox_ = designed<QComboBox>(this, "ComboBox1");
    windowFromEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker2");
    windowUntilEdit_ = designed<QDateTimeEdit>(this, "DateTimePicker3");
    preBookingBox_ = designed<QCheckBox>(this, "CheckBox1");
    trainerBox_ = designed<QCheckBox>(this, "CheckBox3");
    instructorBox_ = designed<QComboBox>(this, "DBLookupComboBox2");
    classTypeBox_ = designed<QComboBox>(this, "DBLookupComboBox3");
    surchargeLabel_ = designed<QLabel>(this, "Panel17");
    surchargeBox_ = designed<QCheckBox>(this, "CheckBox2");
    surchargeEdit_ = designed<QLineEdit>(this, "Edit4");
    paymentModeBox_ = designed<QComboBox>(this, "DBLookupComboBox1");
    extraCodeBox_ = designed<QComboBox>(this, "DBLookupComboBox4");
    messageEdit_ = designed<QLineEdit>(this, "Edit2");
    // recordEntry tests this rule through checkField before anything is written.
    ui::setFieldRule(messageEdit_, ui::FieldRule::text(40), QStringLiteral("Megjegyzés"));
    mobileEdit_ = designed<QLineEdit>(this, "DBEdit7");
    regularCustomerBox_ = designed<QCheckBox>(this, "MyDBCheckBox9");
    printEntryBox_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    noticeList_ = designed<QListWidget>(this, "Memo1");
    photoLabel_ = designed<QLabel>(this, "Image1");
    previousPassButton_ = designed<QPushButton>(this, "BitBtn4");
    enterButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    nextPassButton_ = designed<QPushButton>(this, "BitBtn3");
    // memberNameEdit_ takes the place of ownerNameEdit_ only when the member has no valid pass;
    // showValidPasses swaps the two.
    memberNameEdit_->hide();
    validUntilEdit_->hide();

    // Each timer flips a colour every 500 ms, so a full blink lasts one second.
    morePassesBlink_ = new QTimer(this);
    morePassesBlink_->setObjectName(QStringLiteral("Timer2"));
    morePassesBlink_->setInterval(500);
    surchargeBlink_ = new QTimer(this);
    surchargeBlink_->setObjectName(QStringLiteral("Timer3"));
    surchargeBlink_->setInterval(500);

    ui::on(enterButton_, &QPushButton::clicked, this, &TBerletesbelepes::onEnterClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TBerletesbelepes::onCancelClicked);
    ui::on(nextPassButton_, &QPushButton::clicked, this, &TBerletesbelepes::onNextPassClicked);
    ui::on(previousPassButton_, &QPushButton::clicked, this, &TBerletesbelepes::onPreviousPassClicked);
    ui::on(occasionsBox_, &QComboBox::activated, this, &TBerletesbelepes::onOccasionsChanged);
    // clicked is not emitted by setChecked, so code that sets this box or the trainer box has to
    // call the handler itself, as applyDecision and clearPreviousMember do.
    ui::on(surchargeBox_, &QCheckBox::clicked, this, [this] { onSurchargeClicked(); });
    ui::on(trainerBox_, &QCheckBox::clicked, this, [this] { onTrainerClicked(); });
    ui::on(lockerKeyEdit_, &QLineEdit::textChanged, this, [this] { onLockerKeyChanged(); });
    for (QLineEdit* e : {lockerKeyEdit_, messageEdit_, memberNameEdit_, surchargeEdit_})
        ui::on(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // dateTimeChanged also fires when code sets the field. Every such place in this dialog
    // therefore blocks the field's signals; otherwise the date would count as typed by the
    // operator and CheckPassRules would call itself again.
    ui::on(entryDateEdit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // An entry date changed by the operator is weighed again (back-dating needs the right).
        if (index_ < 0 || index_ >= passes_.size()) return;
        entryDateEdited_ = true;
        CheckPassRules();
    });
    // Stored at once, not together with the entry, so cancelling the dialog does not undo it. A
    // member id of zero means that no member is loaded.
    ui::on(regularCustomerBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (!member_.id) return;
        data_.storeRegularCustomer(member_.id, on);
        member_.regularCustomer = on;
    });
    ui::on(printEntryBox_, &QCheckBox::clicked, this, [this](bool on) { storeEntryPrinting(on); });
    ui::on(morePassesBlink_, &QTimer::timeout, this, [this] {
        // The phase outlives a stop of the timer, so a restart may begin with either colour.
        // clearPreviousMember sets the buttons back to plain.
        static bool orange = false;
        orange = !orange;
        const QString style = orange ? QStringLiteral("color: #FF8000") : QString();
        ui::setStyleSheetKept(nextPassButton_, style);
        ui::setStyleSheetKept(previousPassButton_, style);
    });
    ui::on(surchargeBlink_, &QTimer::timeout, this, [this] {
        static bool silver = false;
        silver = !silver;
        ui::setStyleSheetKept(surchargeLabel_, silver ? QStringLiteral("color: #C0C0C0") : QString());
    });

    // The dialog sees Enter and Esc before its controls.
    InterceptEnterEscape(
        this,
        [this] {
            // The key does not pass through the button, so a disabled button would not stop it
            // without this test. The same goes for Esc below.
            if (enterButton_->isEnabled()) ui::runGuarded([this] { onEnterClicked(); });
        },
        [this] {
            if (cancelButton_->isEnabled()) ui::runGuarded([this] { onCancelClicked(); });
        });
}

void TBerletesbelepes::SetPreBooking(bool on) { preBookingBox_->setChecked(on); }

// Stores what the next show will work with; no pass is read yet. A tab outside TabFomenu to
// TabTanfolyamok is replaced by TabFomenu. fromBooking_ is consulted here for the pre-booking box,
// so it has to be set before this call.
void TBerletesbelepes::LoadValidPasses(int tab, const QString& code, const QDate& date) {
    tab_ = (tab >= TabFomenu && tab <= TabTanfolyamok) ? tab : TabFomenu;
    code_ = code;
    date_ = date;
    board_ = host_.boardSelection(tab_);
    // The make-up mark is read first and then cleared at the host, so it counts for one check-in
    // only. On other tabs it is neither read nor cleared.
    makeUp_ = tab_ == TabTanfolyamok && host_.courseMakeUp();
    if (tab_ == TabTanfolyamok) host_.clearCourseMakeUp();
    preBookingBox_->setEnabled(tab_ != TabFomenu && tab_ != TabTanfolyamok && fromBooking_ == 0);
    entryDone_ = false;
}

// Each show starts again from an empty dialog, so the same object can serve one member after
// another.
void TBerletesbelepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { startCheckIn(); });
}

// The id is kept as item data, which findData and currentData rely on later. Signals are blocked
// so that clearing and filling does not look like a choice.
void TBerletesbelepes::loadLookups() {
    auto fill = [](QComboBox* box, const QList<Choice>& rows) {
        const QSignalBlocker block(box);
        box->clear();
        for (const Choice& c : rows) box->addItem(c.name, c.id);
    };
    fill(paymentModeBox_, data_.paymentModes());
    fill(instructorBox_, data_.instructors());
    fill(classTypeBox_, data_.classTypes());
}

// The check-in of a scanned code, step by step.
void TBerletesbelepes::startCheckIn() {
    // Clearing comes first because it also reloads the station settings and the lookups that the
    // later steps use.
    clearPreviousMember();
    identifyMember();
    awaitLockerKey();
    // For an inactive member or an unknown code no pass is read. The enter button then stays
    // disabled, as clearPreviousMember left it.
    if (found_.kind != Identification::Member) return;
    showValidPasses();
}

void TBerletesbelepes::clearPreviousMember() {
    memberNameEdit_->clear();
    memberNameEdit_->hide();
    ownerNameEdit_->show();
    noticeList_->clear();
    surchargeBox_->setChecked(false);
    trainerBox_->setChecked(false);
    loadLookups();
    station_ = data_.station(host_.workstationId(), host_.operatorId());
    // Needs the list that loadLookups has just filled. If the key is not among the rows, findData
    // gives -1 and nothing is selected.
    paymentModeBox_->setCurrentIndex(paymentModeBox_->findData(1));
    ui::setStyleSheetKept(nextPassButton_, QString());
    ui::setStyleSheetKept(previousPassButton_, QString());
    messageEdit_->clear();
    // Called by hand to disable the instructor and class type boxes, since unticking the trainer
    // box from code emits no clicked.
    onTrainerClicked();
    // With the mark cleared, entryDateTime follows the clock again instead of the date typed for
    // the previous member.
    entryDateEdited_ = false;

    // The reset look, so nothing of the previous member stays on the screen.
    passes_.clear();
    // An index of -1 with an empty list is the state for no pass. The date handler, CheckPassRules
    // and recordEntry test for it and do nothing.
    index_ = -1;
    member_ = CheckInMember();
    extraCodes_.clear();
    extraCodeBox_->clear();
    for (QLineEdit* e :
         {ownerNameEdit_, passTypeEdit_, occasionsLeftEdit_, expiryEdit_, passKeyEdit_, passRemarkEdit_, mobileEdit_})
        e->clear();
    morePassesBlink_->stop();
    setColour(kColourRed);
    enterButton_->setEnabled(false);
    nextPassButton_->setEnabled(false);
    previousPassButton_->setEnabled(false);
    photoLabel_->clear();
}

void TBerletesbelepes::awaitLockerKey() {
    entryDone_ = false;
    lockerKeyEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    if (lockerKeyEdit_->isEnabled()) lockerKeyEdit_->setFocus();
}

// Fills passes_ and shows its first pass, or the refusal lines when there is none. identifyMember
// must have set member_ before.
void TBerletesbelepes::showValidPasses() {
    {
        const QSignalBlocker block(printEntryBox_);
        printEntryBox_->setChecked(station_.printsEntries);
    }
    passes_ = data_.validPasses(tab_, member_.id, date_, makeUp_, board_.course);
    if (!passes_.isEmpty()) {
        memberNameEdit_->hide();
        index_ = 0;
        ShowSelectedPass();
        if (passes_.size() >= 2) {
            // Added after ShowSelectedPass, which empties the notice list. Browsing empties it
            // again, but the blinking buttons go on showing that there are more passes.
            addMessage(QStringLiteral("Több bérlete is van !"));
            morePassesBlink_->start();
        } else {
            morePassesBlink_->stop();
        }
    } else {
        ownerNameEdit_->hide();
        memberNameEdit_->show();
        memberNameEdit_->setText(member_.name);
        ShowNoValidPass();
        morePassesBlink_->stop();
    }
    // The locker key is what the receptionist types next.
    if (lockerKeyEdit_->isEnabled()) lockerKeyEdit_->setFocus();
}

// Ends in one of three ways: a member is loaded, an inactive member leaves the dialog open but
// empty, or an unknown code closes it.
void TBerletesbelepes::identifyMember() {
    found_ = data_.identify(code_);
    if (found_.kind == Identification::Member) {
        member_ = data_.member(found_.memberId);
        extraCodes_ = data_.extraCodes(member_.id);
        const QSignalBlocker block(extraCodeBox_);
        extraCodeBox_->clear();
        for (const ExtraCode& e : extraCodes_)
            extraCodeBox_->addItem(QStringLiteral("%1 %2").arg(e.name, e.code), e.id);
        // findData gives -1 when the scanned code is not one of the extra codes, and the first one
        // is then selected. Found at position 2, the box shows position 2; not found, position 0.
        // On an empty list the box stays without a selection.
        const int at = extraCodeBox_->findData(found_.extraCodeId);
        extraCodeBox_->setCurrentIndex(at >= 0 ? at : 0);
        mobileEdit_->setText(member_.mobile);
        const QSignalBlocker block9(regularCustomerBox_);
        regularCustomerBox_->setChecked(member_.regularCustomer);
        return;
    }
    if (found_.kind == Identification::InactiveMember) return;  // stays open in its reset look
    // No member has the code: the new-member form, then the pass sale for the new member; a
    // code longer than a card code, or none at all, cannot become one.
    if (!code_.isEmpty() && code_.size() <= kLongestBarcode && host_.newMemberForCode(code_)) host_.startPassSale();
    addMessage(QStringLiteral("Nincs ilyen vonalkódú tag!"));
    // The closing is put off because this runs inside the show event, while the dialog is still
    // opening. It closes even after a new member was made, as nothing here identifies the code a
    // second time.
    ui::later(0, this, [this] { reject(); });
}

void TBerletesbelepes::showPassFields(const ValidPass& p) {
    ownerNameEdit_->setText(p.ownerName);
    passTypeEdit_->setText(p.typeName);
    occasionsLeftEdit_->setText(QString::number(p.facts.occasionsLeft));
    expiryEdit_->setText(checkInDate(p.facts.expiry));
    passKeyEdit_->setText(p.key);
    passRemarkEdit_->setText(p.remark);
}

// Requires a valid index_. The enter button is enabled first and CheckPassRules decides last, so
// the order matters: the other way round a refused pass could be entered.
void TBerletesbelepes::ShowSelectedPass() {
    showPassFields(passes_.at(index_));
    enterButton_->setEnabled(true);
    nextPassButton_->setEnabled(true);
    previousPassButton_->setEnabled(true);
    noticeList_->clear();
    paint(occasionsLeftEdit_, kColourSilver);
    paint(entryDateEdit_, kWhite);
    paint(validUntilEdit_, kWhite);
    CheckPassRules();
    showPhoto();
}

void TBerletesbelepes::ShowNoValidPass() {
    morePassesBlink_->stop();
    setColour(kColourRed);
    enterButton_->setEnabled(false);
    nextPassButton_->setEnabled(false);
    previousPassButton_->setEnabled(false);
    paint(occasionsLeftEdit_, kColourSilver);
    paint(entryDateEdit_, kWhite);
    paint(validUntilEdit_, kWhite);
    {
        // The entry time, not an empty field's 2000.01.01., while the refusal is read.
        const QSignalBlocker block(entryDateEdit_);
        // Blocked so that the date does not count as the operator's own change.
        entryDateEdit_->setDateTime(entryDateTime());
    }
    for (const QString& line : data_.noPassLines(member_.id, tab_)) addMessage(line);
    memberNameEdit_->setText(member_.name);
    showPhoto();
}

// takeMemberPhoto stands last in the condition, so the host is asked only when a member without a
// photo, who has not refused one, has a pass on screen. Browsing does not come here, so the
// question is not repeated for each pass.
void TBerletesbelepes::showPhoto() {
    // Without a stored photo, a member who does not refuse one is photographed now.
    if (member_.id && member_.photo.isEmpty() && !member_.noPhotoWanted && index_ >= 0 &&
        host_.takeMemberPhoto(member_.id)) {
        db::ActionGuard guard(dm_.connection());
        PhotoStaging(dm_.connection(), {host_.workstationId(), host_.operatorId(), 0}).moveToMember(member_.id);
        guard.commit();
        // Read back from the database, so that member_ holds the picture as it was stored.
        member_.photo = data_.member(member_.id).photo;
    }
    QImage image;
    if (!member_.photo.isEmpty()) image.loadFromData(member_.photo);
    // The image is null both without a photo and when the stored bytes cannot be decoded. The
    // label is then emptied, so another member's picture cannot remain.
    if (image.isNull())
        photoLabel_->clear();
    else
        photoLabel_->setPixmap(QPixmap::fromImage(image));
}

void TBerletesbelepes::SetTrainerAllowed(bool on) { trainerBox_->setEnabled(on); }

// On TabFomenu this is the current time, or the field's value once the operator has changed it. On
// the other tabs it is the board's date with the clock's time: a board on 12 March, opened on 10
// March at 17:30, gives 12 March 17:30. Without a valid board date, date_ is used.
QDateTime TBerletesbelepes::entryDateTime() const {
    const QDateTime now = clock_.now();
    if (tab_ == TabFomenu) return entryDateEdited_ ? entryDateEdit_->dateTime() : now;
    return QDateTime(board_.date.isValid() ? board_.date : date_, now.time());
}

EntryRuleInput TBerletesbelepes::currentRuleInput() {
    return data_.ruleInput(passes_.at(index_), member_, tab_, board_, clock_.now(), entryDateTime(), host_.operatorId(),
                           host_.unitId());
}

// Rebuilds all that depends on the selected pass: dates, colours, notices, rules and decision. It
// runs on first display, on browsing and after a changed entry date, so it must not depend on what
// the previous pass left in the controls.
void TBerletesbelepes::CheckPassRules() {
    if (index_ < 0 || index_ >= passes_.size()) return;
    enterButton_->setEnabled(true);
    paymentModeBox_->setCurrentIndex(0);
    paint(entryDateEdit_, kWhite);
    paint(validUntilEdit_, kWhite);
    noticeList_->clear();
    const ValidPass& p = passes_.at(index_);
    {
        const QSignalBlocker block(validUntilEdit_);
        // The maximum is set before the date because the field keeps its value within its range.
        // Going from a pass valid until 31 January to one valid until 30 June, the old maximum
        // would hold the date at 31 January.
        validUntilEdit_->setMaximumDate(p.facts.validUntil.isValid() ? p.facts.validUntil : QDate(9999, 12, 31));
        validUntilEdit_->setDate(p.facts.validUntil);
    }
    const QDateTime entry = entryDateTime();
    {
        const QSignalBlocker block(entryDateEdit_);
        entryDateEdit_->setDateTime(entry);
        entryDateEdit_->setEnabled(tab_ == TabFomenu);
        paint(entryDateEdit_, tab_ == TabFomenu ? kWhite : kColourSilver);
    }
    // Asked again at each check until it is answered with yes, which clears the warning in the
    // database and in member_. It comes before currentRuleInput, so the rules receive member_ with
    // the answer already in it.
    if (member_.warningPending) {
        if (ui::Messages::question(member_.warning + QStringLiteral("\n\nRendeztük az ügyféllel ?"))) {
            data_.clearWarning(member_.id);
            member_.warningPending = false;
        }
    }
    // Kept as members because onOccasionsChanged and recordEntry work on from the same input, and
    // browse looks at the decision.
    rules_ = currentRuleInput();
    decision_ = EntryRules::evaluate(rules_);
    applyDecision(decision_);
}

// Puts the decision into the controls. The notice lines are appended, so the caller has to empty
// the list first, as CheckPassRules does.
void TBerletesbelepes::applyDecision(const EntryDecision& d) {
    for (const QString& line : d.messages) addMessage(line);
    if (d.dialogColour) setColour(*d.dialogColour);
    enterButton_->setEnabled(d.allowed);
    // Yellow wins over silver, and white is left when neither is asked for.
    paint(occasionsLeftEdit_, d.occasionsYellow ? kColourYellow : (d.occasionsSilver ? kColourSilver : kWhite));
    if (d.entryDateShown) {
        // Without the block, showing the date would set entryDateEdited_ and start CheckPassRules
        // again from inside itself.
        const QSignalBlocker block(entryDateEdit_);
        entryDateEdit_->setDate(*d.entryDateShown);
    }
    if (d.entryDateYellow) paint(entryDateEdit_, kColourYellow);
    if (d.validUntilYellow) paint(validUntilEdit_, kColourYellow);
    {
        const QSignalBlocker block(occasionsBox_);
        occasionsBox_->clear();
        occasionsBox_->addItems(d.occasionChoices);
        // The first choice is selected, or none when the list is empty; entryRequest turns both
        // into one occasion.
        occasionsBox_->setCurrentIndex(d.occasionChoices.isEmpty() ? -1 : 0);
    }
    occasionLabel_->setText(d.occasionLabel);
    windowFromEdit_->setDateTime(d.windowFrom);
    windowUntilEdit_->setDateTime(d.windowUntil);
    const bool surcharge = !d.surcharge.isZero();
    surchargeBox_->setChecked(surcharge);
    surchargeEdit_->setText(surcharge ? checkInAmount(d.surcharge) : QStringLiteral("0"));
    // Called directly because setChecked emits no clicked. Without it the amount field, the
    // payment mode and the blinking would not follow the box.
    onSurchargeClicked();
}

// The start time goes in as the dialog shows it; the rules give back the times and the label for
// the chosen number of occasions. The time in rules_ is renewed first, since the dialog may have
// been open for a while.
void TBerletesbelepes::onOccasionsChanged(int index) {
    if (index_ < 0) return;
    QDateTime from = windowFromEdit_->dateTime();
    QDateTime until;
    QString label;
    rules_.now = clock_.now();
    EntryRules::changeOccasions(rules_, index, from, until, label);
    occasionLabel_->setText(label);
    windowFromEdit_->setDateTime(from);
    windowUntilEdit_->setDateTime(until);
}

void TBerletesbelepes::onSurchargeClicked() {
    const bool on = surchargeBox_->isChecked();
    surchargeEdit_->setReadOnly(!on);
    paymentModeBox_->setEnabled(on);
    paint(surchargeEdit_, on ? kWhite : kColourSilver);
    if (on) {
        surchargeBlink_->start();
    } else {
        surchargeBlink_->stop();
        ui::setStyleSheetKept(surchargeLabel_, QString());
    }
    // This takes the focus on calls from applyDecision as well, which is why showValidPasses gives
    // it to the locker key at its very end.
    surchargeEdit_->setFocus();
}

void TBerletesbelepes::onTrainerClicked() {
    instructorBox_->setEnabled(trainerBox_->isChecked());
    classTypeBox_->setEnabled(trainerBox_->isChecked());
}

// Each change removes at most one plus and one minus sign, so "+12-" becomes "12". Typed signs
// vanish one by one as they arrive. The corrected text is set with signals blocked, so the handler
// does not call itself.
void TBerletesbelepes::onLockerKeyChanged() {
    QString t = lockerKeyEdit_->text();
    const int plus = t.indexOf(u'+');
    if (plus >= 0) t.remove(plus, 1);
    const int minus = t.indexOf(u'-');
    if (minus >= 0) t.remove(minus, 1);
    if (t != lockerKeyEdit_->text()) {
        const QSignalBlocker block(lockerKeyEdit_);
        lockerKeyEdit_->setText(t);
    }
}

bool TBerletesbelepes::checkLockerKey() {
    if (station_.keyRequired && lockerKeyEdit_->text().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Öltözőkulcs megadása kötelező!"));
        return false;
    }
    return true;
}

void TBerletesbelepes::browse(int step) {
    QPushButton* button = step > 0 ? nextPassButton_ : previousPassButton_;
    if (!button->isEnabled()) {
        ui::Messages::info(ui::kNoRightMessage);
        return;
    }
    if (passes_.isEmpty()) return;
    // Wraps round at both ends. The size is added because % of a negative number is negative in
    // C++: with three passes, back from 0 gives (0 - 1 + 3) % 3 = 2, and on from 2 gives (2 + 1 +
    // 3) % 3 = 0. A single pass leads back to itself.
    index_ = (index_ + step + passes_.size()) % passes_.size();
    showPassFields(passes_.at(index_));
    CheckPassRules();
    // A decision without a colour leaves the dialog as it is, which would be the look of the pass
    // shown before. The pass group's colour is used instead.
    if (!decision_.dialogColour) setColour(rules_.passGroupColour);
}

void TBerletesbelepes::onNextPassClicked() { browse(+1); }
void TBerletesbelepes::onPreviousPassClicked() { browse(-1); }

void TBerletesbelepes::onEnterClicked() {
    // A mobile number typed in the dialog is kept whatever became of the entry.
    try {
        // A refusal returns normally and a lost connection throws; the number is stored on both
        // ways out. After a success the passes are already cleared, but member_ is still set, and
        // storeMobileIfChanged needs it.
        recordEntry();
    } catch (...) {
        storeMobileIfChanged();
        throw;
    }
    storeMobileIfChanged();
}

// All refusals come before the write, so an early return leaves no entry behind. The button's
// state is tested again because the method can be reached by key as well as by click.
void TBerletesbelepes::recordEntry() {
    if (!enterButton_->isEnabled() || index_ < 0 || index_ >= passes_.size()) return;
    // A copy, so it does not depend on passes_, which putBack empties.
    const ValidPass pass = passes_.at(index_);
    // A pass deleted at another desk meanwhile: nothing happens.
    if (!data_.passExists(pass.passId)) return;
    if (!ui::CheckRequiredEdits(this, false) || !checkLockerKey()) return;
    // The entry's message holds 40 characters: a longer one is refused, never cut.
    if (!ui::checkField(messageEdit_)) return;
    // Stays empty when the box is not ticked, for a pre-booking and for an amount of zero. Input
    // that cannot be read as an amount ends the method instead.
    std::optional<db::Decimal> surcharge;
    if (surchargeBox_->isChecked() && !preBookingBox_->isChecked()) {
        // Refused by the field's name: letters, a sign or more than a sale takes.
        const auto amount = ui::readNumber(surchargeEdit_, QStringLiteral("Ráfizet"), ui::kAmountRoom);
        if (!amount) return;
        if (!amount->isZero()) surcharge = amount;
    }
    // The rules are weighed again with the entry date the dialog shows now: nothing is
    // written for a pass they refuse.
    rules_.now = clock_.now();
    // Takes the date straight from the field, so the rules judge the same date that entryRequest
    // puts into the entry.
    rules_.entryDate = entryDateEdit_->dateTime();
    if (!EntryRules::evaluate(rules_).allowed) {
        // The button stays off until CheckPassRules runs again, on browsing or after a changed
        // entry date.
        enterButton_->setEnabled(false);
        return;
    }

    const EntryRequest r = entryRequest(pass, surcharge);
    const ui::BusyCursor busy;
    // Disabled before the write, so that a second Enter during it cannot record the entry twice.
    enterButton_->setEnabled(false);
    try {
        lastEntry_ = writer_.write(r);
    } catch (const db::DbError& e) {
        // Nothing was written, so the button is given back for another try, also when the
        // exception goes on to the caller.
        enterButton_->setEnabled(true);
        if (db::IsConnectionLost(e)) throw;  // the program attaches again and says so once
        ui::Messages::error(QStringLiteral("A belépést nem sikerült rögzíteni, semmi nem került mentésre!"),
                            ui::ShownErrorDetail(e));
        return;
    }
    // From here on the entry exists. The customer display and the receipt follow the write, so
    // neither can show an entry that failed.
    if (lastEntry_.surchargeCharged) host_.showOnCustomerDisplay(*lastEntry_.surchargeCharged);
    if (!r.preBooking && r.printsEntries) printEntryReceipt(pass);

    // The host is told that a board row was written only when the entry did not come from a
    // booking and the tab has a board procedure.
    putBack(!r.fromBooking && !EntryWriter::boardProcedure(tab_).isEmpty());
    entryDone_ = true;
    preBookingBox_->setChecked(false);
    enterButton_->setEnabled(true);
    accept();
}

EntryRequest TBerletesbelepes::entryRequest(const ValidPass& pass, const std::optional<db::Decimal>& surcharge) const {
    EntryRequest r;
    r.tab = tab_;
    r.board = board_;
    // The tab is tested again because SetPreBooking can tick the box while it is disabled.
    r.preBooking = preBookingBox_->isChecked() && tab_ != TabFomenu && tab_ != TabTanfolyamok;
    r.fromBooking = fromBooking_ == 1;
    r.passId = pass.passId;
    r.passTypeId = pass.passTypeId;
    r.memberId = member_.id;
    r.memberName = member_.name;
    r.memberCode = member_.code;
    r.mobile = mobileEdit_->text();
    // The list position counts from zero: position 0 is one occasion and position 2 is three. An
    // empty box has index -1, which max raises to 0, so that too gives one occasion.
    r.occasions = std::max(0, occasionsBox_->currentIndex()) + 1;
    r.entryDate = entryDateEdit_->dateTime();
    r.from = windowFromEdit_->time();
    r.until = windowUntilEdit_->time();
    r.key = lockerKeyEdit_->text();
    r.scannedCode = code_;
    r.printsEntries = station_.printsEntries;
    r.gate = station_.gate;
    r.building = station_.building;
    r.withTrainer = trainerBox_->isChecked();
    r.instructor = instructorBox_->currentData().isValid() ? instructorBox_->currentData().toInt() : 1;
    r.classType = classTypeBox_->currentData().isValid() ? classTypeBox_->currentData().toInt() : 1;
    // Left at its default when the member has no extra codes, because the box then has no data to
    // read.
    if (!extraCodes_.isEmpty()) r.extraCode = extraCodeBox_->currentData().toInt();
    r.surcharge = surcharge;
    r.paymentMode = paymentModeBox_->currentData().isValid() ? paymentModeBox_->currentData().toInt()
                                                             : paymentKey(PaymentMode::Cash);
    r.message = messageEdit_->text();
    r.unitId = host_.unitId();
    r.operatorId = host_.operatorId();
    return r;
}

void TBerletesbelepes::printEntryReceipt(const ValidPass& pass) {
    const EntryReceiptData receipt{pass.ownerName, pass.saleCode, station_.operatorName, station_.seller};
    receiptSink_(EntryReceipt::prepare(dm_.connection(), receipt, clock_.now()), station_.printer);
}

void TBerletesbelepes::onCancelClicked() {
    entryDone_ = false;
    // Cancelling drops the entry but still keeps a changed mobile number. If storing it throws,
    // the lines below are not reached and the dialog stays open.
    storeMobileIfChanged();
    putBack(false);
    preBookingBox_->setChecked(false);
    reject();
}

// With the passes gone, late signals find nothing to work on. member_ must not be cleared here,
// because onEnterClicked stores the mobile number after this has run.
void TBerletesbelepes::putBack(bool boardRowWritten) {
    passes_.clear();
    index_ = -1;
    morePassesBlink_->stop();
    surchargeBlink_->stop();
    host_.checkInClosed(tab_, boardRowWritten);
}

void TBerletesbelepes::storeMobileIfChanged() {
    if (!member_.id || mobileEdit_->text() == member_.mobile) return;
    data_.storeMobile(member_.id, mobileEdit_->text());
    // Remembering the stored number makes a second call do nothing.
    member_.mobile = mobileEdit_->text();
}

void TBerletesbelepes::storeEntryPrinting(bool on) {
    // The switch is stored first and the copy in station_ follows, so a failed store leaves the
    // copy unchanged. entryRequest reads the copy, so the change already holds for the entry in
    // progress.
    SetWorkstationSwitch(dm_, host_.session(), QStringLiteral("NYOMTATBELEPES"), on);
    station_.printsEntries = on;
}

void TBerletesbelepes::setColour(int bgr) {
    colour_ = bgr;
    PaintDialog(this, bgr);
}

void TBerletesbelepes::addMessage(const QString& line) { noticeList_->addItem(line); }

QStringList TBerletesbelepes::messages() const { return NoticeLines(noticeList_); }

}  // namespace kelvora
