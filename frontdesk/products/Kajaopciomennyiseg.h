#pragma once
// TKajaopciomennyiseg: the quantity of an option being chosen ("Opció mennyiség"), proposed
// as the option's quantity per item times the line's quantity.
#include "core/ProductRoles.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kelvora {

class TKajaopciomennyiseg : public QDialog, public OptionQuantityDialog {
    Q_OBJECT
public:
    explicit TKajaopciomennyiseg(QWidget* parent = nullptr);
    ~TKajaopciomennyiseg() override;

    void SetItemQuantity(const db::Decimal& quantity) override { itemQuantity_ = quantity; }
    std::optional<db::Decimal> askOptionQuantity(const db::Decimal& perItem) override;

    void onOkClicked();
    // The quantity confirmed by the last "OK".
    const std::optional<db::Decimal>& confirmed() const { return confirmed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* quantityEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    db::Decimal itemQuantity_ = db::Decimal::fromInt(1);
    std::optional<db::Decimal> confirmed_;
};

}  // namespace kelvora
