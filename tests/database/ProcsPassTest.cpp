// Procedures of the pass and day-ticket types, the sold passes, the discount
// rules and the coupons, called as the front desk calls them; the rows are then
// read back with the statements of the windows and services that rely on them.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <utility>

using testsupport::Row;
using testsupport::Rows;

namespace {

// Formats a database amount with exactly two decimals, so the tests can compare text and the scale
// a column happens to be stored with makes no difference: 15000 reads "15000.00".
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }
// Wraps a decimal literal for use as a procedure input, keeping the fraction exact where a double
// might not. The text must be a valid number, because the parse result is dereferenced at once.
QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }

// Lays the entries of more over a copy of base. insert() replaces the value of a key that is
// already there, so more wins: a base with NAPIJEGY "F" merged with NAPIJEGY "T" gives "T" and
// keeps everything else. The caller's base is untouched, since it is taken by value.
Row merged(Row base, const Row& more) {
    for (auto it = more.constBegin(); it != more.constEnd(); ++it) base.insert(it.key(), it.value());
    return base;
}

// ---------------------------------------------------------------------------
// Pass and day-ticket types.

class ProcsPassTypeTest : public ProcedureTest {
protected:
    // Creates a regular pass type through the insert procedure and returns the procedure's output
    // row, from which the tests take the new key as AZONOSITO. The defaults are a full set of
    // dialog inputs, so a test names just the inputs that matter to it. EAN is not among them and
    // stays null unless a test adds it.
    Row newType(const Row& more) {
        const Row base{{"MEGNEV", "Havi bérlet"},
                       {"MEGJEGY", "30 nap"},
                       {"AR", 15000},
                       {"AFAKULCSAZON", 6},
                       {"MERTEKEAZON", 9},
                       {"TOL", QTime(0, 0)},
                       {"IG", QTime(23, 59)},
                       {"LEJARNAP", 30},
                       {"ALKALOM", 30},
                       {"PERC", 1},
                       {"DIAK", "F"},
                       {"NAPIJEGY", "F"},
                       {"IDOTARTAM", QTime(0, 0)},
                       {"ERVNAP", 30},
                       {"TANFOLYAM", "F"},
                       {"CSAKUJTAGNAK", "F"},
                       {"BERLETFOCSOPAZON", 1},
                       {"LEJARDATUM", today().addDays(30)},
                       {"FIXDATUM", "F"},
                       {"CSAK1X1NAP", "T"},
                       {"ALKAZON", 1}};
        return call("PROC_BERLETEK_BESZURAS", merged(base, more));
    }
};

// Reads back three kinds of column: those passed in, such as CSAK1X1NAP and the price, those the
// procedure sets itself, such as AKTIV, and those left out of the call, which need usable defaults
// instead of null.
TEST_F(ProcsPassTypeTest, NewPassTypeIsActiveAndOffered) {
    const int key = newType({})["AZONOSITO"].toInt();
    const Row r = row("select * from BERLETEK where AZON = :A", {{"A", key}});
    // AKTIV is not an input of the call, so the "T" has to come from the procedure. Without it the
    // type would be missing from the sale list queried at the end of this test.
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    EXPECT_EQ(r["CSAK1X1NAP"].toString(), "T");
    EXPECT_TRUE(r["EAN"].isNull());
    EXPECT_EQ(money(r["AR"]), "15000.00");
    // The columns the dialog does not give mean "no limit" to the entry and sale rules.
    EXPECT_EQ(r["CSAKEGYSEGNEK"].toString(), "F");
    EXPECT_EQ(r["EGYENISZIN"].toString(), "F");
    EXPECT_EQ(r["MAXELETKOR"].toInt(), 0);
    EXPECT_EQ(r["BELEPHET"].toTime(), QTime(0, 0));
    EXPECT_EQ(money(r["RAFIZET"]), "0.00");
    // The pass sale's list of types.
    EXPECT_EQ(count("BERLETEK", "napijegy='F' and aktiv='T' and AZON = :A", {{"A", key}}), 1);
}

