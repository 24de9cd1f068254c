#include "staff/Zovozacsopjogment.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopjogment.h"

#include <QShowEvent>

namespace zovoza {

TZovozacsopjogment::TZovozacsopjogment(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopjogment>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->BitBtn1->setDefault(true);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui_->Edit1->setMaxLength(40);
}

TZovozacsopjogment::~TZovozacsopjogment() = default;

void TZovozacsopjogment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopjogment::FormShow() {
    ui_->Edit1->setText(dm_.dataset(QStringLiteral("Alkcsop")).field(QStringLiteral("MEGNEV")).toString());
    ui_->Edit1->setFocus();
}

void TZovozacsopjogment::BitBtn1Click() {
    // An empty name is refused by the database with its message; the input stays.
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
        GroupRights(dm_).saveTemplate(ui_->Edit1->text(), groups.field(QStringLiteral("AZON")).toInt(),
                                      recorder_ ? recorder_() : 0);
    });
    if (done) accept();
}

}  // namespace zovoza
