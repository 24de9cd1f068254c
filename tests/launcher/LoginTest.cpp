/*
 * Drives the launcher's log-in window against a test database and a temporary installation, and
 * judges it by what it shows, what it writes and what the started probe recorded. SetUp() prepares
 * the operators, "IB.ini" and the probe; a test changes these first and then calls open(), since
 * the window reads them as it is made and may already have ended before it is shown. choose() and
 * logIn() act for the user. The program is a process of its own and usually starts after a delay,
 * so the tests poll for its record and don't expect it at once.
 */
#include "launcher/DM.h"
#include "launcher/LoginThrottle.h"
#include "launcher/Password.h"
#include "shared/Rights.h"
#include "tests/database/stopped/FrozenDesk.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/SchemaStartCases.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace launchertest;
using verevo::TDM;
using verevo::TPassword;

namespace {

// The login window's controls the launcher fixture does not name, by their designer names.
constexpr char kLoginOperatorList[] = "DBLookupComboBox1";
constexpr char kLoginUpdateProgress[] = "ProgressBar1";
// A timer and no control, but found by its name in the same way. It is what delays the program's
// start after a log-in without updates.
constexpr char kLoginStartDelay[] = "Timer1";

// Each test gets its own installation with one marked section, two operators who may log in, an
// inactive one, and one installed program.
class LoginTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        // Made before the base set-up, so that a message during it is recorded too. The object
        // goes at the end of SetUp(), the recording mode stays.
        MessageLog quiet;
        GuiTest::SetUp();
        // Anna comes before Béla by name, so she is the one proposed whenever no usable last
        // operator is recorded; several tests count on this.
        anna = insertOperator(db(), QStringLiteral("Kovács Anna"), QStringLiteral("ALMA1"));
        bela = insertOperator(db(), QStringLiteral("Nagy Béla"), QStringLiteral("korte2"));
        insertOperator(db(), QStringLiteral("Ábel Régi"), QStringLiteral("x"), false);
        // The table names the program with ".exe" while the installed file has no ending: the
        // launcher has to find "Kelvora" from "Kelvora.exe".
        insertExe(db(), QStringLiteral("Kelvora.exe"));
        ASSERT_TRUE(install.writeIni({section(QStringLiteral("Teszt"), databasePath())}));
        ASSERT_TRUE(installProbe(program(QStringLiteral("Kelvora"))));
    }
    void TearDown() override {
        // The window works on *dm, so it has to go before the data module, and both before the
        // base class tears down.
        login.reset();
        dm.reset();
        GuiTest::TearDown();
    }

    QString program(const QString& name, const QString& sectionName = QStringLiteral("Teszt")) const {
        return install.path(sectionName + QLatin1Char('/') + name);
    }
    // Builds the data module and the window as a start of the launcher would. Anything the start
    // is to read has to be in place before this call.
    TPassword& open(const QString& programArgument = {}) {
        dm = std::make_unique<TDM>();
        login = std::make_unique<TPassword>(*dm, install.root(), programArgument);
        // A short first delay and cap keep a refused code from slowing the tests; one that looks
        // at the waiting itself sets longer times after open().
        login->throttle() = verevo::LoginThrottle(20, 200);
        testedWindow = login.get();
        // A start that failed, or was told to end, has already ended in the constructor and is not
        // shown.
        if (!login->ended()) login->show();
        return *login;
    }
    template <class W>
    W* child(const char* name) const {
        return widget<W>(QString::fromLatin1(name), login.get());
    }
    void choose(const QString& name) {
        auto* list = child<QComboBox>(kLoginOperatorList);
        // findText() gives -1 for a name not in the list, and that index leaves nothing chosen.
        list->setCurrentIndex(list->findText(name));
    }
    // Replaces whatever the field held and presses Enter in it, which works as "OK". The key is
    // handled before this returns, so messages and disabled buttons can be checked straight away.
    void logIn(const QString& code) {
        child<QLineEdit>(kLoginCode)->setText(code);
        QTest::keyClick(child<QLineEdit>(kLoginCode), Qt::Key_Return);
    }

    // Declared first and so destroyed last: the folder is still there when the window and the data
    // module go.
    Installation install;
    int anna = 0;
    int bela = 0;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TPassword> login;
};

