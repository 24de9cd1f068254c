#include "staff/Ujzovoza.h"

#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "shared/Connect.h"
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

TUjzovoza::TUjzovoza(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Ujzovoza>()), dm_(dm), lists_(lists) {
    ui_->setupUi(this);
    nameEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    codeEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit2"));
    noteEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit3"));
    addressEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit4"));
    phoneEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit5"));
    birthPlaceEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit6"));
    idCardEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit7"));
    motherNameEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit8"));
    maidenNameEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit9"));
    taxIdEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit10"));
    taxNumberEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit11"));
    socialSecurityEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit12"));
    pensionFundNumberEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit13"));
    startingWageEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit14"));
    emailEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit15"));
    birthDatePicker_ = findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"));
    pensionFundDatePicker_ = findChild<QDateEdit*>(QStringLiteral("DateTimePicker2"));
    lunchBreakCombo_ = findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    familyAllowanceCheck_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    pensionFundCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    childrenCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox2"));
    educationCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox3"));
    warehouseCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox4"));
    groupCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox5"));
    unitCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox6"));
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    cancelButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    setMinimumWidth(720);
    startingWageEdit_->setText(QStringLiteral("0"));
    warehouseCombo_->hide();
    findChild<QLabel*>(QStringLiteral("Label21"))->hide();
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(pensionFundCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // No fund: no membership date or number.
        const bool none = pensionFundCombo_->currentData().toInt() == 1;
        pensionFundDatePicker_->setEnabled(!none);
        pensionFundNumberEdit_->setEnabled(!none);
    });
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

TUjzovoza::~TUjzovoza() = default;

void TUjzovoza::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

std::optional<int> TUjzovoza::enterNewOperator() {
    created_.reset();
    exec();
    return created_;
}

void TUjzovoza::FormShow() {
    OpenedList(lists_.operators());
    for (const char* name : {"Alkcsop", "Raktar", "Alkmnyp", "Alkgyermek", "Alkvegzettseg", "Evek", "Honapok"})
        opened(dm_, name);
    OpenedList(lists_.units());
    const struct {
        ui::DBLookupComboBox* combo;
        const char* list;
        const char* shown;
    } lookups[] = {{pensionFundCombo_, "Alkmnyp", "MEGNEV"},
                   {childrenCombo_, "Alkgyermek", "SZAMA"},
                   {educationCombo_, "Alkvegzettseg", "MEGNEV"},
                   {warehouseCombo_, "Raktar", "MEGNEV"},
                   {groupCombo_, "Alkcsop", "MEGNEV"}};
    for (const auto& l : lookups) {
        db::Dataset& list = dm_.dataset(QString::fromLatin1(l.list));
        // Row 1 of each list is its "none" or default row.
        list.locate(QStringLiteral("AZON"), 1);
        l.combo->bindList(&list, QStringLiteral("AZON"), QString::fromLatin1(l.shown));
    }
    // The unit stays the current one.
    unitCombo_->bindList(&lists_.units(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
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
    op.ebedido = lunchBreakCombo_->currentText();
    op.adoazonosito = taxIdEdit_->text();
    op.adoszam = taxNumberEdit_->text();
    op.taj = socialSecurityEdit_->text();
    op.alkmnypazon = pensionFundCombo_->currentData();
    op.mnypdatum = PensionFundDate(pensionFundDatePicker_->date(), today, op.alkmnypazon);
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
    const NewOperator op = typed();
    if (const QString refusal = NewOperatorRefusal(op); !refusal.isEmpty()) {
        ui::Messages::warning(refusal);
        return;
    }
    ui::ButtonDisabler disabled(okButton_);
    int key = 0;
    {
        ui::BusyCursor busy;
        if (!ui::runGuarded([&] { key = CreateOperator(dm_, op, clock_->now().date()); })) return;
    }
    created_ = key;
    accept();
}

void TUjzovoza::onCancelClicked() { reject(); }

}  // namespace zovoza
