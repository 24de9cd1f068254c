// The goods receipt on a real database: the weighted pending price, the pending lines of one
// warehouse and their totals, each voucher kind posted with its stock effect, a failure in the
// middle of a posting that leaves nothing, the line dialog's boxes and the printed voucher; the
// product picking's views, type-ahead and codes.
#include "core/Session.h"
#include "frontdesk/products/GoodsReceiptData.h"
#include "frontdesk/products/Kajabevetelezes.h"
#include "frontdesk/products/Kajabevetmennyiseg.h"
#include "frontdesk/products/SaleLines.h"
#include "frontdesk/products/VoucherList.h"
#include "shared/DBControls.h"
#include "tests/frontdesk/products/ProductsFixture.h"
#include "tests/support/DeskThread.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace kelvora;
using productstest::dec;

namespace {

// The goods receipt's controls, by their designer names.
constexpr char kReceiptKindIn[] = "RadioButton3";
constexpr char kReceiptKindOut[] = "RadioButton4";
constexpr char kReceiptKindShortage[] = "RadioButton10";
constexpr char kReceiptKindSurplus[] = "RadioButton11";
constexpr char kReceiptPrint[] = "CheckBox1";
constexpr char kReceiptInvoiceNumber[] = "Edit1";
constexpr char kReceiptNextVoucher[] = "Edit3";
constexpr char kReceiptAllProducts[] = "RadioButton12";
constexpr char kReceiptSupplierProducts[] = "RadioButton13";
constexpr char kReceiptCode[] = "Edit6";
constexpr char kReceiptStockGrid[] = "DBGrid1";
constexpr char kReceiptSupplierGrid[] = "DBGrid2";
constexpr char kReceiptAddLine[] = "BitBtn3";
constexpr char kReceiptRemoveLine[] = "BitBtn4";
constexpr char kReceiptPendingTotal[] = "Edit4";
constexpr char kReceiptPostedTotal[] = "Edit5";
constexpr char kReceiptAutoQuantity[] = "DBEdit1";
constexpr char kReceiptPost[] = "BitBtn1";
constexpr char kReceiptExit[] = "BitBtn2";

// The line's quantity dialog's.
constexpr char kReceiptLineProduct[] = "Label1";
// The dialog reuses designer names of the main window: Edit1 is the price here and the invoice
// number there, and BitBtn1 is OK here and the posting there. Each lookup therefore has to name
// the right parent, dialog or receipt.
constexpr char kReceiptLinePrice[] = "Edit1";
constexpr char kReceiptLineQuantity[] = "Edit2";
constexpr char kReceiptLineTotal[] = "Edit3";
constexpr char kReceiptLineOk[] = "BitBtn1";
constexpr char kReceiptLineCancel[] = "BitBtn2";

// For number literals in the tests: the parse result is dereferenced unchecked, so the text must
// be a valid number.
db::Decimal decimal(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// The numbers are kept as text so that values such as 0.0001 reach the decimal type exactly,
// without passing through a binary double.
struct AverageCase : NamedCase {
    const char* pendingQuantity;
    const char* pendingPrice;
    const char* quantity;
    const char* price;
    const char* expected;  // "" when no average exists
};

class WeightedPrice : public ::testing::TestWithParam<AverageCase> {};

// The price is absent, not zero, when there is no quantity to divide by. Such cases return early,
// and the others assert the value before comparing it.
TEST_P(WeightedPrice, IsTheQuantityWeightedAverageToFourDecimals) {
    const AverageCase& c = GetParam();
    const auto price = WeightedPendingPrice(decimal(c.pendingQuantity), decimal(c.pendingPrice), decimal(c.quantity),
                                            decimal(c.price));
    if (!*c.expected) {
        EXPECT_FALSE(price.has_value());
        return;
    }
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(*price, decimal(c.expected)) << price->toString().toStdString();
}

// The first average is (10 × 100 + 5 × 130) / 15 = 110, the second (30 + 44) / 7 = 10.5714. The
// two ties, 0.00015 and 0.00025, both become 0.0002, because a half goes to the even digit. A
// pending quantity of 0 gives the old price no weight, and quantities that add up to 0 give no
// average.
const AverageCase kAverages[] = {
    {{"TenAt100AndFiveAt130"}, "10", "100", "5", "130", "110"},
    {{"ThreeAt10AndFourAt11"}, "3", "10", "4", "11", "10.5714"},
    {{"NothingPendingTakesTheNewPrice"}, "0", "999", "6", "250", "250"},
    {{"HalfUpToEven"}, "1", "0.0001", "1", "0.0002", "0.0002"},
    {{"HalfDownToEven"}, "1", "0.0003", "1", "0.0002", "0.0002"},
    {{"NothingAtAll"}, "0", "100", "0", "100", ""},
    {{"TakingAllBack"}, "5", "100", "-5", "100", ""},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, WeightedPrice, ::testing::ValuesIn(kAverages), CaseName());

struct TotalCase : NamedCase {
    const char* total;
    bool roundToWhole;
    const char* shown;
};

class PostedTotal : public ::testing::TestWithParam<TotalCase> {};

// The same tie rule as for the price, but on the whole number and only with rounding switched on.
// Without it the amount keeps its fraction and loses just the trailing zeros.
TEST_P(PostedTotal, IsTheSumOrItsWholeNumberHalfToEven) {
    EXPECT_EQ(PostedTotalText(decimal(GetParam().total), GetParam().roundToWhole),
              QString::fromLatin1(GetParam().shown));
}

const TotalCase kTotals[] = {
    {{"AsItIs"}, "1234.5000", false, "1234.5"},
    {{"HalfDownToEven"}, "1234.5", true, "1234"},
    {{"HalfUpToEven"}, "1235.5", true, "1236"},
    {{"Below"}, "99.4999", true, "99"},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, PostedTotal, ::testing::ValuesIn(kTotals), CaseName());

// One entry for each call of the print callback: which printer was asked for, and a copy of the
// prepared report whose text a test can read afterwards.
struct Printed {
    QString printer;
    report::PreparedReport report;
};

class GoodsReceiptTest : public productstest::ProductsTest {
protected:
    // Settings, products and stock are written before the windows are created, so the goods
    // receipt starts from them. Cola begins with 10 pieces and water with 4 in warehouse 1, the
    // numbers from which the later stock checks are worked out.
    void SetUp() override {
        ProductsTest::SetUp();
        exec(QStringLiteral("update EGYSEG set UZLETI = 'T'"));
        exec(QStringLiteral("update IBINI set PRINTERBLOKK = 'Blokk', NYOMTATKAJABEVET = 'T' where AZON = 5"));
        // The update above went straight to the table, so the open dataset is read again;
        // otherwise it would still hold the old printer and print switch.
        ds("Ibini").reopenKeepPosition();
        cola = product(QStringLiteral("Kóla"), QStringLiteral("5999000000035"), "400");
        water = product(QStringLiteral("Víz"), QStringLiteral("5999000000042"), "200");
        setStock(cola, 1, "10");
        setStock(water, 1, "4");
        // The window's product list offers only what is marked for goods receipt.
        exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'T' where AZON in (:A, :B)"),
             {{"A", cola}, {"B", water}});
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        // The window works with the current unit and warehouse rows. Standing on key 1 in both
        // makes warehouse 1 the chosen one in the tests that don't say otherwise.
        ds("Egyseg").locate(QStringLiteral("AZON"), 1);
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajabevetmennyiseg"), [this, &w] { return new TKajabevetmennyiseg(*dm, w, clock); });
            w.add(QStringLiteral("Kajabevetelezes"), [this, &w] {
                auto* window = new TKajabevetelezes(
                    *dm, DeskSession(w), [](const QString&) { return true; },
                    [this](const report::PreparedReport& r, const QString& printer) {
                        // Takes the place of the printer: the report is kept instead of printed,
                        // so a test can see that a voucher was printed, where to, and with what
                        // text.
                        printed.push_back({printer, r});
                    },
                    clock);
                // The window opens this dialog for each line. It is fetched from the registry by
                // name, so the dialog has to be registered before this factory runs.
                window->setLineDialog(w.get<TKajabevetmennyiseg>(QStringLiteral("Kajabevetmennyiseg")));
                return window;
            });
        });
        receipt = windows->get<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"));
    }
    void TearDown() override {
        // The pointer is still null when SetUp stopped before the window was made. The window is
        // hidden, not deleted, since it was obtained from the window registry.
        if (receipt) receipt->hide();
        ProductsTest::TearDown();
    }
    // The product's row chosen in the product list, the line typed into the line dialog.
    void enterLine(int product, const char* quantity, const char* price = nullptr) {
        // The add button works on the stock list's current row, so the product is located first. A
        // failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), product));
        // The click does not come back until the modal dialog closes, so the typing is handed over
        // as a second function that runs while the dialog is open. That function has to end by
        // closing the dialog.
        whileModal([this] { click(kReceiptAddLine, receipt); },
                   [&] {
                       auto* dialog = QApplication::activeModalWidget();
                       // Without a price the dialog keeps the one it opened with. The price goes
                       // in before the quantity, and OK comes last.
                       if (price) settingstest::typeInto(widget<QLineEdit>(kReceiptLinePrice, dialog), price);
                       settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), quantity);
                       click(kReceiptLineOk, dialog);
                   });
    }
    // The answer is prepared before the click, because the question is asked while the click is
    // being handled. A successful posting closes the window, so its disappearance within ten
    // seconds is taken as the sign that the posting is done.
    void postAndWait() {
        answer(ui::Answer::Yes);
        click(kReceiptPost, receipt);
        QTRY_VERIFY_WITH_TIMEOUT(!receipt->isVisible(), 10000);
    }
    // Reads the pending quantity from the table and not from the window's datasets, so a test sees
    // what was really stored.
    QString pendingOf(int product, int warehouse = 1) { return fixed(product, warehouse, "BESZERMENNY"); }
    // A stock row's column with four decimals.
    QString fixed(int product, int warehouse, const char* column) {
        // A column name cannot be an SQL parameter, so it is put into the text; callers pass
        // literals. Rescaling to four decimals gives one spelling to compare with, "5.0000" for 5.
        return value(QStringLiteral("select %1 from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R")
                         .arg(QString::fromLatin1(column)),
                     {{"K", product}, {"R", warehouse}})
            .value<db::Decimal>()
            .rescaled(4)
            .toString();
    }
    QString text(const char* field) { return widget<QLineEdit>(QString::fromLatin1(field), receipt)->text(); }
    int count(const QString& sql) { return value(sql).toInt(); }

    int cola = 0, water = 0;
    TKajabevetelezes* receipt = nullptr;
    std::vector<Printed> printed;
};

