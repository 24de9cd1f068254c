/*
 * Collects a new operator's data in a modal dialog and hands it to CreateOperator.
 * enterNewOperator runs the dialog; showing it calls FormShow, which opens the lookup lists and
 * resets input fields. OK gathers the fields through typed(), has them checked by
 * NewOperatorRefusal and only then writes to the database. The new key travels back in created_,
 * which stays empty unless recording succeeded. The lookup combos read datasets shared with other
 * windows, so filling them moves the current rows of those lists.
 */
#include "staff/Ujzovoza.h"

#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/StaffLists.h"
#include "ui_Ujzovoza.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zovoza {

using kelvora::designed;

// The window flags give a title bar without a close button, leaving the dialog's own buttons and
// the Escape key as ways out.
TUjzovoza::TUjzovoza(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Ujzovoza>()), dm_(dm), lists_(lists) {
    ui_->setupUi(this);
    // The lookups go by object name and need the widgets that setupUi has just created, so they
    // cannot move above it.
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    codeEdit_ = designed<QLineEdit>(this, "Edit2");
    noteEdit_ = designed<QLineEdit>(this, "Edit3");
    addressEdit_ = designed<QLineEdit>(this, "Edit4");
    phoneEdit_ = designed<QLineEdit>(this, "Edit5");
    birthPlaceEdit_ = designed<QLineEdit>(this, "Edit6");
    idCardEdit_ = designed<QLineEdit>(this, "Edit7");
    motherNameEdit_ = designed<QLineEdit>(this, "Edit8");
    maidenNameEdit_ = designed<QLineEdit>(this, "Edit9");
    taxIdEdit_ = designed<QLineEdit>(this, "Edit10");
    taxNumberEdit_ = designed<QLineEdit>(this, "Edit11");
    socialSecurityEdit_ = designed<QLineEdit>(this, "Edit12");
    pensionFundNumberEdit_ = designed<QLineEdit>(this, "Edit13");
    startingWageEdit_ = designed<QLineEdit>(this, "Edit14");
    emailEdit_ = designed<QLineEdit>(this, "Edit15");
    birthDatePicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    pensionFundDatePicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    lunchBreakCombo_ = designed<QComboBox>(this, "ComboBox1");
    familyAllowanceCheck_ = designed<QCheckBox>(this, "CheckBox1");
    pensionFundCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    childrenCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    educationCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    warehouseCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    warehouseLabel_ = designed<QLabel>(this, "Label21");
    groupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox5");
    unitCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox6");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setMinimumWidth(720);
    startingWageEdit_->setText(QStringLiteral("0"));
    // Hidden, but still in use: FormShow binds this combo and sets its list to row 1, and typed()
    // takes the warehouse key from it.
    warehouseCombo_->hide();
    warehouseLabel_->hide();
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(pensionFundCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // No fund: no membership date or number.
        const bool none = pensionFundCombo_->currentData().toInt() == 1;
        pensionFundDatePicker_->setEnabled(!none);
        pensionFundNumberEdit_->setEnabled(!none);
    });
    // The size must be settled first, because the centring below subtracts half of it from the
    // middle of the screen's available area.
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Defined here, where ui_Ujzovoza.h makes Ui::Ujzovoza a complete type; unique_ptr cannot delete
// it from the header's forward declaration.
TUjzovoza::~TUjzovoza() = default;

void TUjzovoza::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Opening the lists can fail, and an exception must not travel through Qt's event delivery.
    ui::runGuarded([this] { FormShow(); });
}

std::optional<int> TUjzovoza::enterNewOperator() {
    // Clears the key of an earlier run; otherwise a cancelled dialog would return the operator
    // recorded before it. The result of exec() is not needed, since only a successful OK fills
    // created_.
    created_.reset();
    exec();
    return created_;
}

