#include "frontdesk/passes/Kuponokervenyesit.h"

#include "ui_Kuponokervenyesit.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponData.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKuponokervenyesit::TKuponokervenyesit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(std::make_unique<CouponData>(dm)),
      ui_(std::make_unique<Ui::Kuponokervenyesit>()) {
    ui_->setupUi(this);
    daysEdit_ = designed<QLineEdit>(this, "Edit1");
    fromStartRadio_ = designed<QRadioButton>(this, "RadioButton1");
    fromEndRadio_ = designed<QRadioButton>(this, "RadioButton2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Kuponokervenyesit"));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

TKuponokervenyesit::~TKuponokervenyesit() = default;

void TKuponokervenyesit::SetDirection(const QString& sign) {
    lengthen_ = sign == QLatin1String("+");
    setWindowTitle(lengthen_ ? QStringLiteral("Kupon érvenyesség növelése")
                             : QStringLiteral("Kupon érvenyesség csökkentése"));
}

void TKuponokervenyesit::showCouponValidity() { exec(); }

void TKuponokervenyesit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fromEndRadio_->setChecked(true);
    ui::CheckRequiredEdits(this, true);
    daysEdit_->setFocus();
    daysEdit_->selectAll();
}

void TKuponokervenyesit::onOkClicked() {
    const std::optional<int> days = ui::wholeNumber(daysEdit_->text());
    if (!days) {
        ui::Messages::warning(NotWholeNumberMessage(daysEdit_->text()));
        return;
    }
    db::Dataset& list = data_->coupons();
    // With no coupon in the list there is nothing to move.
    if (!list.isOpen() || list.currentIndex() < 0) {
        accept();
        return;
    }
    const QString column = fromStartRadio_->isChecked() ? QStringLiteral("ERVDATUMTOL") : QStringLiteral("ERVDATUMIG");
    const QDate moved = MovedValidity(list.field(column).toDate(), *days, lengthen_);
    data_->moveValidity(column, moved, list.field(QStringLiteral("AZON")));
    list.reopenKeepPosition();
    list.fetchAll();
    accept();
}

}  // namespace kelvora
