/*
 * Shows the split lines of one receipt in a read-only grid, reaching its widgets directly through
 * the Ui object. The receipt key must be stored before the window is shown, as showSplitLines
 * does, because the show event triggers the query through FormShow.
 */
#include "frontdesk/cashdesk/EgyebfizetesUnit.h"

#include "database/DataModule.h"
#include "shared/Messages.h"
#include "ui_EgyebfizetesUnit.h"

#include <QPalette>

namespace kelvora {

TEgyebfizetes::TEgyebfizetes(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TEgyebfizetes>()),
      lines_(dm.connection(), QStringLiteral("EFTorzs"), kSplitLinesSql, db::DatasetOptions{.readOnly = true}) {
    ui_->setupUi(this);
    ui_->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette palette = ui_->DBGrid1->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Text, Qt::yellow);
    ui_->DBGrid1->setPalette(palette);
    // The grid gets a pointer to the member dataset once; later openings reread that same dataset.
    ui_->DBGrid1->setDataset(&lines_);
    ui_->DBGrid1->datasetModel()->setColumns({"OSSZEG", "ROVIDMEGNEV"},
                                             {QStringLiteral("ÖSSZEG"), QStringLiteral("F")});
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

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
    // The order matters: close, set the key, open, and fetch all rows before the columns are sized
    // to them.
    lines_.close();
    lines_.setParam(QStringLiteral("azon"), receipt_);
    lines_.open();
    lines_.fetchAll();
    ui_->DBGrid1->AutoSizeColumns();
    ui_->BitBtn1->setFocus();
}

}  // namespace kelvora
