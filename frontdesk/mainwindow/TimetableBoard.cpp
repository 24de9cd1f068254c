/*
 * Runs a booking board of up to six slots for one resource and one day. On a visible board a
 * change of date, resource or unit takes one path: LoadDay rereads the timetable and slot lists
 * that no longer match, ShowResource decides which slots appear, and SelectSlot binds the detail
 * fields to the first of them. slotNo_, counted from 1, is the selection that the handlers share
 * and pass on to the session. The current rows of the datasets are shared state as well, so moving
 * one changes what later calls read. Mouse presses come in through eventFilter, buttons through
 * signals.
 */
#include "frontdesk/mainwindow/TimetableBoard.h"

#include "shared/Connect.h"
#include "ui_TimetableBoard.h"

#include "core/MemberRoles.h"
#include "core/Session.h"
#include "core/ShiftRecords.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/mainwindow/BoardForm.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kelvora {

namespace {

const QColor kSilver(192, 192, 192);
// The order matters: SelectSlot binds detail edit i to column i, so this list has to match
// detailRoles in buildUi and the design's details. The slot grids show the same seven columns.
const char* const kListColumns[] = {"NEV", "EAN", "MEGNEV", "ALKALOM", "NEV1", "DATUM", "TEL"};

// Decodes UTF-8 despite its name, which the accented texts of the designs need.
QString latin(const char* s) { return QString::fromUtf8(s); }

// A column the dataset lacks counts as not set, as does any value other than "T".
bool flag(db::Dataset& d, int row, const char* field) {
    const int c = d.fieldIndex(QLatin1String(field));
    return c >= 0 && d.value(row, c).toString() == QLatin1String("T");
}

// Rows of a slot list, coloured by their state and their place against the slot's capacity.
class BookingRowDelegate : public ui::GridCellDelegate {
public:
    // The capacity comes as a function and not as a number, because ShowResource and
    // cyclePoolSlot3 change it after the delegate is made; each painting asks for the value of
    // that moment. rows is held by reference and must outlive the delegate.
    BookingRowDelegate(db::Dataset& rows, std::function<int()> capacity, QObject* parent)
        : ui::GridCellDelegate(parent), rows_(rows), capacity_(std::move(capacity)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int r = index.row();
        BookingRowState state;
        const int entry = rows_.fieldIndex(QStringLiteral("BSTATAZON"));
        // A booking counts as entered once its BSTATAZON is filled. The same test decides in
        // GridCellClick and EnterClick whether the person may still be let in.
        state.entered = entry >= 0 && !rows_.value(r, entry).isNull();
        state.coupon = flag(rows_, r, "KUPONOS");
        state.free = flag(rows_, r, "INGYENES");
        // Positions count from 1: with a capacity of 10, the row at index 10 has position 11 and
        // is the first one past it.
        state.position = r + 1;
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its cells with one painter, so the pen and font set here have to be put
        // back for the next cell.
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? ui::GridCellDelegate::selectedTextColor() : BookingRowColour(state, capacity_()));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    db::Dataset& rows_;
    std::function<int()> capacity_;
};

// A field's background; disabled too, so that a field without slots shows silver.
void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    // Setting a palette makes Qt update the widget, so an unchanged colour is left alone.
    if (p.color(QPalette::Active, QPalette::Base) == c) return;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::Base, c);
    w->setPalette(p);
}

// A part of the board's form, given the design's designer name.
template <class T>
T* part(QWidget* board, const QString& role, const char* designerName) {
    return BoardPart<T>(board, role, latin(designerName));
}

// The stored value's parameter, as the dataset compares it.
bool sameParam(const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && a == b; }

}  // namespace

// buildUi already uses the data module and the design, so it runs in the body, after the members
// are initialised. The data module and session have to outlive the board.
TTimetableBoard::TTimetableBoard(db::DataModule& dm, const TimetableBoardDesign& design, Session& session,
                                 QWidget* parent)
    : QWidget(parent), dm_(dm), design_(design), session_(session), bookings_(dm, design.page) {
    setObjectName(latin(design.name));
    buildUi();
}

// The grids and edits read the data module's datasets: they go first.
TTimetableBoard::~TTimetableBoard() {
    // Deleting a child also takes it off its parent's list, so the QWidget base does not delete it
    // a second time. Each grid takes its row delegate along, which holds a reference to the slot
    // list.
    for (SlotWidgets& s : slots_) delete s.grid;
    for (ui::DBEdit*& e : details_) delete e;
    delete calledBack_;
}