// Both lists are inner joins, so a type appears just when the membership or gate row points at an
// existing type. The sizes are not narrowed to the new type, which means group 1 and gate 1 must
// hold no other rows when the test starts.
TEST_F(ProcsPassTypeTest, NewTypeDialogPutsTheTypeIntoItsGroupAndThroughGateOne) {
    const int key = newType({})["AZONOSITO"].toInt();
    call("PROC_BERLETCSOPTAGSAG_BESZURAS", {{"BAZON", key}, {"BCSOPAZON", 1}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    call("PROC_KAPUBERLET_BESZURAS", {{"KAPUAZON", 1}, {"BERLETEKAZON", key}, {"ALKAZON", 1}});
    EXPECT_EQ(rows("select B.MEGNEV,BCST.AZON from BERLETEK B, BERLETCSOPTAGSAG BCST where "
                   "BCST.Berletekazon=B.Azon and BCST.Berletcsopazon=:Berletcsopazon order by B.Megnev",
                   {{"Berletcsopazon", 1}})
                  .size(),
              1);
    EXPECT_EQ(rows("select KB.AZON,B.MEGNEV from KAPUBERLET KB, BERLETEK B where KB.kapuazon=:azon and "
                   "KB.Berletekazon=B.Azon order by B.Megnev",
                   {{"azon", 1}})
                  .size(),
              1);
}

// One type code and the ticket number expected from it. In the case lists the inner braces, as in
// {"OneDigitCode"}, fill the NamedCase base with the case's name, and the remaining values fill
// the fields in order.
struct DayTicketCase : NamedCase {
    const char* code;
    const char* firstNumber;
};

class ProcsDayTicketTypeTest : public ProcsPassTypeTest, public ::testing::WithParamInterface<DayTicketCase> {};

// The first number is the type's code joined to a five-digit serial that the procedure fills in,
// since the test passes no SORSZAM: "5" and "00001" give "500001", "12" and "00001" give
// "1200001".
TEST_P(ProcsDayTicketTypeTest, FirstTicketNumberIsRoutedAsATicketNumber) {
    const DayTicketCase& c = GetParam();
    // Overrides the regular defaults with a ticket good for one occasion and zero expiry days; the
    // EAN passed here is the type's code, not a ticket number.
    const int key = newType({{"NAPIJEGY", "T"}, {"EAN", c.code}, {"ALKALOM", 1}, {"LEJARNAP", 0}})["AZONOSITO"].toInt();
    // The routing's first number of a type without tickets: its code followed by its serial.
    const QString first = value("select EAN || SORSZAM from BERLETEK where AZON = :A", {{"A", key}}).toString();
    EXPECT_EQ(first, c.firstNumber);
    // With a serial of five digits, a one-digit code gives six characters and a two-digit code
    // seven. A serial of another width would break this even if the joined text still began with
    // the code.
    EXPECT_TRUE(first.size() == 6 || first.size() == 7);
    EXPECT_EQ(value("select NYOMTAT from BERLETEK where AZON = :A", {{"A", key}}).toString(), "T");
    // Scanning the type code finds this type only.
    EXPECT_EQ(rows("select AZON from BERLETEK where napijegy='T' and aktiv='T' and EAN = :E", {{"E", c.code}}).size(),
              1);
    // A second type with the same code must be refused, because a scanned code or a ticket number
    // could otherwise belong to two types. The count that follows shows that the refused call left
    // no row behind.
    callRefused("PROC_BERLETEK_BESZURAS", {{"MEGNEV", "Másik"}, {"NAPIJEGY", "T"}, {"EAN", c.code}, {"ALKAZON", 1}});
    EXPECT_EQ(count("BERLETEK", "EAN = :E", {{"E", c.code}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, ProcsDayTicketTypeTest,
                         ::testing::Values(DayTicketCase{{"OneDigitCode"}, "5", "500001"},
                                           DayTicketCase{{"TwoDigitCode"}, "12", "1200001"}),
                         CaseName());

// Gives two types one row each in every dependent table, deletes the first type and checks that
// its rows went while the second type's stayed. The second type catches a delete whose condition
// is too wide.
TEST_F(ProcsPassTypeTest, UnusedTypeIsDeletedWithTheRowsThatBelongToIt) {
    const int key = newType({})["AZONOSITO"].toInt();
    const int other = newType({{"MEGNEV", "Heti"}})["AZONOSITO"].toInt();
    for (const char* table : {"BERLETCSOPTAGSAG", "BERLETHEZKAJA", "BERLETRERAFIZET", "BERLETBELEPHET", "BERLETEPULET",
                              "KAPUBERLET", "FUGGOBERLET"}) {
        const QString t = QString::fromLatin1(table);
        // Identity-keyed tables take their key themselves.
        const bool identity = t == "BERLETHEZKAJA" || t == "BERLETEPULET" || t == "FUGGOBERLET";
        // Both types get the same rows, so the later checks can expect 0 for the deleted type and
        // 1 for the other in each table.
        for (int owner : {key, other}) {
            if (identity)
                exec("insert into " + t + " (BERLETEKAZON) values (:B)", {{"B", owner}});
            else
                insert(t, {{"BERLETEKAZON", owner}});
        }
    }
    // This row points the other way: it belongs to the surviving type and names the deleted one as
    // the pass it requires. A cleanup that looks at BERLETEKAZON alone would leave it, and the
    // surviving type would then depend on a pass that is gone.
    exec("insert into FUGGOBERLET (BERLETEKAZON, FUGGOBERLETEKAZON) values (:O, :K)", {{"O", other}, {"K", key}});

    call("PROC_BERLETEK_TORLES", {{"MELYIK", key}});
    EXPECT_EQ(count("BERLETEK", "AZON = :A", {{"A", key}}), 0);
    // FUGGOBERLET is left out of this loop because the surviving type had two rows there, its own
    // and the one requiring the deleted type, so the expected count of 1 has a different meaning.
    // It is checked separately through FUGGOBERLETEKAZON.
    for (const char* table :
         {"BERLETCSOPTAGSAG", "BERLETHEZKAJA", "BERLETRERAFIZET", "BERLETBELEPHET", "BERLETEPULET", "KAPUBERLET"}) {
        // The table name is streamed into the failure message, since the same two checks run for
        // each table and the line number would not tell which one failed.
        EXPECT_EQ(count(table, "BERLETEKAZON = :A", {{"A", key}}), 0) << table;
        EXPECT_EQ(count(table, "BERLETEKAZON = :A", {{"A", other}}), 1) << table;
    }
    // Nobody is left requiring a type that can no longer be bought.
    EXPECT_EQ(count("FUGGOBERLET", "FUGGOBERLETEKAZON = :A", {{"A", key}}), 0);
}

// Names the table in which a row refers to the type. The tables differ, but each has AZON and
// BERLETEKAZON, which is all the test's insert fills.
struct UsedTypeCase : NamedCase {
    const char* table;
};

class ProcsUsedTypeTest : public ProcsPassTypeTest, public ::testing::WithParamInterface<UsedTypeCase> {};

// A type with history must survive, or old sales and entries would refer to nothing. The test also
// adds a group membership, to show that a refused deletion leaves the type's dependent rows in
// place as well.
TEST_P(ProcsUsedTypeTest, TypeThatWasSoldOrEnteredWithStays) {
    const int key = newType({})["AZONOSITO"].toInt();
    const int group = insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", key}, {"BERLETCSOPAZON", 1}});
    // The table name is put into the statement as text because a table cannot be a bound
    // parameter; the type's key is bound. One bare row with the fixed key 900 is enough to count
    // as use.
    exec(QStringLiteral("insert into %1 (AZON, BERLETEKAZON) values (900, :B)").arg(GetParam().table), {{"B", key}});
    const db::DbError e = callRefused("PROC_BERLETEK_TORLES", {{"MELYIK", key}});
    EXPECT_TRUE(e.message().contains("E_BERLETEK_HASZNALATBAN")) << e.message().toStdString();
    EXPECT_EQ(count("BERLETEK", "AZON = :A", {{"A", key}}), 1);
    // The membership would normally be removed together with its type. If it were gone here, the
    // procedure would have done part of its work before refusing.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "AZON = :A", {{"A", group}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Uses, ProcsUsedTypeTest,
                         ::testing::Values(UsedTypeCase{{"SoldPass"}, "BTORZS"},
                                           UsedTypeCase{{"DeletedPass"}, "BTOROL"}, UsedTypeCase{{"Entry"}, "BSTAT"},
                                           UsedTypeCase{{"ArchivedEntry"}, "BSTATTOROL"}),
                         CaseName());

// ---------------------------------------------------------------------------
// Pass groups and the rows that hang off a type.

TEST_F(ProcsPassTypeTest, OwnGroupIsAddedWithoutMainNumberAndDeletedWithItsMemberships) {
    call("PROC_BERLETCSOP_BESZURAS", {{"MEGNEV", "Bérletes úszás"}, {"MEGJEGY", "saját"}, {"ALKAZON", 1}});
    const Row g = row("select * from BERLETCSOP where MEGNEV = 'Bérletes úszás'");
    ASSERT_FALSE(g.isEmpty());
    // A null FOCSOPORTSZAM is what the insert procedure leaves on a group added at the desk. Such
    // a group can be deleted, as shown below, while group 2 in the next test is refused as a main
    // group.
    EXPECT_TRUE(g["FOCSOPORTSZAM"].isNull());
    const int type = newType({})["AZONOSITO"].toInt();
    call("PROC_BERLETCSOPTAGSAG_BESZURAS",
         {{"BAZON", type}, {"BCSOPAZON", g["AZON"]}, {"FOCSOPORT", "F"}, {"ALKAZON", 1}});
    call("PROC_BERLETCSOPTAGSAG_BESZURAS", {{"BAZON", type}, {"BCSOPAZON", 8}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    EXPECT_EQ(value("select FOCSOPORT from BERLETCSOPTAGSAG where BERLETCSOPAZON = :G", {{"G", g["AZON"]}}), "F");
    // Admission to a training type also refers to the group, so this row has to disappear with it
    // just like the memberships.
    insert("EDZESTIPBERLETCSOP", {{"BERLETCSOPAZON", g["AZON"]}, {"EDZESTIPUSAZON", 1}});

    call("PROC_BERLETCSOP_TORLES", {{"MELYIK", g["AZON"]}});
    EXPECT_EQ(count("BERLETCSOP", "AZON = :G", {{"G", g["AZON"]}}), 0);
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETCSOPAZON = :G", {{"G", g["AZON"]}}), 0);
    EXPECT_EQ(count("EDZESTIPBERLETCSOP", "BERLETCSOPAZON = :G", {{"G", g["AZON"]}}), 0);
    // The same type's membership in group 8 is unaffected: the deletion goes by the group's key,
    // not by the types that were in it.
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETCSOPAZON = 8"), 1);
}

// Group 2 is not created here, so it has to come from the data the fixture starts with. After the
// refusal both the group and its one membership must still be there, which rules out a deletion
// that stops halfway.
TEST_F(ProcsPassTypeTest, MainGroupCannotBeDeleted) {
    const int type = newType({})["AZONOSITO"].toInt();
    insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", type}, {"BERLETCSOPAZON", 2}, {"FOCSOPORT", "T"}});
    const db::DbError e = callRefused("PROC_BERLETCSOP_TORLES", {{"MELYIK", 2}});
    EXPECT_TRUE(e.message().contains("E_BERLETCSOP_FOCSOPORT")) << e.message().toStdString();
    EXPECT_EQ(count("BERLETCSOP", "AZON = 2"), 1);
    EXPECT_EQ(count("BERLETCSOPTAGSAG", "BERLETCSOPAZON = 2"), 1);
}

// Describes one kind of row that hangs off a pass type: how it is added, how the editor lists it
// and how it is removed. One test body runs for all kinds, so whatever differs between them has to
// be a field here.
struct TypeRowCase : NamedCase {
    QString insertProcedure;
    // The procedures do not agree on this name: some take the type as BERLETEKAZON, others as
    // BAZON. The test adds the type's key under the name given here.
    QString typeInput;  // the input naming the pass type
    // Holds the inputs peculiar to this kind of row; the test merges in the type's key and
    // ALKAZON.
    Row inputs;
    QString table;
    // The conditions in the statement also check the stored values, as a row saved with the wrong
    // time, product or payment mode is simply not listed and the size check fails.
    QString listing;  // the editor's list, parameter :azon = the type
    // Expects the key of the row itself in MELYIK, not the key of the pass type.
    QString deleteProcedure;
};

class ProcsTypeRowTest : public ProcsPassTypeTest, public ::testing::WithParamInterface<TypeRowCase> {};

// Adds the same row to two types, deletes the first type's row by its key and expects the second
// type's row to remain listed. That separates deletion by row key from deletion by content,
// because the two rows differ only in their owner.
TEST_P(ProcsTypeRowTest, AddedRowIsListedAndRemovedByItsKey) {
    const TypeRowCase& c = GetParam();
    // Training type 5 and building 4 are named by the surcharge and the building case. Their
    // listings join these tables, so without the two rows nothing would be listed. They are
    // inserted for every case because the test body is shared.
    insert("EDZESTIPUS", {{"AZON", 5}, {"MEGNEV", "Spinning"}});
    insert("EPULET", {{"AZON", 4}, {"MEGNEV", "Belváros"}, {"HELYI", "F"}});
    const int type = newType({})["AZONOSITO"].toInt();
    const int other = newType({{"MEGNEV", "Kondi 10"}})["AZONOSITO"].toInt();
    for (int owner : {type, other}) call(c.insertProcedure, merged(c.inputs, {{c.typeInput, owner}, {"ALKAZON", 1}}));
    ASSERT_EQ(rows(c.listing, {{"azon", type}}).size(), 1);

    // Looks the key up in the table instead of taking it from the insert procedure's output. This
    // relies on the type having exactly one row there, which the listing check above has just
    // confirmed for the listed rows.
    const QVariant key = value("select AZON from " + c.table + " where BERLETEKAZON = :T", {{"T", type}});
    call(c.deleteProcedure, {{"MELYIK", key}});
    EXPECT_TRUE(rows(c.listing, {{"azon", type}}).isEmpty());
    EXPECT_EQ(rows(c.listing, {{"azon", other}}).size(), 1);
}

// The entry window is listed only if it was stored active from 08:00 to 12:00, although AKTIV is
// not an input. In the same way the surcharge's inputs give no payment mode, yet its listing
// demands 'Készpénz', so the procedure has to fill that in itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProcsTypeRowTest,
    ::testing::Values(
        TypeRowCase{{"EntryWindow"},
                    "PROC_BERLETBELEPHET_BESZURAS",
                    "BERLETEKAZON",
                    {{"NAPOKAZON", 2}, {"TOL", QTime(8, 0)}, {"IG", QTime(12, 0)}},
                    "BERLETBELEPHET",
                    "select * from BERLETBELEPHET BB, Napok N where BB.Berletekazon=:Azon and BB.Napokazon=N.Azon "
                    "and BB.AKTIV='T' and BB.TOL='08:00' and BB.IG='12:00'",
                    "PROC_BERLETBELEPHET_TORLES"},
        // The list joins the payment mode, so the surcharge must carry one.
        TypeRowCase{{"Surcharge"},
                    "PROC_BERLETRERAFIZET_BESZURAS",
                    "BERLETEKAZON",
                    {{"EDZESTIPUSAZON", 5}, {"OSSZEG", 500}},
                    "BERLETRERAFIZET",
                    "select * from BERLETRERAFIZET BR, EDZESTIPUS E, FIZMOD F where BR.Berletekazon=:azon and "
                    "BR.Edzestipusazon=E.Azon and BR.Fizmodazon=F.Azon and F.MEGNEV='Készpénz'",
                    "PROC_BERLETRERAFIZET_TORLES"},
        TypeRowCase{{"OtherBuilding"},
                    "PROC_BERLETEPULET_BESZURAS",
                    "BERLETEKAZON",
                    {{"EPULETAZON", 4}},
                    "BERLETEPULET",
                    "select KB.AZON,KB.EPULETAZON,KB.BERLETEKAZON,KB.ALKAZON,KB.DATUM,E.MEGNEV from BERLETEPULET KB, "
                    "EPULET E where KB.Berletekazon=:azon and KB.Epuletazon=E.Azon order by E.Megnev",
                    "PROC_BERLETEPULET_TORLES"},
        TypeRowCase{{"ProductWithThePass"},
                    "PROC_BERLETHEZKAJA_BESZURAS",
                    "BAZON",
                    {{"KAZON", 3}, {"MENNYISEG", 1}, {"AR", 0}},
                    "BERLETHEZKAJA",
                    "select * from BERLETHEZKAJA where BERLETEKAZON = :azon and KAJAAZON = 3",
                    "PROC_BERLETHEZKAJA_TORLES"},
        TypeRowCase{{"RequiredPass"},
                    "PROC_FUGGOBERLET_BESZURAS",
                    "BAZON",
                    {{"FBAZON", 99}},
                    "FUGGOBERLET",
                    "select * from FUGGOBERLET where BERLETEKAZON = :azon and FUGGOBERLETEKAZON = 99",
                    "PROC_FUGGOBERLET_TORLES"}),
    CaseName());

// The required type's name is copied into the dependency row, so the refusal can show it without
// another lookup. The copy is cut to 30 characters: this 38-character name is kept as "Alapbérlet
// egész évre, hétvégi". The accented letters make sure that characters are counted, not bytes.
TEST_F(ProcsPassTypeTest, RequiredPassCarriesItsNameForTheSaleRefusal) {
    const int required = newType({{"MEGNEV", "Alapbérlet egész évre, hétvégi belépés"}})["AZONOSITO"].toInt();
    const int type = newType({{"MEGNEV", "Szauna kiegészítő"}})["AZONOSITO"].toInt();
    EXPECT_EQ(call("PROC_FUGGOBERLET_BESZURAS", {{"BAZON", type}, {"FBAZON", required}, {"ALKAZON", 1}})["BESZURVA"],
              "T");
    EXPECT_EQ(value("select FUGGOBERLETMEGNEV from FUGGOBERLET where BERLETEKAZON = :T", {{"T", type}}).toString(),
              QString("Alapbérlet egész évre, hétvégi belépés").left(30));
}

// A type that required itself could never be bought first. Both inputs carry the same key, and the
// empty table afterwards shows that the refusal came without a stored row.
TEST_F(ProcsPassTypeTest, ATypeCannotRequireItself) {
    const int type = newType({{"MEGNEV", "Szauna kiegészítő"}})["AZONOSITO"].toInt();
    const db::DbError refused =
        callRefused("PROC_FUGGOBERLET_BESZURAS", {{"BAZON", type}, {"FBAZON", type}, {"ALKAZON", 1}});
    EXPECT_TRUE(refused.isException("E_FUGGOBERLET_ONMAGA")) << refused.exceptionName().toStdString();
    EXPECT_EQ(count("FUGGOBERLET"), 0);
}

// Adds and removes one admission. The final count has no condition, so the table must have been
// empty at the start; the size of 1 asserted before it also guards the access to the first
// element.
TEST_F(ProcsPassTypeTest, PassGroupIsAdmittedToATrainingType) {
    call("PROC_EDZESTIPBERLETCSOP_B", {{"EDZESTIPUSAZON", 5}, {"BERLETCSOPAZON", 2}, {"ALKAZON", 1}});
    const Rows admitted = rows("select * from EDZESTIPBERLETCSOP where edzestipusazon=:azon", {{"azon", 5}});
    ASSERT_EQ(admitted.size(), 1);
    EXPECT_EQ(admitted[0]["BERLETCSOPAZON"].toInt(), 2);
    call("PROC_EDZESTIPBERLETCSOP_TORLES", {{"MELYIK", admitted[0]["AZON"]}});
    EXPECT_EQ(count("EDZESTIPBERLETCSOP"), 0);
}

// ---------------------------------------------------------------------------
// Sales.

// The main window's list of sold passes and day tickets (its joins and conditions).
const char* kBTorzsQuery1 =
    "select BT.AZON from BERLETEK B,BTORZS BT, TAGOK T, ALK A, FIZMOD F, VASMOD V where BT.tagokazon=T.azon and "
    "BT.alkazon=A.azon and BT.Fizmodazon=F.azon and BT.Vasmodazon=V.azon and BT.Berletekazon=B.azon";

// Supplies a regular type, a day-ticket type and a member, with helpers that sell to them. The
// change, deletion, archive and coupon tests build on it, so a changed default here shifts the
// dates, prices and occasions they expect.
class ProcsSaleTest : public ProcedureTest {
protected:
    // The base SetUp has to run first, because the inserts below already need the database it
    // prepares.
    void SetUp() override {
        ProcedureTest::SetUp();
        type_ =
            insert("BERLETEK",
                   {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AFAKULCSAZON", 6}, {"AR", 15000}});
        // Code "5" and serial "00001" make "500001" this type's first ticket number, which is why
        // the tests sell "500001" and then "500002".
        dayType_ = insert(
            "BERLETEK",
            {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}, {"EAN", "5"}, {"SORSZAM", "00001"}, {"AKTIV", "T"}});
        // The member's code "00042" is also the EAN that passSale() puts on his passes. His debt
        // starts at 0, so any amount found later comes from the test itself.
        member_ = insert(
            "TAGOK",
            {{"NEV", "Szabó Kata"}, {"EAN", "00042"}, {"AKTIV", "T"}, {"HITELOSSZEG", 0}, {"HITELKERET", 100000}});
    }
    // Sells a pass of ten occasions for 15000, valid from today for 30 days, and returns the
    // procedure's outputs: BESZURVA, OSSZAR and AZONOSITO. The default payment mode 1 is cash;
    // tests pass 3 for a card, 4 for credit and 9 for a split payment, together with whatever else
    // that mode needs.
    Row passSale(const Row& more = {}) {
        const Row base{{"MENNYISEG", 1},
                       {"BERLETEKAZON", type_},
                       {"ALKALOM", 10},
                       {"FIZMODAZON", 1},
                       {"LEJARDATUM", today().addDays(30)},
                       {"ERVDATUM", today()},
                       {"ERVDATUMIG", today().addDays(30)},
                       {"MEGJEGY", "pult"},
                       {"VASMODAZON", 1},
                       {"TAGOKAZON", member_},
                       {"EAN", "00042"},
                       {"RAKTARAZON", 1},
                       {"BERLETAR", 15000},
                       {"KAMATAZON", 1},
                       {"EGYSEGAZON", 1},
                       {"ALKAZON", 1}};
        return call("PROC_BTORZS_BESZURAS", merged(base, more));
    }
    // Sells a day ticket under the given number. Unlike a pass, the row carries the ticket's own
    // number as EAN and belongs to member 1, the shared day-ticket buyer. All three dates are
    // today. Each call in a test needs a new number, since one that was sold before is refused.
    Row daySale(const QString& number, const Row& more = {}) {
        const Row base{{"MENNYISEG", 1},
                       {"EAN", number},
                       {"BERLETEKAZON", dayType_},
                       {"ALKALOM", 1},
                       {"FIZMODAZON", 1},
                       {"BERLETAR", 2500},
                       {"LEJARDATUM", today()},
                       {"ERVDATUM", today()},
                       {"ERVDATUMIG", today()},
                       {"TAGOKAZON", 1},
                       {"NAPIJEGYESNEV", "Napijegyes"},
                       {"VASMODAZON", 1},
                       {"RAKTARAZON", 1},
                       {"KAMATAZON", 1},
                       {"EGYSEGAZON", 1},
                       {"ALKAZON", 1}};
        return call("PROC_BTORZS_BESZURAS", merged(base, more));
    }
    // The keys stay 0 until SetUp() has inserted the rows; the helpers read them at the time of
    // the call, so they pick up the real values.
    int type_ = 0, dayType_ = 0, member_ = 0;
};

// Covers the values copied from the inputs, those the procedure works out itself and the
// visibility of the sale in the main window's list.
TEST_F(ProcsSaleTest, SoldPassIsListedWithWhatItWasSoldFor) {
    // Taken from the database clock, because the row's DATUM is set there, and moved back two
    // seconds so that a difference in precision between the two readings cannot fail the
    // comparison.
    const QDateTime before = databaseNow().addSecs(-2);
    const Row out = passSale();
    EXPECT_EQ(out["BESZURVA"].toString(), "T");
    EXPECT_EQ(out["OSSZAR"].toLongLong(), 15000);
    const int key = out["AZONOSITO"].toInt();
    ASSERT_GT(key, 0);
    const Row r = row("select * from BTORZS where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member_);
    EXPECT_EQ(r["ALKALOM"].toInt(), 10);
    // EALK, EBERLETAR and AFAKULCSAZON are not among the inputs. The first two repeat the
    // occasions and price at the time of sale, and the third, 6, is taken over from the pass type.
    EXPECT_EQ(r["EALK"].toInt(), 10);
    EXPECT_EQ(money(r["EBERLETAR"]), "15000.00");
    EXPECT_EQ(r["AFAKULCSAZON"].toInt(), 6);
    EXPECT_EQ(r["EAN"].toString(), "00042");
    EXPECT_GE(r["DATUM"].toDateTime(), before);
    // The list inner-joins member, clerk, payment mode, VASMOD and type. A sale with any one of
    // these references missing would be stored but never shown, so finding the key proves that all
    // five resolve.
    EXPECT_EQ(value(QString(kBTorzsQuery1) + " and BT.AZON = :A", {{"A", key}}).toInt(), key);
    // A cash sale must not open a credit item; the credit sale further down is the counterpart.
    EXPECT_EQ(count("HTORZS"), 0);
}

// The number check for day tickets must not reach regular passes: here EAN is the member's code,
// and two passes of the same member rightly carry it twice.
TEST_F(ProcsSaleTest, PassesOfOneMemberShareHisCode) {
    passSale();
    passSale();
    EXPECT_EQ(count("BTORZS", "EAN = '00042'"), 2);
}

// The price is kept as text so that amount() can turn it into an exact decimal, while the expected
// total is a whole number.
struct TotalCase : NamedCase {
    const char* price;
    qint64 total;
};

class ProcsSaleTotalTest : public ProcsSaleTest, public ::testing::WithParamInterface<TotalCase> {};

// The fraction is cut off, not rounded: 12345.67 gives 12345, and 999.99 gives 999 where rounding
// would give 1000. The free pass shows that a price of 0 is accepted and totals 0.
TEST_P(ProcsSaleTotalTest, TotalIsTheWholeForintsOfThePrice) {
    EXPECT_EQ(passSale({{"BERLETAR", amount(GetParam().price)}})["OSSZAR"].toLongLong(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Prices, ProcsSaleTotalTest,
                         ::testing::Values(TotalCase{{"Fraction"}, "12345.67", 12345},
                                           TotalCase{{"JustBelowAForint"}, "999.99", 999},
                                           TotalCase{{"Whole"}, "814", 814}, TotalCase{{"Free"}, "0", 0}),
                         CaseName());

// The pass belongs to one member and the debt to another, so a credit item booked on the pass
// holder instead of the payer would be noticed.
TEST_F(ProcsSaleTest, CreditSaleOpensTheBuyersCreditItem) {
    // The payer already owes 1000. The sale must add to that and not overwrite it, so 1000 + 16500
    // = 17500 is expected at the end.
    const int payer = insert(
        "TAGOK", {{"NEV", "Fizető"}, {"EAN", "00043"}, {"AKTIV", "T"}, {"HITELOSSZEG", 1000}, {"HITELKERET", 100000}});
    // Payment mode 4 makes this a credit sale, and HITELTAGAZON names the member who is charged.
    // KAMATAZON 3 differs from the default 1, so its arrival in the item can be told from a
    // default.
    const int key =
        passSale({{"FIZMODAZON", 4}, {"HITELTAGAZON", payer}, {"BERLETAR", 16500}, {"KAMATAZON", 3}})["AZONOSITO"]
            .toInt();
    const Row item = row("select * from HTORZS");
    EXPECT_EQ(item["TAGOKAZON"].toInt(), payer);
    EXPECT_EQ(item["BTORZSAZON"].toInt(), key);
    EXPECT_EQ(item["MEGNEV"].toString(), "Havi bérlet");
    EXPECT_EQ(money(item["OSSZEG"]), "16500.00");
    EXPECT_EQ(item["KAMATAZON"].toInt(), 3);
    // Both flags must be written as "F". The limit check below filters on HITELRENDEZVE = 'F', and
    // a null would never match that, so the debt would be left out of the sum.
    EXPECT_EQ(item["HITELRENDEZVE"].toString(), "F");
    EXPECT_EQ(item["HITELRENDEZESALATT"].toString(), "F");
    // The credit limit check of the next sale sees it.
    EXPECT_EQ(money(value("select sum(HT.OSSZEG*HT.MENNYISEG) from HTORZS HT where HT.TAGOKAZON = :T and "
                          "HT.Hitelrendezve='F'",
                          {{"T", payer}})),
              "16500.00");
    // The debt is kept twice, as open items and as a running total on the member. The sum above
    // covers only the new item, whereas this total also includes the earlier 1000.
    EXPECT_EQ(money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", payer}})), "17500.00");
}

// The ticket is booked on member 1, and the person it was really sold to is recorded separately in
// NAPIJEGYTAGOKAZON. Mixing up the two would make tickets look like passes of that member.
TEST_F(ProcsSaleTest, DayTicketIsSoldToTheDayTicketBuyer) {
    const Row out = daySale("500001", {{"NAPIJEGYTAGOKAZON", member_}});
    const Row r = row("select * from BTORZS where AZON = :A", {{"A", out["AZONOSITO"]}});
    EXPECT_EQ(r["TAGOKAZON"].toInt(), 1);
    EXPECT_EQ(r["NAPIJEGYTAGOKAZON"].toInt(), member_);
    EXPECT_EQ(r["EAN"].toString(), "500001");
    EXPECT_EQ(out["OSSZAR"].toLongLong(), 2500);
}

// Selects where the earlier ticket lies when its number is tried again: still among the sold
// passes, or moved away by a deletion.
struct SoldNumberCase : NamedCase {
    const char* earlierIn;  // table holding the earlier ticket
};

class ProcsDayTicketNumberTest : public ProcsSaleTest, public ::testing::WithParamInterface<SoldNumberCase> {};

// A ticket number stays used after its ticket has left the table of sold passes, so the check has
// to look in both tables.
TEST_P(ProcsDayTicketNumberTest, NumberSoldBeforeIsRefused) {
    const int earlier = daySale("500001")["AZONOSITO"].toInt();
    // Every case sells the ticket first; for the archive case it is then deleted as expired (HIBAS
    // "F"), which moves it to BTOROL with its number.
    if (QString(GetParam().earlierIn) == "BTOROL")
        call("PROC_BTORZS_TORLES", {{"MELYIK", earlier}, {"HIBAS", "F"}, {"ZOVOZA", 1}});
    // daySale() cannot be used here because it expects the sale to go through. These are the
    // inputs the refusal needs, with the same number as the earlier ticket.
    const db::DbError e = callRefused("PROC_BTORZS_BESZURAS", {{"EAN", "500001"},
                                                               {"TAGOKAZON", 1},
                                                               {"BERLETEKAZON", dayType_},
                                                               {"BERLETAR", 2500},
                                                               {"FIZMODAZON", 1},
                                                               {"VASMODAZON", 1},
                                                               {"ALKAZON", 1}});
    EXPECT_TRUE(e.message().contains("E_NAPIJEGY_SORSZAM_FOGLALT")) << e.message().toStdString();
    // The two counts are added so that one check serves both cases: the earlier ticket is in one
    // table or the other, and a total of 2 would mean the repeated number had been stored after
    // all.
    EXPECT_EQ(count("BTORZS", "EAN = '500001'") + count("BTOROL", "EAN = '500001'"), 1);
    // The next number is sold.
    EXPECT_EQ(daySale("500002")["BESZURVA"].toString(), "T");
}

INSTANTIATE_TEST_SUITE_P(Where, ProcsDayTicketNumberTest,
                         ::testing::Values(SoldNumberCase{{"StillSold"}, "BTORZS"},
                                           SoldNumberCase{{"DeletedOrArchived"}, "BTOROL"}),
                         CaseName());

// ---------------------------------------------------------------------------
// Changes to a sold pass.

struct ChangeCase : NamedCase {
    Row inputs;  // besides MELYIK
    // The count left after the change; the sale starts at 10, so an input of -2 is expected to
    // give 8.
    int alkalom;
    int lejarDays;  // dates relative to the sale's, which are today, +30, +30
    int ervigDays;
    int ervtolDays;
};

class ProcsPassChangeTest : public ProcsSaleTest, public ::testing::WithParamInterface<ChangeCase> {};

// The procedure adds each count to its own column. With 15 for both LEJARNAP and ERVNAP, expiry
// and end of validity go from day 30 to day 45, while the start of validity stays on the day of
// the sale.
TEST_P(ProcsPassChangeTest, OccasionsAndDatesMoveByTheGivenCounts) {
    const ChangeCase& c = GetParam();
    const int key = passSale()["AZONOSITO"].toInt();
    // A second pass with the same member, type and code. It differs only in its key, so it shows
    // that the change is applied to the pass named in MELYIK and to no other.
    const int other = passSale()["AZONOSITO"].toInt();
    call("PROC_BTORZS_MODOSITAS_ALKALOM", merged(c.inputs, {{"MELYIK", key}}));
    const QDate day = today();
    const Row r = row("select * from BTORZS where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["ALKALOM"].toInt(), c.alkalom);
    EXPECT_EQ(r["LEJARDATUM"].toDate(), day.addDays(30 + c.lejarDays));
    EXPECT_EQ(r["ERVDATUMIG"].toDate(), day.addDays(30 + c.ervigDays));
    EXPECT_EQ(r["ERVDATUM"].toDate(), day.addDays(c.ervtolDays));
    EXPECT_EQ(value("select ALKALOM from BTORZS where AZON = :A", {{"A", other}}).toInt(), 10);
}

// InstalmentDays moves the end of validity alone, which shows that ERVNAP and LEJARNAP act
// independently. NothingGiven sends only the key: missing counts must work as 0, since adding a
// null in SQL would turn the occasions and dates into null.
INSTANTIATE_TEST_SUITE_P(
    Changes, ProcsPassChangeTest,
    ::testing::Values(
        ChangeCase{
            {"EntryOfTwoOccasions"}, {{"ALKALOM", -2}, {"LEJARNAP", 0}, {"ERVNAP", 0}, {"ERVNAPTOL", 0}}, 8, 0, 0, 0},
        ChangeCase{{"OccasionsAdded"}, {{"ALKALOM", 3}, {"LEJARNAP", 0}, {"ERVNAP", 0}, {"ERVNAPTOL", 0}}, 13, 0, 0, 0},
        ChangeCase{
            {"ExpiryExtended"}, {{"ALKALOM", 0}, {"LEJARNAP", 15}, {"ERVNAP", 15}, {"ERVNAPTOL", 0}}, 10, 15, 15, 0},
        ChangeCase{
            {"ExpiryShortened"}, {{"ALKALOM", 0}, {"LEJARNAP", -4}, {"ERVNAP", -4}, {"ERVNAPTOL", 0}}, 10, -4, -4, 0},
        ChangeCase{
            {"ValidityStartMoved"}, {{"ALKALOM", 0}, {"LEJARNAP", 0}, {"ERVNAP", 0}, {"ERVNAPTOL", 2}}, 10, 0, 0, 2},
        ChangeCase{
            {"InstalmentDays"}, {{"ALKALOM", 0}, {"LEJARNAP", 0}, {"ERVNAP", 30}, {"ERVNAPTOL", 0}}, 10, 0, 30, 0},
        ChangeCase{{"NothingGiven"}, {}, 10, 0, 0, 0}),
    CaseName());

// The open instalments before the call, the number paid, and what should remain; a negative number
// paid stands for a refund.
struct InstalmentCase : NamedCase {
    int open;
    int paid;
    int expectedOpen;
};

class ProcsInstalmentTest : public ProcsSaleTest, public ::testing::WithParamInterface<InstalmentCase> {};

// The paid count is subtracted: 2 open less 1 paid leaves 1, 2 less 2 leaves 0, and a refund of
// two gives 1 - (-2) = 3. The total of 6 in OSSZESRESZLET is only part of the sale's setup and is
// not checked here.
TEST_P(ProcsInstalmentTest, OpenInstalmentsFallByThoseTaken) {
    const InstalmentCase& c = GetParam();
    const int key = passSale({{"RESZLET", c.open}, {"OSSZESRESZLET", 6}, {"ERVNAP", 30}})["AZONOSITO"].toInt();
    call("PROC_BTORZS_MODOSITAS_RESZLET", {{"MELYIK", key}, {"RESZLET", c.paid}});
    EXPECT_EQ(value("select RESZLET from BTORZS where AZON = :A", {{"A", key}}).toInt(), c.expectedOpen);
}

INSTANTIATE_TEST_SUITE_P(Instalments, ProcsInstalmentTest,
                         ::testing::Values(InstalmentCase{{"OnePaid"}, 2, 1, 1},
                                           InstalmentCase{{"LastTwoPaid"}, 2, 2, 0},
                                           InstalmentCase{{"TwoRefunded"}, 1, -2, 3}),
                         CaseName());

// The range and the shift are separate inputs, because clearing a suspension can leave the dates
// alone or take back days that were granted but not used.
struct SuspensionCase : NamedCase {
    int fromInDays;  // first and last day of the suspension; a null range clears it
    int toInDays;
    bool cleared;
    // Added to both dates: positive when a suspension is granted, negative when unused days are
    // taken back, 0 when the suspension has already run its course.
    int days;  // LEJARNAP and ERVNAP
};

class ProcsSuspensionTest : public ProcsSaleTest, public ::testing::WithParamInterface<SuspensionCase> {};

// Sets a new suspension or clears the old one and checks that expiry and end of validity move
// together, while the start of validity and the occasions stay as sold.
TEST_P(ProcsSuspensionTest, SuspensionIsRecordedOrClearedAndMovesExpiryAndValidityEnd) {
    const SuspensionCase& c = GetParam();
    const QDate day = today();
    const int key = passSale()["AZONOSITO"].toInt();
    // Starts every case from an older suspension, ten to five days back. Clearing then has
    // something to remove, and a new range has to replace existing dates. The update needs no
    // condition because only one pass exists.
    exec("update BTORZS set SZUNDATUMTOL = :T, SZUNDATUMIG = :I",
         {{"T", QDateTime(day.addDays(-10), QTime(0, 0))}, {"I", QDateTime(day.addDays(-5), QTime(0, 0))}});
    // An empty QVariant is passed as null, and here null is an instruction: it erases the stored
    // range. It does not mean "leave unchanged", as a missing count does in the change of
    // occasions.
    const QVariant from = c.cleared ? QVariant() : QVariant(day.addDays(c.fromInDays));
    const QVariant to = c.cleared ? QVariant() : QVariant(day.addDays(c.toInDays));
    call("PROC_BTORZS_MODOSITAS_SZUNNAP", {{"MELYIK", key},
                                           {"ALKALOM", 0},
                                           {"LEJARNAP", c.days},
                                           {"ERVNAP", c.days},
                                           {"ERVNAPTOL", 0},
                                           {"SZUNNAPTOL", from},
                                           {"SZUNNAPIG", to}});
    const Row r = row("select * from BTORZS where AZON = :A", {{"A", key}});
    if (c.cleared) {
        EXPECT_TRUE(r["SZUNDATUMTOL"].isNull());
        EXPECT_TRUE(r["SZUNDATUMIG"].isNull());
    } else {
        // The columns hold a date with a time, and a plain date given as input must be stored as
        // midnight of that day.
        EXPECT_EQ(r["SZUNDATUMTOL"].toDateTime(), QDateTime(from.toDate(), QTime(0, 0)));
        EXPECT_EQ(r["SZUNDATUMIG"].toDateTime(), QDateTime(to.toDate(), QTime(0, 0)));
    }
    EXPECT_EQ(r["LEJARDATUM"].toDate(), day.addDays(30 + c.days));
    EXPECT_EQ(r["ERVDATUMIG"].toDate(), day.addDays(30 + c.days));
    EXPECT_EQ(r["ERVDATUM"].toDate(), day);
    EXPECT_EQ(r["ALKALOM"].toInt(), 10);
}

// SevenDays runs from day 3 to day 9, both included, so 7 days are added and expiry moves from day
// 30 to day 37. With four days of a suspension unused, -4 brings it to day 26. A suspension that
// is already over keeps its effect, so the shift is 0.
INSTANTIATE_TEST_SUITE_P(Suspensions, ProcsSuspensionTest,
                         ::testing::Values(SuspensionCase{{"SevenDays"}, 3, 9, false, 7},
                                           SuspensionCase{{"EndedOneRemoved"}, 0, 0, true, 0},
                                           SuspensionCase{{"RemovedBeforeItsLastFourDays"}, 0, 0, true, -4}),
                         CaseName());

// In this procedure MELYIK is a switch and not a key: 1 hands the locker key out and 0 takes it
// back, with the pass named in BTORZSAZON. Taking back stores null even though the key number is
// passed again.
TEST_F(ProcsSaleTest, LockerKeyIsHandedOutAndTakenBack) {
    const int key = passSale()["AZONOSITO"].toInt();
    call("PROC_BTORZS_MODOSITAS_KULCS", {{"MELYIK", 1}, {"BTORZSAZON", key}, {"KULCS", "117"}});
    EXPECT_EQ(value("select KULCS from BTORZS where AZON = :A", {{"A", key}}).toString(), "117");
    call("PROC_BTORZS_MODOSITAS_KULCS", {{"MELYIK", 0}, {"BTORZSAZON", key}, {"KULCS", "117"}});
    EXPECT_TRUE(value("select KULCS from BTORZS where AZON = :A", {{"A", key}}).isNull());
}

// Two catalogue entries share form and component and differ only in the program. The procedure
// gets no program name, so it has to pick the right entry by itself; otherwise the log would name
// the other program's button or hold two rows.
TEST_F(ProcsSaleTest, ChangeLogNamesTheButtonOfTheRightsCatalogue) {
    const int key = passSale()["AZONOSITO"].toInt();
    insert("JOGOK", {{"MEGNEV", "Sz+"}, {"FORMNAME", "Form1"}, {"KOMPNAME", "BitBtn125"}, {"EXE", "KELVORA.EXE"}});
    insert("JOGOK",
           {{"MEGNEV", "Sz+ másik program"}, {"FORMNAME", "Form1"}, {"KOMPNAME", "BitBtn125"}, {"EXE", "ZOVOZA.EXE"}});
    call("PROC_MODOSITASOK_BESZURAS", {{"KOMPNAME", "BitBtn125"},
                                       {"FORMNAME", "Form1"},
                                       {"BTORZSAZON", key},
                                       {"ERTEK", 7},
                                       {"MEGJEGY", "03.03. -> 03.09."},
                                       {"ALKAZON", 1}});
    // The pass history and the suspension button's count.
    const Rows history = rows(
        "select j.Megnev,M.Ertek,M.Megjegy,A.Nev,M.datum from MODOSITASOK M, ALK A, JOGOK J "
        "where (M.alkazon=A.azon) and (M.jogokazon=J.azon) and (btorzsazon=:BTorzsazon) "
        "order by M.datum",
        {{"BTorzsazon", key}});
    // The history joins the catalogue and the clerk, so a log row that found no button would be
    // missing from it, and a row for each of the two matching buttons would make it 2.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0]["MEGNEV"].toString(), "Sz+");
    EXPECT_EQ(history[0]["ERTEK"].toInt(), 7);
    EXPECT_EQ(history[0]["MEGJEGY"].toString(), "03.03. -> 03.09.");
    // The time of the change is not an input, so the procedure must supply it; the history is
    // sorted by it.
    EXPECT_FALSE(history[0]["DATUM"].isNull());
}

// ---------------------------------------------------------------------------
// Deletion, archive and restore.

struct DeletionCase : NamedCase {
    const char* hibas;
    bool creditDropped;
};

class ProcsPassDeletionTest : public ProcsSaleTest, public ::testing::WithParamInterface<DeletionCase> {};

// The pass is archived for either reason, but only a sale made in error is undone financially.
// When a pass has merely run out, its buyer still owes the price.
TEST_P(ProcsPassDeletionTest, DeletedPassMovesToTheArchiveWithItsReason) {
    const DeletionCase& c = GetParam();
    // A clerk other than the seller, who is clerk 1, so that the archive row shows whether the
    // deleting clerk was recorded and not the one who made the sale.
    const int clerk = insert("ALK", {{"NEV", "Pultos"}, {"AKTIV", "T"}});
    const int payer = insert(
        "TAGOK", {{"NEV", "Adós"}, {"EAN", "00044"}, {"AKTIV", "T"}, {"HITELOSSZEG", 0}, {"HITELKERET", 100000}});
    const int key = passSale({{"FIZMODAZON", 4}, {"HITELTAGAZON", payer}})["AZONOSITO"].toInt();
    const int coupon = insert("KUPONOK", {{"BTORZSAZON", key}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    const QDateTime before = databaseNow().addSecs(-2);

    // The clerk who deletes is passed in ZOVOZA and ends up in TOROLTEALKAZON.
    call("PROC_BTORZS_TORLES", {{"MELYIK", key}, {"ZOVOZA", clerk}, {"HIBAS", c.hibas}});

    EXPECT_EQ(count("BTORZS", "AZON = :A", {{"A", key}}), 0);
    const Row r = row("select * from BTOROL where tagokazon=:azon", {{"azon", member_}});
    // The archived row keeps the key it had when sold. Coupons and credit items refer to the pass
    // by that key, so a new one would cut them off, and a later restore could not find them.
    EXPECT_EQ(r["AZON"].toInt(), key);
    EXPECT_EQ(r["HIBAS"].toString(), c.hibas);
    EXPECT_EQ(r["TOROLTEALKAZON"].toInt(), clerk);
    EXPECT_GE(r["TOROLVEDATUM"].toDateTime(), before);
    EXPECT_EQ(r["ALKALOM"].toInt(), 10);
    EXPECT_EQ(money(r["BERLETAR"]), "15000.00");
    // The deleted pass's coupons are still found through it.
    EXPECT_EQ(value("select K.AZON from KUPONOK K, Alk A where K.Btorzsazon=:Azon and K.Alkazon=A.Azon",
                    {{"Azon", r["AZON"]}})
                  .toInt(),
              coupon);
    // Sold in error, the open item is gone and the payer's debt falls from 15000 to 0; expired,
    // both remain. Item and running total are checked together because they have to change
    // together.
    EXPECT_EQ(count("HTORZS", "BTORZSAZON = :A and HITELRENDEZVE = 'F'", {{"A", key}}), c.creditDropped ? 0 : 1);
    EXPECT_EQ(money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", payer}})),
              c.creditDropped ? "0.00" : "15000.00");
}

INSTANTIATE_TEST_SUITE_P(Reasons, ProcsPassDeletionTest,
                         ::testing::Values(DeletionCase{{"SoldInError"}, "T", true},
                                           DeletionCase{{"Expired"}, "F", false}),
                         CaseName());

// A pass paid from a card (15000) and one split 10000 cash + 5000 card, each deleted: sold in
// error, the cards get their money back and the split parts stop counting; restored, both are
// taken again. Run out, nothing moves.
TEST_P(ProcsPassDeletionTest, CardMoneyAndSplitPartsFollowTheReason) {
    const DeletionCase& c = GetParam();
    const int payer = insert("TAGOK", {{"NEV", "Kártyás"}, {"EAN", "00046"}, {"AKTIV", "T"}, {"OSSZEG", 30000}});
    // Queries the balance anew on each call, so the same helper serves before the deletion, after
    // it and after the restore.
    const auto balance = [&] { return money(value("select OSSZEG from TAGOK where AZON = :A", {{"A", payer}})); };
    const int onCard = passSale({{"FIZMODAZON", 3}, {"TAGSAGIAZON", payer}})["AZONOSITO"].toInt();
    // Selling in card mode does not touch the card, so the test takes the money off itself, as a
    // separate call with a negative amount.
    call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", payer}, {"OSSZEG", -15000}});
    const int split = passSale({{"FIZMODAZON", 9}})["AZONOSITO"].toInt();
    // The two parts of the split payment are written directly: mode 1 is cash, mode 3 the card.
    // Both name the payer, so a refund has to go by the mode. Paying back the cash part as well
    // would bring the balance to 40000 instead of 30000.
    for (const auto& [mode, amount] : {std::pair{1, 10000}, std::pair{3, 5000}})
        insert("EFTORZS", {{"BTORZSAZON", split},
                           {"FIZMODAZON", mode},
                           {"OSSZEG", amount},
                           {"TAGOKAZON", payer},
                           {"AKTIV", "T"},
                           {"ALKAZON", 1}});
    call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", payer}, {"OSSZEG", -5000}});
    // 30000 - 15000 - 5000 = 10000. This is an assertion that stops the test, as the later
    // balances would mean nothing from another starting point.
    ASSERT_EQ(balance(), "10000.00");

    for (int key : {onCard, split}) call("PROC_BTORZS_TORLES", {{"MELYIK", key}, {"ZOVOZA", 1}, {"HIBAS", c.hibas}});
    const bool undone = c.creditDropped;  // sold in error
    // A wrong sale gives back 15000 for the first pass and the 5000 card part of the second, so
    // 10000 becomes 30000. An expired pass gives back nothing.
    EXPECT_EQ(balance(), undone ? "30000.00" : "10000.00");
    EXPECT_EQ(count("EFTORZS", "BTORZSAZON = :A and AKTIV = 'T'", {{"A", split}}), undone ? 0 : 2);

    // The restore receives only the key, so it must learn from what the deletion left behind
    // whether money was returned. Taking the price again for an expired pass would push the
    // balance below 10000.
    for (int key : {onCard, split}) call("PROC_BTORZS_VISSZA", {{"MELYIK", key}});
    EXPECT_EQ(balance(), "10000.00");
    EXPECT_EQ(count("EFTORZS", "BTORZSAZON = :A and AKTIV = 'T'", {{"A", split}}), 2);
}

// Only open credit is cancelled with a wrong sale. Once an item is settled it records a payment
// that took place, so it has to outlive the pass it belongs to.
TEST_F(ProcsSaleTest, SettledCreditOfAPassSoldInErrorStays) {
    const int payer = insert(
        "TAGOK", {{"NEV", "Fizetett"}, {"EAN", "00045"}, {"AKTIV", "T"}, {"HITELOSSZEG", 0}, {"HITELKERET", 100000}});
    const int key = passSale({{"FIZMODAZON", 4}, {"HITELTAGAZON", payer}})["AZONOSITO"].toInt();
    // Marks the item settled directly. No condition is needed, since the sale above opened the
    // only item in the table.
    exec("update HTORZS set HITELRENDEZVE = 'T'");
    call("PROC_BTORZS_TORLES", {{"MELYIK", key}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    EXPECT_EQ(count("HTORZS", "BTORZSAZON = :A", {{"A", key}}), 1);
}

// The deletion reads the pass's own open lines: other passes' open lines of the same member and
// of another stay, and a second member's line on the pass is taken from his debt too.
TEST_F(ProcsSaleTest, PassSoldInErrorTakesItsOwnOpenCreditLinesAlone) {
    const auto member = [&](const char* name, const char* code) {
        return insert("TAGOK",
                      {{"NEV", name}, {"EAN", code}, {"AKTIV", "T"}, {"HITELOSSZEG", 0}, {"HITELKERET", 100000}});
    };
    // Both members start without debt, so each total below is the sum of that member's own lines.
    const int payer = member("Első Fizető", "00046"), other = member("Másik Fizető", "00047");
    // Sells a pass at the given price on credit to the given payer and returns the pass's key; the
    // pass itself belongs to the fixture's member each time.
    const auto onCredit = [&](int who, int price) {
        return passSale({{"FIZMODAZON", 4}, {"HITELTAGAZON", who}, {"BERLETAR", price}})["AZONOSITO"].toInt();
    };
    // After these sales the first payer owes 16500 + 12000 = 28500 and the other 9000. Only the
    // first of the three passes is deleted later.
    const int wrong = onCredit(payer, 16500), kept = onCredit(payer, 12000), othersPass = onCredit(other, 9000);
    // Puts a second member's line of 2000 on the pass that will be deleted. A deletion that
    // assumed a single payer for each pass would miss it.
    call("PROC_HTORZS_BESZURAS", {{"MEGNEV", "Havi bérlet"},
                                  {"TAGOKAZON", other},
                                  {"BTORZSAZON", wrong},
                                  {"MENNYISEG", 1},
                                  {"OSSZEG", 2000},
                                  {"KAMATAZON", 1},
                                  {"EGYSEGAZON", 1},
                                  {"ALKAZON", 1}});
    // Adding a line does not change the member's running total, so the test raises it here to keep
    // the two in step: 9000 + 2000 = 11000.
    exec("update TAGOK set HITELOSSZEG = HITELOSSZEG + 2000 where AZON = :A", {{"A", other}});
    const auto debt = [&](int who) {
        return money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", who}}));
    };
    // Counts a pass's open lines in either table; the live and the deleted lines have the same two
    // columns, so one condition fits both.
    const auto lines = [&](const char* table, int pass) {
        return count(table, "BTORZSAZON = :A and HITELRENDEZVE = 'F'", {{"A", pass}});
    };

    call("PROC_BTORZS_TORLES", {{"MELYIK", wrong}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    EXPECT_EQ(lines("HTORZS", wrong), 0);
    // The lines are moved, not discarded, and keep their open state. That is what the restore
    // further down works from.
    EXPECT_EQ(lines("HTOROL", wrong), 2);
    EXPECT_EQ(lines("HTORZS", kept), 1);
    EXPECT_EQ(lines("HTORZS", othersPass), 1);
    // Each member's debt falls by his own line on the deleted pass: 28500 - 16500 = 12000 here and
    // 11000 - 2000 = 9000 for the other.
    EXPECT_EQ(debt(payer), "12000.00");
    EXPECT_EQ(debt(other), "9000.00");

    call("PROC_BTORZS_VISSZA", {{"MELYIK", wrong}});
    // The restore brings back both lines, empties the table of deleted ones and returns both debts
    // to what they were, 28500 and 11000, so deletion and restore cancel out exactly.
    EXPECT_EQ(lines("HTORZS", wrong), 2);
    EXPECT_EQ(count("HTOROL"), 0);
    EXPECT_EQ(debt(payer), "28500.00");
    EXPECT_EQ(debt(other), "11000.00");
}

// Deletion and restore together must not lose a column. The sale carries instalments and a locker
// key, which a plain pass would leave empty, so a column forgotten in either copy shows up.
TEST_F(ProcsSaleTest, RestoredPassIsSoldAgainAsItWas) {
    const int key = passSale({{"RESZLET", 2}, {"OSSZESRESZLET", 6}})["AZONOSITO"].toInt();
    call("PROC_BTORZS_MODOSITAS_KULCS", {{"MELYIK", 1}, {"BTORZSAZON", key}, {"KULCS", "9"}});
    // Taken after the locker key was handed out, so that the comparison covers the state at
    // deletion and not only the state at sale.
    const Row sold = row("select * from BTORZS where AZON = :A", {{"A", key}});
    call("PROC_BTORZS_TORLES", {{"MELYIK", key}, {"ZOVOZA", 1}, {"HIBAS", "T"}});
    call("PROC_BTORZS_VISSZA", {{"MELYIK", key}});
    EXPECT_EQ(count("BTOROL"), 0);
    // Compares the whole row, including the sale's time and key, so a column added to the table
    // later is checked without a change to this test.
    EXPECT_EQ(row("select * from BTORZS where AZON = :A", {{"A", key}}), sold);
    EXPECT_EQ(value(QString(kBTorzsQuery1) + " and BT.AZON = :A", {{"A", key}}).toInt(), key);
}

// One pass as it stands when the clean-up runs, the switch for passes without occasions, and
// whether the pass should be moved.
struct ArchiveCase : NamedCase {
    // A QVariant instead of an int, because a pass without an expiry date has to be told apart
    // from one that expires today, which is 0.
    QVariant expiresInDays;  // null: no expiry date
    int occasionsLeft;
    // This switch takes "Y" or "N", unlike the table flags, which use "T" and "F".
    const char* torolnullalk;
    bool archived;
};

class ProcsPassArchiveTest : public ProcsSaleTest, public ::testing::WithParamInterface<ArchiveCase> {};

// Each pass must end up in exactly one of the two tables, so both are counted for every case. A
// copy without a delete would give 1 and 1, a delete without a copy 0 and 0.
TEST_P(ProcsPassArchiveTest, ServerStartArchivesExpiredPasses) {
    const ArchiveCase& c = GetParam();
    const QVariant expiry = c.expiresInDays.isNull() ? QVariant() : QVariant(today().addDays(c.expiresInDays.toInt()));
    // Sold a month ago, so that an expiry before today is a pass that has run out, not a wrong sale.
    const int key =
        passSale(
            {{"LEJARDATUM", expiry}, {"ERVDATUM", today().addDays(-30)}, {"ALKALOM", c.occasionsLeft}})["AZONOSITO"]
            .toInt();
    // The clean-up runs twice because it is repeated on each server start; the second run must
    // neither fail on passes already moved nor change the result.
    for (int run = 0; run < 2; ++run) call("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", c.torolnullalk}});
    EXPECT_EQ(count("BTORZS", "AZON = :A", {{"A", key}}), c.archived ? 0 : 1);
    EXPECT_EQ(count("BTOROL", "AZON = :A", {{"A", key}}), c.archived ? 1 : 0);
    if (c.archived) {
        const Row r = row("select * from BTOROL where AZON = :A", {{"A", key}});
        // Archiving counts as running out, not as an error, so HIBAS is "F". There is no clerk at
        // the desk, and the move is recorded under clerk 1.
        EXPECT_EQ(r["HIBAS"].toString(), "F");
        EXPECT_EQ(r["TOROLTEALKAZON"].toInt(), 1);
        EXPECT_FALSE(r["TOROLVEDATUM"].isNull());
    }
}

// The expiry day itself is still valid: yesterday is archived and today is not. The two passes
// without occasions expire in ten days, so only the switch can decide about them. A missing expiry
// date never counts as past.
INSTANTIATE_TEST_SUITE_P(Passes, ProcsPassArchiveTest,
                         ::testing::Values(ArchiveCase{{"ExpiredYesterday"}, -1, 5, "N", true},
                                           ArchiveCase{{"ExpiresToday"}, 0, 5, "N", false},
                                           ArchiveCase{{"ValidLonger"}, 10, 5, "N", false},
                                           ArchiveCase{{"NoOccasionLeftSwitchOn"}, 10, 0, "Y", true},
                                           ArchiveCase{{"NoOccasionLeftSwitchOff"}, 10, 0, "N", false},
                                           ArchiveCase{{"NoExpiryDate"}, QVariant(), 5, "N", false}),
                         CaseName());

// Prepares a pass that is in both tables under one key. The clean-up must leave the existing
// archive row as the only one and still remove the pass from the sold ones, or it would come up
// again at each start.
TEST_F(ProcsSaleTest, PassAlreadyInTheArchiveIsNotCopiedAgain) {
    const int key =
        passSale({{"LEJARDATUM", today().addDays(-3)}, {"ERVDATUM", today().addDays(-30)}})["AZONOSITO"].toInt();
    exec("insert into BTOROL (AZON, BERLETEKAZON, TAGOKAZON, HIBAS) values (:A, :B, :T, 'F')",
         {{"A", key}, {"B", type_}, {"T", member_}});
    call("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", "N"}});
    EXPECT_EQ(count("BTOROL", "AZON = :A", {{"A", key}}), 1);
    EXPECT_EQ(count("BTORZS"), 0);
}

// ---------------------------------------------------------------------------
// Discount rules.

TEST_F(ProcsSaleTest, NewRuleIsInForceForRegularPassesAndListedInItsGroup) {
    const Row out = call("PROC_DIJSZABAS_BESZURAS", {{"MEGNEV", "Havi bérlet"},
                                                     {"MEGJEGY", "őszi akció"},
                                                     {"TOL", QTime(16, 0)},
                                                     {"IG", QTime(20, 0)},
                                                     {"AR", 0},
                                                     {"NAPOKAZON", 2},
                                                     {"BERLETEKAZON", type_},
                                                     {"TAGOKAZON", member_},
                                                     {"KAJAAZON", QVariant()},
                                                     {"OSSZEGTOL", 0},
                                                     {"OSSZEGIG", 0},
                                                     {"DATUMTOL", today()},
                                                     {"DATUMIG", today()},
                                                     {"BERLETKEDVKAMATAZON", 3},
                                                     {"NAPIJEGYKEDVKAMATAZON", 1},
                                                     {"KAJAKEDVKAMATAZON", 1},
                                                     {"DIJSZABASCSOPAZON", 1},
                                                     {"NAPSZAM", 180},
                                                     {"KUPONSZAM", 1},
                                                     {"ELADASTOL", "F"},
                                                     {"KUPONCSAKALKALOM", "F"},
                                                     {"KUPONCSAKALKALOMKOR", 1},
                                                     {"ALKAZON", 1}});
    const int key = out["AZONOSITO"].toInt();
    // The rules window's list of group 1.
    const Rows listed = rows(
        "select DSZ.Azon,DSZ.Aktiv,DSZ.Allando,DSZ.Tanfolyami,DSZ.Berletkedvkamatazon from DIJSZABAS DSZ, NAPOK N, "
        "BERLETEK B, Alk A where DSZ.Dijszabascsopazon=:Azon and DSZ.berletekazon=B.Azon and DSZ.Napokazon=N.Azon "
        "and DSZ.Alkazon=A.Azon order by DSZ.Megnev",
        {{"Azon", 1}});
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0]["AZON"].toInt(), key);
    EXPECT_EQ(listed[0]["AKTIV"].toString(), "T");
    EXPECT_EQ(listed[0]["ALLANDO"].toString(), "T");
    EXPECT_EQ(listed[0]["TANFOLYAMI"].toString(), "F");
    // The rates of a rule are keys of rate rows, not percentages; 3 differs from the 1 given for
    // day tickets and products, so swapped columns would be noticed.
    EXPECT_EQ(listed[0]["BERLETKEDVKAMATAZON"].toInt(), 3);
    call("PROC_DIJSZABAS_TORLES", {{"MELYIK", key}});
    EXPECT_EQ(count("DIJSZABAS"), 0);
}

// ---------------------------------------------------------------------------
// Coupons.

// The coupon check's reading of a coupon.
const char* kCheckCoupon =
    "Select Aktiv,Ervdatumtol,Ervdatumig,Btorzsazon2,Napijegykedvkamatazon,Kuponcsakalkalom,"
    "Kuponcsakalkalomkor,Berletekazon,Berletkedvkamatazon from Kuponok where Azon=:Azonosito";

// Adds helpers for discount rules and coupons to the sale fixture, because coupons are issued from
// sales and redeemed against them.
class ProcsCouponTest : public ProcsSaleTest {
protected:
    // Writes a rule straight into the table and not through the procedure, since that one creates
    // rules in force and the tests also need withdrawn ones. An AKTIV in more replaces the default
    // "T".
    int rule(int group, const Row& more) {
        return insert("DIJSZABAS", merged({{"DIJSZABASCSOPAZON", group}, {"AKTIV", "T"}, {"KUPONSZAM", 1}}, more));
    }
    // Issues a coupon valid from today for 60 days and returns its key. No rates are passed, so
    // those found on the coupon must have been looked up by the procedure. The caller supplies the
    // sale that the coupon comes from.
    int issue(const Row& more) {
        const Row base{{"ERVDATUMTOL", today()},
                       {"ERVDATUMIG", today().addDays(60)},
                       {"MEGJEGY", "Automatikusan kiadva!"},
                       {"AKTIV", "T"},
                       {"EGYSEGAZON", 1},
                       {"KUPONCSAKALKALOM", "F"},
                       {"KUPONCSAKALKALOMKOR", 1},
                       {"ALKAZON", 1}};
        return call("PROC_KUPONOK_BESZURAS", merged(base, more))["AZONOSITO"].toInt();
    }
};

// The expected rates are keys of rate rows. If ruleExists is false no matching rule is written,
// and ruleActive then has no effect.
struct CouponRateCase : NamedCase {
    bool productSale;
    bool ruleActive;
    bool ruleExists;
    int passRate, dayRate, productRate;
};

class ProcsCouponRateTest : public ProcsCouponTest, public ::testing::WithParamInterface<CouponRateCase> {};

// Rules in group 6 apply to coupons from pass sales and those in group 8 to coupons from product
// sales. The test sets up rules in both groups and checks which of them the coupon took its three
// rates from.
TEST_P(ProcsCouponRateTest, CouponCarriesTheRatesOfItsRule) {
    const CouponRateCase& c = GetParam();
    const int sale = passSale()["AZONOSITO"].toInt();
    // A rule of the other kind never lends its rates.
    rule(c.productSale ? 6 : 8, {{"BERLETEKAZON", type_},
                                 {"KAJAAZON", 3},
                                 {"BERLETKEDVKAMATAZON", 20},
                                 {"NAPIJEGYKEDVKAMATAZON", 20},
                                 {"KAJAKEDVKAMATAZON", 20}});
    if (c.ruleExists) {
        // When the matching rule is withdrawn, an active one with rate 19 is written beside it.
        // The coupon should then show 19 for passes and 1 for the two rates this rule leaves
        // unset, and nothing of the withdrawn rule's 5, 3 and 11.
        if (!c.ruleActive)
            rule(c.productSale ? 8 : 6,
                 {{"BERLETEKAZON", type_}, {"KAJAAZON", 3}, {"BERLETKEDVKAMATAZON", 19}, {"AKTIV", "T"}});
        rule(c.productSale ? 8 : 6, {{"BERLETEKAZON", type_},
                                     {"KAJAAZON", 3},
                                     {"AKTIV", c.ruleActive ? "T" : "F"},
                                     {"BERLETKEDVKAMATAZON", 5},
                                     {"NAPIJEGYKEDVKAMATAZON", 3},
                                     {"KAJAKEDVKAMATAZON", 11}});
    }
    // A product coupon is given product and type directly. A pass coupon gets only the key of the
    // sale, so the procedure has to find the pass type through the sold pass before it can match a
    // rule.
    const int number = c.productSale ? issue({{"KTORZSAZON", 44}, {"KAJAAZON", 3}, {"BERLETEKAZON", type_}})
                                     : issue({{"BTORZSAZON", sale}});
    const Row k = row(kCheckCoupon, {{"Azonosito", number}});
    ASSERT_FALSE(k.isEmpty());
    EXPECT_EQ(k["BERLETKEDVKAMATAZON"].toInt(), c.passRate);
    EXPECT_EQ(k["NAPIJEGYKEDVKAMATAZON"].toInt(), c.dayRate);
    // Read separately because the coupon check's statement does not include the product rate.
    EXPECT_EQ(value("select KAJAKEDVKAMATAZON from KUPONOK where AZON = :A", {{"A", number}}).toInt(), c.productRate);
    // Issued active and not yet used, so the check accepts it today.
    EXPECT_EQ(k["AKTIV"].toString(), "T");
    // BTORZSAZON2 is the sale on which a coupon is redeemed; null means that it is still unused.
    // BTORZSAZON is the sale it was issued from.
    EXPECT_TRUE(k["BTORZSAZON2"].isNull());
    EXPECT_EQ(k["ERVDATUMTOL"].toDate(), today());
}

// The first two cases find their rule and take 5, 3 and 11. In NoRuleGivesZeroPercent only the
// rule of the other group exists, with 20 throughout, so the expected 1, 1, 1 shows both the
// zero-percent default and that the other group is ignored.
INSTANTIATE_TEST_SUITE_P(Rules, ProcsCouponRateTest,
                         ::testing::Values(CouponRateCase{{"PassCoupon"}, false, true, true, 5, 3, 11},
                                           CouponRateCase{{"ProductCoupon"}, true, true, true, 5, 3, 11},
                                           // The withdrawn rule comes second to an active one.
                                           CouponRateCase{{"ActiveRuleFirst"}, false, false, true, 19, 1, 1},
                                           CouponRateCase{{"NoRuleGivesZeroPercent"}, false, true, false, 1, 1, 1}),
                         CaseName());

// Redeeming writes the sale's key into the coupon. Two different tickets are used, so the last
// check can show that the refused attempt did not replace the first sale with the second.
TEST_F(ProcsCouponTest, CouponIsRedeemedOnceOnly) {
    const int coupon = issue({{"BTORZSAZON", passSale()["AZONOSITO"]}});
    const int first = daySale("500001")["AZONOSITO"].toInt();
    const int second = daySale("500002")["AZONOSITO"].toInt();
    call("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", first}});
    EXPECT_EQ(row(kCheckCoupon, {{"Azonosito", coupon}})["BTORZSAZON2"].toInt(), first);

    const db::DbError e = callRefused("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", second}});
    EXPECT_TRUE(e.message().contains("E_KUPON_FELHASZNALT")) << e.message().toStdString();
    EXPECT_EQ(row(kCheckCoupon, {{"Azonosito", coupon}})["BTORZSAZON2"].toInt(), first);
}

// Zero is treated like null in BTORZSAZON2. The coupon is inserted directly, because one issued by
// the procedure has null there and would not reach this case.
TEST_F(ProcsCouponTest, CouponMarkedEmptyWithZeroCountsAsUnused) {
    const int coupon = insert("KUPONOK", {{"AKTIV", "T"}, {"BTORZSAZON2", 0}, {"ALKAZON", 1}});
    const int sale = daySale("500001")["AZONOSITO"].toInt();
    call("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", sale}});
    EXPECT_EQ(value("select BTORZSAZON2 from KUPONOK where AZON = :A", {{"A", coupon}}).toInt(), sale);
}

// Redeeming without a sale would succeed and leave the coupon unused.
TEST_F(ProcsCouponTest, CouponCannotBeRedeemedWithoutASale) {
    const int coupon = issue({{"BTORZSAZON", passSale()["AZONOSITO"]}});
    // Both spellings of "no sale" are tried, since either one written to BTORZSAZON2 reads as
    // unused.
    for (const QVariant& noSale : {QVariant(), QVariant(0)}) {
        const db::DbError e = callRefused("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", noSale}});
        EXPECT_TRUE(e.message().contains("E_KUPON_NINCS_ELADAS")) << e.message().toStdString();
    }
    // toInt() gives 0 for null as well as for 0, so this accepts either form of an unused coupon.
    EXPECT_EQ(value("select BTORZSAZON2 from KUPONOK where AZON = :A", {{"A", coupon}}).toInt(), 0);
}

// The sale key 1 is neither null nor 0, so the call passes as far as the sale is concerned and the
// refusal has to be about the coupon, for which there is no row 4711.
TEST_F(ProcsCouponTest, UnknownCouponCannotBeRedeemed) {
    const db::DbError e = callRefused("PROC_KUPONOK_MODOSITAS", {{"MELYIK", 4711}, {"BTORZSAZON2", 1}});
    EXPECT_TRUE(e.message().contains("E_KUPON_NEM_LETEZIK")) << e.message().toStdString();
}

// Two coupons from the same sale, one of them redeemed. The unused one can go, while the used one
// has to stay as the record of the discount given on a sale.
TEST_F(ProcsCouponTest, OnlyAnUnusedCouponIsDeleted) {
    const int sale = passSale()["AZONOSITO"].toInt();
    const int unused = issue({{"BTORZSAZON", sale}});
    const int used = issue({{"BTORZSAZON", sale}});
    call("PROC_KUPONOK_MODOSITAS", {{"MELYIK", used}, {"BTORZSAZON2", sale}});
    call("PROC_KUPONOK_TORLES", {{"MELYIK", unused}});
    EXPECT_EQ(count("KUPONOK", "AZON = :A", {{"A", unused}}), 0);
    // Redeemed coupons are refused with an error instead of being skipped silently, and the count
    // below confirms that the row is still there.
    const db::DbError e = callRefused("PROC_KUPONOK_TORLES", {{"MELYIK", used}});
    EXPECT_TRUE(e.message().contains("E_KUPON_NEM_TOROLHETO")) << e.message().toStdString();
    EXPECT_EQ(count("KUPONOK", "AZON = :A", {{"A", used}}), 1);
}

}  // namespace
