// The goods vouchers list on a real database: every filter alone and the dates, the total
// that follows the list, the row colours, and a voucher's items from both ledgers.
#include "database/Query.h"
#include "frontdesk/products/VoucherList.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <functional>

using namespace kelvora;

namespace {

// A fixed day keeps the filter and colour cases independent of the clock. The vouchers' dates
// below are laid out around it.
const QDate kToday(2026, 12, 15);

// The keys the vouchers window lists for the filter, newest first: its list's own statement.
QList<int> listedVoucherKeys(db::Connection& conn, const VoucherFilter& filter) {
    const VoucherQuery vq = BuildVoucherQuery(filter);
    db::Query q(conn);
    q.setSql(vq.list);
    // The builder returns the statement together with the parameters it needs, so exactly those
    // are bound, whatever filters are set.
    for (auto it = vq.params.cbegin(); it != vq.params.cend(); ++it) q.setParam(it.key(), it.value());
    QList<int> keys;
    // The first column of the list has to stay the voucher's key.
    for (q.open(); !q.eof(); q.next()) keys << q.field(0).toInt();
    return keys;
}

// A voucher's lines as the items window lists them: name, VAT rate (empty when the rate is
// missing) and total.
struct ListedVoucherItem {
    QString name;
    QString vat;
    QString total;
};
QList<ListedVoucherItem> listedVoucherItems(db::Connection& conn, int voucher) {
    db::Query q(conn);
    q.setSql(VoucherItemsSql());
    q.setParam(QStringLiteral("azon"), voucher);
    QList<ListedVoucherItem> items;
    // Columns are read by position: 0 is the name, 4 the VAT rate and 5 the total. A null rate
    // becomes an empty string. Reordering the columns of VoucherItemsSql breaks this reader.
    for (q.open(); !q.eof(); q.next())
        items.push_back(
            {q.field(0).toString(), q.field(4).toString(), q.field(5).value<db::Decimal>().rescaled(0).toString()});
    return items;
}

// The eight vouchers are built so that a filter case can single some of them out by label. Most
// differ from A in the one property that a filter looks at.
class VoucherListTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        firstSupplier = insert(QStringLiteral("BESZALLITO"), {{"MEGNEV", "Első Kft."}});
        const int secondSupplier = insert(QStringLiteral("BESZALLITO"), {{"MEGNEV", "Második Bt."}});
        //       label  kind supplier payment unit settled       posted             amount invoice note active
        voucher("A", 1, firstSupplier, 1, 1, "2026-12-10", "2026-12-10 10:00", 100, "SZ-1", "első", "T");
        // The one voucher with no settlement date, and the only one with payment mode 2, so it
        // answers both of those filters.
        voucher("B", 1, secondSupplier, 2, 1, nullptr, "2026-12-09 10:00", 250, "SZ-2", "", "T");
        voucher("C", 2, firstSupplier, 1, 1, "2026-12-10", "2026-12-08 10:00", 7, "C1", "", "T");
        voucher("D", 1, firstSupplier, 1, 1, "2026-12-10", "2026-12-07 10:00", 8, "D1", "", "F");
        // Settled in November but posted in December: it drops out of the default list because the
        // from date is held against the settlement date.
        voucher("E", 1, firstSupplier, 1, 1, "2026-11-20", "2026-12-06 10:00", 16, "E1", "", "T");
        // Settled within the range but posted the day after kToday: it drops out because the to
        // date is held against the posting time.
        voucher("F", 1, firstSupplier, 1, 1, "2026-12-10", "2026-12-16 08:00", 32, "F1", "", "T");
        // Its supplier is gone: the voucher stays listed.
        voucher("G", 1, 999, 1, 1, "2026-12-10", "2026-12-05 10:00", 64, "G1", "", "T");
        voucher("H", 1, firstSupplier, 1, 2, "2026-12-10", "2026-12-04 10:00", 128, "H1", "", "T");
    }
    void voucher(const char* label, int kind, int supplier, int payment, int unit, const char* settled,
                 const char* posted, int amount, const char* invoice, const char* note, const char* active) {
        // Keys run from 100 in the order of the calls, so A is 100 and H is 107. The items test
        // relies on A being 100, so new vouchers belong at the end.
        const int key = 100 + static_cast<int>(keys.size());
        exec(QStringLiteral("insert into BEVJEGY (AZON, JEGYEKAZON, BESZALLITOAZON, RAKTARAZON, FIZMODAZON, EGYSEGAZON,"
                            " ELSZAMOLMODAZON, ALKAZON, SZAMLATELJDATUM, DATUM, OSSZEG, BEVJEGYSZAM, MEGJEGY, AKTIV)"
                            " values (:A, :J, :B, 1, :F, :E, 2, :K, :T, :D, :O, :S, :M, :AK)"),
             {{"A", key},
              {"J", kind},
              {"B", supplier},
              {"F", payment},
              {"E", unit},
              {"K", anna},
              {"T", settled ? QVariant(QDate::fromString(QString::fromLatin1(settled), Qt::ISODate)) : QVariant()},
              {"D", QDateTime::fromString(QString::fromLatin1(posted), QStringLiteral("yyyy-MM-dd HH:mm"))},
              {"O", amount},
              {"S", QString::fromUtf8(invoice)},
              {"M", QString::fromUtf8(note)},
              {"AK", QString::fromLatin1(active)}});
        keys[key] = QString::fromLatin1(label);
        amounts[key] = amount;
    }
    std::map<int, QString> keys;
    std::map<int, int> amounts;
    int firstSupplier = 0;
};