// The form supplies the widgets under role names, and part fetches each one by its role and passes
// on the name the design gives it. The widgets belong to the board, so the local form object may
// go at the end. Signals are connected last, when the controls they touch exist.
void TTimetableBoard::buildUi() {
    const TimetableBoardDesign& d = design_;
    Ui::TimetableBoard form;
    form.setupUi(this);
    form.resourceLabel->setText(latin(d.resourceCaption));
    form.dateBox->setToolTip(latin(d.dateHint));
    lookup_ = part<ui::DBLookupComboBox>(this, QStringLiteral("lookup"), d.lookup);
    code_ = part<QLineEdit>(this, QStringLiteral("codeField"), d.codeField);
    code_->setToolTip(latin(d.codeHint));
    preBooking_ = part<QCheckBox>(this, QStringLiteral("preBooking"), d.preBooking);
    preBooking_->setToolTip(latin(d.preBookingHint));
    date_ = part<QDateEdit>(this, QStringLiteral("datePicker"), d.datePicker);
    // Set before dateChanged is connected below, so that building the board does not load a day.
    date_->setDate(today());
    search_ = part<QPushButton>(this, QStringLiteral("search"), d.search);
    search_->setToolTip(latin(d.searchHint));
    // Only the pool board enters member groups.
    if (d.groupEntry)
        groupEntryButton_ = part<QPushButton>(this, QStringLiteral("groupEntry"), d.groupEntry);
    else
        delete form.groupEntry;
    unitSwitchButton_ = part<QPushButton>(this, QStringLiteral("unitSwitch"), d.unitSwitch);
    for (int n = 1; n <= 6; ++n) setUpSlot(n);

    const char* const detailRoles[] = {"detailName",     "detailCode", "detailPass", "detailOccasions",
                                       "detailOperator", "detailDate", "detailPhone"};
    for (int i = 0; i < 7; ++i) {
        details_[i] = part<ui::DBEdit>(this, QLatin1String(detailRoles[i]), d.details[i]);
        setBase(details_[i], kSilver);
    }
    calledBack_ = part<ui::TMyDBCheckBox>(this, QStringLiteral("calledBack"), d.calledBack);
    calledBack_->setToolTip(latin(d.calledBackHint));
    QGroupBox* legend = part<QGroupBox>(this, QStringLiteral("legend"), d.legend);
    legend->setToolTip(latin(d.legendHint));
    ColourLegend(this);
    NameUnnamedParts(this);

    lookup_->bindList(&resources(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // activated comes only from a choice by the user, not from setCurrentIndex, so ShowResource
    // can set the lookup without starting another load.
    ui::on(lookup_, qOverload<int>(&QComboBox::activated), this, [this] { LookupChosen(); });
    ui::on(date_, &QDateEdit::dateChanged, this, [this] { DateChange(); });
    ui::on(preBooking_, &QCheckBox::clicked, this, [this] { focusCode(); });
    ui::on(search_, &QPushButton::clicked, this, [this] { SearchClick(); });
    ui::on(unitSwitchButton_, &QPushButton::clicked, this, [this] { UnitSwitchClick(); });
    // A board whose design names no group entry has deleted the button above, and the pointer
    // stays null.
    if (groupEntryButton_) ui::on(groupEntryButton_, &QPushButton::clicked, this, [this] { GroupEntryClick(); });
}

// n counts from 1 and the arrays from 0: slot 3 uses slotNames[2] and slots_[2], and its parts
// have roles such as "slot3Grid" and "slot3Time".
void TTimetableBoard::setUpSlot(int n) {
    const TimetableBoardDesign::Slot& d = design_.slotNames[n - 1];
    SlotWidgets& s = slots_[n - 1];
    const QString role = QStringLiteral("slot%1").arg(n);
    s.box = part<QGroupBox>(this, role, d.box);
    s.box->installEventFilter(this);

    // eventFilter casts the index of a caption to PanelKind and Panel casts it back, so this order
    // has to stay that of the enum.
    const char* const captionRoles[] = {"Time", "Instructor", "ClassType"};
    const char* const captionNames[] = {d.time, d.instructor, d.classType};
    for (int k = 0; k < 3; ++k) {
        s.captions[k] = part<QLabel>(this, role + QLatin1String(captionRoles[k]), captionNames[k]);
        s.captions[k]->installEventFilter(this);
    }

    s.grid = part<ui::TAutosizeDBGrid>(this, role + QStringLiteral("Grid"), d.grid);
    s.grid->setDataset(&slotList(n));
    s.grid->datasetModel()->setColumns(
        {"NEV", "EAN", "MEGNEV", "ALKALOM", "NEV1", "DATUM", "TEL"},
        {QStringLiteral("NÉV"), QStringLiteral("VONALKÓD"), QStringLiteral("BÉRLET"), QStringLiteral("ALKALOM"),
         QStringLiteral("KEZELŐ"), QStringLiteral("DÁTUM"), QStringLiteral("TELEFON")});
    // The lambda keeps n by value; the delegate is a child of the grid and goes with it.
    s.grid->setItemDelegate(new BookingRowDelegate(
        slotList(n), [this, n] { return SlotCapacity(n); }, s.grid));
    // The mouse events of an item view go to its viewport, so a filter on the grid itself would
    // not see a press on a row.
    s.grid->viewport()->installEventFilter(this);

    s.minus = part<QPushButton>(this, role + QStringLiteral("Minus"), d.minus);
    s.minus->setToolTip(latin(design_.minusHint).arg(n));
    s.enter = part<QPushButton>(this, role + QStringLiteral("Enter"), d.enter);
    s.enter->setToolTip(latin(design_.enterHint).arg(n));
    // The same index serves as BookingMark for the colour here and as Counter in eventFilter, and
    // ShowSlotCounters writes the four numbers in this order.
    const char* const counterRoles[] = {"Entered", "Coupon", "Free", "Booked"};
    const char* const counterNames[] = {d.entered, d.coupon, d.free, d.booked};
    for (int k = 0; k < 4; ++k) {
        s.counters[k] = part<QLabel>(this, role + QLatin1String(counterRoles[k]), counterNames[k]);
        SetTextColour(s.counters[k], BookingMarkColour(static_cast<BookingMark>(k)));
        s.counters[k]->installEventFilter(this);
    }

    ui::on(s.minus, &QPushButton::clicked, this, [this, n] { DeleteClick(n); });
    ui::on(s.enter, &QPushButton::clicked, this, [this, n] { EnterClick(n); });
    ui::on(s.grid, &QAbstractItemView::clicked, this,
           [this, n](const QModelIndex& index) { GridCellClick(n, index.row()); });
    // A double click acts as the "B" button. click() does nothing on a disabled button, so the
    // gate set by the click before it holds here too. The address of the slots_ element is
    // captured, since the reference s ends with this method.
    ui::on(s.grid, &QAbstractItemView::doubleClicked, this, [s = &s] { s->enter->click(); });
}

// ---------------------------------------------------------------------------
// Datasets

db::Dataset& TTimetableBoard::resources() const { return lists_.resources(resourceKind()); }
db::Dataset& TTimetableBoard::timetable(bool frozen) const { return lists_.timetable(resourceKind(), frozen); }
db::Dataset& TTimetableBoard::slotList(int slot) const { return lists_.slotBookings(resourceKind(), slot); }

// An open list is left as it is, which keeps its current row.
void TTimetableBoard::openIfClosed(db::Dataset& list) {
    if (!list.isOpen()) list.open();
}

// The timetables name their instructor and class type through the open lists.
void TTimetableBoard::ensureLookups() {
    openIfClosed(lists_.instructors());
    openIfClosed(lists_.classTypes());
    // The two lists are opened on every call, but the lookup fields are added once per board.
    if (lookupsAdded_) return;
    lookupsAdded_ = true;
    db::Dataset* instructors = &lists_.instructors();
    db::Dataset* types = &lists_.classTypes();
    for (bool frozen : {false, true}) {
        db::Dataset& t = timetable(frozen);
        if (t.isLookupField(QStringLiteral("OKTATOSZ"))) continue;
        // The timetable is closed before fields are added. LoadDay then finds it closed and opens
        // it again, so this has to run before the loading.
        t.close();
        t.addLookupField(QStringLiteral("OKTATOSZ"), QStringLiteral("OKTATOKAZON"), instructors, QStringLiteral("AZON"),
                         QStringLiteral("NEV"));
        t.addLookupField(QStringLiteral("EDZESTIPUSSZ"), QStringLiteral("EDZESTIPUSAZON"), types,
                         QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        // Follows the same key as EDZESTIPUSSZ but yields the class type's MAXLETSZAM instead of
        // its name.
        t.addLookupField(QStringLiteral("EDZESTIPUSSZ2"), QStringLiteral("EDZESTIPUSAZON"), types,
                         QStringLiteral("AZON"), QStringLiteral("MAXLETSZAM"));
    }
}

// Searches by row index and not with locate, so the list's current class type stays where it is. A
// closed list, an unknown class type and an empty MAXLETSZAM all give 0.
int TTimetableBoard::classTypeCapacity(const QVariant& classType) const {
    db::Dataset& types = lists_.classTypes();
    if (!types.isOpen()) return 0;
    types.fetchAll();
    const int key = types.fieldIndex(QStringLiteral("AZON")), max = types.fieldIndex(QStringLiteral("MAXLETSZAM"));
    for (int r = 0; r < types.recordCount(); ++r)
        if (sameParam(types.value(r, key), classType)) return types.value(r, max).toInt();
    return 0;
}

QDate TTimetableBoard::Day() const { return date_->date(); }

// ---------------------------------------------------------------------------
// Showing, loading and selecting

void TTimetableBoard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt does not support exceptions leaving an event handler, so the loading runs inside
    // runGuarded.
    ui::runGuarded([this] { TabShow(); });
}

void TTimetableBoard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    TabExit();
}

// Puts the board on the current date and the resource it showed last, and reads everything anew,
// since bookings may have changed while it was hidden. The clock and the trainer boxes are used
// without a null test and have to be set before the first showing.
void TTimetableBoard::TabShow() {
    db::Dataset& list = resources();
    if (!list.isOpen()) lists_.openActiveResources(list, resourceKind(), session_.unitKey());
    ensureLookups();
    openIfClosed(lists_.resourceGroups(resourceKind()));
    lists_.resourceGroups(resourceKind()).fetchAll();
    list.fetchAll();
    const QDateTime now = clock_->now();
    shownAt_ = now.time();
    {
        // Without the blocker the new date would run DateChange, which loads the day once more and
        // puts the pool board back on its first pool.
        const QSignalBlocker block(date_);
        date_->setDate(now.date());
    }
    // 0 means that no resource has been remembered yet. The list has to stand on its resource
    // before LoadDay, which reads the key from the current row.
    if (lastResource_ != 0) list.locate(QStringLiteral("AZON"), lastResource_);
    LoadDay(true);
    ShowResource();
    trainerBoxes_->SetTrainerAllowed(false);
    code_->clear();
    focusCode();
}

// Keeps the key and not the row number, so the resource is found again even if the list is read in
// another order.
void TTimetableBoard::TabExit() {
    db::Dataset& list = resources();
    if (list.isOpen() && list.currentIndex() >= 0) lastResource_ = list.field(QStringLiteral("AZON")).toInt();
}

// With force set, everything is opened again. Otherwise only a dataset whose query, day or
// resource differs is: moving from one Monday to the next rereads the slot lists by date, but not
// the weekday timetable, whose parameter is the same.
void TTimetableBoard::LoadDay(bool force) {
    ensureLookups();
    const QDate day = Day();
    const bool frozen = FrozenDay();
    db::Dataset& list = resources();
    const QVariant resource =
        list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();

    // A dataset is read again when it does not already hold this resource and day.
    auto load = [&](db::Dataset& d, const QString& sql, const QString& param, const QVariant& value) {
        bool stale = force || !d.isOpen();
        if (d.sql() != sql) {
            d.setSql(sql);
            stale = true;
        }
        if (!sameParam(d.param(param), value)) {
            d.setParam(param, value);
            stale = true;
        }
        // The resource is only compared here; this method does not write the azon parameter.
        if (!sameParam(d.param(QStringLiteral("azon")), resource)) stale = true;
        if (stale) d.open();
        // ShowResource and the head counts go by recordCount, so all rows have to be fetched.
        d.fetchAll();
    };
    // The weekday's rows come in slot order; a day shows only its own rows.
    if (frozen)
        load(timetable(true), BoardLists::timetableSql(resourceKind(), true), QStringLiteral("Ervdatum"), day);
    else
        load(timetable(false), BoardLists::timetableSql(resourceKind(), false), QStringLiteral("melyiknap"),
             WeekdayNumber(day));
    moveTimetableTo(timetable(frozen), slotNo_);
    for (int n = 1; n <= 6; ++n) {
        // The slot lists keep their own query; only the date is handed to them.
        db::Dataset& l = slotList(n);
        load(l, l.sql(), QStringLiteral("kijeloltdatum"), day);
    }
}

void TTimetableBoard::ShowResource() {
    const bool frozen = FrozenDay();
    db::Dataset& table = timetable(frozen);
    db::Dataset& list = resources();
    // The lookup shows the current resource; its items are read again only when the list changed.
    if (list.isOpen()) list.fetchAll();
    if (lookup_->count() != (list.isOpen() ? list.recordCount() : 0)) lookup_->reload();
    {
        const QSignalBlocker block(lookup_);
        lookup_->setCurrentIndex(
            list.isOpen() && list.currentIndex() >= 0 ? lookup_->findData(list.field(QStringLiteral("AZON"))) : -1);
    }
    // Slots that stay hidden keep capacity 0 and not that of the resource shown before.
    capacity_.fill(0);
    int maxSlots = 6;
    // The resource's MAXEDZESSZAM limits the weekday timetable only. A frozen day may show all six
    // slots, and with no current resource the weekday shows none.
    if (!frozen)
        maxSlots = list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("MAXEDZESSZAM")).toInt() : 0;
    std::array<bool, 6> shown{};
    if (table.isOpen()) {
        const int slotCol = table.fieldIndex(QStringLiteral("SORSZAM"));
        const int activeCol = table.fieldIndex(QStringLiteral("AKTIV"));
        const int instructorCol = table.fieldIndex(QStringLiteral("OKTATOKAZON"));
        const int typeCol = table.fieldIndex(QStringLiteral("EDZESTIPUSAZON"));
        for (int r = 0; r < table.recordCount(); ++r) {
            const int n = table.value(r, slotCol).toInt();
            // The range tests come first because n then serves as an index. Once a slot is shown,
            // later rows with the same number are passed over, so the first held row wins.
            if (n < 1 || n > 6 || n > maxSlots || shown[n - 1]) continue;
            // A row that is not held leaves shown false, so a later row may still fill that slot.
            if (!SlotHeld(table.value(r, activeCol), table.value(r, instructorCol))) continue;
            shown[n - 1] = true;
            capacity_[n - 1] = classTypeCapacity(table.value(r, typeCol));
            // writeCaptions reads the fields of the current row, the looked-up names among them,
            // so the table has to stand on r first.
            table.setCurrentIndex(r);
            writeCaptions(n, table);
            ShowSlotCounters(n);
            slots_[n - 1].grid->AutoSizeColumns();
        }
    }
    // Only boxes that change are shown or hidden: the board is laid out once per change.
    for (int n = 1; n <= 6; ++n)
        if (slots_[n - 1].box->isVisibleTo(this) != shown[n - 1]) slots_[n - 1].box->setVisible(shown[n - 1]);
    int first = 0;
    // Counting down leaves the lowest shown slot: with slots 2 and 4 shown, first becomes 4 and
    // then 2.
    for (int n = 6; n >= 1; --n)
        if (shown[n - 1]) first = n;
    // With no slot to book there is nothing to enter a code for. slotNo_ still becomes 1, because
    // other methods index slots_ with slotNo_ - 1.
    if (first == 0) {
        code_->setEnabled(false);
        setBase(code_, kSilver);
        slotNo_ = 1;
        if (table.isOpen() && !table.isEmpty()) table.first();
        return;
    }
    code_->setEnabled(true);
    setBase(code_, Qt::white);
    // Each showing selects the first shown slot, whichever one was selected before.
    slotNo_ = first;
    SelectSlot();
}

