// The point-of-sale day summary on a real database: which receipts, deposits and till
// movements each filter lists and what the totals add up to, and that a row that stands for
// no paid receipt head never shows or reprints another receipt.
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/products/DaySummary.h"
#include "frontdesk/products/DaySummaryPanel.h"
#include "frontdesk/products/SaleGridDelegates.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"

#include "shared/DBGrid.h"
#include "shared/RadioGroup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using testsupport::Row;

// The day summary's controls, by their designer names.
constexpr char kDayOrigin[] = "RadioGroup3";
constexpr char kDaySort[] = "RadioGroup2";
constexpr char kDayOperators[] = "RadioButton1";
constexpr char kDayEmployees[] = "RadioButton2";
constexpr char kDayByPerson[] = "CheckBox1";
constexpr char kDayByUnit[] = "CheckBox2";
constexpr char kDayTillMoves[] = "CheckBox3";
constexpr char kDayByPaymentMode[] = "CheckBox4";
constexpr char kDayFrom[] = "DateTimePicker1";
constexpr char kDayTo[] = "DateTimePicker2";
constexpr char kDayWeekday[] = "Edit3";
constexpr char kDayFromLabel[] = "Label1";
constexpr char kDayReceipts[] = "DBGrid4";
constexpr char kDayItemsTotal[] = "Panel16";
constexpr char kDayPaidTotal[] = "Panel24";
constexpr char kDayCount[] = "Panel26";
constexpr char kDayDiscountTotal[] = "Panel29";
constexpr char kDayGrandTotal[] = "Panel30";

const QDate kDay(2026, 5, 12);
// The receipts, till movements and receipt lines that the helpers below write carry this moment
// unless a caller overrides it. It is built from kDay, so kDay has to stay defined above it:
// globals of one source file are initialised in the order they are written.
const QDateTime kAt(kDay, QTime(10, 30));

