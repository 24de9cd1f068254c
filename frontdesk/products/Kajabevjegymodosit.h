#pragma once
// TKajabevjegymodosit ("Bevételi jegy módosítás"): one goods voucher's header edited in place;
// "T" clears the settlement date of a voucher paid by transfer or cheque.
#include "database/Dataset.h"
#include "frontdesk/products/VoucherList.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TDBDateEdit;
class TMyDBCheckBox;
}  // namespace ui
namespace Ui {
class Kajabevjegymodosit;
}

namespace kelvora {

// Whether a voucher's settlement date may be cleared: transfer (2) and cheque (10) are posted
// without one.
bool SettlementClearable(const QVariant& paymentMode);

class TKajabevjegymodosit : public QDialog, public VoucherHeaderEditor {
    Q_OBJECT
public:
    explicit TKajabevjegymodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajabevjegymodosit() override;

    // Shown modally on the voucher, with the caption the list sets.
    void editVoucherHeader(int voucher, const QString& caption) override;

    void reject() override;

private:
    void onExitClicked();
    void onClearSettlementClicked();
    void updateClearButton();
    bool storeEdits();

    db::DataModule& dm_;
    std::unique_ptr<Ui::Kajabevjegymodosit> ui_;
    db::Dataset head_;
    ui::TMyDBCheckBox* activeBox_ = nullptr;
    ui::DBLookupComboBox* supplierList_ = nullptr;
    ui::DBEdit* invoiceField_ = nullptr;
    ui::TDBDateEdit* invoiceDate_ = nullptr;
    ui::TDBDateEdit* settlementDate_ = nullptr;
    ui::TDBDateEdit* dueDate_ = nullptr;
    ui::DBLookupComboBox* accountingList_ = nullptr;
    ui::DBLookupComboBox* paymentList_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBEdit* noteField_ = nullptr;
    ui::DBEdit* amountField_ = nullptr;
    QPushButton* clearSettlementButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};

}  // namespace kelvora