// The table has to stand on the slot's row already; only the caption panels are written.
void TTimetableBoard::writeCaptions(int slot, db::Dataset& table) {
    SlotWidgets& s = slots_[slot - 1];
    s.captions[0]->setText(SlotTimeText(table.field(QStringLiteral("TOL"))));
    s.captions[1]->setText(table.field(QStringLiteral("OKTATOSZ")).toString());
    s.captions[2]->setText(table.field(QStringLiteral("EDZESTIPUSSZ")).toString());
}

// False means that the table is closed or has no row for the slot; callers then leave the
// timetable alone.
bool TTimetableBoard::moveTimetableTo(db::Dataset& table, int slot) {
    if (!table.isOpen()) return false;
    return table.locate(QStringLiteral("SORSZAM"), slot);
}

void TTimetableBoard::colourSlotBoxes() {
    db::Dataset& groups = lists_.passGroups();
    if (!groups.isOpen()) groups.open();
    groups.fetchAll();
    QColor selected = kSilver;
    const int key = groups.fieldIndex(QStringLiteral("AZON")), colour = groups.fieldIndex(QStringLiteral("SZIN"));
    // The selected box takes the SZIN of the pass group that TabInfo names for this page. It stays
    // silver like the others when that group is absent or has no colour.
    for (int r = 0; r < groups.recordCount(); ++r)
        if (groups.value(r, key).toInt() == TabInfo(design_.page).colourGroup && !groups.value(r, colour).isNull())
            selected = ui::storedToColor(groups.value(r, colour).toInt());
    for (int n = 1; n <= 6; ++n) {
        const QColor wanted = n == slotNo_ ? selected : kSilver;
        QPalette p = slots_[n - 1].box->palette();
        // Setting the palette only where the colour differs spares the unchanged boxes a repaint.
        if (p.color(QPalette::Window) == wanted) continue;
        p.setColor(QPalette::Window, wanted);
        slots_[n - 1].box->setPalette(p);
    }
}

