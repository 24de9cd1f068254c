#include "frontdesk/products/DaySummaryPanel.h"

#include "core/ProcedureModes.h"
#include "core/Session.h"
#include "core/TillReport.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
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
namespace {

const QString kItemListSql = QStringLiteral(
    "select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon)");
const QString kDepositsSql = QStringLiteral("select * from Proc_TTorzs_Lekerdez(:Melyik,:Rendjegyazon)");
// Every receipt and order paid in the period, so that a listed head can be reprinted.
const QString kPaidHeadsSql = QStringLiteral(
    "select * from RENDJEGY RJ, FIZMOD F, ALK A, EGYSEG E where RJ.Fizmodazon=F.Azon and RJ.Alkazon=A.Azon and "
    "RJ.Egysegazon=E.Azon and RJ.Hibas='F' and RJ.Azon+0>1 and RJ.Sablon='F' and "
    "RJ.Fizdatum >= cast(:Datumtol as date) and RJ.Fizdatum < dateadd(1 day to cast(:Datumig as date))");

db::Dataset& openedAll(db::DataModule& dm, const char* name) {
    db::Dataset& d = db::opened(dm, QString::fromLatin1(name));
    d.fetchAll();
    return d;
}

QVariant keyOf(db::Dataset& list) { return CurrentField(list, "AZON"); }

db::DatasetOptions readOnlyOptions() {
    db::DatasetOptions options;
    options.readOnly = true;
    return options;
}

}  // namespace

DaySummaryPanel::DaySummaryPanel(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), clock_(&clock),
      deposits_(dm.connection(), QStringLiteral("TTorzs_Lekerdez"), kDepositsSql, readOnlyOptions()) {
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
    originRadios_->setItems(
        {QStringLiteral("Pult"), QStringLiteral("Asztal"), QStringLiteral("Előrendelés"), QStringLiteral("Mind")});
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
    receiptsGrid_->datasetModel()->setColumns(
        {"AZON", "OSSZESEN", "KEDV", "OSSZEG", "ROVIDMEGNEV", "NEV", "DATUM", "FIZDATUM", "ALKNEV", "MEGNEV",
         "EGYSEGRNEV"},
        {QStringLiteral("SORSZÁM"), QStringLiteral("ÖSSZES"), QStringLiteral("KEDV."), QStringLiteral("FIZETVE"),
         QStringLiteral("F"), QStringLiteral("NÉV"), QStringLiteral("FELVÉVE"), QStringLiteral("SZÁMLÁZVA"),
         QStringLiteral("SZÁMLÁZTA"), QStringLiteral("EGYSÉG"), QStringLiteral("E")});
    UseBlackGrid(receiptsGrid_);
    setUnitColours({});
    receiptSearch_ =
        new ui::GridTypeAhead(receiptsGrid_, QStringLiteral("NEV"), QStringLiteral("NÉV"), true, kReceiptSearchColumn);

    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    linesGrid_->setDataset(&items);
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
    lineSearch_->alsoSearch(&dm_.dataset(QStringLiteral("KMTorzs")), QStringLiteral("MEGNEV"));

    depositsGrid_->setDataset(&deposits_);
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
        auto* edit = designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(n < 19 ? n + 1 : n + 3)));
        edit->bind(&list, QString::fromLatin1(details[n]));
        edit->setReadOnly(true);
    }

    ui::on(queryButton_, &QPushButton::clicked, this, &DaySummaryPanel::onQueryClicked);
    ui::on(fromDatePicker_, &QDateEdit::dateChanged, this, [this](const QDate& d) { toDatePicker_->setDate(d); });
    ui::on(operatorsRadio_, &QRadioButton::toggled, this, [this] { personKindChanged(); });
    ui::on(sortRadios_, &ui::TRadioGroup::itemIndexChanged, this, [this](int sort) {
        if (sort == SortByNumber || sort == SortByName) {
            fromLabel_->setText(QStringLiteral("Fizetvétól:"));
            toLabel_->setText(QStringLiteral("Fizetvéig:"));
        }
    });
    // A click or a key in the receipt list selects the row it lands on.
    ui::on(&list, &db::Dataset::currentChanged, this, [this](int) {
        if (!loading_) SelectRow();
    });
}

