#include "frontdesk/passes/KuponokervenyesitUnit.h"

#include "ui_KuponokervenyesitUnit.h"

#include "core/DialogParts.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TKuponokervenyesit::TKuponokervenyesit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Kuponokervenyesit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kuponokervenyesit"));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    CentreOnScreen(this);
}

TKuponokervenyesit::~TKuponokervenyesit() = default;

QLineEdit* TKuponokervenyesit::Edit1() const { return ui_->Edit1; }
QRadioButton* TKuponokervenyesit::RadioButton1() const { return ui_->RadioButton1; }
QRadioButton* TKuponokervenyesit::RadioButton2() const { return ui_->RadioButton2; }
QPushButton* TKuponokervenyesit::BitBtn1() const { return ui_->BitBtn1; }

void TKuponokervenyesit::SetDirection(const QString& sign) {
    lengthen_ = sign == QLatin1String("+");
    setWindowTitle(lengthen_ ? QStringLiteral("Kupon érvenyesség növelése")
                             : QStringLiteral("Kupon érvenyesség csökkentése"));
}

void TKuponokervenyesit::showCouponValidity() { exec(); }

void TKuponokervenyesit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui_->RadioButton2->setChecked(true);
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus();
    ui_->Edit1->selectAll();
}

void TKuponokervenyesit::BitBtn1Click() {
    const std::optional<int> days = WholeNumber(ui_->Edit1->text());
    if (!days) {
        ui::Messages::warning(NotWholeNumberMessage(ui_->Edit1->text()));
        return;
    }
    db::Dataset& list = dm_.dataset(QStringLiteral("Kuponok"));
    // With no coupon in the list there is nothing to move.
    if (!list.isOpen() || list.currentIndex() < 0) {
        accept();
        return;
    }
    const QString column =
        ui_->RadioButton1->isChecked() ? QStringLiteral("ERVDATUMTOL") : QStringLiteral("ERVDATUMIG");
    const QDate moved = MovedValidity(list.field(column).toDate(), *days, lengthen_);
    {
        db::ActionGuard guard(dm_.connection());
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.setSql(QStringLiteral("update KUPONOK set %1 = :D where AZON = :A").arg(column));
        q.setParam(QStringLiteral("D"), moved);
        q.setParam(QStringLiteral("A"), list.field(QStringLiteral("AZON")));
        q.execSql();
        guard.commit();
    }
    list.reopenKeepPosition();
    list.fetchAll();
    accept();
}

}  // namespace kelvora
