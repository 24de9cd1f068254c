/*
 * Shows and edits a group's month as eight employee columns side by side, each with a selector, a
 * tick, a grid of days and seven figures. The layout row of the chosen month and group says which
 * columns are shown and whose they are; selectLayoutRow finds it and sets layoutFound_, on which
 * the later steps depend. CountMonthWorkDays reopens the employee and day lists for the period,
 * and ShowScheduleColumns then places each list on its employee and refreshes the figures, so it
 * has to run last. Edits are posted before figures are computed or the sheet is gathered, because
 * both read the database.
 */
#include "staff/MunkaidoTab.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RefusingCellDelegate.h"
#include "shared/StoredTick.h"
#include "staff/FinancialYear.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffForms.h"
#include "staff/StaffRoles.h"
#include "staff/StaffSession.h"
#include "staff/StaffStartup.h"
#include "ui_MunkaidoTab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

namespace zovoza {

using kelvora::designed;

namespace {

// Grid columns: "H", "TÓL", "N", "IG".
const QStringList kDayFields = {QStringLiteral("HANYADIKA"), QStringLiteral("IDOTOL"), QStringLiteral("NAPTIPUSAZON"),
                                QStringLiteral("IDOIG")};
// Titles, kDayFields and columnKind go by the same column index: column 2 is NAPTIPUSAZON, titled
// "N", of kind Type.
const QStringList kDayTitles = {QStringLiteral("H"), QStringLiteral("TÓL"), QStringLiteral("N"), QStringLiteral("IG")};
// The order is that of the values array in RefreshScheduleFigures, which also picks out panels 3
// ("Hs") and 6 ("To") by number for the red colour.
const char* const kFigureKeys[7] = {"Es", "Et", "Lo", "Hs", "Lk", "Ln", "To"};

ScheduleColumn columnKind(int column) {
    switch (column) {
    case 1: return ScheduleColumn::From;
    case 2: return ScheduleColumn::Type;
    case 3: return ScheduleColumn::To;
    default: return ScheduleColumn::Day;
    }
}

// Draws a schedule cell in the colours of the calendar and of the consistency rule, and
// edits the times as typed text and the day type from the list of types.
class ScheduleCellDelegate : public ui::RefusingCellDelegate {
public:
    // Both tables are held by reference and belong to the page, so they must outlive the delegate.
    // A new month's calendar or reloaded day types therefore reach all eight grids without new
    // delegates.
    ScheduleCellDelegate(QObject* parent, const QHash<int, QString>& kinds, const QList<QPair<int, QString>>& types)
        : ui::RefusingCellDelegate(parent), kinds_(kinds), types_(types) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (!model) return QStyledItemDelegate::paint(painter, option, index);
        db::Dataset* ds = model->dataset();
        // The colour of one cell depends on the whole row, so the day, the type and both times are
        // fetched from the dataset whichever column is being painted.
        auto at = [&](const QString& field) { return ds->value(index.row(), ds->fieldIndex(field)); };
        const ScheduleCell cell{kinds_.value(at(QStringLiteral("HANYADIKA")).toInt()),
                                at(QStringLiteral("NAPTIPUSAZON")), !at(QStringLiteral("IDOTOL")).isNull(),
                                !at(QStringLiteral("IDOIG")).isNull(), bool(option.state & QStyle::State_Selected)};
        const CellStyle style = ScheduleCellStyle(columnKind(index.column()), cell);
        painter->save();
        painter->fillRect(option.rect, style.background);
        painter->setPen(style.text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, -1, 0), Qt::AlignLeft | Qt::AlignTop, text(index));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        switch (columnKind(index.column())) {
        // Without an editor the day number cannot be changed.
        case ScheduleColumn::Day: return nullptr;
        case ScheduleColumn::Type: {
            auto* types = new QComboBox(parent);
            // The short name is shown and the type's key travels as item data, which setModelData
            // writes back.
            for (const auto& [key, name] : types_) types->addItem(name, key);
            return types;
        }
        default: {
            // No validator: what is no time of day stays as typed, refused by the column's
            // name at the grid's door however the cell is left, never dropped key by key.
            auto* time = new QLineEdit(parent);
            // The column title is handed over here so that cellRefusal can name the column in its
            // message.
            guardCell(time, index.model()->headerData(index.column(), Qt::Horizontal).toString());
            return time;
        }
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // A type that is null or not in the list gives index -1, an empty choice, and setModelData
        // then leaves the cell as it was.
        if (auto* types = qobject_cast<QComboBox*>(editor))
            types->setCurrentIndex(types->findData(index.data(Qt::EditRole)));
        else if (auto* time = qobject_cast<QLineEdit*>(editor))
            time->setText(PrintedTime(index.data(Qt::EditRole)));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* types = qobject_cast<QComboBox*>(editor)) {
            if (types->currentIndex() >= 0) model->setData(index, types->currentData(), Qt::EditRole);
            return;
        }
        auto* time = qobject_cast<QLineEdit*>(editor);
        if (!time) return;
        const std::optional<QVariant> parsed = ParseScheduleTime(time->text());
        // A text that is no time of day is not written (the grid said why); the cell keeps its time.
        if (!parsed) return;
        // A time equal to the stored one is not written, so opening a cell and leaving it
        // unchanged makes no edit.
        if (*parsed != index.data(Qt::EditRole)) model->setData(index, *parsed, Qt::EditRole);
    }

protected:
    // An empty answer accepts the text. The parser is the one setModelData uses, so what is
    // accepted here is also what can be written.
    QString cellRefusal(const QLineEdit* time, const QString& title) const override {
        if (ParseScheduleTime(time->text())) return {};
        // Both arguments go into one arg call, so a "%1" typed by the user is shown as typed and
        // not replaced. The quoted text is cut to 40 characters.
        return QStringLiteral("\"%1\": \"%2\" nem érvényes időpont!").arg(title, time->text().trimmed().left(40));
    }

private:
    QString text(const QModelIndex& index) const {
        const ScheduleColumn kind = columnKind(index.column());
        // Hours and minutes: eight columns side by side fit the screen.
        if (kind == ScheduleColumn::From || kind == ScheduleColumn::To) return PrintedTime(index.data(Qt::EditRole));
        if (kind == ScheduleColumn::Day) return index.data(Qt::DisplayRole).toString();
        const QVariant type = index.data(Qt::EditRole);
        if (type.isNull()) return {};
        for (const auto& [key, name] : types_)
            if (key == type.toInt()) return name;
        // A key missing from the loaded types is drawn as an empty cell.
        return {};
    }

