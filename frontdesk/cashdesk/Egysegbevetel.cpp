/*
 * Shows one month of a unit's revenue rows in two grids over the same dataset, and stores what was
 * typed before other rows are loaded or the window is left. Each showing runs showBook, which
 * opens the lists, notes the program's unit and warehouse, goes to today's year and month and
 * loads the days. Choosing a year or month goes through ReloadRevenueDays, which stores first and
 * loads after; an event filter on the three lists stores even earlier. Both ways out end in
 * onExitClicked, which puts the noted unit and warehouse back before closing.
 */
#include "frontdesk/cashdesk/Egysegbevetel.h"

#include "ui_Egysegbevetel.h"

#include "core/ProgramRows.h"
#include "core/SessionRows.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/UnitBookGrid.h"
#include "frontdesk/cashdesk/UnitBookRules.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QEvent>
#include <QPushButton>
#include <QScreen>

namespace kelvora {

namespace {

// The same six fields close kFullColumns, so a renamed field has to change in both places.
const QStringList kRateColumns{QStringLiteral("KASSZA1AFA"), QStringLiteral("KASSZA2AFA"), QStringLiteral("KASSZA3AFA"),
                               QStringLiteral("KASSZA4AFA"), QStringLiteral("AU1AFA"),     QStringLiteral("AU2AFA")};

struct Column {
    const char* field;
    const char* title;
};

// The order here is the order in the grids. Titles carry their own numbering: field KASSZA3 stands
// under "KASSZA2_18%", so a column has to be looked up by its field and not by the digit in its
// title.
constexpr Column kFullColumns[] = {{"HANYADIKA", "H"},
                                   {"MEGNEV", "NAPOK"},
                                   {"KASSZA1", "KASSZA1_18%"},
                                   {"KASSZA2", "KASSZA1_25%"},
                                   {"FORGALOM1", "FORGALOM1"},
                                   {"KASSZA3", "KASSZA2_18%"},
                                   {"KASSZA4", "KASSZA2_25%"},
                                   {"FORGALOM2", "FORGALOM2"},
                                   {"AU", "AU_18%"},
                                   {"AU2", "AU_25%"},
                                   {"KASSZAJO", "JÓ"},
                                   {"MEGJEGY", "MEGJEGYZÉS"},
                                   {"KASSZA1AFA", "KASSZA1ÁFA1"},
                                   {"KASSZA2AFA", "KASSZA1ÁFA2"},
                                   {"KASSZA3AFA", "KASSZA2ÁFA1"},
                                   {"KASSZA4AFA", "KASSZA2ÁFA2"},
                                   {"AU1AFA", "AUÁFA1"},
                                   {"AU2AFA", "AUÁFA2"}};

// Fills one grid from kFullColumns: all 18 columns with turnover, 16 without, as the two fields
// starting with FORGALOM are skipped. Fields and titles grow in step, so a skipped column must be
// left out of both. Model and delegate are children of the grid and live as long as it does;
// setItemDelegate alone would not take ownership.
void showColumns(ui::TAutosizeDBGrid* grid, db::Dataset* days, db::Dataset* rates, bool withTurnover) {
    auto* model = new UnitBookModel(days, kRateColumns, {QStringLiteral("KASSZAJO")}, grid);
    QStringList fields, titles;
    for (const Column& c : kFullColumns) {
        const QString field = QString::fromUtf8(c.field);
        if (!withTurnover && field.startsWith(QLatin1String("FORGALOM"))) continue;
        fields << field;
        titles << QString::fromUtf8(c.title);
    }
    model->setColumns(fields, titles);
    grid->setDatasetModel(model);
    auto* delegate = new UnitBookDelegate(rates, true, {}, grid);
    delegate->setEnterMovesOn(true);
    grid->setItemDelegate(delegate);
}

// The month's days with all their figures want the room: `wanted`, as far as the screen holds
// it with the window's frame, in its middle.
void fitToScreen(QDialog* dialog, QSize wanted) {
    const QScreen* screen = dialog->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(), wanted);
    // Room left for the window's border and title bar, since resize counts only the inside. On a
    // free area of 1280x720 the limit is 1264x672, so a wanted 1300x700 becomes 1264x672; on
    // 1920x1040 it stays 1300x700.
    constexpr QSize kFrame(16, 48);
    dialog->resize(wanted.boundedTo(room.size() - kFrame));
    dialog->move(room.center() - dialog->rect().center());
}

}  // namespace

TEgysegbevetel::TEgysegbevetel(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock,
                               QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), clock_(clock), data_(dm),
      ui_(std::make_unique<Ui::Egysegbevetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegbevetel"));
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    monthList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    fullGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    partGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    correctBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox1");
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TEgysegbevetel::onExitClicked);
    // The activated signal comes only from the user's choice, so setting the lists from code in
    // showChosenRows does not load the days a second time.
    ui::on(yearList_, &QComboBox::activated, this, &TEgysegbevetel::onPeriodChosen);
    ui::on(monthList_, &QComboBox::activated, this, &TEgysegbevetel::onPeriodChosen);
    // Typed figures are stored before another unit, year or month is chosen: following the
    // unit would otherwise drop them.
    for (QWidget* list :
         {static_cast<QWidget*>(unitList_), static_cast<QWidget*>(yearList_), static_cast<QWidget*>(monthList_)})
        list->installEventFilter(this);
    unitList_->setMinimumWidth(200);
    // Every month's and year's name whole in its list.
    for (QComboBox* list : {static_cast<QComboBox*>(yearList_), static_cast<QComboBox*>(monthList_)})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fitToScreen(this, QSize(1300, 700));
}