// What the chosen radio button should lead to. The line quantity is signed, negative when goods
// leave the warehouse, while the voucher's amount is the same positive 500 for each kind.
struct KindCase : NamedCase {
    const char* radio;
    int kind;
    const char* issue;
    const char* caption;
    int paymentMode;
    const char* stockAfter;
    const char* lineQuantity;
};

class GoodsReceiptKinds : public GoodsReceiptTest, public ::testing::WithParamInterface<KindCase> {};

// The route of one line: choose the kind, enter the line as pending, post it, then read the
// voucher, its movement and the stock back from the database. The pending quantity leaves the
// stock row only with the posting.
TEST_P(GoodsReceiptKinds, PostsOneVoucherOfItsKindWithTheStockEffect) {
    const KindCase& c = GetParam();
    receipt->show();
    click(QString::fromLatin1(c.radio), receipt);
    EXPECT_EQ(receipt->windowTitle(), QString::fromUtf8(c.caption));
    enterLine(cola, "5", "100");
    EXPECT_EQ(pendingOf(cola), "5.0000");
    // The mode of the first line stays until the lines are posted.
    EXPECT_FALSE(widget<QRadioButton>(kReceiptKindIn, receipt)->isEnabled());
    EXPECT_EQ(text(kReceiptPendingTotal), "500");
    postAndWait();
    // The posting does not hand back its key, so the voucher with the highest key is taken as the
    // one just written.
    const testsupport::Row voucher =
        row(QStringLiteral("select * from BEVJEGY where AZON = (select max(AZON) from BEVJEGY)"));
    EXPECT_EQ(voucher.value("JEGYEKAZON").toInt(), c.kind);
    EXPECT_EQ(voucher.value("KIADASIJEGY").toString(), QString::fromLatin1(c.issue));
    EXPECT_EQ(voucher.value("FIZMODAZON").toInt(), c.paymentMode);
    EXPECT_EQ(voucher.value("SZAMLATELJDATUM").toDate(), today);
    EXPECT_EQ(voucher.value("OSSZEG").value<db::Decimal>().rescaled(0).toString(), "500");
    const testsupport::Rows lines =
        rows(QStringLiteral("select KAJAAZON, MENNYISEG, KAJAAR from KTORZS where BEVJEGYAZON = :B"),
             {{"B", voucher.value("AZON")}});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value("KAJAAZON").toInt(), cola);
    EXPECT_EQ(lines[0].value("MENNYISEG").value<db::Decimal>().rescaled(0).toString(),
              QString::fromLatin1(c.lineQuantity));
    // The stock starts at 10, so five pieces give 15 for the kinds that bring goods in and 5 for
    // those that take them out.
    EXPECT_EQ(stockOf(cola, 1), QString::fromLatin1(c.stockAfter));
    EXPECT_EQ(pendingOf(cola), "0.0000");
}

