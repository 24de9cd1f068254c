/*
 * Lets the user correct the amount, note and payment mode of one waiting item. LoadCurrentItem
 * copies the row into the shown* fields and the widgets; onCloseClicked compares the widgets with
 * that copy and writes through data_ only when something differs. No show handler reloads the row,
 * so LoadCurrentItem has to run before each showing or the dialog would still work on the previous
 * item_.
 */
#include "frontdesk/courses/Oktatokberkifizmodosit.h"

#include "ui_Oktatokberkifizmodosit.h"

#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

// The window flags leave a title bar without a close box. Escape still reaches QDialog::reject,
// which closes without storing.
TOktatokberkifizmodosit::TOktatokberkifizmodosit(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokberkifizmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokberkifizmodosit"));
    amount_ = designed<QLineEdit>(this, "Edit1");
    note_ = designed<QLineEdit>(this, "Edit2");
    cash_ = designed<QRadioButton>(this, "RadioButton1");
    transfer_ = designed<QRadioButton>(this, "RadioButton2");
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this,
           &TOktatokberkifizmodosit::onCloseClicked);
}

TOktatokberkifizmodosit::~TOktatokberkifizmodosit() = default;

// With the list closed or no current row, item_ becomes an invalid QVariant and the fields are
// blank with cash chosen.
void TOktatokberkifizmodosit::LoadCurrentItem() {
    db::Dataset& waiting = data_.waiting();
    const bool has = waiting.isOpen() && waiting.currentIndex() >= 0;
    item_ = has ? waiting.field(QStringLiteral("AZON")) : QVariant();
    shownAmount_ = has ? ui::ValueText(waiting.field(QStringLiteral("OSSZEG"))) : QString();
    shownNote_ = has ? waiting.field(QStringLiteral("MEGJEGY")).toString() : QString();
    // Any stored key other than the transfer key is shown as cash.
    shownMode_ = has && waiting.field(QStringLiteral("FIZMODAZON")).toInt() == paymentKey(PaymentMode::Transfer)
                     ? PaymentMode::Transfer
                     : PaymentMode::Cash;
    amount_->setText(shownAmount_);
    note_->setText(shownNote_);
    (shownMode_ == PaymentMode::Cash ? cash_ : transfer_)->setChecked(true);
    amount_->setFocus();
    amount_->selectAll();
}

void TOktatokberkifizmodosit::onCloseClicked() {
    const PaymentMode mode = transfer_->isChecked() ? PaymentMode::Transfer : PaymentMode::Cash;
    // The comparison is on text, so an edit typed and then undone counts as no change.
    const bool changed = amount_->text() != shownAmount_ || note_->text() != shownNote_ || mode != shownMode_;
    // An untouched amount is not parsed at all, and without an item the dialog simply closes.
    if (changed && item_.isValid() && !item_.isNull()) {
        QString why;
        const std::optional<db::Decimal> amount = UnsignedAmount(amount_->text(), &why);
        // A refused amount returns before accept(), leaving the typed text in place for
        // correction.
        if (!amount) {
            ui::Messages::warning(why);
            amount_->setFocus();
            amount_->selectAll();
            return;
        }
        data_.correctWaiting(item_, *amount, note_->text(), paymentKey(mode));
    }
    accept();
}

}  // namespace kelvora
