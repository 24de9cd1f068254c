// Production, delivery and receiving of pre-order lines, the delivery list, supplementary
// orders and returns, on the test's database, offscreen.
#include "frontdesk/preorders/Kajarendelesgyartas.h"
#include "frontdesk/preorders/Kajarendelesgyartasmennyiseg.h"
#include "frontdesk/preorders/Kajarendelesgyartasnyomtatas.h"
#include "frontdesk/preorders/Kajarendelespottetelek.h"
#include "frontdesk/preorders/ProductionRules.h"
#include "frontdesk/preorders/SupplementaryData.h"
#include "shared/DBGrid.h"
#include "shared/RadioGroup.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace kelvora;
using namespace preorderstest;

namespace {

// The production window's controls, by their designer names.
constexpr char kProductionQuantity[] = "BitBtn1";
constexpr char kProductionCloseOrder[] = "BitBtn2";
constexpr char kProductionDeliver[] = "BitBtn3";
constexpr char kProductionDeliveryRun[] = "ComboBox1";
constexpr char kProductionGrid[] = "DBGrid1";
constexpr char kProductionFirstTime[] = "MaskEdit1";
constexpr char kProductionSecondTime[] = "MaskEdit2";
constexpr char kProductionProduced[] = "RadioGroup1";

// Its quantity dialog's.
constexpr char kQuantityField[] = "Edit1";
constexpr char kQuantityRemove[] = "CheckBox1";
// This object name and the next one also exist on the production window, so the tests pass the
// screen explicitly when they click there.
constexpr char kQuantityOk[] = "BitBtn1";
constexpr char kQuantityExit[] = "BitBtn2";

// The delivery list's and the supplement and return items dialog's.
constexpr char kDeliveryUnitFilter[] = "CheckBox1";
constexpr char kDeliveryUnit[] = "DBLookupComboBox1";
constexpr char kDeliveryPrintAll[] = "BitBtn2";
constexpr char kItemsZeroStore[] = "BitBtn4";
constexpr char kItemsTake[] = "BitBtn5";
constexpr char kItemsExit[] = "BitBtn6";

// One row of the state table: the state of a line, the kind of its order, and the refusal text
// expected from four steps. An empty text stands for a step that is allowed.
struct RefusalCase {
    const char* name;
    // In the rows below the first flag is set for received lines and the second for lines on
    // delivery. The third is true in the business rows and false in the normal ones.
    LineState line;
    bool businessOrder;
    QString produce, receive, removeProduction, undeliver;
};

class LineRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LineRefusals, BusinessAndNormalLinesAsTheStateTableSays) {
    const RefusalCase& c = GetParam();
    // The rules return an optional text, and value_or turns "no refusal" into an empty string so
    // that both outcomes compare with one field. Receiving and removing production also take the
    // order kind: a normal line with no flag set may be received, while a business line not on
    // delivery gets kNotOnDelivery.
    EXPECT_EQ(ProduceRefusal(c.line).value_or(QString()), c.produce);
    EXPECT_EQ(ReceiveRefusal(c.line, c.businessOrder).value_or(QString()), c.receive);
    EXPECT_EQ(RemoveProductionRefusal(c.line, c.businessOrder).value_or(QString()), c.removeProduction);
    EXPECT_EQ(UndeliverRefusal(c.line).value_or(QString()), c.undeliver);
}

// Being received outranks being on delivery: with both flags set, undelivering answers
// kAlreadyReceived. Producing takes no order kind, so its different answers for the two received
// rows, kAlreadyReceived for business and none for normal, come from the third flag alone. The
// lambda turns the names into test names, so they must be unique and hold letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    States, LineRefusals,
    ::testing::Values(
        RefusalCase{"BusinessProduced", {false, false, true}, true, {}, kNotOnDelivery, {}, kNotOnDelivery},
        RefusalCase{"BusinessOnDelivery", {false, true, true}, true, {}, {}, kOnDeliveryNoRemoval, {}},
        RefusalCase{
            "BusinessReceived", {true, true, true}, true, kAlreadyReceived, {}, kOnDeliveryNoRemoval, kAlreadyReceived},
        RefusalCase{"NormalNotOnDelivery", {false, false, false}, false, {}, {}, {}, kNotOnDelivery},
        RefusalCase{"NormalReceivedOnDelivery", {true, true, false}, false, {}, {}, {}, kAlreadyReceived}),
    [](const auto& info) { return std::string(info.param.name); });

