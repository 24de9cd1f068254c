#pragma once
// TKajabevjegytetelek ("Bevételi jegy tételei"): one goods voucher's lines, the archived ones
// too, and its printed voucher in the preview.
#include "core/CashReceipt.h"
#include "database/Dataset.h"
#include "frontdesk/products/VoucherList.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

namespace db {
class DataModule;
}
namespace ui {
class TAutosizeDBGrid;
}
namespace Ui {
class Kajabevjegytetelek;
}

namespace kelvora {

// The preview, from which the operator prints.
ReceiptOutput previewOutput();

class Session;

class TKajabevjegytetelek : public QDialog, public VoucherItemsViewer {
    Q_OBJECT
public:
    TKajabevjegytetelek(db::DataModule& dm, Session& session, ReceiptOutput preview = previewOutput(),
                        const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKajabevjegytetelek() override;

    // Shown modally on the voucher.
    void showVoucherItems(int voucher) override;

private:
    void onArrangeClicked();
    void onPreviewClicked();

    db::DataModule& dm_;
    Session& session_;
    ReceiptOutput preview_;
    const Clock& clock_;
    std::unique_ptr<Ui::Kajabevjegytetelek> ui_;
    db::Dataset items_;
    int voucher_ = 0;
    ui::TAutosizeDBGrid* grid_ = nullptr;
};

}  // namespace kelvora
