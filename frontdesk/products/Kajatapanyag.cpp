/*
 * Runs the nutrient dialog of a product. showNutrients keeps the three keys and opens it modally;
 * showEvent then has LoadNutrients fill the fields from NutrientData, either with the product's
 * stored values for editing or with its recipe's totals while the value group and OK are disabled.
 * OK reads the fields back through typedValues and stores them, Delete removes the stored values
 * and loads again, and Export writes a sheet of the warehouse's products. A field's colour tells
 * where its value came from. Closing passes through done, which reopens the product list.
 */
#include "frontdesk/products/Kajatapanyag.h"

#include "ui_Kajatapanyag.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/WorkbookExport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// KAJATAPANYAG.MENNYISEG is NUMERIC(18,4); no amount of 100 g is below zero.
constexpr ui::NumberRoom kNutrientRoom{14, 4, false};

// Same order as Edit1 to Edit4 and as the amount ids 1 to 4, since typedValues pairs names and
// fields by index.
const std::array<QString, kNutrientAmounts> kAmountNames{QStringLiteral("Energia (kcal)"),
                                                         QStringLiteral("Fehérje (g)"), QStringLiteral("Zsír (g)"),
                                                         QStringLiteral("Szénhidrát (g)")};

// Red: the product's table does not hold the value yet; green: it does; black: from the recipe.
const QColor kMissing(Qt::red);
const QColor kHeld(Qt::darkGreen);
const QColor kComputed(Qt::black);

// Sets both roles because line edits draw with Text while check boxes draw their caption with
// WindowText.
void paint(QWidget* field, const QColor& colour) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    field->setPalette(palette);
}

QString numberText(const db::Decimal& value) { return ui::AmountText(value); }

}  // namespace

// The title bar has no close button, because CustomizeWindowHint drops the default hints and just
// the title is asked back. Widgets are found by their designed names: Edit1 to Edit4 are the
// amounts of 100 g, Edit5 their kilojoules, Edit6 to Edit9 the amounts of a piece and Edit10 its
// kilojoules. Renumbering them in the form breaks this mapping.
TKajatapanyag::TKajatapanyag(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm) {
    // A local is enough: it holds pointers, while the widgets it makes become children of this
    // dialog and outlive it.
    Ui::Kajatapanyag form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajatapanyag"));
    for (int i = 0; i < kNutrientAmounts; ++i) {
        amountEdits_[size_t(i)] = designed<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(i + 1)));
        pieceEdits_[size_t(i)] = designed<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(i + 6)));
        // Of the line edits, these four are read back by typedValues, so they alone get a
        // validator.
        amountEdits_[size_t(i)]->setValidator(new ui::NumberValidator(kNutrientRoom, amountEdits_[size_t(i)]));
    }
    kilojouleEdit_ = designed<QLineEdit>(this, "Edit5");
    pieceKilojouleEdit_ = designed<QLineEdit>(this, "Edit10");
    for (int i = 0; i < kAllergens; ++i)
        allergenBoxes_[size_t(i)] = designed<QCheckBox>(this, qPrintable(QStringLiteral("CheckBox%1").arg(i + 1)));
    compositionBox_ = designed<QCheckBox>(this, "CheckBox12");
    nutrientsBox_ = designed<QCheckBox>(this, "CheckBox13");
    allergensBox_ = designed<QCheckBox>(this, "CheckBox14");
    valueGroup_ = designed<QGroupBox>(this, "GroupBox1");
    progressLabel_ = designed<QLabel>(this, "Label11");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    deleteButton_ = designed<QPushButton>(this, "BitBtn3");
    exportButton_ = designed<QPushButton>(this, "BitBtn4");

    ui::on(okButton_, &QPushButton::clicked, this, &TKajatapanyag::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(deleteButton_, &QPushButton::clicked, this, &TKajatapanyag::onDeleteClicked);
    ui::on(exportButton_, &QPushButton::clicked, this, &TKajatapanyag::onExportClicked);
    // textChanged fires for setText as well as for typing, so an energy set by LoadNutrients
    // refreshes Edit5 too.
    ui::on(amountEdits_[0], &QLineEdit::textChanged, this, &TKajatapanyag::onEnergyChanged);
    CentreOnScreen(this);
}

// The keys must be in place before exec, which leads to showEvent and so to LoadNutrients.
void TKajatapanyag::showNutrients(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey) {
    product_ = product;
    warehouse_ = warehouse;
    operator_ = operatorKey;
    exec();
}

void TKajatapanyag::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { LoadNutrients(); });
}

