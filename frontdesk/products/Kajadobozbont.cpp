/*
 * Lets the user pick a product by list or barcode, type a number of boxes and have them opened in
 * the current warehouse. The caller, the list and a scan each set product_, and showProduct then
 * redraws the list entry and the units per box from it. The open button checks the input, asks for
 * confirmation and hands the count to openBoxes; a text that comes back is shown as a refusal and
 * the count is selected for another try.
 */
#include "frontdesk/products/Kajadobozbont.h"

#include "ui_Kajadobozbont.h"

#include "core/AmountDisplay.h"
#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "core/ScannedCode.h"
#include "database/DataModule.h"
#include "frontdesk/products/MixComposerData.h"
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

// Six whole digits and no decimals, so 999999 is the largest count. The validator and readNumber
// share this room and so keep to one limit.
constexpr ui::NumberRoom kBoxRoom{6, 0, false};

}  // namespace

TKajadobozbont::TKajadobozbont(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Kajadobozbont>()), dm_(dm), windows_(windows) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajadobozbont"));
    barcodeEdit_ = designed<QLineEdit>(this, "Edit1");
    productList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    unitsEdit_ = designed<QLineEdit>(this, "DBEdit6");
    boxesEdit_ = designed<QLineEdit>(this, "Edit2");
    openButton_ = designed<QPushButton>(this, "BitBtn1");
    auto* cancelButton = designed<QPushButton>(this, "BitBtn2");
    boxesEdit_->setValidator(new ui::NumberValidator(kBoxRoom, boxesEdit_));
    UseCodeFieldKeys(barcodeEdit_, [this] { ProcessCodeField(); });
    ui::on(productList_, &QComboBox::activated, this, [this](int i) {
        product_ = productList_->itemData(i).toInt();
        showProduct();
    });
    ui::on(openButton_, &QPushButton::clicked, this, &TKajadobozbont::onOpenClicked);
    ui::on(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TKajadobozbont::~TKajadobozbont() = default;

bool TKajadobozbont::showBoxOpening(int product) {
    product_ = product;
    // Cleared for each run. The caller gets this flag and not the exec result, so boxes opened
    // before Cancel ends the dialog still count.
    opened_ = false;
    exec();
    return opened_;
}

void TKajadobozbont::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajadobozbont::FormShow() {
    db::Dataset& products = tables_.products();
    // This runs on each show, so the table is opened and the list bound only where that has not
    // been done yet.
    if (!products.isOpen()) products.open();
    if (!productList_->isSearchField())
        productList_->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    showProduct();
    ui::CheckRequiredEdits(this, true);
    barcodeEdit_->setFocus();
}

void TKajadobozbont::showProduct() {
    const QSignalBlocker block(productList_);
    int index = productList_->findData(product_);
    // A product the list does not hold gets an entry of its own, with an empty name if the table
    // lacks it too. Product 0 stays at index -1: nothing selected and no units shown.
    if (index < 0 && product_ != 0) {
        db::Dataset& products = tables_.products();
        const QString name = products.locate(QStringLiteral("AZON"), product_)
                                 ? products.field(QStringLiteral("MEGNEV")).toString()
                                 : QString();
        productList_->addItem(name, product_);
        index = productList_->count() - 1;
    }
    productList_->setCurrentIndex(index);
    unitsEdit_->setText(
        product_ ? AmountText(QVariant::fromValue(MixComposerData(dm_.connection()).unitsInBox(product_))) : QString());
}

void TKajadobozbont::ProcessCodeField() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(barcodeEdit_->text());
    // Emptied before the lookup, so the next scan starts from an empty field even after an unknown
    // code, which leaves the earlier product_ standing.
    barcodeEdit_->clear();
    if (code.isEmpty()) return;
    const std::optional<int> found = MixComposerData(dm_.connection()).productByBarcode(code);
    if (!found) return ui::Messages::warning(QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!"));
    product_ = *found;
    showProduct();
}

void TKajadobozbont::onOpenClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // Without a product there is nothing to open: the field to fill is named.
    if (product_ == 0)
        return ui::Messages::warning(QStringLiteral("\"Termék\" nincs kiválasztva! Olvassa be a vonalkódját!"));
    const std::optional<db::Decimal> boxes = ui::readNumber(boxesEdit_, QStringLiteral("Doboz"), kBoxRoom);
    if (!boxes) return;
    const auto refuse = [this](const QString& why) {
        ui::Messages::warning(why);
        boxesEdit_->setFocus();
        boxesEdit_->selectAll();
    };
    // Whether the stock holds them is known only when the action runs.
    if (const QString why = BoxCountRefusal(*boxes, *boxes); !why.isEmpty()) return refuse(why);
    if (!ui::Messages::question(QStringLiteral("Valóban kibontja?"))) return;
    // Holds until the function returns, so a second click cannot start another opening meanwhile.
    ui::ButtonDisabler off(openButton_);
    QString refusal;
    {
        // The inner block ends the busy cursor before a message is shown.
        ui::BusyCursor busy;
        refusal = MixComposerData(dm_.connection())
                      .openBoxes(product_, ProgramWarehouse(windows_), ProgramOperator(windows_), *boxes);
    }
    if (!refusal.isEmpty()) return refuse(refusal);
    opened_ = true;
    ui::Messages::info(QStringLiteral("Kész!"));
}

}  // namespace kelvora