// Receipt and surplus add to the stock, issue and shortage take from it and are marked "T" in
// KIADASIJEGY. The two stock corrections, shortage and surplus, are booked with payment mode 6
// instead of the cash mode 1.
const KindCase kKinds[] = {
    {{"Receipt"}, kReceiptKindIn, 1, "F", "Termék bevételezés", 1, "15", "5"},
    {{"Issue"}, kReceiptKindOut, 2, "T", "Termék kivételezés", 1, "5", "-5"},
    {{"Shortage"}, kReceiptKindShortage, 3, "T", "Termék hiány", 6, "5", "-5"},
    {{"Surplus"}, kReceiptKindSurplus, 4, "F", "Termék többlet", 6, "15", "5"},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, GoodsReceiptKinds, ::testing::ValuesIn(kKinds), CaseName());

TEST_F(GoodsReceiptTest, TotalsAndThePostedVoucherCountOnlyTheChosenWarehouse) {
    // Warehouse 1 waits for 2 × 100 = 200 and the counter's warehouse for 3 × 50 = 150. A total of
    // 350 anywhere below would mean that the warehouses had been mixed.
    exec(QStringLiteral(
             "update RAKTARKESZLET set BESZERMENNY = 2, BESZERAR = 100 where KAJAAZON = :K and RAKTARAZON = 1"),
         {{"K", cola}});
    exec(QStringLiteral(
             "update RAKTARKESZLET set BESZERMENNY = 3, BESZERAR = 50 where KAJAAZON = :K and RAKTARAZON = :R"),
         {{"K", water}, {"R", counter}});
    receipt->show();
    EXPECT_EQ(text(kReceiptPendingTotal), "200");
    EXPECT_EQ(text(kReceiptPostedTotal), "200");
    postAndWait();
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from BEVJEGY where AZON = (select max(AZON) from BEVJEGY)"))
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              "200");
    // The other warehouse's line waits for its own voucher.
    EXPECT_EQ(pendingOf(water, counter), "3.0000");
    EXPECT_EQ(stockOf(water, counter), "0");
}

TEST_F(GoodsReceiptTest, WithRoundingTheWholeTotalIsPosted) {
    exec(QStringLiteral("update IBINI set BEVKEREK = 'T' where AZON = 5"));
    ds("Ibini").reopenKeepPosition();
    // The session holds settings read before the update, so they are read from the row again and
    // handed over; changing the table and the dataset would not be enough for the rounding to take
    // effect.
    FindSession(*windows)->setSettings(WorkstationSettings::read(dm->connection(), 5));
    exec(QStringLiteral(
             "update RAKTARKESZLET set BESZERMENNY = 1, BESZERAR = 1234.5 where KAJAAZON = :K and RAKTARAZON = 1"),
         {{"K", cola}});
    receipt->show();
    // The pending total keeps its fraction and only the amount to be posted is rounded. A tie goes
    // to the even number, so 1234.5 becomes 1234 and not 1235.
    EXPECT_EQ(text(kReceiptPendingTotal), "1234.5");
    EXPECT_EQ(text(kReceiptPostedTotal), "1234");
}

TEST_F(GoodsReceiptTest, TheLineDialogStartsAtZeroAndKeepsTheWeightedPrice) {
    receipt->show();
    enterLine(cola, "10", "100");
    // The second entry for the same product does not replace the first: the quantities add up to
    // 15 and the price becomes (10 × 100 + 5 × 130) / 15 = 110.
    enterLine(cola, "5", "130");
    EXPECT_EQ(pendingOf(cola), "15.0000");
    EXPECT_EQ(fixed(cola, 1, "BESZERAR"), "110.0000");
    // Opened again on a pending line, the quantity starts at 0 and the price at the pending one:
    // OK unchanged adds nothing.
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    QString startQuantity, startPrice;
    whileModal([this] { click(kReceiptAddLine, receipt); },
               [&] {
                   // The starting values are copied out while the dialog is open and compared
                   // after it has closed. Return then accepts the dialog untouched, which adds a
                   // quantity of 0.
                   auto* dialog = QApplication::activeModalWidget();
                   startQuantity = widget<QLineEdit>(kReceiptLineQuantity, dialog)->text();
                   startPrice = widget<QLineEdit>(kReceiptLinePrice, dialog)->text();
                   QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
               });
    EXPECT_EQ(startQuantity, "0");
    EXPECT_EQ(startPrice, "110");
    EXPECT_EQ(pendingOf(cola), "15.0000");
    enterLine(water, "3", "10");
    enterLine(water, "4", "11");
    EXPECT_EQ(pendingOf(water), "7.0000");
    // (3 × 10 + 4 × 11) / 7 is stored with four decimals, and the total below is computed from
    // that stored price. That is why it ends in .9998 and not in a round 1724.
    EXPECT_EQ(fixed(water, 1, "BESZERAR"), "10.5714");
    EXPECT_EQ(text(kReceiptPendingTotal), QStringLiteral("1723.9998"));  // 15 × 110 + 7 × 10.5714
}