// Resets the fields and then overlays what is known, so it can run again on an open dialog, as
// onDeleteClicked does. With a table of its own the fields start red and turn green where a value
// is stored; without one they are black and stay at 0 when recipeTotals returns nothing.
void TKajatapanyag::LoadNutrients() {
    const bool own = data_.hasOwnTable(product_);
    valueGroup_->setEnabled(own);
    okButton_->setEnabled(own);
    // Without a table of its own Enter closes, as "Mégse" does.
    okButton_->setDefault(own);
    cancelButton_->setDefault(!own);
    const QColor resting = own ? kMissing : kComputed;
    const QString zero = QStringLiteral("0");
    for (QLineEdit* field : amountEdits_) {
        field->setText(zero);
        paint(field, resting);
    }
    for (QLineEdit* field : pieceEdits_) field->setText(zero);
    // Set by hand too, because textChanged stays silent when Edit1 already read 0.
    kilojouleEdit_->setText(zero);
    pieceKilojouleEdit_->setText(zero);
    for (QCheckBox* allergen : allergenBoxes_) {
        allergen->setChecked(false);
        paint(allergen, resting);
    }
    if (!own) {
        if (const auto recipe = data_.recipeTotals(product_, warehouse_)) {
            for (int i = 0; i < kNutrientAmounts; ++i) {
                amountEdits_[size_t(i)]->setText(numberText(recipe->per100g.amounts[size_t(i)]));
                pieceEdits_[size_t(i)]->setText(numberText(recipe->perPiece[size_t(i)]));
            }
            // No signal feeds this field, unlike Edit5, which follows the energy set in the loop
            // above.
            pieceKilojouleEdit_->setText(numberText(Kilojoules(recipe->perPiece[0])));
            for (int i = 0; i < kAllergens; ++i)
                allergenBoxes_[size_t(i)]->setChecked(recipe->per100g.allergens[size_t(i)]);
        }
        cancelButton_->setFocus();
        return;
    }
    // Ids count from 1, the four amounts first and the allergens after them. Id 3 goes to
    // amountEdits_[2]; id 7 goes to allergenBoxes_[7 - 1 - 4], index 2, which is CheckBox3. The
    // mapping relies on ids from 1 to 15. An id that is not stored leaves its field red.
    for (const auto& [id, stored] : data_.storedValues(product_)) {
        if (id <= kNutrientAmounts) {
            QLineEdit* field = amountEdits_[size_t(id - 1)];
            field->setText(numberText(stored.amount));
            paint(field, kHeld);
        } else {
            QCheckBox* allergen = allergenBoxes_[size_t(id - 1 - kNutrientAmounts)];
            allergen->setChecked(stored.present);
            paint(allergen, kHeld);
        }
    }
    amountEdits_[0]->setFocus();
    amountEdits_[0]->selectAll();
}

// Text that does not parse blanks the kilojoules, so no figure of an earlier energy stays beside
// it.
void TKajatapanyag::onEnergyChanged() {
    // The recipe's energy is shown as it came; only a typed number is converted.
    const auto energy = db::Decimal::parse(amountEdits_[0]->text().trimmed());
    kilojouleEdit_->setText(energy ? numberText(Kilojoules(*energy)) : QString());
}

// Stops at the first refused amount, so one field is reported at a time. The boxes need no check
// and are read once the amounts have passed.
std::optional<NutrientValues> TKajatapanyag::typedValues() {
    NutrientValues values;
    for (int i = 0; i < kNutrientAmounts; ++i) {
        const auto amount = ui::readNumber(amountEdits_[size_t(i)], kAmountNames[size_t(i)], kNutrientRoom);
        if (!amount) return std::nullopt;
        values.amounts[size_t(i)] = *amount;
    }
    for (int i = 0; i < kAllergens; ++i) values.allergens[size_t(i)] = allergenBoxes_[size_t(i)]->isChecked();
    return values;
}

// The table is asked for again here, besides the button state set at load. accept comes after
// store, so the dialog stays open if store throws.
void TKajatapanyag::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!data_.hasOwnTable(product_)) return;
    // Every amount is read before anything is written: a refused one writes none.
    const std::optional<NutrientValues> values = typedValues();
    if (!values) return;
    ui::BusyCursor busy;
    data_.store(product_, *values, operator_);
    accept();
}

// The dialog stays open after the deletion; LoadNutrients asks hasOwnTable anew and sets fields,
// colours and default button by the answer.
void TKajatapanyag::onDeleteClicked() {
    ui::ButtonDisabler disabled(deleteButton_);
    if (!ui::Messages::question(QStringLiteral("Valóban törli a termékhez tartozó adatokat?"))) return;
    ui::BusyCursor busy;
    data_.deleteAll(product_);
    LoadNutrients();
}

// Works on the warehouse's product list, not on the product shown. Without products no workbook is
// written and the closing message follows directly.
void TKajatapanyag::onExportClicked() {
    ui::ButtonDisabler disabled(exportButton_);
    ui::BusyCursor busy;
    const std::vector<SheetProduct> products = data_.sheetProducts(warehouse_);
    const SheetParts parts{compositionBox_->isChecked(), nutrientsBox_->isChecked(), allergensBox_->isChecked()};
    if (!products.empty()) {
        const QString written = ui::ExportWorkbook(
            QStringLiteral("Termekek"),
            [&](const QString& path, QString* error) { return WriteNutrientSheet(path, products, parts, error); });
        // An empty path ends the export here, with neither the row number nor the closing message.
        if (written.isEmpty()) return;
        // The row after the last one written, counted from 1 as the sheet shows it.
        int next = 2;
        // Two products giving 3 and 4 lines lead to 2 + 3 + 4 = 9. The parts must be the same as
        // those given to WriteNutrientSheet, or the number would not fit the sheet.
        for (const SheetProduct& product : products) next += int(NutrientSheetLines(product, parts).size());
        progressLabel_->setText(QString::number(next));
    }
    ui::Messages::info(QStringLiteral("Kész!"));
}

// accept and reject both end in done, so OK, the cancel button and Escape share this step. The
// list is reopened before exec returns to the caller.
void TKajatapanyag::done(int result) {
    // Every way out reads the product's rows again.
    data_.reopenList();
    QDialog::done(result);
}

}  // namespace kelvora
