/*
 * Collects a product, a quantity and a gross price for the current pass type and turns them into
 * inputs for the insert procedure named to the base class. prepare opens and reloads the lists,
 * and rowInputs reads the fields into the procedure's parameters. The products dataset is shared
 * state: a move of its row refreshes the unit text through currentChanged.
 */
#include "frontdesk/passes/Berlethezkaja.h"

#include "ui_Berlethezkaja.h"

#include "database/DataModule.h"
#include "database/Decimal.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerlethezkaja::TBerlethezkaja(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berlethezkaja_Beszuras"), QStringLiteral("Berlethezkaja"),
                        parent),
      ui_(std::make_unique<Ui::Berlethezkaja>()) {
    ui_->setupUi(this);
    foodCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    quantityEdit_ = designed<QLineEdit>(this, "Edit1");
    grossPriceEdit_ = designed<QLineEdit>(this, "Edit2");
    unitEdit_ = designed<QLineEdit>(this, "Edit3");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berlethezkaja"));
    ui::MarkRequiredEdit(quantityEdit_);
    ui::MarkRequiredEdit(grossPriceEdit_);
    foodCombo_->bindSearch(&data().products(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    foodCombo_->setMinimumWidth(260);
    // Tied to the dataset's row rather than to the combo, so the unit text is renewed however the
    // row came to move.
    ui::on(&data().products(), &db::Dataset::currentChanged, this, [this] { showUnit(); });
    connectButtons(okButton_, cancelButton_);
}

TBerlethezkaja::~TBerlethezkaja() = default;

void TBerlethezkaja::prepare() {
    // The units first: opening the products moves their row, which shows the product's unit.
    data().openWhenClosed({&data().unitsOfMeasure(), &data().products()});
    foodCombo_->reload();
    showUnit();
    foodCombo_->setFocus();
}

void TBerlethezkaja::showUnit() {
    // The products may change row while the dialog is closed; leaving here then keeps locate from
    // moving the shared units list.
    if (!isVisible()) return;
    db::Dataset& products = data().products();
    const QVariant unit = products.currentIndex() >= 0 ? products.field(QStringLiteral("MERTEKEAZON")) : QVariant();
    db::Dataset& units = data().unitsOfMeasure();
    // locate puts the units list on the matching row and the name is read from there. No current
    // product, a null unit or a key not found empties the field.
    unitEdit_->setText(!unit.isNull() && units.locate(QStringLiteral("AZON"), unit)
                           ? units.field(QStringLiteral("MEGNEV")).toString()
                           : QString());
}

// Ends at the first field that gives no value, so a partly filled row is not passed on.
std::optional<ProcInputs> TBerlethezkaja::rowInputs() {
    const auto product = chosenKey(data().products(), foodCombo_);
    if (!product) return std::nullopt;
    const auto quantity = typedNumber(quantityEdit_);
    if (!quantity) return std::nullopt;
    const auto price = typedNumber(grossPriceEdit_);
    if (!price) return std::nullopt;
    return ProcInputs{{QStringLiteral("BAZON"), passType()},
                      {QStringLiteral("KAZON"), *product},
                      {QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity)},
                      {QStringLiteral("AR"), QVariant::fromValue(*price)}};
}

}  // namespace kelvora
