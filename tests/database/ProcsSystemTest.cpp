// Procedures of the system row, the workstations, the operators and their shifts,
// called as the programs call them: inputs by name, outputs read back, rows checked.
#include "database/Decimal.h"
#include "database/StoredProc.h"
#include "shared/OperatorCode.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <functional>

using testsupport::ProcParam;
using testsupport::Row;
using testsupport::Rows;

namespace {

// ---------------------------------------------------------------------------
// Names, inputs, outputs and types the callers rely on.

struct SignatureCase : NamedCase {
    // The leading string of each initialiser goes to the NamedCase base, so this is the second
    // string of a row in the table below.
    QString procedure;
    // Name and type as one string, compared as text: widening a varchar(30) to varchar(100) in the
    // database fails the test until the row here is changed too.
    QStringList inputs;   // "NAME type"
    // An empty list is a check as well: it demands that the procedure declares no output at all.
    QStringList outputs;  // "NAME type"
};

// Runs once for each entry of kSignatures and reads the declared parameters through the harness
// without calling the procedure.
class ProcsSignatureTest : public ProcedureTest, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(ProcsSignatureTest, DeclaresTheContractParameters) {
    const SignatureCase& c = GetParam();
    // Asserted, not expected: for a missing procedure the parameter lists would say nothing
    // useful, so the case stops here.
    ASSERT_TRUE(harness().procedureExists(c.procedure));
    QStringList ins, outs;
    // Sorts the declared parameters into two lists by direction and writes each as "NAME type",
    // the form the table uses. ENGEDELY of type char(1) becomes "ENGEDELY char(1)".
    for (const ProcParam& p : harness().parameters(c.procedure))
        (p.output ? outs : ins) << p.name + QLatin1Char(' ') + p.type;
    // Executable procedures take their inputs by name: the order is free.
    QStringList expectedIns = c.inputs, expectedOuts = c.outputs;
    // Both input lists are sorted, so PROC_ALK_AKTIV passes whether DATUMTOL or DATUMIG is
    // declared first. A missing, extra or retyped input still makes the lists differ.
    ins.sort();
    expectedIns.sort();
    EXPECT_EQ(ins, expectedIns);
    // The outputs are not sorted, so a procedure with several of them would have to declare them
    // in the order listed.
    EXPECT_EQ(outs, expectedOuts);
}

// Each entry holds the case name, the procedure, its inputs and its outputs. When a procedure
// gains, loses or retypes a parameter, change its entry here together with the callers that pass
// or read that name.
const SignatureCase kSignatures[] = {
    {"AlkcsopjogokBeszuras",
     "PROC_ALKCSOPJOGOK_BESZURAS",
     {"JOGOKAZON integer", "ALKCSOPAZON integer", "ENGEDELY char(1)", "ALKAZON integer"},
     {"BESZURVA char(1)"}},
    {"AlkcsopjogokTorles", "PROC_ALKCSOPJOGOK_TORLES", {"MELYIK integer"}, {}},
    {"AlkcsoptagsagBeszuras",
     "PROC_ALKCSOPTAGSAG_BESZURAS",
     {"AAZON integer", "ACSOPAZON integer"},
     {"BESZURVA char(1)"}},
    {"AlkcsoptagsagTorles", "PROC_ALKCSOPTAGSAG_TORLES", {"MELYIK integer"}, {}},
    {"AlkcsopBeszuras",
     "PROC_ALKCSOP_BESZURAS",
     {"MEGNEV varchar(30)", "MEGJEGY varchar(30)", "ALKAZON integer"},
     {"BESZURVA char(1)"}},
    {"AlkcsopTorles", "PROC_ALKCSOP_TORLES", {"MELYIK integer"}, {}},
    {"AlkjogokBeszuras",
     "PROC_ALKJOGOK_BESZURAS",
     {"JOGOKAZON integer", "ALKAZON integer", "ENGEDELY char(1)"},
     {"BESZURVA char(1)"}},
    {"AlkAktiv", "PROC_ALK_AKTIV", {"DATUMIG date", "DATUMTOL date"}, {}},
    // JELSZO holds the Argon2id hash string, as wide as ALK.JELSZO.
    {"AlkBeszuras",
     "PROC_ALK_BESZURAS",
     {"NEV varchar(30)",        "JELSZO varchar(128)",      "MEGJEGY varchar(30)",
      "RAKTARAZON integer",     "SORSZAM integer",          "LEANYKORINEV varchar(30)",
      "TEL varchar(15)",        "ANYJANEVE varchar(30)",    "TAJ varchar(11)",
      "ADOSZAM varchar(20)",    "ADOAZONOSITO varchar(20)", "SZULHELY varchar(30)",
      "SZULDATUM date",         "SZEMIGSZAM varchar(30)",   "CIM varchar(80)",
      "ALKMNYPAZON integer",    "MNYPSZAM varchar(30)",     "MNYPDATUM date",
      "ALKGYERMEKAZON integer", "CSALADIPOTLEK char(1)",    "ALKVEGZETTSEGAZON integer",
      "ALKCSOPAZON integer",    "EBEDIDO numeric(18,4)",    "KEZDOBRUTTOBER numeric(18,4)",
      "EMAIL varchar(100)",     "EGYSEGAZON integer"},
     {"AZONOSITO integer"}},
    {"AlkLekerdez", "PROC_ALK_LEKERDEZ", {"ALKAZON integer"}, {"ALKNEV varchar(30)"}},
    {"AlkModositasJelszot",
     "PROC_ALK_MODOSITAS_JELSZOT",
     {"MELYIK integer", "JELSZO varchar(128)"},
     {"MODOSITVA char(1)"}},
    {"AlkTorles", "PROC_ALK_TORLES", {"MELYIK integer"}, {}},
    {"AstatBeszuras",
     "PROC_ASTAT_BESZURAS",
     {"ALKAZON integer", "IDO time", "BELEPES char(1)", "VALUTAAZON integer"},
     {"AZONOSITO integer"}},
    {"EmailcimBeszuras",
     "PROC_EMAILCIM_BESZURAS",
     {"ALKAZON integer", "EMAIL varchar(100)", "MEGJEGY varchar(100)", "MEGNEV varchar(100)"},
     {}},
    {"EmailcimTorles", "PROC_EMAILCIM_TORLES", {"MELYIK integer"}, {}},
    {"IbiniBeszuras", "PROC_IBINI_BESZURAS", {"ALKAZON integer", "MEGJEGY varchar(100)", "MEGNEV varchar(100)"}, {}},
    {"JogokcsopBeszuras",
     "PROC_JOGOKCSOP_BESZURAS",
     {"MEGNEV varchar(100)", "FORMNAME varchar(30)", "MEGJEGY varchar(100)", "EXE varchar(100)", "ALKAZON integer"},
     {}},
    {"JogokBeszuras",
     "PROC_JOGOK_BESZURAS",
     {"MEGNEV varchar(100)", "MEGJEGY varchar(500)", "KOMPONENS varchar(100)", "KOMPSZAMA integer",
      "FORMNEV varchar(100)", "FORMNAME varchar(100)", "KOMPNAME varchar(100)", "KOMPTIPUS varchar(100)",
      "KOMPTIPUSEN varchar(100)", "EXE varchar(100)", "JOGOKCSOPAZON integer", "BUTTONS integer", "ALKAZON integer"},
     {"AZONOSITO integer"}},
    {"KomponensEngedely",
     "PROC_KOMPONENS_ENGEDELY",
     {"ALKAZON integer", "FORMNAME varchar(100)", "KOMPNAME varchar(100)"},
     {"ENGEDELY char(1)"}},
    {"NapokBeszuras", "PROC_NAPOK_BESZURAS", {"ALKAZON integer", "MEGJEGY varchar(30)", "MEGNEV varchar(30)"}, {}},
    {"NapokTorles", "PROC_NAPOK_TORLES", {"MELYIK integer"}, {}},
    {"SzerverIdo", "PROC_SZERVER_IDO", {}, {"IDO timestamp"}},
};

// GoogleTest needs case names that are unique within the suite and made of letters, digits and
// underscores, which is why the entries start with names like "AlkBeszuras" and not with a
// sentence.
INSTANTIATE_TEST_SUITE_P(Contract, ProcsSignatureTest, ::testing::ValuesIn(kSignatures), CaseName());

// ---------------------------------------------------------------------------
// Workstations, e-mail addresses, special days, server time.

class ProcsSystemTest : public ProcedureTest {};

// One workstation to be created: the two texts handed to the procedure and the key the row must
// get from them.
struct IbiniCase : NamedCase {
    QString megnev;
    QString megjegy;
    int expectedKey;  // 0: a key from the generator
};

// Covers how PROC_IBINI_BESZURAS picks the key of a new row. The defaults of the other columns are
// checked in the ProcsSystemTest cases further down.
class ProcsIbiniTest : public ProcedureTest, public ::testing::WithParamInterface<IbiniCase> {};

// The key comes from the number in the texts: "7.gép" gives row 7. If the name has no number, the
// one in the remark counts, and if neither has one the generator supplies the key.
TEST_P(ProcsIbiniTest, CreatesTheRowUnderTheWorkstationNumber) {
    const IbiniCase& c = GetParam();
    call("PROC_IBINI_BESZURAS", {{"MEGNEV", c.megnev}, {"MEGJEGY", c.megjegy}, {"ALKAZON", 1}});
    const Rows all = rows("select AZON, MEGNEV, MEGJEGY, ALKAZON from IBINI");
    // Relies on IBINI being empty before the call. The assertion also guards the all[0] reads
    // below.
    ASSERT_EQ(all.size(), 1);
    // Without a number in the texts the exact key depends on where the generator stands, so it is
    // not compared.
    if (c.expectedKey) {
        EXPECT_EQ(all[0]["AZON"].toInt(), c.expectedKey);
    }
    EXPECT_EQ(all[0]["MEGNEV"].toString(), c.megnev);
    EXPECT_EQ(all[0]["MEGJEGY"].toString(), c.megjegy);
    EXPECT_EQ(all[0]["ALKAZON"].toInt(), 1);
    // A key the generator gives later never collides with the numbered row.
    EXPECT_GT(db().generatorNext("GEN_IBINI_AZON"), all[0]["AZON"].toLongLong());
}

// "12.gép" catches a parser that takes a single digit, which would give key 1. "gép" with the
// remark "31.gép default beállítások" covers the fallback to the remark, and "recepció" with
// "pult" the fallback to the generator.
INSTANTIATE_TEST_SUITE_P(Workstations, ProcsIbiniTest,
                         ::testing::Values(IbiniCase{"StartUpTexts", "7.gép", "7.gép default beállítások", 7},
                                           IbiniCase{"TwoDigits", "12.gép", "12.gép default beállítások", 12},
                                           IbiniCase{"NumberOnlyInRemark", "gép", "31.gép default beállítások", 31},
                                           IbiniCase{"NoNumberAtAll", "recepció", "pult", 0}),
                         CaseName());

// The call passes the two texts and the operator, so every setting read below must have been
// filled in by the database side.
TEST_F(ProcsSystemTest, WorkstationRowIsFoundByItsNumberAndHasDefaults) {
    call("PROC_IBINI_BESZURAS", {{"MEGNEV", "7.gép"}, {"MEGJEGY", "7.gép default beállítások"}, {"ALKAZON", 1}});
    // The start-up locates the row by the workstation number, then reads these settings.
    const Row r = row("select * from IBINI where AZON = 7");
    // Stops here if the row was filed under another key, instead of reporting each setting as
    // wrong.
    ASSERT_FALSE(r.isEmpty());
    // Streaming the flag into the message names the column that failed, since the loop shares one
    // line number.
    for (const char* flag : {"SZERVER", "KASSZAELLENOR", "IDOSZINKRON", "OLVASOCOMVAN", "KAJAINAKTIV", "SMS", "CAMERA",
                             "BACKUP", "NYOMTATBELEPES", "AUTKUPONKIAD"})
        EXPECT_EQ(r[flag].toString(), "F") << flag;
    EXPECT_EQ(r["KAPU"].toInt(), 1);
    EXPECT_EQ(r["VALUTAAZON"].toInt(), 1);
    EXPECT_EQ(r["URESIDO"].toInt(), 0);
}

// A fresh workstation's till report lists the day's own takings: every kind of line on, the
// change till and the other operators' lines off, as "Eltérés" sets them.
TEST_F(ProcsSystemTest, FreshWorkstationsTillReportShowsTheDaysLines) {
    // Same call as at start-up; the till columns are not inputs, so their values are defaults of
    // the new row.
    call("PROC_IBINI_BESZURAS", {{"MEGNEV", "7.gép"}, {"MEGJEGY", "7.gép default beállítások"}, {"ALKAZON", 1}});
    const Row r = row("select * from IBINI where AZON = 7");
    for (const char* flag : {"KASSZABEVETEL", "KASSZAKIADAS", "KASSZABERLET", "KASSZANAPIJEGY", "KASSZAKAJA",
                             "KASSZAOKTATOK", "KASSZATANFOLYAM", "KASSZAEGYEB", "KASSZADOLGOZO", "KASSZAKASSZA"})
        EXPECT_EQ(r[flag].toString(), "T") << flag;
    // These two are the exceptions among the KASSZA columns checked here. A blanket 'T' for the
    // whole group would pass the loop above and fail on this line.
    for (const char* flag : {"KASSZAVALTOKASSZA", "KASSZAMIND"}) EXPECT_EQ(r[flag].toString(), "F") << flag;
}

// Creating a workstation that already exists must be harmless: the call raises no error, adds no
// second row and does not touch the stored one.
TEST_F(ProcsSystemTest, ExistingWorkstationRowIsLeftAsItIs) {
    // Both values differ from what the call would write, "Pult" against "7.gép" and 'T' against
    // the default 'F', so an overwrite of either column shows.
    insert("IBINI", {{"AZON", 7}, {"MEGNEV", "Pult"}, {"SZERVER", "T"}});
    call("PROC_IBINI_BESZURAS", {{"MEGNEV", "7.gép"}, {"MEGJEGY", "7.gép default beállítások"}, {"ALKAZON", 1}});
    EXPECT_EQ(count("IBINI"), 1);
    EXPECT_EQ(value("select MEGNEV from IBINI where AZON = 7").toString(), "Pult");
    EXPECT_EQ(value("select SZERVER from IBINI where AZON = 7").toString(), "T");
}

// AKTIV, KASSZA and DATUM are not inputs of the procedure; the checks at the end of the test cover
// what it leaves in them.
TEST_F(ProcsSystemTest, EmailAddressIsAddedActiveWithoutTheTillReport) {
    call("PROC_EMAILCIM_BESZURAS",
         {{"MEGNEV", "Könyvelés"}, {"EMAIL", "konyv@example.hu"}, {"MEGJEGY", "havi"}, {"ALKAZON", 4}});
    const Rows all = rows("select * from EMAILCIM");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["MEGNEV"].toString(), "Könyvelés");
    EXPECT_EQ(all[0]["EMAIL"].toString(), "konyv@example.hu");
    EXPECT_EQ(all[0]["MEGJEGY"].toString(), "havi");
    EXPECT_EQ(all[0]["ALKAZON"].toInt(), 4);
    EXPECT_EQ(all[0]["AKTIV"].toString(), "T");
    EXPECT_EQ(all[0]["KASSZA"].toString(), "F");
    // The exact value depends on when the test runs, so its presence alone is checked.
    EXPECT_FALSE(all[0]["DATUM"].isNull());
}

