/*
 * Shows the split lines of one receipt in a grid that can't be edited. The dataset is made and
 * bound to the grid once, in the constructor; showSplitLines stores the receipt key and runs the
 * window, and the show event has FormShow read the lines for that key.
 */
#include "frontdesk/cashdesk/Egyebfizetes.h"

#include "database/DataModule.h"
#include "frontdesk/cashdesk/CashDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Egyebfizetes.h"

#include <QPalette>

namespace kelvora {

TEgyebfizetes::TEgyebfizetes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TEgyebfizetes>()), lines_(CashDeskData(dm).splitLinesList()) {
    ui_->setupUi(this);
    linesGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    closeButton_ = designed<QPushButton>(this, "BitBtn1");
    linesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette palette = linesGrid_->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Text, Qt::yellow);
    linesGrid_->setPalette(palette);
    linesGrid_->setDataset(lines_.get());
    linesGrid_->datasetModel()->setColumns({"OSSZEG", "ROVIDMEGNEV"}, {QStringLiteral("ÖSSZEG"), QStringLiteral("F")});
    ui::on(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here, where the Ui class is complete; the header only declares it.
TEgyebfizetes::~TEgyebfizetes() = default;

void TEgyebfizetes::showSplitLines(int receipt) {
    receipt_ = receipt;
    exec();
}

void TEgyebfizetes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgyebfizetes::FormShow() {
    // Closed before the key is set, so that open() runs the query for this receipt.
    lines_->close();
    lines_->setParam(QStringLiteral("azon"), receipt_);
    lines_->open();
    // All rows are fetched before the columns are sized.
    lines_->fetchAll();
    linesGrid_->AutoSizeColumns();
    closeButton_->setFocus();
}

}  // namespace kelvora