// The log-in window and the dialogs it owns: no two controls of one window share a name.
TEST_F(LoginTest, NoTwoControlsOfAWindowShareAName) {
    TPassword& w = open();
    QList<QWidget*> windows{&w};
    for (QDialog* d : w.findChildren<QDialog*>()) windows << d;
    // The window itself and at least two dialogs. Without this a dialog that lost its parent would
    // drop out of the check unnoticed.
    EXPECT_GE(windows.size(), 3);
    for (QWidget* window : windows) {
        QHash<QString, int> uses;
        // Unnamed controls and those Qt makes for its own use ("qt_...") may repeat; no look-up by
        // name is meant for them.
        for (QWidget* c : ui::ownedComponents(window))
            if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
                ++uses[c->objectName()];
        for (auto it = uses.constBegin(); it != uses.constEnd(); ++it)
            EXPECT_EQ(it.value(), 1) << window->objectName().toStdString() << "." << it.key().toStdString();
    }
}

// The whole way of a good log-in: code accepted, program started with its arguments, operator
// recorded, connection closed.
TEST_F(LoginTest, ALogInStartsTheChosenProgramWithTheStringAndThePasswordApart) {
    MessageLog messages;
    TPassword& w = open();
    ASSERT_FALSE(w.ended()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(child<QLabel>(kLoginCount)->text().toInt(), 2);  // the test's connection and the launcher's
    choose(QStringLiteral("Nagy Béla"));
    // Stored in small letters and typed in capitals: the case of a code does not matter.
    logIn(QStringLiteral("KORTE2"));

    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
    const ProbeRecord got = readProbe(program(QStringLiteral("Kelvora")));
    // In order: user, "*" where the password would be, character set, workstation, position of the
    // section, operator's key, database. Other tests pick theirs by position, such as value(5) for
    // the operator.
    EXPECT_EQ(got.arguments, QStringList({"SYSDBA", "*", "WIN1250", "3", "0", QString::number(bela), databasePath()}));
    EXPECT_EQ(got.password, QStringLiteral("titok"));
    // Arguments can be read in the system's process list, so the password must not be in any of
    // them.
    for (const QString& argument : got.arguments) EXPECT_NE(argument, QStringLiteral("titok"));
    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(dm->isConnected());
    // The operator's key is left in the section's folder, from where the next start proposes the
    // same person.
    EXPECT_EQ(ReadLastOperatorKey(program(QStringLiteral("Zovoza.ini"))), bela);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginTest, TheListHoldsTheActiveOperatorsByNameAndTheCaptionTheVersion) {
    const int kept = insertOperator(db(), QStringLiteral("Kiss Kitiltott"), QStringLiteral("k"));
    // insertOperator() lets everyone in, so the right to log in is taken away afterwards. This
    // operator is active, unlike "Ábel Régi", so the two are left out of the list for different
    // reasons.
    exec(QStringLiteral("update ALK set BELEPHET = 'F' where AZON = %1").arg(kept));
    db().commitRetaining();
    // Set before open(), as the title is checked without any further step. The version belongs to
    // the whole application, so it is cleared at the end for the tests that follow.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    open();
    QStringList names;
    auto* list = child<QComboBox>(kLoginOperatorList);
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    // Only who can log in: not the system's own operator, nor one who may not log in.
    EXPECT_EQ(names, QStringList({"Kovács Anna", "Nagy Béla"}));
    EXPECT_EQ(login->windowTitle(), QStringLiteral("Belépő 1.2.3.4 v."));
    EXPECT_TRUE(QFileInfo(install.path(QStringLiteral("Zip"))).isDir());
    QCoreApplication::setApplicationVersion(QString());
}

TEST_F(LoginTest, AWrongCodeIsRefusedAndEachFurtherTryWaitsLonger) {
    MessageLog messages;
    TPassword& w = open();
    // Long enough for the disabled buttons and the label to be seen before the wait is over. 400
    // ms is shown as one second, so the remaining time is rounded up.
    w.throttle() = verevo::LoginThrottle(400, 4000);
    choose(QStringLiteral("Kovács Anna"));
    // A valid code, but Béla's: it has to fit the chosen operator, not just anyone.
    logIn(QStringLiteral("korte2"));
    EXPECT_EQ(messages.texts(), QStringList({"Hibás jelszó !!!"}));
    EXPECT_TRUE(child<QLineEdit>(kLoginCode)->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(kLoginOk)->isEnabled());
    EXPECT_FALSE(child<QPushButton>(kLoginChangeCode)->isEnabled());
    // The greyed buttons say why: how long the wait still is.
    auto* left = child<QLabel>(kLoginHoldLeft);
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->text(), QStringLiteral("Újabb próbálkozás 1 másodperc múlva"));
    ASSERT_EVENTUALLY(child<QPushButton>(kLoginOk)->isEnabled(), 5000);
    EXPECT_FALSE(left->isVisible());

    // The second failure in a row; by the doubling rule the wait grows from 400 to 800 ms.
    logIn(QStringLiteral("rossz"));
    EXPECT_EQ(w.throttle().failures(), 2);
    EXPECT_TRUE(left->isVisible());
    // A code typed during the wait is kept, and tried when the wait ends.
    logIn(QStringLiteral("alma1"));
    // The right code has not been tried yet: Enter during the wait neither logs in nor clears the
    // field. No further key is pressed below, so the start that follows comes from the end of the
    // wait alone.
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(child<QLineEdit>(kLoginCode)->text(), QStringLiteral("alma1"));
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
    EXPECT_EQ(readProbe(program(QStringLiteral("Kelvora"))).arguments.value(5), QString::number(anna));
    // Two refusals and no third: the kept code was accepted at its first try.
    EXPECT_EQ(messages.texts(), QStringList({"Hibás jelszó !!!", "Hibás jelszó !!!"}));
}

