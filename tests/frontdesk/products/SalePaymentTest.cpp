// The point-of-sale payment: the money rules as a table, and the dialog recording counter,
// table, pre-order and employee sales on the real database, all or nothing.
#include "core/CashdeskRoles.h"
#include "core/DiscountEngine.h"
#include "core/ProductRoles.h"
#include "frontdesk/cashdesk/Kajaeladas2fizetes.h"
#include "frontdesk/cashdesk/SalePaymentRecorder.h"
#include "frontdesk/cashdesk/SalePaymentRules.h"
#include "frontdesk/products/SaleLines.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Tests a payment on two levels: plain functions that work out payable, discount, VAT and display
// texts, and the payment dialog writing to the database. A dialog test records lines, leaves
// KMTorzs open on them and calls payNow, which sets the kind, shows the dialog, makes the test's
// choices and presses OK. It then reads back the RENDJEGY head, the TTORZS entries and the lines,
// or checks that a refusal wrote nothing. Split payment, screen and printer are replaced by
// recorders in the fixture. Stored amounts are compared as text with two decimals.
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }

using kelvora::PayableInput;
using kelvora::PaymentMode;
using kelvora::SaleDiscount;

// --- The money rules -------------------------------------------------------------------------

struct PayableCase {
    const char* name;
    const char* total;
    // Signed: a deposit already paid is negative and is added to the total, so 5000 with -2000
    // leaves 3000.
    const char* deposit;
    PaymentMode mode;
    SaleDiscount discount;
    // False turns a member discount into none: 1233 is then paid in full as 1235, with a discount
    // of 0.
    bool memberAllowed;
    std::int64_t payable;
    // Signed as well: a member's reduction is negative (-100), while a full discount is the
    // positive amount given away (1235).
    const char* discountShown;
    std::optional<std::int64_t> vat1;  // of a VAT amount of 213
};

class PayableTest : public ::testing::TestWithParam<PayableCase> {};

TEST_P(PayableTest, PayableDiscountAndVat) {
    const PayableCase& c = GetParam();
    PayableInput in;
    in.total = *db::Decimal::parse(QString::fromLatin1(c.total));
    in.deposit = *db::Decimal::parse(QString::fromLatin1(c.deposit));
    in.mode = c.mode;
    in.discount = c.discount;
    in.memberDiscountAllowed = c.memberAllowed;
    // Only the first of the four VAT slots is filled, so the check of r.vat[1] shows that an empty
    // slot stays empty and does not become 0.
    in.vat = {213, std::nullopt, std::nullopt, std::nullopt};
    // The member's rules give ten per cent.
    in.memberPrice = [](const db::Decimal& a) { return a * *db::Decimal::parse(QStringLiteral("0.9")); };
    const kelvora::PayableResult r = kelvora::ComputePayable(in);
    EXPECT_EQ(r.payable, c.payable);
    EXPECT_EQ(r.discount, *db::Decimal::parse(QString::fromLatin1(c.discountShown)));
    EXPECT_EQ(r.vat[0], c.vat1);
    EXPECT_FALSE(r.vat[1].has_value());
}

// Cash and transfer go to the nearest five, a bank card keeps 1233. 1232.5 becomes 1233 first and
// 1235 after that. A member pays 1000 * 0.9 = 900 and the VAT shrinks with it: 213 * 0.9 = 191.7,
// kept as 192. Rounding the payable alone leaves the VAT at 213. Money back is rounded by its
// magnitude, so -13 becomes -15. Under a full discount the VAT has no value at all, which is not
// the same as zero.
INSTANTIATE_TEST_SUITE_P(
    Rules, PayableTest,
    ::testing::Values(
        PayableCase{"CashRoundsToFive", "1233", "0", PaymentMode::Cash, SaleDiscount::None, true, 1235, "0", 213},
        PayableCase{"BankCardKeepsTheForint", "1233", "0", PaymentMode::BankCard, SaleDiscount::None, true, 1233, "0",
                    213},
        PayableCase{"TransferRoundsToFive", "1233", "0", PaymentMode::Transfer, SaleDiscount::None, true, 1235, "0",
                    213},
        PayableCase{"HalfGoesUpThenToFive", "1232.5", "0", PaymentMode::Cash, SaleDiscount::None, true, 1235, "0", 213},
        PayableCase{"DepositPaidLowersThePayable", "5000", "-2000", PaymentMode::Cash, SaleDiscount::None, true, 3000,
                    "0", 213},
        PayableCase{"MemberTenPerCent", "1000", "0", PaymentMode::Cash, SaleDiscount::Member, true, 900, "-100", 192},
        PayableCase{"FullIsTheWholePayable", "1233", "0", PaymentMode::Cash, SaleDiscount::Full, true, 0, "1235",
                    std::nullopt},
        PayableCase{"MemberDiscountNotAllowedIsNone", "1233", "0", PaymentMode::Cash, SaleDiscount::Member, false, 1235,
                    "0", 213},
        PayableCase{"MoneyBackRoundsBySize", "-13", "0", PaymentMode::Cash, SaleDiscount::None, true, -15, "0", 213}),
    [](const auto& info) { return std::string(info.param.name); });

