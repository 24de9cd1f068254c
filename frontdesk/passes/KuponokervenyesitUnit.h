#pragma once
// TKuponokervenyesit: moves the first or the last valid day of the coupon selected in the
// coupons window by a number of days, later ("+") or earlier.
#include "frontdesk/passes/KuponokUnit.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Kuponokervenyesit;
}

namespace kelvora {

class TKuponokervenyesit : public QDialog, public CouponValidityDialog {
    Q_OBJECT
public:
    explicit TKuponokervenyesit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKuponokervenyesit() override;

    // CouponValidityDialog
    void SetDirection(const QString& sign) override;
    void showCouponValidity() override;

    void BitBtn1Click();  // "OK"

    QLineEdit* Edit1() const;            // "Napszám :"
    QRadioButton* RadioButton1() const;  // "Érvényességtől"
    QRadioButton* RadioButton2() const;  // "Érvényességig"
    QPushButton* BitBtn1() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    std::unique_ptr<Ui::Kuponokervenyesit> ui_;
    bool lengthen_ = true;
};

}  // namespace kelvora
