#pragma once
// TKajaeanokfelvetel: "Termék egyéb vonalkód felvétel", one extra barcode of the product shown
// in the product editor: a pack name, a remark, a barcode of 8, 12 or 13 characters that no
// other product carries, how many units it stands for and their unit price.
#include "database/Decimal.h"
#include "frontdesk/products/ProductEditorData.h"

#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;

namespace kelvora {

// A number as a field proposes it: no trailing zeros after the point ("450", "12.5").
QString PlainNumber(const db::Decimal& value);

class TKajaeanokfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TKajaeanokfelvetel(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally for the product, the unit price proposed from its stock row; true when a
    // barcode was stored.
    bool addExtraBarcode(const QVariant& product, const db::Decimal& proposedPrice, const QVariant& operatorKey);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Why the fields cannot be stored (the field to go back to set); empty when they can.
    QString refusal(QLineEdit** field);

    ProductEditorData data_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLineEdit* barcodeEdit_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QVariant product_;
    QVariant operator_;
    db::Decimal proposedPrice_;
    bool stored_ = false;
};

}  // namespace kelvora
