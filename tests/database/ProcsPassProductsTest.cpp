// The products that come with a pass type, sold with the pass by the sale procedure and
// taken back with a pass deleted as sold in error: the product lines and receipts, the stock
// of the warehouse the sale names, the member's card and credit, the till report in all and
// by each mode and the closing summary all tell the same sale.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>

using testsupport::Row;
using testsupport::Rows;

namespace pass_type_products_sql {

QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
std::string whole(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString().toStdString(); }

QString cellText(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("null");
    if (v.metaType() == QMetaType::fromType<db::Decimal>()) return v.value<db::Decimal>().toString();
    if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

// Rows as text, one a line, each column named; a failed comparison prints what differs.
QString tableText(const QString& table, const Rows& rows, const QStringList& leftOut = {}) {
    QStringList out;
    for (const Row& r : rows) {
        QStringList cells;
        for (auto it = r.constBegin(); it != r.constEnd(); ++it)
            if (!leftOut.contains(it.key())) cells << it.key() + QLatin1Char('=') + cellText(it.value());
        out << table + QStringLiteral(": ") + cells.join(QStringLiteral(", "));
    }
    return out.join(QLatin1Char('\n'));
}

// A split sale's parts by payment mode, in the order the split dialog writes them.
using Parts = QList<std::pair<int, int>>;

struct PaymentCase : NamedCase {
    int mode;
    Parts parts;  // "Vegyes": the parts as typed, covering the pass and its products
    // What each mode's till takes and the closing summary's paid amount by mode name.
    QMap<int, int> till;
    QMap<QString, int> summary;
};

class ProcsPassProductsTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // The workstation whose till report switches ask for everything.
        call("PROC_IBINI_BESZURAS", {{"MEGNEV", "1.gép"}, {"MEGJEGY", "pult"}, {"ALKAZON", 1}});
        exec(
            "update IBINI set KASSZABERLET = 'T', KASSZANAPIJEGY = 'T', KASSZAKAJA = 'T', KASSZATANFOLYAM = 'T', "
            "KASSZAOKTATOK = 'T', KASSZAEGYEB = 'T', KASSZADOLGOZO = 'T', KASSZAKASSZA = 'T', "
            "KASSZAVALTOKASSZA = 'T', KASSZABEVETEL = 'T', KASSZAKIADAS = 'T', KASSZAMIND = 'T', "
            "KASSZAOSSZESEN = 'T' where AZON = 1");
        type_ = insert(
            "BERLETEK",
            {{"MEGNEV", "Fallabda 10 óra"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AFAKULCSAZON", 6}, {"AR", 10000}});
        drink_ = product("Izotóniás ital", 6);
        towel_ = product("Törölköző", 5);
        // The pass-type editor's "Bérlethezjár" rows.
        call("PROC_BERLETHEZKAJA_BESZURAS",
             {{"BAZON", type_}, {"KAZON", drink_}, {"MENNYISEG", amount("1")}, {"AR", amount("690")}, {"ALKAZON", 1}});
        call("PROC_BERLETHEZKAJA_BESZURAS",
             {{"BAZON", type_}, {"KAZON", towel_}, {"MENNYISEG", amount("2")}, {"AR", amount("500")}, {"ALKAZON", 1}});
        shop_ = insert("RAKTAR", {{"MEGNEV", "Büfé"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        for (int p : {drink_, towel_}) {
            call("PROC_RAKTARKESZLET_SOR", {{"KAJAAZON", p}, {"RAKTARAZON", shop_}, {"ALKAZON", 1}});
            exec("update RAKTARKESZLET set MENNYISEG = 20 where KAJAAZON = :K", {{"K", p}});
        }
        member_ = insert("TAGOK", {{"NEV", "Labda Lili"},
                                   {"EAN", "00077"},
                                   {"AKTIV", "T"},
                                   {"OSSZEG", 50000},
                                   {"HITELOSSZEG", 0},
                                   {"HITELKERET", 100000}});
    }
    int product(const char* name, int vat) {
        return call("PROC_KAJA_BESZURAS", {{"MEGNEV", name},
                                           {"AFAKULCSAZON", vat},
                                           {"KAJACSOPAZON", 1},
                                           {"MERTEKEAZON", 1},
                                           {"AR", amount("800")},
                                           {"BESZERAR", amount("100")},
                                           {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    }
    // The sale as the pass-sale window records it, from the shop's warehouse; a card sale's
    // price taken from Lili's card first.
    Row sell(int mode, int type = 0) {
        if (mode == 3) call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", member_}, {"OSSZEG", -10000}});
        return call("PROC_BTORZS_BESZURAS", {{"MENNYISEG", 1},
                                             {"BERLETEKAZON", type ? type : type_},
                                             {"ALKALOM", 10},
                                             {"FIZMODAZON", mode},
                                             {"TAGSAGIAZON", mode == 3 ? QVariant(member_) : QVariant()},
                                             {"HITELTAGAZON", mode == 4 ? QVariant(member_) : QVariant()},
                                             {"LEJARDATUM", today().addDays(30)},
                                             {"ERVDATUM", today()},
                                             {"ERVDATUMIG", today().addDays(30)},
                                             {"VASMODAZON", 1},
                                             {"TAGOKAZON", member_},
                                             {"EAN", "00077"},
                                             {"RAKTARAZON", shop_},
                                             {"BERLETAR", 10000},
                                             {"KAMATAZON", 1},
                                             {"EGYSEGAZON", 1},
                                             {"ALKAZON", 1}});
    }
    // The split dialog's parts written against the pass (a card part from Lili's card), then
    // the products' share moved onto their receipts, as the sale's recording does.
    void payInParts(int pass, const Parts& parts) {
        for (const auto& [mode, part] : parts) {
            if (mode == 3) call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", member_}, {"OSSZEG", -part}});
            call("PROC_EFTORZS_BESZURAS", {{"BTORZSAZON", pass},
                                           {"FIZMODAZON", mode},
                                           {"OSSZEG", part},
                                           {"NAPIJEGYES", "F"},
                                           {"VASMODAZON", 1},
                                           {"TAGOKAZON", mode == 3 ? QVariant(member_) : QVariant()},
                                           {"ALKAZON", 1}});
        }
        call("PROC_EFTORZS_BERLETHEZKAJA", {{"BTORZSAZON", pass}});
    }
    // The till of a day (today unless named) in all or in one mode.
    std::string till(const QVariant& mode, QDate day = {}) {
        if (!day.isValid()) day = today();
        exec("update IBINI set KASSZAFIZMOD = :M where AZON = 1", {{"M", mode}});
        const Rows r =
            select("PROC_KASSZA", {{"DATUMTOL", day}, {"DATUMIG", day.addDays(1)}, {"IBINIAZON", 1}, {"ALKAZON", 1}});
        return r.isEmpty() ? "0" : whole(r.last()["OSSZEG"]);
    }
    // The closing summary's paid amounts by line, lines of 0 left out.
    QMap<QString, std::string> summary() {
        QMap<QString, std::string> out;
        for (const Row& r :
             select("PROC_KASSZA_RENDJEGY",
                    {{"MELYIK", 1}, {"DATUMTOL", today()}, {"DATUMIG", today()}, {"IBINIAZON", 1}, {"ALKAZON", 1}}))
            if (whole(r["FIZETVEOSSZEG"]) != "0") out.insert(r["MEGNEV"].toString(), whole(r["FIZETVEOSSZEG"]));
        return out;
    }
    std::string stock(int productId, int warehouse) {
        return whole(value("select sum(MENNYISEG) from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R",
                           {{"K", productId}, {"R", warehouse}}));
    }
    std::string member(const char* column) {
        return whole(
            value(QStringLiteral("select %1 from TAGOK where AZON = :T").arg(QLatin1String(column)), {{"T", member_}}));
    }
    // Every figure the day is reckoned by, as one text a failed comparison prints.
    QString dayFigures() {
        QStringList out;
        for (const QVariant& mode : {QVariant(), QVariant(1), QVariant(2), QVariant(3), QVariant(4), QVariant(9)})
            out << QStringLiteral("till %1: %2")
                       .arg(mode.isNull() ? QStringLiteral("all") : mode.toString(),
                            QString::fromStdString(till(mode)));
        const QMap<QString, std::string> s = summary();
        for (auto it = s.constBegin(); it != s.constEnd(); ++it)
            out << QStringLiteral("summary %1: %2").arg(it.key(), QString::fromStdString(it.value()));
        out << QStringLiteral("stock %1+%2 / %3+%4")
                   .arg(QString::fromStdString(stock(drink_, 1)), QString::fromStdString(stock(drink_, shop_)),
                        QString::fromStdString(stock(towel_, 1)), QString::fromStdString(stock(towel_, shop_)));
        out << QStringLiteral("card %1, credit %2")
                   .arg(QString::fromStdString(member("OSSZEG")), QString::fromStdString(member("HITELOSSZEG")));
        return out.join(QLatin1Char('\n'));
    }
    // The shop's product report of today: what was sold from it and its stock.
    QString productReport() {
        exec("update IBINI set KASSZAFIZMOD = null where AZON = 1");
        return tableText(QStringLiteral("PROC_KASSZA_KAJA"),
                         select("PROC_KASSZA_KAJA", {{"DATUMTOL", today()},
                                                     {"DATUMIG", today().addDays(1)},
                                                     {"RAKTARAZON", shop_},
                                                     {"IBINIAZON", 1},
                                                     {"ALKAZON", 1}}));
    }
    // Every row a pass sale writes or moves, keys and all: the passes, the credit lines, the
    // product lines, the stock, the receipts and their lines (a receipt line without its key:
    // the deletion takes it, the restore writes it again), the split parts, the cash ledger, the
    // members' cards and debts; then the day's figures and the shop's product report.
    QString saleRows() {
        QStringList out;
        out << tableText(QStringLiteral("BTORZS"), rows("select * from BTORZS order by AZON"))
            << tableText(QStringLiteral("HTORZS"), rows("select * from HTORZS order by AZON"))
            << tableText(QStringLiteral("KTORZS"), rows("select * from KTORZS order by AZON"))
            << tableText(QStringLiteral("RAKTARKESZLET"), rows("select * from RAKTARKESZLET order by AZON"))
            << tableText(QStringLiteral("RENDJEGY"), rows("select * from RENDJEGY where AZON > 1 order by AZON"))
            << tableText(QStringLiteral("KMTORZS"), rows("select * from KMTORZS order by RENDJEGYAZON, KAJAAZON"),
                         {QStringLiteral("AZON")})
            << tableText(QStringLiteral("EFTORZS"), rows("select * from EFTORZS order by AZON"))
            << tableText(QStringLiteral("TTORZS"), rows("select * from TTORZS order by AZON"))
            << tableText(QStringLiteral("TAGOK"), rows("select AZON, OSSZEG, HITELOSSZEG from TAGOK order by AZON"))
            << dayFigures() << productReport();
        return out.join(QLatin1Char('\n'));
    }
    int type_ = 0, drink_ = 0, towel_ = 0, shop_ = 0, member_ = 0;
};

class ProcsPassProductsPaymentTest : public ProcsPassProductsTest, public ::testing::WithParamInterface<PaymentCase> {};

// A 10000 pass with a drink (1 × 690) and two towels (2 × 500): 11690 in all.
TEST_P(ProcsPassProductsPaymentTest, ProductsAreSoldInThePassesModeAndGoBackWithIt) {
    const PaymentCase& c = GetParam();
    const QString before = dayFigures();

    const Row out = sell(c.mode);
    const int pass = out["AZONOSITO"].toInt();
    if (c.mode == 9) payInParts(pass, c.parts);
    EXPECT_EQ(out["BESZURVA"].toString(), "I");
    EXPECT_EQ(out["OSSZAR"].toLongLong(), 11690);

    // Each product a sold line of its own receipt, as the single product sale writes it.
    const Rows lines = rows(
        "select KT.KAJAAZON, KT.MENNYISEG, KT.KAJAAR, KT.FIZMODAZON, KT.AFAKULCSAZON, KT.RAKTARAZON, KT.TAGSAGIAZON, "
        "KT.HITELTAGAZON, R.OSSZEG, R.FIZMODAZON as RFM, R.AKTIV, (select count(*) from KMTORZS KM where "
        "KM.RENDJEGYAZON = R.AZON) as SOROK from KTORZS KT join RENDJEGY R on R.AZON = KT.RENDJEGYAZON "
        "where KT.BTORZSAZON = :B order by KT.AZON",
        {{"B", pass}});
    ASSERT_EQ(lines.size(), 2);
    const std::tuple<int, const char*, const char*, int> expected[] = {{drink_, "-1", "690", 6},
                                                                       {towel_, "-2", "1000", 5}};
    for (int i = 0; i < 2; ++i) {
        const Row& l = lines[i];
        const auto& [kaja, quantity, receipt, vat] = expected[i];
        EXPECT_EQ(l["KAJAAZON"].toInt(), kaja);
        EXPECT_EQ(whole(l["MENNYISEG"]), quantity);
        EXPECT_EQ(whole(l["OSSZEG"]), receipt);
        EXPECT_EQ(l["FIZMODAZON"].toInt(), c.mode);
        EXPECT_EQ(l["RFM"].toInt(), c.mode);
        EXPECT_EQ(l["AFAKULCSAZON"].toInt(), vat);
        EXPECT_EQ(l["RAKTARAZON"].toInt(), shop_);
        EXPECT_EQ(l["AKTIV"].toString(), "F");
        EXPECT_EQ(l["SOROK"].toInt(), 1);
        EXPECT_EQ(l["TAGSAGIAZON"].toInt(), c.mode == 3 ? member_ : 0);
        EXPECT_EQ(l["HITELTAGAZON"].toInt(), c.mode == 4 ? member_ : 0);
    }
    // Taken from the warehouse the sale names only.
    EXPECT_EQ(stock(drink_, shop_), "19");
    EXPECT_EQ(stock(towel_, shop_), "18");
    EXPECT_EQ(stock(drink_, 1), "20");
    EXPECT_EQ(member("OSSZEG"), c.mode == 3 ? "38310" : c.mode == 9 && c.parts.contains({3, 5690}) ? "44310" : "50000");
    EXPECT_EQ(member("HITELOSSZEG"), c.mode == 4 ? "11690" : "0");

    // The till in all, and every mode's parts adding up to it.
    EXPECT_EQ(till({}), "11690");
    int modes = 0;
    for (const QVariant& mode : {QVariant(1), QVariant(2), QVariant(3), QVariant(4), QVariant(7), QVariant(14)}) {
        const std::string taken = till(mode);
        EXPECT_EQ(taken, std::to_string(c.till.value(mode.toInt()))) << "mode " << mode.toInt();
        modes += std::stoi(taken);
    }
    EXPECT_EQ(modes, 11690);
    // The closing summary counts the products' receipts by the modes they were paid in.
    QMap<QString, std::string> expectedSummary;
    for (auto it = c.summary.constBegin(); it != c.summary.constEnd(); ++it)
        expectedSummary.insert(it.key(), std::to_string(it.value()));
    expectedSummary.insert(QStringLiteral("Izotóniás ital"), "690");
    expectedSummary.insert(QStringLiteral("Törölköző"), "1000");
    expectedSummary.insert(QStringLiteral("Összes Bevétel"), "1690");
    if (c.summary.contains(QStringLiteral("Készpénz")))
        expectedSummary.insert(QStringLiteral("Záró Készpénz"), std::to_string(c.summary[QStringLiteral("Készpénz")]));
    EXPECT_EQ(summary(), expectedSummary);

    // Sold in error and deleted, the day is as it was before the sale.
    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    EXPECT_EQ(dayFigures(), before);
    EXPECT_EQ(count("KTORZS", "BTORZSAZON = :B", {{"B", pass}}), 0);
    EXPECT_EQ(count("HTORZS"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProcsPassProductsPaymentTest,
    ::testing::Values(PaymentCase{{"Cash"}, 1, {}, {{1, 11690}}, {{"Készpénz", 1690}}},
                      PaymentCase{{"Transfer"}, 2, {}, {{2, 11690}}, {{"Átutalás", 1690}}},
                      PaymentCase{{"MemberCard"}, 3, {}, {{3, 11690}}, {{"Tagsági", 1690}}},
                      PaymentCase{{"Credit"}, 4, {}, {{4, 11690}}, {{"Hitel", 1690}}},
                      // The products take their share from the first parts written: the cash.
                      PaymentCase{
                          {"SplitCashFirst"}, 9, {{1, 6000}, {3, 5690}}, {{1, 6000}, {3, 5690}}, {{"Készpénz", 1690}}},
                      // A first part smaller than the products: the drink from the voucher, the
                      // towels 310 from it and 690 from the card.
                      PaymentCase{{"SplitOverTwoParts"},
                                  9,
                                  {{7, 1000}, {3, 5690}, {1, 5000}},
                                  {{1, 5000}, {3, 5690}, {7, 1000}},
                                  {{"Üdülési csekk", 1000}, {"Tagsági", 690}}}),
    CaseName());

TEST_F(ProcsPassProductsTest, SplitPartsThatPayOnlyThePassAreRefusedWholly) {
    const int pass = sell(9)["AZONOSITO"].toInt();
    call("PROC_EFTORZS_BESZURAS", {{"BTORZSAZON", pass}, {"FIZMODAZON", 1}, {"OSSZEG", 10000}, {"ALKAZON", 1}});
    const db::DbError refused = callRefused("PROC_EFTORZS_BERLETHEZKAJA", {{"BTORZSAZON", pass}});
    EXPECT_TRUE(refused.isException(QStringLiteral("E_BERLETHEZKAJA_VEGYES"))) << refused.what();
    EXPECT_EQ(whole(value("select sum(OSSZEG) from EFTORZS where BTORZSAZON = :B", {{"B", pass}})), "10000");
    EXPECT_EQ(count("EFTORZS", "KTORZSAZON is not null"), 0);
}

// A pass that ran out and is deleted keeps what was sold with it: the drink was drunk.
TEST_F(ProcsPassProductsTest, PassDeletedAsExpiredKeepsItsProducts) {
    const int pass = sell(1)["AZONOSITO"].toInt();
    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "F"}});
    EXPECT_EQ(count("KTORZS", "BTORZSAZON = :B", {{"B", pass}}), 2);
    EXPECT_EQ(stock(drink_, shop_), "19");
    EXPECT_EQ(till({}), "11690");
}

struct NoProductsCase : NamedCase {
    bool dayTicket;
    bool withProducts;
};

class ProcsPassNoProductsTest : public ProcsPassProductsTest, public ::testing::WithParamInterface<NoProductsCase> {};

// A type without products, and a day-ticket type even with products (its window sells the
// ticket alone): the sale is written alone and answered 'T'.
TEST_P(ProcsPassNoProductsTest, SaleWithoutProductsWritesThePassAlone) {
    const int type = insert("BERLETEK", {{"MEGNEV", "Szauna"},
                                         {"NAPIJEGY", GetParam().dayTicket ? "T" : "F"},
                                         {"AKTIV", "T"},
                                         {"AFAKULCSAZON", 6},
                                         {"AR", 10000}});
    if (GetParam().withProducts)
        call("PROC_BERLETHEZKAJA_BESZURAS",
             {{"BAZON", type}, {"KAZON", drink_}, {"MENNYISEG", amount("1")}, {"AR", amount("690")}, {"ALKAZON", 1}});
    const Row out = sell(1, type);
    EXPECT_EQ(out["BESZURVA"].toString(), "T");
    EXPECT_EQ(out["OSSZAR"].toLongLong(), 10000);
    EXPECT_EQ(count("KTORZS"), 0);
    EXPECT_EQ(count("RENDJEGY", "AZON > 1"), 0);
    EXPECT_EQ(stock(drink_, shop_), "20");
}

INSTANTIATE_TEST_SUITE_P(Types, ProcsPassNoProductsTest,
                         ::testing::Values(NoProductsCase{{"PassWithoutProducts"}, false, false},
                                           NoProductsCase{{"DayTicketWithProducts"}, true, true}),
                         CaseName());

// ---------------------------------------------------------------------------
// A pass deleted as sold in error and restored.

struct RestoreCase : NamedCase {
    int mode;
    Parts parts;  // "Vegyes"
};

class ProcsPassRestoreTest : public ProcsPassProductsTest, public ::testing::WithParamInterface<RestoreCase> {};

// The 11690 sale of a pass with a drink and two towels from the shop, deleted as sold in error
// and restored: every row is again as the sale left it.
TEST_P(ProcsPassRestoreTest, RestoredPassIsWholeAgain) {
    const RestoreCase& c = GetParam();
    const QString unsold = productReport();
    const int pass = sell(c.mode)["AZONOSITO"].toInt();
    if (c.mode == 9) payInParts(pass, c.parts);
    const QString sold = saleRows();

    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    // The product lines are kept with the warehouse they came from, and move nothing.
    EXPECT_EQ(count("KTOROL", "BTORZSAZON = :B and HIBAS = 'T' and RAKTARAZON = :R", {{"B", pass}, {"R", shop_}}), 2);
    EXPECT_EQ(stock(drink_, shop_), "20");
    EXPECT_EQ(stock(towel_, shop_), "20");
    EXPECT_EQ(till({}), "0");
    EXPECT_EQ(productReport(), unsold);
    EXPECT_EQ(member("HITELOSSZEG"), "0");

    call("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    EXPECT_EQ(saleRows(), sold);
    EXPECT_EQ(count("BTOROL") + count("KTOROL") + count("HTOROL"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ProcsPassRestoreTest,
                         ::testing::Values(RestoreCase{{"Cash"}, 1, {}}, RestoreCase{{"Credit"}, 4, {}},
                                           RestoreCase{{"MemberCard"}, 3, {}},
                                           // Vouchers, card and cash: the card pays part of the towels.
                                           RestoreCase{{"Split"}, 9, {{7, 1000}, {3, 5690}, {1, 5000}}}),
                         CaseName());

// Sold yesterday, and the seller's till of yesterday is closed: the restore leaves that day as
// it stands and books the sale on the seller's till of today, in its payment mode, as sold now;
// while today's till is closed too, the pass is not restored and nothing changes.
TEST_F(ProcsPassProductsTest, PassOfAClosedTillDayIsRestoredIntoTodaysTill) {
    const int pass = sell(1)["AZONOSITO"].toInt();
    const QDateTime yesterday = databaseNow().addDays(-1);
    for (const char* sql :
         {"update BTORZS set DATUM = :D", "update KTORZS set DATUM = :D", "update KMTORZS set DATUM = :D",
          "update RENDJEGY set DATUM = :D, FIZDATUM = :D where AZON > 1"})
        exec(sql, {{"D", yesterday}});
    insert("ASTAT", {{"ALKAZON", 1}, {"BELEPDATUM", yesterday.date()}, {"KASSZANYITVA", "F"}, {"KASSZAZARVA", "T"}});
    ASSERT_EQ(till({}, yesterday.date()), "11690");
    Row sold = row("select * from BTORZS where AZON = :B", {{"B", pass}});

    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    const std::string closedDay = till({}, yesterday.date());

    const int todays =
        insert("ASTAT", {{"ALKAZON", 1}, {"BELEPDATUM", today()}, {"KASSZANYITVA", "F"}, {"KASSZAZARVA", "T"}});
    const db::DbError refused = callRefused("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    EXPECT_TRUE(refused.isException(QStringLiteral("E_BTOROL_KASSZA_ZARVA"))) << refused.what();
    EXPECT_EQ(count("BTOROL", "AZON = :B", {{"B", pass}}), 1);
    EXPECT_EQ(count("KTOROL", "HIBAS = 'T'"), 2);
    EXPECT_EQ(stock(drink_, shop_), "20");

    exec("update ASTAT set KASSZAZARVA = 'F' where AZON = :A", {{"A", todays}});
    const QDateTime restoring = databaseNow();
    call("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    EXPECT_EQ(till({}, yesterday.date()), closedDay);
    EXPECT_EQ(till({}), "11690");
    EXPECT_EQ(till(1), "11690");
    EXPECT_EQ(stock(drink_, shop_), "19");
    EXPECT_EQ(stock(towel_, shop_), "18");
    EXPECT_EQ(count("KTORZS", "BTORZSAZON = :B and DATUM >= :T", {{"B", pass}, {"T", restoring}}), 2);
    Row again = row("select * from BTORZS where AZON = :B", {{"B", pass}});
    EXPECT_GE(again.take(QStringLiteral("DATUM")).toDateTime(), restoring);
    sold.remove(QStringLiteral("DATUM"));
    EXPECT_EQ(tableText(QStringLiteral("BTORZS"), {again}), tableText(QStringLiteral("BTORZS"), {sold}));
}

// Two desks restoring one pass at once: the second is told to retry while the first's restore
// is open; retried once it is in, it finds nothing left to restore, so nothing comes back twice.
TEST_F(ProcsPassProductsTest, TwoDesksRestoringOnePassBringItBackOnce) {
    const int pass = sell(4)["AZONOSITO"].toInt();
    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    const std::unique_ptr<db::Connection> deskB = connectAgain();
    testsupport::ProcedureHarness b(*deskB);

    harness().callPending("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    const db::DbError busy = b.callRefused("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    EXPECT_TRUE(busy.isLockConflict()) << busy.message().toStdString();
    deskB->rollbackRetaining();
    db().commitRetaining();
    b.call("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});

    EXPECT_EQ(count("BTORZS", "AZON = :B", {{"B", pass}}), 1);
    EXPECT_EQ(count("KTORZS", "BTORZSAZON = :B", {{"B", pass}}), 2);
    EXPECT_EQ(count("HTORZS"), 3);
    EXPECT_EQ(stock(drink_, shop_), "19");
    EXPECT_EQ(stock(towel_, shop_), "18");
    EXPECT_EQ(member("HITELOSSZEG"), "11690");
}

// A pass deleted as sold in error by the version whose deletion dropped its product and open
// credit lines, listed by the upgrade. Restored only when that deletion took nothing: then it
// comes back whole; else it is refused by name and nothing is written.
struct OldDeletionCase : NamedCase {
    int mode;
    Parts parts;        // "Vegyes"
    bool withProducts;  // its type comes with the drink and the towels
    bool settled;       // its credit line was settled before the deletion
    bool restored;
};

class ProcsPassOldDeletionTest : public ProcsPassProductsTest, public ::testing::WithParamInterface<OldDeletionCase> {
protected:
    QString archive() {
        return tableText(QStringLiteral("BTOROL"), rows("select * from BTOROL order by AZON")) + QLatin1Char('\n') +
               tableText(QStringLiteral("BTOROLREGI"), rows("select * from BTOROLREGI order by AZON"));
    }
};

TEST_P(ProcsPassOldDeletionTest, RestoredWholeOnlyWhenItsDeletionTookNothing) {
    const OldDeletionCase& c = GetParam();
    const int type = c.withProducts
                         ? type_
                         : insert("BERLETEK", {{"MEGNEV", "Szauna"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AR", 10000}});
    const int pass = sell(c.mode, type)["AZONOSITO"].toInt();
    if (c.mode == 9) payInParts(pass, c.parts);
    if (c.settled) {
        call("PROC_HTORZS_JELOLES",
             {{"AZON", value("select AZON from HTORZS where BTORZSAZON = :B", {{"B", pass}})}, {"RENDEZESALATT", "T"}});
        call("PROC_HTORZS_RENDEZES", {{"ALKAZON", 1}, {"TAGOKAZON", member_}, {"EGYSEGAZON", 1}, {"FIZMODAZON", 1}});
    }
    const QString sold = saleRows();
    call("PROC_BTORZS_TORLES", {{"MELYIK", pass}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    // What that deletion did not keep, and the upgrade's list.
    exec("delete from KTOROL where BTORZSAZON = :B", {{"B", pass}});
    exec("delete from HTOROL");
    exec("insert into BTOROLREGI (AZON) values (:B)", {{"B", pass}});
    const QString deleted = saleRows() + QLatin1Char('\n') + archive();

    if (!c.restored) {
        const db::DbError refused = callRefused("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
        EXPECT_TRUE(refused.isException(QStringLiteral("E_BTOROL_REGI_TORLES"))) << refused.what();
        EXPECT_EQ(saleRows() + QLatin1Char('\n') + archive(), deleted);
        return;
    }
    call("PROC_BTORZS_VISSZA", {{"MELYIK", pass}});
    EXPECT_EQ(saleRows(), sold);
    EXPECT_EQ(count("BTOROL") + count("BTOROLREGI"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, ProcsPassOldDeletionTest,
    ::testing::Values(OldDeletionCase{{"CashWithProducts"}, 1, {}, true, false, false},
                      OldDeletionCase{{"SplitWithProducts"}, 9, {{7, 1000}, {3, 5690}, {1, 5000}}, true, false, false},
                      OldDeletionCase{{"CreditLineOpen"}, 4, {}, false, false, false},
                      OldDeletionCase{{"CreditLineSettled"}, 4, {}, false, true, true},
                      OldDeletionCase{{"Cash"}, 1, {}, false, false, true},
                      OldDeletionCase{{"MemberCard"}, 3, {}, false, false, true},
                      OldDeletionCase{{"Split"}, 9, {{1, 6000}, {3, 4000}}, false, false, true}),
    CaseName());

}  // namespace pass_type_products_sql