TEST_F(GoodsReceiptTest, TypingATotalSetsThePriceAndAQuantityBeyondTheColumnIsRefused) {
    receipt->show();
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    QStringList said;
    QString price;
    whileModal([this] { click(kReceiptAddLine, receipt); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), "4");
                   // With a quantity of 4, a typed total of 300 works backwards to a price of 75.
                   // The quantity has to be there first, as the division needs it.
                   settingstest::typeInto(widget<QLineEdit>(kReceiptLineTotal, dialog), "300");
                   price = widget<QLineEdit>(kReceiptLinePrice, dialog)->text();
                   settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), "1234567");
                   // Emptied just before OK, so that the single message counted below must come
                   // from this refusal.
                   ui::Messages::clearShown();
                   click(kReceiptLineOk, dialog);
                   said = ui::Messages::shownTexts();
                   // A refusal keeps the dialog open with the typed number intact, so it can be
                   // corrected. The test then has to cancel, or the modal call would not return.
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_EQ(widget<QLineEdit>(kReceiptLineQuantity, dialog)->text(), "1234567");
                   click(kReceiptLineCancel, dialog);
               });
    EXPECT_EQ(price, "75");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("Beszer menny"))) << said[0].toStdString();
    EXPECT_EQ(pendingOf(cola), "0.0000");
}

// A box typed only partly as a number ("1x") is refused by name on OK; no total or price is
// computed from its first digits and nothing is written.
struct PartlyTypedCase : NamedCase {
    const char* quantity;
    const char* total;  // typed after the quantity, nullptr for none
    const char* named;  // the box the refusal names
    const char* totalShown;
};

// Each case opens the line dialog, types its texts over a price of 100, presses Return and expects
// one refusal, with the stock row unchanged.
class GoodsReceiptPartlyTyped : public GoodsReceiptTest, public ::testing::WithParamInterface<PartlyTypedCase> {};

TEST_P(GoodsReceiptPartlyTyped, IsRefusedWithoutComputing) {
    const PartlyTypedCase& c = GetParam();
    // Taken before the dialog opens. The 100 typed into the price box is a valid number, so
    // comparing with this value shows that a refused line does not store even its valid parts.
    const QString priceBefore = fixed(cola, 1, "BESZERAR");
    receipt->show();
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    QStringList said;
    QString total, price;
    whileModal([this] { click(kReceiptAddLine, receipt); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   settingstest::typeInto(widget<QLineEdit>(kReceiptLinePrice, dialog), "100");
                   settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), c.quantity);
                   if (c.total) settingstest::typeInto(widget<QLineEdit>(kReceiptLineTotal, dialog), c.total);
                   total = widget<QLineEdit>(kReceiptLineTotal, dialog)->text();
                   price = widget<QLineEdit>(kReceiptLinePrice, dialog)->text();
                   ui::Messages::clearShown();
                   // Return goes to the box that has the focus, which tests the keyboard way to
                   // OK. The dialog has to survive it and is then closed with Cancel.
                   QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
                   said = ui::Messages::shownTexts();
                   EXPECT_TRUE(dialog->isVisible());
                   click(kReceiptLineCancel, dialog);
               });
    EXPECT_EQ(total, QString::fromUtf8(c.totalShown));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.named))) << said[0].toStdString();
    EXPECT_EQ(pendingOf(cola), "0.0000");
    EXPECT_EQ(fixed(cola, 1, "BESZERAR"), priceBefore);
}

// For "1x" the total box stays empty; 100 would mean that the leading 1 had been used. In the last
// case the typed "300x" stays in the box as it is and is the one named in the message, since the
// quantity of 4 is valid.
const PartlyTypedCase kPartlyTyped[] = {
    {{"QuantityShowsNoTotal"}, "1x", nullptr, "Beszer menny", ""},
    {{"QuantityWithTwoPointsShowsNoTotal"}, "2.5.", nullptr, "Beszer menny", ""},
    {{"TotalSetsNoPrice"}, "4", "300x", "B.beszer.össz.ár", "300x"},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, GoodsReceiptPartlyTyped, ::testing::ValuesIn(kPartlyTyped), CaseName());

TEST_F(GoodsReceiptTest, AFailureInTheMiddleOfThePostingLeavesNothing) {
    receipt->show();
    enterLine(cola, "5", "100");
    enterLine(water, "2", "50");
    // Counted after the lines are entered and before the posting, so the comparison covers just
    // what the posting itself wrote and took back.
    const int vouchers = count(QStringLiteral("select count(*) from BEVJEGY"));
    const int movements = count(QStringLiteral("select count(*) from KTORZS"));
    // A movement already holding the key the second voucher line would get stops the posting
    // after the voucher head, the first line and its stock have been written.
    const qint64 next = value(QStringLiteral("select gen_id(GEN_KTORZS_AZON, 0) from rdb$database")).toLongLong();
    exec(QStringLiteral("insert into KTORZS (AZON, KAJAAZON, MENNYISEG) values (:A, :K, 0)"),
         {{"A", next + 2}, {"K", cola}});
    ui::Messages::clearShown();
    answer(ui::Answer::Yes);
    click(kReceiptPost, receipt);
    EXPECT_FALSE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEVJEGY")), vouchers);
    // The one additional movement is the row planted above; neither of the two voucher lines may
    // be left.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KTORZS")), movements + 1);
    EXPECT_EQ(pendingOf(cola), "5.0000");
    EXPECT_EQ(pendingOf(water), "2.0000");
    EXPECT_EQ(stockOf(cola, 1), "10");
    EXPECT_EQ(stockOf(water, 1), "4");
    // After the failure the lines are still pending, the window is still open and the button
    // works, so the same posting can be tried again.
    EXPECT_TRUE(receipt->isVisible());
    EXPECT_TRUE(widget<QPushButton>(kReceiptPost, receipt)->isEnabled());
}

