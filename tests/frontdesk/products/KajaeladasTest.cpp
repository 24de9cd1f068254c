// The single product sale against a real database: the payer by code length, the price
// mode, the stock warnings and the checks on price times quantity as tables; every payment
// mode recorded end to end (rows, balances, stock); a failure at the last write leaving
// nothing (the card not debited); the deposit fee with the customer display; the receipts
// as PDF text.
#include "frontdesk/products/Kajaeladas.h"

#include "core/CashdeskRoles.h"
#include "database/DbError.h"
#include "database/StoredProc.h"
#include "frontdesk/products/ProductSaleRecorder.h"
#include "frontdesk/products/ProductSaleRules.h"
#include "tests/frontdesk/cashdesk/InvoiceFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

// The product sale's controls, by their designer names.
constexpr char kSaleProductCode[] = "Edit1";
constexpr char kSaleQuantity[] = "Edit2";
constexpr char kSaleStock[] = "Edit6";
constexpr char kSaleWarning[] = "Panel1";
constexpr char kSalePrice[] = "Edit3";
constexpr char kSaleDepositFee[] = "DBEdit2";
// The list price, kept apart from the editable price in Edit3, so the tests can tell a price that
// was typed over from one that came with the product or the barcode.
constexpr char kSaleBasePrice[] = "Edit7";
constexpr char kSaleFree[] = "CheckBox1";
constexpr char kSaleCashPay[] = "RadioButton1";
constexpr char kSaleTransferPay[] = "RadioButton2";
constexpr char kSaleMembershipPay[] = "RadioButton3";
constexpr char kSaleCreditPay[] = "RadioButton4";
constexpr char kSaleMixedPay[] = "RadioButton5";
constexpr char kSaleMemberCode[] = "Edit5";
constexpr char kSaleRemark[] = "Edit4";
constexpr char kSaleOk[] = "BitBtn1";

// The parse result is dereferenced without a check, so this takes literals known to be valid
// numbers. Text an operator could type goes through PriceFromText or SaleNumbersRefusal instead.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }
QVariant amount(const char* text) { return QVariant::fromValue(dec(text)); }
// Rescaled to no decimals, so an amount compares as "550" whatever scale the database column gives
// back. The fraction is lost here; a test that cares about it compares the Decimal itself, as the
// rounding test does with 332.5.
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString(); }

// --- The rules -----------------------------------------------------------------------------

struct PayerLengthCase : NamedCase {
    int length;
    // True when a code of this length may be looked up as a member.
    bool identifies;
};
class PayerLength : public ::testing::TestWithParam<PayerLengthCase> {};
TEST_P(PayerLength, OnlyTheMemberCodeLengthsNameAPayer) {
    EXPECT_EQ(PayerCodeLengthIdentifies(GetParam().length), GetParam().identifies);
}
// The inner braces fill the NamedCase base, from which CaseName() takes the test's name. Lengths
// 4, 5, 9, 10 and 14 name a payer; 8, 12 and 13 belong to products, and the neighbours 3, 6, 7 and
// 11 pin the edges of the accepted lengths.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PayerLength,
    ::testing::Values(PayerLengthCase{{"Three"}, 3, false}, PayerLengthCase{{"Four"}, 4, true},
                      PayerLengthCase{{"Five"}, 5, true}, PayerLengthCase{{"Six"}, 6, false},
                      PayerLengthCase{{"Seven"}, 7, false}, PayerLengthCase{{"EightIsAProduct"}, 8, false},
                      PayerLengthCase{{"Nine"}, 9, true}, PayerLengthCase{{"Ten"}, 10, true},
                      PayerLengthCase{{"Eleven"}, 11, false}, PayerLengthCase{{"TwelveIsAProduct"}, 12, false},
                      PayerLengthCase{{"ThirteenIsAProduct"}, 13, false}, PayerLengthCase{{"Fourteen"}, 14, true}),
    CaseName());

struct PriceModeCase : NamedCase {
    bool free;
    // The price as typed in the window, with a decimal comma or a blank between thousands. It goes
    // through PriceFromText, while the list price is a plain literal for dec().
    const char* charged;
    const char* list;
    // The expected price mode: 1 for the list price, 2 for free, 4 for a price that was changed.
    int mode;
};
class PriceMode : public ::testing::TestWithParam<PriceModeCase> {};
TEST_P(PriceMode, DecidedOnNumbers) {
    const auto& c = GetParam();
    // Both prices are compared as numbers: "1500,0" and "1 500" parse to 1500 and give mode 1,
    // where a comparison of texts would give 4. The parsed price is dereferenced unchecked, so a
    // new case needs a charged text that parses.
    EXPECT_EQ(ProductPriceMode(c.free, *PriceFromText(QString::fromUtf8(c.charged)), dec(c.list)), c.mode);
}
// FreeWins has a charged price of 0 against a list price of 1500, which would count as changed;
// the free flag is decided first and gives 2.
INSTANTIATE_TEST_SUITE_P(Modes, PriceMode,
                         ::testing::Values(PriceModeCase{{"SameNumber"}, false, "1500", "1500", 1},
                                           PriceModeCase{{"SameNumberOtherText"}, false, "1500,0", "1500", 1},
                                           PriceModeCase{{"ThousandsBlank"}, false, "1 500", "1500", 1},
                                           PriceModeCase{{"Changed"}, false, "1400", "1500", 4},
                                           PriceModeCase{{"FreeWins"}, true, "0", "1500", 2}),
                         CaseName());

struct WarningCase : NamedCase {
    // The product group; group 3 is the one exempt from warnings.
    int group;
    const char* stock;
    const char* minimum;
    StockWarning warning;
};
class Warning : public ::testing::TestWithParam<WarningCase> {};
TEST_P(Warning, ByStockMinimumAndGroup) {
    const auto& c = GetParam();
    EXPECT_EQ(StockWarningFor(c.group, dec(c.stock), dec(c.minimum)), c.warning);
}
// The edges matter here. Stock 0 with minimum 5 meets both conditions and must report BelowZero,
// so that test comes first and includes zero. Stock 5 with minimum 5 is still quiet, so the
// minimum is compared strictly. Group 3 stays quiet even at -4.
INSTANTIATE_TEST_SUITE_P(Stocks, Warning,
                         ::testing::Values(WarningCase{{"ExactlyZeroIsRed"}, 1, "0", "5", StockWarning::BelowZero},
                                           WarningCase{{"NegativeIsRed"}, 1, "-2", "0", StockWarning::BelowZero},
                                           WarningCase{
                                               {"BelowMinimumIsOrange"}, 1, "3", "5", StockWarning::BelowMinimum},
                                           WarningCase{{"AtMinimumIsQuiet"}, 1, "5", "5", StockWarning::None},
                                           WarningCase{{"GroupThreeNeverWarns"}, 3, "-4", "5", StockWarning::None}),
                         CaseName());

// A member for the rules alone, with no database row behind it. The name matters because the
// credit refusal quotes it; the balance decides card payments, the limit and the open credit
// decide credit payments.
SalePayer payer(const char* balance, const char* limit, const char* open) {
    SalePayer p;
    p.id = 7;
    p.name = QStringLiteral("Kiss Anna");
    p.balance = dec(balance);
    p.creditLimit = dec(limit);
    p.openCredit = dec(open);
    return p;
}

