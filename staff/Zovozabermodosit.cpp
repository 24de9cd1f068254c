/*
 * Edits the current row of the wages dataset in a modal dialog. The controls are bound to its
 * fields, so typing changes the row itself, and applyRateRule() keeps open just the rate that fits
 * the monthly-pay tick. Leaving by the button or by Escape takes the same path through
 * onCloseClicked(), which posts the row, optionally carries it over and closes only on success.
 */
#include "staff/Zovozabermodosit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/StaffControls.h"
#include "staff/StaffForms.h"
#include "staff/StaffNumbers.h"
#include "ui_Zovozabermodosit.h"

namespace zovoza {

using kelvora::designed;

TZovozabermodosit::TZovozabermodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozabermodosit>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    hourlyRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit1");
    monthlyRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit2");
    overtimeRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit3");
    weekendEdit_ = designed<TStaffNumberEdit>(this, "DBEdit4");
    supplementEdit_ = designed<TStaffNumberEdit>(this, "DBEdit5");
    workingTimeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    monthlyPayCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    paidOutCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    everyRowCheck_ = designed<QCheckBox>(this, "CheckBox1");
    closeButton_ = designed<QPushButton>(this, "BitBtn1");
    db::Dataset* ber = &data_.wages();
    // One line per number field: its control, column, caption and upper limit. Hourly and overtime
    // pay share the hourly limit; the monthly, weekend and supplement amounts share the monthly
    // one.
    const struct {
        TStaffNumberEdit* edit;
        const char* field;
        const char* caption;
        const db::Decimal& most;
    } numbers[] = {{hourlyRateEdit_, "NETTOORABER", "Órabér", kMostHourlyWage},
                   {monthlyRateEdit_, "NETTOHAVIBER", "Havibér", kMostMonthlyWage},
                   {overtimeRateEdit_, "NETTOTULORABER", "Túlórabér", kMostHourlyWage},
                   {weekendEdit_, "HETVEGI", "Hétvégi", kMostMonthlyWage},
                   {supplementEdit_, "POTLEK", "Pótlék", kMostMonthlyWage}};
    for (const auto& n : numbers) {
        TStaffNumberEdit* edit = n.edit;
        edit->bind(ber, QString::fromLatin1(n.field));
        // The captions hold accented letters in UTF-8, which fromLatin1 would garble; the column
        // names are plain ASCII.
        edit->setCaption(QString::fromUtf8(n.caption));
        edit->setMost(n.most);
    }
    monthlyPayCheck_->bind(ber, QStringLiteral("HAVIBERESE"));
    paidOutCheck_->bind(ber, QStringLiteral("KIFIZETVE"));
    // The wage row stores the AZON of the working-time type, and the list shows its MEGNEV.
    workingTimeList_->bind(ber, QStringLiteral("ALKMUNKAIDOAZON"), &data_.workingTimes(), QStringLiteral("AZON"),
                           QStringLiteral("MEGNEV"));
    // clicked comes only from the operator's action, so FormShow() applies the rule itself for the
    // tick loaded with the row.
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
    // The working times must be open before the list reloads from them.
    if (!munkaido.isOpen()) munkaido.open();
    workingTimeList_->reload();
    applyRateRule();
}

void TZovozabermodosit::applyRateRule() {
    // Ticked locks the hourly rate and frees the monthly one. Nothing is cleared here, and the
    // overtime, weekend and supplement fields are left as they are.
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
            // The row is posted first, because the carry-over gets only its key and not the typed
            // values. Both steps belong to one action.
            PostIfEditing(ber);
            // recNo() is 0 when there is no current row, and then there is nothing to carry over.
            if (carryOver && ber.recNo() > 0) data_.carryWageOver(ber.field(QStringLiteral("AZON")));
            action.commit();
        });
        // Reopened after the commit, so the list shows the carried-over rows too and stays on the
        // same row.
        if (done) ber.reopenKeepPosition();
    }
    if (done) accept();
}

// There is no leaving without storing: QDialog::reject is not called, so a failed store keeps the
// window open. On success accept() closes it without coming back here.
void TZovozabermodosit::reject() { onCloseClicked(); }

}  // namespace zovoza