// The back office posts the goods receipt, deletes a voucher or drops its pending lines while a till
// sells one of their products: its action waits for the till's sale and lands after it, as the till's
// does after the back office's, with both in the stock.
TEST_F(GoodsReceiptTest, TheBackOfficeWaitsForATillSellingTheProductAndLands) {
    // One posting request shared by the cases that need a voucher: the five pending pieces at 300
    // in warehouse 1 make the total of 1500.
    VoucherPosting posting;
    posting.invoiceNumber = QStringLiteral("SZ-1");
    posting.warehouse = 1;
    posting.invoiceDate = QDate::currentDate();
    posting.dueDate = posting.invoiceDate;
    posting.unit = 1;
    posting.total = db::Decimal::fromInt(1500);
    posting.operatorKey = anna;
    // Each case pairs an action with the stock after it and the till's sale. Posting gives 10 + 5
    // - 1 = 14. The voucher deletion starts from 15, already posted, and comes back to 9 with the
    // sale. The rest leave the stock to the till, also 9, and the entered line raises the pending
    // quantity from 5 to 7.
    const struct {
        const char* action;
        bool postedBefore;
        std::function<void(db::Connection&, int voucher)> run;
        const char* stockAfter;  // 10 in stock, 5 pending, 1 sold by the till
        const char* pendingAfter = "0.0000";
    } cases[] = {
        {"receipt posted", false, [&](db::Connection& c, int) { GoodsReceiptData(c).Post(posting); }, "14.0000"},
        {"pending lines dropped", false,
         [op = anna](db::Connection& c, int) { GoodsReceiptData(c).ClearOwnPendingLines(1, op); }, "9.0000"},
        {"voucher deleted", true, [](db::Connection& c, int voucher) { VoucherList(c).Delete(voucher); }, "9.0000"},
        {"pending line removed", false,
         [product = cola](db::Connection& c, int) {
             GoodsReceiptData receipt(c);
             receipt.RemovePendingLine(receipt.StockRowOf(product, 1));
         },
         "9.0000"},
        {"line entered", false,
         [product = cola, op = anna](db::Connection& c, int) {
             GoodsReceiptData receipt(c);
             EnteredLine line;
             line.stockRow = receipt.StockRowOf(product, 1);
             line.quantity = db::Decimal::fromInt(2);
             line.price = db::Decimal::fromInt(300);
             line.operatorKey = op;
             const QString refused = receipt.EnterLine(line);
             // EnterLine reports a refusal as text. Thrown as an error it reaches finish, so a
             // refused line fails the test instead of passing for a successful one.
             if (!refused.isEmpty()) throw db::DbError(refused);
         },
         "9.0000", "7.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The cases run on the same database one after another, so each starts by setting the
        // stock, pending quantity and price again.
        setStock(cola, 1, "10");
        exec(QStringLiteral("update RAKTARKESZLET set BESZERMENNY = 5, BESZERAR = 300, BESZERALKAZON = :A "
                            "where KAJAAZON = :K and RAKTARAZON = 1"),
             {{"K", cola}, {"A", anna}});
        // Other connections see only what has been committed. Without this the till and the back
        // office would still work on the earlier stock row.
        db().commitRetaining();
        const int voucher = c.postedBefore ? GoodsReceiptData(db()).Post(posting) : 0;
        // The till sells one piece on its own connection and leaves the transaction open, so it
        // holds the stock row that the back office needs next.
        auto till = connectAgain();
        testsupport::ProcedureHarness(*till).callPending(QStringLiteral("PROC_KTORZS_ELADAS"), {{"MENNYISEG", -1},
                                                                                                {"KAJAAZON", cola},
                                                                                                {"KAJAAR", 400},
                                                                                                {"FIZMODAZON", 1},
                                                                                                {"RAKTARAZON", 1},
                                                                                                {"EGYSEGAZON", 1},
                                                                                                {"ALKAZON", anna}});
        // The action runs in a thread with a third connection, as it is going to block and this
        // thread has to go on to release it. The case is captured by reference, so finish has to
        // be reached within the same turn of the loop.
        testsupport::DeskThread backOffice(connectAgain(),
                                           [&c, voucher](db::Connection& desk) { c.run(desk, voucher); });
        // Shows that the two really meet: the action must be waiting in the database before the
        // till commits. If it had gone ahead, the sums below would say nothing about waiting.
        ASSERT_TRUE(backOffice.waitsInTheEngine());
        till->commit();
        // Waits for the thread and returns its error, if there was one. The stock is read only
        // after this, when both the sale and the action are in.
        const auto failed = backOffice.finish();
        EXPECT_FALSE(failed.has_value()) << failed->message().toStdString();
        EXPECT_EQ(fixed(cola, 1, "MENNYISEG"), c.stockAfter);
        EXPECT_EQ(pendingOf(cola), c.pendingAfter);
    }
}

TEST_F(GoodsReceiptTest, NoToTheQuestionAndEscapePostNothing) {
    receipt->show();
    enterLine(cola, "5", "100");
    // The answer No has to leave the window open, and Escape then closes it without posting. The
    // entered line stays pending in the stock row, so leaving the window does not lose it.
    answer(ui::Answer::No);
    click(kReceiptPost, receipt);
    EXPECT_TRUE(receipt->isVisible());
    QTest::keyClick(receipt, Qt::Key_Escape);
    EXPECT_FALSE(receipt->isVisible());
    // Voucher 1 is left out of the count, so the result is 0 when this test has added none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEVJEGY where AZON > 1")), 0);
    EXPECT_EQ(pendingOf(cola), "5.0000");
}

TEST_F(GoodsReceiptTest, NothingPendingIsRefusedUnlessTheSupplierPostsItsAutomaticLine) {
    receipt->show();
    ui::Messages::clearShown();
    // With no pending line the posting is refused by a message before it gets to the question,
    // which is why no answer is prepared here.
    click(kReceiptPost, receipt);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Nincs bevételezésre váró termék!")});
    receipt->hide();
    // Such a supplier brings its own line: its product, quantity and amount are posted although
    // nothing was entered by hand. Water goes from 4 to 6.
    exec(QStringLiteral("update BESZALLITO set AUTOBEVETELEZKAJA = 'T', KAJAAZON = :K, MENNYISEG = 2, OSSZEG = 80 "
                        "where AZON = 1"),
         {{"K", water}});
    // Closed so that the next showing works with the changed supplier row and not with the one
    // read before the update.
    ds("Beszallito").close();
    receipt->show();
    EXPECT_TRUE(widget<QWidget>(kReceiptAutoQuantity, receipt)->isVisibleTo(receipt));
    postAndWait();
    EXPECT_EQ(stockOf(water, 1), "6");
}

TEST_F(GoodsReceiptTest, RemovingALineKeepsItsPriceForTheNext) {
    receipt->show();
    enterLine(cola, "5", "120");
    // The remove button works on the current row of the pending list, which holds the single line
    // just entered.
    ds("BevetelezQuery1").first();
    click(kReceiptRemoveLine, receipt);
    EXPECT_EQ(pendingOf(cola), "0.0000");
    // Removing a line clears its quantity and leaves the price on the stock row. With nothing
    // pending the kinds can be chosen again, the reverse of the lock that the first line sets.
    EXPECT_EQ(fixed(cola, 1, "BESZERAR"), "120.0000");
    EXPECT_TRUE(widget<QRadioButton>(kReceiptKindOut, receipt)->isEnabled());
    EXPECT_EQ(text(kReceiptPendingTotal), "0");
}

TEST_F(GoodsReceiptTest, NextVoucherNumberIsTheHighestPlusOne) {
    // The gap below 41 does not matter: the number offered is 42, one above the highest key, not
    // the first free one.
    exec(QStringLiteral("insert into BEVJEGY (AZON, AKTIV) values (41, 'T')"));
    receipt->show();
    EXPECT_EQ(text(kReceiptNextVoucher), "42");
}

TEST_F(GoodsReceiptTest, ThePostedVoucherPrintsOnTheRollWithItsLines) {
    // The address is written before the posting, as the voucher's heading is taken from the
    // seller's row when it is printed.
    exec(QStringLiteral("update ELADO set CIM = '1117 Budapest, Őrház u. 12.', TEL = '06-1-555-1234' where AZON = 1"));
    receipt->show();
    settingstest::typeInto(widget<QLineEdit>(kReceiptInvoiceNumber, receipt), "SZ-2026/17");
    enterLine(cola, "5", "100");
    enterLine(water, "2", "50");
    postAndWait();
    // One posting of two lines gives one printout, sent to the roll printer that SetUp entered in
    // the workstation's settings.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, QStringLiteral("Blokk"));
    const QString voucher = productstest::receiptText(printed[0].report);
    // The lines are looked for as whole rows of text, so "Kóla 100 5 500" checks the order of the
    // columns too: unit price, quantity, value. The sum is 500 + 100 = 600.
    for (const char* expected : {"1117 Budapest, Őrház u. 12.", "TERMÉK BEVÉTELEZÉS", "Szállító : Nincs megadva",
                                 "Számlaszám : SZ-2026/17", "Készpénz", "Megnevezés E.Ár Me. Összár", "Kóla 100 5 500",
                                 "Víz 50 2 100", "Összesen : 600", "Köszönjük, máskor is legyen a vendégünk !", "Anna"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(expected))) << expected << "\n" << voucher.toStdString();
}

// "Blokk nyomtatás" stores the workstation's setting at once, and the posting follows it.
TEST_F(GoodsReceiptTest, ThePrintSwitchIsStoredAndAnUnprintedVoucherIsNotPrinted) {
    receipt->show();
    auto* box = widget<QCheckBox>(kReceiptPrint, receipt);
    ASSERT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(box->isChecked());
    // Read from the table before anything is posted, which shows that the click alone stores the
    // setting.
    EXPECT_EQ(value(QStringLiteral("select NYOMTATKAJABEVET from IBINI where AZON = 5")).toString(), "F");
    enterLine(cola, "1", "100");
    postAndWait();
    EXPECT_TRUE(printed.empty());

    receipt->show();
    // The switch goes back on through a second click, so the setting is stored in both directions.
    // The window is the same object as before, and box therefore still points to its control.
    widget<QCheckBox>(kReceiptPrint, receipt)->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(value(QStringLiteral("select NYOMTATKAJABEVET from IBINI where AZON = 5")).toString(), "T");
}

}  // namespace