struct CheckCase : NamedCase {
    PaymentMode payment;
    const char* quantity;
    const char* price;
    // The credit surcharge as a fraction: 0.1 raises the price by ten percent.
    const char* rate;
    // Empty when no member was found for the code. Cash and mixed payments pass without one, card
    // and credit payments are refused.
    std::optional<SalePayer> payer;
    // Whether the split-payment dialog was confirmed; it decides the mixed cases.
    bool confirmed;
    bool passes;
    const char* refusal;  // the first refusal, "" when it passes
};
class SaleCheck : public ::testing::TestWithParam<CheckCase> {};
TEST_P(SaleCheck, JudgedOnPriceTimesQuantity) {
    const auto& c = GetParam();
    ProductSaleCheckRequest r;
    r.payment = c.payment;
    // The same code in all cases. It is shown in the refusal for a credit sale without a member,
    // so changing it here means changing that expected text too.
    r.payerCode = QStringLiteral("12345");
    r.quantity = dec(c.quantity);
    r.price = dec(c.price);
    r.rate = dec(c.rate);
    r.splitConfirmed = c.confirmed;
    const ProductSaleCheckOutcome out = JudgeProductSale(r, c.payer);
    // The refusals are printed on a mismatch, so a case that should pass says why it was refused.
    EXPECT_EQ(out.passed, c.passes) << out.refusals.join('|').toStdString();
    if (!c.passes) {
        // An ASSERT, because first() on an empty list is not allowed; the test has to stop here
        // rather than go on to the next line.
        ASSERT_FALSE(out.refusals.isEmpty());
        EXPECT_EQ(out.refusals.first(), QString::fromUtf8(c.refusal));
    }
}
// The card cases share 3 × 500 = 1500: a balance of 1500 covers it exactly, while 500 covers one
// unit and is refused. The credit pair needs 3000 and sits on both sides of the limit: 3000
// passes, 2999 does not. Quantity 0.5 passes, so the rule is above zero, not at least one.
INSTANTIATE_TEST_SUITE_P(
    Checks, SaleCheck,
    ::testing::Values(
        CheckCase{{"CardCoversThreeUnits"},
                  PaymentMode::MemberCard,
                  "3",
                  "500",
                  "0",
                  payer("1500", "0", "0"),
                  false,
                  true,
                  ""},
        CheckCase{{"CardOfOneUnitPriceDoesNotCoverThree"},
                  PaymentMode::MemberCard,
                  "3",
                  "500",
                  "0",
                  payer("500", "0", "0"),
                  false,
                  false,
                  "A tag kártyáján csak 500 Ft. összeg van, ami nem elég!"},
        CheckCase{{"CardWithoutMember"},
                  PaymentMode::MemberCard,
                  "1",
                  "500",
                  "0",
                  std::nullopt,
                  false,
                  false,
                  "Nincs ilyen vonalkóddal rendelkező tag, akinek a kártyájáról leemelhető lenne az összeg!"},
        // 1000 × 1.1 × 2 + 800 = 3000
        CheckCase{{"CreditNeedEqualToTheLimit"},
                  PaymentMode::Credit,
                  "2",
                  "1000",
                  "0.1",
                  payer("0", "3000", "800"),
                  false,
                  true,
                  ""},
        CheckCase{{"CreditOneForintAbove"},
                  PaymentMode::Credit,
                  "2",
                  "1000",
                  "0.1",
                  payer("0", "2999", "800"),
                  false,
                  false,
                  "Kiss Anna 2999 Ft. hitelkerete van, amiből már 800 Ft.-ot felvett, így nem vehet igénybe ekkora "
                  "hitel összeget!"},
        CheckCase{{"CreditWithoutMember"},
                  PaymentMode::Credit,
                  "1",
                  "1000",
                  "0",
                  std::nullopt,
                  false,
                  false,
                  "Nem találok 12345 vonalkóddal tagot!"},
        CheckCase{{"SplitCancelled"},
                  PaymentMode::Mixed,
                  "1",
                  "1000",
                  "0",
                  std::nullopt,
                  false,
                  false,
                  "Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!"},
        CheckCase{{"SplitConfirmed"}, PaymentMode::Mixed, "1", "1000", "0", std::nullopt, true, true, ""},
        CheckCase{{"ZeroQuantity"},
                  PaymentMode::Cash,
                  "0",
                  "1000",
                  "0",
                  std::nullopt,
                  false,
                  false,
                  "A mennyiségnek nullánál nagyobbnak kell lennie!"},
        CheckCase{{"NegativeQuantity"},
                  PaymentMode::Cash,
                  "-1",
                  "1000",
                  "0",
                  std::nullopt,
                  false,
                  false,
                  "A mennyiségnek nullánál nagyobbnak kell lennie!"},
        CheckCase{{"HalfAUnit"}, PaymentMode::Cash, "0.5", "1000", "0", std::nullopt, false, true, ""}),
    CaseName());

struct NumbersCase : NamedCase {
    // Quantity and price are the raw texts of the window, since the rule also has to name a field
    // that is no number at all.
    const char* quantity;
    const char* price;
    const char* refusal;  // "" when the line can be sold
};
class SaleNumbers : public ::testing::TestWithParam<NumbersCase> {};
// What no sale line takes is refused by the field's name in the window, before the database
// says "Hibás összeg!": a line's amount stays below a thousand million forints.
TEST_P(SaleNumbers, RefusedByNameBeforeTheDatabase) {
    EXPECT_EQ(SaleNumbersRefusal(QString::fromUtf8(GetParam().quantity), QString::fromUtf8(GetParam().price)),
              QString::fromUtf8(GetParam().refusal));
}
// Price, quantity and their product have separate limits. 2 × 999 999 999 is 1 999 999 998, so the
// product is refused although both fields are fine alone; -2 gives the same refusal, so the size
// counts and not the sign. 1 × 999999999,9999 is still below a thousand million and passes. A
// scanned barcode in the quantity field stops at that field's own limit of 99999,9999.
INSTANTIATE_TEST_SUITE_P(
    Lines, SaleNumbers,
    ::testing::Values(
        NumbersCase{{"HighestPriceOnce"}, "1", "999999999", ""},
        NumbersCase{{"HighestPriceWithDecimals"}, "1", "999999999,9999", ""},
        NumbersCase{{"HighestPriceTwice"}, "2", "999999999", "\"Ár\" × \"Mennyiség\" legfeljebb 999 999 999 Ft lehet!"},
        NumbersCase{
            {"ReturnOfTheHighestTwice"}, "-2", "999999999", "\"Ár\" × \"Mennyiség\" legfeljebb 999 999 999 Ft lehet!"},
        NumbersCase{{"PriceBeyondASale"}, "1", "1000000000", "\"Ár\" legfeljebb 999999999,9999 lehet!"},
        NumbersCase{{"NegativePrice"}, "1", "-100", "\"Ár\" nem lehet negatív!"},
        NumbersCase{{"BarcodeAsQuantity"}, "5990000000013", "100", "\"Mennyiség\" legfeljebb 99999,9999 lehet!"},
        NumbersCase{{"LettersAsQuantity"}, "abc", "100", "\"Mennyiség\": \"abc\" nem érvényes szám!"}),
    CaseName());

