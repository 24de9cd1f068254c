/*
 * Lists one kind of cash-ledger entry at a time and lets the operator add or delete entries. The
 * position in the list box drives everything: it is cast to the FinanceList value for the query,
 * and its half and parity choose the dialog for a new entry. Showing the tab, changing the list,
 * adding, deleting and a change of business unit all end in onQueryClicked, which reads the rows
 * again and then sets the grid's columns. The free functions hold the rules for period, colours
 * and dialogs and need no window.
 */
#include "frontdesk/mainwindow/PenzugyTab.h"

#include "ui_PenzugyTab.h"

#include "core/ProgramRows.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/FlagColumn.h"
#include "shared/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>

namespace kelvora {

namespace {

// The order is fixed: a name's position is cast to FinanceList in chosenList and split into kind
// and sign in penzugyNewEntry. Moving or inserting a name here alone would query one list under
// the title of another.
const char* const kListNames[kFinanceListCount] = {
    "Egyéb befizetések",   "Egyéb kifizetések",    "Oktatók befizetései",  "Oktatók kifizetései",
    "Tagságira befizetés", "Tagságiról kifizetés", "Főkassza betét",       "Főkassza kivét",
    "Váltókassza betét",   "Váltóassza kivét",     "Dolgozói befizetések", "Dolgozói kifizetések",
    "Hitel felvétel",      "Hiitel visszafizetés",
};

// Compared with the whole cell text, so a cell that merely contains one of these words keeps the
// normal background.
const QStringList kStandOut = {QStringLiteral("Akciós!"),  QStringLiteral("Főnök!"), QStringLiteral("Átutalás"),
                               QStringLiteral("Tagsági"),  QStringLiteral("Hitel"),  QStringLiteral("Üdülési csekk"),
                               QStringLiteral("Utalvány"), QStringLiteral("Egyéb")};

// Cells coloured by their row's payment mode (third column).
class PenzugyCellDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    // Two separate rules meet here: the background depends on this cell's own text, the text
    // colour on the payment mode of the row. A row paid by "Hitel" is green in all its cells, but
    // only the cells that themselves read "Hitel" or another listed text turn yellow. Selection
    // changes the text colour and leaves the background alone.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QString text = index.data(Qt::DisplayRole).toString();
        // The mode is taken by position, so each list's query must keep the payment mode as its
        // third column.
        const QString mode = index.sibling(index.row(), 2).data(Qt::DisplayRole).toString();
        // The view paints its cells with one painter, so pen and font are put back afterwards.
        painter->save();
        const std::optional<QColor> back = penzugyBackground(text);
        painter->fillRect(option.rect, back ? QBrush(*back) : option.palette.base());
        painter->setPen(penzugyTextColour(mode, selected));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }
};

}  // namespace

QStringList penzugyListNames() {
    QStringList out;
    for (const char* name : kListNames) out << QString::fromUtf8(name);
    return out;
}

