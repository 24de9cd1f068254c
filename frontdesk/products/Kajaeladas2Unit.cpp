/*
 * Runs the café's sale screen on datasets that db::DataModule shares with other windows. Entering
 * a view sets view_, may run the table or pre-order chooser, then loads the item list and
 * recomputes the totals; buttons, double clicks and keys end up in the same BitBtn handlers. The
 * handlers work on whichever row is current in Raktarkeszlet, KMTorzs_Lekerdez, KMTorzs or
 * Rendjegy, so the order of load, locate and dialog matters. After a change the list is reopened
 * and the totals are asked from the database again. Receipts and table tickets are prepared here
 * and handed to the output functions given to setReceiptOutputs.
 */
#include "frontdesk/products/Kajaeladas2Unit.h"

#include "ui_Kajaeladas2Unit.h"

#include "core/CodeRouting.h"
#include "core/DiscountEngine.h"
#include "core/Money.h"
#include "core/ReportRows.h"
#include "core/SaleReceipt.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/StoredProc.h"
#include "frontdesk/products/DaySummaryPanel.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace kelvora {
namespace {

// Melyik selects which list the procedure returns; LoadItems fills the other parameters to suit it
// and leaves the ones a mode does not need null.
const QString kItemList = QStringLiteral(
    "select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon)");
// Ends in a blank because LoadItems joins its own where clause straight on.
const QString kLinesHead = QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A ");
// Left without an order by, since rebuildProducts may still add the Utcainal condition and only
// then appends the sorting.
const QString kSaleProducts = QStringLiteral(
    "select * from RAKTARKESZLET RK, KAJA K where RK.raktarazon=:azon and RK.kajaazon=K.azon "
    "and K.kajacsopazon<>3 and K.kesztermek='T' and K.eladasnal='T' and RK.Aktiv='T'");
const QString kStockProducts = QStringLiteral(
    "select * from RAKTARKESZLET RK, KAJA K where RK.raktarazon=:azon and RK.kajaazon=K.azon "
    "and K.kajacsopazon<>3 and RK.Aktiv='T' order by K.megnev");
const QString kProducts = QStringLiteral("select * from KAJA where aktiv='T' and kajacsopazon<>3 order by megnev");
const QString kSearchCaption = QStringLiteral("MEGNEVEZÉS :");

// Both arrays are indexed by the View value, so their order has to follow the enum.
const char* const kViewCaptions[] = {"Pultfogyasztás:", "Asztalfogyasztás:", "Előrendelés:", "Összesítő:"};
const char* const kViewTags[] = {"PULT", "ASZT", "REND", ""};

// Database outputs may arrive as db::Decimal or as another type; the first is taken as it is, the
// rest goes through its text. Text that does not parse counts as 0, so a total can be added up
// without testing each part.
db::Decimal decimalOf(const QVariant& v) {
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal::fromInt(0));
}

// A total as the screen writes it: the shortest plain form ("1232.5", "0").
QString plainAmount(const QVariant& v) { return ui::ShortDecimalText(decimalOf(v)); }

}  // namespace

