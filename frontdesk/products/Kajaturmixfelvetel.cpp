/*
 * Adds one ingredient line to a product's recipe. addRecipeLine keeps the keys and runs the
 * dialog, showEvent fills the ingredient list, and onOkClicked joins what fields_ reads with the
 * chosen ingredient and has data_ store the line. The choice is held as the current row of
 * tables_.products(), which both showUnit and onOkClicked read.
 */
#include "frontdesk/products/Kajaturmixfelvetel.h"

#include "ui_Kajaturmixfelvetel.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// The comma expression runs setupUi and then yields this for fields_. The temporary Ui object goes
// away at once, but its widgets live on as children of the dialog.
TKajaturmixfelvetel::TKajaturmixfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm),
      // The form is set up before its fields are looked up.
      fields_(dm, (Ui::Kajaturmixfelvetel().setupUi(this), this), "DBLookupComboBox2") {
    setObjectName(QStringLiteral("Kajaturmixfelvetel"));
    ingredientChooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    ui::on(fields_.ok(), &QPushButton::clicked, this, &TKajaturmixfelvetel::onOkClicked);
    ui::on(ingredientChooser_, qOverload<int>(&QComboBox::activated), this, &TKajaturmixfelvetel::showUnit);
    CentreOnScreen(this);
}

// stored_ is cleared first, so a cancelled dialog returns false even after an earlier call had
// stored a line.
bool TKajaturmixfelvetel::addRecipeLine(const QVariant& product, const QVariant& warehouse,
                                        const QVariant& operatorKey) {
    product_ = product;
    warehouse_ = warehouse;
    operator_ = operatorKey;
    stored_ = false;
    exec();
    return stored_;
}

void TKajaturmixfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& products = tables_.products();
        data_.offerIngredients(products);
        // The dialog can be shown repeatedly; the chooser is bound the first time, and later
        // showings just reload it.
        if (!bound_) {
            bound_ = true;
            ingredientChooser_->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        ingredientChooser_->reload();
        fields_.showDevices({});
        showUnit();
    });
    // The quantity and the two boxes keep what the previous line had.
    ui::CheckRequiredEdits(this, true);
    ingredientChooser_->setFocus();
}

void TKajaturmixfelvetel::showUnit() {
    db::Dataset& products = tables_.products();
    fields_.unitName()->setText(products.currentIndex() < 0 ? QString()
                                                            : data_.unitName(products.field(QStringLiteral("AZON"))));
}

// Leaving the quantity hands "1" to quantityLeft. The event still goes to the base class, so
// normal focus handling continues.
bool TKajaturmixfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fields_.quantity() && event->type() == QEvent::FocusOut) fields_.quantityLeft(QStringLiteral("1"));
    return QDialog::eventFilter(watched, event);
}

void TKajaturmixfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(fields_.ok());
    // The quantity is said by its caption first; the window's other marked fields after it.
    std::optional<RecipeLine> line = fields_.typedLine();
    if (!line) return;
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& products = tables_.products();
    if (products.currentIndex() < 0) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        ingredientChooser_->setFocus();
        return;
    }
    line->ingredient = products.field(QStringLiteral("AZON"));
    QString why;
    {
        // The inner block ends the busy cursor before a warning can open.
        ui::BusyCursor busy;
        why = data_.addLine(product_, *line, warehouse_, operator_);
    }
    // A reason returned by addLine keeps the dialog open with the entries intact, and stored_
    // stays false.
    if (!why.isEmpty()) {
        ui::Messages::warning(why);
        ingredientChooser_->setFocus();
        return;
    }
    stored_ = true;
    accept();
}

}  // namespace kelvora
