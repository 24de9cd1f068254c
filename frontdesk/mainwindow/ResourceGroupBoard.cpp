/*
 * Shows one day's bookings for the four items of a resource group and lets the desk enter, delete
 * and look up members. A change of day or group runs LoadDay, which reads the four booking lists,
 * and then ShowGroup, which names and shows the boxes and picks an item. SelectItem colours that
 * item's box and binds the detail fields to its list. The selected item number is kept in the
 * session, so it must be set before SelectItem or RefreshSelected reads it back. The group comes
 * from the current row of the group list, which must be in place before LoadDay.
 */
#include "frontdesk/mainwindow/ResourceGroupBoard.h"

#include "shared/Connect.h"
#include "ui_ResourceGroupBoard.h"

#include "core/MemberRoles.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/mainwindow/BoardForm.h"
#include "frontdesk/mainwindow/ResourceGroupRules.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>

namespace kelvora {
namespace {

// Joins a control type and the design's number for it: "GroupBox" and 12 give "GroupBox12".
QString name(const char* prefix, int number) { return QLatin1String(prefix) + QString::number(number); }

// Flags are stored as the text "T". A null value, any other text or a field the list does not have
// reads as false.
bool flag(const db::Dataset& d, int row, const char* field) {
    const int c = d.fieldIndex(QLatin1String(field));
    return c >= 0 && d.value(row, c).toString() == QLatin1String("T");
}

// A booking row by its state: booked, entered, entered with a coupon or free of charge.
class BookingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The state comes from fields of the whole row, shown as columns or not, so every cell of a
    // row gets the same colour. A model other than DatasetModel falls back to Qt's own painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (!model) return QStyledItemDelegate::paint(painter, option, index);
        const db::Dataset& rows = *model->dataset();
        const int r = index.row();
        BookingRowState facts;
        const int entry = rows.fieldIndex(QStringLiteral("BSTATAZON"));
        // The row counts as entered once BSTATAZON has a value; CellClicked and BClick apply the
        // same test.
        facts.entered = entry >= 0 && !rows.value(r, entry).isNull();
        facts.coupon = flag(rows, r, "KUPONOS");
        facts.free = flag(rows, r, "INGYENES");
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its cells with one painter, so the pen and font set here must not leak
        // into the next cell.
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(ResourceBookingColour(facts, selected));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          BookingCellText(model->columnField(index.column()), index.data(Qt::EditRole)));
        painter->restore();
    }
    // Measures the same text that paint draws. The extra room covers paint's offset of 2 and
    // leaves a margin: a text 60 wide in a font 15 high asks for 70 by 19.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (!model) return QStyledItemDelegate::sizeHint(option, index);
        const QString text = BookingCellText(model->columnField(index.column()), index.data(Qt::EditRole));
        return QSize(option.fontMetrics.horizontalAdvance(text) + 10, option.fontMetrics.height() + 4);
    }
};

}  // namespace

TResourceGroupBoard::TResourceGroupBoard(db::DataModule& dm, const ResourceBoardDesign& design, Session& session,
                                         QWidget* parent)
    : QWidget(parent), dm_(dm), design_(design), session_(session), bookings_(dm, design.tab) {
    build();
}

// The grids read the data module's datasets: they go first.
TResourceGroupBoard::~TResourceGroupBoard() {
    // Deleting a child also takes it off its parent's list, so QWidget's destructor does not
    // delete it again. Each grid's delegate is its child and goes with it.
    for (ui::TAutosizeDBGrid* g : grids_) delete g;
}