// --- The window against the database ------------------------------------------------------

class HostDouble : public ProductSaleHost {
public:
    // Set by the fixture after the operator's row is inserted, since its id is known only then.
    // The mix tests use it as the owner of the mix rows.
    int op = 0;
    // The notifications in the order they arrive, as short texts such as "list 12" or "topUp 3",
    // so a test can look for one with its id.
    QStringList calls;
    // Pairs of unit price and total, one for each call, so the size also shows how often the
    // display was written.
    QList<std::pair<db::Decimal, db::Decimal>> display;
    int operatorId() const override { return op; }
    QString operatorName() const override { return QStringLiteral("Recepciós Rita"); }
    int unitId() const override { return 1; }
    int warehouseId() const override { return 1; }
    int workstationId() const override { return 1; }
    void productListChanged(int movement) override { calls << QStringLiteral("list %1").arg(movement); }
    void creditListChanged() override { calls << QStringLiteral("credit"); }
    void focusMainCodeField() override { calls << QStringLiteral("focus"); }
    void showOnCustomerDisplay(const db::Decimal& unit, const db::Decimal& total) override {
        display.append({unit, total});
    }
    void topUpCard(int member) override { calls << QStringLiteral("topUp %1").arg(member); }
};

// The deposit ledger of the cash desk, failing on demand after the other writes.
class DepositDouble : public DepositFeeLedger {
public:
    explicit DepositDouble(db::Connection& c) : conn(c) {}
    // Writes a real cash desk row over the fixture's connection, so the tests can read the fee
    // back and see it vanish with a sale that fails or is deleted.
    int WriteDepositFee(const QString& remark, const QString& name, const db::Decimal& amount, int mode,
                        int movement) override {
        // Thrown before this ledger writes anything, at a point where the sale's own rows are
        // already written. What the test then finds in the tables shows whether those were taken
        // back.
        if (fail) throw db::DbError(QStringLiteral("A pénztár nem érhető el."));
        db::StoredProc p(conn, QStringLiteral("Proc_TTorzs_Beszuras_Betet"));
        p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(amount));
        p.setParam(QStringLiteral("EGYEBMEGNEV"), name);
        p.setParam(QStringLiteral("MEGJEGY"), remark);
        p.setParam(QStringLiteral("BEKIFIZMODAZON"), 1);
        // Ties the fee to the sale's movement. The tests find the fee by this column, and deleting
        // the movement is expected to remove the fee with it.
        p.setParam(QStringLiteral("KTORZSAZON"), movement);
        p.setParam(QStringLiteral("FIZMODAZON"), mode);
        p.setParam(QStringLiteral("EGYSEGAZON"), 1);
        p.setParam(QStringLiteral("ALKAZON"), 1);
        p.execute();
        // The new entry's id, which comes back through PrintDepositFeeReceipt and ends up in
        // printed.
        return p.output(QStringLiteral("AZONOSITO")).toInt();
    }
    // Prints nothing and keeps the entry id, so a test can count the fee receipts asked for.
    void PrintDepositFeeReceipt(int entry, int) override { printed << entry; }
    db::Connection& conn;
    bool fail = false;
    QList<int> printed;
};

// The split-payment dialog answered as confirmed, all in cash; it writes its line as the
// real dialog does, inside the sale's action.
class SplitDouble : public SplitPayment {
public:
    explicit SplitDouble(db::Connection& c) : conn(c) {}
    // Kept as text, exactly as the window passes it: the tests compare this text, and
    // RecordSplitPayment parses it as the amount of its line.
    void SetAmountDue(const QString& amount) override { due = amount; }
    // Answers at once instead of waiting for a user. Setting confirmed to false plays the
    // cancelled dialog, and shown proves that it was asked for.
    bool showSplitPayment() override {
        shown = true;
        return confirmed;
    }
    bool WasConfirmed() const override { return confirmed; }
    // Needs SetAmountDue to have been called first, because the amount comes from due and the
    // parse result is dereferenced unchecked.
    void RecordSplitPayment(int, int move, int, int, int receipt, int mode, int, const QString&,
                            const QString&) override {
        db::StoredProc p(conn, QStringLiteral("P_Eftorzs_Beszuras"));
        p.setParam(QStringLiteral("KTORZSAZON"), move);
        // A receipt id of 0 stands for no receipt and is written as null, not as a reference to
        // row 0.
        p.setParam(QStringLiteral("RENDJEGYAZON"), receipt == 0 ? QVariant() : QVariant(receipt));
        p.setParam(QStringLiteral("FIZMODAZON"), 1);
        p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(*db::Decimal::parse(due)));
        p.setParam(QStringLiteral("VASMODAZON"), mode);
        p.execute();
    }
    db::Connection& conn;
    // Stays empty when the sale asks for no split, which the deposit fee cases expect for cash,
    // card and credit.
    QString due;
    bool shown = false;
    bool confirmed = true;
};