TEST_F(ProcsSystemTest, SpecialDayNeverTakesAWeekdayKey) {
    // Even with the generator behind the weekday rows, a special day gets a key after 7.
    exec("set generator GEN_NAPOK_AZON to 2");
    // With the generator at 2, a plain step of one would hand out 3, which is Tuesday's key. The
    // procedure has to get past 7 before it inserts.
    call("PROC_NAPOK_BESZURAS", {{"MEGNEV", "12.24."}, {"MEGJEGY", "Szenteste"}, {"ALKAZON", 3}});
    // PROC_NAPOK_BESZURAS has no output, so the new row is looked up by its name.
    const Row r = row("select * from NAPOK where MEGNEV = '12.24.'");
    ASSERT_FALSE(r.isEmpty());
    EXPECT_GT(r["AZON"].toInt(), 7);
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    EXPECT_EQ(r["MEGJEGY"].toString(), "Szenteste");
    // Key 3 is the one the lagging generator would have reached first, so this shows that
    // Tuesday's row was neither replaced nor renamed.
    EXPECT_EQ(value("select MEGNEV from NAPOK where AZON = 3").toString(), "Kedd");
    // The front desk's weekday list still shows exactly the seven weekdays.
    EXPECT_EQ(count("NAPOK", "aktiv='T' and Azon<8"), 7);
}

