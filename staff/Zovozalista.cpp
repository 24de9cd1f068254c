#include "staff/Zovozalista.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/StaffForms.h"
#include "staff/Zovozaegyebadatok.h"
#include "ui_Zovozalista.h"

#include <QShowEvent>

namespace zovoza {

TZovozalista::TZovozalista(db::DataModule& dm, LookupList list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozalista>()), dm_(dm), mode_(*lookupListMode(static_cast<int>(list))) {
    ui_->setupUi(this);
    setWindowTitle(mode_.editorCaption);
    db::Dataset* rows = &dm_.dataset(mode_.dataset);
    ui_->Label1->setText(mode_.lookupLabel);
    ui_->DBLookupComboBox1->bindList(rows, QStringLiteral("AZON"), mode_.lookupField);
    ui_->DBLookupComboBox1->setMaxVisibleItems(20);
    QLabel* labels[] = {ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5};
    ui::DBEdit* edits[] = {ui_->DBEdit1, ui_->DBEdit2, ui_->DBEdit3, ui_->DBEdit4};
    for (int i = 0; i < 4; ++i) {
        const bool used = i < mode_.fields.size();
        labels[i]->setVisible(used);
        edits[i]->setVisible(used);
        if (!used) continue;
        labels[i]->setText(mode_.fieldLabels.at(i));
        edits[i]->bind(rows, mode_.fields.at(i));
    }
    // The vacation bands are only edited.
    ui_->BitBtn1->setVisible(!mode_.insertProc.isEmpty());
    ui_->BitBtn2->setVisible(!mode_.deleteProc.isEmpty());
    ui::on(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { dm_.commitRetaining(); });
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::on(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

TZovozalista::~TZovozalista() = default;

void TZovozalista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozalista::FormShow() {
    db::Dataset& rows = dm_.dataset(mode_.dataset);
    if (!rows.isOpen()) rows.open();
    rows.fetchAll();
    ui_->DBLookupComboBox1->reload();
    ui_->DBLookupComboBox1->setFocus();
}

void TZovozalista::BitBtn1Click() {
    PostIfEditing(dm_.dataset(mode_.dataset));
    if (!add_) {
        NotYetAvailable::instance().openDialog();
        return;
    }
    add_->SetListMode(static_cast<int>(mode_.list));
    add_->exec();
    dm_.dataset(mode_.dataset).fetchAll();
    ui_->DBLookupComboBox1->reload();
}

void TZovozalista::BitBtn2Click() {
    db::Dataset& rows = dm_.dataset(mode_.dataset);
    if (rows.recNo() == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    RemoveLookupRow(dm_, mode_, rows.field(QStringLiteral("AZON")).toInt());
    rows.fetchAll();
    ui_->DBLookupComboBox1->reload();
}

void TZovozalista::BitBtn3Click() {
    const bool stored = ui::runGuarded([this] {
        ui::BusyCursor busy;
        PostIfEditing(dm_.dataset(mode_.dataset));
        dm_.commitRetaining();
    });
    if (stored) QDialog::reject();
}

}  // namespace zovoza
