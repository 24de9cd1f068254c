/*
 * Adds an option to a product: the user picks a candidate product and types a quantity, and the
 * candidate's price becomes the surcharge. addOption keeps the product and operator for the OK
 * handler and blocks until the dialog closes. The candidate dataset's current row is the shared
 * state here, since both the price display and the storing step read from it. The new key travels
 * back through added_, which stays null if the user cancels.
 */
#include "frontdesk/products/Kajararafizetfelvetel.h"

#include "ui_Kajararafizetfelvetel.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/RecipeLineFields.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TKajararafizetfelvetel::TKajararafizetfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm) {
    Ui::Kajararafizetfelvetel form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajararafizetfelvetel"));
    candidateChooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    quantityEdit_ = designed<QLineEdit>(this, "Edit1");
    priceEdit_ = designed<QLineEdit>(this, "DBEdit1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    // The edit is the validator's parent and therefore deletes it.
    quantityEdit_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantityEdit_));
    ui::MarkRequiredEdit(quantityEdit_);
    quantityEdit_->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajararafizetfelvetel::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only when the user picks an entry, so showEvent has to call showPrice itself
    // for the initial row.
    ui::on(candidateChooser_, qOverload<int>(&QComboBox::activated), this, &TKajararafizetfelvetel::showPrice);
    CentreOnScreen(this);
}

QVariant TKajararafizetfelvetel::addOption(const QVariant& product, const QVariant& operatorKey) {
    product_ = product;
    operator_ = operatorKey;
    // Without this reset, a cancelled dialog would return the key from the previous call.
    added_ = QVariant();
    exec();
    return added_;
}

void TKajararafizetfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& candidates = tables_.optionProducts();
        // Closing first forces a fresh read, so changes to products or prices since the last
        // showing appear in the list.
        candidates.close();
        candidates.open();
        candidates.fetchAll();
        if (!bound_) {
            bound_ = true;
            candidateChooser_->bindList(&candidates, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        candidateChooser_->reload();
        showPrice();
    });
    ui::CheckRequiredEdits(this, true);
    quantityEdit_->setText(QStringLiteral("1"));
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

void TKajararafizetfelvetel::showPrice() {
    db::Dataset& candidates = tables_.optionProducts();
    // No current row and a null price both leave the price box blank.
    const QVariant price = candidates.currentIndex() < 0 ? QVariant() : candidates.field(QStringLiteral("AR"));
    priceEdit_->setText(price.isNull() ? QString() : PlainNumber(price.value<db::Decimal>()));
}

bool TKajararafizetfelvetel::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: it still goes on to the base class, so normal focus handling
    // continues.
    if (watched == quantityEdit_ && event->type() == QEvent::FocusOut) ui::RecolourRequiredEdit(quantityEdit_);
    return QDialog::eventFilter(watched, event);
}

void TKajararafizetfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    // The quantity is said by its caption first; the window's other marked fields after it.
    const std::optional<db::Decimal> quantity = ReadRecipeQuantity(quantityEdit_);
    // Without a usable quantity the dialog stays open and nothing is stored.
    if (!quantity) return;
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& candidates = tables_.optionProducts();
    if (candidates.currentIndex() < 0) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        candidateChooser_->setFocus();
        return;
    }
    // The price is taken from the dataset and not parsed back from the text box.
    const QVariant price = candidates.field(QStringLiteral("AR"));
    {
        ui::BusyCursor busy;
        // A null price, shown as blank, is passed on as a default-constructed decimal.
        added_ = data_.addOption(product_, candidates.field(QStringLiteral("AZON")),
                                 candidates.field(QStringLiteral("MEGNEV")).toString(), *quantity,
                                 price.isNull() ? db::Decimal() : price.value<db::Decimal>(), operator_);
    }
    accept();
}

}  // namespace kelvora
