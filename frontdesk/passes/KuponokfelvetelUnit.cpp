#include "frontdesk/passes/KuponokfelvetelUnit.h"

#include "ui_KuponokfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKuponokfelvetel::TKuponokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kuponokfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kuponokfelvetel"));
    connect(ui_->DateTimePicker1, &QDateEdit::dateChanged, this, ui::guarded([this] { DateTimePicker1Change(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

TKuponokfelvetel::~TKuponokfelvetel() = default;

QDateEdit* TKuponokfelvetel::DateTimePicker1() const { return ui_->DateTimePicker1; }
QDateEdit* TKuponokfelvetel::DateTimePicker2() const { return ui_->DateTimePicker2; }
QLineEdit* TKuponokfelvetel::Edit1() const { return ui_->Edit1; }
QPushButton* TKuponokfelvetel::BitBtn1() const { return ui_->BitBtn1; }

void TKuponokfelvetel::SetValidityWindow(int days, const QString& startFlag) {
    days_ = days;
    db::Dataset& passes = dm_.dataset(QStringLiteral("BTorzsQuery1"));
    if (!passes.isOpen() || passes.currentIndex() < 0) return;
    const QDate saleDay = passes.field(QStringLiteral("DATUM")).toDateTime().date();
    const CouponValidityWindow w =
        IssueValidityWindow(saleDay, clock_->now().date(), startFlag == QLatin1String("T"), days);
    const QSignalBlocker block(ui_->DateTimePicker1);
    ui_->DateTimePicker1->setMinimumDate(w.earliestFrom);
    ui_->DateTimePicker1->setDate(w.from);
    ui_->DateTimePicker2->setMaximumDate(w.latestUntil);
    ui_->DateTimePicker2->setDate(w.until);
}

void TKuponokfelvetel::DateTimePicker1Change() {
    const QDate until = ui_->DateTimePicker1->date().addDays(days_);
    ui_->DateTimePicker2->setMaximumDate(until);
    ui_->DateTimePicker2->setDate(until);
}

void TKuponokfelvetel::showCouponIssue() { exec(); }

void TKuponokfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus();
}

void TKuponokfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& passes = dm_.dataset(QStringLiteral("BTorzsQuery1"));
    if (!passes.isOpen() || passes.currentIndex() < 0) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(ui_->BitBtn1);
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Kuponok_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("BTORZSAZON"), passes.field(QStringLiteral("AZON")));
        p.setParam(QStringLiteral("ERVDATUMTOL"), ui_->DateTimePicker1->date());
        p.setParam(QStringLiteral("ERVDATUMIG"), ui_->DateTimePicker2->date());
        p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit1->text());
        p.setParam(QStringLiteral("AKTIV"), QStringLiteral("T"));
        p.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
        p.execute();
        guard.commit();
    }
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("Kuponok")); list && list->isOpen()) {
        list->reopenKeepPosition();
    }
    accept();
}

}  // namespace kelvora