// Builds the screen once; the data is loaded later, by FormShow. The order counts in places: the
// type-ahead objects come before this object's event filter, and summary_ must exist before
// loadUnitColours uses it.
TKajaeladas2::TKajaeladas2(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kajaeladas2>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaeladas2"));
    // With the close button gone, the ways out are BitBtn1 and Esc, and both pass through
    // BitBtn1Click, which puts the wider stock list back.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    ui_->DBGrid1->setDataset(&dm_.dataset(QStringLiteral("Raktarkeszlet")));
    // Fields and captions are paired by position. The name column's caption must be the same text
    // that GridTypeAhead gets below, which is why both use kSearchCaption.
    ui_->DBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("AR")},
                                             {kSearchCaption, QStringLiteral("EGYSÉGÁR")});
    ui_->DBGrid2->setDataset(&dm_.dataset(QStringLiteral("KMTorzs_Lekerdez")));
    ui_->DBGrid2->datasetModel()->setColumns(
        {QStringLiteral("MEGNEV"), QStringLiteral("NYOMTATVA"), QStringLiteral("AFAMEGNEV"), QStringLiteral("EGYSEGAR"),
         QStringLiteral("MENNYISEG"), QStringLiteral("KAJAAR")},
        {kSearchCaption, QStringLiteral("NY"), QStringLiteral("ÁFA"), QStringLiteral("EGYSÉGÁR"),
         QStringLiteral("MENNY"), QStringLiteral("ÖSSZÁR")});
    for (ui::TAutosizeDBGrid* grid : {ui_->DBGrid1, ui_->DBGrid2}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    ui_->DBGrid2->setItemDelegate(new SaleItemDelegate(ui_->DBGrid2));
    UseBlackGrid(ui_->DBGrid2);
    // Typing in a name column seeks; the item grid seeks its lines first, then the list.
    productSearch_ = new ui::GridTypeAhead(ui_->DBGrid1, QStringLiteral("MEGNEV"), kSearchCaption, true);
    itemSearch_ = new ui::GridTypeAhead(ui_->DBGrid2, QStringLiteral("MEGNEV"), kSearchCaption, true);
    itemSearch_->alsoSearch(&dm_.dataset(QStringLiteral("KMTorzs")), QStringLiteral("MEGNEV"));
    // Installed after the searches, so the screen's keys come first (the keypad "+" is no letter).
    for (ui::TAutosizeDBGrid* grid : {ui_->DBGrid1, ui_->DBGrid2}) grid->installEventFilter(this);
    // The name takes what the figures leave, so "ÖSSZÁR" stays in sight at the desk's 1366×768.
    ui_->DBGrid1->setColumnWidth(1, 90);
    // The index is the column number. Column 0 is stretched below, so its 0 only keeps the others
    // in place and the loop starts at 1.
    const int itemWidths[] = {0, 34, 50, 84, 60, 96};
    for (int c = 1; c < 6; ++c) ui_->DBGrid2->setColumnWidth(c, itemWidths[c]);
    for (ui::TAutosizeDBGrid* grid : {ui_->DBGrid1, ui_->DBGrid2})
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Connected to clicked, not toggled: clicked also comes when the chosen radio is pressed
    // again, which reopens the table or order chooser, and it does not come from setChecked, so
    // SelectView can call EnterView itself without running it twice.
    for (int i = 0; i < 4; ++i)
        connect(findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(i)), &QRadioButton::clicked, this,
                ui::guarded([this, i] { EnterView(i); }));
    const std::pair<QPushButton*, void (TKajaeladas2::*)()> actions[] = {
        {ui_->BitBtn1, &TKajaeladas2::BitBtn1Click},   {ui_->BitBtn2, &TKajaeladas2::BitBtn2Click},
        {ui_->BitBtn3, &TKajaeladas2::BitBtn3Click},   {ui_->BitBtn4, &TKajaeladas2::BitBtn4Click},
        {ui_->BitBtn5, &TKajaeladas2::BitBtn5Click},   {ui_->BitBtn6, &TKajaeladas2::BitBtn6Click},
        {ui_->BitBtn7, &TKajaeladas2::BitBtn7Click},   {ui_->BitBtn8, &TKajaeladas2::BitBtn8Click},
        {ui_->BitBtn9, &TKajaeladas2::BitBtn9Click},   {ui_->BitBtn10, &TKajaeladas2::BitBtn10Click},
        {ui_->BitBtn11, &TKajaeladas2::BitBtn11Click}, {ui_->BitBtn12, &TKajaeladas2::BitBtn12Click},
        {ui_->BitBtn13, &TKajaeladas2::BitBtn13Click}, {ui_->BitBtn14, &TKajaeladas2::BitBtn14Click},
        {ui_->BitBtn16, &TKajaeladas2::BitBtn16Click}, {ui_->BitBtn17, &TKajaeladas2::BitBtn17Click}};
    // The member pointer is copied into the lambda under a new name because, before C++20, a
    // lambda cannot capture a structured binding directly.
    for (const auto& [b, action] : actions)
        connect(b, &QPushButton::clicked, this, ui::guarded([this, a = action] { (this->*a)(); }));
    // A double click on a product does what "+" does, and one on an item opens its quantity, so
    // both follow the same view checks as the buttons.
    connect(ui_->DBGrid1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->DBGrid2, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn5Click(); }));
    // The numeric keypad's "+" and "-" are commands, not part of a code.
    connect(ui_->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString clean = WithoutKeypadSigns(text);
        // setText raises textChanged again. The second pass finds nothing left to remove, so text
        // and clean are equal and the recursion ends; without the comparison it would not stop.
        if (clean != text) ui_->Edit1->setText(clean);
    });
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit4})
        connect(e, &QLineEdit::editingFinished, this, [e] { ui::RecolourRequiredEdit(e); });
    // Edit1 is filtered so that HandleKey sees a key before the line edit does.
    ui_->Edit1->installEventFilter(this);
    // Panel35 is a label and has no click signal, so eventFilter turns its mouse release into
    // ToggleCounter.
    ui_->Panel35->installEventFilter(this);
    ui_->GroupBox2->hide();
    for (QPushButton* b : {ui_->BitBtn8, ui_->BitBtn9, ui_->BitBtn10, ui_->BitBtn11}) b->hide();
    summary_ = new DaySummaryPanel(dm_, nullptr, ui_->GroupBox2);
    // Passed as a function, so the unit and operator are read from the session whenever the panel
    // asks and not fixed while the screen is being built.
    summary_->setDesk([this] { return SummaryDesk{unitKey(), operatorKey()}; });
    // GroupBox2 must have a box layout in the .ui: insertWidget is not part of QLayout, and
    // static_cast does not check the type. Stretch 1 gives the panel the spare room.
    static_cast<QBoxLayout*>(ui_->GroupBox2->layout())->insertWidget(0, summary_, 1);
    // The reprints sit on the bottom row, shown with the summary only.
    for (QPushButton* b : {ui_->BitBtn6, ui_->BitBtn7}) b->hide();
    connect(summary_, &DaySummaryPanel::rowSelected, this, ui::guarded([this] { summaryRowSelected(); }));
    loadUnitColours(QCoreApplication::applicationDirPath());
}

void TKajaeladas2::loadUnitColours(const QString& folder) {
    summary_->setUnitColours(LoadUnitColours(QDir(folder).filePath(kUnitColoursFile)));
}

// Defined here because the unique_ptr to Ui::Kajaeladas2 needs the complete type to delete it, and
// that type comes from the generated header included above.
TKajaeladas2::~TKajaeladas2() = default;

QLineEdit* TKajaeladas2::Edit1() const { return ui_->Edit1; }
QLineEdit* TKajaeladas2::Edit2() const { return ui_->Edit2; }
QLineEdit* TKajaeladas2::Edit4() const { return ui_->Edit4; }
QPlainTextEdit* TKajaeladas2::Memo1() const { return ui_->Memo1; }
QGroupBox* TKajaeladas2::GroupBox1() const { return ui_->GroupBox1; }
QGroupBox* TKajaeladas2::GroupBox2() const { return ui_->GroupBox2; }
ui::TAutosizeDBGrid* TKajaeladas2::DBGrid1() const { return ui_->DBGrid1; }
ui::TAutosizeDBGrid* TKajaeladas2::DBGrid2() const { return ui_->DBGrid2; }

QLabel* TKajaeladas2::Panel(int number) const { return findChild<QLabel*>(QStringLiteral("Panel%1").arg(number)); }
QRadioButton* TKajaeladas2::ViewRadio(int view) const {
    return findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(view));
}
QPushButton* TKajaeladas2::button(int number) const {
    return findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(number));
}

// Opens the dataset if it is closed, so callers can read the current row at once. Code that is
// about to close or replace a query uses dm_.dataset directly, and datasets that may not exist are
// asked for with findDataset.
db::Dataset& TKajaeladas2::ds(const char* name) {
    db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
    if (!d.isOpen()) d.open();
    return d;
}

// The session is looked up on every call and may be missing; 0 then stands for no operator, and
// likewise for no unit in unitKey.
int TKajaeladas2::operatorKey() const {
    const Session* s = FindSession(windows_);
    return s ? s->operatorKey() : 0;
}
int TKajaeladas2::unitKey() const {
    const Session* s = FindSession(windows_);
    return s ? s->unitKey() : 0;
}
// Reads the current Rendjegy row, so the result changes whenever that shared dataset moves.
// BitBtn2Click takes 0 to mean that there is no order to add a line to.
int TKajaeladas2::orderKey() { return CurrentField(ds("Rendjegy"), "AZON").toInt(); }
// The label's text is the only place the counter number is kept: ToggleCounter writes it, and the
// queries read it back from here. Text that is not a number gives 0.
int TKajaeladas2::counterNumber() const { return ui_->Panel35->text().toInt(); }