// A filter with the exact condition text and the Melyik value it must lead to.
struct SqlCase {
    const char* name;
    ProductionFilter filter;
    const char* where;
    int melyik;
};

class ProductionSql : public ::testing::TestWithParam<SqlCase> {};

TEST_P(ProductionSql, FiltersBuildTheWherePartAndTheMode) {
    const SqlCase& c = GetParam();
    // The comparison runs from the first " where" to the end of the statement, so the order of the
    // conditions counts and anything added after them fails the test. A statement with no
    // condition would be compared whole and fail too.
    const QString sql = ProductionLinesSql(c.filter);
    EXPECT_EQ(sql.mid(sql.indexOf(QStringLiteral(" where"))).trimmed(), QString::fromUtf8(c.where));
    const QVariantMap params = ProductionLinesParams(c.filter);
    // A missing Melyik would read as 0, which no row expects.
    EXPECT_EQ(params.value(QStringLiteral("Melyik")).toInt(), c.melyik);
    // Every parameter the statement names is given, the delivery time as a timestamp.
    if (sql.endsWith(QStringLiteral(":Datum"))) {
        EXPECT_EQ(params.value(QStringLiteral("Datum")).typeId(), QMetaType::QDateTime);
    }
}

// Sets just the order kind, the mode and an order key; the other fields keep the defaults of
// ProductionFilter. The BusinessDefaults row thereby pins those defaults: no zero quantities,
// Kellek 'F', and lines not yet produced.
ProductionFilter filter(bool business, ProductionMode mode) {
    ProductionFilter f;
    f.businessOrder = business;
    f.mode = mode;
    f.order = 7;
    return f;
}
// Narrows receiving to one delivery, given down to the second. Its row expects neither the Kellek
// nor the Gyartasdatum condition, and Melyik 1 although the order is a business one.
ProductionFilter run() {
    ProductionFilter f = filter(true, ProductionMode::Receiving);
    f.delivery = DeliveryFilter::DeliveryRun;
    f.deliveryRun = QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12));
    return f;
}
// Moves the filters off their defaults. The two All values and zeroLines each take a condition
// away, while post, unit and NotReceived each add one, which leaves the Rjegyazon condition as the
// one shared with BusinessDefaults.
ProductionFilter everything() {
    ProductionFilter f = filter(true, ProductionMode::Production);
    f.produced = ProducedFilter::All;
    f.kind = KindFilter::All;
    f.zeroLines = true;
    f.post = 3;
    f.unit = 4;
    f.delivery = DeliveryFilter::NotReceived;
    return f;
}