struct FilterCase : NamedCase {
    // A function and not a ready filter, because the cases are built before any test runs and the
    // supplier's key is known only after SetUp.
    std::function<void(VoucherFilter&, int firstSupplier)> set;
    const char* listed;  // labels, newest first
};

class VoucherFilters : public VoucherListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(VoucherFilters, ListOnlyTheMatchingVouchersWithTheirTotal) {
    VoucherFilter filter;
    // The cases start from this range and from the filter's defaults, which keep out C for its
    // kind and D as inactive.
    filter.from = QDate(2026, 12, 1);
    filter.to = kToday;
    GetParam().set(filter, firstSupplier);
    VoucherList list(dm->connection());
    QString listed;
    int total = 0;
    for (int key : listedVoucherKeys(dm->connection(), filter)) {
        // at() throws for a key the fixture did not add, so a stray voucher in the list can't pass
        // unnoticed.
        listed += keys.at(key);
        total += amounts.at(key);
    }
    EXPECT_EQ(listed, QString::fromLatin1(GetParam().listed));
    // The total comes from a separate call, so it is compared with the sum of the listed amounts.
    // For the dates alone that is 100 + 250 + 64 + 128 = 542.
    EXPECT_EQ(list.Total(filter).rescaled(0).toString(), QString::number(total));
}

// DatesAlone is the base for the rest: B is in it because having no settlement date exempts it
// from the from date, as the last case confirms with a from date in 2027. EarlierFromDate shows
// that the from date is inclusive, since E was settled on that very day. ToDateTakesTheWholeDay
// lets in F, posted at 08:00 on the last day. The amount 250.0000 has to match a stored 250.
const FilterCase kFilters[] = {
    {{"DatesAlone"}, [](VoucherFilter&, int) {}, "ABGH"},
    {{"IssueKind"}, [](VoucherFilter& f, int) { f.kind = 2; }, "C"},
    {{"InactiveOnly"}, [](VoucherFilter& f, int) { f.active = false; }, "D"},
    {{"UnpaidOnly"}, [](VoucherFilter& f, int) { f.unpaidOnly = true; }, "B"},
    {{"PaymentMode"}, [](VoucherFilter& f, int) { f.paymentMode = 2; }, "B"},
    {{"Unit"}, [](VoucherFilter& f, int) { f.unit = 2; }, "H"},
    {{"AccountingMode"}, [](VoucherFilter& f, int) { f.accountingMode = 3; }, ""},
    {{"Supplier"}, [](VoucherFilter& f, int first) { f.supplier = first; }, "AH"},
    {{"Amount"}, [](VoucherFilter& f, int) { f.amount = *db::Decimal::parse(QStringLiteral("250.0000")); }, "B"},
    {{"InvoiceNumberPart"}, [](VoucherFilter& f, int) { f.invoiceNumber = QStringLiteral("Z-"); }, "AB"},
    {{"NotePart"}, [](VoucherFilter& f, int) { f.note = QStringLiteral("lső"); }, "A"},
    {{"ToDateTakesTheWholeDay"}, [](VoucherFilter& f, int) { f.to = QDate(2026, 12, 16); }, "FABGH"},
    {{"EarlierFromDate"}, [](VoucherFilter& f, int) { f.from = QDate(2026, 11, 20); }, "ABEGH"},
    {{"UnpaidListedForAnyFromDate"},
     [](VoucherFilter& f, int) {
         f.from = QDate(2027, 1, 1);
         f.unpaidOnly = true;
     },
     "B"},
};
INSTANTIATE_TEST_SUITE_P(VoucherList, VoucherFilters, ::testing::ValuesIn(kFilters), CaseName());