// --- Services --------------------------------------------------------------------------------

void TKajaeladas2::SetTable(int table, const QString& title) {
    // Only stores the values. A table picker calling this from inside EnterView is heard because
    // EnterView loads the items after the picker returns; a caller elsewhere must load the items
    // itself. The title decides in BitBtn6Click how an order's receipt is headed.
    table_ = table;
    receiptTitle_ = title;
}

void TKajaeladas2::SetTableCaption(const QString& text) { ui_->Memo1->setPlainText(text); }

void TKajaeladas2::SetPaidAmount(const QString& amount) { ui_->Edit4->setText(amount); }

void TKajaeladas2::LoadItems(int mode, const QDateTime& from, const QDateTime& to) {
    // Loads two datasets that must agree: KMTorzs_Lekerdez, the list on the grid, and KMTorzs, the
    // lines that are changed and paid. The view values 0 to 3 are also list modes, which is why
    // callers can pass view_ straight in.
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    items.close();
    QString sql = kItemList;
    // Only mode 4 carries this extra condition, so Azon exists as a parameter in that mode alone
    // and is set only in its case below.
    if (mode == 4) sql += QStringLiteral(" where Rjegyazon=:Azon");
    items.setSql(sql);
    // Set to null first, so that a mode filling just one of them sends the others empty.
    for (const char* p : {"Rendjegyazon", "Asztalszam", "Datumtol", "Datumig"})
        items.setParam(QString::fromLatin1(p), QVariant());
    items.setParam(QStringLiteral("Melyik"), mode);
    items.setParam(QStringLiteral("Egysegazon"), unitKey());
    items.setParam(QStringLiteral("Alkazon"), operatorKey());
    db::Dataset& lines = dm_.dataset(QStringLiteral("KMTorzs"));
    lines.close();
    switch (mode) {
    case 0: items.setParam(QStringLiteral("Asztalszam"), counterNumber()); break;
    case 1:
    case 8: items.setParam(QStringLiteral("Asztalszam"), table_); break;
    case 3: {
        db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
        // The summary's list belongs to the receipt selected there, not to the current Rendjegy
        // row. With Osszesito closed the key goes as null.
        items.setParam(QStringLiteral("Rendjegyazon"),
                       summary && summary->isOpen() ? CurrentField(*summary, "AZON") : QVariant());
        break;
    }
    case 4:
        items.setParam(QStringLiteral("Datumtol"), from);
        items.setParam(QStringLiteral("Datumig"), to);
        items.setParam(QStringLiteral("Azon"), orderKey());
        // Mode 4 needs the order key twice: as Azon for the added condition and, from the default
        // case, as Rendjegyazon for the procedure.
        [[fallthrough]];
    default: items.setParam(QStringLiteral("Rendjegyazon"), orderKey()); break;
    }
    items.open();
    // Open counter and table lines have no Rendjegy row yet, so they are found by table number and
    // a null Rendjegyazon. The master is taken off first, because the dataset may still be tied to
    // Rendjegy from an earlier order or summary load.
    if (mode == 0 || mode == 1 || mode == 8) {
        lines.setMaster(nullptr);
        lines.setSql(kLinesHead +
                     QStringLiteral("where KMT.Kajaazon=K.Azon and KMT.Alkazon=A.Azon and KMT.Asztalszam=:Asztal ") +
                     (mode == 0 ? QStringLiteral("and KMT.Alkazon=:Alk ") : QString()) +
                     QStringLiteral("and KMT.Rendjegyazon is null order by K.Megnev"));
        // Counter lines are looked up under table number 0 and narrowed by operator. The counter
        // number goes only to the item list: at counter 2, items get Asztalszam 2 while this query
        // gets 0.
        lines.setParam(QStringLiteral("Asztal"), mode == 0 ? 0 : table_);
        if (mode == 0) lines.setParam(QStringLiteral("Alk"), operatorKey());
    } else {
        lines.setSql(kLinesHead + QStringLiteral("where KMT.Rendjegyazon=:Azon and KMT.Kajaazon=K.Azon "
                                                 "and KMT.Alkazon=A.Azon order by K.Megnev"));
        // Set after the SQL that contains :Azon. No setParam follows, as the current Rendjegy row
        // supplies the value as master; ds makes sure that dataset is open.
        lines.setMaster(&ds("Rendjegy"));
    }
    lines.open();
    // Commits while both queries stay in use; the fetches below still read from them.
    dm_.commitRetaining();
    items.fetchAll();
    lines.fetchAll();
}

// Asks the procedure for the view's two sums, products in KAJAAR and options in EGYSEGAR, writes
// them to Panel6 and Panel3 and returns their sum. With products 1200 and options 32.5 the result
// is "1232.5". In the summary no query runs and the sums of the view shown before are written
// again.
QString TKajaeladas2::ComputeViewTotals() {
    if (view_ != Summary) {
        db::StoredProc totals(dm_.connection(), QStringLiteral("P_KMTorzs_Ar"));
        // These MELYIK values are the totals' own numbering, apart from the list modes: 10 for the
        // counter, 11 for a table, 12 for a pre-order. Only the first two send a table number; the
        // pre-order is found by RENDJEGYAZON.
        totals.setParam(QStringLiteral("MELYIK"), view_ == Counter ? 10 : view_ == Table ? 11 : 12);
        totals.setParam(QStringLiteral("RENDJEGYAZON"), orderKey());
        totals.setParam(QStringLiteral("ASZTALSZAM"), view_ == Counter ? QVariant(counterNumber())
                                                      : view_ == Table ? QVariant(table_)
                                                                       : QVariant());
        totals.setParam(QStringLiteral("DATUMTOL"), QVariant());
        totals.setParam(QStringLiteral("DATUMIG"), QVariant());
        totals.setParam(QStringLiteral("EGYSEGAZON"), unitKey());
        totals.setParam(QStringLiteral("ALKAZON"), operatorKey());
        totals.execute();
        lastProducts_ = totals.output(QStringLiteral("KAJAAR"));
        lastOptions_ = totals.output(QStringLiteral("EGYSEGAR"));
    }
    ui_->Panel6->setText(plainAmount(lastProducts_));
    ui_->Panel3->setText(plainAmount(lastOptions_));
    return plainAmount(QVariant::fromValue(decimalOf(lastProducts_) + decimalOf(lastOptions_)));
}

