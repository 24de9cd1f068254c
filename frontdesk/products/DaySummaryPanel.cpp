/*
 * Shows the day summary and keeps the details beside it in step with the selected row. A query
 * reads the paid heads, then the list and its totals, and ends in SelectRow, which works out the
 * row's receipt head and fills in the lines, items total, deposits and weekday. Moving in the list
 * leads to SelectRow as well, except while loading_ is set. receipt_ holds the head only if it was
 * found among the paid heads, so these have to be read before a row is selected; the reprint
 * permissions rest on it.
 */
#include "frontdesk/products/DaySummaryPanel.h"

#include "core/Session.h"
#include "core/TillReport.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "ui_DaySummaryPanel.h"

namespace kelvora {

// Session and clock are kept by reference and pointer, so both must outlive the panel.
DaySummaryPanel::DaySummaryPanel(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), clock_(&clock), data_(dm) {
    // The form object may go at the end of the constructor: the widgets belong to the panel and
    // are picked up below by their designer names.
    Ui::DaySummaryPanel form;
    form.setupUi(this);
    queryButton_ = designed<QPushButton>(this, "BitBtn74");
    byPersonBox_ = designed<QCheckBox>(this, "CheckBox1");
    byUnitBox_ = designed<QCheckBox>(this, "CheckBox2");
    tillMovesBox_ = designed<QCheckBox>(this, "CheckBox3");
    byPaymentModeBox_ = designed<QCheckBox>(this, "CheckBox4");
    linesGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    receiptsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid4");
    depositsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid5");
    personList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    paymentModeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox4");
    fromDatePicker_ = designed<QDateEdit>(this, "DateTimePicker1");
    toDatePicker_ = designed<QDateEdit>(this, "DateTimePicker2");
    weekdayEdit_ = designed<QLineEdit>(this, "Edit3");
    fromLabel_ = designed<QLabel>(this, "Label1");
    toLabel_ = designed<QLabel>(this, "Label2");
    personLabel_ = designed<QLabel>(this, "Label3");
    itemsTotalLabel_ = designed<QLabel>(this, "Panel16");
    paidTotalLabel_ = designed<QLabel>(this, "Panel24");
    countLabel_ = designed<QLabel>(this, "Panel26");
    discountTotalLabel_ = designed<QLabel>(this, "Panel29");
    grandTotalLabel_ = designed<QLabel>(this, "Panel30");
    operatorsRadio_ = designed<QRadioButton>(this, "RadioButton1");
    employeesRadio_ = designed<QRadioButton>(this, "RadioButton2");
    sortRadios_ = designed<ui::TRadioGroup>(this, "RadioGroup2");
    originRadios_ = designed<ui::TRadioGroup>(this, "RadioGroup3");
    // The item's index is used directly as the SummaryOrigin, so the order of the texts must
    // follow the enum: "Mind" is index 3, OriginAll.
    originRadios_->setItems(
        {QStringLiteral("Pult"), QStringLiteral("Asztal"), QStringLiteral("Előrendelés"), QStringLiteral("Mind")});
    // In the order of SummarySort, for the same reason.
    sortRadios_->setItems({QStringLiteral("Sorszám"), QStringLiteral("Név"), QStringLiteral("Fizetve")});
    originRadios_->setItemIndex(OriginAll);
    sortRadios_->setItemIndex(SortByPaid);
    operatorsRadio_->setChecked(true);
    // Tight radio columns keep the summary within the desk's 768 pixels.
    for (ui::TRadioGroup* g : {originRadios_, sortRadios_}) {
        g->layout()->setSpacing(0);
        g->layout()->setContentsMargins(6, 2, 6, 2);
    }

    db::Dataset& list = summary();
    receiptsGrid_->setDataset(&list);
    receiptsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // NEV has to stay sixth, as kReceiptSearchColumn points the type-ahead at index 5. The field
    // names are those the summary statement gives its columns.
    receiptsGrid_->datasetModel()->setColumns(
        {"AZON", "OSSZESEN", "KEDV", "OSSZEG", "ROVIDMEGNEV", "NEV", "DATUM", "FIZDATUM", "ALKNEV", "MEGNEV",
         "EGYSEGRNEV"},
        {QStringLiteral("SORSZÁM"), QStringLiteral("ÖSSZES"), QStringLiteral("KEDV."), QStringLiteral("FIZETVE"),
         QStringLiteral("F"), QStringLiteral("NÉV"), QStringLiteral("FELVÉVE"), QStringLiteral("SZÁMLÁZVA"),
         QStringLiteral("SZÁMLÁZTA"), QStringLiteral("EGYSÉG"), QStringLiteral("E")});
    UseBlackGrid(receiptsGrid_);
    // An empty table puts the receipt delegate in place until the screen passes the site's units.
    setUnitColours({});
    receiptSearch_ =
        new ui::GridTypeAhead(receiptsGrid_, QStringLiteral("NEV"), QStringLiteral("NÉV"), true, kReceiptSearchColumn);

    linesGrid_->setDataset(&data_.lines());
    linesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesGrid_->datasetModel()->setColumns(
        {"MEGNEV", "AFAMEGNEV", "EGYSEGAR", "MENNYISEG", "KAJAAR", "GYARTOTTMENNYISEG", "GYARTASROVIDNEV",
         "ATVETTMENNYISEG", "ATVEVOROVIDNEV"},
        {QStringLiteral("MEGNEVEZÉS :"), QStringLiteral("ÁFA"), QStringLiteral("E.ÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR"), QStringLiteral("GYÁRT"), QStringLiteral("GYÁRTÓ"), QStringLiteral("ÁTVETT"),
         QStringLiteral("ÁTVEVŐ")});
    UseBlackGrid(linesGrid_);
    linesGrid_->setItemDelegate(new SummaryLineDelegate(linesGrid_));
    lineSearch_ = new ui::GridTypeAhead(linesGrid_, QStringLiteral("MEGNEV"), QStringLiteral("MEGNEVEZÉS :"), true);
    // The search also runs over the sale's own lines, a different dataset from the one in this
    // grid.
    lineSearch_->alsoSearch(&data_.saleLines(), QStringLiteral("MEGNEV"));

    depositsGrid_->setDataset(&data_.deposits());
    depositsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    depositsGrid_->datasetModel()->setColumns({"OSSZEG", "ROVIDMEGNEV", "DATUM"},
                                              {QStringLiteral("ÖSSZEG"), QStringLiteral("F"), QStringLiteral("DÁTUM")});

    // The selected head's details, DBEdit1 … DBEdit19, DBEdit22 and DBEdit23 in this order:
    // DBEdit20 and DBEdit21 are the sale screen's own unit and operator fields.
    const char* const details[] = {"NEV",      "IRANYITO",   "VAROS",   "CIM",         "TEL",     "HATDATUM",
                                   "ROVIDNEV", "DOLGOZONEV", "KISZIDO", "INTRENDSZAM", "KEDV",    "KEDVSZAZALEK",
                                   "KEDVNEV",  "KEDVEAN",    "ELOLEG",  "OSSZEG",      "MEGJEGY", "FELIRAT2",
                                   "FELIRAT",  "FELIRAT3",   "MEGNEV"};
    for (int n = 0; n < int(std::size(details)); ++n) {
        // The numbering jumps over 20 and 21: index 18 gives DBEdit19, index 19 gives DBEdit22 and
        // index 20 gives DBEdit23.
        auto* edit = designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(n < 19 ? n + 1 : n + 3)));
        // Bound to the summary list, not to the head list, so these fields have values even for a
        // row whose head was not found.
        edit->bind(&list, QString::fromLatin1(details[n]));
        edit->setReadOnly(true);
    }

    ui::on(queryButton_, &QPushButton::clicked, this, &DaySummaryPanel::onQueryClicked);
    // A new start date pulls the end date along to a one-day period; a longer one needs the end
    // date set afterwards.
    ui::on(fromDatePicker_, &QDateEdit::dateChanged, this, [this](const QDate& d) { toDatePicker_->setDate(d); });
    // The signal comes both when the button goes on and when it goes off, so one connection serves
    // both kinds of person.
    ui::on(operatorsRadio_, &QRadioButton::toggled, this, [this] { personKindChanged(); });
    ui::on(sortRadios_, &ui::TRadioGroup::itemIndexChanged, this, [this](int sort) {
        if (sort == SortByNumber || sort == SortByName) {
            fromLabel_->setText(QStringLiteral("Fizetvétól:"));
            toLabel_->setText(QStringLiteral("Fizetvéig:"));
        }
    });
    // A click or a key in the receipt list selects the row it lands on.
    ui::on(&list, &db::Dataset::currentChanged, this, [this](int) {
        // While the list is being read again its row changes are passing states; SelectRow would
        // run queries for each of them.
        if (!loading_) SelectRow();
    });
}

