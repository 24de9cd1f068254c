#include "frontdesk/passes/Kuponokfelvetel.h"

#include "ui_Kuponokfelvetel.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponData.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKuponokfelvetel::TKuponokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(std::make_unique<CouponData>(dm)),
      ui_(std::make_unique<Ui::Kuponokfelvetel>()) {
    ui_->setupUi(this);
    fromPicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    untilPicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    noteEdit_ = designed<QLineEdit>(this, "Edit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Kuponokfelvetel"));
    ui::on(fromPicker_, &QDateEdit::dateChanged, this, [this] { onFromChanged(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

TKuponokfelvetel::~TKuponokfelvetel() = default;

void TKuponokfelvetel::SetValidityWindow(int days, const QString& startFlag) {
    days_ = days;
    db::Dataset& passes = data_->soldPasses();
    if (!passes.isOpen() || passes.currentIndex() < 0) return;
    const QDate saleDay = passes.field(QStringLiteral("DATUM")).toDateTime().date();
    const CouponValidityWindow w =
        IssueValidityWindow(saleDay, clock_->now().date(), startFlag == QLatin1String("T"), days);
    const QSignalBlocker block(fromPicker_);
    fromPicker_->setMinimumDate(w.earliestFrom);
    fromPicker_->setDate(w.from);
    untilPicker_->setMaximumDate(w.latestUntil);
    untilPicker_->setDate(w.until);
}

void TKuponokfelvetel::onFromChanged() {
    const QDate until = fromPicker_->date().addDays(days_);
    untilPicker_->setMaximumDate(until);
    untilPicker_->setDate(until);
}

void TKuponokfelvetel::showCouponIssue() { exec(); }

void TKuponokfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::CheckRequiredEdits(this, true);
    noteEdit_->setFocus();
}

void TKuponokfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& passes = data_->soldPasses();
    if (!passes.isOpen() || passes.currentIndex() < 0) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    ui::BusyCursor busy;
    ui::ButtonDisabler off(okButton_);
    data_->issueCoupon(passes.field(QStringLiteral("AZON")), fromPicker_->date(), untilPicker_->date(),
                       noteEdit_->text(), ProgramOperator(windows_));
    data_->couponsChanged();
    accept();
}

}  // namespace kelvora