void TKajaeladas2::showTotals() { ui_->Panel4->setText(ComputeViewTotals()); }

// Brings the figures around the current receipt up to date: the summary row's products total, the
// deposit list of the current order, then the item list. The first two are skipped when their
// dataset is not there, so it can be called whatever view is shown.
void TKajaeladas2::RefreshTotals() {
    db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
    if (summary && summary->isOpen() && summary->currentIndex() >= 0) {
        db::StoredProc totals(dm_.connection(), QStringLiteral("P_KMTorzs_Ar"));
        totals.setParam(QStringLiteral("MELYIK"), 8);
        totals.setParam(QStringLiteral("RENDJEGYAZON"), summary->field(QStringLiteral("AZON")));
        for (const char* p : {"ASZTALSZAM", "DATUMTOL", "DATUMIG"}) totals.setParam(QString::fromLatin1(p), QVariant());
        totals.setParam(QStringLiteral("EGYSEGAZON"), unitKey());
        totals.setParam(QStringLiteral("ALKAZON"), operatorKey());
        totals.execute();
        if (QLabel* p16 = findChild<QLabel*>(QStringLiteral("Panel16")))
            p16->setText(plainAmount(totals.output(QStringLiteral("KAJAAR"))));
    }
    if (db::Dataset* deposits = dm_.findDataset(QStringLiteral("TTorzs_Lekerdez"))) {
        deposits->close();
        deposits->setParam(QStringLiteral("Melyik"), 0);
        deposits->setParam(QStringLiteral("Rendjegyazon"), orderKey());
        deposits->open();
    }
    LoadItems(view_);
}

void TKajaeladas2::ToggleCounter() {
    // Anything but "1" becomes "1", so "2" and an empty label both lead to counter 1. The text has
    // to change before the load, since LoadItems and ComputeViewTotals read the counter number
    // from it.
    ui_->Panel35->setText(ui_->Panel35->text() != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
    LoadItems(view_);
    showTotals();
    resetSearchCaptions();
}

// --- Showing and views -------------------------------------------------------------------------

void TKajaeladas2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at every showing, so products, view and captions start afresh each time. If the first
    // view offered has a chooser, that chooser runs before this returns.
    ui::runGuarded([this] { FormShow(); });
}

// Replaces the query of the shared stock dataset. For a sale only finished products released for
// sale are listed; otherwise the wider list, without those two conditions, is put in place for
// whoever uses the dataset next.
void TKajaeladas2::rebuildProducts(bool forSale) {
    db::Dataset& products = dm_.dataset(QStringLiteral("Kaja"));
    products.close();
    products.setSql(kProducts);
    products.open();
    products.fetchAll();
    db::Dataset& stock = dm_.dataset(QStringLiteral("Raktarkeszlet"));
    stock.close();
    if (forSale) {
        db::Dataset& staff = ds("Alk");
        // Staff whose UTCAINAL is "T" are offered only the products marked the same way. The Alk
        // row read here is the current one, so FormShow opens that dataset first.
        const bool street = CurrentField(staff, "UTCAINAL").toString() == QLatin1String("T");
        stock.setSql(kSaleProducts + (street ? QStringLiteral(" and K.Utcainal='T'") : QString()) +
                     QStringLiteral(" order by K.megnev"));
    } else {
        stock.setSql(kStockProducts);
    }
    stock.open();
    stock.fetchAll();
}

void TKajaeladas2::FormShow() {
    unsetCursor();
    ui_->Edit1->clear();
    for (const char* name : {"Raktar", "Alk", "Rendjegy", "Egyseg", "Fizmod"}) ds(name);
    if (const Session* s = FindSession(windows_)) {
        ui_->DBEdit20->setText(s->unitName());
        ui_->DBEdit21->setText(s->operatorName());
    }
    rebuildProducts(true);
    // Looks for the first view whose radio is enabled: with the counter disabled and tables
    // enabled it is Table. Summary is what remains when the three before it are disabled.
    int first = Counter;
    while (first < Summary && !ViewRadio(first)->isEnabled()) ++first;
    SelectView(first);
    resetSearchCaptions();
    // A scanned code goes straight in; Tab reaches the lists.
    ui_->Edit1->setFocus();
    // Comes after the name fields are filled and the view has set its tag, so the check sees their
    // final text.
    ui::CheckRequiredEdits(this, true);
}

void TKajaeladas2::resetSearchCaptions() {
    productSearch_->reset();
    itemSearch_->reset();
}

void TKajaeladas2::SelectView(int view) {
    QRadioButton* radio = ViewRadio(view);
    if (!radio) return;
    // setChecked does not raise clicked, so the view has to be entered explicitly in the next
    // step.
    radio->setChecked(true);
    EnterView(view);
}

void TKajaeladas2::ApplyViewColour(int view) {
    const QString colour = PointOfSaleViewColour(view).name();
    // The selector names the group box itself; a bare background rule would be inherited by the
    // radios inside it.
    ui_->RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox#RadioGroup1 { background: %1; }").arg(colour));
    const QString font = QStringLiteral("color: %1; background: black;").arg(colour);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Edit2, ui_->Panel35, ui_->Edit4, ui_->Panel4})
        w->setStyleSheet(font);
    // The item grid's rows take their own colours; the view's shows on its frame.
    ui_->DBGrid2->setStyleSheet(QStringLiteral("QTableView { border: 2px solid %1; }").arg(colour));
}

