#include "staff/Zovozacsopjogbetolt.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopjogbetolt.h"

#include <QShowEvent>

namespace zovoza {

TZovozacsopjogbetolt::TZovozacsopjogbetolt(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopjogbetolt>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->BitBtn1->setDefault(true);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(ui_->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

TZovozacsopjogbetolt::~TZovozacsopjogbetolt() = default;

void TZovozacsopjogbetolt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopjogbetolt::FormShow() { reloadNames(); }

void TZovozacsopjogbetolt::BitBtn1Click() {
    if (ui_->ComboBox1->currentText().isEmpty()) return;
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
        GroupRights(dm_).loadTemplate(ui_->ComboBox1->currentText(), groups.field(QStringLiteral("AZON")).toInt(),
                                      recorder_ ? recorder_() : 0);
    });
    if (done) accept();
}

void TZovozacsopjogbetolt::reloadNames() {
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(GroupRights(dm_).templateNames());
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
}

void TZovozacsopjogbetolt::BitBtn3Click() {
    if (ui_->ComboBox1->currentText().isEmpty() || !ui::Messages::confirmDelete()) return;
    GroupRights(dm_).deleteTemplate(ui_->ComboBox1->currentText());
    reloadNames();
}

}  // namespace zovoza
