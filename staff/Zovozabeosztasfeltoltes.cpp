#include "staff/Zovozabeosztasfeltoltes.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/StaffForms.h"
#include "staff/StaffReports.h"
#include "ui_Zovozabeosztasfeltoltes.h"

#include <QShowEvent>

namespace zovoza {

TZovozabeosztasfeltoltes::TZovozabeosztasfeltoltes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozabeosztasfeltoltes>()), dm_(dm) {
    ui_->setupUi(this);
    db::Dataset* groups = &dm_.dataset(QStringLiteral("Alkcsop"));
    db::Dataset* operators = &dm_.dataset(QStringLiteral("Alk"));
    ui_->DBLookupComboBox1->bindList(groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(operators, QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui_->DBEdit1->bind(groups, QStringLiteral("IDOTOL"));
    ui_->DBEdit2->bind(groups, QStringLiteral("IDOIG"));
    ui_->DBEdit3->bind(operators, QStringLiteral("IDOTOL"));
    ui_->DBEdit4->bind(operators, QStringLiteral("IDOIG"));
    ui::on(ui_->RadioButton1, &QRadioButton::clicked, this, &TZovozabeosztasfeltoltes::applyMode);
    ui::on(ui_->RadioButton2, &QRadioButton::clicked, this, &TZovozabeosztasfeltoltes::applyMode);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, &TZovozabeosztasfeltoltes::BitBtn1Click);
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &TZovozabeosztasfeltoltes::BitBtn2Click);
    applyMode();
}

TZovozabeosztasfeltoltes::~TZovozabeosztasfeltoltes() = default;

void TZovozabeosztasfeltoltes::openScheduleFill(int mode) {
    SetFillMode(mode);
    exec();
}

void TZovozabeosztasfeltoltes::SetFillMode(int mode) {
    if (mode != 0 && mode != 1) return;
    mode_ = static_cast<FillMode>(mode);
    applyMode();
}

void TZovozabeosztasfeltoltes::applyMode() {
    const bool group = ui_->RadioButton1->isChecked();
    const bool fill = mode_ == FillMode::Fill;
    ui_->DBLookupComboBox1->setEnabled(group);
    ui_->DBLookupComboBox2->setEnabled(!group);
    ui_->Label3->setVisible(fill);
    ui_->Label4->setVisible(fill);
    ui_->DBEdit1->setVisible(fill && group);
    ui_->DBEdit2->setVisible(fill && group);
    ui_->DBEdit3->setVisible(fill && !group);
    ui_->DBEdit4->setVisible(fill && !group);
}

void TZovozabeosztasfeltoltes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozabeosztasfeltoltes::FormShow() {
    const ReportPeriod period = ChosenPeriod(dm_);
    ui_->Panel1->setText(period.yearName + QStringLiteral(". ") + period.monthName);
    for (const char* name : {"Alk", "Alkcsop"}) {
        db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
        if (!ds.isOpen()) ds.open();
    }
    ui_->DBLookupComboBox1->reload();
    ui_->DBLookupComboBox2->reload();
    applyMode();
    ui_->BitBtn1->setEnabled(true);
    ui_->BitBtn1->setFocus();
}

void TZovozabeosztasfeltoltes::storeHours() {
    PostIfEditing(dm_.dataset(QStringLiteral("Alk")));
    PostIfEditing(dm_.dataset(QStringLiteral("Alkcsop")));
}

void TZovozabeosztasfeltoltes::BitBtn1Click() {
    const ReportPeriod period = ChosenPeriod(dm_);
    const bool group = ui_->RadioButton1->isChecked();
    bool done = false;
    {
        ui::ButtonDisabler disabled(ui_->BitBtn1);
        ui::BusyCursor busy;
        // The hours typed here and the month's schedule land together or not at all.
        done = ui::runGuarded([&] {
            db::ActionGuard guard(dm_.connection());
            storeHours();
            const QVariant chosenGroup = dm_.dataset(QStringLiteral("Alkcsop")).field(QStringLiteral("AZON"));
            const QVariant chosenOperator = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
            FillScheduleMonth(dm_, mode_, period.yearKey, period.monthKey, {group, chosenGroup, chosenOperator});
            guard.commit();
        });
        if (done && afterFill_) ui::runGuarded(afterFill_);
    }
    if (done) accept();
}

void TZovozabeosztasfeltoltes::BitBtn2Click() { reject(); }

void TZovozabeosztasfeltoltes::reject() {
    {
        ui::BusyCursor busy;
        ui::runGuarded([this] {
            storeHours();
            dm_.commitRetaining();
        });
    }
    QDialog::reject();
}

}  // namespace zovoza