TEST(LoginThrottle, TheDelayDoublesUpToItsCap) {
    // The position in the list is the number of failures. None means no delay, the first gives
    // 1000 ms and each further one doubles it; the sixth would give 32000 and is held at 30000.
    const QList<int> expected{0, 1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (int failures = 0; failures < expected.size(); ++failures)
        EXPECT_EQ(verevo::LoginThrottle::delayFor(failures, 1000, 30000), expected.at(failures)) << failures;
}

TEST_F(LoginTest, AnOperatorWithoutACodeCannotLogInWithAnEmptyField) {
    MessageLog messages;
    TPassword& w = open();
    choose(QStringLiteral("Rendszer"));
    logIn(QString());
    EXPECT_EQ(messages.texts(), QStringList({"Hibás jelszó !!!"}));
    EXPECT_FALSE(w.ended());
}

// One row per state of the setting. The code typed is the same in each, so only the setting
// decides.
struct MasterCase {
    const char* name;
    std::optional<QString> setting;  // MESTERKOD in "IB.ini"; the hash is made from it
    bool logsIn;
};

class MasterCodeTest : public LoginTest, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterCodeTest, TheMasterCodeComesFromTheInstallationsSetting) {
    IbIniSection s = section(QStringLiteral("Teszt"), databasePath());
    // With nullopt the key line is left out altogether, which is not the same as a line without a
    // value.
    if (GetParam().setting)
        s.keys.append({QStringLiteral("MESTERKOD"),
                       GetParam().setting->isEmpty() ? QString() : HashOperatorCode(*GetParam().setting)});
    // Replaces the file SetUp() wrote, so it has to come before open().
    ASSERT_TRUE(install.writeIni({s}));
    MessageLog messages;
    TPassword& w = open();
    choose(QStringLiteral("Kovács Anna"));
    // Not Anna's own code, so only the setting can let it through.
    logIn(QStringLiteral("482730"));
    if (GetParam().logsIn) {
        ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
        // The program still gets the key of the chosen operator: the master code opens the door
        // but gives no identity of its own.
        EXPECT_EQ(readProbe(program(QStringLiteral("Kelvora"))).arguments.value(5), QString::number(anna));
    } else {
        EXPECT_EQ(messages.texts(), QStringList({"Hibás jelszó !!!"}));
        EXPECT_FALSE(w.ended());
    }
    // The setting holds a hash only: the code itself is nowhere in the file.
    EXPECT_FALSE(readAll(install.path(QStringLiteral("IB.ini"))).contains("482730"));
}