// Brackets the procedure's answer between two readings of databaseNow(). Comparing with the clock
// of the machine running the test would fail whenever the two clocks differ.
TEST_F(ProcsSystemTest, ServerTimeIsTheDatabaseClockNow) {
    // One second of slack on each side absorbs differences in how finely the readings are rounded.
    const QDateTime before = databaseNow().addSecs(-1);
    const QDateTime ido = call("PROC_SZERVER_IDO")["IDO"].toDateTime();
    const QDateTime after = databaseNow().addSecs(1);
    EXPECT_GE(ido, before);
    EXPECT_LE(ido, after);
}

// ---------------------------------------------------------------------------
// Deletions by key: the row named goes, its neighbour stays.

struct DeleteCase : NamedCase {
    // Has to take its key in an input called MELYIK, the one name the test passes.
    QString procedure;
    QString table;
    // Inserted twice without AZON, so the table must accept two rows that are equal apart from
    // their key.
    Row fixture;  // values of both rows
};

// Shared by the procedures that delete one row by key and have no reserved rows in the way of the
// fixtures.
class ProcsDeleteTest : public ProcedureTest, public ::testing::WithParamInterface<DeleteCase> {};

// Since the two rows differ in nothing but the key, a procedure that deleted by some other column,
// such as ALKAZON, would take the neighbour along and fail the second count.
TEST_P(ProcsDeleteTest, DeletesTheRowNamedByMelyik) {
    const DeleteCase& c = GetParam();
    const int gone = insert(c.table, c.fixture);
    const int kept = insert(c.table, c.fixture);
    call(c.procedure, {{"MELYIK", gone}});
    EXPECT_EQ(count(c.table, "AZON = :A", {{"A", gone}}), 0);
    EXPECT_EQ(count(c.table, "AZON = :A", {{"A", kept}}), 1);
}

