/*
 * Shows one voucher's items in a read-only grid and previews the printed voucher. showVoucherItems
 * keeps the voucher's number and refills the dataset; the preview button later passes that same
 * number on, with preview_ as the output.
 */
#include "frontdesk/products/Kajabevjegytetelek.h"

#include "ui_Kajabevjegytetelek.h"

#include "database/DataModule.h"
#include "frontdesk/products/GoodsReceiptLists.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"

#include <QApplication>
#include <QPushButton>

namespace kelvora {

namespace {

db::DatasetOptions ItemOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

}  // namespace

ReceiptOutput previewOutput() {
    return [](const report::PreparedReport& prepared, const QString& printer) {
        // The parent is looked up when the preview opens, not when the callable is made, so it is
        // the modal dialog active at that moment.
        report::previewReport(prepared, printer, QApplication::activeModalWidget());
    };
}

// dm, session and clock are held by reference and must outlive the dialog.
TKajabevjegytetelek::TKajabevjegytetelek(db::DataModule& dm, Session& session, ReceiptOutput preview,
                                         const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), preview_(std::move(preview)), clock_(clock),
      ui_(std::make_unique<Ui::Kajabevjegytetelek>()),
      items_(dm.connection(), QStringLiteral("Bevjegytetelek"), VoucherItemsSql(), ItemOptions()) {
    ui_->setupUi(this);
    grid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    grid_->setDataset(&items_);
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, [this] { accept(); });
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &TKajabevjegytetelek::onArrangeClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TKajabevjegytetelek::onPreviewClicked);
}

TKajabevjegytetelek::~TKajabevjegytetelek() = default;

void TKajabevjegytetelek::showVoucherItems(int voucher) {
    voucher_ = voucher;
    items_.close();
    items_.setParam(QStringLiteral("azon"), voucher);
    items_.open();
    grid_->setFocus();
    exec();
}

void TKajabevjegytetelek::onArrangeClicked() {
    if (items_.isOpen() && !items_.isEmpty()) grid_->AutoSizeColumns();
}

void TKajabevjegytetelek::onPreviewClicked() {
    // 0 means no voucher was shown yet, and then nothing is output. The clock is read at each
    // click, so a repeated preview gets its own time.
    if (voucher_ != 0) OutputGoodsVoucher(dm_, session_, voucher_, clock_.now(), preview_);
}

}  // namespace kelvora
