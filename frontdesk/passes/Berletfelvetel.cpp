/*
 * Collects the details of a new pass or day-ticket type and stores it through PassTypeEditorData.
 * The constructor finds the widgets by name and wires them; showing the dialog runs FormShow(),
 * which sets up the lists and the preselected values. Group, kind and VAT rate are asked from
 * data_, not from the combo boxes, so the lists must stay bound to the datasets of that same
 * object. OK checks required fields, choices and numbers in that order, and stores nothing unless
 * all pass.
 */
#include "frontdesk/passes/Berletfelvetel.h"

#include "ui_Berletfelvetel.h"

#include "core/DialogParts.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/passes/PassTypeEditorData.h"
#include "frontdesk/passes/PassTypeRules.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QButtonGroup>
#include <QEvent>

namespace kelvora {

namespace {

// Key of the VAT rate that stands chosen when the form opens; another can still be picked.
constexpr int kPreselectedVat = 43;

}  // namespace

TBerletfelvetel::TBerletfelvetel(db::DataModule& dm, Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), clock_(clock), session_(session), data_(std::make_unique<PassTypeEditorData>(dm)),
      ui_(std::make_unique<Ui::Berletfelvetel>()) {
    ui_->setupUi(this);
    // Found by object name, so these lookups have to follow setupUi() and the names must match
    // those in the form.
    passRadio_ = designed<QRadioButton>(this, "RadioButton1");
    dayTicketRadio_ = designed<QRadioButton>(this, "RadioButton2");
    passKindCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit2");
    tariffNumberEdit_ = designed<QLineEdit>(this, "Edit3");
    unitPriceEdit_ = designed<QLineEdit>(this, "Edit4");
    vatCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    passGroupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    occasionsEdit_ = designed<QLineEdit>(this, "Edit5");
    minutesPerOccasionEdit_ = designed<QLineEdit>(this, "Edit6");
    daysRadio_ = designed<QRadioButton>(this, "RadioButton3");
    fixedDateRadio_ = designed<QRadioButton>(this, "RadioButton4");
    expiryDaysEdit_ = designed<QLineEdit>(this, "Edit7");
    validDaysEdit_ = designed<QLineEdit>(this, "Edit8");
    expiryDatePicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    studentCardCheck_ = designed<QCheckBox>(this, "CheckBox1");
    newMembersOnlyCheck_ = designed<QCheckBox>(this, "CheckBox2");
    oncePerDayCheck_ = designed<QCheckBox>(this, "CheckBox3");
    coursePassCheck_ = designed<QCheckBox>(this, "CheckBox4");
    dayTicketBox_ = designed<QGroupBox>(this, "GroupBox1");
    barcodeCombo_ = designed<QComboBox>(this, "ComboBox1");
    extraPrice1Edit_ = designed<QLineEdit>(this, "Edit9");
    extraPrice2Edit_ = designed<QLineEdit>(this, "Edit10");
    extraPrice3Edit_ = designed<QLineEdit>(this, "Edit11");
    extraPrice4Edit_ = designed<QLineEdit>(this, "Edit12");
    extraPrice5Edit_ = designed<QLineEdit>(this, "Edit13");
    extraPrice6Edit_ = designed<QLineEdit>(this, "Edit14");
    extraPrice7Edit_ = designed<QLineEdit>(this, "Edit15");
    extraPrice8Edit_ = designed<QLineEdit>(this, "Edit16");
    extraPrice9Edit_ = designed<QLineEdit>(this, "Edit17");
    extraPrice10Edit_ = designed<QLineEdit>(this, "Edit18");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berletfelvetel"));
    setAutoFillBackground(true);
    // Hidden, and its state is not passed on when the type is stored.
    coursePassCheck_->hide();
    // The kind and the expiry mode are two choices: each pair is exclusive on its own.
    for (auto [a, b] : {std::pair{passRadio_, dayTicketRadio_}, std::pair{daysRadio_, fixedDateRadio_}}) {
        auto* pair = new QButtonGroup(this);
        pair->addButton(a);
        pair->addButton(b);
    }
    for (QLineEdit* required : {nameEdit_, unitPriceEdit_, occasionsEdit_}) ui::MarkRequiredEdit(required);
    // Every edit of the form recolours itself on leaving, required or not: a walk, not a lookup.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    // clicked is sent for the user's clicks but not for setChecked(), so code that sets a radio
    // button has to call UpdateKindControls() itself, as FormShow() and DayTicketChosen() do.
    ui::on(passRadio_, &QRadioButton::clicked, this, [this] { UpdateKindControls(); });
    ui::on(dayTicketRadio_, &QRadioButton::clicked, this, [this] { DayTicketChosen(); });
    for (QRadioButton* r : {daysRadio_, fixedDateRadio_})
        ui::on(r, &QRadioButton::clicked, this, [this] { UpdateKindControls(); });
    ui::on(passGroupCombo_, qOverload<int>(&QComboBox::activated), this, [this] { GroupChosen(); });
    // The validity follows the expiry as it is typed; typed afterwards it stays as typed.
    ui::on(expiryDaysEdit_, &QLineEdit::textEdited, validDaysEdit_, &QLineEdit::setText);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    for (ui::DBLookupComboBox* c : {vatCombo_, passGroupCombo_, passKindCombo_}) c->setMinimumWidth(200);
    CentreOnScreen(this);
}

TBerletfelvetel::~TBerletfelvetel() = default;

// Returns once the dialog is closed: true after a stored type, false after cancelling.
bool TBerletfelvetel::showAddRow() { return exec() == QDialog::Accepted; }

void TBerletfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletfelvetel::FormShow() {
    // A day count that is no whole number counts as 0 and gives today; 30 on 1 March gives 31
    // March.
    expiryDatePicker_->setDate(clock_.now().date().addDays(ui::wholeNumber(expiryDaysEdit_->text()).value_or(0)));
    // The group stands where the editor left it: on a group of the type it shows.
    data_->prepareNewType(kPreselectedVat);
    vatCombo_->bindList(&data_->vatRates(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passGroupCombo_->bindList(&data_->passGroups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passKindCombo_->bindList(&data_->passKinds(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passRadio_->setChecked(true);
    daysRadio_->setChecked(true);
    colourByGroup();
    // Runs after both radio buttons are set, because it reads the kind and the expiry mode to fill
    // and enable the fields.
    UpdateKindControls();
    ui::CheckRequiredEdits(this, true);
    nameEdit_->setFocus();
}

// Tints the window with the colour stored on the current group. With no current row the colour
// stays as it was. The tint shows because the constructor switched on the background fill.
void TBerletfelvetel::colourByGroup() {
    db::Dataset& groups = data_->passGroups();
    if (groups.currentIndex() < 0) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::storedToColor(groups.field(QStringLiteral("SZIN")).toInt()));
    setPalette(p);
}

void TBerletfelvetel::GroupChosen() { colourByGroup(); }

// Sets the three number fields afresh from the rules, so expiry, occasions and validity typed
// earlier are overwritten whenever the kind or the expiry mode is clicked.
void TBerletfelvetel::UpdateKindControls() {
    const KindControls k = KindControlsFor(dayTicketRadio_->isChecked(), fixedDateRadio_->isChecked());
    dayTicketBox_->setVisible(k.dayTicketBox);
    // setText() does not send textEdited, so this is not copied into the validity field, which
    // gets its own value below.
    expiryDaysEdit_->setText(k.expiryDays);
    occasionsEdit_->setText(k.occasions);
    validDaysEdit_->setText(k.validDays);
    for (QWidget* w : {occasionsEdit_, expiryDaysEdit_, validDaysEdit_}) w->setEnabled(k.numbersEnabled);
    daysRadio_->setEnabled(k.radiosEnabled);
    fixedDateRadio_->setEnabled(k.radiosEnabled);
    expiryDatePicker_->setEnabled(k.datePickerEnabled);
}

void TBerletfelvetel::DayTicketChosen() {
    barcodeCombo_->clear();
    barcodeCombo_->addItems(FreeDayTicketCodes(data_->usedDayTicketCodes()));
    // With no free code the index is -1 and the text empty, which onOkClicked() refuses for a day
    // ticket.
    barcodeCombo_->setCurrentIndex(barcodeCombo_->count() > 0 ? 0 : -1);
    // Switched back to days first, as UpdateKindControls() reads the expiry mode.
    daysRadio_->setChecked(true);
    UpdateKindControls();
}

bool TBerletfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The default goes in before the recolouring, so the colour is judged on the text that
        // stays.
        if (watched == occasionsEdit_) occasionsEdit_->setText(OccasionsOrDefault(occasionsEdit_->text()));
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    }
    return QDialog::eventFilter(watched, event);
}

void TBerletfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    const bool dayTicket = dayTicketRadio_->isChecked();
    // Any of these three may be null, and one null is enough to stop the save below.
    const QVariant group = data_->currentPassGroup();
    const QVariant kind = data_->currentPassKind();
    const QVariant vat = data_->currentVatRate();
    // A type outside every group is found by no entry; a day ticket needs its code.
    if (group.isNull() || kind.isNull() || vat.isNull() || (dayTicket && barcodeCombo_->currentText().isEmpty())) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    // Every number field must hold a whole number before anything is stored.
    std::map<QString, int> numbers;
    // Pairs each column with its field; the names become the keys under which addPassType()
    // receives the numbers.
    const std::pair<const char*, QLineEdit*> numberFields[] = {
        {"AR", unitPriceEdit_},        {"PERC", minutesPerOccasionEdit_}, {"ALKALOM", occasionsEdit_},
        {"LEJARNAP", expiryDaysEdit_}, {"ERVNAP", validDaysEdit_},        {"AR1", extraPrice1Edit_},
        {"AR2", extraPrice2Edit_},     {"AR3", extraPrice3Edit_},         {"AR4", extraPrice4Edit_},
        {"AR5", extraPrice5Edit_},     {"AR6", extraPrice6Edit_},         {"AR7", extraPrice7Edit_},
        {"AR8", extraPrice8Edit_},     {"AR9", extraPrice9Edit_},         {"AR10", extraPrice10Edit_}};
    // Stops at the first field that fails, quotes its text and puts the cursor there; the fields
    // after it are not checked until the next OK.
    for (const auto& [column, edit] : numberFields) {
        const auto n = ui::wholeNumber(edit->text());
        if (!n) {
            ui::Messages::warning(NotWholeNumberMessage(edit->text()));
            edit->setFocus();
            return;
        }
        numbers[QString::fromLatin1(column)] = *n;
    }
    ui::BusyCursor busy;
    // Without a logged-in operator the type is passed on with a null operator key.
    const QVariant op = session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant();
    db::Dataset& groups = data_->passGroups();
    // A group with a value in FOCSOPORTSZAM counts as a main group.
    const bool mainGroup = !groups.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
    const int made =
        data_->addPassType({nameEdit_->text(), noteEdit_->text(), tariffNumberEdit_->text(), vat,
                            studentCardCheck_->isChecked(), dayTicket, barcodeCombo_->currentText(), numbers,
                            newMembersOnlyCheck_->isChecked(), oncePerDayCheck_->isChecked(), kind,
                            expiryDatePicker_->date(), fixedDateRadio_->isChecked(), group, mainGroup, op});
    // Kept before accept(), so newType() is ready for a caller when showAddRow() returns. If
    // storing throws, this line is not reached and the old value stays.
    newType_ = made;
    data_->passTypeAdded(made);
    accept();
}

}  // namespace kelvora