// Creates the parts from the form, gives them this design's names and hints, then connects them.
// The parts must exist before BoardPart is asked for them, so setupUi comes first.
void TResourceGroupBoard::build() {
    setObjectName(TabSheetName(design_.tab) + QStringLiteral("Board"));
    const ResourceBoardDesign& d = design_;
    Ui::ResourceGroupBoard form;
    form.setupUi(this);

    searchButton_ = BoardPart<QPushButton>(this, QStringLiteral("search"), QLatin1String(d.searchButton));
    searchButton_->setToolTip(QString::fromUtf8(d.searchHint));
    code_ = BoardPart<QLineEdit>(this, QStringLiteral("codeField"), QLatin1String(d.codeField));
    code_->setToolTip(QString::fromUtf8(d.codeHint));
    QFont codeFont = code_->font();
    // Relative to the form's own font: 10 points become 14.
    codeFont.setPointSizeF(codeFont.pointSizeF() * 1.4);
    code_->setFont(codeFont);
    form.groupLabel->setText(QString::fromUtf8(d.groupLabel));
    lookup_ = BoardPart<ui::DBLookupComboBox>(this, QStringLiteral("groupLookup"), QLatin1String(d.groupLookup));
    lookup_->bindList(&groupList(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    preBooking_ = BoardPart<QCheckBox>(this, QStringLiteral("preBooking"), QLatin1String(d.preBookingBox));
    preBooking_->setToolTip(QString::fromUtf8(d.preBookingHint));
    dateLabel_ = form.dateLabel;
    if (d.dateLabel) dateLabel_->setObjectName(QLatin1String(d.dateLabel));
    date_ = BoardPart<QDateEdit>(this, QStringLiteral("datePicker"), QLatin1String(d.datePicker));
    // Set before dateChanged is connected below, so building the board does not start DateChange
    // and read the lists.
    date_->setDate(today());
    unitButton_ = BoardPart<QPushButton>(this, QStringLiteral("unitSwitch"), QLatin1String(d.unitButton));

    for (int i = 0; i < 4; ++i) {
        // Items are numbered from 1 in the session, the lists and the slots, but from 0 in the
        // arrays. The lambdas below copy n or i, because the loop variables are gone when they
        // run.
        const int n = i + 1;
        const QString role = QStringLiteral("item%1").arg(n);
        boxes_[i] = BoardPart<QGroupBox>(this, role, name("GroupBox", d.itemBoxes[i]));
        names_[i] = BoardPart<QLabel>(this, role + QStringLiteral("Name"), name("Panel", d.namePanels[i]));
        tokens_[i] = BoardPart<QLabel>(this, role + QStringLiteral("Tokens"), name("Panel", d.tokenPanels[i]));
        heads_[i] = BoardPart<QLabel>(this, role + QStringLiteral("Heads"), name("Panel", d.headPanels[i]));
        minus_[i] = BoardPart<QPushButton>(this, role + QStringLiteral("Minus"), name("BitBtn", d.minusButtons[i]));
        minus_[i]->setToolTip(QStringLiteral("%1. ").arg(n) + QString::fromUtf8(d.minusHint));
        b_[i] = BoardPart<QPushButton>(this, role + QStringLiteral("Enter"), name("BitBtn", d.bButtons[i]));
        b_[i]->setToolTip(QStringLiteral("%1. ").arg(n) + QString::fromUtf8(d.bHint));
        auto* g =
            BoardPart<ui::TAutosizeDBGrid>(this, role + QStringLiteral("Grid"), name("AutosizeDBGrid", d.grids[i]));
        g->setDataset(&bookingList(n));
        g->datasetModel()->setColumns({"TOL", "IG", "NEV", "EAN", "MEGNEV", "ALKALOM", "NEV1", "DATUM", "TEL"});
        // No title row (it would show the bare column names) and no indicator column.
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        // setItemDelegate does not take ownership, so the grid is made the delegate's parent.
        g->setItemDelegate(new BookingDelegate(g));
        grids_[i] = g;

        boxes_[i]->installEventFilter(this);
        // Mouse presses in a scrolling view go to its viewport; a filter on the grid itself would
        // miss them.
        g->viewport()->installEventFilter(this);
        ui::on(g, &QAbstractItemView::clicked, this,
               [this, n](const QModelIndex& index) { CellClicked(n, index.row()); });
        // Goes through the button rather than calling BClick, so a double click does nothing while
        // "B" is disabled.
        ui::on(g, &QAbstractItemView::doubleClicked, this, [this, i] { b_[i]->click(); });
        ui::on(minus_[i], &QPushButton::clicked, this, [this, n] { MinusClick(n); });
        ui::on(b_[i], &QPushButton::clicked, this, [this, n] { BClick(n); });
    }

    // Same order as the design's detailEdits and as the field names in SelectItem; a change to one
    // of the three needs the other two changed alike.
    const char* const detailRoles[] = {"detailName",     "detailCode", "detailPass", "detailOccasions",
                                       "detailOperator", "detailDate", "detailPhone"};
    for (int k = 0; k < 7; ++k)
        details_[k] = BoardPart<ui::DBEdit>(this, QLatin1String(detailRoles[k]), name("DBEdit", d.detailEdits[k]));
    calledBack_ = BoardPart<ui::TMyDBCheckBox>(this, QStringLiteral("calledBack"), QLatin1String(d.calledBackBox));
    calledBack_->setToolTip(QString::fromUtf8(d.calledBackHint));
    ColourLegend(this);
    NameUnnamedParts(this);

    ui::on(date_, &QDateEdit::dateChanged, this, [this] { DateChange(); });
    // The lookup moves the group list first (its own handler), then the board follows.
    ui::on(lookup_, qOverload<int>(&QComboBox::activated), this, [this] { GroupPicked(); });
    ui::on(preBooking_, &QCheckBox::clicked, this, [this] { focusCode(); });
    ui::on(searchButton_, &QPushButton::clicked, this, [this] { SearchClick(); });
    ui::on(unitButton_, &QPushButton::clicked, this, [this] { UnitClick(); });
    // A QLabel has no double click signal, so the event filter catches it, and only on a board
    // whose design asks for it.
    if (d.dateLabelRereadsFirst) dateLabel_->installEventFilter(this);
}

db::Dataset& TResourceGroupBoard::groupList() const { return lists_.groups(design_.groupFamily); }
db::Dataset& TResourceGroupBoard::itemList() const { return lists_.items(design_.groupFamily); }
db::Dataset& TResourceGroupBoard::bookingList(int item) const { return lists_.bookings(design_.groupFamily, item); }

QDate TResourceGroupBoard::today() const { return clock_->now().date(); }
QDate TResourceGroupBoard::day() const { return date_->date(); }

// Does nothing while the tab is hidden or ShowGroup has disabled the field for a group without
// active items.
void TResourceGroupBoard::focusCode() {
    if (code_->isEnabled() && code_->isVisible()) code_->setFocus(Qt::OtherFocusReason);
}

// Closing first makes the query run again. fetchAll brings in the remaining rows, which the head
// count from recordCount relies on.
void TResourceGroupBoard::reopen(db::Dataset& list) {
    list.close();
    list.open();
    list.fetchAll();
}

// The design holds a pointer to the session's setter for its own kind of item, so the boards share
// this code without sharing a selection.
void TResourceGroupBoard::setSelectedItem(int item) { (session_.boards().*design_.setSelected)(item); }

// Gives a null QVariant when the list is closed or has no current row. Callers then get 0 or an
// empty text from it, and a null BSTATAZON reads as not entered.
QVariant TResourceGroupBoard::currentField(int item, const char* field) const {
    db::Dataset& list = bookingList(item);
    if (!list.isOpen() || list.currentIndex() < 0) return {};
    return list.field(QLatin1String(field));
}

void TResourceGroupBoard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from the task bar is no new showing of the tab.
    if (!event->spontaneous()) ui::runGuarded([this] { TabShow(); });
}

void TResourceGroupBoard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) TabExit();
}