INSTANTIATE_TEST_SUITE_P(Table, MasterCodeTest,
                         ::testing::Values(MasterCase{"SetToTheDefault", QStringLiteral("482730"), true},
                                           MasterCase{"SetToAnother", QStringLiteral("111111"), false},
                                           MasterCase{"EmptyTurnsItOff", QString(), false},
                                           MasterCase{"NoSetting", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, WithClockSynchronisationOnTheServersTimeIsAskedWithoutTrouble) {
    // Committed before open(), as the switch is looked at while the launcher starts.
    setRendszer(db(), QStringLiteral("IDOSZINKRON"), QStringLiteral("T"));
    MessageLog messages;
    TPassword& w = open();
    EXPECT_FALSE(w.ended());
    // Only the lack of trouble is checked, not the machine's clock. The details are printed too,
    // since a failing query would give its reason there.
    EXPECT_TRUE(messages.texts().isEmpty())
        << (messages.texts() + messages.details()).join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginTest, TheRemoteExitFlagEndsTheLauncherWithoutAWord) {
    setRendszer(db(), QStringLiteral("KILEPES"), QStringLiteral("T"));
    MessageLog messages;
    TPassword& w = open();
    // The flag ends the launcher before anyone logs in, and the connection must not stay open
    // behind it.
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(dm->isConnected());
}

// `prepare` is a plain function pointer, so the lambdas in the table cannot capture; they get the
// installation and the database path as arguments.
struct StartFailureCase {
    const char* name;
    void (*prepare)(const Installation&, const QString& database);
    QString message;
};

class StartFailureTest : public LoginTest, public ::testing::WithParamInterface<StartFailureCase> {};

TEST_P(StartFailureTest, EndsTheLauncherWithItsMessage) {
    // Runs after SetUp() has made an installation that works, so the row's own change is the only
    // thing that can stop the start.
    GetParam().prepare(install, databasePath());
    MessageLog messages;
    TPassword& w = open();
    EXPECT_TRUE(w.ended());
    ASSERT_FALSE(messages.texts().isEmpty());
    // Only the first message is fixed by the table; others may follow it.
    EXPECT_EQ(messages.texts().first(), GetParam().message);
    EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"))).written);
}

// Works on its own copy and returns it, so calls can be nested to take out several keys. Every
// line with the key goes; a key that is not there changes nothing.
IbIniSection without(IbIniSection s, const QString& key) {
    s.keys.erase(std::remove_if(s.keys.begin(), s.keys.end(), [&](const auto& k) { return k.first == key; }),
                 s.keys.end());
    return s;
}

// Each row spoils one thing. Without a marked section there is nothing to take a database from, so
// the message is the same as for a missing DATABASE. The workstation has to be a whole number from
// its first to its last character: "3a" is refused and not read as 3, and "-3" is a number but
// still refused. The row's name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StartFailureTest,
    ::testing::Values(
        StartFailureCase{"NoIbIni", [](const Installation& i, const QString&) { QFile::remove(i.path("IB.ini")); },
                         "IB.ini nem létezik!"},
        StartFailureCase{
            "NoDatabase",
            [](const Installation& i, const QString& d) { i.writeIni({without(section("Teszt", d), "DATABASE")}); },
            "Database nincs megadva!"},
        StartFailureCase{"NoMarkedSection",
                         [](const Installation& i, const QString& d) { i.writeIni({section("Teszt", d, false)}); },
                         "Database nincs megadva!"},
        StartFailureCase{
            "NoPassword",
            [](const Installation& i, const QString& d) { i.writeIni({without(section("Teszt", d), "PASSWORD")}); },
            "Database Password nincs megadva!"},
        StartFailureCase{
            "NoWorkstation",
            [](const Installation& i, const QString& d) { i.writeIni({without(section("Teszt", d), "GEPSZAM")}); },
            "Gépszám (GEPSZAM) nincs megadva!"},
        StartFailureCase{"WorkstationNotANumber",
                         [](const Installation& i, const QString& d) { i.writeIni({section("Teszt", d, true, "3a")}); },
                         "Gépszám (GEPSZAM) nem egész szám!"},
        StartFailureCase{
            "NoServer",
            [](const Installation& i, const QString&) { i.writeIni({section("Teszt", i.path("nincs/DATA.FDB"))}); },
            "Firebird adatbázis szervert nem találom!"},
        // It would find no settings row at the front desk and leave a stray one at every start.
        StartFailureCase{"NegativeWorkstation",
                         [](const Installation& i, const QString& d) { i.writeIni({section("Teszt", d, true, "-3")}); },
                         "Gépszám (GEPSZAM) nem lehet negatív!"},
        // A section names a folder beside the launcher, never one elsewhere.
        StartFailureCase{"SectionNameWithAPath",
                         [](const Installation& i, const QString& d) { i.writeIni({section("../kivul", d)}); },
                         "Hibás adatbázis név az IB.ini-ben: ../kivul"}),
    [](const auto& info) { return std::string(info.param.name); });

class LoginSchemaTest : public LoginTest, public ::testing::WithParamInterface<testsupport::SchemaStartCase> {};

// On an older database the launcher names what is missing and ends, starting nothing; on a newer
// one it says the programs are older and still logs in, so its update can bring the newer ones.
TEST_P(LoginSchemaTest, ADatabaseThatDoesNotFitIsNamedOnlyANewerOneStillLogsIn) {
    // The schema is changed before the launcher connects, because the comparison is part of the
    // start.
    ddl(GetParam().change);
    MessageLog messages;
    TPassword& w = open();
    // An older database is an error and ends the test here, with nothing started; a newer one
    // gives only a warning and goes on to the log-in.
    if (!GetParam().newer) {
        testsupport::ExpectTheOneSchemaMessage(GetParam(), databasePath(), ui::ShownMessage::Error);
        EXPECT_TRUE(w.ended());
        EXPECT_FALSE(dm->isConnected());
        EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"))).written);
        return;
    }
    testsupport::ExpectTheOneSchemaMessage(GetParam(), databasePath(), ui::ShownMessage::Warning);
    ASSERT_FALSE(w.ended());
    choose(QStringLiteral("Nagy Béla"));
    logIn(QStringLiteral("KORTE2"));
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
    // The warning is the only message: neither the log-in nor the start may add one.
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginSchemaTest, testsupport::SchemaStartCases(), CaseName());

// A desk frozen mid-invoice on the shared file: the launcher starting meanwhile names it at
// once (the attach would wait inside the engine as long as it hangs) instead of blaming the
// server, and starts normally once that desk is gone.
TEST_F(LoginTest, AFrozenDeskOnTheFileIsNamedAtOnce) {
    // Another process runs these statements and then stays put with its work unfinished, which is
    // what the launcher has to notice.
    FrozenDesk frozen(testsupport::paramsFor(databasePath()),
                      {"select gen_id(GEN_SZAMLAFEJ_AZON, 1) from rdb$database",
                       "insert into SZAMLARA (AZON, BRUTTOAR, MENNYISEG, ALKAZON) values (94, 2000, 1, 1)"});
    // Without the hold the launcher would start normally and the rest would prove nothing.
    ASSERT_TRUE(frozen.held());
    {
        MessageLog messages;
        EXPECT_TRUE(open().ended());
        // The message has to name the very process that holds the file, so that the user knows
        // which program to continue or close; its number comes from the helper.
        EXPECT_EQ(messages.texts(),
                  QStringList({QStringLiteral("Egy másik munkaállomás nem válaszol (program: test_desk_holder, "
                                              "folyamat: %1), ezért most nem lehet belépni. Ott a programot "
                                              "folytatni vagy bezárni kell, utána próbálja újra!")
                                   .arg(frozen.pid())}));
    }
    // The same installation and the same file: with the holder gone, nothing else has to change
    // for the launcher to start.
    frozen.end();
    MessageLog messages;
    EXPECT_FALSE(open().ended()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

// A password the connect block cannot carry ended the launcher with a crash; now it is
// told, and one of 300 bytes connects.
TEST_F(LoginTest, APasswordTooLongToCarryIsReportedAndALongOneConnects) {
    IbIniSection s = section(QStringLiteral("Teszt"), databasePath());
    for (auto& key : s.keys)
        if (key.first == QLatin1String("PASSWORD")) key.second = QString(33000, QLatin1Char('p'));
    ASSERT_TRUE(install.writeIni({s}));
    {
        MessageLog messages;
        EXPECT_TRUE(open().ended());
        // The user sees the general message, and the real cause stands in the details. This has to
        // be an ASSERT, as the next check takes the first entry of the list.
        ASSERT_EQ(messages.texts(), QStringList({"Firebird adatbázis szervert nem találom!"}));
        EXPECT_TRUE(messages.details().first().contains(QStringLiteral("túl hosszú")))
            << messages.details().first().toStdString();
    }
    // 300 is more than one byte can count (255), so a length kept in a single byte would fail
    // here.
    for (auto& key : s.keys)
        if (key.first == QLatin1String("PASSWORD")) key.second = QString(300, QLatin1Char('p'));
    ASSERT_TRUE(install.writeIni({s}));
    MessageLog messages;
    // A new data module and window on the rewritten file: the earlier failure leaves nothing
    // behind that stops a start.
    EXPECT_FALSE(open().ended()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginTest, ASectionNameWithAPathMakesNoFolderOutsideTheRoot) {
    ASSERT_TRUE(install.writeIni({section(QStringLiteral("../../kivul"), databasePath())}));
    MessageLog messages;
    EXPECT_TRUE(open().ended());
    // Seen from the root the name leads two levels up. The place one level up, beside the root, is
    // looked at as well, in case the path is built from a folder inside the root.
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("../../kivul"))));
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("../kivul"))));
}

