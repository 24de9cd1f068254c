#include "staff/Alkprgfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "ui_Alkprgfelvetel.h"

#include <QShowEvent>

namespace zovoza {

TAlkprgfelvetel::TAlkprgfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Alkprgfelvetel>()), dm_(dm) {
    ui_->setupUi(this);
    ui_->BitBtn1->setDefault(true);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui_->ComboBox1->setEditable(true);
    ui_->ComboBox1->addItems({QStringLiteral("Kelvora.exe"), QStringLiteral("rodez.exe"), QStringLiteral("zovoza.exe"),
                              QStringLiteral("vaduv.exe")});
}

TAlkprgfelvetel::~TAlkprgfelvetel() = default;

void TAlkprgfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TAlkprgfelvetel::FormShow() { ui_->ComboBox1->setFocus(); }

void TAlkprgfelvetel::BitBtn1Click() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (alk.recNo() == 0) return;
    const bool done = ui::runGuarded([&] {
        ui::BusyCursor busy;
        db::Connection& conn = dm_.connection();
        db::ActionGuard action(conn);
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Alkprg_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("ALKAZON"), alk.field(QStringLiteral("AZON")));
        p.setParam(QStringLiteral("MEGNEV"), ui_->ComboBox1->currentText());
        p.setParam(QStringLiteral("MEGJEGY"), QString());
        p.execute();
        conn.commitRetaining();
        action.commit();
        db::Dataset& programs = dm_.dataset(QStringLiteral("Alkprg"));
        if (programs.isOpen()) programs.reopenKeepPosition();
    });
    if (done) accept();
}

}  // namespace zovoza
