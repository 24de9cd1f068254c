/*
 * Puts one product with its purchase price on the list of the supplier that is current in the
 * suppliers dataset. The current row of the products dataset is the choice that counts: a scanned
 * barcode moves it, and OK reads the key from there and not from the list box. OK then stores the
 * pair, refreshes the supplier's product list and closes the dialog, and the caller learns from
 * added_ whether that happened.
 */
#include "frontdesk/products/Beszallitokajafelvetel.h"

#include "ui_Beszallitokajafelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/ScannedCode.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// Shared by the validator, which limits typing, and by the final read on OK, so both apply the
// same limits.
constexpr ui::NumberRoom kPurchasePriceRoom{9, 4, false};

}  // namespace

TBeszallitokajafelvetel::TBeszallitokajafelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                 CodeFieldRegistry& codeFields, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(dm.connection()) {
    Ui::Beszallitokajafelvetel form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Beszallitokajafelvetel"));
    codeField_ = designed<QLineEdit>(this, "Edit1");
    productList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    priceField_ = designed<QLineEdit>(this, "Edit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    priceField_->setValidator(new ui::NumberValidator(kPurchasePriceRoom, priceField_));
    // Both the field's own keys and the code field registry lead to ProcessCodeField, so a code is
    // handled alike whichever way it comes.
    UseCodeFieldKeys(codeField_, [this] { ProcessCodeField(); });
    codeFields.add(codeField_, this, [this](QLineEdit&) { ProcessCodeField(); });
    ui::on(okButton_, &QPushButton::clicked, this, &TBeszallitokajafelvetel::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    CentreOnScreen(this);
}

TBeszallitokajafelvetel::~TBeszallitokajafelvetel() = default;

bool TBeszallitokajafelvetel::addSupplierProduct() {
    // Reset at each showing, since the same dialog object can be shown again; leaving by Cancel
    // then returns false even after an earlier success.
    added_ = false;
    ProductTables::openClosed({&tables_.products(), &tables_.suppliers(), &tables_.warehouses()});
    productList_->bindSearch(&tables_.products(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::CheckRequiredEdits(this, true);
    codeField_->setFocus();
    exec();
    return added_;
}

// Looks the normalised code up in the database, then moves the products dataset to the key found.
// The field is emptied before the result is judged, so it is ready for the next scan after a miss
// as well.
void TBeszallitokajafelvetel::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(codeField_->text());
    codeField_->setText(code);
    const QVariant product = data_.ProductByBarcode(code);
    codeField_->clear();
    if (product.isNull() || !tables_.products().locate(QStringLiteral("AZON"), product))
        ui::Messages::warning(QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!"));
    productList_->reload();
}

void TBeszallitokajafelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& products = tables_.products();
    db::Dataset& suppliers = tables_.suppliers();
    // Both keys are taken from current rows, so each dataset must have one; a negative index means
    // it has none.
    if (products.currentIndex() < 0 || suppliers.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon terméket!"));
        return productList_->setFocus();
    }
    const auto price = ui::readNumber(priceField_, QStringLiteral("Beszerár"), kPurchasePriceRoom);
    if (!price) return;
    ui::BusyCursor busy;
    // The insert comes before added_ and accept(): if it throws, neither is reached and the dialog
    // doesn't report a product as added.
    data_.AddSupplierProduct(suppliers.field(QStringLiteral("AZON")).toInt(),
                             products.field(QStringLiteral("AZON")).toInt(), *price, ProgramOperator(windows_).toInt());
    tables_.supplierProducts().reopenKeepPosition();
    added_ = true;
    accept();
}

}  // namespace kelvora
