/*
 * Records an employment period, with an optional leaving date, for the operator chosen in the
 * shared staff lists. Showing the dialog resets both dates to the clock's today, and ticking the
 * leaving box enables the second date and may load the entry date of an open period. OK checks the
 * order of the dates, stores them under an action guard, reopens the periods dataset and then
 * accepts.
 */
#include "staff/Alkkibelepesfelvetel.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/EmploymentPeriods.h"
#include "staff/StaffLists.h"
#include "ui_Alkkibelepesfelvetel.h"

#include <QCheckBox>

namespace zovoza {

using kelvora::designed;

TAlkkibelepesfelvetel::TAlkkibelepesfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Alkkibelepesfelvetel>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    entryDateEdit_ = designed<QDateEdit>(this, "DateTimePicker1");
    leavingCheck_ = designed<QCheckBox>(this, "CheckBox1");
    leavingDateEdit_ = designed<QDateEdit>(this, "DateTimePicker2");
    ui::on(leavingCheck_, &QCheckBox::toggled, this, [this](bool on) { onLeavingToggled(on); });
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
    leavingCheck_->setChecked(false);
    leavingDateEdit_->setDate(clock_->now().date());
    // Set explicitly because toggled fires only on a change: if the box was already clear,
    // setChecked(false) does not reach onLeavingToggled.
    leavingDateEdit_->setEnabled(false);
    entryDateEdit_->setFocus();
}

void TAlkkibelepesfelvetel::onLeavingToggled(bool on) {
    leavingDateEdit_->setEnabled(on);
    // Unticking only disables the date; its value stays in the editor, but OK ignores it.
    if (!on) return;
    const int chosen = lists_.chosenOperator();
    if (chosen == 0) return;
    ui::runGuarded([&] {
        // An invalid date means no open period was found, and the entry date then stays as it is.
        if (const QDate open = OpenPeriodEntry(dm_, chosen); open.isValid()) entryDateEdit_->setDate(open);
    });
    leavingDateEdit_->setFocus();
}

void TAlkkibelepesfelvetel::onOkClicked() {
    const int chosen = lists_.chosenOperator();
    if (chosen == 0) return;
    // A null variant stands for "no leaving date"; the order check below is skipped for it.
    const QVariant leaving = leavingCheck_->isChecked() ? QVariant(leavingDateEdit_->date()) : QVariant();
    // Leaving on the day of entry is allowed: entry on 5 March accepts 5 March and refuses 4
    // March.
    if (!leaving.isNull() && leavingDateEdit_->date() < entryDateEdit_->date()) {
        ui::Messages::warning(QStringLiteral("A kilépés nem lehet korábbi a belépésnél!"));
        leavingDateEdit_->setFocus();
        return;
    }
    db::Connection& conn = dm_.connection();
    bool done = false;
    {
        // This block ends before accept(), so the busy cursor object is gone by the time the
        // dialog closes.
        ui::BusyCursor busy;
        done = ui::runGuarded([&] {
            db::ActionGuard action(conn);
            RecordEmploymentPeriod(dm_, chosen, entryDateEdit_->date(), leaving);
            // Commit comes last, so an exception while recording skips it and leaves the action
            // uncommitted.
            action.commit();
        });
        if (done) {
            db::Dataset& periods = data_.employmentPeriods();
            periods.close();
            periods.open();
        }
    }
    if (done) accept();
}

void TAlkkibelepesfelvetel::onCancelClicked() { reject(); }

}  // namespace zovoza
