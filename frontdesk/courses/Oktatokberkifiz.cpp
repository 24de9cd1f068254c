/*
 * Moves one computed pay item to the waiting list, with an amount the operator may change. The
 * caller hands over the item with SetItem before exec; showEvent fills the amount from it, and
 * onOkClicked validates the text before calling moveToWaiting.
 */
#include "frontdesk/courses/Oktatokberkifiz.h"

#include "ui_Oktatokberkifiz.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TOktatokberkifiz::TOktatokberkifiz(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokberkifiz>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokberkifiz"));
    amount_ = designed<QLineEdit>(this, "Edit1");
    amountCopy_ = designed<QLineEdit>(this, "Edit2");
    note_ = designed<QLineEdit>(this, "Edit3");
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    amount_->setText(QStringLiteral("0"));
    ui::MarkRequiredEdit(amount_);
    // The second field mirrors each change of the amount, whether typed or set by showEvent.
    ui::on(amount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        amountCopy_->setText(text);
        ui::RecolourRequiredEdit(amount_);
    });
    ui::on(ok_, &QPushButton::clicked, this, &TOktatokberkifiz::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

TOktatokberkifiz::~TOktatokberkifiz() = default;

// Keeps its own copy, so the item stays valid when the computed list is read again.
void TOktatokberkifiz::SetItem(const ComputedPay& pay) { pay_ = pay; }

void TOktatokberkifiz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The proposal is rounded to whole forints, the form onOkClicked accepts.
    amount_->setText(QString::number(RoundToForint(pay_.amount).units()));
    ui::CheckRequiredEdits(this, true);
    amount_->setFocus();
    amount_->selectAll();
}

void TOktatokberkifiz::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    // An instructor key of 1 or less means no item to move.
    if (pay_.instructor <= 1) return ui::Messages::warning(QStringLiteral("Nincs kiválasztott tétel!"));
    if (!ui::CheckRequiredEdits(this, false)) return;
    QString why;
    // On failure the reason arrives in why, and the text is selected for retyping.
    const std::optional<db::Decimal> amount = WholeForints(amount_->text(), QStringLiteral("Összeg :"), &why);
    if (!amount) {
        ui::Messages::warning(why);
        amount_->setFocus();
        amount_->selectAll();
        return;
    }
    ui::BusyCursor busy;
    // The original item goes along with the entered amount. The last argument is 2 for transfer
    // and 1 otherwise.
    data_.moveToWaiting(pay_, *amount, note_->text(), transfer_->isChecked() ? 2 : 1);
    accept();
}

}  // namespace kelvora