// To cover another procedure, add a case whose fixture fills the columns its table insists on.
INSTANTIATE_TEST_SUITE_P(
    ByKey, ProcsDeleteTest,
    ::testing::Values(
        DeleteCase{"EmailAddress", "PROC_EMAILCIM_TORLES", "EMAILCIM", {{"EMAIL", "a@b.hu"}, {"AKTIV", "T"}}},
        DeleteCase{"SpecialDay", "PROC_NAPOK_TORLES", "NAPOK", {{"MEGNEV", "01.01."}, {"AKTIV", "T"}}},
        DeleteCase{"Membership",
                   "PROC_ALKCSOPTAGSAG_TORLES",
                   "ALKCSOPTAGSAG",
                   {{"ALKAZON", 2}, {"ALKCSOPAZON", 1}, {"JOG", "T"}}},
        DeleteCase{"GroupRight",
                   "PROC_ALKCSOPJOGOK_TORLES",
                   "ALKCSOPJOGOK",
                   {{"JOGOKAZON", 1}, {"ALKCSOPAZON", 1}, {"ENGEDELY", "F"}, {"EXE", "ZOVOZA.EXE"}}}),
    CaseName());

// A row that must survive: the procedure to call, the key to pass and the table to look in
// afterwards.
struct RefusedDeleteCase : NamedCase {
    QString procedure;
    int key;
    QString table;
};

// Counterpart of ProcsDeleteTest: the same MELYIK call, but on rows the system itself depends on.
// Nothing is inserted first, so these rows must already be in the test database.
class ProcsRefusedDeleteTest : public ProcedureTest, public ::testing::WithParamInterface<RefusedDeleteCase> {};

// The refusal has to be an error with a text, not a silent return, so that the caller learns that
// nothing was deleted. The count then shows that the row is still there.
TEST_P(ProcsRefusedDeleteTest, ReservedRowIsRefusedAndKept) {
    const RefusedDeleteCase& c = GetParam();
    const db::DbError e = callRefused(c.procedure, {{"MELYIK", c.key}});
    EXPECT_FALSE(e.message().isEmpty());
    EXPECT_EQ(count(c.table, "AZON = :A", {{"A", c.key}}), 1);
}

// Keys 1 and 7 are the two ends of the weekday range, so a guard written with < where <= is needed
// fails on one of them. Operator 1 is the system operator.
INSTANTIATE_TEST_SUITE_P(Reserved, ProcsRefusedDeleteTest,
                         ::testing::Values(RefusedDeleteCase{"Sunday", "PROC_NAPOK_TORLES", 1, "NAPOK"},
                                           RefusedDeleteCase{"Saturday", "PROC_NAPOK_TORLES", 7, "NAPOK"},
                                           RefusedDeleteCase{"SystemOperator", "PROC_ALK_TORLES", 1, "ALK"}),
                         CaseName());

// ---------------------------------------------------------------------------
// Operators.

const QString& storedHashOf(const QString& code) {
    // Hashing is deliberately costly with Argon2id, so each code is hashed once per run. The cache
    // also makes equality checks possible: a second hash of "OLD" with a new salt would be a
    // different text, while this returns the same one.
    static QHash<QString, QString> cache;
    auto it = cache.find(code);
    if (it == cache.end()) it = cache.insert(code, HashOperatorCode(code));
    // The reference points into the cache, and adding another code may move its entries. Copy the
    // text before the next call, as the tests do by putting it straight into a parameter or a
    // comparison.
    return *it;
}

// Supplies operators for the tests of codes, names and removal.
class ProcsOperatorTest : public ProcedureTest {
protected:
    // Writes the ALK row directly instead of going through PROC_ALK_BESZURAS, so a fault in that
    // procedure does not spread to these tests. The operator starts with the code "OLD" and is in
    // no rights group.
    int anOperator(const QString& name = QStringLiteral("Kovács Anna")) {
        return insert("ALK", {{"NEV", name}, {"AKTIV", "T"}, {"BELEPHET", "T"}, {"JELSZO", storedHashOf("OLD")}});
    }
};