// The pool and the aerobic board each keep their own slot in the session, so choosing on one does
// not move the other.
void TTimetableBoard::rememberSlotInSession() {
    if (design_.pool)
        session_.boards().setSelectedPoolSlot(slotNo_);
    else
        session_.boards().setSelectedAerobicSlot(slotNo_);
}

// Carries out what slotNo_ already says, so callers set that first. The seven detail edits and the
// called-back box are bound to the slot's list and from then on follow its current row.
void TTimetableBoard::SelectSlot() {
    rememberSlotInSession();
    colourSlotBoxes();
    db::Dataset* rows = &slotList(slotNo_);
    for (int i = 0; i < 7; ++i) details_[i]->bind(rows, QLatin1String(kListColumns[i]));
    calledBack_->bind(rows, QStringLiteral("TELOK"));
    db::Dataset& table = timetable(FrozenDay());
    // Without a timetable row the class type and instructor lists stay where they were.
    if (!moveTimetableTo(table, slotNo_)) return;
    db::Dataset& types = lists_.classTypes();
    db::Dataset& instructors = lists_.instructors();
    // The class type and instructor lists are moved to those of the slot, since other code reads
    // their current rows.
    if (types.isOpen()) types.locate(QStringLiteral("AZON"), table.field(QStringLiteral("EDZESTIPUSAZON")));
    if (instructors.isOpen()) instructors.locate(QStringLiteral("AZON"), table.field(QStringLiteral("OKTATOKAZON")));
}

