#include "staff/StaffNapokfelvetel.h"

#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/FinancialYear.h"
#include "ui_StaffNapokfelvetel.h"

namespace zovoza {

TStaffNapokfelvetel::TStaffNapokfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Napokfelvetel>()), dm_(dm) {
    ui_->setupUi(this);
    // Every digit optional, the points kept, a blank where none was typed.
    ui_->MaskEdit1->setInputMask(QStringLiteral("00.00.; "));
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::on(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TStaffNapokfelvetel::~TStaffNapokfelvetel() = default;

void TStaffNapokfelvetel::openDialog() {
    ui_->MaskEdit1->setFocus();
    exec();
}

QString TStaffNapokfelvetel::typedDate() const { return ui_->MaskEdit1->displayText(); }

void TStaffNapokfelvetel::BitBtn1Click() {
    db::Dataset& alk = dm_.dataset(QStringLiteral("Alk"));
    const int op = alk.isOpen() && alk.recNo() > 0 ? alk.field(QStringLiteral("AZON")).toInt() : 0;
    const bool done = ui::runGuarded([&] {
        AddHoliday(dm_, typedDate(), ui_->Edit1->text(), op);
        db::Dataset& napok = dm_.dataset(QStringLiteral("Napok"));
        napok.close();
        napok.open();
    });
    if (done) accept();
}

}  // namespace zovoza