TEST_F(ProcsOperatorTest, CodeChangeStoresTheHashTheLauncherVerifies) {
    const int alk = anOperator();
    // The caller does the hashing; the procedure is handed the finished text and stores it.
    const Row out = call("PROC_ALK_MODOSITAS_JELSZOT", {{"MELYIK", alk}, {"JELSZO", storedHashOf("UJ12")}});
    EXPECT_EQ(out["MODOSITVA"].toString(), "T");
    const QString stored = value("select JELSZO from ALK where AZON = :A", {{"A", alk}}).toString();
    // Hashed as "UJ12" but verified as "uj12": the case of the letters must not matter at log-in.
    EXPECT_TRUE(VerifyOperatorCode("uj12", stored));
    EXPECT_FALSE(VerifyOperatorCode("OLD", stored));
}

// An empty code is allowed, but it still arrives as a full hash. An empty JELSZO text is something
// else and is refused, as the "Empty" case of ProcsPlainCodeTest shows.
TEST_F(ProcsOperatorTest, EmptyNewCodeIsStoredAsTheHashOfTheEmptyCode) {
    const int alk = anOperator();
    EXPECT_EQ(call("PROC_ALK_MODOSITAS_JELSZOT", {{"MELYIK", alk}, {"JELSZO", storedHashOf("")}})["MODOSITVA"], "T");
    const QString stored = value("select JELSZO from ALK where AZON = :A", {{"A", alk}}).toString();
    EXPECT_TRUE(VerifyOperatorCode("", stored));
}

TEST_F(ProcsOperatorTest, CodeChangeOfAnUnknownOperatorChangesNothing) {
    const int alk = anOperator();
    // No operator has the key alk + 100. The procedure reports this with 'F' in MODOSITVA and does
    // not raise an error, so callers have to read the output.
    EXPECT_EQ(call("PROC_ALK_MODOSITAS_JELSZOT", {{"MELYIK", alk + 100}, {"JELSZO", storedHashOf("UJ")}})["MODOSITVA"],
              "F");
    // Plain text comparison works here because storedHashOf gives back the very string the
    // operator was created with.
    EXPECT_EQ(value("select JELSZO from ALK where AZON = :A", {{"A", alk}}).toString(), storedHashOf("OLD"));
}

struct PlainCodeCase : NamedCase {
    // A QVariant and not a QString, so that a null can be passed as a case separate from the empty
    // text.
    QVariant jelszo;
};

// Both tests below run for each value, so the code change and the creation of an operator are held
// to the same rule.
class ProcsPlainCodeTest : public ProcsOperatorTest, public ::testing::WithParamInterface<PlainCodeCase> {};

TEST_P(ProcsPlainCodeTest, CodeChangeRefusesAnythingButAnArgon2idHash) {
    const int alk = anOperator();
    callRefused("PROC_ALK_MODOSITAS_JELSZOT", {{"MELYIK", alk}, {"JELSZO", GetParam().jelszo}});
    // The refusal must leave the old code usable: the stored hash is still the one from before the
    // call.
    EXPECT_EQ(value("select JELSZO from ALK where AZON = :A", {{"A", alk}}).toString(), storedHashOf("OLD"));
}

TEST_P(ProcsPlainCodeTest, NewOperatorWithAnythingButAnArgon2idHashIsRefused) {
    // Counted beforehand because the database already holds at least the system operator.
    const int before = count("ALK");
    callRefused("PROC_ALK_BESZURAS", {{"NEV", "Új Kezelő"}, {"JELSZO", GetParam().jelszo}, {"ALKCSOPAZON", 1}});
    EXPECT_EQ(count("ALK"), before);
}

// "Argon2iNotId" is shaped like a complete hash but names the argon2i variant, and "PrefixOnly"
// starts correctly with nothing behind it. Together they rule out a check that looks for "$argon2"
// or for the "$argon2id$" prefix alone.
INSTANTIATE_TEST_SUITE_P(NotAHash, ProcsPlainCodeTest,
                         ::testing::Values(PlainCodeCase{"PlainCode", "ABC123"}, PlainCodeCase{"Empty", ""},
                                           PlainCodeCase{"Null", QVariant()},
                                           PlainCodeCase{"Argon2iNotId",
                                                         "$argon2i$v=19$m=4096,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo"},
                                           PlainCodeCase{"PrefixOnly", "$argon2id$"}),
                         CaseName());

// Follows one new operator from the call to what log-in and the front desk need: a key, a code
// that verifies, the flags and the group membership.
TEST_F(ProcsOperatorTest, NewOperatorGetsAKeyCanLogInAndJoinsTheChosenGroup) {
    const int group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}});
    // The amounts carry four decimals to match numeric(18,4): 2500000000 with scale 4 is
    // 250000.0000, and 10000 is 1.0000. Several inputs, such as TEL and CIM, are left out on
    // purpose.
    const Row out = call("PROC_ALK_BESZURAS", {{"NEV", "Szabó Éva"},
                                               {"JELSZO", storedHashOf("EVA")},
                                               {"MEGJEGY", "új"},
                                               {"SZULDATUM", QDate(1990, 5, 17)},
                                               {"EBEDIDO", QVariant::fromValue(db::Decimal(10000, 4))},
                                               {"KEZDOBRUTTOBER", QVariant::fromValue(db::Decimal(2500000000, 4))},
                                               {"ALKCSOPAZON", group},
                                               {"EGYSEGAZON", 1},
                                               {"CSALADIPOTLEK", "T"},
                                               {"EMAIL", "eva@example.hu"}});
    const int alk = out["AZONOSITO"].toInt();
    // Key 1 belongs to the system operator, and the front desk's list filters with Azon>1, so a
    // new operator has to come after it.
    ASSERT_GT(alk, 1);
    const Row r = row("select * from ALK where AZON = :A", {{"A", alk}});
    EXPECT_EQ(r["NEV"].toString(), "Szabó Éva");
    EXPECT_TRUE(VerifyOperatorCode("eva", r["JELSZO"].toString()));
    EXPECT_EQ(r["SZULDATUM"].toDate(), QDate(1990, 5, 17));
    EXPECT_EQ(r["KEZDOBRUTTOBER"].value<db::Decimal>(), db::Decimal(2500000000, 4));
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(r["CSALADIPOTLEK"].toString(), "T");
    // Listed at the front desk and in the launcher: active and allowed to log in.
    EXPECT_EQ(count("ALK", "Aktiv='T' and Belephet='T' and Azon>1 and AZON = :A", {{"A", alk}}), 1);
    // Exactly one rights group, as the front desk's operator switch requires.
    EXPECT_EQ(count("ALKCSOPTAGSAG", "Alkazon=:A and Jog='T' and ALKCSOPAZON = :G", {{"A", alk}, {"G", group}}), 1);
    // The next operator gets the next key.
    const int next = call("PROC_ALK_BESZURAS", {{"NEV", "Más"}, {"JELSZO", storedHashOf("X")}})["AZONOSITO"].toInt();
    // Greater, not exactly alk + 1: gaps in the numbering are acceptable.
    EXPECT_GT(next, alk);
    // The second call named no ALKCSOPAZON, so no membership may be written for that operator.
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKAZON = :A", {{"A", next}}), 0);
}