// The code field's cascade: each code and what it names in warehouse 1.
struct CodeCase : NamedCase {
    const char* code;
    CodeMatch match;
    const char* product;  // "" for none
};

class GoodsReceiptCodes : public GoodsReceiptTest, public ::testing::WithParamInterface<CodeCase> {
protected:
    // Prepares one product for each step of the lookup: cola and "Betűs" marked for goods receipt,
    // water not marked but with an extra barcode, and one product withdrawn. Cola also gets an
    // inactive extra barcode, which must not lead to it.
    void SetUp() override {
        GoodsReceiptTest::SetUp();
        exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K"), {{"K", cola}});
        lettered = product(QStringLiteral("Betűs"), QStringLiteral("ABC123"));
        exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K"), {{"K", lettered}});
        exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'F' where AZON = :K"), {{"K", water}});
        withdrawn = product(QStringLiteral("Kivezetett"), QStringLiteral("5999000000059"));
        exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = :K"), {{"K", withdrawn}});
        // The water is not marked for goods receipt: only its extra barcode reaches it.
        insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", water}, {"EAN", "2000000000017"}, {"AKTIV", "T"}});
        insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", cola}, {"EAN", "2000000000024"}, {"AKTIV", "F"}});
    }
    int idOf(const char* name) {
        const QString n = QString::fromUtf8(name);
        // An empty name stands for "no product" and gives 0, the value the lookup returns when it
        // finds nothing, so both kinds of case share one comparison.
        if (n.isEmpty()) return 0;
        return value(QStringLiteral("select AZON from KAJA where MEGNEV = :N"), {{"N", n}}).toInt();
    }
    int lettered = 0, withdrawn = 0;
};

TEST_P(GoodsReceiptCodes, NamesTheProductInCascadeOrder) {
    const CodeCase& c = GetParam();
    const CodeLookup found = GoodsReceiptData(dm->connection()).LookUpCode(QString::fromUtf8(c.code), 1);
    EXPECT_EQ(found.match, c.match);
    EXPECT_EQ(found.product, idOf(c.product));
    // A found product must come with its stock row in the warehouse asked for, since the line is
    // entered on that row. For an unknown code there is none to compare.
    if (found.product) {
        EXPECT_EQ(found.stockRow, GoodsReceiptData(dm->connection()).StockRowOf(found.product, 1));
        EXPECT_NE(found.stockRow, 0);
    }
    // Only the withdrawn product's barcode brings it back.
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = :K"), {{"K", withdrawn}}).toString(),
              c.match == CodeMatch::Reactivated ? "T" : "F");
}

