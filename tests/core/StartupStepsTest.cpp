// The loading window's steps on a real database: which rows become current, what the
// workstation's settings switch on, and what lands in the database.
#include "core/ComPort.h"
#include "core/StartupSteps.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using frontdesktest::addOperator;
using frontdesktest::addWorkstation;
using testsupport::PseudoTerminal;
using testsupport::Row;

namespace {

// Runs the start-up functions one at a time on a module of datasets over the test database. Most
// state lies in the module: a step leaves a dataset standing on a row, and later steps read that
// row, so operator and unit come first, then stock and currencies, then the workstation's IBINI
// row, and after it the choices that depend on it. The cases set up table rows, run the steps in
// that order and check current rows, return values and committed data. Derived fixtures add what
// the card reader, the idle products and the server's archiving need.
class StartupStepsTest : public ProcedureTest {
protected:
    // The base set-up must come first, since both the operator and the module are made on its
    // database.
    void SetUp() override {
        ProcedureTest::SetUp();
        op = addOperator(harness());
        dm = frontdesktest::frontDeskModule(db());
    }
    void TearDown() override {
        // The module was built on the fixture's connection, so it goes before the base class takes
        // that down.
        dm.reset();
        ProcedureTest::TearDown();
    }
    // Steps 7 to 11 for the workstation.
    void loadSettingsOf(int workstation) {
        // The order matters: the unit follows from the operator, and the warehouse and seller
        // opened next follow from the unit.
        startup::LoadOperatorAndUnit(*dm, op);
        startup::OpenGroupsStockAndCurrencies(*dm);
        startup::LocateSettingsRow(*dm, workstation, QString::number(workstation));
    }
    // Reads a field of the row on which the dataset stands now, by default its key. It shows what
    // a start-up step selected, not what the table holds.
    QVariant current(const QString& dataset, const QString& field = QStringLiteral("AZON")) {
        return dm->dataset(dataset).field(field);
    }
    // A second business unit with a warehouse and a seller of its own, so it is not
    // the first row of any list.
    int addUnit() {
        // The warehouse and the seller are inserted first because the unit row refers to both
        // keys. The result is the unit's key.
        const int raktar = insert("RAKTAR", {{"MEGNEV", "Büfé raktár"}, {"AKTIV", "T"}});
        const int elado = insert("ELADO", {{"NEV", "Büfé Kft."}, {"AKTIV", "T"}});
        return insert("EGYSEG", {{"MEGNEV", "Büfé"}, {"AKTIV", "T"}, {"RAKTARAZON", raktar}, {"ELADOAZON", elado}});
    }