// Switches the screen to a view. The steps depend on each other: the old pending key is dropped,
// view_ is set before anything that reads it, the chooser runs, and only then are the lines and
// totals loaded for the table or order it left current. Entering the same view again is allowed
// and shows its chooser again.
void TKajaeladas2::EnterView(int view) {
    ui_->GroupBox1->show();
    ui_->GroupBox2->hide();
    // A key passed on earlier must not act now; one set by the chooser during this call is looked
    // at near the end.
    pendingHotKey_.clear();
    view_ = view;
    const bool tableView = view == Table;
    for (QPushButton* b : {ui_->BitBtn8, ui_->BitBtn9, ui_->BitBtn10, ui_->BitBtn11}) b->setVisible(tableView);
    for (QPushButton* b : {ui_->BitBtn6, ui_->BitBtn7}) b->setVisible(view == Summary);
    ApplyViewColour(view);
    if (view == Summary) {
        // Reprints from the summary count as kind 1. Clearing the title keeps a pre-order's
        // heading from an earlier view out of BitBtn6Click, which then picks the employee's name
        // or the copy title.
        receiptKind_ = 1;
        receiptTitle_.clear();
        ui_->GroupBox1->hide();
        ui_->GroupBox2->show();
        summary_->Enter();
        summaryRowSelected();
        return;
    }
    ui_->GroupBox1->setTitle(QString::fromUtf8(kViewCaptions[view]));
    ui_->Edit2->setText(QString::fromLatin1(kViewTags[view]));
    ui_->Panel35->setVisible(view == Counter);
    ui_->Memo1->clear();
    // Kind 2 marks an order sheet: BitBtn6Click then prints the amounts given through
    // SetOrderReceiptAmounts, and BitBtn7Click takes the deposit from the order itself.
    receiptKind_ = view == PreOrder ? 2 : 1;
    if (view == Counter) {
        LoadItems(0);
        showTotals();
    } else if (view == Table) {
        ui_->Memo1->setStyleSheet(QStringLiteral("font-size: 28pt; color: aqua; background: black;"));
        // Table numbers start at 1 here; 0 is what the counter's lines are stored under.
        if (table_ <= 0) table_ = 1;
        if (tables_) {
            tables_->SetTable(table_);
            tables_->showTablePicker();
        }
        LoadItems(1);
        showTotals();
    } else {
        ui_->Memo1->setStyleSheet(QStringLiteral("font-size: 8pt; color: yellow; background: black;"));
        LoadItems(2);
        if (orders_) {
            orders_->SetOpenMode(1);
            orders_->showOrderList();
        }
        // Loaded a second time because the current Rendjegy row may be another one after the list
        // was shown.
        LoadItems(2);
        db::Dataset& order = ds("Rendjegy");
        ui_->Memo1->setPlainText(CurrentField(order, "NEV").toString() + QLatin1Char('\n') +
                                 CurrentField(order, "CIM").toString() + QLatin1Char('\n') +
                                 CurrentField(order, "TEL").toString());
        ui_->Memo1->verticalScrollBar()->setValue(0);
        showTotals();
    }
    if (ui_->DBGrid1->isVisible()) ui_->DBGrid1->setFocus();
    // Must stay the last step, since a key can enter another view in full from here. Each list
    // leaves out the view's own key, F2 for the table and F3 for the pre-order, so a chooser
    // cannot call itself up again this way.
    if (view == Table) actOnPendingKey(QStringLiteral("F1F3F4"));
    if (view == PreOrder) actOnPendingKey(QStringLiteral("F1F2F4"));
}

// The view a chooser passed on to with its function key.
void TKajaeladas2::actOnPendingKey(const QString& allowed) {
    const QString key = pendingHotKey_;
    // The length test also turns away the empty key, which contains() would accept. "F3" gives 3 -
    // 1 = 2, the PreOrder view.
    if (key.size() != 2 || !allowed.contains(key)) return;
    SelectView(key.mid(1).toInt() - 1);
}

void TKajaeladas2::reject() {
    ui::runGuarded([this] { BitBtn1Click(); });
}

void TKajaeladas2::BitBtn1Click() {
    // The stock dataset is shared, so the sale filter is taken off before the screen goes.
    rebuildProducts(false);
    // Uses done() because reject() is overridden to come here; calling it would recurse without
    // end.
    done(QDialog::Rejected);
}

// --- Lines -------------------------------------------------------------------------------------

void TKajaeladas2::reopenItems(int keepLine) {
    // Reopens the list with the SQL and parameters LoadItems last set, so the mode stays the same.
    // The grid's row is lost on reopening; a non-zero keepLine brings the selection back to that
    // line. The totals are refreshed even when the list is closed.
    db::Dataset& items = dm_.dataset(QStringLiteral("KMTorzs_Lekerdez"));
    if (items.isOpen()) {
        items.close();
        items.open();
        items.fetchAll();
        if (keepLine) items.locate(QStringLiteral("KMTORZSAZON"), keepLine);
    }
    showTotals();
    resetSearchCaptions();
}

void TKajaeladas2::BitBtn2Click() {
    // keyState reads this button's enabled state, so disabling it for the length of the call tells
    // the key handling too that adding is not available.
    ui::ButtonDisabler disabled(ui_->BitBtn2);
    if (view_ == Summary) return;
    // Without a current order a pre-order line would have nothing to belong to, so the list is
    // only refreshed.
    if (view_ == PreOrder && orderKey() == 0) return reopenItems();
    // With no product on offer there is nothing to record a line of.
    if (itemDialog_ && ds("Raktarkeszlet").currentIndex() >= 0) {
        // The second argument is 1 for a new line and 2 in BitBtn5Click for a changed one. The
        // table number is sent only in the table view and the counter number only at the counter;
        // in the other views they are 0.
        itemDialog_->SetItemMode(view_, 1, view_ == Table ? table_ : 0, view_ == PreOrder, false, unitKey(),
                                 view_ == Counter ? counterNumber() : 0);
        itemDialog_->showItemQuantity();
    }
    reopenItems();
}

void TKajaeladas2::BitBtn5Click() {
    if (view_ == Summary) return;
    db::Dataset& items = ds("KMTorzs_Lekerdez");
    const int line = CurrentField(items, "KMTORZSAZON").toInt();
    db::Dataset& lines = ds("KMTorzs");
    // The grid shows the procedure's rows, but the line itself is in KMTorzs, so that dataset is
    // moved to the same key before the dialog opens. If there is no such line, the dialog is left
    // out and the list merely reopened.
    if (line && lines.locate(QStringLiteral("AZON"), line) && itemDialog_) {
        itemDialog_->SetItemMode(view_, 2, view_ == Table ? table_ : 0, view_ == PreOrder, false, unitKey(),
                                 view_ == Counter ? counterNumber() : 0);
        itemDialog_->showItemQuantity();
    }
    reopenItems(line);
}