// Change is the amount given less the payable: 2000 - 1235 = 765, and a typed 0 leaves -1235. An
// empty field means nothing was entered yet and shows 0 rather than a debt. A VAT slot without a
// value gives an empty text.
TEST(SalePaymentTextsTest, ChangeAndVatLines) {
    EXPECT_EQ(kelvora::ChangeText(QStringLiteral("0"), 1235), QStringLiteral("-1235"));
    EXPECT_EQ(kelvora::ChangeText(QString(), 1235), QStringLiteral("0"));
    EXPECT_EQ(kelvora::ChangeText(QStringLiteral("2000"), 1235), QStringLiteral("765"));
    EXPECT_EQ(kelvora::VatLineText(QStringLiteral("27"), 262), QStringLiteral("27% : 262"));
    EXPECT_EQ(kelvora::VatLineText(QStringLiteral("27"), std::nullopt), QString());
}

// No discount is stored and shown as "0%", never "-0%"; a rate off the price keeps its minus.
TEST(SalePaymentTextsTest, DiscountRateWithoutMinusBeforeNothing) {
    // Zero arrives in several spellings, with a minus, with a decimal comma or as no text at all,
    // and must end as 0% each time. A rate that already has its minus must not get a second one.
    const std::pair<const char*, const char*> cases[] = {{"", "0%"},        {"0%", "0%"},     {"-0%", "0%"},
                                                         {"0,0%", "0%"},    {"10%", "-10%"},  {"-10%", "-10%"},
                                                         {"100%", "-100%"}, {"2,5%", "-2,5%"}};
    for (const auto& [rate, shown] : cases)
        EXPECT_EQ(kelvora::DiscountPercentText(QString::fromUtf8(rate)), QString::fromUtf8(shown)) << rate;
    EXPECT_EQ(kelvora::MakeDiscountBlock(SaleDiscount::None, {}, 0, 0, {}, {}).percent, QStringLiteral("0%"));
    // The discount block has to follow the same rule: a member whose rate is 0% gets no minus, one
    // with 10% gets -10%.
    EXPECT_EQ(kelvora::MakeDiscountBlock(SaleDiscount::Member, QStringLiteral("0%"), 1, 7, {}, {}).percent,
              QStringLiteral("0%"));
    EXPECT_EQ(kelvora::MakeDiscountBlock(SaleDiscount::Member, QStringLiteral("10%"), 3, 7, {}, {}).percent,
              QStringLiteral("-10%"));
}

// --- The dialog on the database ----------------------------------------------------------------

class RecordingSplit : public kelvora::SplitPayment {
public:
    void SetAmountDue(const QString& amount) override { due = amount; }
    // Answers from the same flag as WasConfirmed, so the two can never contradict each other.
    bool showSplitPayment() override { return confirm; }
    bool WasConfirmed() const override { return confirm; }
    // Keeps only the receipt id, which is enough to see how often a split was recorded and for
    // which receipt.
    void RecordSplitPayment(int, int, int, int, int receipt, int, int, const QString&, const QString&) override {
        receipts << receipt;
    }
    QString due;
    bool confirm = true;
    QList<int> receipts;
};

// Takes the place of the point-of-sale screen. Only the paid amount is kept; the other calls do
// nothing, since no test here looks at them.
class RecordingScreen : public kelvora::PointOfSaleServices {
public:
    void SetTable(int, const QString&) override {}
    void SetPendingHotKey(const QString&) override {}
    void SetTableCaption(const QString&) override {}
    void SetPaidAmount(const QString& amount) override { paid = amount; }
    QString paid;
};