// Water shows that the mark for goods receipt matters at the main barcode and not at the extra
// one: 5999000000042 stays unknown while 2000000000017 finds it. "abc123" finds the barcode stored
// as ABC123.
const CodeCase kCodes[] = {
    {{"MainBarcode"}, "5999000000035", CodeMatch::StockBarcode, "Kóla"},
    {{"BarcodeInAnyCase"}, "abc123", CodeMatch::StockBarcode, "Betűs"},
    {{"WithdrawnProductReactivated"}, "5999000000059", CodeMatch::Reactivated, "Kivezetett"},
    {{"NotMarkedForReceiptButExtraBarcode"}, "2000000000017", CodeMatch::ExtraBarcode, "Víz"},
    {{"NotMarkedForReceipt"}, "5999000000042", CodeMatch::Unknown, ""},
    {{"InactiveExtraBarcode"}, "2000000000024", CodeMatch::Unknown, ""},
    {{"Unknown"}, "123", CodeMatch::Unknown, ""},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, GoodsReceiptCodes, ::testing::ValuesIn(kCodes), CaseName());

TEST_F(GoodsReceiptTest, AScannedCodeOpensTheLineDialogOnItsProductAndAnUnknownOneIsRefused) {
    // Cola is marked so its code can be found; water is unmarked so that its own, existing barcode
    // can serve as the refused one further down.
    exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K"), {{"K", cola}});
    exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'F' where AZON = :K"), {{"K", water}});
    receipt->show();
    auto* code = widget<QLineEdit>(kReceiptCode, receipt);
    // Thirteen characters at most, said rather than cut.
    ASSERT_TRUE(ui::fieldRule(code).has_value());
    EXPECT_EQ(ui::fieldRule(code)->length, 13);
    // 'Ö' typed for '0' still finds the product.
    whileModal(
        [&] {
            code->setFocus();
            // The seven letters stand where 5999000000035 has its zeros, so after the replacement
            // the text is exactly cola's barcode.
            code->setText(QStringLiteral("5999ÖÖÖÖÖÖÖ35"));
            QTest::keyClick(code, Qt::Key_Return);
        },
        [&] {
            auto* dialog = QApplication::activeModalWidget();
            settingstest::typeInto(widget<QLineEdit>(kReceiptLinePrice, dialog), "100");
            settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), "3");
            click(kReceiptLineOk, dialog);
        });
    EXPECT_EQ(pendingOf(cola), "3.0000");
    // The field is emptied after a hit and after a refusal alike, so the next scan does not get
    // appended to the last one.
    EXPECT_TRUE(code->text().isEmpty());
    ui::Messages::clearShown();
    code->setFocus();
    code->setText(QStringLiteral("5999000000042"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!")});
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(pendingOf(water), "0.0000");
}

namespace {

// The grids show the type-ahead text as the title of their first column. Reading the title thus
// tells what has been typed so far, or that the search was dropped.
QString titleOf(QAbstractItemView* grid) { return grid->model()->headerData(0, Qt::Horizontal).toString(); }

// Key presses carrying their text, so that accented letters arrive as typed.
void typeKeys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        // The key code is 0, so the grid has nothing but the text to go by. sendEvent delivers at
        // once, and the effect can be checked right after the call.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

}  // namespace

TEST_F(GoodsReceiptTest, AnExtraBarcodeTakesTheLineOfAProductTheListDoesNotOffer) {
    exec(QStringLiteral("update KAJA set BEVETELEZESNEL = 'F' where AZON = :K"), {{"K", water}});
    insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", water}, {"EAN", "2000000000017"}, {"AKTIV", "T"}});
    receipt->show();
    // Makes sure that the stock list really does not contain water. The line therefore has to find
    // its stock row through the code and not through the list's current row.
    EXPECT_FALSE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), water));
    auto* code = widget<QLineEdit>(kReceiptCode, receipt);
    QString named;
    whileModal(
        [&] {
            code->setFocus();
            code->setText(QStringLiteral("2000000000017"));
            QTest::keyClick(code, Qt::Key_Return);
        },
        [&] {
            auto* dialog = QApplication::activeModalWidget();
            // The product's name is read from the dialog, since the stock list cannot show it. The
            // check on cola below makes sure that the line did not go to a product the list does
            // offer.
            named = widget<QLabel>(kReceiptLineProduct, dialog)->text();
            settingstest::typeInto(widget<QLineEdit>(kReceiptLineQuantity, dialog), "2");
            click(kReceiptLineOk, dialog);
        });
    EXPECT_EQ(named, QStringLiteral("Víz"));
    EXPECT_EQ(pendingOf(water), "2.0000");
    EXPECT_EQ(pendingOf(cola), "0.0000");
}