void TUjzovoza::FormShow() {
    // The lists must be open before the rows are located and the combos bound below.
    OpenedList(lists_.operators());
    for (db::Dataset* list : {&data_.groups(), &data_.warehouses(), &data_.maritalStates(), &data_.childCounts(),
                              &data_.educations(), &data_.years(), &data_.months()})
        OpenedList(*list);
    OpenedList(lists_.units());
    const struct {
        ui::DBLookupComboBox* combo;
        db::Dataset& list;
        const char* shown;
    } lookups[] = {{pensionFundCombo_, data_.maritalStates(), "MEGNEV"},
                   {childrenCombo_, data_.childCounts(), "SZAMA"},
                   {educationCombo_, data_.educations(), "MEGNEV"},
                   {warehouseCombo_, data_.warehouses(), "MEGNEV"},
                   {groupCombo_, data_.groups(), "MEGNEV"}};
    for (const auto& l : lookups) {
        // Row 1 of each list is its "none" or default row.
        l.list.locate(QStringLiteral("AZON"), 1);
        // AZON is the key that typed() later reads with currentData(); the other field is only
        // what the user sees.
        l.combo->bindList(&l.list, QStringLiteral("AZON"), QString::fromLatin1(l.shown));
    }
    // The unit stays the current one.
    unitCombo_->bindList(&lists_.units(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The pickers start on the same clock's date that typed() passes to PickedDate and
    // PensionFundDate, so a replaced clock affects both sides alike.
    const QDate today = clock_->now().date();
    birthDatePicker_->setDate(today);
    pensionFundDatePicker_->setDate(today);
    lunchBreakCombo_->setCurrentIndex(0);
    for (QLineEdit* e :
         {nameEdit_, codeEdit_, noteEdit_, addressEdit_, phoneEdit_, birthPlaceEdit_, idCardEdit_, motherNameEdit_,
          maidenNameEdit_, taxIdEdit_, taxNumberEdit_, socialSecurityEdit_, pensionFundNumberEdit_})
        e->clear();
    familyAllowanceCheck_->setChecked(false);
    okButton_->setEnabled(true);
    nameEdit_->setFocus();
}

NewOperator TUjzovoza::typed() const {
    const QDate today = clock_->now().date();
    NewOperator op;
    // Only the name is trimmed; the other text fields are passed on exactly as typed.
    op.nev = nameEdit_->text().trimmed();
    op.kod = codeEdit_->text();
    op.megjegy = noteEdit_->text();
    op.cim = addressEdit_->text();
    op.tel = phoneEdit_->text();
    op.szulhely = birthPlaceEdit_->text();
    op.szuldatum = PickedDate(birthDatePicker_->date(), today);
    op.szemigszam = idCardEdit_->text();
    op.anyjaneve = motherNameEdit_->text();
    op.leanykorinev = maidenNameEdit_->text();
    // The lunch break is stored as the text shown, not as a key or index.
    op.ebedido = lunchBreakCombo_->currentText();
    op.adoazonosito = taxIdEdit_->text();
    op.adoszam = taxNumberEdit_->text();
    op.taj = socialSecurityEdit_->text();
    // Must be set before the next two lines, which decide by this key whether there is a fund at
    // all.
    op.alkmnypazon = pensionFundCombo_->currentData();
    op.mnypdatum = PensionFundDate(pensionFundDatePicker_->date(), today, op.alkmnypazon);
    // A number typed before the choice went back to "no fund" (key 1) remains in the disabled
    // field, so it is dropped here.
    op.mnypszam = op.alkmnypazon.toInt() == 1 ? QString() : pensionFundNumberEdit_->text();
    op.alkgyermekazon = childrenCombo_->currentData();
    op.alkvegzettsegazon = educationCombo_->currentData();
    op.csaladipotlek = familyAllowanceCheck_->isChecked();
    op.raktarazon = warehouseCombo_->currentData();
    op.alkcsopazon = groupCombo_->currentData();
    op.kezdobruttober = startingWageEdit_->text();
    op.email = emailEdit_->text();
    op.egysegazon = unitCombo_->currentData();
    return op;
}

void TUjzovoza::onOkClicked() {
    // Read once, so that the values checked are the very ones recorded.
    const NewOperator op = typed();
    if (const QString refusal = NewOperatorRefusal(op); !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    // Keeps a second click from recording the same operator again while the first is still being
    // handled.
    ui::ButtonDisabler disabled(okButton_);
    int key = 0;
    {
        ui::BusyCursor busy;
        // On failure the handler returns with created_ still empty and the dialog open, so the
        // user can correct the input and try again.
        if (!ui::runGuarded([&] { key = CreateOperator(dm_, op, clock_->now().date()); })) return;
    }
    // Set before accept(), which ends the exec() that enterNewOperator is waiting in.
    created_ = key;
    accept();
}

void TUjzovoza::onCancelClicked() { reject(); }

}  // namespace zovoza