    const QHash<int, QString>& kinds_;
    const QList<QPair<int, QString>>& types_;
};

// The empty style sheet gives the panel back its ordinary colour.
void setRed(QLabel* panel, bool red) { panel->setStyleSheet(red ? QStringLiteral("color: #FF0000;") : QString()); }

}  // namespace

TMunkaidoTab::TMunkaidoTab(db::DataModule& dm, StaffSession& session, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::MunkaidoTab>()), dm_(dm), data_(dm), session_(session) {
    ui_->setupUi(this);
    fillButton_ = designed<QPushButton>(this, "BitBtn24");
    printButton_ = designed<QPushButton>(this, "BitBtn26");
    clearButton_ = designed<QPushButton>(this, "BitBtn27");
    workDaysLabel_ = designed<QLabel>(this, "Panel31");
    otherDaysLabel_ = designed<QLabel>(this, "Panel32");
    // Widget names are made from the column number: column 3 has "GroupBox23", "DBGrid13" and, for
    // the first figure, "PanelEs3". The form must keep these names.
    for (int n = 1; n <= 8; ++n) {
        Column& c = columns_[n - 1];
        c.box = designed<QGroupBox>(this, qPrintable(QStringLiteral("GroupBox2%1").arg(n)));
        c.selector = designed<ui::DBLookupComboBox>(this, qPrintable(QStringLiteral("DBLookupComboBox3%1").arg(n)));
        c.grid = designed<ui::TAutosizeDBGrid>(this, qPrintable(QStringLiteral("DBGrid1%1").arg(n)));
        c.shown = designed<ui::TMyDBCheckBox>(this, qPrintable(QStringLiteral("DBCheckBox1%1").arg(n)));
        for (int f = 0; f < 7; ++f)
            c.figures[f] = designed<QLabel>(
                this, qPrintable(QStringLiteral("Panel%1%2").arg(QLatin1String(kFigureKeys[f])).arg(n)));

        // The schedule rows exist for every day of the year: none is added or removed here.
        db::Dataset& schedule = days(n);
        db::DatasetOptions options = schedule.options();
        options.noInsert = true;
        options.noDelete = true;
        schedule.setOptions(options);
        c.grid->setDataset(&schedule);
        c.grid->datasetModel()->setColumns(kDayFields, kDayTitles);
        c.grid->setItemDelegate(new ScheduleCellDelegate(c.grid, calendarKinds_, dayTypes_));
        c.grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Double click is left out of the edit triggers because it steps the day type, as
        // connected below.
        c.grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        c.grid->verticalHeader()->hide();
        QFont title(QStringLiteral("Arial"));
        title.setBold(true);
        c.grid->horizontalHeader()->setFont(title);
        // Wide enough for a day number, a time and a day type's short name.
        const QFontMetrics fm(c.grid->font());
        // Widths are measured with the grid's own font, so they follow a change of font.
        const int time = fm.horizontalAdvance(QStringLiteral("00:00")) + 8;
        const int widths[4] = {fm.horizontalAdvance(QStringLiteral("31")) + 8, time,
                               fm.horizontalAdvance(QStringLiteral("FN")) + 10, time};
        for (int col = 0; col < 4; ++col) c.grid->setColumnWidth(col, widths[col]);
        c.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

        c.selector->bindList(&employees(n), QStringLiteral("AZON"), QStringLiteral("NEV"));
        // The activated signal comes from the user's choice only, so reloading the selector from
        // code does not count as choosing an employee.
        ui::on(c.selector, qOverload<int>(&QComboBox::activated), this,
               [this, n] { ui::runGuarded([this, n] { employeeChosen(n); }); });
        ui::CommitEachTick(c.shown);
        // The handler reads the tick from the layout row, not from the check box, so the tick must
        // already have reached the dataset.
        ui::on(c.shown, &QCheckBox::clicked, this,
               [this, n] { ui::runGuarded([this, n] { ShowScheduleColumns(n); }); });
        ui::on(c.grid, &QAbstractItemView::doubleClicked, this, [this, n] {
            ui::runGuarded([this, n] {
                nextDayType(n);
                RefreshScheduleFigures(n);
            });
        });
        // Connected after setDataset, since a view gets a new selection model along with a new
        // model. Only a change of column recomputes the figures; moving up or down within one
        // column does not run the procedure.
        ui::on(c.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
               [this, n](const QModelIndex& current, const QModelIndex& previous) {
                   if (previous.isValid() && current.column() != previous.column())
                       ui::runGuarded([this, n] { RefreshScheduleFigures(n); });
               });
    }
    // Both buttons open the same form and differ only in the mode passed: 1 from this one, 0 from
    // the next.
    ui::on(clearButton_, &QPushButton::clicked, this, [this] { openFill(1, clearButton_); });
    ui::on(fillButton_, &QPushButton::clicked, this, [this] { openFill(0, fillButton_); });
    ui::on(printButton_, &QPushButton::clicked, this, [this] {
        if (!ui::buttonAllowed(printButton_)) return;
        ui::ButtonDisabler disabled(printButton_);
        ui::runGuarded([this] { print_->openDialog(); });
    });
    selectLayoutRow();
}