TEST_F(ProcsOperatorTest, NameLookupGivesTheOperatorsNameOrNothing) {
    const int alk = anOperator("Nagy Péter");
    EXPECT_EQ(call("PROC_ALK_LEKERDEZ", {{"ALKAZON", alk}})["ALKNEV"].toString(), "Nagy Péter");
    // An unknown key gives a null name and no error, so callers can tell it apart by isNull().
    EXPECT_TRUE(call("PROC_ALK_LEKERDEZ", {{"ALKAZON", alk + 50}})["ALKNEV"].isNull());
}

TEST_F(ProcsOperatorTest, RemovedOperatorLeavesWithHisOwnRowsAndTheShiftHistoryStays) {
    const int alk = anOperator("Távozó");
    const int other = anOperator("Marad");
    // Both operators get the same set of rows. A delete that forgot to filter by operator would
    // empty the other one's rows too and fail below.
    for (int who : {alk, other}) {
        insert("ALKCSOPTAGSAG", {{"ALKAZON", who}, {"ALKCSOPAZON", 1}, {"JOG", "T"}});
        insert("ALKJOGOK", {{"ALKAZON", who}, {"JOGOKAZON", 1}, {"ENGEDELY", "F"}});
        insert("ALKKIBELEPES", {{"ALKAZON", who}, {"BELEPESDATUM", QDate(2024, 1, 1)}});
        insert("ALKPRG", {{"ALKAZON", who}, {"MEGNEV", "Kelvora.exe"}});
        insert("ALKBEOSZTAS", {{"ALKAZON", who}, {"EVEKAZON", 1}});
        // The key of this row goes into ALKBERAZON of the next insert, so it has to be written
        // first.
        const int ber = insert("ALKBER", {{"ALKAZON", who}, {"EVEKAZON", 1}, {"HONAPOKAZON", 1}});
        insert("ALKKIBEFIZ", {{"ALKAZON", who}, {"ALKBERAZON", ber}});
        insert("ASTAT", {{"ALKAZON", who}, {"BELEPDATUM", QDate(2024, 1, 2)}});
    }
    call("PROC_ALK_TORLES", {{"MELYIK", alk}});
    EXPECT_EQ(count("ALK", "AZON = :A", {{"A", alk}}), 0);
    // ASTAT is left out of this list because its rows must survive the operator; it is checked
    // after the loop.
    for (const char* table :
         {"ALKCSOPTAGSAG", "ALKJOGOK", "ALKKIBELEPES", "ALKPRG", "ALKBEOSZTAS", "ALKBER", "ALKKIBEFIZ"}) {
        EXPECT_EQ(count(table, "ALKAZON = :A", {{"A", alk}}), 0) << table;
        // Exactly 1, since the setup wrote one row per table for each operator.
        EXPECT_EQ(count(table, "ALKAZON = :A", {{"A", other}}), 1) << table;
    }
    // The shift row still carries the key of an operator who no longer exists, so code reading
    // ASTAT must cope with finding no matching ALK row.
    EXPECT_EQ(count("ASTAT", "ALKAZON = :A", {{"A", alk}}), 1);
    EXPECT_EQ(count("ALK", "AZON = :A", {{"A", other}}), 1);
}

// ---------------------------------------------------------------------------
// Operators employed in a month (AKTIVM for the schedule lists).

struct EmploymentCase : NamedCase {
    // First day of the employment period, itself counted as employed.
    QDate joined;
    QDate left;  // null: still employed
    // Whether the operator must end with AKTIVM 'T' for March 2025.
    bool shown;
};

// Each case is one operator with a single employment period, set against the same month.
class ProcsAlkAktivTest : public ProcedureTest, public ::testing::WithParamInterface<EmploymentCase> {};

TEST_P(ProcsAlkAktivTest, MarksOperatorsEmployedOnSomeDayOfTheMonth) {
    const EmploymentCase& c = GetParam();
    // AKTIVM starts as the opposite of what is expected, so a procedure that did nothing would
    // fail every case. It must both set the flag and clear it.
    const int alk = insert("ALK", {{"NEV", "Dolgozó"}, {"AKTIV", "T"}, {"AKTIVM", c.shown ? "F" : "T"}});
    insert("ALKKIBELEPES", {{"ALKAZON", alk},
                            {"ALKCSOPAZON", 1},
                            {"BELEPESDATUM", c.joined},
                            {"KILEPESDATUM", c.left.isValid() ? QVariant(c.left) : QVariant()}});
    // Both dates belong to the month asked for.
    call("PROC_ALK_AKTIV", {{"DATUMTOL", QDate(2025, 3, 1)}, {"DATUMIG", QDate(2025, 3, 31)}});
    EXPECT_EQ(value("select AKTIVM from ALK where AZON = :A", {{"A", alk}}).toString(), c.shown ? "T" : "F");
    // Operator 1 has no employment period in this test, so the run must not mark him along with
    // the others.
    EXPECT_EQ(value("select AKTIVM from ALK where AZON = 1").toString(), "F");
}

