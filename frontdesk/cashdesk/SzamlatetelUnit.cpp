/*
 * Presents the dataset registered as "Szamlatetel" in a grid without editing; every show event
 * leads through FormShow, which binds the grid to the dataset if it is not bound yet and sizes the
 * columns to the rows.
 */
#include "frontdesk/cashdesk/SzamlatetelUnit.h"

#include "database/DataModule.h"
#include "shared/Messages.h"
#include "ui_SzamlatetelUnit.h"

namespace kelvora {

TSzamlatetel::TSzamlatetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TSzamlatetel>()) {
    ui_->setupUi(this);
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TSzamlatetel::~TSzamlatetel() = default;

void TSzamlatetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlatetel::FormShow() {
    db::Dataset& lines = dm_.dataset(QStringLiteral("Szamlatetel"));
    // A closed dataset ends the work here, before any binding, so it must be open by the time the
    // window is shown.
    if (!lines.isOpen()) return;
    if (ui_->AutosizeDBGrid1->dataset() != &lines) {
        ui_->AutosizeDBGrid1->setDataset(&lines);
        ui_->AutosizeDBGrid1->datasetModel()->setColumns(
            {"VTSZ", "MEGNEV", "MENNYISEG", "MERTEKEROVIDMEGNEV", "NETTOEGYSEGAR", "NETTOAR", "AFAMEGNEV", "AFAERTEKE",
             "BRUTTOAR"},
            {"VTSZ", "MEGNEVEZÉS", "MENNYISÉG", "MÉRTÉK", "EGYSÉGÁR", "NETTÓÁR", "ÁFA", "ÁFAÉRTÉKE", "BRUTTÓÁR"});
    }
    // Widths are refitted on every show, but an empty list keeps its present widths.
    if (lines.recordCount() > 0) ui_->AutosizeDBGrid1->AutoSizeColumns();
}

}  // namespace kelvora
