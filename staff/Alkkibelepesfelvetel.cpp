#include "staff/Alkkibelepesfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "ui_Alkkibelepesfelvetel.h"

namespace zovoza {

TAlkkibelepesfelvetel::TAlkkibelepesfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Alkkibelepesfelvetel>()), dm_(dm) {
    ui_->setupUi(this);
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    cancelButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    entryDateEdit_ = findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

TAlkkibelepesfelvetel::~TAlkkibelepesfelvetel() = default;

void TAlkkibelepesfelvetel::openDialog() { exec(); }

void TAlkkibelepesfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAlkkibelepesfelvetel::FormShow() {
    entryDateEdit_->setDate(clock_->now().date());
    entryDateEdit_->setFocus();
}

void TAlkkibelepesfelvetel::onOkClicked() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    if (!alk.isOpen() || alk.recNo() == 0) return;
    db::Connection& conn = dm_.connection();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = ui::runGuarded([&] {
            db::ActionGuard action(conn);
            db::StoredProc& p = dm_.proc(QStringLiteral("P_Alkkibelepes_Beszuras"));
            p.clearParams();
            p.setParam(QStringLiteral("ALKAZON"), alk.field(QStringLiteral("AZON")));
            p.setParam(QStringLiteral("BELEPESDATUM"), entryDateEdit_->date());
            p.setParam(QStringLiteral("KILEPESDATUM"), QVariant());
            p.execute();
            conn.commitRetaining();
            action.commit();
        });
        if (done) {
            db::Dataset& periods = dm_.dataset(QStringLiteral("Alkkibelepes"));
            periods.close();
            periods.open();
        }
    }
    if (done) accept();
}

void TAlkkibelepesfelvetel::onCancelClicked() { reject(); }

}  // namespace zovoza