DaySummaryPanel::~DaySummaryPanel() = default;

db::Dataset& DaySummaryPanel::summary() { return dm_.dataset(QStringLiteral("Osszesito")); }

void DaySummaryPanel::setUnitColours(const UnitColourTable& units) {
    QAbstractItemDelegate* old = receiptsGrid_->itemDelegate();
    receiptsGrid_->setItemDelegate(new SummaryReceiptDelegate(units, receiptsGrid_));
    if (old && old->parent() == receiptsGrid_) old->deleteLater();
}

SummaryDesk DaySummaryPanel::desk() const { return {session_.unitKey(), session_.operatorKey()}; }

void DaySummaryPanel::Enter() {
    db::Dataset& people = dm_.dataset(QStringLiteral("Alk2"));
    const bool peopleWereClosed = !people.isOpen();
    openedAll(dm_, "Alk2");
    const SummaryDesk here = desk();
    if (peopleWereClosed) people.locate(QStringLiteral("AZON"), here.operatorKey);
    // A desk with no unit of its own sees every unit's receipts, not an empty filter's none.
    const bool unitKnown = openedAll(dm_, "Egyseg2").locate(QStringLiteral("AZON"), here.unit);
    byUnitBox_->setChecked(unitKnown);
    openedAll(dm_, "Fizmod");
    personList_->bindList(&people, QStringLiteral("AZON"), QStringLiteral("NEV"));
    unitList_->bindList(&dm_.dataset(QStringLiteral("Egyseg2")), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    paymentModeList_->bindList(&dm_.dataset(QStringLiteral("Fizmod")), QStringLiteral("AZON"),
                               QStringLiteral("ROVIDMEGNEV"));
    for (ui::DBLookupComboBox* lookup : {personList_, unitList_, paymentModeList_}) lookup->reload();
    const QDate today = clock_->now().date();
    setDates(today, today);
    sortRadios_->setItemIndex(SortByPaid);
    originRadios_->setItemIndex(OriginAll);
    // The summary opens on the day's receipts, not on an empty list waiting for "Lekérdez".
    onQueryClicked();
    receiptsGrid_->setFocus();
}

void DaySummaryPanel::setDates(const QDate& from, const QDate& to) {
    fromDatePicker_->setDate(from);
    toDatePicker_->setDate(to);
}

DaySummaryFilter DaySummaryPanel::filter() const {
    DaySummaryFilter f;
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
    db::Dataset& heads = dm_.dataset(QStringLiteral("Rendjegy"));
    heads.close();
    heads.setSql(kPaidHeadsSql);
    heads.setParam(QStringLiteral("Datumtol"), fromDatePicker_->date());
    heads.setParam(QStringLiteral("Datumig"), toDatePicker_->date());
    heads.open();
    heads.fetchAll();
    LoadSummary(originRadios_->itemIndex());
    summary().first();
    SelectRow();
    // Every title ("FELVÉVE") and the day's figures whole.
    receiptsGrid_->AutoSizeColumns();
}

void DaySummaryPanel::LoadSummary(int origin) {
    DaySummaryFilter f = filter();
    f.origin = origin;
    auto bind = [&](db::Dataset& d) {
        d.setParam(QStringLiteral("Datumtol"), fromDatePicker_->date());
        d.setParam(QStringLiteral("Datumig"), toDatePicker_->date());
        if (f.byPerson) d.setParam(QStringLiteral("Alkazon"), keyOf(dm_.dataset(QStringLiteral("Alk2"))));
        if (f.byUnit) d.setParam(QStringLiteral("Egysegazon"), keyOf(dm_.dataset(QStringLiteral("Egyseg2"))));
        if (f.byPaymentMode) d.setParam(QStringLiteral("Fizmodazon"), keyOf(dm_.dataset(QStringLiteral("Fizmod"))));
    };
    db::Dataset& list = summary();
    loading_ = true;
    try {
        list.close();
        list.setSql(DaySummarySql(f, false));
        bind(list);
        list.open();
        list.fetchAll();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    receiptSearch_->reset();

    db::Dataset& totals = dm_.dataset(QStringLiteral("Osszesito2"));
    totals.close();
    totals.setSql(DaySummarySql(f, true));
    bind(totals);
    totals.open();
    const DaySummaryTotals t = totals.isEmpty()
                                   ? DaySummaryTotals{}
                                   : SummaryTotalsText(totals.value(0, 0), totals.value(0, 1), totals.value(0, 2),
                                                       totals.value(0, 3), totals.value(0, 4));
    totals.close();
    paidTotalLabel_->setText(t.paid);
    countLabel_->setText(t.count);
    discountTotalLabel_->setText(t.discount);
    grandTotalLabel_->setText(t.total);
}

bool DaySummaryPanel::selectedIsTillMove() const {
    db::Dataset& list = const_cast<DaySummaryPanel*>(this)->summary();
    return list.isOpen() && list.recNo() > 0 && CurrentField(list, "ELADASHONNAN").toInt() == kTillRow;
}

void DaySummaryPanel::SelectRow() {
    db::Dataset& list = summary();
    const bool onRow = list.isOpen() && list.recNo() > 0;
    const std::optional<int> head =
        onRow ? ReceiptHeadOfRow(CurrentField(list, "ELADASHONNAN"), CurrentField(list, "AZON")) : std::nullopt;
    // Only a receipt or an order's deposit names a head; the head list moves only when it has it.
    db::Dataset& heads = dm_.dataset(QStringLiteral("Rendjegy"));
    receipt_.reset();
    if (head && heads.isOpen() && heads.locate(QStringLiteral("AZON"), *head)) receipt_ = head;
    loadLines(head);
    const SummaryDesk here = desk();
    itemsTotalLabel_->setText(head ? PlainAmount(OrderTotal(dm_, *head, here.unit, here.operatorKey))
                                   : QStringLiteral("0"));
    deposits_.close();
    deposits_.setParam(QStringLiteral("Melyik"), procmode::deposits::kPaid);
    deposits_.setParam(QStringLiteral("Rendjegyazon"), head ? QVariant(*head) : QVariant());
    deposits_.open();
    weekdayEdit_->setText(receipt_ ? OrderWeekdayName(CurrentField(heads, "HATDATUM").toDate()) : QString());
    emit rowSelected();
}

void DaySummaryPanel::loadLines(std::optional<int> receipt) {
    const SummaryDesk here = desk();
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    items.close();
    items.setSql(kItemListSql);
    items.setParam(QStringLiteral("Melyik"), procmode::basketlines::kOrderToo);
    items.setParam(QStringLiteral("Rendjegyazon"), receipt ? QVariant(*receipt) : QVariant());
    for (const char* none : {"Asztalszam", "Datumtol", "Datumig"}) items.setParam(QString::fromLatin1(none), {});
    items.setParam(QStringLiteral("Egysegazon"), here.unit);
    items.setParam(QStringLiteral("Alkazon"), here.operatorKey);
    items.open();
    items.fetchAll();
    lineSearch_->reset();
}

void DaySummaryPanel::personKindChanged() {
    const bool operators = operatorsRadio_->isChecked();
    personLabel_->setText(operators ? QStringLiteral("Kezelő:") : QStringLiteral("Dolgozó:"));
    if (!byPersonBox_->isChecked()) return;
    db::Dataset& people = dm_.dataset(QStringLiteral("Alk2"));
    const QVariant chosen = keyOf(people);
    people.close();
    people.setSql(operators
                      ? QStringLiteral("select * from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev")
                      : QStringLiteral("select * from ALK where Aktiv='T' and Azon>1 order by nev"));
    people.open();
    people.fetchAll();
    people.locate(QStringLiteral("AZON"), chosen);
    personList_->reload();
}

int DaySummaryPanel::splitLinesReceipt() {
    db::Dataset& list = summary();
    if (!list.isOpen() || list.recNo() == 0) return 0;
    return ReceiptHeadOfRow(CurrentField(list, "ELADASHONNAN"), CurrentField(list, "AZON")).value_or(0);
}

}  // namespace kelvora