void TTimetableBoard::RefreshSelectedSlot() {
    db::Dataset& types = lists_.classTypes();
    // Remembered before the list is read again, because the class type's current row has to be
    // restored at the end; null means there was none.
    const QVariant type =
        types.isOpen() && types.currentIndex() >= 0 ? types.field(QStringLiteral("AZON")) : QVariant();
    db::Dataset& rows = slotList(slotNo_);
    // Closing first forces a fresh read, which openIfClosed would skip.
    rows.close();
    rows.open();
    rows.fetchAll();
    slots_[slotNo_ - 1].grid->AutoSizeColumns();
    rememberSlotInSession();
    colourSlotBoxes();
    ShowSlotCounters(slotNo_);
    // Reading the list leaves the class type the entry dialogs book with where it was.
    if (!type.isNull()) types.locate(QStringLiteral("AZON"), type);
}

void TTimetableBoard::ShowSlotCounters(int slot) {
    if (slot < 1 || slot > 6) return;
    db::Dataset& list = resources();
    const QVariant resource =
        list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
    // The counts are asked for by resource, slot and day and not taken from the grid's rows.
    // Without a current resource a null key is passed.
    const SlotCounts counts = lists_.slotCounts(resourceKind(), resource, slot, Day());
    SlotWidgets& s = slots_[slot - 1];
    s.counters[0]->setText(QString::number(counts.entered));
    s.counters[1]->setText(QString::number(counts.coupon));
    s.counters[2]->setText(QString::number(counts.free));
    s.counters[3]->setText(QString::number(counts.booked));
}