// Adding a day to the end makes the last day count in full: 1 March to 3 March gives 1 March 00:00
// and 4 March 00:00, and a single day spans 24 hours rather than nothing.
std::pair<QDateTime, QDateTime> penzugyPeriod(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

// The lists come in pairs, paying in at the even position and paying out at the odd one. List 7
// gives 7 % 2 = 1, so "-", and 7 / 2 = 3, so the "Főkassza" kind of the cash dialog. The credit
// lists 12 and 13 give 6 and fall to the default, which opens no dialog.
PenzugyNewEntry penzugyNewEntry(int list) {
    const QString sign = list % 2 == 0 ? QStringLiteral("+") : QStringLiteral("-");
    switch (list / 2) {
    case 0: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Egyéb")};
    case 1: return {PenzugyNewEntry::StaffPay, sign, QStringLiteral("Oktató")};
    case 2: return {PenzugyNewEntry::MemberCard, sign, {}};
    case 3: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Főkassza")};
    case 4: return {PenzugyNewEntry::CashInOut, sign, QStringLiteral("Váltókassza")};
    case 5: return {PenzugyNewEntry::StaffPay, sign, QStringLiteral("Dolgozó")};
    default: return {};
    }
}

QColor penzugyTextColour(const QString& paymentMode, bool selected) {
    // Selection is tested first and hides the payment mode's colour.
    if (selected) return QColor(255, 0, 255);
    static const QStringList green = {QStringLiteral("Átutalás"), QStringLiteral("Tagsági"),
                                      QStringLiteral("Hitel"),    QStringLiteral("Üdülési csekk"),
                                      QStringLiteral("Utalvány"), QStringLiteral("Egyéb")};
    return green.contains(paymentMode) ? QColor(0, 128, 0) : QColor(0, 0, 255);
}

std::optional<QColor> penzugyBackground(const QString& cellText) {
    if (kStandOut.contains(cellText)) return QColor(255, 255, 0);
    return std::nullopt;
}

TPenzugyTab::TPenzugyTab(db::DataModule& dm, Session& session, std::unique_ptr<PenzugyDialogs> dialogs, QWidget* parent)
    : TPenzugyTab(dm, session, *dialogs, parent) {
    // The delegated constructor has already bound dialogs_ to the object; moving the pointer
    // changes its owner but not its address, so the reference stays valid.
    ownDialogs_ = std::move(dialogs);
}

TPenzugyTab::TPenzugyTab(db::DataModule& dm, Session& session, PenzugyDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), dialogs_(dialogs), data_(dm),
      ui_(std::make_unique<Ui::PenzugyTab>()) {
    // The frame's page is TabSheet6; this is what it holds ("Penzugy").
    ui_->setupUi(this);
    grid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid16");
    grid_->setDataset(&data_.entries());
    // A view does not take ownership of its delegate; the grid as parent deletes it.
    grid_->setItemDelegate(new PenzugyCellDelegate(grid_));
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    add_ = designed<QPushButton>(this, "BitBtn63");
    remove_ = designed<QPushButton>(this, "BitBtn64");
    operatorBox_ = designed<QGroupBox>(this, "moneyOperatorBox");
    operators_ = designed<QComboBox>(this, "DBLookupComboBox5");
    from_ = designed<QDateEdit>(this, "DateTimePicker5");
    to_ = designed<QDateEdit>(this, "DateTimePicker6");
    for (QDateEdit* d : {from_, to_}) d->setDate(clock_->now().date());
    list_ = designed<QComboBox>(this, "ComboBox1");
    list_->addItems(penzugyListNames());
    // Set before the signals are connected below, so building the tab runs no query; the first one
    // comes from TabShow.
    list_->setCurrentIndex(1);  // "Egyéb kifizetések"
    query_ = designed<QPushButton>(this, "BitBtn74");
    size_ = designed<QPushButton>(this, "BitBtn140");

    ui::on(list_, &QComboBox::currentIndexChanged, this, [this] { onListChanged(); });
    ui::on(query_, &QPushButton::clicked, this, [this] { onQueryClicked(); });
    ui::on(add_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    ui::on(remove_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
    ui::on(size_, &QPushButton::clicked, this, [this] { onSizeColumnsClicked(); });
    // The hidden list never filters: it always returns to the logged-in operator.
    ui::on(operators_, &QComboBox::activated, this, [this] { fillOperators(); });
}

// The grid reads the list's rows: it goes before them.
TPenzugyTab::~TPenzugyTab() {
    // Left to QWidget, the grid would be deleted only after the member data_ and its rows were
    // gone.
    delete grid_;
    grid_ = nullptr;
}

void TPenzugyTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::runGuarded([this] { TabShow(); });
}

void TPenzugyTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ui::runGuarded([this] { TabExit(); });
}

void TPenzugyTab::fillOperators() {
    QSignalBlocker block(operators_);
    operators_->clear();
    for (const OperatorChoice& op : LoggableOperators(dm_.connection())) operators_->addItem(op.name, op.key);
    // An operator who is not among the loggable ones gives -1, which leaves the box without a
    // choice.
    operators_->setCurrentIndex(operators_->findData(session_.operatorKey()));
}

// Each showing puts both dates back to today, so a range picked earlier is not kept. The dates
// must be set before the query, which reads them from the fields.
void TPenzugyTab::TabShow() {
    fillOperators();
    const QDate today = clock_->now().date();
    from_->setDate(today);
    to_->setDate(today);
    onQueryClicked();
}

void TPenzugyTab::TabExit() {
    // A dialog of the tab may have moved the operator list: it goes back to the operator on duty.
    session_.positionRows(dm_);
}

void TPenzugyTab::onListChanged() { onQueryClicked(); }

// Guards the cast to FinanceList: an empty choice is -1 in the combo box and gives nullopt.
std::optional<FinanceList> TPenzugyTab::chosenList() const {
    const int index = list_->currentIndex();
    if (index < 0 || index >= kFinanceListCount) return std::nullopt;
    return static_cast<FinanceList>(index);
}

void TPenzugyTab::businessUnitApplied() {
    // A hidden tab needs no query now, since TabShow runs one when it appears.
    if (isVisible()) onQueryClicked();
}

void TPenzugyTab::onQueryClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(query_);
    const std::optional<FinanceList> list = chosenList();
    if (!list) {
        // Without a list the old rows must not stay on view; closing them also makes
        // onRemoveClicked find nothing to delete.
        data_.entries().close();
        return;
    }
    const auto [from, to] = penzugyPeriod(from_->date(), to_->date());
    data_.readEntries(*list, from, to, session_.unitKey());
    // Comes after the reading because the field names are those of the rows just read, and they
    // differ with the list.
    grid_->datasetModel()->setColumns(data_.entries().fieldNames(), financeListTitles(*list));
}

