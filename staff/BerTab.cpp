/*
 * Shows one employee's wage row for a month, lets its hours and rates be edited, and works out the
 * products and the total. The datasets are reached through StaffData and the chosen employee is
 * shared with the TDolgozoTab page, so a choice here is passed on there through chooseOperator().
 * Choosing a group, month or employee reloads or repositions the lists first, and then
 * SumPayrollItems() and applyPaidOutLock() bring the figures and the lock into line. The same two
 * methods also answer the wage dataset's own signals, so a row change from elsewhere refreshes the
 * page too.
 */
#include "staff/BerTab.h"

#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/StoredTick.h"
#include "staff/DolgozoTab.h"
#include "staff/MonthSchedule.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "staff/StaffLists.h"
#include "staff/StaffNumbers.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"
#include "staff/WageRows.h"
#include "ui_BerTab.h"

namespace zovoza {

using kelvora::designed;

// Reads the current wage row through a column lookup handed to WageFiguresOf(). A closed or empty
// wage list gives default figures, and so does a wage row whose HONAPOKAZON differs from the
// current month's AZON: with month 5 current and the list standing on a row of month 4, the row is
// ignored.
WageFigures ChosenWageFigures(db::DataModule& dm) {
    WageFigures w;
    const StaffData data(dm);
    db::Dataset& ber = data.wages();
    db::Dataset& honapok = data.months();
    if (!ber.isOpen() || ber.recNo() == 0) return w;
    // A month without a wage row counts nothing, whichever row the list stands on.
    if (honapok.isOpen() && honapok.recNo() > 0 &&
        ber.field(QStringLiteral("HONAPOKAZON")).toInt() != honapok.field(QStringLiteral("AZON")).toInt())
        return w;
    return WageFiguresOf([&](const QString& column) { return ber.field(column); });
}

TBerTab::TBerTab(db::DataModule& dm, StaffSession& session, StaffLists& lists, TDolgozoTab& employees, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BerTab>()), dm_(dm), data_(dm), session_(session), lists_(lists),
      employees_(employees) {
    ui_->setupUi(this);
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox18");
    monthList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox19");
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox20");
    employeeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox21");
    allEmployeesList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox22");
    allEmployeesCheck_ = designed<QCheckBox>(this, "CheckBox1");
    groupLabel_ = designed<QLabel>(this, "Label70");
    employeeLabel_ = designed<QLabel>(this, "Label71");
    paidOutCheck_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox2");
    hoursEdit_ = designed<TStaffNumberEdit>(this, "DBEdit20");
    hourlyRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit21");
    monthlyRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit22");
    overtimeHoursEdit_ = designed<TStaffNumberEdit>(this, "DBEdit23");
    overtimeRateEdit_ = designed<TStaffNumberEdit>(this, "DBEdit24");
    bookedItemsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid6");
    printButton_ = designed<QPushButton>(this, "BitBtn20");
    scheduledHoursLabel_ = designed<QLabel>(this, "Panel4");
    scheduledOvertimeLabel_ = designed<QLabel>(this, "Panel5");
    hourlyProductEdit_ = designed<QLineEdit>(this, "Edit20");
    overtimeProductEdit_ = designed<QLineEdit>(this, "Edit21");
    supplementEdit_ = designed<QLineEdit>(this, "Edit22");
    weekendEdit_ = designed<QLineEdit>(this, "Edit23");
    finesEdit_ = designed<QLineEdit>(this, "Edit24");
    deductionsEdit_ = designed<QLineEdit>(this, "Edit25");
    allowancesEdit_ = designed<QLineEdit>(this, "Edit26");
    totalEdit_ = designed<QLineEdit>(this, "Edit27");
    payBox_ = designed<QGroupBox>(this, "GroupBox13");
    db::Dataset* ber = &data_.wages();
    employeeList_->bindList(&data_.wageOperators(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    // Two lists offer employees: employeeList_ shows the operators loaded for the payroll,
    // allEmployeesList_ the shared operator list. onAllEmployeesClicked() shows one of them at a
    // time, and both lead to employeeChosen().
    allEmployeesList_->bindList(&lists_.operators(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    allEmployeesList_->hide();
    ui::on(employeeList_, qOverload<int>(&QComboBox::activated), this,
           [this](int index) { employeeChosen(employeeList_->itemData(index).toInt()); });
    ui::on(allEmployeesList_, qOverload<int>(&QComboBox::activated), this,
           [this](int index) { employeeChosen(allEmployeesList_->itemData(index).toInt()); });
    ui::on(allEmployeesCheck_, &QCheckBox::clicked, this, [this] { onAllEmployeesClicked(); });

    paidOutCheck_->bind(ber, QStringLiteral("KIFIZETVE"));
    ui::CommitEachTick(paidOutCheck_);
    // The lock is worked out from KIFIZETVE in the wage row rather than from the tick box, so the
    // tick has to reach the dataset before it can take effect.
    ui::on(paidOutCheck_, &QCheckBox::clicked, this, [this] { applyPaidOutLock(); });
    const struct {
        TStaffNumberEdit* edit;
        const char* field;
        const char* caption;
        const db::Decimal* most;  // a wage's bound; hours have only the column's
    } numbers[] = {{hoursEdit_, "ORASZAM", "Óraszám", nullptr},
                   {hourlyRateEdit_, "NETTOORABER", "Órabér", &kMostHourlyWage},
                   {monthlyRateEdit_, "NETTOHAVIBER", "Havibér", &kMostMonthlyWage},
                   {overtimeHoursEdit_, "TULORASZAM", "Túlóraszám", nullptr},
                   {overtimeRateEdit_, "NETTOTULORABER", "Túlórabér", &kMostHourlyWage}};
    for (const auto& n : numbers) {
        TStaffNumberEdit* edit = n.edit;
        edit->bind(ber, QString::fromLatin1(n.field));
        edit->setCaption(QString::fromUtf8(n.caption));
        // A null bound leaves the two hour fields without an extra limit here; the three rates get
        // theirs.
        if (n.most) edit->setMost(*n.most);
        // The month's products and total must still be numbers the pay can be stored as.
        edit->setCheck([this, field = QString::fromLatin1(n.field),
                        caption = QString::fromUtf8(n.caption)](const db::Decimal& value) {
            db::Dataset& row = data_.wages();
            // An empty message accepts the value, so without a wage row there is nothing to
            // refuse.
            if (!row.isOpen() || row.recNo() == 0) return QString();
            // The row is totalled as if the typed value were already stored. With 2000 typed as
            // the hourly rate, NETTOORABER yields 2000 while the other columns still come from the
            // dataset, so an oversized month is caught before it is written.
            const WageFigures figures = WageFiguresOf([&](const QString& column) {
                return column == field ? QVariant::fromValue(value) : row.field(column);
            });
            // The namespace is spelled out because the member SumPayrollItems() would otherwise
            // hide the free function of the same name.
            return zovoza::SumPayrollItems(figures).tooLarge
                       ? caption + QStringLiteral(": ezzel a havi bér túl nagy lenne, nem tárolható!")
                       : QString();
        });
        // Each typed figure is stored and counted at once.
        ui::on(edit, &TStaffNumberEdit::valueWritten, this, [this] {
            // Storing is guarded by itself and the sums are taken afterwards, so they are read
            // from the wage row and not from the edit field.
            ui::runGuarded([this] { db::StoreEdits(data_.wages()); });
            SumPayrollItems();
        });
    }
    // Moving to another wage row and reloading the rows arrive as two different signals; both must
    // refresh the sums and the lock, or the page would keep the previous row's state.
    ui::on(ber, &db::Dataset::currentChanged, this, [this] {
        SumPayrollItems();
        applyPaidOutLock();
    });
    ui::on(ber, &db::Dataset::rowsReset, this, [this] {
        SumPayrollItems();
        applyPaidOutLock();
    });
    bookedItemsGrid_->setDataset(&data_.wageItems());
    bookedItemsGrid_->datasetModel()->setColumns(
        {QStringLiteral("OSSZEG"), QStringLiteral("MEGJEGY"), QStringLiteral("MEGJEGY2"), QStringLiteral("BUNTETES"),
         QStringLiteral("DATUM")},
        {QStringLiteral("ÖSSZEG"), QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGYZÉS"),
         QStringLiteral("BÜNTETÉS"), QStringLiteral("DÁTUM")});
    bookedItemsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bookedItemsGrid_->setItemDelegate(new StaffGridDelegate(bookedItemsGrid_));
    ui::on(printButton_, &QPushButton::clicked, this, [this] {
        // The button stays disabled until this handler ends, that is, until openDialog() has
        // returned. The dialog is looked up at the click, so setPrintDialog() may be called after
        // construction.
        ui::ButtonDisabler disabled(printButton_);
        ui::runGuarded([this] { print_->openDialog(); });
    });
    // The schedule's hours and overtime of the month, beside the wage row's own.
    scheduledHoursLabel_->clear();
    scheduledOvertimeLabel_->clear();
}

// Both labels are cleared before anything else, so an early return or a failed read leaves them
// blank instead of showing the hours of the row displayed before.
void TBerTab::showScheduleHours() {
    scheduledHoursLabel_->clear();
    scheduledOvertimeLabel_->clear();
    db::Dataset& ber = data_.wages();
    if (session_.yearMissing || !ber.isOpen() || ber.recNo() == 0) return;
    ui::runGuarded([&] {
        ReportPeriod period;
        // Year, month and employee are taken from the wage row itself and not from the selectors,
        // so the scheduled hours belong to the same row as the figures beside them.
        period.yearKey = ber.field(QStringLiteral("EVEKAZON")).toInt();
        period.monthKey = ber.field(QStringLiteral("HONAPOKAZON")).toInt();
        const ScheduleFigures f = ReadMonthHours(dm_, period, ber.field(QStringLiteral("ALKAZON")).toInt());
        scheduledHoursLabel_->setText(QString::number(f.workedHours));
        scheduledOvertimeLabel_->setText(QString::number(f.overtime));
    });
}

TBerTab::~TBerTab() = default;

void TBerTab::reloadSelectors() {
    // Lists are reloaded and moved in code, so the combo boxes have to be read again to show the
    // current rows.
    for (ui::DBLookupComboBox* c : {groupList_, monthList_, yearList_, employeeList_, allEmployeesList_}) c->reload();
}

void TBerTab::showPage() {
    ui::runGuarded([this] {
        // The steps build on each other: the active operators are listed first, then the group is
        // located, then the payroll employees and wage rows are loaded. The selectors are reloaded
        // last so that they show the result.
        employees_.ensureActiveList();
        // The group of the employment period chosen on the "Dolgozó" page (the latest).
        db::Dataset& periods = data_.employmentPeriods();
        if (periods.isOpen() && periods.recNo() > 0)
            data_.groups().locate(QStringLiteral("AZON"), periods.field(QStringLiteral("ALKCSOPAZON")));
        if (!session_.yearMissing) {
            ReloadPayrollEmployees(dm_, employees_.chosenOperator());
            LoadWageRows(dm_);
        }
        // Called for its visibility rules, so the page opens with the employee list that matches
        // the tick box.
        onAllEmployeesClicked();
        reloadSelectors();
    });
    // Stands after the guarded block rather than inside it, so the figures and the lock are
    // brought up to date even when a reload fails.
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::groupChosen() {
    ui::runGuarded([this] {
        // A pending wage edit is posted before the rows under it are replaced.
        PostIfEditing(data_.wages());
        ReloadPayrollEmployees(dm_, employees_.chosenOperator());
        db::Dataset& list = data_.wageOperators();
        // After the reload, the employee on whom the new payroll list stands becomes the chosen
        // operator. An empty group keeps the previous operator.
        if (list.recNo() > 0) {
            following_ = true;
            employees_.chooseOperator(list.field(QStringLiteral("AZON")).toInt());
            following_ = false;
        }
        if (!session_.yearMissing) LoadWageRows(dm_);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::monthChosen() {
    ui::runGuarded([this] {
        // The operator stays the same here; the payroll employees and wage rows are read again for
        // the month now current.
        ReloadPayrollEmployees(dm_, employees_.chosenOperator());
        if (!session_.yearMissing) LoadWageRows(dm_);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

// A new year needs the same reloads as a new month.
void TBerTab::yearChosen() { monthChosen(); }

void TBerTab::operatorChanged() {
    // Set while this page itself calls chooseOperator(), which ends by emitting operatorChosen. If
    // that signal leads back here, the call returns at once, so the page does not react to its own
    // choice.
    if (following_) return;
    ui::runGuarded([this] {
        const int chosen = lists_.chosenOperator();
        db::Dataset& list = data_.wageOperators();
        // Key 0 means that no operator is chosen, and the list then keeps its position.
        if (chosen && list.isOpen()) list.locate(QStringLiteral("AZON"), chosen);
        reloadSelectors();
    });
}

void TBerTab::employeeChosen(int key) {
    ui::runGuarded([&] {
        // The edit is posted while the old employee's row is still current; chooseOperator() may
        // move the wage list to another row.
        PostIfEditing(data_.wages());
        following_ = true;
        employees_.chooseOperator(key);
        following_ = false;
        data_.wageOperators().locate(QStringLiteral("AZON"), key);
        reloadSelectors();
    });
    SumPayrollItems();
    applyPaidOutLock();
}

void TBerTab::onAllEmployeesClicked() {
    // The group applies to the payroll list alone, so its selector and label disappear together
    // with employeeList_ when the full operator list is offered.
    const bool all = allEmployeesCheck_->isChecked();
    groupList_->setVisible(!all);
    employeeList_->setVisible(!all);
    employeeLabel_->setVisible(!all);
    groupLabel_->setVisible(!all);
    allEmployeesList_->setVisible(all);
    reloadSelectors();
}

// Refreshes the scheduled hours and the figures of the current wage row. When the sum is too
// large, the two products and the total show kFigureTooLarge, while the supplement, weekend,
// fines, deductions and allowances are still shown as they stand in the row. Without a year the
// method returns and leaves the fields untouched.
void TBerTab::SumPayrollItems() {
    if (session_.yearMissing) return;
    showScheduleHours();
    const WageFigures row = ChosenWageFigures(dm_);
    const PayrollSum sum = zovoza::SumPayrollItems(row);
    hourlyProductEdit_->setText(sum.tooLarge ? kFigureTooLarge : PlainFigure(sum.hourlyProduct));
    overtimeProductEdit_->setText(sum.tooLarge ? kFigureTooLarge : PlainFigure(sum.overtimeProduct));
    supplementEdit_->setText(PlainFigure(row.supplement));
    weekendEdit_->setText(PlainFigure(row.weekend));
    finesEdit_->setText(PlainFigure(row.fines));
    deductionsEdit_->setText(PlainFigure(row.deductions));
    allowancesEdit_->setText(PlainFigure(row.allowances));
    totalEdit_->setText(sum.tooLarge ? kFigureTooLarge : PlainFigure(sum.total));
    // The part of the pay that does not count is greyed.
    hourlyProductEdit_->setStyleSheet(row.monthly ? QStringLiteral("background-color: #C0C0C0;")
                                                  : QStringLiteral("background-color: white;"));
    monthlyRateEdit_->setStyleSheet(row.monthly ? QStringLiteral("background-color: white;")
                                                : QStringLiteral("background-color: #C0C0C0;"));
}

// The pay box is disabled when KIFIZETVE of the current row is "T". A closed or empty wage list
// counts as unpaid, so the box is then enabled.
void TBerTab::applyPaidOutLock() {
    db::Dataset& ber = data_.wages();
    const bool paid =
        ber.isOpen() && ber.recNo() > 0 && ber.field(QStringLiteral("KIFIZETVE")).toString() == QLatin1String("T");
    payBox_->setEnabled(!paid);
}

}  // namespace zovoza
