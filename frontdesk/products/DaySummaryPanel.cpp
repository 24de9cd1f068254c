#include "frontdesk/products/DaySummaryPanel.h"

#include "core/TillReport.h"
#include "database/DataModule.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/Clock.h"
#include "shared/DBGrid.h"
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
    "RJ.Egysegazon=E.Azon and RJ.Hibas='F' and RJ.Azon>1 and RJ.Sablon='F' and cast(Fizdatum as date) between "
    ":Datumtol and :Datumig");

db::Dataset& opened(db::DataModule& dm, const char* name) {
    db::Dataset& d = dm.dataset(QString::fromLatin1(name));
    if (!d.isOpen()) d.open();
    d.fetchAll();
    return d;
}

QVariant keyOf(db::Dataset& list) { return CurrentField(list, "AZON"); }

}  // namespace

DaySummaryPanel::DaySummaryPanel(db::DataModule& dm, const Clock* clock, QWidget* parent)
    : QWidget(parent), dm_(dm), clock_(clock ? clock : &Clock::system()), ui_(std::make_unique<Ui::DaySummaryPanel>()),
      deposits_(dm.connection(), QStringLiteral("TTorzs_Lekerdez"), kDepositsSql,
                db::DatasetOptions{.readOnly = true}) {
    ui_->setupUi(this);
    ui_->RadioGroup3->setItems(
        {QStringLiteral("Pult"), QStringLiteral("Asztal"), QStringLiteral("Előrendelés"), QStringLiteral("Mind")});
    ui_->RadioGroup2->setItems({QStringLiteral("Sorszám"), QStringLiteral("Név"), QStringLiteral("Fizetve")});
    ui_->RadioGroup3->setItemIndex(OriginAll);
    ui_->RadioGroup2->setItemIndex(SortByPaid);
    ui_->RadioButton1->setChecked(true);
    // Tight radio columns keep the summary within the desk's 768 pixels.
    for (ui::TRadioGroup* g : {ui_->RadioGroup3, ui_->RadioGroup2}) {
        g->layout()->setSpacing(0);
        g->layout()->setContentsMargins(6, 2, 6, 2);
    }

    db::Dataset& list = summary();
    ui_->DBGrid4->setDataset(&list);
    ui_->DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid4->datasetModel()->setColumns(
        {"AZON", "OSSZESEN", "KEDV", "OSSZEG", "ROVIDMEGNEV", "NEV", "DATUM", "FIZDATUM", "ALKNEV", "MEGNEV",
         "EGYSEGRNEV"},
        {QStringLiteral("SORSZÁM"), QStringLiteral("ÖSSZES"), QStringLiteral("KEDV."), QStringLiteral("FIZETVE"),
         QStringLiteral("F"), QStringLiteral("NÉV"), QStringLiteral("FELVÉVE"), QStringLiteral("SZÁMLÁZVA"),
         QStringLiteral("SZÁMLÁZTA"), QStringLiteral("EGYSÉG"), QStringLiteral("EGYSEGRNEV")});
    UseBlackGrid(ui_->DBGrid4);
    setUnitColours({});
    receiptSearch_ =
        new ui::GridTypeAhead(ui_->DBGrid4, QStringLiteral("NEV"), QStringLiteral("NÉV"), true, kReceiptSearchColumn);

    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    ui_->DBGrid3->setDataset(&items);
    ui_->DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid3->datasetModel()->setColumns(
        {"MEGNEV", "AFAMEGNEV", "EGYSEGAR", "MENNYISEG", "KAJAAR", "GYARTOTTMENNYISEG", "GYARTASROVIDNEV",
         "ATVETTMENNYISEG", "ATVEVOROVIDNEV"},
        {QStringLiteral("MEGNEVEZÉS :"), QStringLiteral("ÁFA"), QStringLiteral("E.ÁR"), QStringLiteral("MENNY"),
         QStringLiteral("ÖSSZÁR"), QStringLiteral("GYÁRT"), QStringLiteral("GYÁRTÓ"), QStringLiteral("ÁTVETT"),
         QStringLiteral("ÁTVEVŐ")});
    UseBlackGrid(ui_->DBGrid3);
    ui_->DBGrid3->setItemDelegate(new SummaryLineDelegate(ui_->DBGrid3));
    lineSearch_ = new ui::GridTypeAhead(ui_->DBGrid3, QStringLiteral("MEGNEV"), QStringLiteral("MEGNEVEZÉS :"), true);
    lineSearch_->alsoSearch(&dm_.dataset(QStringLiteral("KMTorzs")), QStringLiteral("MEGNEV"));

    ui_->DBGrid5->setDataset(&deposits_);
    ui_->DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->DBGrid5->datasetModel()->setColumns({"OSSZEG", "ROVIDMEGNEV", "DATUM"},
                                             {QStringLiteral("ÖSSZEG"), QStringLiteral("F"), QStringLiteral("DÁTUM")});

    const std::pair<ui::DBEdit*, const char*> details[] = {
        {ui_->DBEdit1, "NEV"},          {ui_->DBEdit2, "IRANYITO"},   {ui_->DBEdit3, "VAROS"},
        {ui_->DBEdit4, "CIM"},          {ui_->DBEdit5, "TEL"},        {ui_->DBEdit6, "HATDATUM"},
        {ui_->DBEdit7, "ROVIDNEV"},     {ui_->DBEdit8, "DOLGOZONEV"}, {ui_->DBEdit9, "KISZIDO"},
        {ui_->DBEdit10, "INTRENDSZAM"}, {ui_->DBEdit11, "KEDV"},      {ui_->DBEdit12, "KEDVSZAZALEK"},
        {ui_->DBEdit13, "KEDVNEV"},     {ui_->DBEdit14, "KEDVEAN"},   {ui_->DBEdit15, "ELOLEG"},
        {ui_->DBEdit16, "OSSZEG"},      {ui_->DBEdit17, "MEGJEGY"},   {ui_->DBEdit18, "FELIRAT2"},
        {ui_->DBEdit19, "FELIRAT"},     {ui_->DBEdit20, "FELIRAT3"},  {ui_->DBEdit21, "MEGNEV"}};
    for (const auto& [edit, field] : details) {
        edit->bind(&list, QString::fromLatin1(field));
        edit->setReadOnly(true);
    }

    connect(ui_->BitBtn74, &QPushButton::clicked, this, ui::guarded([this] { BitBtn74Click(); }));
    connect(ui_->DateTimePicker1, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { ui_->DateTimePicker2->setDate(d); });
    connect(ui_->RadioButton1, &QRadioButton::toggled, this, ui::guarded([this] { personKindChanged(); }));
    connect(ui_->RadioGroup2, &ui::TRadioGroup::itemIndexChanged, this, [this](int sort) {
        if (sort == SortByNumber || sort == SortByName) {
            ui_->Label1->setText(QStringLiteral("Fizetvétól:"));
            ui_->Label2->setText(QStringLiteral("Fizetvéig:"));
        }
    });
    // A click or a key in the receipt list selects the row it lands on.
    connect(&list, &db::Dataset::currentChanged, this, [this](int) {
        if (!loading_) ui::runGuarded([this] { SelectRow(); });
    });
}