// Selects an item on the mouse press, before the grid reports the click to CellClicked. The
// handled cases return false, so the pressed widget still gets its event and can move its current
// row.
bool TResourceGroupBoard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == dateLabel_) {
        ui::runGuarded([this] { reopen(bookingList(1)); });
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched == boxes_[i]) {
            ui::runGuarded([&] { ItemClicked(i + 1); });
            break;
        }
        if (watched == grids_[i]->viewport()) {
            ui::runGuarded([&] {
                ItemClicked(i + 1);
                // An empty list acts as one empty row: no entry, so "B" may be pressed.
                if (bookingList(i + 1).isOpen() && bookingList(i + 1).isEmpty())
                    EnterButtonGate::allowByRow(b_[i], true);
            });
            break;
        }
    }
    return false;
}

// A list that is already open is kept as it is, even if the session's unit has changed; a unit
// switch has to re-read it by itself.
void TResourceGroupBoard::openGroupsIfClosed() {
    db::Dataset& groups = groupList();
    if (groups.isOpen()) return;
    lists_.openActiveGroups(groups, design_.groupFamily, session_.unitKey());
}

void TResourceGroupBoard::setLookupToCurrent() { lookup_->reload(); }

// The order matters: groups and items are opened, the day is set, the remembered group is made
// current, and only then are the bookings read for both.
void TResourceGroupBoard::TabShow() {
    openGroupsIfClosed();
    db::Dataset& groups = groupList();
    groups.fetchAll();
    db::Dataset& items = itemList();
    if (!items.isOpen()) items.open();
    items.fetchAll();
    {
        // Without the block a changed date would run DateChange, which goes to the first group and
        // reads all four lists once more.
        const QSignalBlocker block(date_);
        date_->setDate(today());
    }
    // 0 means that no group has been remembered yet; the list then stays on its current row.
    if (rememberedGroup_ != 0) groups.locate(QStringLiteral("AZON"), rememberedGroup_);
    setLookupToCurrent();
    LoadDay();
    ShowGroup();
    trainerBoxes_->SetTrainerAllowed(true);
    code_->clear();
    focusCode();
}