TMunkaidoTab::~TMunkaidoTab() = default;

db::Dataset& TMunkaidoTab::employees(int n) { return data_.scheduleOperators(n); }
db::Dataset& TMunkaidoTab::days(int n) { return data_.scheduleDays(n); }

void TMunkaidoTab::openFill(int mode, QWidget* button) {
    if (!ui::buttonAllowed(qobject_cast<QAbstractButton*>(button))) return;
    ui::ButtonDisabler disabled(button);
    ui::BusyCursor busy;
    // Pending edits are stored before the form opens, so the filling starts from what the page
    // shows.
    leavePage();
    ui::runGuarded([&] { fill_->openScheduleFill(mode); });
}

void TMunkaidoTab::loadDayTypes() {
    db::Dataset& types = data_.dayKinds();
    if (!types.isOpen()) types.open();
    types.fetchAll();
    // The list is emptied and refilled in place because the delegates hold a reference to it. Its
    // order is also the order in which a double click steps through the types.
    dayTypes_.clear();
    const int key = types.fieldIndex(QStringLiteral("AZON")), name = types.fieldIndex(QStringLiteral("ROVIDMEGNEV"));
    for (int r = 0; r < types.recordCount(); ++r)
        dayTypes_.append({types.value(r, key).toInt(), types.value(r, name).toString().trimmed()});
}

