#pragma once
// TKuponok: the coupons window ("Kuponok"): the coupons of one sold pass, of one deleted pass
// or every coupon, with manual issue, validity change, deletion of an unused coupon, who
// redeemed a coupon, and search by number.
#include "core/PassRoles.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Kuponok;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

// The issue dialog (TKuponokfelvetel) for the pass selected in the main window's pass list.
class CouponData;

class CouponIssueDialog {
public:
    virtual ~CouponIssueDialog() = default;
    // Validity days of a new coupon and the rule's start flag ('T': from the day of sale).
    virtual void SetValidityWindow(int days, const QString& startFlag) = 0;
    virtual void showCouponIssue() = 0;
};

// The validity dialog (TKuponokervenyesit) for the coupon selected in the list.
class CouponValidityDialog {
public:
    virtual ~CouponValidityDialog() = default;
    // "+" lengthens, anything else shortens.
    virtual void SetDirection(const QString& sign) = 0;
    virtual void showCouponValidity() = 0;
};

class TKuponok : public QDialog, public CouponsWindow {
    Q_OBJECT
public:
    TKuponok(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKuponok() override;

    void setClock(const Clock& clock) { clock_ = &clock; }
    void setDialogs(CouponIssueDialog* issue, CouponValidityDialog* validity) {
        issue_ = issue;
        validity_ = validity;
    }

    // Kind 1 the pass selected in the main window, 2 the deleted pass of the entries window
    // (SetRemovedPass), 3 every coupon; the most coupons of the pass, whether "+" may add ("T"), the rule's
    // start flag and the validity days of a new coupon.
    void SetRemovedPass(int removedPass) { removedPass_ = removedPass; }
    void LoadCoupons(int kind, int maxCoupons, const QString& mayAdd, const QString& startFlag, int validityDays);

    // CouponsWindow
    void showPassCoupons() override;
    void showDeletedPassCoupons(int removedPass) override;
    void showAllCoupons() override;

    void FormShow();
    void onIssueClicked();
    void onRemoveClicked();
    void onRedemptionClicked();
    void onValidityDownClicked();
    void onValidityUpClicked();
    void onSearchClicked();  // "K": search by number

    int kind() const { return kind_; }
    db::Dataset& coupons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changeValidity(QPushButton* button, const QString& sign);
    void reopenCoupons();
    void showHeader(const QVariant& member, const QVariant& passType);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const Clock* clock_ = &Clock::system();
    std::unique_ptr<CouponData> data_;
    std::unique_ptr<Ui::Kuponok> ui_;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QPushButton* issueButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* redemptionButton_ = nullptr;
    QPushButton* validityDownButton_ = nullptr;
    QPushButton* validityUpButton_ = nullptr;
    QLineEdit* maxCouponsEdit_ = nullptr;
    QLineEdit* validDaysEdit_ = nullptr;
    QLineEdit* couponSearchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    ui::TAutosizeDBGrid* couponsGrid_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    ui::Wired<CouponIssueDialog> issue_{"Kuponok.issue_"};
    ui::Wired<CouponValidityDialog> validity_{"Kuponok.validity_"};
    int kind_ = 3;
    int maxCoupons_ = 0;
    int removedPass_ = 0;
};

}  // namespace kelvora
