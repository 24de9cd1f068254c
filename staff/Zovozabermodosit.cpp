#include "staff/Zovozabermodosit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/StaffForms.h"
#include "ui_Zovozabermodosit.h"

namespace zovoza {

TZovozabermodosit::TZovozabermodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozabermodosit>()), dm_(dm) {
    ui_->setupUi(this);
    db::Dataset* ber = &dm_.dataset(QStringLiteral("Alkber"));
    const struct {
        TStaffNumberEdit* edit;
        const char* field;
    } numbers[] = {{ui_->DBEdit1, "NETTOORABER"},
                   {ui_->DBEdit2, "NETTOHAVIBER"},
                   {ui_->DBEdit3, "NETTOTULORABER"},
                   {ui_->DBEdit4, "HETVEGI"},
                   {ui_->DBEdit5, "POTLEK"}};
    for (const auto& n : numbers) n.edit->bind(ber, QString::fromLatin1(n.field));
    ui_->MyDBCheckBox1->bind(ber, QStringLiteral("HAVIBERESE"));
    ui_->MyDBCheckBox2->bind(ber, QStringLiteral("KIFIZETVE"));
    ui_->DBLookupComboBox1->bind(ber, QStringLiteral("ALKMUNKAIDOAZON"), &dm_.dataset(QStringLiteral("Alkmunkaido")),
                                 QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::on(ui_->MyDBCheckBox1, &QCheckBox::clicked, this, [this] { applyRateRule(); });
    // A chosen working-time type is stored at once.
    ui::on(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
           [this] { PostIfEditing(dm_.dataset(QStringLiteral("Alkber"))); });
    ui::on(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TZovozabermodosit::~TZovozabermodosit() = default;

void TZovozabermodosit::openDialog() { exec(); }

void TZovozabermodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TZovozabermodosit::FormShow() {
    db::Dataset& munkaido = dm_.dataset(QStringLiteral("Alkmunkaido"));
    if (!munkaido.isOpen()) munkaido.open();
    ui_->DBLookupComboBox1->reload();
    applyRateRule();
}

void TZovozabermodosit::applyRateRule() {
    const bool monthly = ui_->MyDBCheckBox1->isChecked();
    SetLocked(ui_->DBEdit1, monthly);
    SetLocked(ui_->DBEdit2, !monthly);
}

void TZovozabermodosit::BitBtn1Click() {
    db::Dataset& ber = dm_.dataset(QStringLiteral("Alkber"));
    db::Connection& conn = dm_.connection();
    const bool carryOver = ui_->CheckBox1->isChecked();
    bool done = false;
    {
        ui::BusyCursor busy;
        done = ui::runGuarded([&] {
            db::ActionGuard action(conn);
            PostIfEditing(ber);
            if (carryOver && ber.recNo() > 0) {
                db::StoredProc& p = dm_.proc(QStringLiteral("P_Alkber_Modositas"));
                p.clearParams();
                p.setParam(QStringLiteral("MELYIK"), ber.field(QStringLiteral("AZON")));
                p.execute();
            }
            conn.commitRetaining();
            action.commit();
        });
        if (done) ber.reopenKeepPosition();
    }
    if (done) accept();
}

void TZovozabermodosit::reject() { BitBtn1Click(); }

}  // namespace zovoza
