/*
 * Shows the rows of an already open invoice-lines dataset in a grid that takes no edits: each show
 * event runs FormShow, which binds the grid when needed and then refits its columns.
 */
#include "frontdesk/cashdesk/Szamlatetel.h"

#include "database/DataModule.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Szamlatetel.h"

namespace kelvora {

TSzamlatetel::TSzamlatetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TSzamlatetel>()) {
    ui_->setupUi(this);
    linesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    closeButton_ = designed<QPushButton>(this, "BitBtn1");
    linesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::on(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

TSzamlatetel::~TSzamlatetel() = default;

void TSzamlatetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlatetel::FormShow() {
    db::Dataset& lines = InvoiceDeskData(dm_).invoiceLines();
    // The dataset is not opened here. When it is closed the grid stays as it was, so the caller
    // opens the lines before showing the dialog.
    if (!lines.isOpen()) return;
    // Binding and column setup run only when the grid holds another dataset or none.
    if (linesGrid_->dataset() != &lines) {
        linesGrid_->setDataset(&lines);
        linesGrid_->datasetModel()->setColumns(
            {"VTSZ", "MEGNEV", "MENNYISEG", "MERTEKEROVIDMEGNEV", "NETTOEGYSEGAR", "NETTOAR", "AFAMEGNEV", "AFAERTEKE",
             "BRUTTOAR"},
            {"VTSZ", "MEGNEVEZÉS", "MENNYISÉG", "MÉRTÉK", "EGYSÉGÁR", "NETTÓÁR", "ÁFA", "ÁFAÉRTÉKE", "BRUTTÓÁR"});
    }
    if (lines.recordCount() > 0) linesGrid_->AutoSizeColumns();
}

}  // namespace kelvora