// The cases fix the overlap rule: joined on or before DATUMIG, and left on or after DATUMTOL or
// not at all. Joining on 31 March counts and on 1 April does not; leaving on 1 March counts and on
// 28 February does not.
INSTANTIATE_TEST_SUITE_P(March2025, ProcsAlkAktivTest,
                         ::testing::Values(EmploymentCase{"StillEmployed", QDate(2024, 6, 1), QDate(), true},
                                           EmploymentCase{"JoinedLastDay", QDate(2025, 3, 31), QDate(), true},
                                           EmploymentCase{"LeftFirstDay", QDate(2024, 6, 1), QDate(2025, 3, 1), true},
                                           EmploymentCase{"WithinTheMonth", QDate(2025, 3, 10), QDate(2025, 3, 20),
                                                          true},
                                           EmploymentCase{"JoinedLater", QDate(2025, 4, 1), QDate(), false},
                                           EmploymentCase{"LeftBefore", QDate(2024, 6, 1), QDate(2025, 2, 28), false}),
                         CaseName());

// Here there is no ALKKIBELEPES row at all, unlike an open-ended period, which has a row with a
// null leaving date. The flag starts as 'T', so it has to be cleared.
TEST_F(ProcsSystemTest, OperatorWithoutEmploymentPeriodIsNotShown) {
    const int alk = insert("ALK", {{"NEV", "Új"}, {"AKTIV", "T"}, {"AKTIVM", "T"}});
    call("PROC_ALK_AKTIV", {{"DATUMTOL", QDate(2025, 3, 1)}, {"DATUMIG", QDate(2025, 3, 31)}});
    EXPECT_EQ(value("select AKTIVM from ALK where AZON = :A", {{"A", alk}}).toString(), "F");
}

// ---------------------------------------------------------------------------
// Shift rows.

class ProcsShiftTest : public ProcedureTest {
protected:
    void SetUp() override {
        // The base class goes first, since the inserts below already use what it prepares.
        ProcedureTest::SetUp();
        anna = insert("ALK", {{"NEV", "Anna"}, {"AKTIV", "T"}, {"BELEPHET", "T"}, {"EGYSEGAZON", 1}});
        bela = insert("ALK", {{"NEV", "Béla"}, {"AKTIV", "T"}, {"BELEPHET", "T"}, {"EGYSEGAZON", 1}});
    }
    // Returns the key of the day's shift row, whether the call created it or found it. IDO is
    // midnight, that is no worked time.
    int logIn(int alk, int valuta = 1) {
        return call("PROC_ASTAT_BESZURAS",
                    {{"ALKAZON", alk}, {"IDO", QTime(0, 0)}, {"BELEPES", "T"}, {"VALUTAAZON", valuta}})["AZONOSITO"]
            .toInt();
    }
    // Here IDO carries the time worked, not the time of day. The same procedure serves both
    // directions, and BELEPES 'F' makes it a log-out.
    int logOut(int alk, QTime worked) {
        return call("PROC_ASTAT_BESZURAS",
                    {{"ALKAZON", alk}, {"IDO", worked}, {"BELEPES", "F"}, {"VALUTAAZON", 1}})["AZONOSITO"]
            .toInt();
    }
    Row shift(int key) { return row("select * from ASTAT where AZON = :A", {{"A", key}}); }
    int anna = 0;
    int bela = 0;
};

TEST_F(ProcsShiftTest, FirstLogInOfTheDayStartsARowWithBothTillsToBeOpened) {
    // Currency 2 instead of the helper's default 1, so the check below shows that the value passed
    // is the one stored.
    const int key = logIn(anna, 2);
    const Row r = shift(key);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["ALKAZON"].toInt(), anna);
    EXPECT_EQ(r["BELEP"].toString(), "T");
    EXPECT_EQ(r["BELEPDATUM"].toDate(), today());
    EXPECT_FALSE(r["BELEPIDO"].isNull());
    // A null column would read as an invalid QTime, which is not equal to midnight, so this
    // demands a real zero.
    EXPECT_EQ(r["IDOTARTAM"].toTime(), QTime(0, 0));
    EXPECT_EQ(r["VALUTAAZON"].toInt(), 2);
    // Not an input of the procedure; the value agrees with the EGYSEGAZON that SetUp gave Anna.
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
    // What the till window relies on in a new row.
    EXPECT_EQ(r["KASSZANYITVA"].toString(), "T");
    // 'T' in the NYITVA columns marks a till that still has to be opened, not an open one. The
    // test of a second log-in on the same day sets KASSZANYITVA to 'F' for a till that was opened
    // and closed.
    EXPECT_EQ(r["KASSZAVNYITVA"].toString(), "T");
    EXPECT_EQ(r["KASSZAZARVA"].toString(), "F");
    EXPECT_EQ(r["KASSZAVZARVA"].toString(), "F");
    EXPECT_EQ(r["KASSZAEZER"].toInt(), 0);
    EXPECT_TRUE(r["KASSZANYITO"].value<db::Decimal>().isZero());
}

