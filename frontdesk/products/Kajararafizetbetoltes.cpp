/*
 * Copies options or a recipe from a product picked in a list onto a target product. The caller
 * first sets the mode and target with SetLoadMode, then calls loadFromProduct, which blocks until
 * the dialog closes. OK turns the mode and the radio buttons into one of four load kinds and
 * passes it to the data object. A refusal keeps the dialog open, so the result is true only after
 * a load that reported no reason against it.
 */
#include "frontdesk/products/Kajararafizetbetoltes.h"

#include "ui_Kajararafizetbetoltes.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>
#include <QRadioButton>

namespace kelvora {

TKajararafizetbetoltes::TKajararafizetbetoltes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm) {
    // The form object may be local, because the widgets it creates are children of the dialog and
    // outlive it.
    Ui::Kajararafizetbetoltes form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajararafizetbetoltes"));
    sourceChooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    replaceRadio_ = designed<QRadioButton>(this, "RadioButton1");
    keepRadio_ = designed<QRadioButton>(this, "RadioButton2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    ui::on(okButton_, &QPushButton::clicked, this, &TKajararafizetbetoltes::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

void TKajararafizetbetoltes::SetLoadMode(int mode, const QVariant& target) {
    // Only 1 selects options; 0, 2 or 7 all end up as Recipe.
    mode_ = mode == Options ? Options : Recipe;
    target_ = target;
    const bool options = mode_ == Options;
    setWindowTitle(options ? QStringLiteral("Termék opció betöltés") : QStringLiteral("Termék receptúra betöltés"));
    replaceRadio_->setText(options ? QStringLiteral("Töröljük a meglévő opciókat")
                                   : QStringLiteral("Töröljük a meglévő receptúrát"));
    keepRadio_->setText(options ? QStringLiteral("Megtartjuk a meglévő opciókat")
                                : QStringLiteral("Megtartjuk a meglévő receptúrát"));
}

bool TKajararafizetbetoltes::loadFromProduct(const QVariant& operatorKey) {
    operator_ = operatorKey;
    loaded_ = false;
    exec();
    return loaded_;
}

void TKajararafizetbetoltes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& products = tables_.products();
        if (!products.isOpen()) products.open();
        // The chooser is bound on the first showing only, while its rows are reloaded on every
        // showing.
        if (!bound_) {
            bound_ = true;
            sourceChooser_->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        sourceChooser_->reload();
    });
    replaceRadio_->setChecked(true);
    sourceChooser_->setFocus();
}

void TKajararafizetbetoltes::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    db::Dataset& products = tables_.products();
    // A negative index means that the product list has no current row, so there is no source key
    // to read.
    if (products.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon terméket!"));
        sourceChooser_->setFocus();
        return;
    }
    const bool replace = replaceRadio_->isChecked();
    // In recipe mode with the second radio button checked, replace is false and the kind is
    // AddRecipe.
    const LoadKind kind = mode_ == Options ? (replace ? LoadKind::ReplaceOptions : LoadKind::AddOptions)
                                           : (replace ? LoadKind::ReplaceRecipe : LoadKind::AddRecipe);
    QString why;
    {
        // The inner block ends the busy cursor before a warning can appear.
        ui::BusyCursor busy;
        why = data_.load(kind, products.field(QStringLiteral("AZON")), target_, operator_);
    }
    // A non-empty text is the reason for the refusal; the user can then choose another source.
    if (!why.isEmpty()) {
        ui::Messages::warning(why);
        sourceChooser_->setFocus();
        return;
    }
    loaded_ = true;
    accept();
}

}  // namespace kelvora
