/*
 * Edits the quantity and surcharge of one existing option. changeOption copies the current row of
 * the caller's dataset into the edits, remembers the texts as shown, and blocks until the dialog
 * closes. The exit button compares the edits with those texts and writes only if one differs. The
 * result is true only when a write went through.
 */
#include "frontdesk/products/Kajararafizetmodosit.h"

#include "ui_Kajararafizetmodosit.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/RecipeLineFields.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// A surcharge goes into NUMERIC(18,4).
constexpr ui::NumberRoom kSurchargeRoom{14, 4, false};

// A null column becomes an empty text, so an untouched null field also compares as unchanged on
// exit.
QString shownNumber(const QVariant& value) {
    return value.isNull() ? QString() : PlainNumber(value.value<db::Decimal>());
}

}  // namespace

TKajararafizetmodosit::TKajararafizetmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm) {
    Ui::Kajararafizetmodosit form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajararafizetmodosit"));
    nameEdit_ = designed<QLineEdit>(this, "DBEdit1");
    quantityEdit_ = designed<QLineEdit>(this, "DBEdit2");
    surchargeEdit_ = designed<QLineEdit>(this, "DBEdit3");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    quantityEdit_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantityEdit_));
    // 14 whole digits and 4 decimals make up the 18 digits of the column.
    surchargeEdit_->setValidator(new ui::NumberValidator(kSurchargeRoom, surchargeEdit_));
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajararafizetmodosit::onExitClicked);
    CentreOnScreen(this);
}

bool TKajararafizetmodosit::changeOption(db::Dataset& options, const QVariant& operatorKey) {
    // The key is taken before the dialog runs, so storing does not depend on where the dataset
    // stands later.
    option_ = options.field(QStringLiteral("AZON"));
    operator_ = operatorKey;
    nameEdit_->setText(options.field(QStringLiteral("MEGNEV")).toString());
    shownQuantity_ = shownNumber(options.field(QStringLiteral("MENNYISEG")));
    shownSurcharge_ = shownNumber(options.field(QStringLiteral("OSSZEG")));
    quantityEdit_->setText(shownQuantity_);
    surchargeEdit_->setText(shownSurcharge_);
    changed_ = false;
    exec();
    return changed_;
}

void TKajararafizetmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

void TKajararafizetmodosit::onExitClicked() {
    ui::ButtonDisabler disabled(exitButton_);
    // The comparison is on text, not value: if 2 was shown, retyping it with a trailing decimal
    // zero counts as a change. Untouched fields skip both parsing and storing.
    if (quantityEdit_->text() != shownQuantity_ || surchargeEdit_->text() != shownSurcharge_) {
        const std::optional<db::Decimal> quantity = ReadRecipeQuantity(quantityEdit_);
        // An unreadable number leaves the dialog open with nothing written, since both values are
        // read before the store.
        if (!quantity) return;
        const std::optional<db::Decimal> surcharge =
            ui::readNumber(surchargeEdit_, QStringLiteral("B.eladási ár"), kSurchargeRoom);
        if (!surcharge) return;
        ui::BusyCursor busy;
        data_.changeOption(option_, *quantity, *surcharge, operator_);
        // Set after the store, so an exception thrown there leaves the result false.
        changed_ = true;
    }
    accept();
}

}  // namespace kelvora