// Does nothing while the database is detached. The day types and employee lists come first, then
// the month's data and the layout row, and the columns last; 9 stands for all eight of them.
void TMunkaidoTab::showPage() {
    if (!dm_.connection().isAttached()) return;
    loadDayTypes();
    for (int n = 1; n <= 8; ++n)
        if (!employees(n).isOpen()) employees(n).open();
    CountMonthWorkDays();
    selectLayoutRow();
    ShowScheduleColumns(9);
}

void TMunkaidoTab::leavePage() {
    if (!dm_.connection().isAttached()) return;
    // One action covers all eight day lists and the layout, with a single commit at the end.
    db::ActionGuard action(dm_.connection());
    for (int n = 1; n <= 8; ++n) {
        // A cell still being typed into is taken over as Enter would.
        if (QWidget* editor = grid(n)->indexWidget(grid(n)->currentIndex())) {
            // The typed text has to reach the dataset before the post below, otherwise only the
            // earlier cell values would be stored.
            emit grid(n)->itemDelegate()->commitData(editor);
            emit grid(n)->itemDelegate()->closeEditor(editor);
        }
        PostIfEditing(days(n));
    }
    PostIfEditing(data_.groupLayout());
    action.commit();
}

// The chosen group is stored before its layout row is looked up. The month's day counts are not
// read again, as they take only year and month.
void TMunkaidoTab::groupChosen() {
    db::StoreEdits(data_.groups());
    selectLayoutRow();
    ShowScheduleColumns(9);
}

// The columns come last because they need both the layout row found first and the lists that
// CountMonthWorkDays reopens.
void TMunkaidoTab::monthChosen() {
    selectLayoutRow();
    CountMonthWorkDays();
    ShowScheduleColumns(9);
}

void TMunkaidoTab::yearChosen() { monthChosen(); }

void TMunkaidoTab::selectLayoutRow() {
    layoutFound_ = false;
    db::Dataset& layout = data_.groupLayout();
    db::Dataset& months = data_.months();
    db::Dataset& groups = data_.groups();
    if (dm_.connection().isAttached() && layout.isOpen() && months.isOpen() && months.recNo() > 0 && groups.isOpen() &&
        groups.recNo() > 0) {
        // Pending changes belong to the row being left, so they are posted before the locate moves
        // away from it.
        PostIfEditing(layout);
        layoutFound_ = layout.locate({QStringLiteral("HONAPOKAZON"), QStringLiteral("ALKCSOPAZON")},
                                     {months.field(QStringLiteral("AZON")), groups.field(QStringLiteral("AZON"))});
    }
    // Without the row of this month and group the columns stand on nothing: whatever row
    // the layout list stands on belongs to another month or group, and its employees are
    // not to be typed into here.
    for (int n = 1; n <= 8; ++n) {
        Column& c = columns_[n - 1];
        c.shown->bind(layoutFound_ ? &layout : nullptr, QStringLiteral("AKTIV%1").arg(n));
        c.shown->setEnabled(layoutFound_);
        if (!layoutFound_) {
            // Signals are blocked so that clearing the tick from code does not look like a user's
            // change.
            const QSignalBlocker block(c.shown);
            c.shown->setChecked(false);
        }
        c.selector->bind(layoutFound_ ? &layout : nullptr, QStringLiteral("ALKAZON%1").arg(n), &employees(n),
                         QStringLiteral("AZON"), QStringLiteral("NEV"));
    }
}