TEgysegbevetel::~TEgysegbevetel() = default;

void TEgysegbevetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { showBook(); });
}

void TEgysegbevetel::showBook() {
    db::Dataset& units = data_.opened(data_.units());
    units.fetchAll();
    db::Dataset& years = data_.opened(data_.years());
    db::Dataset& months = data_.opened(data_.months());
    months.fetchAll();
    data_.opened(data_.groups());
    // Noted anew on each showing, before the user can choose another unit here; onExitClicked
    // restores from these two values.
    keptUnit_ = ProgramUnit(windows_);
    keptWarehouse_ = ProgramWarehouse(windows_);
    const QDate today = clock_.now().date();
    // A missing year only warns. The window still opens, with the row the years dataset then
    // stands on.
    if (!data_.locateYear(today.year())) ui::Messages::warning(YearMissingMessage(today.year()));
    // The months are keyed by calendar number: in March the row with AZON 3 is sought.
    months.locate(QStringLiteral("AZON"), today.month());
    unitList_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    yearList_->bindList(&years, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    monthList_->bindList(&months, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The lists must show their rows before the days are loaded, because ReloadRevenueDays takes
    // year and month from the lists and not from the datasets.
    showChosenRows();
    ReloadRevenueDays();
    db::Dataset& days = data_.revenueDays();
    // Done at the first showing only: showColumns creates a model and a delegate on each call, and
    // repeated calls would pile them up under the grids.
    if (!wired_) {
        wired_ = true;
        db::Dataset& rates = data_.vatRates();
        showColumns(fullGrid_, &days, &rates, true);
        showColumns(partGrid_, &days, &rates, false);
        correctBox_->bind(&days, QStringLiteral("KASSZAJO"));
    }
    fullGrid_->AutoSizeColumns();
    partGrid_->AutoSizeColumns();
    fullGrid_->setFocus();
}

// Makes each list show the row its dataset already stands on. Signals are blocked because nothing
// new is being chosen. A key that is not in the list gives index -1, which leaves the list without
// a selection.
void TEgysegbevetel::showChosenRows() {
    for (auto [list, rows] :
         {std::pair{unitList_, &data_.units()}, {yearList_, &data_.years()}, {monthList_, &data_.months()}}) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(list->findData(UnitBookData::currentKey(*rows)));
    }
}

void TEgysegbevetel::ReloadRevenueDays() {
    // Must come before the load, which brings in the rows of another period. If storing throws,
    // the load is not reached and the rows typed into stay.
    data_.store(data_.revenueDays());
    data_.loadRevenueDays(yearList_->currentData(), monthList_->currentData());
}

void TEgysegbevetel::onPeriodChosen() { ReloadRevenueDays(); }

bool TEgysegbevetel::eventFilter(QObject* watched, QEvent* event) {
    // A click gives the list the focus before the grid hears the press that leaves a row Down
    // appended: the grid drops that row untyped, refuses it lacking a value, or lets the press store it.
    const bool appending = fullGrid_->fillsAppendedRow() || partGrid_->fillsAppendedRow();
    // A mouse press stores in either case, while focus alone, for instance by Tab, stores only
    // when neither grid is filling an appended row. The event goes on to the list whether or not
    // the storing succeeded.
    if ((event->type() == QEvent::FocusIn && !appending) || event->type() == QEvent::MouseButtonPress)
        ui::runGuarded([this] { data_.store(data_.revenueDays()); });
    return QDialog::eventFilter(watched, event);
}

// Leaves in a fixed order: open cells, then the rows, then the program's unit. The first two can
// stop the exit; a failed restore cannot, as its result is not looked at.
void TEgysegbevetel::onExitClicked() {
    ui::BusyCursor busy;
    // A figure still in its cell is stored with the rest, or refused there, the window kept.
    if (!TakeOpenCell(fullGrid_) || !TakeOpenCell(partGrid_)) return;
    // What cannot be stored keeps the window open with it, the reason shown.
    if (!ui::runGuarded([this] { data_.store(data_.revenueDays()); })) return;
    // Later sales and till rows go with the program's own unit, not the one looked at here.
    ui::runGuarded([this] {
        RestoreUnit(dm_, keptUnit_);
        RestoreWarehouse(dm_, keptWarehouse_);
    });
    QDialog::accept();
}

// Escape and the title bar's close button arrive here, so they store, and can be held back, just
// like the exit button. The dialog's result is Accepted in these cases too.
void TEgysegbevetel::reject() { onExitClicked(); }

}  // namespace kelvora