class SalePaymentTest : public productstest::SaleDeskTest {
protected:
    void SetUp() override {
        SaleDeskTest::SetUp();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajaeladas2fizetes"), [&w, this] {
                // The last constructor argument receives what would be printed: the receipt is
                // kept as text and the printer name beside it, at the same index in both lists.
                auto* d = new kelvora::TKajaeladas2fizetes(
                    *dm, kelvora::DeskSession(w), [this](const report::PreparedReport& r, const QString& printer) {
                        printed << productstest::receiptText(r);
                        printers << printer;
                    });
                // Passed by address: the fixture owns both recorders, so they must live as long as
                // the dialog can use them.
                d->setSplitPayment(&split);
                d->setPointOfSale(&screen);
                return d;
            });
        });
        pay = windows->get<kelvora::TKajaeladas2fizetes>(QStringLiteral("Kajaeladas2fizetes"));
    }
    void TearDown() override {
        // `pay` is still null if SetUp stopped early. A test may end with the dialog still up, so
        // it is hidden before the base class tears down.
        if (pay) pay->hide();
        SaleDeskTest::TearDown();
    }
    // A hamburger line of 1233 as the quantity dialog records it.
    int line(int table, int counter, const char* price = "1233", QVariant order = {}) {
        // The base is named because this shorter overload hides the one that takes the product.
        return SaleDeskTest::line(burger, table, counter, price, std::move(order));
    }
    // KMTorzs over the open lines of the screen's view, as the screen leaves it.
    void openLines(const QString& where, const testsupport::Row& params) {
        db::Dataset& lines = ds("KMTorzs");
        // Closed before the statement changes, then given its parameters and opened anew. The
        // joins let through only lines whose product and operator exist. `where` is appended as it
        // stands, so the parameter names in it must match the keys of `params`.
        lines.close();
        lines.setSql(QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A where KMT.Kajaazon=K.Azon "
                                    "and KMT.Alkazon=A.Azon and ") +
                     where + QStringLiteral(" order by K.Megnev"));
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) lines.setParam(it.key(), it.value());
        lines.open();
    }
    void openCounter() {
        // Filters by table and operator but not by counter, so a line of counter 2 shows here too;
        // AFailingSaleLeavesNoHeadBehind depends on that.
        openLines(QStringLiteral("KMT.Asztalszam=0 and KMT.Alkazon=:Alk and KMT.Rendjegyazon is null"),
                  {{"Alk", anna}});
    }
    // Shown as the screen shows it, then "OK" answered with Yes.
    void payNow(int kind, int table, int counter, const QString& total, const std::function<void()>& choose = {}) {
        // The tests pass kind 0 for a counter, 1 for a table and 2 for a pre-order. KMTorzs must
        // already be open on the lines to be paid.
        pay->SetPaymentKind(kind, table, counter, total);
        pay->show();
        QCoreApplication::processEvents();
        // Runs after the dialog is shown with its total and before OK, the moment when an operator
        // or another desk can still change something.
        if (choose) choose();
        // Queued before the click, because OK asks its question while the click is still being
        // handled.
        ui::Messages::queueAnswer(ui::Answer::Yes);
        // The button's guarded handler: a refusal of the database reaches the operator as a message.
        click(QStringLiteral("BitBtn1"), pay);
    }
    QVariantMap head(int receipt) {
        return row(QStringLiteral("select * from RENDJEGY where AZON = :A"), {{"A", receipt}});
    }
    int countOf(const QString& sql, const testsupport::Row& p = {}) { return value(sql, p).toInt(); }

    RecordingSplit split;
    RecordingScreen screen;
    QStringList printed, printers;
    kelvora::TKajaeladas2fizetes* pay = nullptr;
};