// A normal order is filtered by Kellek alone with Melyik 1, whereas a business order in production
// mode gets 3 whatever its other filters are.
INSTANTIATE_TEST_SUITE_P(
    Filters, ProductionSql,
    ::testing::Values(
        SqlCase{"NormalOrder", filter(false, ProductionMode::Production), "where Kellek='F'", 1},
        SqlCase{"BusinessDefaults", filter(true, ProductionMode::Production),
                "where Rjegyazon is not null and Mennyiseg<>0 and Kellek='F' and Gyartasdatum is null", 3},
        SqlCase{"BusinessEveryFilter", everything(),
                "where Rjegyazon is not null and Atveteldatum is null and Kajaposztazon=:Kajaposztazon and "
                "Egysegazon=:Egysegazon",
                3},
        SqlCase{"ReceivingOneRun", run(), "where Mennyiseg<>0 and Szallitodatum=:Datum", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Works the real windows by clicks and keys, then reads the outcome from the tables with fresh
// queries instead of trusting what the screen shows.
class ProductionTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        // Gives the worker at the desk the flags for producing and receiving before any window is
        // built. The clock then stands at 08:00, ahead of the 10:00 and 14:00 deadlines used
        // below.
        exec(QStringLiteral("update ALK set GYARTASNAL = 'T', ATVETELNEL = 'T' where AZON = :A"), {{"A", anna}});
        clock.setNow(todayAt(8));
        deskAtBuffet();
    }
    void TearDown() override {
        // The order matters: the plain pointer is cleared before its window goes, the screen goes
        // before the quantity dialog it was given by raw pointer, and both go before the base
        // class takes down the data module they refer to.
        testedWindow = nullptr;
        screen.reset();
        quantity.reset();
        PreOrdersTest::TearDown();
    }
    // The screen opened on `orderKey` as the order list opens it.
    void openScreen(int orderKey, ProductionMode mode) {
        // Reopening makes the dataset read orders saved since it was last opened; without that,
        // locate could miss the new key. A failed ASSERT here leaves this helper, not the test
        // that called it.
        ds("Rendjegy").close();
        ds("Rendjegy").open();
        ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), orderKey));
        // The dialog is made once and handed to each later screen, so a test that opens production
        // and then receiving works with the same dialog. It must outlive the screen.
        if (!quantity) quantity = std::make_unique<TKajarendelesgyartasmennyiseg>(*dm, deskSession(), clock);
        screen = std::make_unique<TKajarendelesgyartas>(*dm, deskSession(), clock);
        screen->setQuantityDialog(quantity.get());
        // Counts a print instead of sending it to a printer.
        screen->setPrintOutput([this](const report::PreparedReport&, const QString&) { ++prints; });
        screen->SetOpenMode(static_cast<int>(mode));
        testedWindow = screen.get();
        screen->show();
    }
    // "M" with the quantity dialog answered by `inside`.
    void quantityStep(const std::function<void()>& inside) {
        // The click opens a modal dialog and does not return while that is open, so the dialog's
        // part has to run from inside the wait. `inside` is therefore expected to finish with a
        // button of the dialog.
        whileModal([this] { click(kProductionQuantity, screen.get()); }, inside);
    }
    // Read afresh from the table at each call. An unknown key gives an empty map, whose fields
    // read as null.
    QVariantMap line(int key) {
        return rows(QStringLiteral("select * from KMTORZS where AZON = :A"), {{"A", key}}).value(0);
    }
    QVariantMap head(int key) {
        return rows(QStringLiteral("select * from RENDJEGY where AZON = :A"), {{"A", key}}).value(0);
    }
    // Gathers one cake line of quantity 2 first, because saveOrder turns the gathered lines into
    // the order. The line keeps its key, so cakeLine still finds it afterwards; the result is the
    // order's key.
    int businessOrder(const char* deposit = "0") {
        cakeLine = patternLine(anna, buffet, cake, "2", "10000");
        return saveOrder(anna, buffet, QStringLiteral("Büfé reggel"), todayAt(10), true, deposit);
    }

    std::unique_ptr<TKajarendelesgyartas> screen;
    std::unique_ptr<TKajarendelesgyartasmennyiseg> quantity;
    int cakeLine = 0;
    int prints = 0;
};