    int op = 0;
    std::unique_ptr<db::DataModule> dm;
};

TEST_F(StartupStepsTest, OperatorUnitWarehouseAndSellerFollowTheOperator) {
    const int unit = addUnit();
    // Moves the operator to the new unit before the load, so that the first unit in the list would
    // be a wrong answer.
    exec("update ALK set EGYSEGAZON = :U where AZON = :A", {{"U", unit}, {"A", op}});
    startup::LoadOperatorAndUnit(*dm, op);
    startup::OpenGroupsStockAndCurrencies(*dm);
    EXPECT_EQ(current("Alk").toInt(), op);
    EXPECT_EQ(current("Egyseg").toInt(), unit);
    // The expected keys are looked up from the unit row itself, so the check does not depend on
    // which numbers the inserts were given.
    EXPECT_EQ(current("Raktar"), value("select RAKTARAZON from EGYSEG where AZON = :U", {{"U", unit}}));
    EXPECT_EQ(current("Elado"), value("select ELADOAZON from EGYSEG where AZON = :U", {{"U", unit}}));
    EXPECT_EQ(startup::UnitInformationLine(*dm), "[Büfé]");
    EXPECT_EQ(startup::MainWindowCaption(*dm, "2.4.0.7"), "Vellomar (1).2.4.0.7 v. / Büfé");
    // A program file without a version leaves nothing between the two parts.
    EXPECT_EQ(startup::MainWindowCaption(*dm, ""), "Vellomar (1). v. / Büfé");
}

// Describes one operator that must be refused. The two flags replace the key that is tried, while
// changes alters columns of the fixture's own operator.
struct RefusedCase : NamedCase {
    Row changes;  // of the operator's row
    bool systemOperator;
    bool unknown;
};

class OperatorRefusedTest : public StartupStepsTest, public ::testing::WithParamInterface<RefusedCase> {};

// Anyone but an active operator allowed to log in ends the start instead of working as
// the first operator of the list.
TEST_P(OperatorRefusedTest, EndsTheStart) {
    const RefusedCase& c = GetParam();
    addOperator(harness(), {{"NEV", "Aaron Első"}});  // would be the first of the list
    // The column name is put into the SQL text because a parameter can stand for a value but not
    // for a name. Cases without changes skip the loop.
    for (auto it = c.changes.constBegin(); it != c.changes.constEnd(); ++it)
        exec(QStringLiteral("update ALK set %1 = :V where AZON = :A").arg(it.key()), {{"V", it.value()}, {"A", op}});
    // The system operator is key 1, and op + 100 is a key no row has been given; with op at 5 that
    // would be 105. The remaining cases try the altered operator itself.
    const int key = c.systemOperator ? 1 : c.unknown ? op + 100 : op;
    // A try block instead of EXPECT_THROW, because the key and the message carried by the
    // exception are checked too. An exception of another type is not caught here and fails the
    // test.
    try {
        startup::LoadOperatorAndUnit(*dm, key);
        FAIL() << "the operator was accepted";
    } catch (const startup::OperatorRefused& e) {
        EXPECT_EQ(e.key(), key);
        EXPECT_TRUE(e.message().contains(QString::number(key)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OperatorRefusedTest,
                         ::testing::Values(RefusedCase{{"Unknown"}, {}, false, true},
                                           RefusedCase{{"Withdrawn"}, {{"AKTIV", "F"}}, false, false},
                                           RefusedCase{{"NotAllowedToLogIn"}, {{"BELEPHET", "F"}}, false, false},
                                           RefusedCase{{"SystemOperator"}, {}, true, false}),
                         CaseName());

TEST_F(StartupStepsTest, MissingSettingsRowIsCreatedAndUsed) {
    startup::LoadOperatorAndUnit(*dm, op);
    // True means that the row had to be created. The text "7" supplies the number in the names
    // checked below.
    EXPECT_TRUE(startup::LocateSettingsRow(*dm, 7, "7"));
    EXPECT_EQ(current("Ibini").toInt(), 7);
    EXPECT_EQ(current("Ibini", "MEGNEV").toString(), "7.gép");
    EXPECT_EQ(current("Ibini", "MEGJEGY").toString(), "7.gép default beállítások");
    // The new row must be committed, not just visible to the connection that wrote it.
    EXPECT_EQ(committedValue("select count(*) from IBINI where AZON = 7").toInt(), 1);

    // The next start finds it.
    auto again = frontdesktest::frontDeskModule(db());
    // A fresh module has no current rows of its own, so the operator is loaded again before the
    // settings row is looked up. The false below means found, not failed.
    startup::LoadOperatorAndUnit(*again, op);
    EXPECT_FALSE(startup::LocateSettingsRow(*again, 7, "7"));
    EXPECT_EQ(count("IBINI"), 1);
}

TEST_F(StartupStepsTest, ExistingSettingsRowIsTakenAmongOthers) {
    addWorkstation(harness(), 3);
    // The wanted workstation is the second row, so merely opening the list, which could stop at 3,
    // would not pass.
    addWorkstation(harness(), 5);
    startup::LoadOperatorAndUnit(*dm, op);
    EXPECT_FALSE(startup::LocateSettingsRow(*dm, 5, "5"));
    EXPECT_EQ(current("Ibini").toInt(), 5);
    EXPECT_EQ(count("IBINI"), 2);
}

// Pairs the gate set for the workstation with the gate that must be current afterwards; 0 is a
// marker that the test turns into key 1.
struct GateCase : NamedCase {
    QVariant setting;  // IBINI.KAPU
    int expected;      // 0: the first gate
};

class GateTest : public StartupStepsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, WorkstationGateOrFirst) {
    const int second = insert("KAPU", {{"MEGNEV", "Hátsó bejárat"}, {"SORSZAM", 2}, {"KAPUTIPUSAZON", 1}});
    // The cases name gate 2 as a literal, so the test stops if the insert was given another key.
    ASSERT_EQ(second, 2);
    addWorkstation(harness(), 1, {{"KAPU", GetParam().setting}});
    loadSettingsOf(1);
    dm->dataset("Kapu").last();  // wherever it stood, the first gate is the fallback
    startup::SelectGate(*dm);
    // An expected 2 is compared as it is and an expected 0 becomes 1. An unknown key such as 99
    // therefore ends on the same gate as no setting at all.
    EXPECT_EQ(current("Kapu").toInt(), GetParam().expected ? GetParam().expected : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, GateTest,
                         ::testing::Values(GateCase{{"OwnGate"}, 2, 2}, GateCase{{"NoSuchGate"}, 99, 0},
                                           GateCase{{"NoneSet"}, QVariant(), 0}),
                         CaseName());

// None leaves the workstation's ELADOAZON null; the other two point it at an extra seller whose
// AKTIV is 'F' or 'T'.
struct SellerCase : NamedCase {
    enum Kind { None, Inactive, Active } kind;
};

class SellerTest : public StartupStepsTest, public ::testing::WithParamInterface<SellerCase> {};

TEST_P(SellerTest, WorkstationSellerOnlyWhenActive) {
    const int unit = addUnit();
    exec("update ALK set EGYSEGAZON = :U where AZON = :A", {{"U", unit}, {"A", op}});
    // The seller of the operator's unit is the fallback. Since addUnit made it separately, it
    // differs from the workstation's seller.
    const int unitSeller = value("select ELADOAZON from EGYSEG where AZON = :U", {{"U", unit}}).toInt();
    const int other =
        insert("ELADO", {{"NEV", "Másik Bt."}, {"AKTIV", GetParam().kind == SellerCase::Inactive ? "F" : "T"}});
    addWorkstation(harness(), 1, {{"ELADOAZON", GetParam().kind == SellerCase::None ? QVariant() : QVariant(other)}});
    loadSettingsOf(1);
    startup::SelectSeller(*dm);
    // A null setting and an inactive seller both leave the unit's seller current; an active one
    // replaces it.
    EXPECT_EQ(current("Elado").toInt(), GetParam().kind == SellerCase::Active ? other : unitSeller);
}

INSTANTIATE_TEST_SUITE_P(Rows, SellerTest,
                         ::testing::Values(SellerCase{{"Empty"}, SellerCase::None},
                                           SellerCase{{"Inactive"}, SellerCase::Inactive},
                                           SellerCase{{"Active"}, SellerCase::Active}),
                         CaseName());

TEST_F(StartupStepsTest, CurrencyOfTheWorkstation) {
    // The case relies on currency 2 being in the database already, as nothing here inserts it.
    addWorkstation(harness(), 1, {{"VALUTAAZON", 2}});
    loadSettingsOf(1);
    startup::SelectCurrency(*dm);
    EXPECT_EQ(current("Valuta").toInt(), 2);
}

// ---------------------------------------------------------------------------
// Serial card reader: a pseudo-terminal stands in for the COM port.

class CardReaderTest : public StartupStepsTest {
protected:
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left behind would redirect
        // COM3 in later tests.
        qunsetenv("CLUB_SERIAL_COM3");
        StartupStepsTest::TearDown();
    }
};

TEST_F(CardReaderTest, OpensTheConfiguredPortAtItsRate) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.device().isEmpty());
    // The number in the variable's name matches OLVASOCOM 3 below; this is how the configured COM
    // port leads to the pseudo-terminal.
    qputenv("CLUB_SERIAL_COM3", pty.device().toLocal8Bit());
    addWorkstation(harness(), 1, {{"OLVASOCOMVAN", "T"}, {"OLVASOCOM", 3}, {"OLVASOCOMBR", 19200}});
    loadSettingsOf(1);
    QSerialPort port;
    EXPECT_EQ(startup::PrepareCardReader(*dm, port), startup::CardReader::Opened);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.baudRate(), 19200);
    pty.send("00012345\r");
    QByteArray read;
    QElapsedTimer t;
    t.start();
    // Serial bytes may arrive in pieces, so reading goes on until the closing carriage return.
    // Waits of 100 ms and a limit of five seconds keep a silent port from hanging the test.
    while (!read.endsWith('\r') && t.elapsed() < 5000) {
        port.waitForReadyRead(100);
        read += port.readAll();
    }
    EXPECT_EQ(read, "00012345\r");
}