DaySummaryPanel::~DaySummaryPanel() = default;

db::Dataset& DaySummaryPanel::summary() { return data_.summary(); }

void DaySummaryPanel::setUnitColours(const UnitColourTable& units) {
    QAbstractItemDelegate* old = receiptsGrid_->itemDelegate();
    receiptsGrid_->setItemDelegate(new SummaryReceiptDelegate(units, receiptsGrid_));
    // The view does not own its delegate, so the replaced one would stay until the grid is
    // destroyed. One with another parent is left to that parent, and deleteLater lets calls still
    // under way finish.
    if (old && old->parent() == receiptsGrid_) old->deleteLater();
}

// Asked from the session each time, so a change of operator takes effect at the next read.
SummaryDesk DaySummaryPanel::desk() const { return {session_.unitKey(), session_.operatorKey()}; }

void DaySummaryPanel::Enter() {
    // A desk with no unit of its own sees every unit's receipts, not an empty filter's none.
    const bool unitKnown = data_.openFilterLists(desk());
    byUnitBox_->setChecked(unitKnown);
    // Bound after openFilterLists, which has opened the lists and set their current rows; reload
    // then brings the boxes up to date with them.
    personList_->bindList(&data_.people(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    unitList_->bindList(&data_.units(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    paymentModeList_->bindList(&data_.paymentModes(), QStringLiteral("AZON"), QStringLiteral("ROVIDMEGNEV"));
    for (ui::DBLookupComboBox* lookup : {personList_, unitList_, paymentModeList_}) lookup->reload();
    const QDate today = clock_->now().date();
    setDates(today, today);
    // Sort and origin start afresh on each entry, whereas the person, payment mode and till boxes
    // and the kind of person stay as they were left.
    sortRadios_->setItemIndex(SortByPaid);
    originRadios_->setItemIndex(OriginAll);
    // The summary opens on the day's receipts, not on an empty list waiting for "Lekérdez".
    onQueryClicked();
    receiptsGrid_->setFocus();
}

void DaySummaryPanel::setDates(const QDate& from, const QDate& to) {
    // The start date goes first because its change signal overwrites the end date. For 1 to 5 May
    // the end becomes 1 May and then 5 May; the other way round it would finish on 1 May.
    fromDatePicker_->setDate(from);
    toDatePicker_->setDate(to);
}

DaySummaryFilter DaySummaryPanel::filter() const {
    DaySummaryFilter f;
    // An index below 0 means that no button is chosen, which counts as every origin; the sort
    // falls back to the payment date in the same way.
    f.origin = originRadios_->itemIndex() < 0 ? OriginAll : originRadios_->itemIndex();
    f.employees = employeesRadio_->isChecked();
    f.byPerson = byPersonBox_->isChecked();
    f.byUnit = byUnitBox_->isChecked();
    f.byPaymentMode = byPaymentModeBox_->isChecked();
    f.tillMoves = tillMovesBox_->isChecked();
    f.sort = sortRadios_->itemIndex() < 0 ? SortByPaid : sortRadios_->itemIndex();
    return f;
}

void DaySummaryPanel::onQueryClicked() {
    ui::ButtonDisabler disabled(queryButton_);
    ui::BusyCursor busy;
    // The heads come first, since SelectRow looks the row's head up in them.
    data_.readPaidHeads(fromDatePicker_->date(), toDatePicker_->date());
    // The index is passed as it is; even -1 lists every origin, because DaySummarySql adds no
    // condition for it.
    LoadSummary(originRadios_->itemIndex());
    summary().first();
    // Called outright, so that the details are also refreshed when first() moves nothing, as in an
    // empty list.
    SelectRow();
    // Every title ("FELVÉVE") and the day's figures whole.
    receiptsGrid_->AutoSizeColumns();
}

void DaySummaryPanel::LoadSummary(int origin) {
    // The other filters come from the controls, but the origin is the caller's. The details of the
    // selected row are not refreshed here: row changes are ignored during the read, so the caller
    // follows up with SelectRow.
    DaySummaryFilter f = filter();
    f.origin = origin;
    const QDate from = fromDatePicker_->date();
    const QDate to = toDatePicker_->date();
    loading_ = true;
    try {
        data_.readSummary(f, from, to);
    } catch (...) {
        // Without this a failed read would leave the flag set, and moving in the list would no
        // longer update the details.
        loading_ = false;
        throw;
    }
    loading_ = false;
    receiptSearch_->reset();

    // The same filter and dates as the list, so the figures add up the rows shown.
    const DaySummaryTotals t = data_.readTotals(f, from, to);
    paidTotalLabel_->setText(t.paid);
    countLabel_->setText(t.count);
    discountTotalLabel_->setText(t.discount);
    grandTotalLabel_->setText(t.total);
}

bool DaySummaryPanel::selectedIsTillMove() const {
    // The cast is needed only because summary() is not const; nothing but the current row is read.
    db::Dataset& list = const_cast<DaySummaryPanel*>(this)->summary();
    return list.isOpen() && list.recNo() > 0 && CurrentField(list, "ELADASHONNAN").toInt() == kTillRow;
}

void DaySummaryPanel::SelectRow() {
    db::Dataset& list = summary();
    const bool onRow = list.isOpen() && list.recNo() > 0;
    const std::optional<int> head =
        onRow ? ReceiptHeadOfRow(CurrentField(list, "ELADASHONNAN"), CurrentField(list, "AZON")) : std::nullopt;
    // Only a receipt or an order's deposit names a head; the head list moves only when it has it.
    db::Dataset& heads = data_.heads();
    // Cleared before the lookup, so a head that is not found leaves no earlier receipt open to
    // reprinting.
    receipt_.reset();
    if (head && heads.isOpen() && heads.locate(QStringLiteral("AZON"), *head)) receipt_ = head;
    // Lines, total and deposits go by head, not by receipt_. A deposit for order 120 that was not
    // paid in the period still shows that order's lines, while receipt_ stays empty and no reprint
    // is allowed.
    loadLines(head);
    const SummaryDesk here = desk();
    itemsTotalLabel_->setText(head ? PlainAmount(OrderTotal(dm_, *head, here.unit, here.operatorKey))
                                   : QStringLiteral("0"));
    data_.readDeposits(head);
    // The deadline is read from the head list's current row, which is the right one only after a
    // successful locate.
    weekdayEdit_->setText(receipt_ ? OrderWeekdayName(CurrentField(heads, "HATDATUM").toDate()) : QString());
    // Sent last, so that a listener asking for the selected receipt gets the new one.
    emit rowSelected();
}

void DaySummaryPanel::loadLines(std::optional<int> receipt) {
    data_.readLines(receipt, desk());
    // The lines were replaced, so a search begun in the former ones is dropped.
    lineSearch_->reset();
}

void DaySummaryPanel::personKindChanged() {
    const bool operators = operatorsRadio_->isChecked();
    personLabel_->setText(operators ? QStringLiteral("Kezelő:") : QStringLiteral("Dolgozó:"));
    // With the person box off only the label changes, and the list of people is not read again.
    if (!byPersonBox_->isChecked()) return;
    data_.listPeople(operators);
    // The list was closed and reopened on the chosen person, so the box has to take it over again.
    personList_->reload();
}

int DaySummaryPanel::splitLinesReceipt() {
    db::Dataset& list = summary();
    if (!list.isOpen() || list.recNo() == 0) return 0;
    // Unlike receipt_, this does not ask whether the head is among those read. 0 can stand for
    // none because ReceiptHeadOfRow returns only keys above 1.
    return ReceiptHeadOfRow(CurrentField(list, "ELADASHONNAN"), CurrentField(list, "AZON")).value_or(0);
}

}  // namespace kelvora