TEST_F(GoodsReceiptTest, TypeAheadInEitherViewFindsTheProductInAnyCaseAndTheStockListFollows) {
    const int supplier =
        insert(QStringLiteral("BESZALLITO"), {{"MEGNEV", "Próba Nagyker"}, {"AUTOBEVETELEZKAJA", "F"}});
    for (int p : {cola, water})
        insert(QStringLiteral("KAJABESZALLITO"),
               {{"BESZALLITOAZON", supplier}, {"KAJAAZON", p}, {"BESZERAR", dec("90")}, {"BESZERMENNY", dec("0")}});
    const int unmarked = product(QStringLiteral("Vaj"), QStringLiteral("5999000000066"));
    ds("Beszallito").open();
    // The supplier is chosen before the window is shown, so that the second view has these two
    // products to list.
    ASSERT_TRUE(ds("Beszallito").locate(QStringLiteral("AZON"), supplier));
    receipt->show();
    auto* stockGrid = widget<QAbstractItemView>(kReceiptStockGrid, receipt);
    auto* supplierGrid = widget<QAbstractItemView>(kReceiptSupplierGrid, receipt);
    db::Dataset& stock = ds("Raktarkeszlet");
    // All products: the stock list, narrowed to the products marked for goods receipt.
    EXPECT_TRUE(stockGrid->isVisible());
    EXPECT_FALSE(stock.locate(QStringLiteral("KAJAAZON"), unmarked));
    stockGrid->setFocus();
    // The stored name is "Víz", so the lower-case "ví" finds it only if case is ignored for the
    // accented letter too.
    typeKeys(stockGrid, QStringLiteral("ví"));
    EXPECT_EQ(titleOf(stockGrid), QStringLiteral("ví"));
    EXPECT_EQ(CurrentField(stock, "KAJAAZON").toInt(), water);
    QTest::keyClick(stockGrid, Qt::Key_Backspace);
    EXPECT_EQ(titleOf(stockGrid), QStringLiteral("v"));
    // Moving with the arrow key ends the search, and the column gets its own title back.
    QTest::keyClick(stockGrid, Qt::Key_Up);
    EXPECT_EQ(titleOf(stockGrid), QStringLiteral("MEGNEVEZÉS :"));

    // The supplier's products: the stock list stands on the product typed, clicked or chosen.
    click(kReceiptSupplierProducts, receipt);
    EXPECT_TRUE(supplierGrid->isVisible());
    EXPECT_FALSE(stockGrid->isVisible());
    // Changing the view is enough to bring the stock list along: it stands on cola, the supplier
    // list's first product, although it was somewhere else before.
    EXPECT_EQ(CurrentField(stock, "KAJAAZON").toInt(), cola);
    supplierGrid->setFocus();
    typeKeys(supplierGrid, QStringLiteral("VÍ"));
    EXPECT_EQ(titleOf(supplierGrid), QStringLiteral("VÍ"));
    EXPECT_EQ(CurrentField(ds("Kajabeszallito"), "KAJAAZON").toInt(), water);
    EXPECT_EQ(CurrentField(stock, "KAJAAZON").toInt(), water);
    const QModelIndex first = supplierGrid->model()->index(0, 0);
    // Mouse events of an item view are handled by its viewport, so the click is sent there, to the
    // middle of the first row. It ends the search and moves the stock list back to cola.
    QTest::mouseClick(supplierGrid->viewport(), Qt::LeftButton, {}, supplierGrid->visualRect(first).center());
    EXPECT_EQ(titleOf(supplierGrid), QStringLiteral("MEGNEVEZÉS :"));
    EXPECT_EQ(CurrentField(stock, "KAJAAZON").toInt(), cola);

    // A line entered or left drops the type-ahead text.
    typeKeys(supplierGrid, QStringLiteral("v"));
    // Return on the supplier's grid opens the line dialog. It is cancelled here, since the test is
    // about the search text, which has to be gone either way.
    whileModal([&] { QTest::keyClick(supplierGrid, Qt::Key_Return); },
               [&] { click(kReceiptLineCancel, QApplication::activeModalWidget()); });
    EXPECT_EQ(titleOf(supplierGrid), QStringLiteral("MEGNEVEZÉS :"));
    // Showing the window again starts with all products.
    click(kReceiptExit, receipt);
    receipt->show();
    EXPECT_TRUE(widget<QRadioButton>(kReceiptAllProducts, receipt)->isChecked());
    EXPECT_TRUE(stockGrid->isVisible());
}

TEST_F(GoodsReceiptTest, APendingLineWhoseVatRateIsGoneStaysListed) {
    // No VAT rate has this key, so a query that insisted on a match would drop the product. The
    // pending line must stay in the list with an empty rate, or its amount would be posted without
    // being seen.
    exec(QStringLiteral("update KAJA set AFAKULCSAZON = 999 where AZON = :K"), {{"K", water}});
    receipt->show();
    enterLine(water, "2", "10");
    enterLine(cola, "1", "5");
    db::Dataset& pending = ds("BevetelezQuery1");
    ASSERT_EQ(pending.recordCount(), 2);
    ASSERT_TRUE(pending.locate(QStringLiteral("MEGNEVEZES"), QStringLiteral("Víz")));
    EXPECT_TRUE(CurrentField(pending, "AFA").isNull());
    // 2 × 10 + 1 × 5 = 25, so the line without a rate counts in the total like the other one.
    EXPECT_EQ(text(kReceiptPendingTotal), QStringLiteral("25"));
}

// The payment modes the goods receipt posts, with their short names as the database is seeded: the
// deferred ones (transfer, cheque, consignment) colour an unpaid, overdue voucher like the list says.
struct SeededPaymentCase : NamedCase {
    int paymentMode;
    QRgb row;
    QRgb overdueCell;
};

class SeededPaymentColours : public GoodsReceiptTest, public ::testing::WithParamInterface<SeededPaymentCase> {};

// The short name is read from the seeded table instead of being written here, so the test fails if
// the seed and the names known to the colouring drift apart. The flag passed to the second call
// asks for the colour of the due date's cell.
TEST_P(SeededPaymentColours, FollowTheVoucherListsShortNames) {
    const SeededPaymentCase& c = GetParam();
    VoucherRowState row;
    row.paymentShortName =
        value(QStringLiteral("select ROVIDMEGNEV from FIZMOD where AZON = :F"), {{"F", c.paymentMode}}).toString();
    // A fixed date that hides the fixture's own today, so the result does not depend on the day
    // the test runs. Being due one day earlier makes the voucher overdue.
    const QDate today(2026, 3, 10);
    row.due = today.addDays(-1);
    EXPECT_EQ(VoucherTextColour(row, false, today).rgb(), c.row) << row.paymentShortName.toStdString();
    EXPECT_EQ(VoucherTextColour(row, true, today).rgb(), c.overdueCell) << row.paymentShortName.toStdString();
}

// Cash and mode 6 stay blue in both places even though the due date has passed. The deferred modes
// turn the row dark red and the overdue cell bright red.
const SeededPaymentCase kSeededPayments[] = {
    {{"Cash"}, 1, qRgb(0, 0, 255), qRgb(0, 0, 255)},    {{"Transfer"}, 2, qRgb(128, 0, 0), qRgb(255, 0, 0)},
    {{"Cheque"}, 10, qRgb(128, 0, 0), qRgb(255, 0, 0)}, {{"Consignment"}, 12, qRgb(128, 0, 0), qRgb(255, 0, 0)},
    {{"NotPaid"}, 6, qRgb(0, 0, 255), qRgb(0, 0, 255)},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, SeededPaymentColours, ::testing::ValuesIn(kSeededPayments), CaseName());