TEST_F(SalePaymentTest, CounterTicketInCashIsOneReceiptWithItsLinesSold) {
    const int l = line(0, 1);
    openCounter();
    payNow(0, 0, 1, QStringLiteral("1233"));
    EXPECT_EQ(pay->Panel(1)->text(), QStringLiteral("1235"));
    const int receipt = pay->lastReceipt();
    // A sale's receipt is expected above id 1; the refusal tests likewise count only heads with
    // AZON > 1.
    ASSERT_GT(receipt, 1);
    const QVariantMap h = head(receipt);
    EXPECT_EQ(h.value("NEV").toString(), QStringLiteral("PULT"));
    EXPECT_EQ(h.value("KEDVSZAZALEK").toString(), QStringLiteral("0%"));
    EXPECT_EQ(h.value("KAMATAZON").toInt(), 1);
    EXPECT_EQ(h.value("ELADASHONNAN").toInt(), 0);
    EXPECT_EQ(h.value("AKTIV").toString(), QStringLiteral("F"));
    // The head stores the rounded payable, 1235, not the 1233 of the line.
    EXPECT_EQ(money(h.value("OSSZEG")), QStringLiteral("1235.00"));
    EXPECT_EQ(value(QStringLiteral("select RENDJEGYAZON from KMTORZS where AZON = :A"), {{"A", l}}).toInt(), receipt);
    // With neither a discount nor a deposit there is nothing to enter in TTORZS.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from TTORZS where RENDJEGYAZON = :A"), {{"A", receipt}}), 0);
    EXPECT_EQ(screen.paid, QStringLiteral("1235"));
    EXPECT_FALSE(pay->isVisible());
}

TEST_F(SalePaymentTest, EmployeeConsumptionIsFreeWithTheDiscountInTheLedger) {
    line(0, 1);
    openCounter();
    // F4 switches to employee payment, which also ticks the 100% button without a further choice.
    payNow(0, 0, 1, QStringLiteral("1233"), [this] { pay->FormKeyDown(Qt::Key_F4); });
    EXPECT_TRUE(pay->RadioButton(7)->isChecked());  // "100%"
    const QString employee = pay->employees().field(QStringLiteral("NEV")).toString();
    const QVariantMap h = head(pay->lastReceipt());
    EXPECT_EQ(h.value("NEV").toString(), employee);
    EXPECT_EQ(h.value("FIZMODAZON").toInt(), 13);
    EXPECT_EQ(h.value("KEDVSZAZALEK").toString(), QStringLiteral("-100%"));
    EXPECT_EQ(h.value("KEDVNEV").toString(), QStringLiteral("Dolgozó"));
    EXPECT_EQ(h.value("KAMATAZON").toInt(), 21);
    EXPECT_EQ(h.value("DOLGOZOAZON").toInt(), pay->employees().field(QStringLiteral("AZON")).toInt());
    EXPECT_EQ(money(h.value("OSSZEG")), QStringLiteral("0.00"));
    const QVariantMap entry =
        row(QStringLiteral("select * from TTORZS where RENDJEGYAZON = :A"), {{"A", pay->lastReceipt()}});
    // The head holds 0.00 because nothing is paid; the 1235 given away appears here instead, with
    // a plus sign, unlike a member's discount.
    EXPECT_EQ(money(entry.value("OSSZEG")), QStringLiteral("1235.00"));
    EXPECT_EQ(entry.value("BEKIFIZMODAZON").toInt(), 1);
    EXPECT_EQ(entry.value("MEGJEGY").toString(), QStringLiteral("PULT"));
    // Cash again brings "0%" back.
    pay->SetPaymentKind(0, 0, 1, QStringLiteral("1233"));
    // Going to Employee and back has to undo the 100% that mode ticked, or the cash sale after it
    // would cost nothing.
    pay->ChoosePayMode(PaymentMode::Employee);
    pay->ChoosePayMode(PaymentMode::Cash);
    EXPECT_TRUE(pay->RadioButton(6)->isChecked());
}

// The employee list is narrowed to the active staff in a list of the dialog's own: the
// operators the till, the day summary and the log-out list show keep their statement.
TEST_F(SalePaymentTest, TheEmployeeListLeavesTheProgramsOperatorsAsTheyWere) {
    db::Dataset& operators = ds("Alk2");
    // Copied before the mode changes, so that a rewritten statement in the shared dataset would
    // show in the comparison.
    const QString sql = operators.sql();
    pay->SetPaymentKind(0, 0, 1, QStringLiteral("1233"));
    pay->ChoosePayMode(PaymentMode::Employee);
    EXPECT_EQ(operators.sql(), sql);
    EXPECT_NE(&pay->employees(), &operators);
    EXPECT_TRUE(pay->employees().sql().contains(QStringLiteral("Aktiv='T'")));
    // The narrowed list must still hold somebody, since an employee sale takes its name and id
    // from the current row.
    EXPECT_GT(pay->employees().recordCount(), 0);
}