void TResourceGroupBoard::TabExit() {
    // Also when the program ends: nothing here may fail.
    db::Dataset* groups = lists_.findGroups(design_.groupFamily);
    // Without a current row the group remembered earlier is kept. Leaving on the group with AZON 7
    // makes the next TabShow look for 7.
    if (groups && groups->isOpen() && groups->currentIndex() >= 0)
        rememberedGroup_ = groups->field(QStringLiteral("AZON")).toInt();
}

// Sets only the day on the lists. The group must be current beforehand, since showCounts takes it
// from the group list. Each list is closed before its parameter changes, so that opening it runs
// the query with the new day.
void TResourceGroupBoard::LoadDay() {
    for (int n = 1; n <= 4; ++n) {
        db::Dataset& list = bookingList(n);
        list.close();
        list.setParam(QStringLiteral("kijeloltdatum"), day());
        list.open();
        list.fetchAll();
        grids_[n - 1]->AutoSizeColumns();
    }
    for (int n = 1; n <= 4; ++n) showCounts(n);
}

void TResourceGroupBoard::showCounts(int item) {
    db::Dataset& groups = groupList();
    // Stays null without a current group and goes to the token procedure like that.
    const QVariant group =
        groups.isOpen() && groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")) : QVariant();
    tokens_[item - 1]->setText(
        TokenText(lists_.itemTokens(design_.tokenProc, design_.groupKeyParam, group, day(), item)));
    // Counts the list's rows, booked and entered alike, so the list must be fully fetched first.
    heads_[item - 1]->setText(HeadCountText(bookingList(item).recordCount()));
}