TEST_F(ProcsShiftTest, LogOutWritesTheWorkedTimeIntoTheSameRow) {
    const int key = logIn(anna);
    // The log-out is not given the shift's key; the procedure finds the open row by the operator
    // and returns its key.
    EXPECT_EQ(logOut(anna, QTime(3, 25)), key);
    const Row r = shift(key);
    EXPECT_EQ(r["BELEP"].toString(), "F");
    EXPECT_EQ(r["IDOTARTAM"].toTime(), QTime(3, 25));
    EXPECT_FALSE(r["KILEPIDO"].isNull());
    EXPECT_EQ(count("ASTAT"), 1);
}

TEST_F(ProcsShiftTest, LogInAgainTheSameDayReturnsTheDaysRowWithItsTillAndTime) {
    const int key = logIn(anna);
    // Written directly to stand for a till opened and closed during the first stretch of the day.
    exec("update ASTAT set KASSZANYITVA = 'F', KASSZAZARVA = 'T' where AZON = :A", {{"A", key}});
    logOut(anna, QTime(2, 0));
    // This log-in passes midnight as IDO again. The 2:00 from the log-out must survive it, so on
    // the log-in path the procedure may not copy IDO into the row.
    EXPECT_EQ(logIn(anna), key);
    const Row r = shift(key);
    EXPECT_EQ(r["BELEP"].toString(), "T");
    // The till of the day stays opened and closed; the time so far is kept for the next log-out.
    EXPECT_EQ(r["KASSZANYITVA"].toString(), "F");
    EXPECT_EQ(r["KASSZAZARVA"].toString(), "T");
    EXPECT_EQ(r["IDOTARTAM"].toTime(), QTime(2, 0));
    EXPECT_EQ(count("ASTAT"), 1);
}

// A switch at the desk is a log-out followed by a log-in. The checks make sure that Béla's log-in
// neither reopens Anna's row nor changes her 1:10.
TEST_F(ProcsShiftTest, OperatorSwitchClosesOneShiftAndOpensTheOther) {
    const int annas = logIn(anna);
    EXPECT_EQ(logOut(anna, QTime(1, 10)), annas);
    const int belas = logIn(bela);
    EXPECT_NE(belas, annas);
    EXPECT_EQ(shift(annas)["BELEP"].toString(), "F");
    EXPECT_EQ(shift(belas)["BELEP"].toString(), "T");
    EXPECT_EQ(shift(belas)["ALKAZON"].toInt(), bela);
    EXPECT_EQ(shift(annas)["IDOTARTAM"].toTime(), QTime(1, 10));
}

TEST_F(ProcsShiftTest, ShiftPastMidnightIsClosedInTheRowItBegan) {
    // Put in by hand as a shift still open from the day before, since a log-in through the
    // procedure would be dated today.
    const int yesterday = insert(
        "ASTAT", {{"ALKAZON", anna}, {"BELEP", "T"}, {"BELEPDATUM", today().addDays(-1)}, {"IDOTARTAM", QTime(0, 0)}});
    // The log-out must look for the open row and not for a row dated today, otherwise the nine
    // hours would land in a new row and yesterday's would stay open.
    EXPECT_EQ(logOut(anna, QTime(9, 0)), yesterday);
    EXPECT_EQ(shift(yesterday)["IDOTARTAM"].toTime(), QTime(9, 0));
    EXPECT_EQ(count("ASTAT"), 1);
    // The next log-in starts today's row.
    EXPECT_NE(logIn(anna), yesterday);
    // One row per operator and day: yesterday's closed row does not stand in the way of today's.
    EXPECT_EQ(count("ASTAT", "BELEPDATUM = :D", {{"D", today()}}), 1);
}

// The same operator logged in at two desks at once keeps one row of the day: the
// second desk is refused while the first desk's row is not committed, and takes that
// row once it is.
TEST_F(ProcsShiftTest, TwoDesksLoggingTheOperatorInAtOnceKeepOneRowOfTheDay) {
    // A second connection with its own transaction, which is what makes it a second desk; both
    // work on the same database.
    auto deskB = connectAgain();
    testsupport::ProcedureHarness b(*deskB);
    const Row login{{"ALKAZON", anna}, {"IDO", QTime(0, 0)}, {"BELEPES", "T"}, {"VALUTAAZON", 1}};
    // Desk A goes through StoredProc directly, which leaves the moment of the commit to the test.
    db::StoredProc onDeskA(db(), QStringLiteral("PROC_ASTAT_BESZURAS"), QStringLiteral("PROC_ASTAT_BESZURAS"));
    for (auto it = login.constBegin(); it != login.constEnd(); ++it) onDeskA.setParam(it.key(), it.value());
    onDeskA.execute();  // not committed yet
    const int onA = onDeskA.output(QStringLiteral("AZONOSITO")).toInt();
    // Desk B sends the very same inputs. The error must carry the name E_ASTAT_MASIK_GEP, so some
    // other failure, such as a bare lock conflict, does not pass for the intended refusal.
    const db::DbError e = b.callRefused("PROC_ASTAT_BESZURAS", login);
    EXPECT_TRUE(e.message().contains("E_ASTAT_MASIK_GEP")) << e.message().toStdString();
    // Desk B's failed attempt is ended before desk A commits; the order matters, as B's next call
    // has to find A's row committed.
    deskB->rollbackRetaining();
    db().commitRetaining();

    // The retry succeeds and returns desk A's key, so both desks go on with the same shift row.
    EXPECT_EQ(b.call("PROC_ASTAT_BESZURAS", login)["AZONOSITO"].toInt(), onA);
    // Committed before the first connection counts and writes in the same table again.
    deskB->commitRetaining();
    EXPECT_EQ(count("ASTAT", "ALKAZON = :A", {{"A", anna}}), 1);
    // A second row of the day cannot be written by anyone.
    EXPECT_THROW(insert("ASTAT", {{"ALKAZON", anna}, {"BELEPDATUM", today()}}), db::DbError);
}

}  // namespace