DaySummaryPanel::~DaySummaryPanel() = default;

db::Dataset& DaySummaryPanel::summary() { return dm_.dataset(QStringLiteral("Osszesito")); }

void DaySummaryPanel::setClock(const Clock* clock) { clock_ = clock ? clock : &Clock::system(); }

void DaySummaryPanel::setUnitColours(const UnitColourTable& units) {
    QAbstractItemDelegate* old = ui_->DBGrid4->itemDelegate();
    ui_->DBGrid4->setItemDelegate(new SummaryReceiptDelegate(units, ui_->DBGrid4));
    if (old && old->parent() == ui_->DBGrid4) old->deleteLater();
}

SummaryDesk DaySummaryPanel::desk() const {
    if (desk_) return desk_();
    return {CurrentField(dm_.dataset(QStringLiteral("Egyseg")), "AZON").toInt(),
            CurrentField(dm_.dataset(QStringLiteral("Alk")), "AZON").toInt()};
}

void DaySummaryPanel::Enter() {
    db::Dataset& people = dm_.dataset(QStringLiteral("Alk2"));
    const bool peopleWereClosed = !people.isOpen();
    opened(dm_, "Alk2");
    const SummaryDesk here = desk();
    if (peopleWereClosed) people.locate(QStringLiteral("AZON"), here.operatorKey);
    opened(dm_, "Egyseg2").locate(QStringLiteral("AZON"), here.unit);
    opened(dm_, "Fizmod");
    ui_->DBLookupComboBox1->bindList(&people, QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui_->DBLookupComboBox2->bindList(&dm_.dataset(QStringLiteral("Egyseg2")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox4->bindList(&dm_.dataset(QStringLiteral("Fizmod")), QStringLiteral("AZON"),
                                     QStringLiteral("ROVIDMEGNEV"));
    for (ui::DBLookupComboBox* lookup : {ui_->DBLookupComboBox1, ui_->DBLookupComboBox2, ui_->DBLookupComboBox4})
        lookup->reload();
    const QDate today = clock_->now().date();
    setDates(today, today);
    ui_->RadioGroup2->setItemIndex(SortByPaid);
    ui_->RadioGroup3->setItemIndex(OriginAll);
    ui_->DBGrid4->setFocus();
}

void DaySummaryPanel::setDates(const QDate& from, const QDate& to) {
    ui_->DateTimePicker1->setDate(from);
    ui_->DateTimePicker2->setDate(to);
}

DaySummaryFilter DaySummaryPanel::filter() const {
    DaySummaryFilter f;
    f.origin = ui_->RadioGroup3->itemIndex() < 0 ? OriginAll : ui_->RadioGroup3->itemIndex();
    f.employees = ui_->RadioButton2->isChecked();
    f.byPerson = ui_->CheckBox1->isChecked();
    f.byUnit = ui_->CheckBox2->isChecked();
    f.byPaymentMode = ui_->CheckBox4->isChecked();
    f.tillMoves = ui_->CheckBox3->isChecked();
    f.sort = ui_->RadioGroup2->itemIndex() < 0 ? SortByPaid : ui_->RadioGroup2->itemIndex();
    return f;
}

void DaySummaryPanel::BitBtn74Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn74);
    ui::BusyCursor busy;
    db::Dataset& heads = dm_.dataset(QStringLiteral("Rendjegy"));
    heads.close();
    heads.setSql(kPaidHeadsSql);
    heads.setParam(QStringLiteral("Datumtol"), ui_->DateTimePicker1->date());
    heads.setParam(QStringLiteral("Datumig"), ui_->DateTimePicker2->date());
    heads.open();
    heads.fetchAll();
    LoadSummary(ui_->RadioGroup3->itemIndex());
    summary().first();
    SelectRow();
}

void DaySummaryPanel::LoadSummary(int origin) {
    DaySummaryFilter f = filter();
    f.origin = origin;
    auto bind = [&](db::Dataset& d) {
        d.setParam(QStringLiteral("Datumtol"), ui_->DateTimePicker1->date());
        d.setParam(QStringLiteral("Datumig"), ui_->DateTimePicker2->date());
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
    ui_->Panel24->setText(t.paid);
    ui_->Panel26->setText(t.count);
    ui_->Panel29->setText(t.discount);
    ui_->Panel30->setText(t.total);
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
    ui_->Panel16->setText(head ? PlainAmount(OrderTotal(dm_, *head, here.unit, here.operatorKey))
                               : QStringLiteral("0"));
    deposits_.close();
    deposits_.setParam(QStringLiteral("Melyik"), 0);
    deposits_.setParam(QStringLiteral("Rendjegyazon"), head ? QVariant(*head) : QVariant());
    deposits_.open();
    ui_->Edit3->setText(receipt_ ? OrderWeekdayName(CurrentField(heads, "HATDATUM").toDate()) : QString());
    emit rowSelected();
}

void DaySummaryPanel::loadLines(std::optional<int> receipt) {
    const SummaryDesk here = desk();
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    items.close();
    items.setSql(kItemListSql);
    items.setParam(QStringLiteral("Melyik"), 3);
    items.setParam(QStringLiteral("Rendjegyazon"), receipt ? QVariant(*receipt) : QVariant());
    for (const char* none : {"Asztalszam", "Datumtol", "Datumig"}) items.setParam(QString::fromLatin1(none), {});
    items.setParam(QStringLiteral("Egysegazon"), here.unit);
    items.setParam(QStringLiteral("Alkazon"), here.operatorKey);
    items.open();
    items.fetchAll();
    lineSearch_->reset();
}

void DaySummaryPanel::personKindChanged() {
    const bool operators = ui_->RadioButton1->isChecked();
    ui_->Label3->setText(operators ? QStringLiteral("Kezelő:") : QStringLiteral("Dolgozó:"));
    if (!ui_->CheckBox1->isChecked()) return;
    db::Dataset& people = dm_.dataset(QStringLiteral("Alk2"));
    const QVariant chosen = keyOf(people);
    people.close();
    people.setSql(operators
                      ? QStringLiteral("select * from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev")
                      : QStringLiteral("select * from ALK where Aktiv='T' and Azon>1 order by nev"));
    people.open();
    people.fetchAll();
    people.locate(QStringLiteral("AZON"), chosen);
    ui_->DBLookupComboBox1->reload();
}

int DaySummaryPanel::splitLinesReceipt() {
    db::Dataset& list = summary();
    if (!list.isOpen() || list.recNo() == 0) return 0;
    return ReceiptHeadOfRow(CurrentField(list, "ELADASHONNAN"), CurrentField(list, "AZON")).value_or(0);
}

}  // namespace kelvora