// The window on a real database, with doubles for the host, the deposit ledger and the split
// dialog. The starting state is one operator, one member with 1500 on the card and a credit limit
// of 10000, and one product at 500 with stock 10 and minimum 5. The expected numbers in the tests
// below follow from these, so changing one here moves many of them.
class ProductSaleTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // Messages are collected for shownTexts() in this mode. The list is cleared as well,
        // because several tests compare it as a whole and a text left from an earlier test would
        // break them.
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        // Receipt printing starts switched off, so a plain sale leaves receipts empty; the receipt
        // test turns the flags on for itself.
        frontdesktest::addWorkstation(harness(), 1,
                                      {{"NYOMTATKAJA", "F"},
                                       {"NYOMTATHITEL", "F"},
                                       {"PRINTERBLOKK", "-"},
                                       {"AUTKUPONKIAD", "F"},
                                       {"KAJAENTER", "T"}});
        // The window takes ownership of the host, so the plain pointer is taken before the move.
        // It is valid as long as the window lives.
        auto h = std::make_unique<HostDouble>();
        host = h.get();
        host->op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        // The five-character code is a payer's length, and the member is active. No credit is
        // taken yet, so HITELOSSZEG shows directly what a sale on credit adds.
        anna = insert(QStringLiteral("TAGOK"), {{"NEV", "Kiss Anna"},
                                                {"EAN", "12345"},
                                                {"AKTIV", "T"},
                                                {"ALKAZON", 1},
                                                {"HITELOSSZEG", 0},
                                                {"OSSZEG", amount("1500")},
                                                {"HITELKERET", amount("10000")},
                                                {"DATUM", QDateTime(frontdesktest::testDay(), QTime(12, 0))}});
        cola = product(QStringLiteral("Kóla 0,5"), QStringLiteral("5999000000017"), "500", "10", "5");
        dm = frontdesktest::frontDeskModule(db());
        // Puts the module's operator dataset on the operator the host reports, so both name the
        // same person during the sale.
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", host->op);
        split = std::make_unique<SplitDouble>(db());
        deposits = std::make_unique<DepositDouble>(db());
        // The split dialog and the ledger are passed as plain pointers and stay with the fixture,
        // which has to keep them alive while the window exists.
        window = std::make_unique<TKajaeladas>(
            *dm, std::move(h), TKajaeladas::Services{split.get(), deposits.get(), {}},
            [this](const report::PreparedReport& p, const QString& printer) {
                // Receipts are captured instead of printed. The two lists grow together, so
                // printers[i] is the printer chosen for receipts[i].
                receipts.push_back(p);
                printers << printer;
            },
            clock);
    }
    // The window goes first because it was built on the data module and the split double; the
    // module goes before the base class tears down the database side.
    void TearDown() override {
        window.reset();
        split.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }

    // Adds the product through the program's own insert procedure, then sets what the tests need
    // to control. Returns the new product's id.
    int product(const QString& name, const QString& code, const char* price, const char* stock, const char* minimum) {
        const int id = call(QStringLiteral("PROC_KAJA_BESZURAS"), {{"MEGNEV", name},
                                                                   {"EAN", code},
                                                                   {"AFAKULCSAZON", 6},
                                                                   {"KAJACSOPAZON", 1},
                                                                   {"MERTEKEAZON", 1},
                                                                   {"AR", amount(price)},
                                                                   {"BESZERAR", amount("50")},
                                                                   {"ALKAZON", 1}})["AZONOSITO"]
                           .toInt();
        // The product's own quantity fills the quantity field when the window opens; 1 keeps the
        // totals equal to the price.
        exec(QStringLiteral("update KAJA set MENNYISEG = 1 where AZON = :K"), {{"K", id}});
        // An update and not an insert: it relies on the procedure having created the stock row of
        // warehouse 1. The price is set here too, since the window shows the warehouse's price.
        exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = :M, AR = :A, MINKESZLET = :N "
                            "where KAJAAZON = :K and RAKTARAZON = 1"),
             {{"M", amount(stock)}, {"A", amount(price)}, {"N", amount(minimum)}, {"K", id}});
        return id;
    }
    // findChild matches the name and the widget type, so a control of another class gives null as
    // well. The expectation prints the name first, because the callers use the pointer straight
    // away.
    template <typename W>
    W* widget(const char* name) {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "+" of the product list, the window as it is shown.
    void open(int productId) {
        // SetProduct and SetQuantityMode come before FormShow, which fills the fields from them.
        // FormShow is called directly, so the window is loaded without appearing on a screen. A
        // test can call this again to start the next sale in the same window.
        window->SetProduct(productId, false);
        window->SetQuantityMode(false, false);
        window->FormShow();
    }
    // setChecked() does not emit clicked(), so the click handler is called by hand. The member
    // code is set after it, as an operator would pick the payment first and then scan the card.
    void pay(const char* button, const QString& memberCode = {}) {
        widget<QRadioButton>(button)->setChecked(true);
        window->onPaymentClicked();
        widget<QLineEdit>(kSaleMemberCode)->setText(memberCode);
    }
    void type(const char* field, const QString& text) { widget<QLineEdit>(field)->setText(text); }
    // The row with the highest id, so it means the sale just made only if a sale was made; tests
    // check lastMovement() first where a refusal is possible.
    Row lastMove() { return row(QStringLiteral("select * from KTORZS order by AZON desc rows 1")); }
    QString stock(int productId) {
        return money(value(QStringLiteral("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1"),
                           {{"K", productId}}));
    }
    QString balance(int member) {
        return money(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :T"), {{"T", member}}));
    }

    // A fixed time handed to the window, so nothing in a test depends on the day it runs.
    frontdesktest::TestClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    HostDouble* host = nullptr;
    int anna = 0, cola = 0;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<SplitDouble> split;
    std::unique_ptr<DepositDouble> deposits;
    std::unique_ptr<TKajaeladas> window;
    std::vector<report::PreparedReport> receipts;
    QStringList printers;
};

// Stock 10 is above the minimum of 5, so the warning panel has to be empty and the sale allowed at
// once.
TEST_F(ProductSaleTest, ShowsStockAndPriceOfTheWarehouse) {
    open(cola);
    EXPECT_EQ(widget<QLineEdit>(kSalePrice)->text(), QStringLiteral("500"));
    EXPECT_EQ(widget<QLineEdit>(kSaleBasePrice)->text(), QStringLiteral("500"));
    EXPECT_EQ(widget<QLineEdit>(kSaleStock)->text(), QStringLiteral("10"));
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("1"));
    EXPECT_TRUE(widget<QPushButton>(kSaleOk)->isEnabled());
    EXPECT_EQ(window->stockWarning(), StockWarning::None);
    EXPECT_TRUE(widget<QLabel>(kSaleWarning)->text().isEmpty());
}

TEST_F(ProductSaleTest, WindowFitsTheFrontDeskScreen) {
    // A deposit fee makes its field visible, so the window is measured with that field taking up
    // room.
    exec(QStringLiteral("update KAJA set BETETES = 'T', BETETDIJ = 50 where AZON = :K"), {{"K", cola}});
    open(cola);
    window->show();
    window->adjustSize();
    EXPECT_LE(window->width(), 1366);
    EXPECT_LE(window->height(), 740);
    // CLUB_SCREENSHOT_DIR: where a look at the window is saved.
    if (const QString dir = qEnvironmentVariable("CLUB_SCREENSHOT_DIR"); !dir.isEmpty())
        window->grab().save(QDir(dir).filePath(window->objectName() + ".png"));
    window->hide();
}

TEST_F(ProductSaleTest, WarningsFollowStockAndAgeLimit) {
    exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = 0 where KAJAAZON = :K"), {{"K", cola}});
    open(cola);
    EXPECT_EQ(widget<QLabel>(kSaleWarning)->text(), kStockBelowZero);
    exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = 3 where KAJAAZON = :K"), {{"K", cola}});
    // Reads stock and price again for the product already in the window, so the change made
    // directly in the database shows without opening it anew.
    window->ShowStockAndPrice(true);
    EXPECT_EQ(widget<QLabel>(kSaleWarning)->text(), kStockBelowMinimum);
    EXPECT_EQ(window->stockWarning(), StockWarning::BelowMinimum);
    // The age limit wins the panel even over a stock warning.
    exec(QStringLiteral("update KAJA set TIZENNYOLCEVFELETT = 'T' where AZON = :K"), {{"K", cola}});
    window->ShowStockAndPrice(true);
    EXPECT_EQ(widget<QLabel>(kSaleWarning)->text(), kAgeLimit);
    // Stock is still 3 against a minimum of 5, which warned a moment ago. With the age limit off
    // again, the move to group 3 is what silences the panel.
    exec(QStringLiteral("update KAJA set KAJACSOPAZON = 3, TIZENNYOLCEVFELETT = 'F' where AZON = :K"), {{"K", cola}});
    window->ShowStockAndPrice(true);
    EXPECT_EQ(window->stockWarning(), StockWarning::None);
    EXPECT_TRUE(widget<QLabel>(kSaleWarning)->text().isEmpty());
}

