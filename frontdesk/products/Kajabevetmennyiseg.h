/*
 * Declares a reusable modal dialog behind the ReceiptLineDialog interface, so the window that
 * opens it needs no knowledge of its boxes. The row being entered is held in members from the
 * opening call until OK is pressed.
 */
#pragma once
// TKajabevetmennyiseg ("Termék mennyiség"): one pending line of the goods receipt: quantity,
// gross unit price or the gross total, and an optional best-before date for a stock row.
#include "core/ProductRoles.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "shared/Clock.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TKajabevetmennyiseg : public QDialog, public ReceiptLineDialog {
    Q_OBJECT
public:
    TKajabevetmennyiseg(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock = Clock::system(),
                        QWidget* parent = nullptr);
    ~TKajabevetmennyiseg() override;

    void SetMode(int mode) override;
    // Blocks until the dialog closes. True means the line has been stored; false covers both a
    // cancel and a stock row that was not found.
    bool enterReceiptLine(int stockRow, int supplierProduct) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadLine(const PendingStockRow& row, const std::optional<db::Decimal>& supplierPrice);
    void onQuantityChanged();
    void onPriceChanged();
    void onTotalChanged();
    void showTotal();
    void onOkClicked();

    db::DataModule& dm_;
    // Held by reference like the data module and the clock, so all three must outlive the dialog.
    const ui::WindowRegistry& windows_;
    const Clock& clock_;
    GoodsReceiptData data_;
    QLabel* productLabel_ = nullptr;
    QLabel* priceCaption_ = nullptr;
    QLabel* quantityCaption_ = nullptr;
    QLineEdit* priceField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QLineEdit* totalField_ = nullptr;
    QCheckBox* bestBeforeBox_ = nullptr;
    QDateEdit* bestBeforeDate_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int stockRow_ = 0;
    // 0 when the line was not opened from a supplier's product.
    int supplierProduct_ = 0;
    // The result of the current call, cleared at its start.
    bool entered_ = false;
};

}  // namespace kelvora
