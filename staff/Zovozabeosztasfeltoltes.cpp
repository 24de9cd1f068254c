/*
 * Runs the dialog that fills or clears the chosen month's schedule for one group or one operator.
 * The mode comes from the caller through openScheduleFill(), the target from the radio buttons,
 * and applyMode() derives from the two which controls are enabled or shown. The time fields edit
 * the group and operator rows directly, so typed hours wait in those datasets until storeHours()
 * posts them. OK posts them together with the schedule change, while cancelling posts them alone.
 */
#include "staff/Zovozabeosztasfeltoltes.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/StaffForms.h"
#include "staff/StaffLists.h"
#include "staff/StaffReports.h"
#include "ui_Zovozabeosztasfeltoltes.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozabeosztasfeltoltes::TZovozabeosztasfeltoltes(db::DataModule& dm, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozabeosztasfeltoltes>()), dm_(dm), data_(dm), lists_(lists) {
    ui_->setupUi(this);
    monthLabel_ = designed<QLabel>(this, "Panel1");
    groupRadio_ = designed<QRadioButton>(this, "RadioButton1");
    operatorRadio_ = designed<QRadioButton>(this, "RadioButton2");
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    operatorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    fromTimeLabel_ = designed<QLabel>(this, "Label3");
    untilTimeLabel_ = designed<QLabel>(this, "Label4");
    groupFromEdit_ = designed<TStaffTimeEdit>(this, "DBEdit1");
    groupUntilEdit_ = designed<TStaffTimeEdit>(this, "DBEdit2");
    operatorFromEdit_ = designed<TStaffTimeEdit>(this, "DBEdit3");
    operatorUntilEdit_ = designed<TStaffTimeEdit>(this, "DBEdit4");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    // The list and the time fields of each kind share one dataset. OK later reads the chosen key
    // from that dataset's current row, not from the combo box.
    db::Dataset* groups = &data_.groups();
    db::Dataset* operators = &lists_.operators();
    groupList_->bindList(groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    operatorList_->bindList(operators, QStringLiteral("AZON"), QStringLiteral("NEV"));
    groupFromEdit_->bind(groups, QStringLiteral("IDOTOL"));
    groupUntilEdit_->bind(groups, QStringLiteral("IDOIG"));
    operatorFromEdit_->bind(operators, QStringLiteral("IDOTOL"));
    operatorUntilEdit_->bind(operators, QStringLiteral("IDOIG"));
    ui::on(groupRadio_, &QRadioButton::clicked, this, &TZovozabeosztasfeltoltes::applyMode);
    ui::on(operatorRadio_, &QRadioButton::clicked, this, &TZovozabeosztasfeltoltes::applyMode);
    ui::on(okButton_, &QPushButton::clicked, this, &TZovozabeosztasfeltoltes::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TZovozabeosztasfeltoltes::onCancelClicked);
    // Sets the controls for the default Fill mode before anyone opens the window.
    applyMode();
}

TZovozabeosztasfeltoltes::~TZovozabeosztasfeltoltes() = default;

void TZovozabeosztasfeltoltes::openScheduleFill(int mode) {
    SetFillMode(mode);
    exec();
}

void TZovozabeosztasfeltoltes::SetFillMode(int mode) {
    // The check comes before the cast, so mode_ holds only the two known values: 1 switches to
    // clearing, while 2 changes nothing.
    if (mode != 0 && mode != 1) return;
    mode_ = static_cast<FillMode>(mode);
    applyMode();
}

void TZovozabeosztasfeltoltes::applyMode() {
    // With the group radio on and Fill chosen, the group list is enabled and only the group's two
    // time fields show. When clearing, the time fields and their labels are hidden and just the
    // list choice remains.
    const bool group = groupRadio_->isChecked();
    const bool fill = mode_ == FillMode::Fill;
    groupList_->setEnabled(group);
    operatorList_->setEnabled(!group);
    fromTimeLabel_->setVisible(fill);
    untilTimeLabel_->setVisible(fill);
    groupFromEdit_->setVisible(fill && group);
    groupUntilEdit_->setVisible(fill && group);
    operatorFromEdit_->setVisible(fill && !group);
    operatorUntilEdit_->setVisible(fill && !group);
}

void TZovozabeosztasfeltoltes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and must not reset the open form.
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozabeosztasfeltoltes::FormShow() {
    const ReportPeriod period = ChosenPeriod(dm_);
    // A yearName of 2024 and a monthName of május give "2024. május".
    monthLabel_->setText(period.yearName + QStringLiteral(". ") + period.monthName);
    // Both datasets are opened before the combo boxes reload their rows from them.
    OpenedList(lists_.operators());
    OpenedList(data_.groups());
    groupList_->reload();
    operatorList_->reload();
    applyMode();
    okButton_->setEnabled(true);
    okButton_->setFocus();
}

void TZovozabeosztasfeltoltes::storeHours() {
    // Both datasets are posted whichever radio is on, since hours may have been typed before the
    // choice was switched. Both callers wrap this in an ActionGuard.
    PostIfEditing(lists_.operators());
    PostIfEditing(data_.groups());
}

void TZovozabeosztasfeltoltes::onOkClicked() {
    const ReportPeriod period = ChosenPeriod(dm_);
    const bool group = groupRadio_->isChecked();
    bool done = false;
    {
        // The disabled button keeps a second click from starting the same fill while this one
        // runs.
        ui::ButtonDisabler disabled(okButton_);
        ui::BusyCursor busy;
        // The hours typed here and the month's schedule land together or not at all.
        done = ui::runGuarded([&] {
            db::ActionGuard guard(dm_.connection());
            storeHours();
            const QVariant chosenGroup = data_.groups().field(QStringLiteral("AZON"));
            const QVariant chosenOperator = lists_.operators().field(QStringLiteral("AZON"));
            // Both keys are passed on, and the group flag tells which of them counts.
            FillScheduleMonth(dm_, mode_, period.yearKey, period.monthKey, {group, chosenGroup, chosenOperator});
            guard.commit();
        });
        // The refresh has its own guard after the commit, so its failure neither undoes the stored
        // month nor keeps the window open.
        if (done && afterFill_) ui::runGuarded(afterFill_);
    }
    // After a failure the window stays open for another try. accept() does not pass through
    // reject(), so the hours are not stored a second time.
    if (done) accept();
}

// Escape reaches the same reject() override, so it stores the typed hours just as the button does.
void TZovozabeosztasfeltoltes::onCancelClicked() { reject(); }

void TZovozabeosztasfeltoltes::reject() {
    {
        ui::BusyCursor busy;
        ui::runGuarded([this] {
            db::ActionGuard action(dm_.connection());
            storeHours();
            action.commit();
        });
    }
    // The base version does the closing, and it runs whether or not the hours could be stored.
    QDialog::reject();
}

}  // namespace zovoza