TEST_F(ProductSaleTest, NoStockRowMeansNoPriceAndNoSale) {
    // Removes the row of this warehouse only: a product without a stock row here has no price, so
    // it shows 0 and cannot be sold.
    exec(QStringLiteral("delete from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1"), {{"K", cola}});
    open(cola);
    EXPECT_EQ(widget<QLineEdit>(kSalePrice)->text(), QStringLiteral("0"));
    EXPECT_FALSE(widget<QPushButton>(kSaleOk)->isEnabled());
}

TEST_F(ProductSaleTest, PayerOnlyByTheMemberCodeLengths) {
    // A member whose code has eight characters is never a payer: his code is a product length.
    insert(QStringLiteral("TAGOK"),
           {{"NEV", "Nagy Béla"}, {"EAN", "12345678"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"HITELOSSZEG", 0}});
    open(cola);
    pay(kSaleMembershipPay, QStringLiteral("12345678"));
    EXPECT_FALSE(window->payerIdentified());
    EXPECT_FALSE(widget<QPushButton>(kSaleOk)->isEnabled());
    // The text change alone finds the payer; the payment button is not clicked again. It also
    // enables the sale and writes the member's name and code into the remark.
    widget<QLineEdit>(kSaleMemberCode)->setText(QStringLiteral("12345"));
    EXPECT_TRUE(window->payerIdentified());
    EXPECT_TRUE(widget<QPushButton>(kSaleOk)->isEnabled());
    EXPECT_EQ(widget<QLineEdit>(kSaleRemark)->text(), QStringLiteral("Tagsági: Kiss Anna(12345)"));
}

struct PaymentCase : NamedCase {
    const char* button;
    // Whether the member's code is entered with the payment.
    bool member;
    // The payment mode expected on both the movement and the receipt.
    int mode;
};
// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second testing::Test base.
class PaymentEndToEnd : public ProductSaleTest, public ::testing::WithParamInterface<PaymentCase> {};

// Two units at 500: the movement, the paid receipt and its line, linked, the stock down by
// two, and what each payment mode adds.
TEST_P(PaymentEndToEnd, WritesTheSaleWhole) {
    const auto& c = GetParam();
    // Gives the rate that RatePicked(3) selects a known value of ten percent.
    exec(QStringLiteral("update KAMAT set ERTEK = 0.1 where AZON = 3"));
    open(cola);
    type(kSaleQuantity, QStringLiteral("2"));
    pay(c.button, c.member ? QStringLiteral("12345") : QString());
    if (c.mode == 4) window->RatePicked(3);
    // Read before the sale to show that the price field still holds 500 after a rate was picked.
    // The surcharge belongs to the recorded price; if it were in the field too, it would be
    // charged twice.
    const QString price = widget<QLineEdit>(kSalePrice)->text();
    window->onOkClicked();
    // lastMovement() is 0 when nothing was sold. The messages shown are printed, since they hold
    // the reason for a refusal.
    ASSERT_NE(window->lastMovement(), 0) << ui::Messages::shownTexts().join('|').toStdString();
    const Row move = lastMove();
    EXPECT_EQ(move["FIZMODAZON"].toInt(), c.mode);
    // The movement is negative because it takes goods out of stock, while the receipt line below
    // counts the same two units as positive.
    EXPECT_EQ(money(move["MENNYISEG"]), "-2");
    const Row head = row(QStringLiteral("select * from RENDJEGY where AZON = :R"), {{"R", move["RENDJEGYAZON"]}});
    ASSERT_FALSE(head.isEmpty());
    EXPECT_EQ(head["NEV"].toString(), QStringLiteral("PULT"));
    EXPECT_EQ(head["AKTIV"].toString(), QStringLiteral("F"));
    EXPECT_EQ(head["ELADASHONNAN"].toInt(), 0);
    EXPECT_EQ(head["FIZMODAZON"].toInt(), c.mode);
    const Row line = row(QStringLiteral("select * from KMTORZS where RENDJEGYAZON = :R"), {{"R", head["AZON"]}});
    EXPECT_EQ(money(line["MENNYISEG"]), "2");
    EXPECT_EQ(line["PULTSZAM"].toInt(), 0);
    // The exact total and the payable amount agree because 1000 and 1100 need no rounding; the
    // rounding test covers a price where they differ.
    EXPECT_EQ(money(head["OSSZESEN"]), money(head["OSSZEG"]));
    EXPECT_EQ(stock(cola), "8");
    // 1500 - 2 × 500 = 500 for the member card; the other modes must not touch the card.
    if (c.mode == 3)
        EXPECT_EQ(balance(anna), "500");
    else
        EXPECT_EQ(balance(anna), "1500");
    if (c.mode == 4) {
        // The surcharge once: 500 × 1.1.
        EXPECT_EQ(price, QStringLiteral("500"));
        // One unit at 500 × 1.1 = 550, and the receipt is 2 × 550 = 1100.
        EXPECT_EQ(money(move["KAJAAR"]), "550");
        EXPECT_EQ(money(head["OSSZEG"]), "1100");
        EXPECT_EQ(count(QStringLiteral("HTORZS"), QStringLiteral("KTORZSAZON = :K and TAGOKAZON = :T"),
                        {{"K", move["AZON"]}, {"T", anna}}),
                  1);
    } else {
        EXPECT_EQ(money(move["KAJAAR"]), "500");
        EXPECT_EQ(money(head["OSSZEG"]), "1000");
    }
    if (c.mode == 9) {
        EXPECT_TRUE(split->shown);
        EXPECT_EQ(split->due, QStringLiteral("1000"));
        EXPECT_EQ(count(QStringLiteral("EFTORZS"), QStringLiteral("KTORZSAZON = :K"), {{"K", move["AZON"]}}), 1);
    }
    // Price mode 1 for credit as well: the charged 550 differs from the list price of 500 by the
    // surcharge alone, and that does not count as a changed price.
    EXPECT_EQ(move["VASMODAZON"].toInt(), 1);
    EXPECT_TRUE(host->calls.contains(QStringLiteral("list %1").arg(window->lastMovement())));
    ASSERT_EQ(host->display.size(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Modes, PaymentEndToEnd,
                         ::testing::Values(PaymentCase{{"Cash"}, kSaleCashPay, false, 1},
                                           PaymentCase{{"Transfer"}, kSaleTransferPay, false, 2},
                                           PaymentCase{{"MemberCard"}, kSaleMembershipPay, true, 3},
                                           PaymentCase{{"Credit"}, kSaleCreditPay, true, 4},
                                           PaymentCase{{"Mixed"}, kSaleMixedPay, false, 9}),
                         CaseName());

TEST_F(ProductSaleTest, CardCheckCountsTheQuantityAndOffersTheTopUp) {
    open(cola);
    type(kSaleQuantity, QStringLiteral("4"));  // 2000 against a card of 1500
    pay(kSaleMembershipPay, QStringLiteral("12345"));
    window->onOkClicked();
    EXPECT_EQ(window->lastMovement(), 0);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A tag kártyáján csak 1500 Ft. összeg van, ami nem elég!"});
    // The refusal for a card that is too low also offers the top-up, with the member's id.
    EXPECT_TRUE(host->calls.contains(QStringLiteral("topUp %1").arg(anna)));
    EXPECT_EQ(count(QStringLiteral("KTORZS")), 0);
    EXPECT_TRUE(widget<QPushButton>(kSaleOk)->isEnabled());
    // The typed quantity stays and the button is enabled, so the operator can try again after the
    // top-up without entering the sale anew.
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("4"));
}

TEST_F(ProductSaleTest, FailureAtTheLastWriteLeavesNothingAndTheCardWhole) {
    // The deposit fee is what brings the ledger into the sale; without it the failing write would
    // never be reached.
    exec(QStringLiteral("update KAJA set BETETES = 'T', BETETDIJ = 50 where AZON = :K"), {{"K", cola}});
    deposits->fail = true;
    open(cola);
    pay(kSaleMembershipPay, QStringLiteral("12345"));
    // The error leaves the click handler, so undoing the sale must not hide it from the caller.
    EXPECT_THROW(window->onOkClicked(), db::DbError);
    // Each text is put after "from" as it stands, which lets the receipts carry their own
    // condition: the row with id 1 is left out of the count. The stock and the card are checked
    // separately, because they are changed values and not new rows.
    for (const char* table : {"KTORZS", "RENDJEGY where AZON > 1", "KMTORZS", "TTORZS"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))).toInt(), 0) << table;
    EXPECT_EQ(balance(anna), "1500");
    EXPECT_EQ(stock(cola), "10");
    EXPECT_TRUE(receipts.empty());
    EXPECT_TRUE(widget<QPushButton>(kSaleOk)->isEnabled());
}