struct ColourCase : NamedCase {
    bool active;
    const char* payment;
    const char* settled;  // "" for none
    const char* due;      // "" for none
    // Whether the cell being coloured is the due date's own, as an overdue voucher turns red there
    // alone.
    bool dueCell;
    QColor colour;
};

// The colour is a plain function of the row, the cell and the day, so these cases need no
// database.
class VoucherColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VoucherColours, FollowActivePaymentAndTheDueDate) {
    const ColourCase& c = GetParam();
    const auto date = [](const char* text) {
        // An empty text becomes a null value, which is how a row without that date looks. The
        // pointer itself must not be null, since it is dereferenced.
        return *text ? QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate)) : QVariant();
    };
    const VoucherRowState row{c.active, QString::fromLatin1(c.payment), date(c.settled), date(c.due)};
    EXPECT_EQ(VoucherTextColour(row, c.dueCell, kToday), c.colour);
}

// Defined ahead of the table because the table copies it, and objects in one source file are
// initialised from top to bottom.
const QColor kMaroon(128, 0, 0);
// The cases fix the precedence: inactive wins over an overdue date, and cash wins over any date.
// For the other payments 14 December is overdue on 15 December, while a voucher due on the 15th is
// not. A settlement date cancels an overdue one, and an unsettled voucher with no due date is
// treated as overdue.
const ColourCase kColours[] = {
    {{"InactiveIsSilver"}, false, "au", "", "2026-12-01", true, QColor(Qt::lightGray)},
    {{"CashIsBlueWhateverItsDates"}, true, "kp", "", "2026-12-01", true, QColor(Qt::blue)},
    {{"TransferOverdueDueCellIsRed"}, true, "au", "", "2026-12-14", true, QColor(Qt::red)},
    {{"TransferOverdueOtherCellIsMaroon"}, true, "au", "", "2026-12-14", false, kMaroon},
    {{"ChequeDueTodayIsMaroon"}, true, "cs", "", "2026-12-15", true, kMaroon},
    {{"SettledIsMaroon"}, true, "bz", "2026-12-15", "2026-12-01", true, kMaroon},
    {{"NoDueDateCountsAsOverdue"}, true, "au", "", "", true, QColor(Qt::red)},
};
INSTANTIATE_TEST_SUITE_P(VoucherList, VoucherColours, ::testing::ValuesIn(kColours), CaseName());

TEST_F(VoucherListTest, ItemsComeFromBothLedgersAndAnUnknownVatRateKeepsTheItem) {
    const int cola = product(QStringLiteral("Kóla"));
    const int water = product(QStringLiteral("Víz"));
    // One statement serves both ledgers, with the table's name filled in for %1. Both lines hang
    // on voucher 100, the first that SetUp adds.
    const QString line = QStringLiteral(
        "insert into %1 (AZON, KAJAAZON, MENNYISEG, KAJAAR, MERTEKEAZON, AFAKULCSAZON, BEVJEGYAZON)"
        " values (:A, :K, :M, :P, 1, :V, 100)");
    exec(line.arg(QStringLiteral("KTORZS")), {{"A", 9001}, {"K", cola}, {"M", 2}, {"P", 150}, {"V", 6}});
    // No VAT rate has the key 999, so a plain join to the rates would lose this line. It has to
    // stay, with an empty rate.
    exec(line.arg(QStringLiteral("KTOROL")), {{"A", 9002}, {"K", water}, {"M", 3}, {"P", 40}, {"V", 999}});
    // The rate's name is read from the database, so the test doesn't depend on how it is worded
    // there.
    const QString rate = value(QStringLiteral("select MEGNEV from AFAKULCS where AZON = 6")).toString();
    const QList<ListedVoucherItem> items = listedVoucherItems(dm->connection(), 100);
    // An assertion, because the checks below index into the list. The totals they expect are 2 ×
    // 150 = 300 and 3 × 40 = 120.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("Kóla"));
    EXPECT_EQ(items[0].vat, rate);
    EXPECT_EQ(items[0].total, "300");
    EXPECT_EQ(items[1].name, QStringLiteral("Víz"));
    EXPECT_TRUE(items[1].vat.isEmpty());
    EXPECT_EQ(items[1].total, "120");
}

}  // namespace