// "USER: SYSDBA" (a blank after the colon) is no key line: the default user applies.
TEST_F(LoginTest, AKeyWithABlankAfterTheColonFallsBackToTheDefault) {
    // Written by hand, since the test needs a line with exactly this blank. The "#" marks the
    // section.
    ASSERT_TRUE(
        writeFile(install.path(QStringLiteral("IB.ini")),
                  QStringLiteral("[#Teszt]\r\nUSER: SYSDBA\r\nPASSWORD:titok\r\nDATABASE:%1\r\nGEPSZAM:3\r\n[\\]\r\n")
                      .arg(databasePath())
                      .toLocal8Bit()));
    MessageLog messages;
    TPassword& w = open();
    EXPECT_FALSE(w.ended()) << messages.texts().join(QLatin1Char('|')).toStdString();
    // A value taken over with its blank would be " SYSDBA" and fail here.
    EXPECT_EQ(w.loginValues().user, QStringLiteral("SYSDBA"));
}

TEST_F(LoginTest, DefaultsForUserAndCharacterSet) {
    // Both keys are taken out at once; the password, the database and the workstation have no
    // default and stay.
    ASSERT_TRUE(
        install.writeIni({without(without(section(QStringLiteral("Teszt"), databasePath()), "USER"), "CHARTYPE")}));
    open();
    EXPECT_EQ(login->loginValues().user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(login->loginValues().charset, QStringLiteral("WIN1250"));
}

TEST_F(LoginTest, AChangeOfSectionReconnectsWithItsKeysAndPassesItsPosition) {
    // Both sections point at the same database, so what differs after the change comes from
    // "IB.ini" alone: the name, the position and the workstation, 3 against 8.
    ASSERT_TRUE(install.writeIni({section(QStringLiteral("Alfa"), databasePath()),
                                  section(QStringLiteral("Beta"), databasePath(), false, QStringLiteral("8"))}));
    // Only Beta has the program installed here; a start from Alfa's folder would find nothing to
    // run.
    ASSERT_TRUE(installProbe(program(QStringLiteral("Kelvora"), QStringLiteral("Beta"))));
    MessageLog messages;
    TPassword& w = open();
    EXPECT_EQ(w.sectionName(), QStringLiteral("Alfa"));
    EXPECT_EQ(w.loginValues().sectionIndex, QStringLiteral("0"));

    // The new connection is made within this call, so the results can be checked on the next
    // lines.
    child<QComboBox>(kLoginDatabase)->setCurrentIndex(1);
    ASSERT_FALSE(w.ended()) << (messages.texts() + messages.details()).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.sectionName(), QStringLiteral("Beta"));
    EXPECT_EQ(w.loginValues().workstation, QStringLiteral("8"));
    // Counted from 0 in the order of the file: Alfa is 0, Beta is 1.
    EXPECT_EQ(w.loginValues().sectionIndex, QStringLiteral("1"));
    // The new section has no record of its own yet, so Anna is proposed and written at once,
    // before anyone has logged in there.
    EXPECT_EQ(ReadLastOperatorKey(program(QStringLiteral("Zovoza.ini"), QStringLiteral("Beta"))), anna);

    choose(QStringLiteral("Kovács Anna"));
    logIn(QStringLiteral("alma1"));
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"), QStringLiteral("Beta"))).written, 10000);
    const QStringList args = readProbe(program(QStringLiteral("Kelvora"), QStringLiteral("Beta"))).arguments;
    EXPECT_EQ(args.value(3), QStringLiteral("8"));
    EXPECT_EQ(args.value(4), QStringLiteral("1"));
    EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"), QStringLiteral("Alfa"))).written);
}