// Fits the boxes to the current group and selects its first shown item. Expects LoadDay to have
// run for the same group and day, as its callers do.
void TResourceGroupBoard::ShowGroup() {
    setLookupToCurrent();
    db::Dataset& groups = groupList();
    groups.fetchAll();
    db::Dataset& items = itemList();
    if (!items.isOpen()) items.open();
    items.fetchAll();
    const bool hasGroup = groups.isOpen() && groups.currentIndex() >= 0;
    // Without a current group the limit is 0 items.
    const int maxItems = hasGroup ? groups.field(QLatin1String(design_.maxItemsField)).toInt() : 0;
    std::vector<GroupItem> rows;
    for (int r = 0; r < items.recordCount() && r < 4; ++r) {
        GroupItem it;
        it.active = flag(items, r, "AKTIV");
        it.name = items.value(r, items.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        rows.push_back(it);
    }
    // The result's entries are optional: an unset one leaves that box's visibility or name as it
    // was.
    const GroupItemsShown shown = ShowGroupItems(rows, maxItems);
    for (int i = 0; i < 4; ++i) {
        if (shown.visible[i]) {
            // Kept apart from the widget, because isVisible() is also false for a shown box whose
            // tab is hidden.
            shown_[i] = *shown.visible[i];
            boxes_[i]->setVisible(shown_[i]);
        }
        if (shown.names[i]) names_[i]->setText(*shown.names[i]);
    }
    // The four lists were read for this group and day just before (LoadDay): not again.
    if (!items.isEmpty()) items.first();
    // Set before the check for active items, so a group without any does not keep the item number
    // of the group before it.
    setSelectedItem(1);
    if (!shown.anyActive) {
        code_->setEnabled(false);
        ui::setFieldColour(code_, ui::kSilver);
        return;
    }
    code_->setEnabled(true);
    ui::setFieldColour(code_, Qt::white);
    const int first = FirstShownItem(shown_);
    // Item 2 is row 1 of the list. A list with fewer rows than that keeps its current row.
    if (first - 1 < items.recordCount()) items.setCurrentIndex(first - 1);
    setSelectedItem(first);
    SelectItem();
}

void TResourceGroupBoard::paintItems() {
    for (int i = 0; i < 4; ++i) {
        QPalette p = boxes_[i]->palette();
        p.setColor(QPalette::Window, colours_[i]);
        boxes_[i]->setPalette(p);
    }
}

// The board's pass group becomes the current one; its colour marks the selected item.
QColor TResourceGroupBoard::passGroupColour() {
    db::Dataset& passGroups = lists_.passGroups();
    if (!passGroups.isOpen()) passGroups.open();
    // Moves the current row of the pass group list, so this getter has a side effect: SelectItem
    // and RefreshSelected rely on it to make the board's pass group current.
    passGroups.locate(QStringLiteral("AZON"), TabInfo(design_.tab).colourGroup);
    return passGroups.currentIndex() >= 0 ? ui::storedToColor(passGroups.field(QStringLiteral("SZIN")).toInt())
                                          : QColor(ui::kSilver);
}

void TResourceGroupBoard::markItem(int item, const QColor& colour) {
    // Item 2 gives silver, colour, silver, silver, so an earlier mark is cleared in the same pass.
    for (int i = 0; i < 4; ++i) colours_[i] = i == item - 1 ? colour : ui::kSilver;
    paintItems();
}

void TResourceGroupBoard::SelectItem() {
    // Fetched before the range check, so the pass group becomes current even when no valid item is
    // selected.
    const QColor colour = passGroupColour();
    const int n = selectedItem();
    // The number comes from the session, and the array indexes and list lookups below need 1 to 4.
    if (n < 1 || n > 4) return;
    markItem(n, colour);
    db::Dataset* list = &bookingList(n);
    // By position: details_[0] shows NEV, details_[3] ALKALOM and details_[6] TEL.
    static const std::array<const char*, 7> fields{"NEV", "EAN", "MEGNEV", "ALKALOM", "NEV1", "DATUM", "TEL"};
    for (int k = 0; k < 7; ++k) details_[k]->bind(list, QLatin1String(fields[k]));
    calledBack_->bind(list, QStringLiteral("TELOK"));
}

// Re-reads only the selected item's list. The detail fields stay bound to that same dataset, so
// they need no new binding.
void TResourceGroupBoard::RefreshSelected() {
    const QColor colour = passGroupColour();
    const int n = selectedItem();
    if (n < 1 || n > 4) return;
    reopen(bookingList(n));
    grids_[n - 1]->AutoSizeColumns();
    markItem(n, colour);
}

void TResourceGroupBoard::DateChange() {
    db::Dataset& groups = groupList();
    // Another day starts from the first group, whichever was picked before. This must come before
    // LoadDay, which reads for the current group.
    if (groups.isOpen()) groups.first();
    LoadDay();
    ShowGroup();
    focusCode();
}

void TResourceGroupBoard::GroupPicked() {
    LoadDay();
    ShowGroup();
    focusCode();
}

void TResourceGroupBoard::resourceMoved() {
    // Here the group list was moved without a pick in the lookup, so the lookup has to catch up
    // first.
    setLookupToCurrent();
    GroupPicked();
}

// The unit switch re-read the group list for the new unit and put it on its first group.
void TResourceGroupBoard::businessUnitApplied() {
    {
        // Blocked for the same reason as in TabShow: the day is read once, below, and not a second
        // time through DateChange.
        const QSignalBlocker block(date_);
        date_->setDate(today());
    }
    setLookupToCurrent();
    LoadDay();
    ShowGroup();
}

BoardSelection TResourceGroupBoard::checkInSelection() const {
    BoardSelection b;
    b.date = day();
    b.slot = selectedItem();
    db::Dataset& groups = groupList();
    if (groups.isOpen() && groups.currentIndex() >= 0) b.group = groups.field(QStringLiteral("AZON")).toInt();
    db::Dataset& items = itemList();
    if (items.isOpen()) {
        // The item's key is found by its number in SORSZAM, not by its row. With slot 3 selected,
        // a row with SORSZAM 3 and AZON 41 gives resource 41; without a match resource keeps its
        // initial value.
        const int number = items.fieldIndex(QStringLiteral("SORSZAM"));
        const int key = items.fieldIndex(QStringLiteral("AZON"));
        for (int r = 0; number >= 0 && r < items.recordCount(); ++r)
            if (items.value(r, number).toInt() == b.slot) b.resource = items.value(r, key).toInt();
    }
    return b;
}

void TResourceGroupBoard::ItemClicked(int item) {
    // The session must have the new number first, because SelectItem takes it from there.
    setSelectedItem(item);
    SelectItem();
    focusCode();
}

void TResourceGroupBoard::CellClicked(int item, int row) {
    ItemClicked(item);
    db::Dataset& list = bookingList(item);
    const int entry = list.fieldIndex(QStringLiteral("BSTATAZON"));
    // Looks at the clicked row, not the list's current one. A row outside the list counts as not
    // entered and leaves "B" allowed.
    const bool entered = row >= 0 && row < list.recordCount() && entry >= 0 && !list.value(row, entry).isNull();
    EnterButtonGate::allowByRow(b_[item - 1], !entered);
}

void TResourceGroupBoard::BClick(int item) {
    // Keeps the button off while the entry windows are open, so another click cannot start the
    // same entry again.
    ui::ButtonDisabler off(b_[item - 1]);
    BookedRow row;
    row.entered = !currentField(item, "BSTATAZON").isNull();
    // A row already entered leaves the selection alone. It is still handed to enterBooked, with
    // its entered mark set.
    if (!row.entered) {
        setSelectedItem(item);
        SelectItem();
    }
    // The fields are copied before enterBooked because the list is re-read afterwards; the key
    // then finds the same row again.
    row.key = currentField(item, "AZON");
    row.member = currentField(item, "TAGOKAZON").toInt();
    row.code = currentField(item, "EAN").toString();
    row.name = currentField(item, "NEV").toString();
    row.phone = currentField(item, "TEL").toString();
    // The row shows its entry at once, so that a second "B" cannot let the same person in twice.
    if (bookings_.enterBooked(*bookedEntry_, item, row, day())) {
        db::Dataset& list = bookingList(item);
        list.reopenKeepPosition();
        list.fetchAll();
        list.locate(QStringLiteral("AZON"), row.key);
        showCounts(item);
    }
    focusCode();
}

void TResourceGroupBoard::MinusClick(int item) {
    ui::ButtonDisabler off(minus_[item - 1]);
    // Takes both the day on show and today's date, which differ when another day is picked. A
    // false result leaves the list and the counts untouched.
    if (bookings_.deleteRow(currentField(item, "AZON"), day(), today(), session_.operatorKey())) {
        reopen(bookingList(item));
        showCounts(item);
    }
    focusCode();
}

void TResourceGroupBoard::SearchClick() {
    ui::ButtonDisabler off(searchButton_);
    SearchMemberInto(*search_, *code_);
    focusCode();
}

void TResourceGroupBoard::UnitClick() {
    ui::ButtonDisabler off(unitButton_);
    // Reloads nothing here: the board takes up the new unit in businessUnitApplied.
    unitSwitch_->switchBusinessUnit();
}

}  // namespace kelvora