TEST_F(SalePaymentTest, TableWithMemberDiscountWritesTheDiscountEntry) {
    const int member = memberWithTenPerCent();
    // A price of 1000 keeps the sums plain: 1000 * 0.9 = 900 is already a multiple of five, so the
    // discount is exactly -100.
    line(4, 0, "1000");
    openLines(QStringLiteral("KMT.Asztalszam=:Asztal and KMT.Rendjegyazon is null"), {{"Asztal", 4}});
    payNow(1, 4, 0, QStringLiteral("1000"), [this] {
        // The code is handled as text: its leading zeros have to survive into KEDVEAN and into the
        // description of the ledger entry.
        pay->Edit(5)->setText(QStringLiteral("00077"));
        pay->SelectMemberByCode();
    });
    EXPECT_EQ(pay->memberId(), member);
    EXPECT_EQ(pay->Edit(2)->text(), QStringLiteral("-100"));
    const QVariantMap h = head(pay->lastReceipt());
    EXPECT_EQ(h.value("NEV").toString(), QStringLiteral("ASZTAL:4"));
    EXPECT_EQ(h.value("ELADASHONNAN").toInt(), 1);
    EXPECT_EQ(h.value("KEDVNEV").toString(), QStringLiteral("Kedves Kata"));
    EXPECT_EQ(h.value("KEDVSZAZALEK").toString(), QStringLiteral("-10%"));
    EXPECT_EQ(h.value("KEDVEAN").toString(), QStringLiteral("00077"));
    EXPECT_EQ(h.value("TAGOKAZON").toInt(), member);
    EXPECT_EQ(money(h.value("OSSZEG")), QStringLiteral("900.00"));
    const QVariantMap entry =
        row(QStringLiteral("select * from TTORZS where RENDJEGYAZON = :A"), {{"A", pay->lastReceipt()}});
    EXPECT_EQ(entry.value("MEGJEGY").toString(), QStringLiteral("ASZTAL:4"));
    // The reduction is entered with its minus, while the head holds the 900 really paid.
    EXPECT_EQ(money(entry.value("OSSZEG")), QStringLiteral("-100.00"));
    EXPECT_EQ(entry.value("EGYEBMEGNEV").toString(), QStringLiteral("Termék fizetés kedvezmény (00077)"));
}

TEST_F(SalePaymentTest, MemberDiscountTheOperatorMayNotGiveIsNone) {
    line(0, 1);
    openCounter();
    // The disabled button means that this operator may not give the member discount. Choosing it
    // in code afterwards must have no effect, so the full 1235 is due.
    pay->RadioButton(5)->setEnabled(false);
    payNow(0, 0, 1, QStringLiteral("1233"), [this] { pay->ChooseDiscount(SaleDiscount::Member); });
    const QVariantMap h = head(pay->lastReceipt());
    EXPECT_EQ(h.value("KEDVSZAZALEK").toString(), QStringLiteral("0%"));
    EXPECT_EQ(money(h.value("OSSZEG")), QStringLiteral("1235.00"));
    pay->RadioButton(5)->setEnabled(true);
}

TEST_F(SalePaymentTest, PreOrderGivesTheDepositBackAndClosesTheOrder) {
    // `this->` is needed because the new variable already hides the method of the same name inside
    // its own initialiser. The deposit is stored as a negative amount.
    const int order = this->order(QStringLiteral("Torta Tibor"), {{"ELOLEG", productstest::dec("-2000")},
                                                                  {"KAMATAZON", 1},
                                                                  {"ALKFELVETTE", anna},
                                                                  {"HATDATUM", at(10).addDays(2)}});
    line(0, 0, "5000", order);
    // Rendjegy is read again and placed on the new order, because the payment of a pre-order works
    // on the current row.
    ds("Rendjegy").close();
    ds("Rendjegy").open();
    ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), order));
    openLines(QStringLiteral("KMT.Rendjegyazon=:Azon"), {{"Azon", order}});
    payNow(2, 0, 0, QStringLiteral("5000"));
    EXPECT_EQ(pay->Edit(3)->text(), QStringLiteral("-2000"));
    // No new receipt is made: the order's own RENDJEGY row becomes the receipt, closed with 5000 -
    // 2000 = 3000.
    EXPECT_EQ(pay->lastReceipt(), order);
    const QVariantMap h = head(order);
    EXPECT_EQ(h.value("AKTIV").toString(), QStringLiteral("F"));
    EXPECT_EQ(money(h.value("OSSZEG")), QStringLiteral("3000.00"));
    const QVariantMap back =
        row(QStringLiteral("select * from TTORZS where RENDJEGYAZON = :A and BEKIFIZMODAZON = 9"), {{"A", order}});
    EXPECT_EQ(back.value("EGYEBMEGNEV").toString(), QStringLiteral("Termék rendelés előleg vissza"));
    EXPECT_EQ(back.value("MEGJEGY").toString(), QStringLiteral("Torta Tibor"));
    // The whole deposit goes back as an entry of its own, beside the 3000 in the head.
    EXPECT_EQ(money(back.value("OSSZEG")), QStringLiteral("-2000.00"));
}

