#include "staff/Zovozabermodosit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "staff/StaffControls.h"
#include "staff/StaffForms.h"
#include "staff/StaffNumbers.h"
#include "ui_Zovozabermodosit.h"

namespace zovoza {

TZovozabermodosit::TZovozabermodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozabermodosit>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    hourlyRateEdit_ = findChild<TStaffNumberEdit*>(QStringLiteral("DBEdit1"));
    monthlyRateEdit_ = findChild<TStaffNumberEdit*>(QStringLiteral("DBEdit2"));
    workingTimeList_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    monthlyPayCheck_ = findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox1"));
    everyRowCheck_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    closeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    db::Dataset* ber = &data_.wages();
    const struct {
        const char* name;
        const char* field;
        const char* caption;
        const db::Decimal& most;
    } numbers[] = {{"DBEdit1", "NETTOORABER", "Órabér", kMostHourlyWage},
                   {"DBEdit2", "NETTOHAVIBER", "Havibér", kMostMonthlyWage},
                   {"DBEdit3", "NETTOTULORABER", "Túlórabér", kMostHourlyWage},
                   {"DBEdit4", "HETVEGI", "Hétvégi", kMostMonthlyWage},
                   {"DBEdit5", "POTLEK", "Pótlék", kMostMonthlyWage}};
    for (const auto& n : numbers) {
        auto* edit = findChild<TStaffNumberEdit*>(QString::fromLatin1(n.name));
        edit->bind(ber, QString::fromLatin1(n.field));
        edit->setCaption(QString::fromUtf8(n.caption));
        edit->setMost(n.most);
    }
    monthlyPayCheck_->bind(ber, QStringLiteral("HAVIBERESE"));
    findChild<ui::TMyDBCheckBox*>(QStringLiteral("MyDBCheckBox2"))->bind(ber, QStringLiteral("KIFIZETVE"));
    workingTimeList_->bind(ber, QStringLiteral("ALKMUNKAIDOAZON"), &data_.workingTimes(), QStringLiteral("AZON"),
                           QStringLiteral("MEGNEV"));
    ui::on(monthlyPayCheck_, &QCheckBox::clicked, this, [this] { applyRateRule(); });
    // A chosen working-time type is stored at once.
    ui::on(workingTimeList_, qOverload<int>(&QComboBox::activated), this, [this] { PostIfEditing(data_.wages()); });
    ui::on(closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
}

TZovozabermodosit::~TZovozabermodosit() = default;

void TZovozabermodosit::openDialog() { exec(); }

void TZovozabermodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TZovozabermodosit::FormShow() {
    db::Dataset& munkaido = data_.workingTimes();
    if (!munkaido.isOpen()) munkaido.open();
    workingTimeList_->reload();
    applyRateRule();
}

void TZovozabermodosit::applyRateRule() {
    const bool monthly = monthlyPayCheck_->isChecked();
    SetLocked(hourlyRateEdit_, monthly);
    SetLocked(monthlyRateEdit_, !monthly);
}

void TZovozabermodosit::onCloseClicked() {
    db::Dataset& ber = data_.wages();
    db::Connection& conn = dm_.connection();
    const bool carryOver = everyRowCheck_->isChecked();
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

void TZovozabermodosit::reject() { onCloseClicked(); }

}  // namespace zovoza
