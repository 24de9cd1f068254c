#pragma once
// TKuponokfelvetel: issues one coupon by hand for the pass selected in the main window's pass
// list, within the validity window its coupon rule allows.
#include "frontdesk/passes/Kuponok.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class Kuponokfelvetel;
}

namespace kelvora {

class TKuponokfelvetel : public QDialog, public CouponIssueDialog {
    Q_OBJECT
public:
    TKuponokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKuponokfelvetel() override;

    void setClock(const Clock& clock) { clock_ = &clock; }

    // CouponIssueDialog
    void SetValidityWindow(int days, const QString& startFlag) override;
    void showCouponIssue() override;

    void onFromChanged();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const Clock* clock_ = &Clock::system();
    std::unique_ptr<CouponData> data_;
    std::unique_ptr<Ui::Kuponokfelvetel> ui_;
    QDateEdit* fromPicker_ = nullptr;
    QDateEdit* untilPicker_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int days_ = 0;
};

}  // namespace kelvora