// The payable was worked out from one line; a line another desk adds to the same counter before
// "OK" is not sold unpaid: the payment is refused whole and both lines stay open.
TEST_F(SalePaymentTest, LineAddedAfterTheTotalIsNotSoldUnpaid) {
    line(0, 1);
    openCounter();
    // The callback adds the second line to the same counter once the dialog has its total, so the
    // sale finds 1733 worth of lines against a payable worked out from 1233.
    payNow(0, 0, 1, QStringLiteral("1233"), [this] { line(0, 1, "500"); });
    EXPECT_TRUE(ui::Messages::shownTexts().contains(kelvora::kLinesChangedMeanwhile))
        << ui::Messages::shownTexts().join('|').toStdString();
    // Nothing half done may remain: no new head, both lines still without a receipt and no KTORZS
    // row.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from RENDJEGY where AZON > 1")), 0);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMTORZS where RENDJEGYAZON is null")), 2);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KTORZS")), 0);
}

TEST_F(SalePaymentTest, NothingOpenSaysSoAndWritesNothing) {
    // No line was recorded, so the view opens empty and the payment has to end with the message
    // alone.
    openCounter();
    payNow(0, 0, 1, QStringLiteral("0"));
    EXPECT_TRUE(ui::Messages::shownTexts().contains(
        QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!")));
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from RENDJEGY where AZON > 1")), 0);
}

TEST_F(SalePaymentTest, AFailingSaleLeavesNoHeadBehind) {
    // Open lines only on the other counter: the dialog opens, the sale of counter 1 finds none.
    line(0, 2);
    openCounter();
    payNow(0, 0, 1, QStringLiteral("0"));
    EXPECT_TRUE(ui::Messages::shownTexts().contains(
        QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!")));
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from RENDJEGY where AZON > 1")), 0);
    // The line of counter 2 must stay open, untouched by the failed sale of counter 1.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from KMTORZS where RENDJEGYAZON is null")), 1);
}

TEST_F(SalePaymentTest, MixedPaymentSplitsTheReceiptInTheSameAction) {
    line(0, 1);
    openCounter();
    // F8 switches to mixed payment; the recorder confirms the split by default, so the sale goes
    // through.
    payNow(0, 0, 1, QStringLiteral("1233"), [this] { pay->FormKeyDown(Qt::Key_F8); });
    // The amount to split is the rounded payable, not the 1233 of the line.
    EXPECT_EQ(split.due, QStringLiteral("1235"));
    // Exactly one split per sale, checked with ASSERT so that element 0 exists when it is read
    // next.
    ASSERT_EQ(split.receipts.size(), 1);
    EXPECT_EQ(split.receipts[0], pay->lastReceipt());
    EXPECT_EQ(head(pay->lastReceipt()).value("FIZMODAZON").toInt(), 9);
}

TEST_F(SalePaymentTest, ReceiptPrintsTheLinesAndVatWhenTheWorkstationAsks) {
    // Set before the sale, since these settings decide whether a receipt is printed and where; the
    // '-' has to reach the print callback unchanged.
    exec(QStringLiteral("update IBINI set NYOMTATKAJA2 = 'T', PRINTERBLOKK = '-' where AZON = 5"));
    line(0, 1);
    openCounter();
    payNow(0, 0, 1, QStringLiteral("1233"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printers, QStringList{QStringLiteral("-")});
    const QString text = printed[0];
    EXPECT_TRUE(text.contains(QStringLiteral("PULT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Hamburger"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fizetendö összesen :"))) << text.toStdString();
    // The VAT contained in 1233 is 1233 * 27 / 127 = 262.13, shown as 262. Taken from the rounded
    // 1235 it would be 263, so rounding for cash must not touch it.
    EXPECT_TRUE(text.contains(QStringLiteral("27% : 262"))) << text.toStdString();
    // A counter sale without a member prints no customer line.
    EXPECT_FALSE(text.contains(QStringLiteral("Vevö :"))) << text.toStdString();
}

}  // namespace