TEST_F(CardReaderTest, PortThatCannotOpenIsLeftClosed) {
    // The variable points at a device that does not exist, so the open fails. The step reports
    // that as NotFound and does not throw, which lets the start go on without a reader.
    qputenv("CLUB_SERIAL_COM3", "/dev/no-such-reader");
    addWorkstation(harness(), 1, {{"OLVASOCOMVAN", "T"}, {"OLVASOCOM", 3}, {"OLVASOCOMBR", 9600}});
    loadSettingsOf(1);
    QSerialPort port;
    EXPECT_EQ(startup::PrepareCardReader(*dm, port), startup::CardReader::NotFound);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(CardReaderTest, WithoutReaderAnOpenPortIsClosed) {
    PseudoTerminal pty;
    QSerialPort port;
    port.setPortName(pty.device());
    // The port is opened by the test itself, so the closed state checked at the end must be the
    // work of PrepareCardReader.
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    addWorkstation(harness(), 1, {{"OLVASOCOMVAN", "F"}});
    loadSettingsOf(1);
    EXPECT_EQ(startup::PrepareCardReader(*dm, port), startup::CardReader::None);
    EXPECT_FALSE(port.isOpen());
}

// A baud rate as the text that is looked up, with the number that must come back.
struct BaudCase : NamedCase {
    const char* text;
    qint32 rate;
};

class BaudRateTest : public ::testing::TestWithParam<BaudCase> {};

TEST_P(BaudRateTest, NameOrNineThousandSixHundred) { EXPECT_EQ(ComPortBaudRate(GetParam().text), GetParam().rate); }

// 14400 and 110 are taken as they are, while 12345 is a number but not a known rate and falls back
// to 9600, as do an empty text and a word.
INSTANTIATE_TEST_SUITE_P(Rows, BaudRateTest,
                         ::testing::Values(BaudCase{{"Standard"}, "115200", 115200}, BaudCase{{"Odd"}, "14400", 14400},
                                           BaudCase{{"Lowest"}, "110", 110}, BaudCase{{"TrailingBlank"}, "9600 ", 9600},
                                           BaudCase{{"Empty"}, "", 9600}, BaudCase{{"Unknown"}, "12345", 9600},
                                           BaudCase{{"Words"}, "gyors", 9600}),
                         CaseName());

TEST(ComPortDeviceTest, ComNumberNamesADevice) {
    // Clears a value that may come from the surrounding environment, because the first expectation
    // is about the default mapping.
    qunsetenv("CLUB_SERIAL_COM2");
    // COM numbers start at 1 and ttyS numbers at 0, so COM2 becomes ttyS1; a variable for the port
    // takes precedence over this rule.
    EXPECT_EQ(ComPortDevice(2), "/dev/ttyS1");
    qputenv("CLUB_SERIAL_COM2", "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice(2), "/dev/ttyUSB0");
    qunsetenv("CLUB_SERIAL_COM2");
}

// ---------------------------------------------------------------------------
// Products without recent stock movements.

class IdleProductsTest : public StartupStepsTest {
protected:
    int product(const QString& name) { return insert("KAJA", {{"MEGNEV", name}, {"AKTIV", "T"}, {"KELLEK", "F"}}); }
    // The table is a parameter because the ledger KTORZS and its archive KTOROL take the same
    // columns here. The counter is raised before use, so the first line gets key 101 and no key
    // repeats within a test, whichever table it goes to.
    void movement(const char* table, int kaja, const QDateTime& when) {
        exec(QStringLiteral("insert into %1 (AZON, KAJAAZON, DATUM, MENNYISEG) values (:A, :K, :D, -1)").arg(table),
             {{"A", ++movements}, {"K", kaja}, {"D", when}});
    }
    QString active(int kaja) { return value("select AKTIV from KAJA where AZON = :K", {{"K", kaja}}).toString(); }
    int movements = 100;
    // The start-up's day: the deactivation counts from the time it is handed, not the database's.
    const QDate kDay{2026, 12, 14};
};

// The expected string has one letter per product, in the order in which the test joins the AKTIV
// values.
struct IdleCase : NamedCase {
    int days;          // IBINI.KAJAINAKTIVNAP
    QString expected;  // AKTIV of products moved 0, 3, 10 days ago, archived 3 days ago, tomorrow, never,
                       // and one whose only line 3 days ago was taken back with a pass sold in error
};

class IdleDaysTest : public IdleProductsTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleDaysTest, OnlyProductsMovedWithinTheDaysStayActive) {
    // With the day fixed at 14 December 14:00, the movements fall on 14, 11, 4 and 15 December,
    // whatever day the test runs.
    const QDateTime now(kDay, QTime(14, 0));
    const int today = product("Ma"), three = product("Három napja"), ten = product("Tíz napja"),
              archived = product("Archív"), tomorrow = product("Holnapi"), never = product("Soha"),
              takenBack = product("Visszavett");
    movement("KTORZS", today, now.addSecs(-3600));
    movement("KTORZS", three, now.addDays(-3));
    movement("KTORZS", ten, now.addDays(-10));
    // Archived lines count as movements too; otherwise a product would be withdrawn merely because
    // its lines had been moved to KTOROL.
    movement("KTOROL", archived, now.addDays(-3));
    movement("KTORZS", tomorrow, now.addDays(1));
    movement("KTOROL", takenBack, now.addDays(-3));
    // Marks the product's single line as taken back, after which it must count as never moved.
    exec("update KTOROL set HIBAS = 'T' where KAJAAZON = :K", {{"K", takenBack}});
    addWorkstation(harness(), 1, {{"KAJAINAKTIV", "T"}, {"KAJAINAKTIVNAP", GetParam().days}});
    loadSettingsOf(1);
    EXPECT_TRUE(startup::DeactivateIdleProducts(*dm, now));
    const QString got = active(today) + active(three) + active(ten) + active(archived) + active(tomorrow) +
                        active(never) + active(takenBack);
    EXPECT_EQ(got, GetParam().expected);
    // Counts the whole table, so no product beyond those expected may be active. With five days
    // the string "TTFTTFF" has four T letters, and four active rows must be committed.
    EXPECT_EQ(committedValue("select count(*) from KAJA where AKTIV = 'T'").toInt(), GetParam().expected.count('T'));
}

// With 5 days the limit is 9 December: the movement of the 4th is too old and those of the 11th
// count. With 30 days the 4th counts as well. With 0 days even the movement of an hour ago is too
// old, which leaves just tomorrow's.
INSTANTIATE_TEST_SUITE_P(Rows, IdleDaysTest,
                         ::testing::Values(IdleCase{{"ZeroDaysKeepsOnlyLaterMovements"}, 0, "FFFFTFF"},
                                           IdleCase{{"FiveDays"}, 5, "TTFTTFF"},
                                           IdleCase{{"ThirtyDays"}, 30, "TTTTTFF"}),
                         CaseName());

TEST_F(IdleProductsTest, SwitchOffChangesNothing) {
    const int never = product("Soha");
    // Zero days with an unmoved product would withdraw it if the switch were on, so the 'T' below
    // is owed to the switch alone.
    addWorkstation(harness(), 1, {{"KAJAINAKTIV", "F"}, {"KAJAINAKTIVNAP", 0}});
    loadSettingsOf(1);
    EXPECT_FALSE(startup::DeactivateIdleProducts(*dm, QDateTime(kDay, QTime(14, 0))));
    EXPECT_EQ(active(never), "T");
}

// The catalogue is never left withdrawn by half of the deactivation.
TEST_F(IdleProductsTest, FailureOfTheReactivationLeavesEveryProductAsItWas) {
    const int recent = product("Friss"), never = product("Soha");
    movement("KTORZS", recent, QDateTime(kDay, QTime(14, 0)));
    ddl("CREATE EXCEPTION E_TESZT_KAJA 'reaktiválás tiltva'");
    // The trigger lets products be withdrawn and fails when one goes back from 'F' to 'T'. The
    // deactivation thus gets through its first half and breaks in the second.
    ddl("CREATE TRIGGER T_TESZT_KAJA FOR KAJA BEFORE UPDATE AS BEGIN "
        "IF (OLD.AKTIV = 'F' AND NEW.AKTIV = 'T') THEN EXCEPTION E_TESZT_KAJA; END");
    addWorkstation(harness(), 1, {{"KAJAINAKTIV", "T"}, {"KAJAINAKTIVNAP", 5}});
    loadSettingsOf(1);
    // The time handed in is one day after the movement, well within five days, so the recent
    // product needs the reactivation that the trigger refuses.
    EXPECT_THROW(startup::DeactivateIdleProducts(*dm, QDateTime(kDay.addDays(1), QTime(14, 0))), db::DbError);
    db().commitRetaining();  // whatever the start-up would commit next
    EXPECT_EQ(active(recent), "T");
    EXPECT_EQ(active(never), "T");
    // After the commit above, a withdrawal left pending by the failed step would show up here as a
    // permanent 'F'.
    EXPECT_EQ(committedValue("select count(*) from KAJA where AKTIV = 'F'").toInt(), 0);
}

// ---------------------------------------------------------------------------
// The server workstation's daily work.

class ServerArchivingTest : public StartupStepsTest {
protected:
    // Writes one entry whose ERVDATUM is the date part of its DATUM, so the two agree on the day.
    void entry(int key, const QDateTime& when) {
        insert("BSTAT", {{"AZON", key}, {"TAGOKAZON", 1}, {"ERVDATUM", when.date()}, {"DATUM", when}, {"KAPUAZON", 1}});
    }
    // Fills all seven weekdays with two slots, so the freeze finds exactly two rows on whatever
    // day the test runs.
    void timetable() {
        insert("TEREM", {{"AZON", 1}, {"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        for (int day = 1; day <= 7; ++day)
            for (int slot = 1; slot <= 2; ++slot)
                insert("ORAREND", {{"TEREMAZON", 1},
                                   {"NAPOKAZON", day},
                                   {"SORSZAM", slot},
                                   {"AKTIV", "T"},
                                   {"OKTATOKAZON", 1},
                                   {"EDZESTIPUSAZON", 1}});
    }
};

TEST_F(ServerArchivingTest, ArchivesEarlierEntriesAndFreezesTodayOnTheServer) {
    entry(1, todayAt(12).addDays(-2));
    // An entry at 00:00 today is the boundary: it must stay in BSTAT while the one from two days
    // ago moves to BSTATTOROL.
    entry(2, todayAt(0));
    timetable();
    addWorkstation(harness(), 1, {{"SZERVER", "T"}});
    loadSettingsOf(1);
    EXPECT_TRUE(startup::RunServerArchiving(*dm, op, today()));
    EXPECT_EQ(committedValue("select list(AZON) from BSTAT").toString(), "2");
    EXPECT_EQ(committedValue("select list(AZON) from BSTATTOROL").toString(), "1");
    // The kept count summed up after the archiving: one row, the entry left.
    EXPECT_EQ(committedValue("select list(DARAB) from BSTAT_DARAB").toString(), "1");
    // Checks date and operator together: the two slots of today's weekday must be frozen under
    // today's date and under the operator who started the desk.
    EXPECT_EQ(committedValue("select count(*) from ORARENDZAR where ERVDATUM = '" + today().toString(Qt::ISODate) +
                             "' and ALKAZON = " + QString::number(op))
                  .toInt(),
              2);
}

TEST_F(ServerArchivingTest, OtherWorkstationsLeaveEverything) {
    // There is both an old entry and a timetable to work on, so the unchanged counts are due to
    // SZERVER being 'F', not to a lack of work.
    entry(1, todayAt(12).addDays(-2));
    timetable();
    addWorkstation(harness(), 1, {{"SZERVER", "F"}});
    loadSettingsOf(1);
    EXPECT_FALSE(startup::RunServerArchiving(*dm, op, today()));
    EXPECT_EQ(count("BSTAT"), 1);
    EXPECT_EQ(count("ORARENDZAR"), 0);
}

// ---------------------------------------------------------------------------
// The outside SMS program.

TEST_F(StartupStepsTest, SmsProgramIsStartedFromTheProgramFolderWhenAsked) {
    QTemporaryDir folder;
    const QString marker = folder.filePath("started");
    // Puts a small program named sms into the folder; running it creates the marker file, the one
    // trace that the test can look for.
    ASSERT_TRUE(frontdesktest::writeRecordingProgram(folder.filePath("sms"), marker));

    addWorkstation(harness(), 1, {{"SMS", "F"}});
    addWorkstation(harness(), 2, {{"SMS", "T"}});
    loadSettingsOf(1);
    EXPECT_FALSE(startup::StartSmsProgram(*dm, folder.path()));
    // Moves the same module on to the second workstation's row, so the two calls differ just in
    // the SMS switch.
    startup::LocateSettingsRow(*dm, 2, "2");
    EXPECT_TRUE(startup::StartSmsProgram(*dm, folder.path()));
    // The program runs as a process of its own, so its marker may appear some time after the call
    // has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

// ---------------------------------------------------------------------------
// The 33 loading steps.

TEST_F(StartupStepsTest, LoadingStepsOpenTheRunsDatasetsAndWriteTheLogInRow) {
    // The currency set here comes back below as VALUTAAZON of the log-in row.
    addWorkstation(harness(), 1, {{"VALUTAAZON", 2}});
    loadSettingsOf(1);
    // The steps run in rising order, as the loading window runs them, with the settings row
    // already chosen.
    for (int step = 1; step <= startup::kLoadingSteps; ++step) startup::RunLoadingStep(*dm, step, op);
    for (const char* name : {"Alkcsoptagsag",
                             "Rendszer",
                             "Temp_Kep",
                             "Alkcsopjogok",
                             "Alkjogok",
                             "KTorzsQuery1",
                             "BTorzsQuery1",
                             "Berletcsop",
                             "Dijszabas",
                             "Tagok",
                             "Tagokcsop",
                             "Tagokeanok",
                             "Berletek",
                             "Berletcsoptagsag",
                             "Fizmod",
                             "Epulet",
                             "LekerdezesB",
                             "LekerdezescsopB",
                             "LekerdezesK",
                             "Edzestipus",
                             "Edzestipberletcsop",
                             "Napok",
                             "Dijszabascsop",
                             "Berletrerafizet",
                             "Berletfocsop",
                             "Hitel",
                             "Astat",
                             "Ntakfkat",
                             "Ntakakat"})
        EXPECT_TRUE(dm->dataset(name).isOpen()) << name;
    // The credit totals are read once, for the list the main window shows.
    EXPECT_FALSE(dm->dataset("HitelQuery1").isOpen());
    const Row shift =
        row("select AZON, BELEP, IDOTARTAM, VALUTAAZON, BELEPDATUM from ASTAT where ALKAZON = :A", {{"A", op}});
    // The Astat dataset must stand on the row just written, since later work on the shift starts
    // from the current row.
    EXPECT_EQ(current("Astat"), shift.value("AZON"));
    EXPECT_EQ(shift.value("BELEP").toString(), "T");
    EXPECT_EQ(shift.value("IDOTARTAM").toTime(), QTime(0, 0));
    EXPECT_EQ(shift.value("VALUTAAZON").toInt(), 2);
    // Exactly one committed row: the log-in is neither left pending nor written twice by the
    // steps.
    EXPECT_EQ(
        committedValue("select count(*) from ASTAT where BELEP = 'T' and ALKAZON = " + QString::number(op)).toInt(), 1);
}

// The statements a starting desk prepares ahead while its loading window waits: those of the
// datasets the start opens, each one the database accepts.
TEST_F(StartupStepsTest, StatementsPreparedAheadAreThoseOfTheStartAndAllPrepare) {
    addWorkstation(harness(), 1, {{"VALUTAAZON", 2}});
    // Asked for before any operator or settings are loaded, because the statements are prepared
    // while the start is still waiting.
    const QStringList ahead = startup::LoadingStatements(*dm);
    loadSettingsOf(1);
    // The three choices after the settings are part of a start as well, so the datasets they open
    // are included in the comparison.
    startup::SelectGate(*dm);
    startup::SelectSeller(*dm);
    startup::SelectCurrency(*dm);
    for (int step = 1; step <= startup::kLoadingSteps; ++step) startup::RunLoadingStep(*dm, step, op);
    // The comparison goes one way: each dataset open at the end must have its SQL in the list, but
    // the list may hold more, for example for a dataset that was closed again.
    for (const QString& name : dm->datasetNames())
        if (dm->dataset(name).isOpen()) {
            EXPECT_TRUE(ahead.contains(dm->dataset(name).sql())) << name.toStdString();
        }
    for (const QString& sql : ahead) {
        // prepare() has the database check the statement without running it, so parameters need no
        // values here. A misspelt column or table would throw.
        db::Query q(db());
        q.setSql(sql);
        EXPECT_NO_THROW(q.prepare()) << sql.toStdString();
    }
    // What is read ahead is the credit list's grouping, opened as its dataset opens it.
    const QStringList readAhead = startup::ReadAheadStatements(*dm);
    EXPECT_EQ(readAhead, QStringList{dm->dataset("Hitel").sql()});
    // What is read ahead must also be among the prepared statements, or the reading would need a
    // statement that nobody had prepared.
    for (const QString& sql : readAhead) EXPECT_TRUE(ahead.contains(sql)) << sql.toStdString();
}

}  // namespace
