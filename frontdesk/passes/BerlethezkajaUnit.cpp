/*
 * Reads a product, a quantity and a gross price from the form and hands them to the base class as
 * the parameters of its insert procedure. The product list "Kaja" supplies both the key to store
 * and, through its MERTEKEAZON field, the unit shown beside the quantity. Each move of that list's
 * row runs showUnit, which looks the unit up in "Merteke".
 */
#include "frontdesk/passes/BerlethezkajaUnit.h"

#include "ui_BerlethezkajaUnit.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerlethezkaja::TBerlethezkaja(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berlethezkaja_Beszuras"), QStringLiteral("Berlethezkaja"),
                        parent),
      ui_(std::make_unique<Ui::Berlethezkaja>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berlethezkaja"));
    ui::MarkRequiredEdit(ui_->Edit1);
    ui::MarkRequiredEdit(ui_->Edit2);
    ui_->DBLookupComboBox1->bindSearch(&ds("Kaja"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox1->setMinimumWidth(260);
    connect(&ds("Kaja"), &db::Dataset::currentChanged, this, ui::guarded([this] { showUnit(); }));
    connectButtons(ui_->BitBtn1, ui_->BitBtn2);
}

TBerlethezkaja::~TBerlethezkaja() = default;

ui::DBLookupComboBox* TBerlethezkaja::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QLineEdit* TBerlethezkaja::Edit1() const { return ui_->Edit1; }
QLineEdit* TBerlethezkaja::Edit2() const { return ui_->Edit2; }
QLineEdit* TBerlethezkaja::Edit3() const { return ui_->Edit3; }
QPushButton* TBerlethezkaja::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TBerlethezkaja::BitBtn2() const { return ui_->BitBtn2; }

void TBerlethezkaja::prepare() {
    openWhenClosed({"Kaja", "Merteke", "Alk"});
    ui_->DBLookupComboBox1->reload();
    // Called directly as well, since reload need not move the product row and the signal alone
    // would then leave the old unit standing.
    showUnit();
    ui_->DBLookupComboBox1->setFocus();
}

void TBerlethezkaja::showUnit() {
    if (!isVisible()) return;
    // Without a current row there is no field to read, so the unit stays an invalid QVariant,
    // which counts as null below.
    const QVariant unit = ds("Kaja").currentIndex() >= 0 ? ds("Kaja").field(QStringLiteral("MERTEKEAZON")) : QVariant();
    db::Dataset& units = ds("Merteke");
    // The null test comes first, so a product without a unit leaves the units list on its row and
    // only clears the text.
    ui_->Edit3->setText(!unit.isNull() && units.locate(QStringLiteral("AZON"), unit)
                            ? units.field(QStringLiteral("MEGNEV")).toString()
                            : QString());
}

std::optional<ProcInputs> TBerlethezkaja::rowInputs() {
    const auto product = chosenKey("Kaja", ui_->DBLookupComboBox1);
    if (!product) return std::nullopt;
    const auto quantity = typedNumber(ui_->Edit1);
    if (!quantity) return std::nullopt;
    const auto price = typedNumber(ui_->Edit2);
    if (!price) return std::nullopt;
    // The names are the procedure's parameters: BAZON takes the pass type, KAZON the product.
    // fromValue keeps the number type that typedNumber gave, with no detour through text.
    return ProcInputs{{QStringLiteral("BAZON"), passType()},
                      {QStringLiteral("KAZON"), *product},
                      {QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity)},
                      {QStringLiteral("AR"), QVariant::fromValue(*price)}};
}

}  // namespace kelvora
