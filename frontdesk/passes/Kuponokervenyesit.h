#pragma once
// TKuponokervenyesit: moves the first or the last valid day of the coupon selected in the
// coupons window by a number of days, later ("+") or earlier.
#include "frontdesk/passes/Kuponok.h"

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

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    std::unique_ptr<CouponData> data_;
    std::unique_ptr<Ui::Kuponokervenyesit> ui_;
    QLineEdit* daysEdit_ = nullptr;
    QRadioButton* fromStartRadio_ = nullptr;
    QRadioButton* fromEndRadio_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool lengthen_ = true;
};

}  // namespace kelvora
