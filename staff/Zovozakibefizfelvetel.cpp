#include "staff/Zovozakibefizfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/Payroll.h"
#include "staff/StaffNumbers.h"
#include "ui_Zovozakibefizfelvetel.h"

namespace zovoza {

TZovozakibefizfelvetel::TZovozakibefizfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozakibefizfelvetel>()), dm_(dm) {
    ui_->setupUi(this);
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TZovozakibefizfelvetel::~TZovozakibefizfelvetel() = default;

void TZovozakibefizfelvetel::openDialog() { exec(); }

void TZovozakibefizfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TZovozakibefizfelvetel::FormShow() {
    ui_->Edit1->clear();
    ui_->Edit2->setText(QStringLiteral("0"));
    ui_->RadioButton2->setChecked(true);
    ui_->BitBtn1->setEnabled(true);
    ui_->Edit1->setFocus();
}

void TZovozakibefizfelvetel::BitBtn1Click() {
    db::Dataset& ber = dm_.dataset(QStringLiteral("Alkber"));
    if (!ber.isOpen() || ber.recNo() == 0) {
        ui::Messages::warning(QStringLiteral("Ehhez a hónaphoz nincs bérsor!"));
        return;
    }
    const auto amount = ParseStaffNumber(ui_->Edit2->text());
    if (!amount) {
        ui::Messages::warning(QStringLiteral("Az összeg nem szám!"));
        return;
    }
    const PayrollItemKind kind = ui_->RadioButton1->isChecked()   ? PayrollItemKind::Allowance
                                 : ui_->RadioButton3->isChecked() ? PayrollItemKind::Fine
                                                                  : PayrollItemKind::Deduction;
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    db::Connection& conn = dm_.connection();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = ui::runGuarded([&] {
            db::ActionGuard action(conn);
            db::StoredProc& p = dm_.proc(QStringLiteral("P_Alkkibefiz_Beszuras"));
            p.clearParams();
            p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(SignedItemAmount(kind, *amount)));
            p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit1->text());
            p.setParam(QStringLiteral("MEGJEGY2"), ui_->Edit3->text());
            p.setParam(QStringLiteral("BUNTETES"),
                       kind == PayrollItemKind::Fine ? QStringLiteral("T") : QStringLiteral("F"));
            p.setParam(QStringLiteral("HONAPOKAZON"), ber.field(QStringLiteral("HONAPOKAZON")));
            p.setParam(QStringLiteral("EVEKAZON"), ber.field(QStringLiteral("EVEKAZON")));
            p.setParam(QStringLiteral("ALKBERAZON"), ber.field(QStringLiteral("AZON")));
            p.setParam(QStringLiteral("ALKAZON"), ber.field(QStringLiteral("ALKAZON")));
            p.execute();
            conn.commitRetaining();
            action.commit();
        });
        if (done) {
            // The row's booked sums follow its items.
            ber.reopenKeepPosition();
            db::Dataset& items = dm_.dataset(QStringLiteral("Alkkibefiz"));
            if (items.isOpen()) items.reopenKeepPosition();
        }
    }
    if (done) accept();
}

void TZovozakibefizfelvetel::BitBtn2Click() { reject(); }

}  // namespace zovoza
