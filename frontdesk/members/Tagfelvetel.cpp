/*
 * Runs the new-member dialog from opening to the selected and possibly printed member. Callers
 * prepare the text fields and then call exec(); the show event resets the ticks, the staged photo
 * and the result of the previous showing. "OK" validates and stores the member, records his code
 * and key in the saved fields, and starts a short timer whose handler selects him, prints the card
 * if wanted and closes the form. The callers then read the result from the saved fields, not from
 * the dialog's return value. Closing the form during that wait finishes the follow-up instead of
 * cancelling.
 */
#include "frontdesk/members/Tagfelvetel.h"

#include "shared/FlagColumn.h"
#include "ui_Tagfelvetel.h"

#include "core/CodeRouting.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "frontdesk/members/EntryDialogParts.h"
#include "frontdesk/members/Foto.h"
#include "frontdesk/members/MemberCodes.h"
#include "frontdesk/members/MemberEditorData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

namespace kelvora {

namespace {

// The student card runs for half a year from the day "Diák" is ticked.
constexpr int kStudentCardDays = 180;

// With `later` set, the text says the name will be refused at the save; without it, that it is
// refused now. The name "Teszt" gives the suggestion "Teszt2!". Both markers are filled in one
// arg() call, so a name that itself contains "%1" is not expanded.
QString duplicateNameMessage(const QString& name, bool later) {
    return QStringLiteral("Már van ilyen nevű tag, ezért nem tudom %1rögzíteni!\n\nVálassz másik nevet pl. %2")
        .arg(later ? QStringLiteral("majd ") : QString(), name + QStringLiteral("2!"));
}

}  // namespace

TTagfelvetel::TTagfelvetel(db::DataModule& dm, DeskKeysSource desk, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm.connection()), desk_(std::move(desk)), clock_(clock),
      ui_(std::make_unique<Ui::Tagfelvetel>()) {
    // Has to come first: the lookups below need the widgets that it creates.
    ui_->setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    addressEdit_ = designed<QLineEdit>(this, "Edit2");
    phoneEdit_ = designed<QLineEdit>(this, "Edit3");
    mobileEdit_ = designed<QLineEdit>(this, "Edit4");
    faxEdit_ = designed<QLineEdit>(this, "Edit5");
    emailEdit_ = designed<QLineEdit>(this, "Edit6");
    taxNumberEdit_ = designed<QLineEdit>(this, "Edit7");
    taxIdEdit_ = designed<QLineEdit>(this, "Edit8");
    codeEdit_ = designed<QLineEdit>(this, "Edit9");
    warningEdit_ = designed<QLineEdit>(this, "Edit10");
    remarkEdit_ = designed<QLineEdit>(this, "Edit11");
    studentCardEdit_ = designed<QLineEdit>(this, "Edit12");
    mothersNameEdit_ = designed<QLineEdit>(this, "Edit13");
    doctorEdit_ = designed<QLineEdit>(this, "Edit14");
    facultyEdit_ = designed<QLineEdit>(this, "Edit28");
    courseEdit_ = designed<QLineEdit>(this, "Edit29");
    schoolYearEdit_ = designed<QLineEdit>(this, "Edit30");
    ehaCodeEdit_ = designed<QLineEdit>(this, "Edit31");
    sportEdit_ = designed<QLineEdit>(this, "Edit32");
    tajEdit_ = designed<QLineEdit>(this, "MaskEdit3");
    birthDateEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    studentCardExpiryEdit_ = designed<QDateEdit>(this, "DateTimePicker2");
    peDayBox_ = designed<QComboBox>(this, "DBLookupComboBox1");
    secondPeDayBox_ = designed<QComboBox>(this, "DBLookupComboBox2");
    peDayCheck_ = designed<QCheckBox>(this, "CheckBox11");
    hasCreditBox_ = designed<QCheckBox>(this, "CheckBox1");
    employeeBox_ = designed<QCheckBox>(this, "CheckBox2");
    studentBox_ = designed<QCheckBox>(this, "CheckBox3");
    femaleBox_ = designed<QCheckBox>(this, "CheckBox4");
    foreignBox_ = designed<QCheckBox>(this, "CheckBox5");
    peCertificateBox_ = designed<QCheckBox>(this, "CheckBox6");
    guestBox_ = designed<QCheckBox>(this, "CheckBox7");
    newsletterBox_ = designed<QCheckBox>(this, "CheckBox8");
    mothersNewsletterBox_ = designed<QCheckBox>(this, "CheckBox9");
    signUpSheetBox_ = designed<QCheckBox>(this, "CheckBox10");
    printCardBox_ = designed<QCheckBox>(this, "MyDBCheckBox1");
    photoLabel_ = designed<QLabel>(this, "Image1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    cameraButton_ = designed<QPushButton>(this, "BitBtn3");
    clearPhotoButton_ = designed<QPushButton>(this, "BitBtn4");
    generateCodeButton_ = designed<QPushButton>(this, "BitBtn5");
    photoFromFileButton_ = designed<QPushButton>(this, "BitBtn6");
    hasCreditBox_->setVisible(false);  // "Hitel van": never ticked here
    guestBox_->setVisible(false);      // "Vendég"
    followUpTimer_ = new QTimer(this);
    followUpTimer_->setObjectName(QStringLiteral("Timer1"));
    followUpTimer_->setInterval(500);
    // One shot, because each save needs a single follow-up; the blink timer below repeats until it
    // is stopped.
    followUpTimer_->setSingleShot(true);
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer2"));
    blinkTimer_->setInterval(500);
    ui::on(followUpTimer_, &QTimer::timeout, this, [this] { onFollowUpTimer(); });
    ui::on(blinkTimer_, &QTimer::timeout, this, [this] { onBlinkTimer(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    ui::on(cameraButton_, &QPushButton::clicked, this, [this] { onCameraClicked(); });
    ui::on(clearPhotoButton_, &QPushButton::clicked, this, [this] { onClearPhotoClicked(); });
    ui::on(generateCodeButton_, &QPushButton::clicked, this, [this] { onGenerateCodeClicked(); });
    ui::on(photoFromFileButton_, &QPushButton::clicked, this, [this] { onPhotoFromFileClicked(); });
    // Listens to toggled, which setChecked() also emits on a change, so the card fields follow the
    // tick when FormShow sets it as well.
    ui::on(studentBox_, &QCheckBox::toggled, this, [this] { onStudentToggled(); });
    // Listens to clicked, which setChecked() does not emit: loading the stored switch into the box
    // does not write it back.
    ui::on(printCardBox_, &QCheckBox::clicked, this, [this](bool on) {
        if (storeSetting_) storeSetting_(QStringLiteral("NYOMTATTAGSAGI"), flagText(on));
    });
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    femaleBox_->setChecked(true);  // "Nő"
    // The box starts unticked and toggled comes only with a change, so the first state of the card
    // fields has to be set by hand.
    onStudentToggled();
}

TTagfelvetel::~TTagfelvetel() = default;

// Reacts when a text field loses the focus and then passes the event on to the base class, so the
// field still handles it. The visibility test keeps the checks and their messages from running
// while the form is hidden. The name and code checks, which query the database, go through
// runGuarded; the mobile number is only reformatted.
bool TTagfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && isVisible()) {
            if (edit == nameEdit_)
                ui::runGuarded([this] { onNameLeft(); });
            else if (edit == mobileEdit_)
                onMobileLeft();
            else if (edit == codeEdit_)
                ui::runGuarded([this] { onCodeLeft(); });
            ui::RecolourRequiredEdit(edit);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Belongs before exec(): FormShow does not empty the text fields, so whatever a caller fills in
// after this call is there when the form appears.
void TTagfelvetel::ClearFields(int flag) {
    const QDate today = clock_.now().date();
    birthDateEdit_->setDate(today);
    studentCardExpiryEdit_->setDate(today);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit == codeEdit_ && flag != 1) continue;
        // The date pickers' own editors are not text fields of the form.
        if (edit->parentWidget() == birthDateEdit_ || edit->parentWidget() == studentCardExpiryEdit_) continue;
        edit->clear();
    }
}

void TTagfelvetel::SetBarcode(const QString& code) { codeEdit_->setText(code); }

// Both pointers may be null. The outputs are written even when the answer is false, so the return
// value has to be checked before they are used.
bool TTagfelvetel::GetNewMember(QString* code, int* id) const {
    if (code) *code = savedCode_;
    if (id) *id = savedId_;
    return saved_;
}

// exec() blocks until the form closes, and the answer comes from saved_, which FormShow resets at
// the start of each showing.
bool TTagfelvetel::startNewMember() {
    ClearFields(1);
    exec();
    return GetNewMember();
}

// Text fields and the gender tick can be set directly, since FormShow does not reset them. The
// other four ticks would be cleared by the showing, so they travel in presetTicks_. ClearFields(0)
// leaves the old code alone, but the code is among the texts written here, so it is replaced too.
std::optional<RegisteredMember> TTagfelvetel::registerMember(const NewMemberDetails& d) {
    ClearFields(0);
    const std::pair<QLineEdit*, const QString*> texts[] = {{nameEdit_, &d.name},
                                                           {addressEdit_, &d.address},
                                                           {phoneEdit_, &d.phone},
                                                           {mobileEdit_, &d.mobile},
                                                           {faxEdit_, &d.fax},
                                                           {emailEdit_, &d.email},
                                                           {taxNumberEdit_, &d.taxNumber},
                                                           {taxIdEdit_, &d.taxId},
                                                           {codeEdit_, &d.code},
                                                           {warningEdit_, &d.warning},
                                                           {remarkEdit_, &d.remark},
                                                           {studentCardEdit_, &d.studentCard},
                                                           {mothersNameEdit_, &d.mothersName},
                                                           {facultyEdit_, &d.faculty},
                                                           {courseEdit_, &d.course},
                                                           {schoolYearEdit_, &d.schoolYear},
                                                           {ehaCodeEdit_, &d.ehaCode},
                                                           {sportEdit_, &d.sport},
                                                           {tajEdit_, &d.taj}};
    for (const auto& [edit, text] : texts) edit->setText(*text);
    // An invalid date from the caller leaves the field at today, as ClearFields set it.
    if (d.birthDate.isValid()) birthDateEdit_->setDate(d.birthDate);
    if (d.studentCardUntil.isValid()) studentCardExpiryEdit_->setDate(d.studentCardUntil);
    femaleBox_->setChecked(d.female);
    // The order must match the array of boxes in FormShow, which pairs them by index.
    presetTicks_ = std::array<bool, 4>{d.employee, d.student, d.foreign, d.peCertificate};
    exec();
    // Dropped after the showing, so that the next caller's form does not open with this person's
    // ticks.
    presetTicks_.reset();
    RegisteredMember member;
    if (!GetNewMember(&member.code, &member.key)) return std::nullopt;
    return member;
}

bool TTagfelvetel::NewMemberForCode(const QString& code) {
    ClearFields(0);
    SetBarcode(code);
    exec();
    return GetNewMember();
}

NewMemberStation TTagfelvetel::settings() { return data_.station(desk_().workstation); }

// Built anew for each use, because PhotoStaging copies the desk keys and the operator on duty can
// change during the life of this form.
PhotoStaging TTagfelvetel::staging() { return PhotoStaging(dm_.connection(), desk_()); }

// PhotoStaging::clear() only executes its statement; the commit belongs here.
void TTagfelvetel::clearStagedPicture() {
    db::ActionGuard guard(dm_.connection());
    staging().clear();
    guard.commit();
}

void TTagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Prepares the form for each showing, since the same dialog object is used again for one member
// after another. A follow-up still pending from before is stopped first, so that it cannot close
// the fresh form.
void TTagfelvetel::FormShow() {
    followUpTimer_->stop();
    blinkTimer_->start();
    okButton_->setEnabled(true);
    photoLabel_->clear();
    // The staging row outlasts a cancelled form. A picture left in it would otherwise still be
    // waiting under this workstation when the next member is recorded.
    clearStagedPicture();
    const NewMemberStation s = settings();
    generateCodeButton_->setEnabled(s.generateCodes);
    if (s.generateCodes) GenerateBarcode();
    // The previous result is wiped, so a form that is cancelled this time does not report the
    // member saved last time.
    saved_ = false;
    savedCode_.clear();
    savedId_ = 0;
    for (QCheckBox* box :
         {employeeBox_, studentBox_, foreignBox_, peCertificateBox_, mothersNewsletterBox_, signUpSheetBox_})
        box->setChecked(false);
    // Must follow the clearing loop above, which would undo these ticks. A preset student tick
    // also enables the card fields, through the toggled signal.
    if (presetTicks_) {
        QCheckBox* const boxes[] = {employeeBox_, studentBox_, foreignBox_, peCertificateBox_};
        for (size_t i = 0; i < 4; ++i) boxes[i]->setChecked((*presetTicks_)[i]);
    }
    newsletterBox_->setChecked(true);
    // The PE days: the active weekdays.
    const QList<std::pair<QVariant, QString>> days = data_.peDays();
    for (QComboBox* day : {peDayBox_, secondPeDayBox_}) {
        day->clear();
        for (const auto& [key, name] : days) day->addItem(name, key);
        // With no PE days the index is -1, and save() then reads an invalid QVariant as the day's
        // key instead of a weekday.
        day->setCurrentIndex(day->count() > 0 ? 0 : -1);
    }
    {
        const QSignalBlocker block(printCardBox_);
        printCardBox_->setChecked(s.printCard);
    }
    ui::CheckRequiredEdits(this, true);
    if (nameEdit_->isEnabled()) nameEdit_->setFocus();
}

// An empty code is the sign of a refusal, whose text is shown to the operator. The field then
// keeps what it had.
bool TTagfelvetel::GenerateBarcode() {
    const GeneratedCode next = NextMemberCode(dm_.connection());
    if (next.code.isEmpty()) {
        ui::Messages::warning(next.refusal);
        return false;
    }
    codeEdit_->setText(next.code);
    return true;
}

void TTagfelvetel::onGenerateCodeClicked() { GenerateBarcode(); }

// An early warning that blocks nothing: the text stays, and save() makes the same check again and
// refuses. Trimming serves only the test for an empty name; the lookup gets the name as typed.
void TTagfelvetel::onNameLeft() {
    const QString name = nameEdit_->text();
    if (!name.trimmed().isEmpty() && data_.nameTaken(name)) ui::Messages::warning(duplicateNameMessage(name, true));
}

void TTagfelvetel::onMobileLeft() { mobileEdit_->setText(FormatMobileNumber(mobileEdit_->text())); }

// The normalised code is written back before the lookup, so the operator sees the form that is
// searched for and that save() would store. A code that normalises to nothing is not looked up. A
// match only warns and names the owner.
void TTagfelvetel::onCodeLeft() {
    const QString code = NormaliseScannedCode(codeEdit_->text());
    codeEdit_->setText(code);
    if (code.isEmpty()) return;
    const QString owner = data_.memberWithCode(code);
    if (!owner.isEmpty()) ui::Messages::warning(owner + QStringLiteral(" tagnak ugyanez a vonalkódja!"));
}

// Ticking opens the card number and sets the expiry 180 days ahead: from 1 January in a year that
// is not a leap year that is 30 June. Unticking locks both fields and puts the expiry back to
// today, but leaves the card number's text in place.
void TTagfelvetel::onStudentToggled() {
    const bool student = studentBox_->isChecked();
    const QDate today = clock_.now().date();
    studentCardEdit_->setEnabled(student);
    studentCardEdit_->setReadOnly(!student);
    ui::RecolourRequiredEdit(studentCardEdit_);
    studentCardExpiryEdit_->setDate(student ? today.addDays(kStudentCardDays) : today);
    ui::setFieldColour(studentCardExpiryEdit_, student ? QColor(Qt::white) : ui::kSilver);
    studentCardExpiryEdit_->setEnabled(student);
}

// The newsletter box alone decides the phase, and all three boxes get the same new colour, so they
// cannot drift apart. Each timeout swaps black and silver, which makes a full cycle one second
// long.
void TTagfelvetel::onBlinkTimer() {
    // The three newsletter and sign-up boxes blink together.
    const bool black = newsletterBox_->palette().color(QPalette::WindowText) == QColor(Qt::black);
    for (QCheckBox* box : {newsletterBox_, mothersNewsletterBox_, signUpSheetBox_}) {
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, black ? ui::kSilver : QColor(Qt::black));
        box->setPalette(p);
    }
}

void TTagfelvetel::onCameraClicked() {
    ui::ButtonDisabler off(cameraButton_);
    // The window is prepared before each showing. This handler sets only the preview and stages
    // nothing itself; a cancelled photo window leaves the earlier preview as it was.
    photo_->PrepareForNewMember();
    if (photo_->exec() == QDialog::Accepted) {
        const QImage picture = photo_->Picture();
        if (picture.isNull())
            photoLabel_->clear();
        else
            photoLabel_->setPixmap(QPixmap::fromImage(picture));
    }
}

// The preview goes last: if clearing the staged picture throws, the label still shows the picture.
void TTagfelvetel::onClearPhotoClicked() {
    clearStagedPicture();
    photoLabel_->clear();
}

void TTagfelvetel::onPhotoFromFileClicked() {
    const NewMemberStation s = settings();
    const QString file =
        ui::FileDialogs::openFileName(QStringLiteral("Fénykép"), QStringLiteral("*.jpg (*.jpg)"), s.photoFolder);
    if (file.isEmpty()) return;
    ui::BusyCursor busy;
    QFile f(file);
    // A file that cannot be opened gives empty bytes, which fail the decoding test below, so one
    // message covers both cases. Nothing has been staged by then, and an earlier picture stays.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (QImage::fromData(bytes).isNull()) {
        ui::Messages::error(QStringLiteral("Nem tudom megjeleníteni a képet!"));
        return;
    }
    // absolutePath() ends without a separator, so one is added: "/kepek/uj/a.jpg" gives
    // "/kepek/uj/". The comparison with the stored folder is plain text, so the ending matters.
    const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    db::ActionGuard guard(dm_.connection());
    // The file's own bytes are staged, without encoding the image again, so no quality is lost.
    staging().stage(bytes);
    guard.commit();
    // The folder is remembered only after the picture was accepted and committed. The writer is
    // optional, so it is tested before the call.
    if (const auto kept = PhotoFolderToRemember(folder, s.photoFolder); kept && storeSetting_)
        storeSetting_(QStringLiteral("FENYKEPPATH"), *kept);
    ShowPhoto(photoLabel_, bytes);
}

// Wraps save() with the state of the button and the blinking. save() ends in one of three ways:
// saved_ is true after a success, still false after a refused check, or an exception comes out.
// The button stays off during the save and the wait after it, so a second call in that time
// returns at once and does not record the member twice.
void TTagfelvetel::onOkClicked() {
    if (!okButton_->isEnabled()) return;
    okButton_->setEnabled(false);
    blinkTimer_->stop();
    saved_ = false;
    bool done = false;
    try {
        save();
        done = saved_;
    } catch (...) {
        okButton_->setEnabled(true);
        blinkTimer_->start();
        // The store refuses only a code another member carries.
        codeEdit_->setFocus();
        // The form is usable again before the exception goes on to the caller.
        throw;
    }
    // After a save the form waits for its follow-up with "OK" off; a refusal keeps it open.
    if (!done) {
        okButton_->setEnabled(true);
        blinkTimer_->start();
        // "OK" turned off sent the focus on to "Mégse": the next Enter must not throw the form away.
        if (!focusWidget() || qobject_cast<QAbstractButton*>(focusWidget())) nameEdit_->setFocus();
    }
}

// Runs the checks that can refuse before anything is written; each refusal returns with saved_
// still false, which onOkClicked reads as "keep the form open". After that it gathers the fields,
// adds the member, refreshes the member list and starts the follow-up.
void TTagfelvetel::save() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const QString name = nameEdit_->text();
    if (name.trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Add meg a tag nevét!"));
        if (nameEdit_->isEnabled()) nameEdit_->setFocus();
        return;
    }
    // Asked again here because the warning on leaving the field does not stop the operator from
    // going on.
    if (data_.nameTaken(name)) {
        ui::Messages::warning(duplicateNameMessage(name, false));
        nameEdit_->setFocus();
        return;
    }
    const NewMemberStation s = settings();
    // The code written is the one computed now, not the one shown at opening.
    if (s.generateCodes && !GenerateBarcode()) {
        codeEdit_->setFocus();
        return;
    }
    // Repeated here so that the stored code is normalised even if the handler for leaving the
    // field did not run.
    codeEdit_->setText(NormaliseScannedCode(codeEdit_->text()));
    ui::BusyCursor busy;
    // The keys are taken once, so the credit limit, the operator and the workstation of this
    // record all come from the same moment.
    const DeskKeys desk = desk_();
    const QVariant creditLimit = SellerCreditLimit(dm_.connection(), desk.sellerKey);
    const bool student = studentBox_->isChecked();
    NewMember m;
    m.name = nameEdit_->text();
    m.address = addressEdit_->text();
    m.phone = phoneEdit_->text();
    m.mobile = mobileEdit_->text();
    m.fax = faxEdit_->text();
    m.email = emailEdit_->text();
    m.taxNumber = taxNumberEdit_->text();
    m.taxId = taxIdEdit_->text();
    m.code = codeEdit_->text();
    m.warning = warningEdit_->text();
    m.remark = remarkEdit_->text();
    m.studentCard = studentCardEdit_->text();
    m.mothersName = mothersNameEdit_->text();
    m.doctor = doctorEdit_->text();
    m.faculty = facultyEdit_->text();
    m.course = courseEdit_->text();
    m.schoolYear = schoolYearEdit_->text();
    m.ehaCode = ehaCodeEdit_->text();
    m.sport = sportEdit_->text();
    m.taj = tajEdit_->displayText();
    m.birthDate = birthDateEdit_->date();
    m.studentCardExpiry = studentCardExpiryEdit_->date();
    m.hasCredit = hasCreditBox_->isChecked();
    m.employee = employeeBox_->isChecked();
    m.student = student;
    m.female = femaleBox_->isChecked();
    m.foreign = foreignBox_->isChecked();
    m.peCertificate = peCertificateBox_->isChecked();
    m.guest = guestBox_->isChecked();
    m.newsletter = newsletterBox_->isChecked();
    m.mothersNewsletter = mothersNewsletterBox_->isChecked();
    m.signUpSheet = signUpSheetBox_->isChecked();
    m.schoolPeDay = peDayCheck_->isChecked();
    m.peDay = peDayBox_->currentData();
    m.secondPeDay = secondPeDayBox_->currentData();
    m.creditLimit = creditLimit;
    m.operatorKey = desk.operatorKey;
    // The picture is not among the fields: the workstation key is what identifies the TEMP_KEP row
    // where it is staged.
    m.workstation = desk.workstation;
    const AddedMember added = data_.add(m);
    const int id = added.id;
    // The code reported to callers is the one the store returned, not the text of the field.
    const QString code = added.code;
    db::Dataset& members = lists_.members();
    // Closed and opened again so that the list is read anew and the follow-up can find the new
    // member in it.
    members.close();
    members.open();
    // Set only after the add and the refresh have succeeded, since the callers and onOkClicked
    // take it as the mark of a finished save.
    saved_ = true;
    savedCode_ = code;
    savedId_ = id;
    // Leaves the rest to the timer, so onOkClicked returns before the card is printed and the form
    // closes.
    followUpTimer_->start();
}