// Follows one line through its whole life, with each step making the next one possible: without
// the delivery, receiving would be refused, and the order is closed after its line has been
// received.
TEST_F(ProductionTest, ProduceDeliverReceiveAndCloseABusinessOrder) {
    const int orderKey = businessOrder();
    openScreen(orderKey, ProductionMode::Production);
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
    quantityStep([this] {
        // The dialog offers the ordered quantity, so OK alone records 2 as produced.
        EXPECT_EQ(widget<QLineEdit>(kQuantityField)->text(), QStringLiteral("2"));
        click(kQuantityOk);
    });
    EXPECT_EQ(text(line(cakeLine).value(QStringLiteral("GYARTOTTMENNYISEG"))), QStringLiteral("2"));
    EXPECT_EQ(line(cakeLine).value(QStringLiteral("ALKGYARTO")).toInt(), anna);
    // "Nem gyátott": the produced line leaves the list; "Mind" shows it for the delivery.
    EXPECT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 0);
    widget<ui::TRadioGroup>(kProductionProduced, screen.get())->setItemIndex(0);
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
    // Answers are queued before the click, since the question comes up while the click is still
    // being handled.
    answer(ui::Answer::Yes);
    click(kProductionDeliver, screen.get());
    const QDateTime delivered = line(cakeLine).value(QStringLiteral("SZALLITODATUM")).toDateTime();
    ASSERT_TRUE(delivered.isValid());
    // The delivery time is offered as stored and filters by itself, not by its text.
    auto* runs = widget<QComboBox>(kProductionDeliveryRun, screen.get());
    // Must hold before the first entry is read.
    ASSERT_EQ(runs->count(), 1);
    EXPECT_EQ(runs->itemData(0).toDateTime(), delivered);

    openScreen(orderKey, ProductionMode::Receiving);
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
    quantityStep([this] {
        // The quantity is typed with a decimal comma and stored with four decimals: "1,5" becomes
        // 1.5000. Receiving less than the 2 produced is accepted.
        widget<QLineEdit>(kQuantityField)->setText(QStringLiteral("1,5"));
        click(kQuantityOk);
    });
    EXPECT_EQ(line(cakeLine).value(QStringLiteral("ATVETTMENNYISEG")).value<db::Decimal>().toString(),
              QStringLiteral("1.5000"));
    EXPECT_TRUE(line(cakeLine).value(QStringLiteral("ATVETELDATUM")).toDateTime().isValid());
    answer(ui::Answer::Yes);
    click(kProductionCloseOrder, screen.get());
    // The order closes with HIBAS at 'F' even though 1.5 of 2 was received.
    EXPECT_EQ(head(orderKey).value(QStringLiteral("AKTIV")).toString(), QStringLiteral("F"));
    EXPECT_EQ(head(orderKey).value(QStringLiteral("HIBAS")).toString(), QStringLiteral("F"));
    EXPECT_FALSE(screen->isVisible());
}

// The field has room for its whole text: none of it scrolled out of sight.
bool showsWhole(QLineEdit* field) {
    // The option is filled by hand because QLineEdit keeps its own initStyleOption protected. The
    // frame width has to be set before the style is asked for the contents rectangle, or the frame
    // would not be taken off. The text must fit with 4 pixels to spare: a contents width of 50
    // allows a text of up to 46.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return contents.width() - 4 >= field->fontMetrics().horizontalAdvance(field->text());
}

// A business order due at 14:00 opens with "14:00" in both time fields, shown whole; what is typed
// there is the window the list is read with.
TEST_F(ProductionTest, TheTimeFieldsShowTheDeadlineWholeAndTheListFollowsWhatIsTyped) {
    // Built here rather than with businessOrder(), whose orders are due at 10:00.
    cakeLine = patternLine(anna, buffet, cake, "2", "10000");
    const int orderKey = saveOrder(anna, buffet, QStringLiteral("Büfé délután"), todayAt(14), true);
    openScreen(orderKey, ProductionMode::Production);
    // Even with the window as narrow as it goes, the row squeezing the fields.
    screen->resize(screen->minimumSizeHint());
    // Lets the layout settle at the new size, so that the widths measured below are the squeezed
    // ones.
    QCoreApplication::processEvents();
    auto* from = widget<QLineEdit>(kProductionFirstTime, screen.get());
    auto* to = widget<QLineEdit>(kProductionSecondTime, screen.get());
    for (QLineEdit* field : {from, to}) {
        EXPECT_EQ(field->text(), QStringLiteral("14:00"));
        EXPECT_TRUE(showsWhole(field)) << field->objectName().toStdString() << " " << field->width();
    }
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
    // Selecting the old text makes the keys replace it, and the field supplies the colon itself.
    // Moving the focus to the other field ends the edit, as it would for a user who leaves the
    // field.
    const auto typeEnd = [&](const char* keys) {
        to->setFocus();
        to->selectAll();
        QTest::keyClicks(to, QString::fromLatin1(keys));
        from->setFocus();
    };
    typeEnd("1359");
    EXPECT_EQ(to->text(), QStringLiteral("13:59"));
    // The order due at 14:00 falls outside a window from 14:00 to 13:59. With 14:00 at both ends
    // it is back, so both bounds are inclusive.
    EXPECT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 0);
    typeEnd("1400");
    EXPECT_EQ(to->text(), QStringLiteral("14:00"));
    EXPECT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
}

