#include "frontdesk/products/Kajaturmixmodosit.h"

#include "ui_Kajaturmixmodosit.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TKajaturmixmodosit::TKajaturmixmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm) {
    Ui::Kajaturmixmodosit form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaturmixmodosit"));
    deviceChooser_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    quantityEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    unitName_ = findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    productionBox_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    onePieceBox_ = findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    quantityEdit_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantityEdit_));
    ui::MarkRequiredEdit(quantityEdit_);
    quantityEdit_->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajaturmixmodosit::onOkClicked);
    ui::on(findChild<QPushButton*>(QStringLiteral("BitBtn2")), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

bool TKajaturmixmodosit::changeRecipeLine(db::Dataset& recipeView) {
    line_ = recipeView.field(QStringLiteral("KAJATURMIXAZON"));
    const QVariant quantity = recipeView.field(QStringLiteral("MENNYS"));
    storedQuantity_ = quantity.isNull() ? QStringLiteral("1") : PlainNumber(quantity.value<db::Decimal>());
    quantityEdit_->setText(storedQuantity_);
    unitName_->setText(recipeView.field(QStringLiteral("HMERTEK")).toString());
    productionBox_->setChecked(recipeView.field(QStringLiteral("GYARTAS")).toString() == u"T");
    onePieceBox_->setChecked(recipeView.field(QStringLiteral("GYARTAS1DB")).toString() == u"T");
    device_ = recipeView.field(QStringLiteral("MERO")).toString();
    changed_ = false;
    exec();
    return changed_;
}

void TKajaturmixmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
        if (!devices.isOpen()) devices.open();
        devices.fetchAll();
        if (!bound_) {
            bound_ = true;
            deviceChooser_->bindList(&devices, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        // A line without a device shows the first of the list.
        bool found = false;
        if (!device_.isEmpty())
            for (int r = 0; r < devices.recordCount() && !found; ++r)
                if (devices.value(r, devices.fieldIndex(QStringLiteral("MEGNEV")))
                        .toString()
                        .compare(device_, Qt::CaseInsensitive) == 0) {
                    devices.setCurrentIndex(r);
                    found = true;
                }
        if (!found) devices.first();
        deviceChooser_->reload();
    });
    ui::CheckRequiredEdits(this, true);
    quantityEdit_->setFocus();
    quantityEdit_->selectAll();
}

bool TKajaturmixmodosit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quantityEdit_ && event->type() == QEvent::FocusOut) {
        // Left empty or 0: the line's stored quantity comes back.
        const QString text = quantityEdit_->text().trimmed();
        const std::optional<db::Decimal> number = db::Decimal::parse(text);
        if (text.isEmpty() || (number && number->isZero())) quantityEdit_->setText(storedQuantity_);
        ui::RecolourRequiredEdit(quantityEdit_);
    }
    return QDialog::eventFilter(watched, event);
}

void TKajaturmixmodosit::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!ui::CheckRequiredEdits(this, false)) return;
    const std::optional<db::Decimal> quantity =
        ui::readNumber(quantityEdit_, QStringLiteral("Mennyiség"), kRecipeQuantityRoom);
    if (!quantity) return;
    RecipeLine line;
    line.quantity = *quantity;
    line.production = productionBox_->isChecked();
    line.onePiece = onePieceBox_->isChecked();
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    if (devices.currentIndex() >= 0) line.device = devices.field(QStringLiteral("AZON"));
    {
        ui::BusyCursor busy;
        data_.changeLine(line_, line);
    }
    changed_ = true;
    accept();
}

}  // namespace kelvora
