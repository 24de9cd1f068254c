/*
 * Collects one extra barcode for a product and stores it. addExtraBarcode keeps the product, the
 * proposed price and the operator in members and runs the dialog; showEvent then empties the text
 * fields and fills in the price. OK passes through refusal, which checks code, quantity and price
 * in turn, and only numbers that pass are parsed and handed to the data layer.
 */
#include "frontdesk/products/Kajaeanokfelvetel.h"

#include "ui_Kajaeanokfelvetel.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {
namespace {

// A pack counts whole units; a unit price goes into NUMERIC(18,4).
constexpr ui::NumberRoom kPackQuantityRoom{ui::kStockCountRoom.digits, 0, false};
constexpr ui::NumberRoom kUnitPriceRoom{14, 4, false};

}  // namespace

// 450.0000 loses its zeros and then the bare point, giving 450; 12.5000 gives 12.5. Zeros are cut
// only when there is a point, or a plain 450 would become 45.
QString PlainNumber(const db::Decimal& value) {
    QString text = value.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

TKajaeanokfelvetel::TKajaeanokfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm) {
    // The form object may go at the end of the constructor: setupUi makes the widgets children of
    // the dialog, which owns them.
    Ui::Kajaeanokfelvetel form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajaeanokfelvetel"));
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    remarkEdit_ = designed<QLineEdit>(this, "Edit2");
    barcodeEdit_ = designed<QLineEdit>(this, "Edit3");
    quantityEdit_ = designed<QLineEdit>(this, "Edit4");
    priceEdit_ = designed<QLineEdit>(this, "Edit5");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    auto* cancelButton = designed<QPushButton>(this, "BitBtn2");
    // Without a name or a code the row says nothing at the counter.
    ui::MarkRequiredEdit(nameEdit_);
    ui::MarkRequiredEdit(barcodeEdit_);
    for (QLineEdit* edit : {nameEdit_, remarkEdit_, barcodeEdit_, quantityEdit_, priceEdit_})
        edit->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, &TKajaeanokfelvetel::onOkClicked);
    ui::on(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

bool TKajaeanokfelvetel::addExtraBarcode(const QVariant& product, const db::Decimal& proposedPrice,
                                         const QVariant& operatorKey) {
    product_ = product;
    proposedPrice_ = proposedPrice;
    operator_ = operatorKey;
    // Cleared for each run, so a dialog used again and then cancelled does not report the earlier
    // store.
    stored_ = false;
    exec();
    return stored_;
}

void TKajaeanokfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    nameEdit_->clear();
    remarkEdit_->clear();
    barcodeEdit_->clear();
    // The quantity stays as last typed; the price is the product's own in this warehouse.
    priceEdit_->setText(PlainNumber(proposedPrice_));
    ui::CheckRequiredEdits(this, true);
    nameEdit_->setFocus();
}

bool TKajaeanokfelvetel::eventFilter(QObject* watched, QEvent* event) {
    // Only focus leaving a field matters here, to refresh its colour; the event still goes on to
    // the base class.
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    return QDialog::eventFilter(watched, event);
}

QString TKajaeanokfelvetel::refusal(QLineEdit** field) {
    *field = barcodeEdit_;
    // The out pointer is moved ahead of each group of checks, so a refusal leaves it on the field
    // at fault. With an empty result the caller does not use it.
    const QString code = barcodeEdit_->text();
    if (!ExtraBarcodeLengthAllowed(code)) return kExtraBarcodeLengthMessage;
    if (const auto holder = data_.otherProductWithCode(code, product_))
        return QStringLiteral("Ez a vonalkód már a(z) \"%1\" termékhez tartozik!").arg(*holder);
    *field = quantityEdit_;
    if (QString why = ui::numberRefusal(quantityEdit_->text(), QStringLiteral("Mennyiség"), kPackQuantityRoom);
        !why.isEmpty())
        return why;
    *field = priceEdit_;
    return ui::numberRefusal(priceEdit_->text(), QStringLiteral("Egységár"), kUnitPriceRoom);
}

void TKajaeanokfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!ui::CheckRequiredEdits(this, false)) return;
    QLineEdit* field = nullptr;
    if (const QString why = refusal(&field); !why.isEmpty()) {
        ui::Messages::warning(why);
        field->setFocus();
        field->selectAll();
        return;
    }
    ExtraBarcode barcode;
    barcode.name = nameEdit_->text();
    barcode.remark = remarkEdit_->text();
    barcode.code = barcodeEdit_->text();
    // Dereferencing the parse results relies on refusal having passed both texts just above; an
    // unreadable number would be an empty optional here.
    barcode.quantity = *db::Decimal::parse(quantityEdit_->text().trimmed());
    barcode.unitPrice = *db::Decimal::parse(priceEdit_->text().trimmed());
    ui::BusyCursor busy;
    data_.addExtraBarcode(barcode, product_, operator_);
    // Reached only when the store call returns; after an exception stored_ stays false and accept
    // is not called.
    stored_ = true;
    accept();
}

}  // namespace kelvora