void TTimetableBoard::focusCode() {
    // A silver, disabled code field and a hidden board do not take the focus.
    if (code_->isEnabled() && code_->isVisible()) code_->setFocus();
}

// Gathers the selection without moving any dataset, so it may be called at any moment.
TimetableCursor TTimetableBoard::Cursor() const {
    TimetableCursor c;
    c.day = Day();
    c.frozen = FrozenDay();
    c.slot = slotNo_;
    db::Dataset& list = resources();
    if (list.isOpen() && list.currentIndex() >= 0) c.resource = list.field(QStringLiteral("AZON")).toInt();
    db::Dataset& table = timetable(c.frozen);
    // The timetable may stand on another slot's row, so the times, class type and instructor are
    // filled in only when its SORSZAM matches slotNo_. Otherwise rowFound stays unset and they
    // keep their defaults.
    if (table.isOpen() && table.currentIndex() >= 0 && table.field(QStringLiteral("SORSZAM")).toInt() == slotNo_) {
        c.rowFound = true;
        c.from = table.field(QStringLiteral("TOL")).toTime();
        c.until = table.field(QStringLiteral("IG")).toTime();
        c.classType = table.field(QStringLiteral("EDZESTIPUSAZON")).toInt();
        c.instructor = table.field(QStringLiteral("OKTATOKAZON")).toInt();
    }
    return c;
}

BoardSelection TTimetableBoard::checkInSelection() const {
    const TimetableCursor c = Cursor();
    BoardSelection b;
    b.date = c.day;
    b.slot = c.slot;
    b.from = c.from;
    b.until = c.until;
    b.resource = c.resource;
    // The live and the frozen fields get the same values, as Cursor has already read the table
    // that fits the day; hasFrozen tells which of the two applies.
    b.classType = b.frozenClassType = c.classType;
    b.instructor = b.frozenInstructor = c.instructor;
    b.hasFrozen = c.frozen && c.rowFound;
    return b;
}

// ---------------------------------------------------------------------------
// Slot handlers

void TTimetableBoard::SlotBoxClick(int slot) {
    slotNo_ = slot;
    SelectSlot();
    focusCode();
}

void TTimetableBoard::GridCellClick(int slot, int row) {
    // Selecting comes first, then the "B" button of the slot is set by the clicked row: allowed
    // while its BSTATAZON is null.
    SlotBoxClick(slot);
    db::Dataset& rows = slotList(slot);
    const int entry = rows.fieldIndex(QStringLiteral("BSTATAZON"));
    // The row comes from the view's index, so it is checked against the dataset before use.
    if (row >= 0 && row < rows.recordCount() && entry >= 0)
        EnterButtonGate::allowByRow(slots_[slot - 1].enter, rows.value(row, entry).isNull());
}