// A list opened empty shows every column's title whole.
TEST_F(ProductionTest, AnEmptyListShowsEveryTitleWhole) {
    const int orderKey = businessOrder();
    // Records the production directly in the database. The window opens showing lines not yet
    // produced, so this single line is filtered out and the list starts empty.
    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"),
         {{"MELYIK", 1}, {"KMTORZSAZON", cakeLine}, {"MENNYISEG", dec("2")}, {"ALKAZON", anna}});
    openScreen(orderKey, ProductionMode::Production);
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 0);
    auto* grid = widget<ui::TAutosizeDBGrid>(kProductionGrid, screen.get());
    QHeaderView* header = grid->horizontalHeader();
    // Guards the loop below, which would pass without checking anything if the grid had no
    // columns.
    ASSERT_GT(header->count(), 5);
    for (int c = 0; c < header->count(); ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
}

// Runs the refused refund first and the accepted one second, each on an order of its own.
TEST_F(ProductionTest, ClosingAnOrderWithADepositRefundsItThroughTheLedgerOrIsRefused) {
    for (const bool refund : {false, true}) {
        SCOPED_TRACE(refund);
        const int orderKey = businessOrder("-3000");  // stored negative
        openScreen(orderKey, ProductionMode::Receiving);
        // Two questions come up, and the answers are used in this order: first for closing the
        // order, then for paying the deposit back.
        answer(ui::Answer::Yes);
        answer(refund ? ui::Answer::Yes : ui::Answer::No);
        click(kProductionCloseOrder, screen.get());
        const QVariantMap order = head(orderKey);
        const QList<QVariantMap> ledger =
            rows(QStringLiteral("select OSSZEG from TTORZS where RENDJEGYAZON = :R and BEKIFIZMODAZON = 8"),
                 {{"R", orderKey}});
        // Saying No to the refund also stops the closing: the order stays active and keeps its
        // deposit. The window closes in both rounds.
        EXPECT_EQ(order.value(QStringLiteral("AKTIV")).toString(), refund ? QStringLiteral("F") : QStringLiteral("T"));
        EXPECT_EQ(text(order.value(QStringLiteral("ELOLEG"))), refund ? QStringLiteral("0") : QStringLiteral("-3000"));
        ASSERT_EQ(ledger.size(), refund ? 1 : 0);
        if (refund) {
            // The ledger entry carries the deposit with its stored sign, -3000, while the deposit
            // on the order itself goes to 0.
            EXPECT_EQ(text(ledger[0].value(QStringLiteral("OSSZEG"))), QStringLiteral("-3000"));
        }
        EXPECT_FALSE(screen->isVisible());
    }
}

// Return in the field must not act as OK: it brings a message, and the dialog stays open.
TEST_F(ProductionTest, EnterInTheQuantityFieldInProductionIsRefusedAndChangesNothing) {
    const int orderKey = businessOrder();
    openScreen(orderKey, ProductionMode::Production);
    quantityStep([this] {
        auto* field = widget<QLineEdit>(kQuantityField);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("Nem a gyártón van a fókusz!")));
        EXPECT_TRUE(QApplication::activeModalWidget() != nullptr);
        // The dialog is still open after the refusal, so it has to be left by its own button
        // before the outer click can return.
        click(kQuantityExit);
    });
    EXPECT_EQ(text(line(cakeLine).value(QStringLiteral("GYARTOTTMENNYISEG"))), QStringLiteral("0"));
    EXPECT_TRUE(line(cakeLine).value(QStringLiteral("GYARTASDATUM")).isNull());
}