// Reached from the timer or from reject(). Stopping the timer first keeps the follow-up from
// running a second time, and keeps reject() from taking this path again. The member is selected
// before accept(), because exec() returns to the caller after it.
void TTagfelvetel::onFollowUpTimer() {
    followUpTimer_->stop();
    okButton_->setEnabled(false);
    // The windows that follow (the pass sale, the member editor) take the current member.
    db::Dataset& members = lists_.members();
    if (!members.isOpen()) members.open();
    members.locate(QStringLiteral("AZON"), savedId_);
    if (settings().printCard) cardPrint_->PrintMemberCard(savedId_);
    okButton_->setEnabled(true);
    accept();
}

void TTagfelvetel::onCancelClicked() { reject(); }

// QDialog also sends Escape and the window's close button here, so those follow the same rule as
// "Mégse". While the follow-up is pending the form ends through accept() and saved_ stays true;
// otherwise the blinking stops and the caller is told that nothing was saved.
void TTagfelvetel::reject() {
    // A pending follow-up of a save still selects the member; "Mégse" before a save saves nothing.
    if (followUpTimer_->isActive()) {
        ui::runGuarded([this] { onFollowUpTimer(); });
        return;
    }
    saved_ = false;
    blinkTimer_->stop();
    QDialog::reject();
}

}  // namespace kelvora