void TKajaeladas2::BitBtn3Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn3);
    db::Dataset& items = ds("KMTorzs_Lekerdez");
    if (items.currentIndex() < 0) return;
    const int line = CurrentField(items, "KMTORZSAZON").toInt();
    // An item row is either a line or an option under one. Anything but "F" counts as an option;
    // KMTORZSAZON then names the line it belongs to, which is selected again after the delete.
    const bool option = CurrentField(items, "OPCIO").toString() != QLatin1String("F");
    // A line goes with its options: the operator is asked first, as for an option.
    if (!line || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    // Read before the delete, while the row still exists, to place the selection afterwards.
    const int row = items.recNo();
    {
        db::ActionGuard guard(dm_.connection());
        if (option)
            DeleteOption(dm_, CurrentField(items, "KMOTORZSAZON").toInt());
        else
            DeleteLine(dm_, line, unitKey(), operatorKey());
        // Reached only when the delete has returned; an exception leaves the block without a
        // commit.
        guard.commit();
    }
    for (const char* name : {"KMTorzs", "KMOTorzs"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) continue;
        d.close();
        d.open();
        d.fetchAll();
    }
    if (option) {
        reopenItems(line);
    } else {
        reopenItems();
        // Stays at the same position, or on the last row if the list became shorter: after
        // deleting row 5 of 5, row 4 is selected.
        if (items.recordCount() > 0) items.setRecNo(qMin(row, items.recordCount()));
    }
}

void TKajaeladas2::LookupBarcode() {
    ui::BusyCursor busy;
    const QString code = NormaliseScannedCode(ui_->Edit1->text());
    ui_->Edit1->setText(code);
    // While the screen is in use this dataset holds only the products offered for sale, so the
    // code is sought among those and not in the whole product list.
    db::Dataset& stock = ds("Raktarkeszlet");
    const int before = stock.currentIndex();
    if (!stock.locate(QStringLiteral("EAN"), code)) {
        ui::Messages::warning(kNoSuchFoodCode);
        if (before >= 0) stock.setCurrentIndex(before);
    }
    ui_->Edit1->clear();
    BitBtn2Click();
}

// --- Payment and till ------------------------------------------------------------------------

void TKajaeladas2::BitBtn4Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn4);
    receiptKind_ = 1;
    db::Dataset& lines = ds("KMTorzs");
    // Read again right before paying, as the decision rests on what the database holds now. For
    // the counter and tables the query returns only lines without a receipt, so an empty result
    // means nothing is left to pay.
    lines.close();
    lines.open();
    if (lines.isEmpty()) {
        db::Dataset& items = ds("KMTorzs_Lekerdez");
        items.close();
        items.open();
        items.fetchAll();
        showTotals();
        ui::Messages::info(kNothingToPay);
        return;
    }
    // Comes before the total is read from Panel4 below, so the payment starts from a fresh sum and
    // not from the one last shown.
    showTotals();
    if (view_ != Summary && payment_) {
        const QString total = ui_->Panel4->text();
        // The first argument tells the payment whose lines it settles: 0 the counter, 1 a table, 2
        // the current pre-order. Only the matching number is filled: table 7 goes as (1, 7, 0,
        // total).
        if (view_ == Counter)
            payment_->SetPaymentKind(0, 0, counterNumber(), total);
        else if (view_ == Table)
            payment_->SetPaymentKind(1, table_, 0, total);
        else
            payment_->SetPaymentKind(2, 0, 0, total);
        payment_->showPayment();
    }
    LoadItems(view_ == Summary ? 3 : view_);
    // Enters the view anew, which also brings up the table picker or the order list again for the
    // next guest.
    SelectView(view_);
}

void TKajaeladas2::BitBtn12Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn12);
    if (cashDesk_) cashDesk_->showTill();
}
void TKajaeladas2::BitBtn13Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn13);
    if (cashDesk_) cashDesk_->openMainTillCash(QStringLiteral("-"));
}
void TKajaeladas2::BitBtn14Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn14);
    if (cashDesk_) cashDesk_->openMainTillCash(QStringLiteral("+"));
}
void TKajaeladas2::BitBtn16Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn16);
    if (cashDesk_) cashDesk_->showClosingSummary();
}
void TKajaeladas2::BitBtn17Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn17);
    if (!splitLines_) {
        NotYetAvailable();
        return;
    }
    splitLines_->showSplitLines(summary_->splitLinesReceipt());
}

void TKajaeladas2::summaryRowSelected() {
    // Follows the selected row through rowSelected, and is also called on entering the summary so
    // the buttons fit the row already current. The OrderReceiptPrinter calls go straight to the
    // handlers and do not depend on these states.
    ui_->BitBtn6->setEnabled(summary_->receiptReprintAllowed());
    ui_->BitBtn7->setEnabled(summary_->depositReprintAllowed());
}

// --- Receipts ------------------------------------------------------------------------------------

void TKajaeladas2::setReceiptOutputs(ReceiptOutput print, ReceiptOutput preview, const Clock* clock) {
    // Either output may be left empty: the handlers test it before calling and then print nothing.
    // A null clock means that the system time is used.
    print_ = std::move(print);
    preview_ = std::move(preview);
    clock_ = clock;
    summary_->setClock(clock);
}

// Till entries carry the name "KASSZA" in the summary, and the receipt handlers use that to tell
// them from sales. A closed summary gives an empty name, which is treated as a sale.
QString TKajaeladas2::summaryName() {
    db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
    return summary && summary->isOpen() ? CurrentField(*summary, "NEV").toString() : QString();
}

QString TKajaeladas2::receiptPrinter() {
    const Session* s = FindSession(windows_);
    return WorkstationSetting(dm_, s ? s->workstation() : 0, QStringLiteral("PRINTERBLOKK")).toString();
}

void TKajaeladas2::SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) {
    orderPayable_ = payable;
    orderTotal_ = total;
    receiptKind_ = kind;
    const QDate deadline = CurrentField(ds("Rendjegy"), "HATDATUM").toDate();
    const QDate today = clock_ ? clock_->now().date() : QDate::currentDate();
    // A weekday name is clear only within six days of today, as on the seventh it repeats. With
    // today the 10th, a deadline on the 16th shows it and one on the 17th does not; a past date
    // counts the same way, and a missing date gives none.
    weekdayShown_ = deadline.isValid() && qAbs(today.daysTo(deadline)) <= 6;
}