// Takes back the same production twice: before the line goes on delivery, when it works, and
// after, when it is refused.
TEST_F(ProductionTest, ToroltTakesTheProductionBackAndRefusesItForABusinessLineOnDelivery) {
    const int orderKey = businessOrder();
    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"),
         {{"MELYIK", 1}, {"KMTORZSAZON", cakeLine}, {"MENNYISEG", dec("2")}, {"ALKAZON", anna}});
    openScreen(orderKey, ProductionMode::Production);
    // The produced line is hidden by the default filter; showing all lines gives the quantity
    // button a line to work on.
    widget<ui::TRadioGroup>(kProductionProduced, screen.get())->setItemIndex(0);
    quantityStep([this] {
        widget<QCheckBox>(kQuantityRemove)->setChecked(true);
        // Ticking the box sets the quantity to 0 by itself.
        EXPECT_EQ(widget<QLineEdit>(kQuantityField)->text(), QStringLiteral("0"));
        click(kQuantityOk);
    });
    EXPECT_TRUE(line(cakeLine).value(QStringLiteral("GYARTASDATUM")).isNull());
    EXPECT_EQ(text(line(cakeLine).value(QStringLiteral("GYARTOTTMENNYISEG"))), QStringLiteral("0"));

    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"),
         {{"MELYIK", 1}, {"KMTORZSAZON", cakeLine}, {"MENNYISEG", dec("2")}, {"ALKAZON", anna}});
    // MELYIK 1 above records the production again, and 6 puts the line on delivery. Both go past
    // the screen, so its list has to be reloaded before the next step.
    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"), {{"MELYIK", 6}, {"KMTORZSAZON", cakeLine}, {"ALKAZON", anna}});
    screen->ReloadLines();
    quantityStep([this] {
        widget<QCheckBox>(kQuantityRemove)->setChecked(true);
        click(kQuantityOk);
    });
    EXPECT_TRUE(shownTexts().contains(kOnDeliveryNoRemoval));
    // The production date still being there shows that the refusal came before any change.
    EXPECT_FALSE(line(cakeLine).value(QStringLiteral("GYARTASDATUM")).isNull());
}

TEST_F(ProductionTest, ReceivingABusinessLineNotOnDeliveryIsRefused) {
    const int orderKey = businessOrder();
    openScreen(orderKey, ProductionMode::Receiving);
    // The line is listed although it is not on delivery, so it is the refusal that stops the
    // receiving and not an empty list.
    ASSERT_EQ(ds("KMTorzs_Gyartas_Lekerdez").recordCount(), 1);
    // A plain click is enough here, because the refusal comes instead of the quantity dialog.
    click(kProductionQuantity, screen.get());
    EXPECT_TRUE(shownTexts().contains(kNotOnDelivery));
    EXPECT_TRUE(line(cakeLine).value(QStringLiteral("ATVETELDATUM")).isNull());
}

TEST_F(ProductionTest, TheDeliveryListPrintsOneNotePerUnitWithLinesAndKeepsItsUnitFilter) {
    const int orderKey = businessOrder();
    Q_UNUSED(orderKey);
    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"),
         {{"MELYIK", 1}, {"KMTORZSAZON", cakeLine}, {"MENNYISEG", dec("2")}, {"ALKAZON", anna}});
    // The delivery time is given explicitly as 09:00. Production and delivery are both recorded
    // before the list window is built, so it finds the line when it opens.
    call(QStringLiteral("PROC_KMTORZS_GYARTAS_MODOSIT"),
         {{"MELYIK", 6}, {"KMTORZSAZON", cakeLine}, {"DATUM", todayAt(9)}, {"ALKAZON", anna}});
    TKajarendelesgyartasnyomtatas list(*dm, deskSession());
    QStringList units;
    // Notes which unit is selected at the moment of each print, so the collected names show both
    // how many notes were printed and for whom.
    list.setPrintOutput([&](const report::PreparedReport&, const QString&) {
        units << widget<QComboBox>(kDeliveryUnit, &list)->currentText();
    });
    list.show();
    auto* unitBox = widget<QCheckBox>(kDeliveryUnitFilter, &list);
    // Without the unit filter the list covers all units.
    unitBox->setChecked(false);
    EXPECT_EQ(ds("KMTorzs_Gyartas_Nyomtatas").recordCount(), 1);
    click(kDeliveryPrintAll, &list);
    // A single entry means that units without delivered lines got no note. Printing changes the
    // selected unit as it goes, so the test also checks that the filter box is left unticked.
    EXPECT_EQ(units, QStringList{QStringLiteral("Büfé")});
    EXPECT_FALSE(unitBox->isChecked());
    list.hide();
}

