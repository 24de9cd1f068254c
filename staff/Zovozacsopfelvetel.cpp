#include "staff/Zovozacsopfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/GroupRights.h"
#include "ui_Zovozacsopfelvetel.h"

#include <QShowEvent>

namespace zovoza {

TZovozacsopfelvetel::TZovozacsopfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopfelvetel>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->BitBtn1->setDefault(true);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui_->Edit1->setMaxLength(30);
    ui_->Edit2->setMaxLength(30);
}

TZovozacsopfelvetel::~TZovozacsopfelvetel() = default;

void TZovozacsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopfelvetel::FormShow() {
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit1->setFocus();
}

void TZovozacsopfelvetel::BitBtn1Click() {
    if (ui_->Edit1->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Megnevezés kötelező !!!"));
        ui_->Edit1->setFocus();
        return;
    }
    const bool done = ui::runGuarded([this] {
        ui::BusyCursor busy;
        GroupRights(dm_).addGroup(ui_->Edit1->text(), ui_->Edit2->text(), recorder_ ? recorder_() : 0);
        db::Dataset& groups = dm_.dataset(QStringLiteral("Alkcsop"));
        groups.reopenKeepPosition();
        groups.fetchAll();
        db::Dataset& layout = dm_.dataset(QStringLiteral("Alkmegjelenit"));
        if (layout.isOpen()) layout.reopenKeepPosition();
    });
    if (done) accept();
}

}  // namespace zovoza