TEST_F(ProductSaleTest, DepositFeeAndCustomerDisplay) {
    exec(QStringLiteral("update KAJA set BETETES = 'T', BETETDIJ = 50 where AZON = :K"), {{"K", cola}});
    // A price of 300 with a fee of 50 keeps the amounts apart: 350 for one unit on the display, 2
    // × 350 = 700 in total, and 2 × 50 = 100 as the fee entry.
    exec(QStringLiteral("update RAKTARKESZLET set AR = 300 where KAJAAZON = :K"), {{"K", cola}});
    open(cola);
    EXPECT_TRUE(widget<QLineEdit>(kSaleDepositFee)->isVisibleTo(window.get()));
    type(kSaleQuantity, QStringLiteral("2"));
    window->onOkClicked();
    ASSERT_NE(window->lastMovement(), 0);
    const Row fee = row(QStringLiteral("select * from TTORZS where KTORZSAZON = :K"), {{"K", window->lastMovement()}});
    EXPECT_EQ(money(fee["OSSZEG"]), "100");
    EXPECT_EQ(fee["EGYEBMEGNEV"].toString(), QStringLiteral("Betétdíj"));
    EXPECT_EQ(deposits->printed.size(), 1);
    ASSERT_EQ(host->display.size(), 1);
    EXPECT_EQ(host->display[0].first, dec("350"));
    EXPECT_EQ(host->display[0].second, dec("700"));
}

// The deposit fee goes through the sale's own payment mode: the card pays it, the credit owes
// it, the split covers it; the receipt holds the payable and the fee entry the fee.
struct FeeCase : NamedCase {
    const char* button;
    bool member;
    // The card balance after the sale, starting from 1500.
    const char* cardAfter;
    // The credit the member owes after the sale, starting from 0.
    const char* creditAfter;
    const char* splitDue;  // "" when no split is asked
};
class DepositFeeRoads : public ProductSaleTest, public ::testing::WithParamInterface<FeeCase> {};

// Price and fee come to 2 × (300 + 50) = 700. The card falls to 1500 - 700 = 800, the credit rises
// to 700 and the split asks for 700. No rate is picked in the credit case, so there is no
// surcharge in its 700.
TEST_P(DepositFeeRoads, FeeIsCollectedWithThePrice) {
    const FeeCase& c = GetParam();
    exec(QStringLiteral("update KAJA set BETETES = 'T', BETETDIJ = 50 where AZON = :K"), {{"K", cola}});
    exec(QStringLiteral("update RAKTARKESZLET set AR = 300 where KAJAAZON = :K"), {{"K", cola}});
    open(cola);
    type(kSaleQuantity, QStringLiteral("2"));
    pay(c.button, c.member ? QStringLiteral("12345") : QString());
    window->onOkClicked();
    ASSERT_NE(window->lastMovement(), 0) << ui::Messages::shownTexts().join('|').toStdString();
    const Row move = lastMove();
    EXPECT_EQ(balance(anna), c.cardAfter);
    EXPECT_EQ(money(value(QStringLiteral("select HITELOSSZEG from TAGOK where AZON = :T"), {{"T", anna}})),
              c.creditAfter);
    EXPECT_EQ(split->due, QString::fromLatin1(c.splitDue));
    const Row head = row(QStringLiteral("select * from RENDJEGY where AZON = :R"), {{"R", move["RENDJEGYAZON"]}});
    // The receipt holds the goods alone, 2 × 300; the fee of 100 stands in its own entry, and the
    // two together make the 700 that was collected.
    EXPECT_EQ(money(head["OSSZEG"]), "600");
    EXPECT_EQ(
        money(value(QStringLiteral("select sum(OSSZEG) from TTORZS where KTORZSAZON = :K"), {{"K", move["AZON"]}})),
        "100");
    // Tests for a non-empty text: a split line is expected where a split was asked for.
    if (*c.splitDue) {
        EXPECT_EQ(count(QStringLiteral("EFTORZS"), QStringLiteral("RENDJEGYAZON = :R"), {{"R", head["AZON"]}}), 1);
    }
    ASSERT_EQ(host->display.size(), 1);
    EXPECT_EQ(host->display[0].second, dec("700"));
    // Deleted from today's products, the sale gives back everything it took.
    call(QStringLiteral("PROC_KTORZS_TORLES"), {{"MELYIK", move["AZON"]}});
    EXPECT_EQ(balance(anna), "1500");
    EXPECT_EQ(money(value(QStringLiteral("select HITELOSSZEG from TAGOK where AZON = :T"), {{"T", anna}})), "0");
    EXPECT_EQ(count(QStringLiteral("TTORZS")), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DepositFeeRoads,
                         ::testing::Values(FeeCase{{"Cash"}, kSaleCashPay, false, "1500", "0", ""},
                                           FeeCase{{"MemberCard"}, kSaleMembershipPay, true, "800", "0", ""},
                                           FeeCase{{"Credit"}, kSaleCreditPay, true, "1500", "700", ""},
                                           FeeCase{{"Mixed"}, kSaleMixedPay, false, "1500", "0", "700"}),
                         CaseName());

// One rounding for every road: a discounted price of 332.5 is paid as 335 in cash and in a
// split (the split asks exactly the receipt's payable), as 333 from the card.
struct RoundingCase : NamedCase {
    const char* button;
    bool member;
    // The payable amount after rounding, which is also what the split asks for and what the card
    // loses.
    const char* payable;
};
class SingleSaleRounding : public ProductSaleTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(SingleSaleRounding, ReceiptSplitAndCardAgree) {
    const RoundingCase& c = GetParam();
    open(cola);
    pay(c.button, c.member ? QStringLiteral("12345") : QString());
    // Typed after the payment was chosen, so a change of payment mode cannot put the old price
    // back over it.
    type(kSalePrice, QStringLiteral("332,5"));
    window->onOkClicked();
    ASSERT_NE(window->lastMovement(), 0) << ui::Messages::shownTexts().join('|').toStdString();
    const Row move = lastMove();
    const Row head = row(QStringLiteral("select * from RENDJEGY where AZON = :R"), {{"R", move["RENDJEGYAZON"]}});
    EXPECT_EQ(money(head["OSSZEG"]), c.payable);
    // The exact total is stored unrounded beside the payable amount. Compared as a Decimal,
    // because money() would drop the half forint this test is about.
    EXPECT_EQ(head["OSSZESEN"].value<db::Decimal>(), dec("332.5"));
    // Wrapped in QLatin1String to compare the characters; == on two plain char pointers would
    // compare addresses.
    if (QLatin1String(c.button) == QLatin1String(kSaleMixedPay)) {
        EXPECT_EQ(split->due, QString::fromLatin1(c.payable));
    }
    if (c.member) {
        // For the card that is 1500 - 333 = 1167, so the balance loses the receipt's payable
        // amount and not the 332.5 behind it.
        EXPECT_EQ(balance(anna), (dec("1500") - dec(c.payable)).rescaled(0).toString());
    }
}

// 332.5 lies halfway between 330 and 335 and goes up to 335 where cash is involved, in steps of
// five. The card works in whole forints, so the half goes up to 333.
INSTANTIATE_TEST_SUITE_P(Modes, SingleSaleRounding,
                         ::testing::Values(RoundingCase{{"Cash"}, kSaleCashPay, false, "335"},
                                           RoundingCase{{"Mixed"}, kSaleMixedPay, false, "335"},
                                           RoundingCase{{"MemberCard"}, kSaleMembershipPay, true, "333"}),
                         CaseName());

// Three sales in the same window, each started with open(), so this also shows that a changed
// price does not carry over into the next sale.
TEST_F(ProductSaleTest, PriceModesWrittenWithTheSale) {
    open(cola);
    type(kSalePrice, QStringLiteral("500,0"));
    window->onOkClicked();
    EXPECT_EQ(lastMove()["VASMODAZON"].toInt(), 1);
    open(cola);
    type(kSalePrice, QStringLiteral("450"));
    window->onOkClicked();
    EXPECT_EQ(lastMove()["VASMODAZON"].toInt(), 4);
    open(cola);
    widget<QCheckBox>(kSaleFree)->setChecked(true);
    // Called by hand because setChecked() does not emit clicked().
    window->onFreeClicked();
    window->onOkClicked();
    const Row free = lastMove();
    EXPECT_EQ(free["VASMODAZON"].toInt(), 2);
    EXPECT_EQ(money(free["KAJAAR"]), "0");
    // A free product is still a movement of one unit out of stock, with a price of 0.
    EXPECT_EQ(money(free["MENNYISEG"]), "-1");
}

TEST_F(ProductSaleTest, CancelledSplitIsRefusedAfterTheDialogWasShown) {
    split->confirmed = false;
    open(cola);
    pay(kSaleMixedPay);
    window->onOkClicked();
    EXPECT_TRUE(split->shown);
    EXPECT_EQ(window->lastMovement(), 0);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kSplitNotConfirmed});
    EXPECT_EQ(count(QStringLiteral("KTORZS")), 0);
}