// Prints one of two things for the current row: for a till entry the cash receipt, sent to the
// preview, and otherwise the receipt or order sheet of the current Rendjegy row. The sale path
// gathers the heading by origin, then the VAT lines, then prints.
void TKajaeladas2::BitBtn6Click() {
    const Session* s = FindSession(windows_);
    const QDateTime now = clock_ ? clock_->now() : QDateTime::currentDateTime();
    if (summaryName() == QLatin1String("KASSZA")) {
        // A till entry of the summary: the cash in/out receipt, in the preview.
        db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
        const int entry = CurrentField(*summary, "AZON").toInt();
        // The left joins keep the entry's row even when its staff member or unit is not found; the
        // names are then empty.
        const QVariantMap e = FirstRow(dm_.connection(),
                                       QStringLiteral("select T.FIZMODAZON, T.DATUM, A.NEV as ALKNEV, E.MEGNEV as "
                                                      "EGYSEGMEGNEV from TTORZS T left join ALK A on A.AZON = "
                                                      "T.ALKAZON left join EGYSEG E on E.AZON = T.EGYSEGAZON "
                                                      "where T.AZON = :A"),
                                       entry);
        CashReceiptText text;
        text.operatorName = e.value(QStringLiteral("ALKNEV")).toString();
        // Only payment method 1 is written as cash; every other value, an empty one included, is
        // written as a transfer.
        text.payment = e.value(QStringLiteral("FIZMODAZON")).toInt() == 1 ? QStringLiteral("Készpénz")
                                                                          : QStringLiteral("Átutalás");
        text.date = e.value(QStringLiteral("DATUM")).toDate();
        text.unitName = e.value(QStringLiteral("EGYSEGMEGNEV")).toString();
        if (preview_)
            preview_(prepareCashReceipt(dm_.connection(), entry, s ? QVariant(s->sellerKey()) : QVariant(), text),
                     receiptPrinter());
        return;
    }
    const int receipt = CurrentField(ds("Rendjegy"), "AZON").toInt();
    if (!receipt) return;
    const QVariantMap head = FirstRow(dm_.connection(),
                                      QStringLiteral("select ELADASHONNAN, NEV, DOLGOZONEV, HATDATUM, TAGOKAZON, "
                                                     "KAMATAZON, ALKFELVETTE from PROC_RENDJEGY_LEKERDEZ(:A)"),
                                      receipt);
    SaleReceiptData data;
    data.receipt = receipt;
    data.operatorName = s ? s->operatorName() : QString();
    data.sellerId = s ? s->sellerKey() : 0;
    // The amounts left by SetOrderReceiptAmounts apply to an order sheet only. For kind 1 they may
    // belong to an earlier order, so they are not passed on.
    if (receiptKind_ != 1) {
        data.payable = orderPayable_;
        data.total = orderTotal_;
    }
    const int origin = head.value(QStringLiteral("ELADASHONNAN")).toInt();
    // Origins 0 and 1 are headed with the name on the receipt and need no customer details; origin
    // 2 gets the customer block and the deadline.
    if (origin == 0 || origin == 1) {
        data.title = head.value(QStringLiteral("NEV")).toString();
    } else if (origin == 2) {
        data.customerBlock = true;
        data.deadline = true;
        if (receiptTitle_ == QStringLiteral("ELÖRENDELÉS")) {
            data.payLabel = QStringLiteral("Átvételkor fizetendö :");
            data.payModeName = false;
        } else {
            const QString employee = head.value(QStringLiteral("DOLGOZONEV")).toString();
            receiptTitle_ = employee.isEmpty() ? QStringLiteral("SZÁMLA MÁSOLAT") : employee;
        }
        data.title = receiptTitle_;
        // The six-day rule holds for order sheets only; a kind 1 receipt gets the weekday whatever
        // the distance.
        if (receiptKind_ == 1 || weekdayShown_)
            data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    }
    // The VAT lines carry the receipt's own discount: its member's rate, none, or all.
    db::StoredProc afa(dm_.connection(), QStringLiteral("P_KMTorzs_Afa"));
    afa.setParam(QStringLiteral("MELYIK"), 2);
    afa.setParam(QStringLiteral("RENDJEGYAZON"), receipt);
    afa.setParam(QStringLiteral("EGYSEGAZON"), unitKey());
    afa.setParam(QStringLiteral("ASZTALSZAM"), 0);
    afa.setParam(QStringLiteral("PULTSZAM"), 0);
    afa.setParam(QStringLiteral("ALKAZON"), head.value(QStringLiteral("ALKFELVETTE")));
    afa.execute();
    const int rate = head.value(QStringLiteral("KAMATAZON")).toInt();
    SaleContext context;
    // KAMATAZON 1 means no discount, which is reached by asking the engine for member 0. Any other
    // value but 21 uses the receipt's member, and 21 skips the VAT lines altogether in the loop.
    context.memberId = rate == 1 ? 0 : head.value(QStringLiteral("TAGOKAZON")).toInt();
    DiscountEngine engine(dm_.connection(), clock_);
    for (int i = 0; i < 4; ++i) {
        // The procedure numbers its outputs from 1 and the array starts at 0, so i = 0 reads
        // AFAERTEK1 and AFAMEGNEV1. A rate with no amount leaves its line empty.
        const QVariant amount = afa.output(QStringLiteral("AFAERTEK%1").arg(i + 1));
        if (amount.isNull() || rate == 21) continue;
        const db::Decimal price = engine.ComputeDiscountRate(
            SaleKind::Product, 1, db::Decimal::fromInt(amount.toLongLong()), RuleGroups::memberOnly(), false, context);
        // Halves round away from zero: 812.5 is printed as 813 and -812.5 as -813.
        data.vat[i] = afa.output(QStringLiteral("AFAMEGNEV%1").arg(i + 1)).toString() + QStringLiteral("% : ") +
                      QString::number(RoundHalfAwayFromZero(price));
    }
    if (print_) print_(SaleReceipt::prepare(dm_.connection(), data, now), receiptPrinter());
}

void TKajaeladas2::BitBtn7Click() {
    // A till entry has no order behind it, so there is no deposit to print.
    if (summaryName() == QLatin1String("KASSZA")) return;
    const Session* s = FindSession(windows_);
    db::Dataset& order = ds("Rendjegy");
    const int key = CurrentField(order, "AZON").toInt();
    if (!key) return;
    const QVariantMap head = FirstRow(
        dm_.connection(), QStringLiteral("select ELADASHONNAN, HATDATUM, ELOLEG from RENDJEGY where AZON = :A"), key);
    DepositReceiptData data;
    data.order = key;
    data.operatorName = s ? s->operatorName() : QString();
    data.sellerId = s ? s->sellerKey() : 0;
    if (head.value(QStringLiteral("ELADASHONNAN")).toInt() == 2)
        data.weekday = HungarianWeekday(head.value(QStringLiteral("HATDATUM")).toDate());
    // Deposits are stored negative.
    db::Dataset* summary = dm_.findDataset(QStringLiteral("Osszesito"));
    // An order sheet, or a call without an open summary, takes the deposit from the order's own
    // record; otherwise the amount is that of the selected summary row.
    const QVariant deposit = receiptKind_ == 2 || !summary || !summary->isOpen() ? head.value(QStringLiteral("ELOLEG"))
                                                                                 : CurrentField(*summary, "ELOLEG");
    // The sign is turned for printing: a stored -5000 appears as "5000".
    data.amount = plainAmount(QVariant::fromValue(-decimalOf(deposit)));
    const QDateTime now = clock_ ? clock_->now() : QDateTime::currentDateTime();
    if (print_) print_(SaleReceipt::prepareDeposit(dm_.connection(), data, now), receiptPrinter());
}