void TMunkaidoTab::CountMonthWorkDays() {
    if (session_.yearMissing) return;
    const QDate first = startup::ChosenMonthFirstDay(dm_);
    const QDate last = startup::ChosenMonthLastDay(dm_);
    // Without a valid first day the method leaves here, before the marks, lists and counts are
    // touched.
    if (!first.isValid()) return;
    // The marks are set before the lists are opened again, as the lists select employees by them.
    MarkEmployedInPeriod(dm_, first, last);
    const ReportPeriod period = ChosenPeriod(dm_);
    for (int n = 1; n <= 8; ++n) {
        db::Dataset& list = employees(n);
        list.close();
        // Employed in the group on some day of the month.
        list.setParam(QStringLiteral("Datumtol"), last);
        // The bounds cross, as a test for overlap needs: for April, Datumtol is the 30th and
        // Datumig the 1st. Someone who starts on the 20th is then listed although not employed on
        // the 1st.
        list.setParam(QStringLiteral("Datumig"), first);
        list.open();
        list.fetchAll();
    }
    for (int n = 1; n <= 8; ++n) {
        db::Dataset& schedule = days(n);
        // Each day list is closed first so that it reopens with the new year and month.
        schedule.close();
        schedule.setParam(QStringLiteral("Ev"), period.yearKey);
        schedule.setParam(QStringLiteral("Honap"), period.monthKey);
        schedule.open();
    }
    // Assigned into the same hash that the delegates refer to, so the next painting uses the new
    // month's colours.
    calendarKinds_ = MonthCalendarKinds(dm_, period.yearKey, period.monthKey);
    const MonthDayCounts counts = CountMonthDays(dm_, period.yearKey, period.monthKey);
    // Both counts are kept for the printed sheet; the free days also decide whether the "Hs"
    // figure turns red.
    monthWorkDays_ = counts.workDays;
    monthFreeDays_ = counts.otherDays;
    workDaysLabel_->setText(WorkDaysText(counts.workDays));
    otherDaysLabel_->setText(QString::number(counts.otherDays));
}

// A number from 1 to 8 refreshes that column and 9 refreshes all. Columns not ticked are hidden
// whatever the number, while other ticked ones stay as they are.
void TMunkaidoTab::ShowScheduleColumns(int n) {
    db::Dataset& layout = data_.groupLayout();
    for (int k = 1; k <= 8; ++k) {
        Column& c = columns_[k - 1];
        // layoutFound_ is tested first, so no field is read from a layout row of another month or
        // group.
        const bool shown =
            layoutFound_ && layout.field(QStringLiteral("AKTIV%1").arg(k)).toString().trimmed() == QLatin1String("T");
        if (!shown) {
            c.box->hide();
            continue;
        }
        if (k != n && n != 9) continue;
        db::Dataset& list = employees(k);
        const QVariant employee = layout.field(QStringLiteral("ALKAZON%1").arg(k));
        // The locate does more than test: it leaves the list on this employee, and
        // RefreshScheduleFigures and scheduleSheet later take the key from that row.
        c.hasEmployee = !session_.yearMissing && list.isOpen() && !employee.isNull() &&
                        list.locate(QStringLiteral("AZON"), employee);
        // An employee the month does not list leaves the column empty rather than showing
        // whoever the list stands on.
        if (!c.hasEmployee && days(k).isOpen()) days(k).close();
        if (c.hasEmployee && !days(k).isOpen()) days(k).open();
        // A month has at most 31 rows: all of them are read, shown or not yet.
        if (c.hasEmployee) days(k).fetchAll();
        c.selector->reload();
        c.box->show();
        RefreshScheduleFigures(k);
    }
    for (int k = 1; k <= 8; ++k)
        if (employees(k).isOpen()) employees(k).fetchAll();
}

// Unlike ShowScheduleColumns, this takes the employee from the row the list already stands on
// after the choice, without a new locate.
void TMunkaidoTab::employeeChosen(int n) {
    Column& c = columns_[n - 1];
    db::Dataset& layout = data_.groupLayout();
    // The chosen employee is stored in the layout at once.
    if (layoutFound_) db::StoreEdits(layout);
    db::Dataset& list = employees(n);
    c.hasEmployee = list.isOpen() && list.currentIndex() >= 0;
    if (c.hasEmployee && !days(n).isOpen()) days(n).open();
    if (c.hasEmployee) days(n).fetchAll();
    c.selector->reload();
    RefreshScheduleFigures(n);
}

void TMunkaidoTab::clearFigures(int n) {
    Column& c = columns_[n - 1];
    // The stored values are cleared along with the panels, so a print does not show the previous
    // employee's figures.
    c.values = {};
    for (QLabel* panel : c.figures) {
        panel->clear();
        setRed(panel, false);
    }
}