TEST_F(ProductSaleTest, ZeroQuantityIsRefused) {
    open(cola);
    type(kSaleQuantity, QStringLiteral("0"));
    window->onOkClicked();
    EXPECT_EQ(window->lastMovement(), 0);
    // Looks for the quantity message among those shown, so it does not depend on whether other
    // messages come with it.
    EXPECT_TRUE(ui::Messages::shownTexts().contains(kQuantityNotPositive));
    EXPECT_EQ(count(QStringLiteral("KTORZS")), 0);
}

TEST_F(ProductSaleTest, ExtraBarcodeShowsItsOwnPriceAndQuantity) {
    // A second extra code for the same product, with other values. The 6 and 2700 expected below
    // can therefore come only from the row whose code was entered, not from any extra code of the
    // product.
    insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", cola},
                                         {"EAN", "5999000000024"},
                                         {"MENNYISEG", amount("1")},
                                         {"AR", amount("480")},
                                         {"AKTIV", "T"},
                                         {"ALKAZON", 1}});
    insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", cola},
                                         {"EAN", "5999000000031"},
                                         {"MENNYISEG", amount("6")},
                                         {"AR", amount("2700")},
                                         {"AKTIV", "T"},
                                         {"ALKAZON", 1}});
    open(cola);
    widget<QLineEdit>(kSaleProductCode)->setFocus();
    type(kSaleProductCode, QStringLiteral("5999000000031"));
    window->ProcessCodeField();
    EXPECT_TRUE(window->soldByExtraCode());
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("6"));
    EXPECT_EQ(widget<QLineEdit>(kSalePrice)->text(), QStringLiteral("2700"));
    // The extra code's price becomes the list price as well, so the sale is written with price
    // mode 1. Against the product's own 500 it would count as a changed price.
    EXPECT_EQ(widget<QLineEdit>(kSaleBasePrice)->text(), QStringLiteral("2700"));
    window->onOkClicked();
    EXPECT_EQ(lastMove()["VASMODAZON"].toInt(), 1);
}

TEST_F(ProductSaleTest, UnknownCodeKeepsTheProduct) {
    open(cola);
    widget<QLineEdit>(kSaleProductCode)->setFocus();
    // Thirteen characters, a product code's length, but no product or extra code in the database
    // has it. The field is emptied for the next scan while the product loaded before stays ready
    // for sale.
    type(kSaleProductCode, QStringLiteral("1234567890123"));
    window->ProcessCodeField();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kNoSuchProductCode});
    EXPECT_TRUE(widget<QLineEdit>(kSaleProductCode)->text().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(kSalePrice)->text(), QStringLiteral("500"));
}

TEST_F(ProductSaleTest, WithdrawnProductSoldIsActiveAgain) {
    exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = :K"), {{"K", cola}});
    // The second argument is true here, unlike in open(), because the product is no longer active;
    // the sale itself sets it active again.
    window->SetProduct(cola, true);
    window->SetQuantityMode(false, false);
    window->FormShow();
    window->onOkClicked();
    ASSERT_NE(window->lastMovement(), 0);
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = :K"), {{"K", cola}}).toString(), "T");
}

