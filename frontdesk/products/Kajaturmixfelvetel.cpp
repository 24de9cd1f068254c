#include "frontdesk/products/Kajaturmixfelvetel.h"

#include "ui_Kajaturmixfelvetel.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

QString RecipeIngredientsQuery() {
    return QStringLiteral("select * from KAJA where aktiv='T' and kalkulacional='T' order by megnev");
}

TKajaturmixfelvetel::TKajaturmixfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm) {
    Ui::Kajaturmixfelvetel form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaturmixfelvetel"));
    ingredientChooser_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    deviceChooser_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox2"));
    quantityEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    unitName_ = findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    productionBox_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    onePieceBox_ = findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    quantityEdit_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantityEdit_));
    ui::MarkRequiredEdit(quantityEdit_);
    quantityEdit_->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajaturmixfelvetel::onOkClicked);
    ui::on(findChild<QPushButton*>(QStringLiteral("BitBtn2")), &QPushButton::clicked, this, &QDialog::reject);
    ui::on(ingredientChooser_, qOverload<int>(&QComboBox::activated), this, &TKajaturmixfelvetel::showUnit);
    CentreOnScreen(this);
}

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
        db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
        if (!devices.isOpen()) devices.open();
        db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
        products.close();
        products.setSql(RecipeIngredientsQuery());
        products.open();
        if (!bound_) {
            bound_ = true;
            ingredientChooser_->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
            deviceChooser_->bindList(&devices, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        ingredientChooser_->reload();
        devices.fetchAll();
        devices.first();
        deviceChooser_->reload();
        showUnit();
    });
    // The quantity and the two boxes keep what the previous line had.
    ui::CheckRequiredEdits(this, true);
    ingredientChooser_->setFocus();
}

void TKajaturmixfelvetel::showUnit() {
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    unitName_->setText(products.currentIndex() < 0 ? QString()
                                                   : data_.unitName(products.field(QStringLiteral("AZON"))));
}

bool TKajaturmixfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quantityEdit_ && event->type() == QEvent::FocusOut) {
        const QString text = quantityEdit_->text().trimmed();
        const std::optional<db::Decimal> number = db::Decimal::parse(text);
        if (text.isEmpty() || (number && number->isZero())) quantityEdit_->setText(QStringLiteral("1"));
        ui::RecolourRequiredEdit(quantityEdit_);
    }
    return QDialog::eventFilter(watched, event);
}

void TKajaturmixfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    if (products.currentIndex() < 0) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        ingredientChooser_->setFocus();
        return;
    }
    const std::optional<db::Decimal> quantity =
        ui::readNumber(quantityEdit_, QStringLiteral("Mennyiség"), kRecipeQuantityRoom);
    if (!quantity) return;
    RecipeLine line;
    line.ingredient = products.field(QStringLiteral("AZON"));
    line.quantity = *quantity;
    line.production = productionBox_->isChecked();
    line.onePiece = onePieceBox_->isChecked();
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    if (devices.currentIndex() >= 0) line.device = devices.field(QStringLiteral("AZON"));
    QString why;
    {
        ui::BusyCursor busy;
        why = data_.addLine(product_, line, warehouse_, operator_);
    }
    if (!why.isEmpty()) {
        ui::Messages::warning(why);
        ingredientChooser_->setFocus();
        return;
    }
    stored_ = true;
    accept();
}

}  // namespace kelvora