void TMunkaidoTab::RefreshScheduleFigures(int n) {
    Column& c = columns_[n - 1];
    db::Dataset& list = employees(n);
    // With no year, no employee or no current row there is nobody to compute for, and the panels
    // are emptied rather than left with old numbers.
    if (session_.yearMissing || !c.hasEmployee || !list.isOpen() || list.currentIndex() < 0) {
        clearFigures(n);
        return;
    }
    // The procedure works from stored rows, so an edited day must be posted before it runs;
    // ReadMonthHours then commits it.
    PostIfEditing(days(n));
    c.values = ReadScheduleFigures(dm_, ChosenPeriod(dm_), list.field(QStringLiteral("AZON")).toInt(), session_.now());
    const int values[7] = {c.values.vacationLeft, c.values.overtimeLeft, c.values.workedHours, c.values.freeDays,
                           c.values.bookedHours,  c.values.workedDays,   c.values.overtime};
    for (int f = 0; f < 7; ++f) {
        c.figures[f]->setText(QString::number(values[f]));
        // Red is taken off every panel first, since a figure may have come back within its limit.
        setRed(c.figures[f], false);
    }
    // The employee's free days are judged against the month's count from the calendar, the
    // overtime by itself.
    setRed(c.figures[3], FreeDaysAreRed(c.values.freeDays, monthFreeDays_));
    setRed(c.figures[6], OvertimeIsRed(c.values.overtime));
    // Cell colours depend on the row's type and times, so the whole grid is painted again after an
    // edit.
    c.grid->viewport()->update();
}

void TMunkaidoTab::reloadDays() {
    for (int n = 1; n <= 8; ++n) {
        if (days(n).isOpen()) {
            // The rows are read again but the cursor stays on its day; closed lists are left
            // closed.
            days(n).reopenKeepPosition();
            days(n).fetchAll();
        }
        columns_[n - 1].selector->reload();
        if (!column(n)->isHidden()) RefreshScheduleFigures(n);
    }
}

// Steps the current day to the type that NextDayType picks from the loaded keys. Without a current
// row or a next type the schedule is not put into edit mode.
void TMunkaidoTab::nextDayType(int n) {
    db::Dataset& schedule = days(n);
    if (!schedule.isOpen() || schedule.currentIndex() < 0) return;
    QList<int> keys;
    for (const auto& type : std::as_const(dayTypes_)) keys << type.first;
    const std::optional<int> next = NextDayType(keys, schedule.field(QStringLiteral("NAPTIPUSAZON")));
    if (!next) return;
    schedule.edit();
    schedule.setField(QStringLiteral("NAPTIPUSAZON"), *next);
    // Posted at once, so that the figures refreshed after a double click count the new type.
    schedule.post();
}

// Gathers the page for printing. Hidden columns keep their place in the array with shown false, so
// column 5 prints in the fifth position even when 4 is hidden.
ScheduleSheet TMunkaidoTab::scheduleSheet(const QString& site) {
    const ReportPeriod period = ChosenPeriod(dm_);
    ScheduleSheet sheet;
    db::Dataset& groups = data_.groups();
    if (groups.isOpen() && groups.recNo() > 0) sheet.group = groups.field(QStringLiteral("MEGNEV")).toString();
    sheet.yearName = period.yearName;
    sheet.monthName = period.monthName;
    sheet.site = site;
    sheet.workDays = monthWorkDays_;
    sheet.otherDays = monthFreeDays_;
    for (int n = 1; n <= 8; ++n) {
        const Column& c = columns_[n - 1];
        ScheduleSheetColumn& out = sheet.columns[n - 1];
        // isHidden tells only whether the box itself was hidden, so the answer holds even when the
        // page is not on screen.
        out.shown = !c.box->isHidden();
        if (!out.shown) continue;
        // ReadScheduleDays queries the database, so a pending edit must be posted to appear on
        // paper.
        PostIfEditing(days(n));
        // The figures are those last computed for the panels; the procedure is not run again for
        // printing.
        out.figures = c.values;
        // A shown column without an employee is printed with an empty name and no days.
        if (!c.hasEmployee) continue;
        db::Dataset& list = employees(n);
        out.name = list.field(QStringLiteral("NEV")).toString();
        out.days = ReadScheduleDays(dm_, period.yearKey, period.monthKey, list.field(QStringLiteral("AZON")));
    }
    return sheet;
}

}  // namespace zovoza