TEST_F(ProductSaleTest, ReceiptAndCreditReceiptAsPdf) {
    // Turns on both the sale and the credit receipt and names a printer, all of which the fixture
    // leaves off.
    exec(QStringLiteral(
        "update IBINI set NYOMTATKAJA = 'T', NYOMTATHITEL = 'T', PRINTERBLOKK = 'Blokk' where AZON = 1"));
    // The seller whose address must appear on the receipt; the workstation row points to it after
    // the next update.
    const int seller =
        insert(QStringLiteral("ELADO"),
               {{"NEV", "Klub Kft."}, {"CIM", "Budapest, Fő utca 1."}, {"TEL", "+3611234567"}, {"AKTIV", "T"}});
    exec(QStringLiteral("update IBINI set ELADOAZON = :E where AZON = 1"), {{"E", seller}});
    open(cola);
    type(kSaleQuantity, QStringLiteral("3"));
    pay(kSaleCreditPay, QStringLiteral("12345"));
    window->onOkClicked();
    ASSERT_NE(window->lastMovement(), 0) << ui::Messages::shownTexts().join('|').toStdString();
    // The sale receipt comes first and the credit receipt second; the text checks below rely on
    // this order. 3 × 500 = 1500 appears on both, as no rate was picked.
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(printers, QStringList({"Blokk", "Blokk"}));
    const QString sale = invoicetest::pdfText(receipts[0]);
    for (const char* expected : {"TERMÉK ELADÁS", "Kiss Anna", "(12345)", "Kóla 0,5", "5999000000017", "1500",
                                 "Budapest, Fő utca 1.", "Recepciós Rita", "Köszönjük, máskor is legyen a vendégünk !"})
        EXPECT_TRUE(sale.contains(QString::fromUtf8(expected))) << expected << "\n" << sale.toStdString();
    const QString credit = invoicetest::pdfText(receipts[1]);
    for (const char* expected : {"HITEL FELVÉTEL", "Kiss Anna", "Kóla 0,5", "Hitel", "1500", "Recepciós Rita"})
        EXPECT_TRUE(credit.contains(QString::fromUtf8(expected))) << expected << "\n" << credit.toStdString();
}

TEST_F(ProductSaleTest, KeypadStepsTheQuantityButNotBelowOne) {
    open(cola);
    // Sends the key to the window itself with the keypad modifier, so the step works whichever
    // field has the focus.
    auto key = [this](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::KeypadModifier);
        QCoreApplication::sendEvent(window.get(), &e);
    };
    key(Qt::Key_Plus);
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("2"));
    key(Qt::Key_Minus);
    // The second minus finds the quantity at 1 and leaves it there.
    key(Qt::Key_Minus);
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("1"));
    // 1.5 is above one, so it takes a full step down to 0.5, a quantity the sale rules accept.
    type(kSaleQuantity, QStringLiteral("1.5"));
    key(Qt::Key_Minus);
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("0.5"));
    // The keypad signs never stay in the code field.
    type(kSaleProductCode, QStringLiteral("+59-99"));
    EXPECT_EQ(widget<QLineEdit>(kSaleProductCode)->text(), QStringLiteral("5999"));
}

}  // namespace

namespace {

// The mix composer's "Eladás": one item at the mix total, whatever the product's own quantity;
// the operator's mix rows of the warehouse go with the sale, nobody else's.
TEST_F(ProductSaleTest, MixIsSoldAsOneItemAtItsTotalAndItsRowsGoWithTheSale) {
    const int other = frontdesktest::addOperator(harness(), {{"NEV", "Más Márta"}});
    // A product quantity of 3 differs from the mix's 1, so the test can tell which of the two the
    // window used.
    exec(QStringLiteral("update KAJA set MENNYISEG = 3 where AZON = :K"), {{"K", cola}});
    // Two rows for this operator in warehouse 1, which the sale has to clear, one of the same
    // operator in warehouse 2 and one of another operator in warehouse 1. Each is 2 × 300 = 600,
    // so the two cleared rows make up the 1200 of the mix.
    const std::pair<int, int> rows[] = {{host->op, 1}, {host->op, 1}, {host->op, 2}, {other, 1}};
    for (const auto& [op, warehouse] : rows)
        insert(QStringLiteral("KAJAMIXTEMP"), {{"MENNYISEG", amount("2")},
                                               {"AR", amount("300")},
                                               {"KAJAAZON", cola},
                                               {"ALKAZON", op},
                                               {"RAKTARAZON", warehouse}});
    QString shownQuantity, shownPrice;
    bool locked = false;
    // OpenForMix does not return until the window closes, so the operator's part is queued
    // beforehand and runs inside the window's own event loop. Values are copied out here and
    // checked afterwards.
    QTimer::singleShot(0, [&] {
        shownQuantity = widget<QLineEdit>(kSaleQuantity)->text();
        shownPrice = widget<QLineEdit>(kSalePrice)->text();
        locked = widget<QLineEdit>(kSaleQuantity)->isReadOnly();
        window->onOkClicked();
        // Closes a window that stayed open after a refused sale; otherwise OpenForMix would wait
        // forever and the test would hang instead of failing.
        if (window->isVisible()) window->reject();
    });
    EXPECT_TRUE(window->OpenForMix(cola, dec("1200"))) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(shownQuantity, QStringLiteral("1"));
    EXPECT_EQ(shownPrice, QStringLiteral("1200"));
    EXPECT_TRUE(locked);
    const Row move = lastMove();
    EXPECT_EQ(money(move["MENNYISEG"]), "-1");
    EXPECT_EQ(money(move["KAJAAR"]), "1200");
    EXPECT_EQ(
        count(QStringLiteral("KAJAMIXTEMP"), QStringLiteral("ALKAZON = :A and RAKTARAZON = 1"), {{"A", host->op}}), 0);
    EXPECT_EQ(
        count(QStringLiteral("KAJAMIXTEMP"), QStringLiteral("ALKAZON = :A and RAKTARAZON = 2"), {{"A", host->op}}), 1);
    EXPECT_EQ(count(QStringLiteral("KAJAMIXTEMP"), QStringLiteral("ALKAZON = :A"), {{"A", other}}), 1);
    // The next sale of the window is a product's own again.
    open(cola);
    // Price and quantity come from the product again, 500 and 3, so neither the mix total nor its
    // fixed quantity of 1 is left behind in the window.
    EXPECT_EQ(widget<QLineEdit>(kSalePrice)->text(), QStringLiteral("500"));
    EXPECT_EQ(widget<QLineEdit>(kSaleQuantity)->text(), QStringLiteral("3"));
}

// A refused mix sale keeps the mix for the next try.
TEST_F(ProductSaleTest, RefusedMixSaleKeepsTheMix) {
    QString shownPrice;
    insert(QStringLiteral("KAJAMIXTEMP"), {{"MENNYISEG", amount("2")},
                                           {"AR", amount("300")},
                                           {"KAJAAZON", cola},
                                           {"ALKAZON", host->op},
                                           {"RAKTARAZON", 1}});
    QTimer::singleShot(0, [&] {
        // Paid from a card that holds 1500: refused.
        pay(kSaleMembershipPay, QStringLiteral("12345"));
        // Read after the payment was chosen: picking the member card must keep the mix total of
        // 2000 and not bring back the product's own 500.
        shownPrice = widget<QLineEdit>(kSalePrice)->text();
        window->onOkClicked();
        // The refused sale leaves the window open, so it is closed here to let OpenForMix return.
        // It then returns false, which tells the composer that nothing was sold.
        window->reject();
    });
    EXPECT_FALSE(window->OpenForMix(cola, dec("2000")));
    EXPECT_EQ(shownPrice, QStringLiteral("2000"));
    EXPECT_EQ(count(QStringLiteral("KAJAMIXTEMP"), QStringLiteral("ALKAZON = :A"), {{"A", host->op}}), 1);
}

}  // namespace