void TTimetableBoard::EnterClick(int slot) {
    // Held until the handler ends, so that a second click cannot start the same entry while the
    // first is running.
    ui::ButtonDisabler disabled(slots_[slot - 1].enter);
    db::Dataset& rows = slotList(slot);
    // The values are copied out before the entry, since showMarked reads the list again. With no
    // current row an empty BookedRow goes to enterBooked.
    BookedRow row;
    if (rows.isOpen() && rows.currentIndex() >= 0) {
        row.key = rows.field(QStringLiteral("AZON"));
        row.entered = !rows.field(QStringLiteral("BSTATAZON")).isNull();
        row.member = rows.field(QStringLiteral("TAGOKAZON")).toInt();
        row.code = rows.field(QStringLiteral("EAN")).toString();
        row.name = rows.field(QStringLiteral("NEV")).toString();
        row.phone = rows.field(QStringLiteral("TEL")).toString();
        // Someone already entered does not change the selected slot.
        if (!row.entered) {
            slotNo_ = slot;
            rememberSlotInSession();
        }
    }
    if (bookings_.enterBooked(*bookedEntry_, slot, row, Day())) showMarked(slot, row.key);
    focusCode();
}

// The slot shows the entry at once, so that a second "B" on the same person cannot enter him twice.
void TTimetableBoard::showMarked(int slot, const QVariant& booking) {
    db::Dataset& rows = slotList(slot);
    // The list is read again and put back on the booking by its key, as its place may have
    // changed.
    rows.reopenKeepPosition();
    rows.fetchAll();
    rows.locate(QStringLiteral("AZON"), booking);
    ShowSlotCounters(slot);
}

// The operator on duty.
QVariant TTimetableBoard::operatorKey() const { return session_.operatorKey(); }

void TTimetableBoard::DeleteClick(int slot) {
    ui::ButtonDisabler disabled(slots_[slot - 1].minus);
    db::Dataset& rows = slotList(slot);
    // A null key stands for no current row and is passed on to deleteRow.
    const QVariant booking =
        rows.isOpen() && rows.currentIndex() >= 0 ? rows.field(QStringLiteral("AZON")) : QVariant();
    // Only a completed deletion selects the slot and rereads its list; otherwise the board stays
    // as it was.
    if (bookings_.deleteRow(booking, Day(), today(), operatorKey())) {
        slotNo_ = slot;
        RefreshSelectedSlot();
    }
    focusCode();
}

void TTimetableBoard::CounterClick(int slot, Counter counter) {
    if (design_.pool) return;
    // The "Kuponos" panel of a slot shows its head count; the others show slot 1's.
    const int n = counter == Counter::Coupon ? slot : 1;
    // A press on the "Free" counter of slot 4 gives n = 1 and writes to the coupon label of slot
    // 1. The text, for example "Létszám: 12", stays until ShowSlotCounters puts the coupon count
    // back.
    db::Dataset& rows = slotList(n);
    if (rows.isOpen()) rows.fetchAll();
    slots_[n - 1].counters[1]->setText(QStringLiteral("Létszám: ") +
                                       QString::number(rows.isOpen() ? rows.recordCount() : 0));
}

// ---------------------------------------------------------------------------
// Slot change

void TTimetableBoard::PanelDblClick(int slot, PanelKind kind) {
    // Finds the slot's records by the texts on its panels, moves the instructor, class type and
    // timetable lists to them, and only then opens the slot change, which so starts from the slot
    // that was clicked.
    const bool frozen = FrozenDay();
    db::Dataset& table = timetable(frozen);
    db::Dataset& instructors = lists_.instructors();
    db::Dataset& types = lists_.classTypes();
    SlotWidgets& s = slots_[slot - 1];
    const QString instructorText = s.captions[1]->text();
    const QString typeText = s.captions[2]->text();
    // Slot 3 of the pool board steps to the next instructor or class type at once, without the
    // slot change; its time panel goes the ordinary way.
    if (design_.pool && slot == 3 && kind != PanelKind::Time) {
        cyclePoolSlot3(kind);
    } else {
        // A click on the time panel needs only the timetable row. For the other two, the record
        // named on the clicked panel has to be found as well.
        bool found = true;
        if (kind == PanelKind::Instructor)
            found = instructors.isOpen() && instructors.locate(QStringLiteral("NEV"), instructorText);
        if (kind == PanelKind::ClassType) found = types.isOpen() && types.locate(QStringLiteral("MEGNEV"), typeText);
        if (found && moveTimetableTo(table, slot)) {
            // The list that was not clicked is moved as well, but a name missing there does not
            // stop the change.
            if (kind != PanelKind::ClassType && types.isOpen()) types.locate(QStringLiteral("MEGNEV"), typeText);
            if (kind != PanelKind::Instructor && instructors.isOpen())
                instructors.locate(QStringLiteral("NEV"), instructorText);
            slotChange_->SetSlotSource(SlotSourceFor(design_.pool, frozen));
            slotChange_->showSlotChange();
            writeCaptions(slot, table);
        }
    }
    // Reached on each path that returns normally, even if nothing was found or changed.
    bookings_.keepSlotChange();
}