// Takes over the worker, the clock and the print counter, but works with the items dialog instead
// of the production window.
class SupplementTest : public ProductionTest {
protected:
    // Mode 1 makes a supplementary order and mode 2 a return. This helper always passes store 1,
    // so the tests of returns into other stores build the dialog themselves.
    std::unique_ptr<TKajarendelespottetelek> items(int mode) {
        auto dialog = std::make_unique<TKajarendelespottetelek>(*dm, deskSession(), clock);
        dialog->setPrintOutput([this](const report::PreparedReport&, const QString&) { ++prints; });
        dialog->SetItemsMode(mode, buffet, 1, todayAt(14));
        return dialog;
    }
    // Lines being gathered wait under order key 1 until they are taken into a real order. A count
    // of 0 therefore means they were moved, and 1 that the line is still waiting.
    int gathered() {
        return value(QStringLiteral("select count(*) from KMTORZS where RENDJEGYAZON = 1 and ALKAZON = :O and "
                                    "EGYSEGAZON = :E"),
                     {{"O", anna}, {"E", buffet}})
            .toInt();
    }
    // Skips key 1, which holds the gathered lines and is not an order made by the dialog.
    QVariantMap newest() {
        return rows(QStringLiteral("select first 1 * from RENDJEGY where AZON > 1 order by AZON desc")).value(0);
    }
};

TEST_F(SupplementTest, ASupplementaryOrderIsActiveAndAReturnInactiveWithItsNote) {
    // A return goes from the desk's store into another one that holds what it takes back.
    exec(
        QStringLiteral("insert into RAKTAR (AZON, MEGNEV, AKTIV, ALKAZON, DATUM) "
                       "values (900, 'Hátsó', 'T', 1, current_timestamp)"));
    // A stock of 10 covers the 3 that go back; with less than 3 the return would be refused.
    exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = 10 where KAJAAZON = :K"), {{"K", cake}});
    // The store datasets are reopened so that they include store 900, inserted behind their back.
    for (const char* name : {"Raktar", "Raktar3"}) {
        ds(name).close();
        ds(name).open();
    }
    // The current record decides which store the return leaves from.
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        patternLine(anna, buffet, cake, "3", "5000");
        auto dialog = std::make_unique<TKajarendelespottetelek>(*dm, deskSession(), clock);
        dialog->setPrintOutput([this](const report::PreparedReport&, const QString&) { ++prints; });
        // The return is sent to store 900, since one into store 1, where it starts, is refused.
        dialog->SetItemsMode(mode, buffet, mode == 2 ? 900 : 1, todayAt(14));
        dialog->show();
        answer(ui::Answer::Yes);
        click(kItemsTake, dialog.get());
        const QVariantMap order = newest();
        EXPECT_EQ(order.value(QStringLiteral("AKTIV")).toString(),
                  mode == 1 ? QStringLiteral("T") : QStringLiteral("F"));
        EXPECT_EQ(order.value(QStringLiteral("UZLET")).toString(), QStringLiteral("T"));
        EXPECT_TRUE(order.value(QStringLiteral("NEV"))
                        .toString()
                        .startsWith(mode == 1 ? QStringLiteral("Üzlet+ Büfé") : QStringLiteral("Üzlet- Büfé")));
        EXPECT_EQ(linesOf(order.value(QStringLiteral("AZON")).toInt()).size(), 1);
        EXPECT_EQ(gathered(), 0);
        // The counter is not reset between the rounds: the supplementary order adds nothing and
        // the return adds one.
        EXPECT_EQ(prints, mode == 1 ? 0 : 1);
    }
}