TEST_F(LoginTest, TheRemoteExitFlagAlsoEndsAfterAChangeOfSection) {
    ASSERT_TRUE(install.writeIni(
        {section(QStringLiteral("Alfa"), databasePath()), section(QStringLiteral("Beta"), databasePath(), false)}));
    MessageLog messages;
    TPassword& w = open();
    ASSERT_FALSE(w.ended());
    // Set only after the first start has read the table, so it can be noticed only when the change
    // of section connects again.
    setRendszer(db(), QStringLiteral("KILEPES"), QStringLiteral("T"));
    child<QComboBox>(kLoginDatabase)->setCurrentIndex(1);
    EXPECT_TRUE(w.ended());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// What the section's "Zovoza.ini" holds before the start, and who should be proposed because of
// it.
struct LastOperatorCase {
    const char* name;
    std::optional<QByteArray> zovozaIni;  // nullopt: no file
    QString proposed;
};

class LastOperatorTest : public LoginTest, public ::testing::WithParamInterface<LastOperatorCase> {};

TEST_P(LastOperatorTest, TheSectionsLastOperatorIsProposed) {
    if (GetParam().zovozaIni) {
        QByteArray text = *GetParam().zovozaIni;
        // Béla's key comes from a generator and is known only after SetUp(), so the table holds
        // the word BELA and the number is put in here.
        text.replace("BELA", QByteArray::number(bela));
        writeFile(program(QStringLiteral("Zovoza.ini")), text);
    }
    open();
    EXPECT_EQ(child<QComboBox>(kLoginOperatorList)->currentText(), GetParam().proposed);
    // The list and the data module have to agree, or the code would be checked against someone
    // other than the person shown.
    EXPECT_EQ(dm->currentAlk()->nev, GetParam().proposed);
    // Without a file the proposed operator is written at once. For the other rows the file is not
    // looked at again.
    if (!GetParam().zovozaIni) {
        EXPECT_EQ(ReadLastOperatorKey(program(QStringLiteral("Zovoza.ini"))), anna);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LastOperatorTest,
                         ::testing::Values(LastOperatorCase{"Recorded", QByteArray("BELA\r\n"), "Nagy Béla"},
                                           LastOperatorCase{"NoLongerActive", QByteArray("999\r\n"), "Kovács Anna"},
                                           LastOperatorCase{"NotANumber", QByteArray("Béla\r\n"), "Kovács Anna"},
                                           LastOperatorCase{"NoFileYet", std::nullopt, "Kovács Anna"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, TheProgramNamedOnTheCommandLineWinsOverTheTable) {
    // "Kelvora" is installed as well and active in the table, so a launcher that ignored the
    // argument would start it and fail the last check.
    ASSERT_TRUE(installProbe(program(QStringLiteral("Zovoza"))));
    open(QStringLiteral("Zovoza.exe"));
    choose(QStringLiteral("Kovács Anna"));
    logIn(QStringLiteral("alma1"));
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Zovoza"))).written, 10000);
    EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"))).written);
}

// `exeRows` false means that no program is active in the table; an empty argument then leaves
// nothing to start.
struct BadProgramCase {
    const char* name;
    QString argument;
    bool exeRows;
    QString message;
};

class BadProgramTest : public LoginTest, public ::testing::WithParamInterface<BadProgramCase> {};

TEST_P(BadProgramTest, IsReportedAndTheLauncherEnds) {
    if (!GetParam().exeRows) {
        db::Query q(db());
        // Every row is switched off, the one from SetUp() included.
        q.setSql(QStringLiteral("update EXE set AKTIV = 'F'"));
        q.execSql();
        db().commitRetaining();
    }
    MessageLog messages;
    TPassword& w = open(GetParam().argument);
    choose(QStringLiteral("Kovács Anna"));
    logIn(QStringLiteral("alma1"));
    // The log-in itself succeeds and the program is dealt with only afterwards, so the end may
    // come later than the key press.
    ASSERT_EVENTUALLY(w.ended(), 10000);
    ASSERT_EQ(messages.texts().size(), 1);
    // The table gives only the beginning, since a failed start adds more text after the colon.
    EXPECT_TRUE(messages.texts().first().startsWith(GetParam().message)) << messages.texts().first().toStdString();
    EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"))).written);
}

// A path is refused by its form, before anything is looked for; "Vaduv.exe" has a good name but no
// file in the section's folder.
INSTANTIATE_TEST_SUITE_P(
    Table, BadProgramTest,
    ::testing::Values(BadProgramCase{"PathOnTheCommandLine", "../Kelvora.exe", true,
                                     "Hibás programnév: ../Kelvora.exe"},
                      BadProgramCase{"NoProgramAtAll", "", false, "Nincs megadva indítandó program!"},
                      BadProgramCase{"NotInstalled", "Vaduv.exe", true, "A program nem indítható el: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, CancelEndsTheLauncher) {
    TPassword& w = open();
    // Escape pressed in the code field has to do the same as the cancel button: end the launcher
    // and close the connection.
    QTest::keyClick(child<QLineEdit>(kLoginCode), Qt::Key_Escape);
    EXPECT_TRUE(w.ended());
    EXPECT_FALSE(dm->isConnected());
}

// Updates through the database, from the log-in on.
TEST_F(LoginTest, AnUpdateFromTheDatabaseReplacesTheProgramAndStartsItAtOnce) {
    // Plain text that cannot run, so a probe record later shows that the new file was started.
    writeFile(program(QStringLiteral("Kelvora")), "old program");
    // Older than the update row (January against June 2024), so the row counts as newer than the
    // installed file. A file just written would carry today's time.
    setWriteTime(program(QStringLiteral("Kelvora")), QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    const QByteArray probe = readAll(probeProgram());
    insertUpdate(db(), QStringLiteral("Kelvora.exe"), QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
                 makeZip({{QStringLiteral("Kelvora"), probe, QDateTime(QDate(2024, 6, 1), QTime(12, 0)), 0755}}));
    MessageLog messages;
    TPassword& w = open();
    choose(QStringLiteral("Kovács Anna"));
    logIn(QStringLiteral("alma1"));
    // With an update the start does not wait for the timer.
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(readAll(program(QStringLiteral("Kelvora"))), probe);
    // One update row, so one step of the bar.
    EXPECT_EQ(child<QProgressBar>(kLoginUpdateProgress)->value(), 1);
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

// The bar repaints between the rows, but what comes in meanwhile ("Mégse", "OK" again,
// a change of section) is not acted upon halfway through the updates.
TEST_F(LoginTest, TheUpdatesCannotBeInterruptedOrStartedAgain) {
    writeFile(program(QStringLiteral("Kelvora")), "old program");
    setWriteTime(program(QStringLiteral("Kelvora")), QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    const QByteArray probe = readAll(probeProgram());
    const QDateTime release(QDate(2024, 6, 1), QTime(12, 0));
    insertUpdate(db(), QStringLiteral("Kelvora.exe"), release,
                 makeZip({{QStringLiteral("Kelvora"), probe, release, 0755}}));
    // A second row is needed: with two there is a moment between them at which the bar repaints
    // and waiting events come in.
    insertUpdate(db(), QStringLiteral("Kelvora.dat"), release,
                 makeZip({{QStringLiteral("Kelvora.dat"), "data", release, 0644}}));
    MessageLog messages;
    TPassword& w = open();
    choose(QStringLiteral("Kovács Anna"));
    int calls = 0;
    // A timer of 0 fires as soon as events are handled. Set just before the log-in, it goes off
    // while the updates run and tries everything a user could do in that moment, closing the
    // window included.
    QTimer::singleShot(0, &w, [&] {
        ++calls;
        w.onOkClicked();
        w.onCancelClicked();
        w.onDatabaseChanged();
        w.close();
    });
    logIn(QStringLiteral("alma1"));
    EXPECT_EQ(calls, 1);  // it ran during the updates
    EXPECT_TRUE(w.ended());
    // The second package has arrived too, so neither the cancel nor the close cut the updates
    // short.
    EXPECT_EQ(readAll(program(QStringLiteral("Kelvora.dat"))), QByteArray("data"));
    ASSERT_EVENTUALLY(readProbe(program(QStringLiteral("Kelvora"))).written, 10000);
    // Despite the second "OK" and the cancel, a process was started at the end.
    EXPECT_EQ(w.startedProcess() > 0, true);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginTest, AFailedUpdateKeepsTheOldProgramAndStartsNothing) {
    writeFile(program(QStringLiteral("Kelvora")), "old program");
    setWriteTime(program(QStringLiteral("Kelvora")), QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    // Longer than the 16 bytes damageLastMember() searches for, and unlike anything else in the
    // package.
    const QByteArray second = "the second member of the package, damaged on its way";
    // The first member is good and only the second is damaged. A launcher that replaced files
    // while unpacking would already have overwritten the program, so this shows that the package
    // has to be read in full first.
    insertUpdate(
        db(), QStringLiteral("Kelvora.exe"), QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
        damageLastMember(makeZip({{QStringLiteral("Kelvora"), "new program"}, {QStringLiteral("Kelvora.dat"), second}}),
                         second));
    MessageLog messages;
    TPassword& w = open();
    choose(QStringLiteral("Kovács Anna"));
    logIn(QStringLiteral("alma1"));
    EXPECT_EQ(messages.texts(), QStringList({"A program frissítése nem sikerült!"}));
    // value(0) gives an empty string when there is no message, so a missing one fails the check
    // and does not crash the test.
    EXPECT_FALSE(messages.details().value(0).isEmpty());
    EXPECT_EQ(readAll(program(QStringLiteral("Kelvora"))), QByteArray("old program"));
    // The window stays so that the user can see what happened, but with "OK" disabled the only way
    // on is to cancel.
    EXPECT_FALSE(w.ended());
    EXPECT_FALSE(child<QPushButton>(kLoginOk)->isEnabled());
    EXPECT_FALSE(child<QTimer>(kLoginStartDelay)->isActive());  // no start later either
    EXPECT_FALSE(readProbe(program(QStringLiteral("Kelvora"))).written);
    // Leaving must still work after the failure: the updates that blocked the cancel button are
    // over.
    child<QPushButton>(kLoginCancel)->click();
    EXPECT_TRUE(w.ended());
}

}  // namespace