void TPenzugyTab::onAddClicked() {
    ui::ButtonDisabler disabled(add_);
    const PenzugyNewEntry entry = penzugyNewEntry(list_->currentIndex());
    switch (entry.dialog) {
    case PenzugyNewEntry::CashInOut: dialogs_.openCashInOut(entry.sign, entry.kind); break;
    case PenzugyNewEntry::StaffPay: dialogs_.openStaffPay(entry.sign, entry.kind); break;
    case PenzugyNewEntry::MemberCard: dialogs_.openMemberCardBalance(entry.sign); break;
    case PenzugyNewEntry::None: break;
    }
    // Runs whatever the dialog did, so a new entry shows if it falls within the chosen dates.
    onQueryClicked();
}

void TPenzugyTab::onRemoveClicked() {
    // The credit lists name no operator: their entries are not deleted here.
    const std::optional<FinanceList> list = chosenList();
    // An absent list compares as less than any value, so it passes this test and is caught below
    // by the closed rows.
    if (list >= FinanceList::CreditTaken) return;
    ui::ButtonDisabler disabled(remove_);
    db::Dataset& rows = data_.entries();
    if (!rows.isOpen() || rows.isEmpty()) {
        ui::Messages::info(QStringLiteral("Nincs mit törölni!"));
        return;
    }
    const int row = rows.currentIndex();
    const int columns = static_cast<int>(rows.fields().size());
    // The keys are found by position from the end: the entry's own key is the last but one column
    // and the key of the operator who recorded it the last. With 8 columns these are 6 and 7. A
    // query that adds a column must add it before them.
    const QVariant entry = rows.value(row, columns - 2);
    const QVariant recordedBy = rows.value(row, columns - 1);
    // The flag limits an operator to entries they recorded themselves; without it the recorder's
    // key is not looked at.
    if (flagOn(session_.operatorValue(QStringLiteral("CSAKSAJATTTOROL"))) &&
        recordedBy.toInt() != session_.operatorKey()) {
        ui::Messages::info(QStringLiteral("Csak a ") + session_.operatorName() +
                           QStringLiteral(" által eladott termékeket törölheted!"));
        ui::Messages::info(QStringLiteral("Nincs mit törölni!"));
        return;
    }
    if (!ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // The key was copied out of the row beforehand, so the deletion does not depend on the grid's
    // current row.
    data_.deleteEntry(entry);
    onQueryClicked();
    grid_->AutoSizeColumns();
}

void TPenzugyTab::onSizeColumnsClicked() {
    if (data_.entries().isOpen() && !data_.entries().isEmpty()) grid_->AutoSizeColumns();
}

}  // namespace kelvora