// Answering No creates no order and keeps the line for later, yet the dialog closes all the same.
TEST_F(SupplementTest, NoToFelveszKeepsTheGatheredLines) {
    patternLine(anna, buffet, cake, "3", "5000");
    const QVariant before = value(QStringLiteral("select max(AZON) from RENDJEGY"));
    auto dialog = items(1);
    dialog->show();
    answer(ui::Answer::No);
    click(kItemsTake, dialog.get());
    EXPECT_EQ(gathered(), 1);
    EXPECT_EQ(value(QStringLiteral("select max(AZON) from RENDJEGY")), before);
    EXPECT_FALSE(dialog->isVisible());
}

// A return never goes into the store it leaves nor takes more than that store holds: it is
// refused before anything is written and the gathered lines stay for the next try.
TEST_F(SupplementTest, AReturnIntoItsOwnStoreOrBeyondItsStockIsRefused) {
    exec(
        QStringLiteral("insert into RAKTAR (AZON, MEGNEV, AKTIV, ALKAZON, DATUM) "
                       "values (900, 'Hátsó', 'T', 1, current_timestamp)"));
    for (const char* name : {"Raktar", "Raktar3"}) {
        ds(name).close();
        ds(name).open();
    }
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
    patternLine(anna, buffet, cake, "3", "5000");
    // Each row breaks one rule and keeps the other. Stock 10 is enough for the 3 gathered, so the
    // first fails on the store alone; store 900 is a valid target, so the second fails on 2 being
    // less than 3.
    const struct {
        const char* name;
        int intoStore;
        const char* stock;
        const char* refusal;
    } cases[] = {
        {"IntoTheStoreItLeaves", 1, "10", "A visszáru nem mehet ugyanabba a raktárba, ahonnan indul!"},
        {"MoreThanTheStoreHolds", 900, "2", "Több menne vissza, mint amennyi a raktárban van: Torta"},
    };
    const QVariant before = value(QStringLiteral("select max(AZON) from RENDJEGY"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the stock just in store 1, the one the return leaves.
        exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = :M where KAJAAZON = :K and RAKTARAZON = 1"),
             {{"M", dec(c.stock)}, {"K", cake}});
        auto dialog = std::make_unique<TKajarendelespottetelek>(*dm, deskSession(), clock);
        dialog->setPrintOutput([this](const report::PreparedReport&, const QString&) { ++prints; });
        dialog->SetItemsMode(2, buffet, c.intoStore, todayAt(14));
        dialog->show();
        // Clears earlier messages, so that the comparison proves the refusal was the one text
        // shown. No answer is queued, because the refusal comes before any question.
        ui::Messages::clearShown();
        click(kItemsTake, dialog.get());
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(value(QStringLiteral("select max(AZON) from RENDJEGY")), before);
        // The line was gathered once, before the loop, so its survival in the first round is also
        // what the second round works with.
        EXPECT_EQ(gathered(), 1);
        EXPECT_EQ(prints, 0);
    }
}

// Zeroing the store asks twice, and a No to the second question must leave the stock alone.
TEST_F(SupplementTest, StoreZeroingAnsweredNoOnceChangesNothing) {
    exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = 7 where KAJAAZON = :K"), {{"K", cake}});
    ds("Raktar").open();
    auto dialog = items(1);
    dialog->show();
    for (const ui::Answer second : {ui::Answer::No}) {
        answer(ui::Answer::Yes);
        answer(second);
        click(kItemsZeroStore, dialog.get());
    }
    // Compares the rows still at 7 with all rows of the cake, so the test does not depend on how
    // many stores hold it.
    EXPECT_EQ(
        value(QStringLiteral("select count(*) from RAKTARKESZLET where KAJAAZON = :K and MENNYISEG = 7"), {{"K", cake}})
            .toInt(),
        value(QStringLiteral("select count(*) from RAKTARKESZLET where KAJAAZON = :K"), {{"K", cake}}).toInt());
    // Leaving the dialog asks a question too, so its answer is queued first.
    answer(ui::Answer::Yes);
    click(kItemsExit, dialog.get());
}

}  // namespace