// --- Table tickets ----------------------------------------------------------------------------

void TKajaeladas2::tableTicket(TicketKind kind) {
    // Puts the ticket's own selection of lines in the list before PrintTableTicket runs; both ways
    // out below load the table's normal list again.
    LoadItems(TicketItemMode(kind));
    const Session* s = FindSession(windows_);
    TableTicketText text;
    text.total = ui_->Panel4->text();
    text.operatorName = s ? s->operatorName() : QString();
    text.sellerId = s ? s->sellerKey() : 0;
    text.unit = unitKey();
    const QString number = tables_ ? tables_->tableNumberText() : QString::number(table_);
    const QDateTime now = clock_ ? clock_->now() : QDateTime::currentDateTime();
    try {
        // Only a ticket that was prepared and sent marks its lines.
        PrintTableTicket(dm_, kind, number, table_, operatorKey(), [&](const QString& title) {
            // The title is known only once PrintTableTicket calls back, so text is captured by
            // reference and completed here, just before the ticket is prepared.
            text.title = title;
            const report::PreparedReport ticket = PrepareTableTicket(dm_, text, now);
            if (print_) print_(ticket, receiptPrinter());
            return true;
        });
    } catch (...) {
        // The table's whole list comes back whatever became of the ticket.
        LoadItems(view_);
        // Passed on after the list is restored, so the caller still learns that the ticket failed.
        throw;
    }
    LoadItems(view_);
    showTotals();
}

void TKajaeladas2::BitBtn8Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn8);
    if (view_ == Table) tableTicket(TicketKind::Full);
}

void TKajaeladas2::BitBtn10Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn10);
    if (view_ == Table) tableTicket(TicketKind::Partial);
}

void TKajaeladas2::BitBtn9Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn9);
    // Another table is chosen by entering the table view again, since that shows the picker and
    // loads what it leaves.
    SelectView(Table);
}

void TKajaeladas2::BitBtn11Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn11);
    if (view_ != Table) return;
    db::Dataset& items = ds("KMTorzs_Lekerdez");
    const int line = items.currentIndex() < 0 ? 0 : CurrentField(items, "KMTORZSAZON").toInt();
    if (!line) return;
    ToggleLinePrinted(dm_, line, table_, operatorKey());
    // Loading loses the selected row, so the line is found again by its key, and pressing the
    // button twice acts on the same line.
    LoadItems(view_);
    items.locate(QStringLiteral("KMTORZSAZON"), line);
}

// --- Keys ----------------------------------------------------------------------------------------

SaleKeyState TKajaeladas2::keyState(QObject* focused) const {
    SaleKeyState s;
    // isVisible is false also when a parent is hidden, so a grid in a hidden box is not offered as
    // a place for the focus.
    auto usable = [](const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; };
    s.barcodeFocused = focused == ui_->Edit1;
    s.barcodeEmpty = ui_->Edit1->text().isEmpty();
    s.productsFocused = focused == ui_->DBGrid1;
    s.productsUsable = usable(ui_->DBGrid1);
    s.addEnabled = ui_->BitBtn2->isEnabled();
    s.itemsFocused = focused == ui_->DBGrid2;
    s.itemsUsable = usable(ui_->DBGrid2);
    s.changeEnabled = ui_->BitBtn5->isEnabled();
    s.deleteEnabled = ui_->BitBtn3->isEnabled();
    // The index is the View value, the same one that SelectView receives from the decision.
    for (int v = 0; v < 4; ++v) s.viewEnabled[v] = ViewRadio(v)->isEnabled();
    return s;
}

bool TKajaeladas2::HandleKey(int key, Qt::KeyboardModifiers modifiers, QObject* focused) {
    // Event filters pass the widget that got the key; keyPressEvent passes none, and the focus
    // widget stands in for it.
    if (!focused) focused = QApplication::focusWidget();
    const SaleKeyDecision d = DecideSaleKey(key, modifiers, keyState(focused));
    switch (d.action) {
    // False lets the key go on to the widget, so ordinary typing in the code field and the grids
    // still works.
    case SaleKeyAction::None: return false;
    case SaleKeyAction::LookupBarcode: LookupBarcode(); return true;
    case SaleKeyAction::AddItem: BitBtn2Click(); return true;
    case SaleKeyAction::ChangeItem: BitBtn5Click(); return true;
    case SaleKeyAction::DeleteItem: BitBtn3Click(); return true;
    case SaleKeyAction::FocusItems:
        // Text typed for a search in one grid must not carry over when the focus moves to the
        // other.
        resetSearchCaptions();
        ui_->DBGrid2->setFocus();
        return true;
    case SaleKeyAction::FocusProducts:
        resetSearchCaptions();
        ui_->DBGrid1->setFocus();
        return true;
    case SaleKeyAction::ToggleCounter: ToggleCounter(); return true;
    case SaleKeyAction::Pay: BitBtn4Click(); return true;
    case SaleKeyAction::SelectView: SelectView(d.view); return true;
    }
    return false;
}

bool TKajaeladas2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Panel35 && event->type() == QEvent::MouseButtonRelease) {
        ui::runGuarded([this] { ToggleCounter(); });
        // The release is used up here and does not go on to the label.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        bool taken = false;
        // taken becomes true only when HandleKey returns true; if it is broken off, the key
        // continues to the widget as usual.
        ui::runGuarded([&] { taken = HandleKey(k->key(), k->modifiers(), watched); });
        if (taken) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TKajaeladas2::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    // Gets keys from widgets without the filter, such as the buttons, and those a filtered widget
    // ignored.
    ui::runGuarded([&] { taken = HandleKey(event->key(), event->modifiers(), nullptr); });
    // The base class turns Esc into reject(), which is how that key leaves the screen through
    // BitBtn1Click.
    if (!taken) QDialog::keyPressEvent(event);
}

}  // namespace kelvora