class DaySummaryTest : public ProcedureTest {
protected:
    // The rows are written before the panel is entered, because entering already lists the day.
    // The session also gets its operator and unit first, since Enter looks at the unit to decide
    // whether the unit filter starts switched on.
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        exec("update EGYSEG set UZLETI = 'T' where AZON = 1");
        // Till movements get keys far above the receipts', but for the one made to share one.
        exec("set generator GEN_TTORZS_AZON to 100");
        eva = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        adam = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Ádám"}});
        product = insert("KAJA", {{"MEGNEV", "Kávé"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
        counter = receipt("RENDJEGY", "Pult Éva", 0, eva, 1000, 1000);
        table = receipt("RENDJEGY", "Asztal Éva", 1, eva, 2000, 2100, {{"KEDV", 100}});
        // The paid 3000 is the total of 5000 less the deposit of 2000, which the head stores as a
        // negative ELOLEG. HATDATUM is a Thursday, two days after kDay, so a test can tell that
        // the weekday shown comes from the order and not from the payment.
        order = receipt("RENDJEGY", "Rendelés Éva", 2, eva, 3000, 5000,
                        {{"ELOLEG", -2000}, {"RENDELES", "T"}, {"HATDATUM", QDateTime(QDate(2026, 5, 14), {})}});
        receipt("RENDJEGY", "Pult Ádám", 0, adam, 400, 400);
        // Paid by Ádám but booked to Éva as the employee. With Éva chosen it must therefore appear
        // under the employee filter and stay out of her operator list, which shows that the two
        // filters read different columns.
        receipt("RENDJEGY", "Dolgozó Éva", 0, adam, 600, 600, {{"DOLGOZOAZON", eva}, {"DOLGOZONEV", "Kovács Éva"}});
        receipt("RENDJEGYT", "Archív Éva", 0, eva, 50, 50, {{"AZON", 900}});
        // Differs from the other receipts by its payment day, so it would turn up in a list, or
        // add 70 to a total, if the date limits were ignored.
        receipt("RENDJEGY", "Tegnapi", 0, eva, 70, 70, {{"FIZDATUM", kAt.addDays(-1)}});
        // A deposit is a ledger row of kind 8 that names its order in RENDJEGYAZON. The list shows
        // it as a row of its own with origin 3, named after the remark: "Torta" becomes "Torta
        // ELŐLEG".
        ledger(8, 2000, eva, {{"RENDJEGYAZON", order}, {"MEGJEGY", "Torta"}});
        // A till movement whose own key is that of the counter receipt.
        ledger(5, 10000, eva, {{"AZON", counter}});
        // Two pieces at 500 add up to the 1000 of the counter receipt, which is the items total
        // expected when that receipt is selected.
        line(counter, 2, 500);
        line(order, 1, 5000);
        dm = frontdesktest::frontDeskModule(db());
        session.setOperator(eva, QStringLiteral("Kovács Éva"), kAt);
        session.setUnit(1, QString(), 0);
        panel = std::make_unique<kelvora::DaySummaryPanel>(*dm, session, clock);
        panel->Enter();
        panel->setDates(kDay, kDay);
        // The cases that filter by person expect Éva's rows, so the person list has to stand on
        // her and not on whichever row it opened with.
        dm->dataset("Alk2").locate("AZON", eva);
    }
    // The panel works on the data module and the module on the test database, so they are released
    // in that order before the base class takes the database away.
    void TearDown() override {
        panel.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // Builds a paid, closed, error-free receipt of unit 1 and then lays the caller's columns over
    // it. Inserting an existing key replaces its value, so the extra columns win over the
    // defaults, as FIZDATUM does for yesterday's receipt. Returns the key of the new row.
    int receipt(const char* table, const char* name, int origin, int payer, int paid, int total, const Row& more = {}) {
        Row r{{"NEV", name},     {"ELADASHONNAN", origin}, {"OSSZEG", paid},   {"OSSZESEN", total}, {"KEDV", 0},
              {"FIZMODAZON", 1}, {"AKTIV", "F"},           {"HIBAS", "F"},     {"SABLON", "F"},     {"RENDELES", "F"},
              {"EGYSEGAZON", 1}, {"ALKFIZ", payer},        {"ALKAZON", payer}, {"FIZDATUM", kAt},   {"DATUM", kAt}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QString::fromLatin1(table), r);
    }
    // Writes one till ledger row dated kAt. The kind decides how the day summary treats it: 8
    // gives a deposit row and 5 a "KASSZA" row. As in receipt, columns in more replace the
    // defaults, which is how a test forces a particular key.
    void ledger(int kind, int amount, int op, const Row& more) {
        Row r{{"BEKIFIZMODAZON", kind}, {"OSSZEG", amount}, {"FIZMODAZON", 1},
              {"ALKAZON", op},          {"EGYSEGAZON", 1},  {"DATUM", kAt}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) r.insert(it.key(), it.value());
        insert("TTORZS", r);
    }
    // Adds a line to a receipt head; price is per piece, so the line is worth quantity times
    // price. The head is not recalculated here, so the caller keeps the two in step.
    void line(int head, int quantity, int price) {
        insert("KMTORZS", {{"KAJAAZON", product},
                           {"MENNYISEG", quantity},
                           {"KAJAAR", price},
                           {"RENDJEGYAZON", head},
                           {"EGYSEGAZON", 1},
                           {"ALKAZON", eva},
                           {"ASZTALSZAM", 0},
                           {"DATUM", kAt}});
    }
    // Puts a filter on the panel through its controls, as a user would, and leaves the querying to
    // the caller. The person is located last, so that nothing the switches set off can leave the
    // list on somebody else.
    void choose(const kelvora::DaySummaryFilter& f) {
        c<ui::TRadioGroup>(kDayOrigin)->setItemIndex(f.origin);
        c<ui::TRadioGroup>(kDaySort)->setItemIndex(f.sort);
        c<QRadioButton>(f.employees ? kDayEmployees : kDayOperators)->setChecked(true);
        c<QCheckBox>(kDayByPerson)->setChecked(f.byPerson);
        c<QCheckBox>(kDayByUnit)->setChecked(f.byUnit);
        c<QCheckBox>(kDayByPaymentMode)->setChecked(f.byPaymentMode);
        c<QCheckBox>(kDayTillMoves)->setChecked(f.tillMoves);
        dm->dataset("Alk2").locate("AZON", eva);
    }
    // "origin:name" of each listed row, in the list's order.
    QStringList listed() {
        QStringList out;
        db::Dataset& d = panel->summary();
        // Rows are read by index, which leaves the current row and the details that follow it
        // alone. The origin goes in front of the name so that a deposit (3) or till row (4) cannot
        // pass for a receipt.
        for (int r = 0; r < d.recordCount(); ++r)
            out << QStringLiteral("%1:%2")
                       .arg(d.value(r, d.fieldIndex("ELADASHONNAN")).toInt())
                       .arg(d.value(r, d.fieldIndex("NEV")).toString().trimmed());
        return out;
    }
    // The order is paid, count, discount, grand total, the same as in FilterCase::totals. The
    // texts are taken from the labels, so their formatting is tested along with the sums.
    QStringList totals() {
        return {c<QLabel>(kDayPaidTotal)->text(), c<QLabel>(kDayCount)->text(), c<QLabel>(kDayDiscountTotal)->text(),
                c<QLabel>(kDayGrandTotal)->text()};
    }
    // Makes the first row of that name current, which is what brings the panel's head, lines and
    // totals along. False means that no row has the name and the current row has not moved, so
    // callers assert the result before they look at the details.
    bool selectRow(const QString& name) {
        db::Dataset& d = panel->summary();
        for (int r = 0; r < d.recordCount(); ++r)
            if (d.value(r, d.fieldIndex("NEV")).toString().trimmed() == name) {
                d.setCurrentIndex(r);
                return true;
            }
        return false;
    }
    // findChild gives nullptr both for an unknown name and for a control of another type; the
    // failure message carries the designer name, so either case can be traced to its constant.
    template <class T>
    T* c(const char* name) {
        T* w = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The key at which the shared receipt head dataset stands. Tests compare it before and after a
    // selection to see whether the panel moved it.
    int headAt() { return dm->dataset("Rendjegy").field("AZON").toInt(); }
    QStringList shownLines() {
        QStringList out;
        // The dataset may hold just the rows fetched so far, so it is read to the end before
        // recordCount is used as the loop's limit.
        db::Dataset& d = dm->dataset("KMTorzs_Lekerdez");
        d.fetchAll();
        for (int r = 0; r < d.recordCount(); ++r)
            out << QStringLiteral("%1 x%2")
                       .arg(d.value(r, d.fieldIndex("MEGNEV")).toString())
                       .arg(d.value(r, d.fieldIndex("MENNYISEG")).value<db::Decimal>().toWhole());
        return out;
    }

    // These members are destroyed from the bottom up, so the panel goes before the module, session
    // and clock it was built on. Keep panel below them. The clock stands at 18:00 on kDay, which
    // makes kDay the day the panel opens with.
    frontdesktest::TestClock clock{QDateTime(kDay, QTime(18, 0))};
    kelvora::Session session;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<kelvora::DaySummaryPanel> panel;
    int eva = 0, adam = 0, product = 0, counter = 0, table = 0, order = 0;
};

struct FilterCase : testsupport::NamedCase {
    kelvora::DaySummaryFilter filter;
    QStringList rows;    // sorted by name
    QStringList totals;  // paid, count, discount, total; empty: not checked
};

class DaySummaryFilters : public DaySummaryTest, public ::testing::WithParamInterface<FilterCase> {};

// Sorting by name gives the cases a fixed order to compare with. The unit and payment mode
// switches are not set here and keep the filter's own defaults.
kelvora::DaySummaryFilter F(int origin, bool employees, bool byPerson, bool till) {
    kelvora::DaySummaryFilter f;
    f.origin = origin;
    f.employees = employees;
    f.byPerson = byPerson;
    f.tillMoves = till;
    f.sort = kelvora::SortByName;
    return f;
}

// Changing the controls is not enough: the list is compared after the query button's handler has
// run. Totals are compared where a case gives them, and the rows in every case.
TEST_P(DaySummaryFilters, ListsAndAddsUpTheChosenRows) {
    choose(GetParam().filter);
    panel->onQueryClicked();
    EXPECT_EQ(listed(), GetParam().rows);
    if (!GetParam().totals.isEmpty()) {
        EXPECT_EQ(totals(), GetParam().totals);
    }
}

using namespace kelvora;
// Without the till, the paid sum is 50 + 2000 + 1000 + 3000 + 2000 = 8050. The grand total is 50 +
// 2100 + 1000 + (5000 - 2000) + 2000 = 8150, so the deposit counts once. The till movement adds
// 10000 to both and one to the count. It is listed when all origins are asked for, but not for the
// counter or pre-orders, nor among employees' receipts.
INSTANTIATE_TEST_SUITE_P(
    Matrix, DaySummaryFilters,
    ::testing::Values(
        // Éva's takings: both receipt tables and the order's deposit (its remark, then " ELŐLEG");
        // "Összesen" takes the order's deposit off its total and adds the deposit row.
        FilterCase{{"AllOperatorNoTill"},
                   F(OriginAll, false, true, false),
                   {"0:Archív Éva", "1:Asztal Éva", "0:Pult Éva", "2:Rendelés Éva", "3:Torta ELŐLEG"},
                   {"8050", "5", "100", "8150"}},
        FilterCase{{"AllOperatorTill"},
                   F(OriginAll, false, true, true),
                   {"0:Archív Éva", "1:Asztal Éva", "4:KASSZA", "0:Pult Éva", "2:Rendelés Éva", "3:Torta ELŐLEG"},
                   {"18050", "6", "100", "18150"}},
        FilterCase{{"CounterTill"}, F(OriginCounter, false, true, true), {"0:Archív Éva", "0:Pult Éva"}, {}},
        FilterCase{{"TableNoTill"}, F(OriginTable, false, true, false), {"1:Asztal Éva"}, {"2000", "1", "100", "2100"}},
        FilterCase{{"PreOrderTillLeavesTillOut"},
                   F(OriginPreOrder, false, true, true),
                   {"2:Rendelés Éva", "3:Torta ELŐLEG"},
                   {"5000", "2", "0", "5000"}},
        FilterCase{{"AllEveryOperator"},
                   F(OriginAll, false, false, false),
                   {"0:Archív Éva", "1:Asztal Éva", "0:Dolgozó Éva", "0:Pult Ádám", "0:Pult Éva", "2:Rendelés Éva",
                    "3:Torta ELŐLEG"},
                   {}},
        FilterCase{{"EmployeeChosen"}, F(OriginAll, true, true, true), {"0:Dolgozó Éva"}, {"600", "1", "0", "600"}},
        FilterCase{{"EmployeeAnyNeverDeposits"}, F(OriginAll, true, false, true), {"0:Dolgozó Éva"}, {}},
        FilterCase{{"EmployeeTableNone"}, F(OriginTable, true, false, false), {}, {"0", "0", "0", "0"}}),
    testsupport::CaseName());

// The plain case that the next tests depart from: selecting a receipt row moves the head, fills
// the lines, sums them (2 × 500) and makes the same key available for reprinting and splitting.
TEST_F(DaySummaryTest, ReceiptRowShowsItsHeadLinesAndSplit) {
    choose(F(OriginAll, false, true, true));
    panel->onQueryClicked();
    ASSERT_TRUE(selectRow("Pult Éva"));
    EXPECT_EQ(panel->selectedReceipt(), counter);
    EXPECT_EQ(headAt(), counter);
    EXPECT_EQ(shownLines(), QStringList{"Kávé x2"});
    EXPECT_EQ(c<QLabel>(kDayItemsTotal)->text(), "1000");
    EXPECT_TRUE(panel->receiptReprintAllowed());
    EXPECT_EQ(panel->splitLinesReceipt(), counter);
}

TEST_F(DaySummaryTest, TillRowNeverShowsTheReceiptOfTheSameKey) {
    choose(F(OriginAll, false, true, true));
    panel->onQueryClicked();
    // The head is first put on a different receipt. If the till row were looked up by its key
    // alone, the head would jump to the counter receipt, and the check below would show it.
    ASSERT_TRUE(selectRow("Rendelés Éva"));
    ASSERT_TRUE(selectRow("KASSZA"));
    EXPECT_FALSE(panel->selectedReceipt().has_value());
    EXPECT_EQ(headAt(), order);  // not moved to the receipt that shares the key
    EXPECT_TRUE(shownLines().isEmpty());
    EXPECT_EQ(c<QLabel>(kDayItemsTotal)->text(), "0");
    EXPECT_TRUE(c<QLineEdit>(kDayWeekday)->text().isEmpty());
    EXPECT_TRUE(panel->receiptReprintAllowed());  // the till entry's own receipt
    EXPECT_FALSE(panel->depositReprintAllowed());
    EXPECT_EQ(panel->splitLinesReceipt(), 0);
}

// The deposit's ledger row has a key of its own, yet the selection must resolve to the order it
// belongs to: its single line is shown, and the weekday is that of 14 May 2026, the order's
// HATDATUM.
TEST_F(DaySummaryTest, DepositRowStandsForItsOrder) {
    choose(F(OriginAll, false, true, false));
    panel->onQueryClicked();
    ASSERT_TRUE(selectRow("Torta ELŐLEG"));
    EXPECT_EQ(panel->selectedReceipt(), order);
    EXPECT_EQ(shownLines(), QStringList{"Kávé x1"});
    EXPECT_EQ(c<QLineEdit>(kDayWeekday)->text(), QStringLiteral("Csütörtök"));
    EXPECT_EQ(panel->deposits().recordCount(), 1);
}

TEST_F(DaySummaryTest, DepositOfAnOrderNotPaidInThePeriodOffersNoReprint) {
    // An order that is still open has no payment date, and the null QVariant replaces the default
    // one. Its head is therefore not among the day's receipts, while its deposit is listed through
    // the ledger date.
    const int open =
        receipt("RENDJEGY", "Nyitott", 2, eva, 0, 0, {{"AKTIV", "T"}, {"RENDELES", "T"}, {"FIZDATUM", QVariant()}});
    ledger(8, 1500, eva, {{"RENDJEGYAZON", open}, {"MEGJEGY", "Pogácsa"}});
    choose(F(OriginAll, false, true, false));
    panel->onQueryClicked();
    // Selecting a paid receipt first gives the head a known position. The deposit row has no
    // listed head to stand for, so the head has to stay there and both reprints have to be
    // refused.
    ASSERT_TRUE(selectRow("Pult Éva"));
    ASSERT_TRUE(selectRow("Pogácsa ELŐLEG"));
    EXPECT_FALSE(panel->selectedReceipt().has_value());
    EXPECT_EQ(headAt(), counter);
    EXPECT_FALSE(panel->receiptReprintAllowed());
    EXPECT_FALSE(panel->depositReprintAllowed());
    EXPECT_TRUE(c<QLineEdit>(kDayWeekday)->text().isEmpty());
}

// Typing in the name column seeks the first receipt whose name begins with the text, in either
// case, and selects it; another column leaves the list alone.
TEST_F(DaySummaryTest, TypingANameSeeksAndSelectsTheReceipt) {
    choose(F(OriginAll, false, false, false));
    panel->onQueryClicked();
    auto* grid = c<ui::TAutosizeDBGrid>(kDayReceipts);
    // In the first column the typed letters must not search, so the list is still on its first
    // record afterwards.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClicks(grid, "pu");
    EXPECT_EQ(panel->summary().recNo(), 1);
    grid->setCurrentIndex(grid->model()->index(0, kelvora::kReceiptSearchColumn));
    QTest::keyClicks(grid, "pu");
    // Both "Pult" receipts match "pu"; sorted by name, Ádám's comes before Éva's and is the first
    // hit. The search text takes the place of the name column's title, while the other titles
    // stay.
    EXPECT_EQ(panel->summary().field("NEV").toString(), QStringLiteral("Pult Ádám"));
    EXPECT_EQ(grid->model()->headerData(kelvora::kReceiptSearchColumn, Qt::Horizontal).toString(), "pu");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SORSZÁM"));
    EXPECT_EQ(panel->selectedReceipt(), panel->summary().field("AZON").toInt());
    // Backspace shortens the search text from "pu" to "p", so the next keys make it "pult É". That
    // no longer fits Ádám's receipt, and the selection moves on to Éva's.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClicks(grid, "ult É");
    EXPECT_EQ(panel->summary().field("NEV").toString(), QStringLiteral("Pult Éva"));
    EXPECT_EQ(shownLines(), QStringList{"Kávé x2"});
}

// The receipt list draws each row in its origin's colour; a selected receipt of a unit in the
// site's table takes that unit's colour.
TEST_F(DaySummaryTest, ReceiptRowsTakeTheirColours) {
    choose(F(OriginAll, false, true, true));
    panel->setUnitColours({{QStringLiteral("KP"), QColor(0x87, 0xCE, 0xEB)}});
    panel->onQueryClicked();
    auto* grid = c<ui::TAutosizeDBGrid>(kDayReceipts);
    auto* painter = dynamic_cast<kelvora::SummaryReceiptDelegate*>(grid->itemDelegate());
    // The delegate is dereferenced below, so the test has to stop here if the grid draws with
    // another one.
    ASSERT_NE(painter, nullptr);
    QStringList colours;
    db::Dataset& d = panel->summary();
    for (int r = 0; r < d.recordCount(); ++r)
        colours << d.value(r, d.fieldIndex("NEV")).toString().trimmed() + u'=' +
                       painter->coloursOf(grid->model()->index(r, 0), false).text.name();
    // Sorted again on the Qt side, so the comparison depends on the colours and names and not on
    // the database's collation.
    colours.sort();
    EXPECT_EQ(colours, (QStringList{"Archív Éva=#00ff00", "Asztal Éva=#00ffff", "KASSZA=#ff00ff", "Pult Éva=#00ff00",
                                    "Rendelés Éva=#ffff00", "Torta ELŐLEG=#ff8000"}));
    // Row 0 is the archived receipt, the first by name. Once selected it gives up its origin's
    // green and is drawn in black on the colour registered for its unit.
    const kelvora::CellColours chosen = painter->coloursOf(grid->model()->index(0, 0), true);
    EXPECT_EQ(chosen.text, QColor(Qt::black));
    EXPECT_EQ(chosen.background, QColor(0x87, 0xCE, 0xEB));
}

// A desk with no unit of its own (no unit on the session) does not open on an empty unit filter
// that lists nothing: the filter is off and the day's receipts are there.
TEST_F(DaySummaryTest, ADeskWithoutAUnitOpensWithTheUnitFilterOff) {
    session.setUnit(0, QString(), 0);
    // The panel keeps looking at the session it was built with, so the changed unit takes effect
    // the next time it is entered; no new panel is needed.
    panel->Enter();
    panel->setDates(kDay, kDay);
    EXPECT_FALSE(c<QCheckBox>(kDayByUnit)->isChecked());
    panel->onQueryClicked();
    EXPECT_TRUE(listed().contains(QStringLiteral("0:Pult Éva"))) << listed().join('|').toStdString();
    // The desk's own unit known, the filter is on it.
    session.setUnit(1, QString(), 0);
    panel->Enter();
    EXPECT_TRUE(c<QCheckBox>(kDayByUnit)->isChecked());
}

TEST_F(DaySummaryTest, EnteringListsTheDayWithoutAQuery) {
    // Nothing calls onQueryClicked here. Yesterday's receipt must be missing as well, which shows
    // that the list opened by entering is already limited to the clock's day.
    panel->Enter();
    EXPECT_TRUE(listed().contains(QStringLiteral("0:Pult Éva"))) << listed().join('|').toStdString();
    EXPECT_FALSE(listed().contains(QStringLiteral("0:Tegnapi"))) << listed().join('|').toStdString();
}

// The day is its payments from midnight to the last moment before the next midnight, whether the
// list opens by itself or is asked for.
TEST_F(DaySummaryTest, TheDayEndsAtMidnight) {
    receipt("RENDJEGY", "Éjfél előtt", 0, eva, 80, 80, {{"FIZDATUM", QDateTime(kDay, QTime(23, 59, 59, 999))}});
    receipt("RENDJEGY", "Éjfélkor", 0, eva, 90, 90, {{"FIZDATUM", QDateTime(kDay.addDays(1), QTime(0, 0))}});
    receipt("RENDJEGY", "Hajnalban", 0, eva, 60, 60, {{"FIZDATUM", QDateTime(kDay, QTime(0, 0))}});
    // SetUp entered the panel before these three receipts existed, so it is entered again to list
    // them. The first pass of the loop checks that list, the second the one from the query.
    panel->Enter();
    for (const char* how : {"entered", "asked"}) {
        if (QLatin1String(how) == QLatin1String("asked")) panel->onQueryClicked();
        const QStringList rows = listed();
        EXPECT_TRUE(rows.contains(QStringLiteral("0:Éjfél előtt"))) << how << ": " << rows.join('|').toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral("0:Hajnalban"))) << how << ": " << rows.join('|').toStdString();
        EXPECT_FALSE(rows.contains(QStringLiteral("0:Éjfélkor"))) << how << ": " << rows.join('|').toStdString();
    }
}

TEST_F(DaySummaryTest, EnteringResetsDatesSortAndOrigin) {
    c<ui::TRadioGroup>(kDayOrigin)->setItemIndex(OriginTable);
    c<ui::TRadioGroup>(kDaySort)->setItemIndex(SortByName);
    EXPECT_EQ(c<QLabel>(kDayFromLabel)->text(), QStringLiteral("Fizetvétól:"));
    // Entering has to undo the two choices made above and take both dates from the clock. The sort
    // goes back to payment order, not to the name order that the other tests choose.
    panel->Enter();
    EXPECT_EQ(c<QDateEdit>(kDayFrom)->date(), kDay);
    EXPECT_EQ(c<QDateEdit>(kDayTo)->date(), kDay);
    EXPECT_EQ(panel->filter().origin, OriginAll);
    EXPECT_EQ(panel->filter().sort, SortByPaid);
    // Moving the first date takes the last date along to the same day. A range over several days
    // therefore has to be set with the first date before the last.
    c<QDateEdit>(kDayFrom)->setDate(kDay.addDays(-3));
    EXPECT_EQ(c<QDateEdit>(kDayTo)->date(), kDay.addDays(-3));
}

}  // namespace