void TTimetableBoard::cyclePoolSlot3(PanelKind kind) {
    const bool frozen = FrozenDay();
    db::Dataset& table = timetable(frozen);
    const bool instructor = kind == PanelKind::Instructor;
    db::Dataset& list = instructor ? lists_.instructors() : lists_.classTypes();
    const QString nameField = instructor ? QStringLiteral("NEV") : QStringLiteral("MEGNEV");
    QLabel* panel = slots_[2].captions[instructor ? 1 : 2];
    // The text on the panel is the starting point of the cycle; if the list does not hold that
    // name, nothing happens.
    if (!list.isOpen() || !list.locate(nameField, panel->text())) return;
    // The cycle goes by recordCount, so the whole list is needed.
    list.fetchAll();
    const int next = NextInCycle(list.currentIndex(), list.recordCount(), instructor ? 1 : 0);
    if (next < 0 || !moveTimetableTo(table, 3)) return;
    // Read by index, so the list itself stays on the old record.
    const QVariant key = list.value(next, list.fieldIndex(QStringLiteral("AZON")));
    {
        // The guard encloses edit, setting and post, and commit comes only after the post has
        // succeeded.
        db::ActionGuard guard(dm_.connection());
        table.edit();
        table.setField(instructor ? QStringLiteral("OKTATOKAZON") : QStringLiteral("EDZESTIPUSAZON"), key);
        table.post();
        guard.commit();
    }
    // The grid's delegate asks for the capacity at its next painting, so the live value is updated
    // at once and not at the next ShowResource.
    if (!instructor && !frozen) capacity_[2] = list.value(next, list.fieldIndex(QStringLiteral("MAXLETSZAM"))).toInt();
    // The name is taken through the lookup field, which follows the key just stored.
    panel->setText(table.field(instructor ? QStringLiteral("OKTATOSZ") : QStringLiteral("EDZESTIPUSSZ")).toString());
}

// ---------------------------------------------------------------------------
// Other controls

void TTimetableBoard::resourceMoved() {
    LoadDay(false);
    ShowResource();
    focusCode();
}

// The unit switch read the unit's resources anew; a hidden board follows at its next showing.
void TTimetableBoard::businessUnitApplied() {
    {
        // Blocked because a hidden board must not load now and a visible one loads just below,
        // with force.
        const QSignalBlocker block(date_);
        date_->setDate(today());
    }
    if (!isVisible()) return;
    LoadDay(true);
    ShowResource();
}

void TTimetableBoard::LookupChosen() {
    // LoadDay takes the resource from the current row of the list and not from the lookup.
    LoadDay(false);
    ShowResource();
    focusCode();
}

void TTimetableBoard::DateChange() {
    // A new date shows the pool list's first pool; the room board keeps its room.
    if (design_.pool) {
        db::Dataset& list = resources();
        // The list moves before the loading, because LoadDay reads the resource from its current
        // row.
        if (list.isOpen() && !list.isEmpty()) list.first();
    }
    LoadDay(false);
    ShowResource();
    focusCode();
}

void TTimetableBoard::SearchClick() {
    ui::ButtonDisabler disabled(search_);
    SearchMemberInto(*memberSearch_, *code_);
    focusCode();
}

void TTimetableBoard::UnitSwitchClick() {
    ui::ButtonDisabler disabled(unitSwitchButton_);
    unitSwitch_->switchBusinessUnit();
}

void TTimetableBoard::GroupEntryClick() { groupEntry_->openGroupEntry(); }

// slot has to be 1 to 6; the index is not checked.
QLabel* TTimetableBoard::Panel(int slot, PanelKind kind) const {
    return slots_[slot - 1].captions[static_cast<int>(kind)];
}

// A press on a box or a grid selects the slot, a double click on a caption opens the change, and a
// press on a counter shows a head count. A plain label ignores a single press, so one on a caption
// goes up to the box and selects the slot there.
bool TTimetableBoard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    for (int n = 1; n <= 6; ++n) {
        SlotWidgets& s = slots_[n - 1];
        if (type == QEvent::MouseButtonPress && (watched == s.box || watched == s.grid->viewport())) {
            ui::runGuarded([&] { SlotBoxClick(n); });
            // False lets the press go on to the grid, which still has to select the row and send
            // clicked.
            return false;
        }
        for (int k = 0; k < 3; ++k)
            if (watched == s.captions[k] && type == QEvent::MouseButtonDblClick) {
                ui::runGuarded([&] { PanelDblClick(n, static_cast<PanelKind>(k)); });
                return true;
            }
        for (int k = 0; k < 4; ++k)
            if (watched == s.counters[k] && type == QEvent::MouseButtonPress) {
                ui::runGuarded([&] { CounterClick(n, static_cast<Counter>(k)); });
                // True ends the event here, so a press on a counter does not reach the box and
                // leaves the selected slot as it is.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvora
