/*
 * Checks the command line with which the launcher passes the connection data to a program, from
 * both ends. It has seven fields in a fixed order: user, password, character set, workstation,
 * section index, operator key and database path. LauncherArguments builds them as one string or as
 * a vector, and ParseLauncherArguments turns them back into values and messages. SplitCommandLine
 * stands in for the platform between the two. The password travels in an environment variable,
 * with "*" in its place on the line. The remaining cases cover the form's checks before a start
 * and the way from a program's path to the launcher.
 */
#include "shared/LauncherArguments.h"

#include <gtest/gtest.h>

namespace {

// A command line split as the platform does for a started program: blanks and other control
// characters separate, a run of them counts once, double quotes group and are removed.
QStringList SplitCommandLine(const QString& line) {
    QStringList out;
    QString current;
    // Kept apart from the text, because an argument can be open and still empty: "" in quotes
    // yields an empty argument, while a run of blanks yields none.
    bool inArgument = false;
    bool quoted = false;
    for (QChar c : line) {
        // A quote switches the grouping and is not copied. Blanks inside it fall through to the
        // last branch, so a quoted "/srv/club  data/DATA.FDB" stays one argument with both its
        // blanks.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && c.unicode() <= 0x20) {
            // Of two blanks in a row the first closes the argument; the second finds none open and
            // adds nothing.
            if (inArgument) out << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no separator after it, so it is closed here.
    if (inArgument) out << current;
    return out;
}

// Starts from an empty environment, not the system's, so a variable set where the tests run cannot
// change a case.
QProcessEnvironment environmentWithPassword(const QString& password) {
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kDatabasePasswordVariable), password);
    return env;
}

// The table fills these members by position, so a new one has to be added in the same place in
// every row.
struct ParseCase {
    const char* name;
    QStringList arguments;
    QProcessEnvironment environment;
    QString user, password, charset, database;
    // Empty both when the argument is missing and when it is unusable; only the messages tell the
    // two apart.
    std::optional<int> workstation, sectionIndex, operatorKey;
    QStringList messages;
};

class ParseLauncherArgumentsTest : public ::testing::TestWithParam<ParseCase> {};

// The messages are compared as a whole list, so their order and number count as well as their
// text.
TEST_P(ParseLauncherArgumentsTest, ReadsTheFieldsAndReportsMissingValuesInOrder) {
    const ParseCase& c = GetParam();
    const ReceivedArguments r = ParseLauncherArguments(c.arguments, c.environment);
    EXPECT_FALSE(r.withoutArguments);
    EXPECT_EQ(r.values.user, c.user);
    EXPECT_EQ(r.values.password, c.password);
    EXPECT_EQ(r.values.charset, c.charset);
    EXPECT_EQ(r.values.database, c.database);
    EXPECT_EQ(r.workstation, c.workstation);
    EXPECT_EQ(r.sectionIndex, c.sectionIndex);
    EXPECT_EQ(r.operatorKey, c.operatorKey);
    EXPECT_EQ(r.messages(), c.messages);
    // ok() must agree with the messages: a single one is enough to make the arguments unusable.
    EXPECT_EQ(r.ok(), c.messages.isEmpty());
}

// The blank is deliberate: unquoted, this path arrives as two arguments and has to be put together
// again.
const QString kPath = QStringLiteral("/srv/club data/DATA.FDB");

// Everything from the seventh argument on is the path, joined with single blanks up to the first
// empty argument: "/a", "b", "", "c" gives "/a b". Splitting has already swallowed a second blank,
// so only a quoted path or one passed as a single argument keeps two. A missing password,
// character set or path gives a message, while missing numbers stay empty without one. A number
// that is present but wrong is reported by its position, and the fields after it are still read:
// "x3" as fourth argument leaves the section index 0 and the operator key 12 intact.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseLauncherArgumentsTest,
    ::testing::Values(
        ParseCase{"BlankInPathFromTheLine",
                  SplitCommandLine(QStringLiteral(" SYSDBA titok WIN1250 3 0 12 /srv/club data/DATA.FDB")),
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  kPath,
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"TwoBlanksInPathArriveAsOne",
                  SplitCommandLine(QStringLiteral(" SYSDBA titok WIN1250 3 0 12 /srv/club  data/DATA.FDB")),
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  kPath,
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"QuotedPathKeepsItsBlanks",
                  SplitCommandLine(QStringLiteral(" SYSDBA titok WIN1250 3 0 12 \"/srv/club  data/DATA.FDB\"")),
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  QStringLiteral("/srv/club  data/DATA.FDB"),
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"PathAsOneArgument",
                  {"SYSDBA", "titok", "WIN1250", "3", "0", "12", "/srv/club  data/DATA.FDB"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  QStringLiteral("/srv/club  data/DATA.FDB"),
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"RemotePath",
                  {"SYSDBA", "titok", "WIN1250", "1", "2", "5", "server:/db/DATA.FDB"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "server:/db/DATA.FDB",
                  1,
                  2,
                  5,
                  {}},
        ParseCase{"PlaceholderTakesThePasswordFromTheEnvironment",
                  {"SYSDBA", "*", "WIN1250", "3", "0", "12", "/db.fdb"},
                  environmentWithPassword("titok"),
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "/db.fdb",
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"PlaceholderWithoutEnvironmentIsAMissingPassword",
                  {"SYSDBA", "*", "WIN1250", "3", "0", "12", "/db.fdb"},
                  {},
                  "SYSDBA",
                  "",
                  "WIN1250",
                  "/db.fdb",
                  3,
                  0,
                  12,
                  {"Database Password nincs megadva!"}},
        ParseCase{"OnlyTheFirstThree",
                  {"SYSDBA", "titok", "WIN1250"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "",
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {"Database nincs megadva!"}},
        ParseCase{"EverythingButTheCharacterSetMissing",
                  {"SYSDBA", "", "WIN1250"},
                  {},
                  "SYSDBA",
                  "",
                  "WIN1250",
                  "",
                  std::nullopt,
                  std::nullopt,
                  std::nullopt,
                  {"Database Password nincs megadva!", "Database nincs megadva!"}},
        ParseCase{"PasswordAndCharacterSetEmpty",
                  {"SYSDBA", "", "", "3", "0", "12", "/db.fdb"},
                  {},
                  "SYSDBA",
                  "",
                  "",
                  "/db.fdb",
                  3,
                  0,
                  12,
                  {"Database Password nincs megadva!", "Database Chartype nincs megadva!"}},
        ParseCase{"PathEndsAtTheFirstEmptyArgument",
                  {"SYSDBA", "titok", "WIN1250", "3", "0", "12", "/a", "b", "", "c"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "/a b",
                  3,
                  0,
                  12,
                  {}},
        ParseCase{"WorkstationNotANumber",
                  {"SYSDBA", "titok", "WIN1250", "x3", "0", "12", "/db.fdb"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "/db.fdb",
                  std::nullopt,
                  0,
                  12,
                  {"A(z) 4. paraméter nem egész szám: x3"}},
        ParseCase{"NegativeWorkstation",
                  {"SYSDBA", "titok", "WIN1250", "-3", "0", "12", "/db.fdb"},
                  {},
                  "SYSDBA",
                  "titok",
                  "WIN1250",
                  "/db.fdb",
                  std::nullopt,
                  0,
                  12,
                  {"A(z) 4. paraméter (gépszám) nem lehet negatív: -3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseLauncherArguments, WithoutArgumentsTheLauncherRuleApplies) {
    EXPECT_TRUE(ParseLauncherArguments({}, {}).withoutArguments);
    // A single empty argument counts the same as none at all.
    EXPECT_TRUE(ParseLauncherArguments({QString()}, {}).withoutArguments);
    // ok() is false here as well, so a caller that wants to treat a start without arguments
    // differently has to look at withoutArguments.
    EXPECT_FALSE(ParseLauncherArguments({QString()}, {}).ok());
}

// Unlike ParseLauncherArguments, which is handed an environment, this function works on that of
// the process itself, so the variable is really set here.
TEST(ReceiveLauncherArguments, TakesThePasswordOnceAndClearsItFromTheEnvironment) {
    qputenv(kDatabasePasswordVariable, "titok");
    const ReceivedArguments r = ReceiveLauncherArguments({"SYSDBA", "*", "WIN1250", "3", "0", "12", "/db.fdb"});
    EXPECT_EQ(r.values.password, QStringLiteral("titok"));
    // Left in place, the password would be inherited by every program that this one starts.
    EXPECT_FALSE(qEnvironmentVariableIsSet(kDatabasePasswordVariable));
}

// A complete set that passes the form's checks, from which each case starts. Both the password and
// the path contain a blank: the path shows that it is joined again, the password that it never
// enters the line, where it would move every later field by one.
LauncherArguments sample() {
    LauncherArguments a;
    a.user = QStringLiteral("SYSDBA");
    a.password = QStringLiteral("nagyon titkos");
    a.charset = QStringLiteral("WIN1250");
    a.workstation = QStringLiteral("3");
    a.sectionIndex = QStringLiteral("0");
    a.operatorKey = QStringLiteral("12");
    a.database = QStringLiteral("/srv/club data/DATA.FDB");
    return a;
}

TEST(LauncherArgumentsBuild, SevenFieldsEachAfterOneBlankWithThePasswordLeftOut) {
    const LauncherArguments a = sample();
    EXPECT_EQ(a.toString(), QStringLiteral(" SYSDBA * WIN1250 3 0 12 /srv/club data/DATA.FDB"));
    EXPECT_FALSE(a.toString().contains(a.password));
    // Looks for a part of the password only: had it been split at its blank, no single argument
    // would contain the whole text.
    for (const QString& argument : a.toArgumentVector()) EXPECT_FALSE(argument.contains(QStringLiteral("titkos")));
    // The password that the line leaves out must be in the environment, or the receiver could not
    // replace the "*".
    EXPECT_EQ(a.environment({}).value(QString::fromLatin1(kDatabasePasswordVariable)), a.password);
    EXPECT_TRUE(a.formErrors().isEmpty());
}

TEST(LauncherArgumentsBuild, WhatIsBuiltIsReceivedUnchanged) {
    const LauncherArguments a = sample();
    // Both forms have to arrive alike: the vector as it stands, and the string after the
    // platform's splitting.
    for (const QStringList& arguments : {a.toArgumentVector(), SplitCommandLine(a.toString())}) {
        const ReceivedArguments r = ParseLauncherArguments(arguments, a.environment({}));
        // Prints the messages on failure, because the comparisons below would only show which
        // fields differ and not why.
        ASSERT_TRUE(r.ok()) << r.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.values.user, a.user);
        EXPECT_EQ(r.values.password, a.password);
        EXPECT_EQ(r.values.charset, a.charset);
        // In the string form the path was split at its blank and joined again. That works for one
        // blank in a row; a second one would be lost.
        EXPECT_EQ(r.values.database, a.database);
        // Built as the text "3" and received as a number.
        EXPECT_EQ(r.workstation, 3);
        EXPECT_EQ(r.sectionIndex, 0);
        EXPECT_EQ(r.operatorKey, 12);
    }
}

struct FormCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each works
    // only on the arguments it is given.
    void (*change)(LauncherArguments&);
    QStringList errors;
};

class LauncherArgumentsFormTest : public ::testing::TestWithParam<FormCase> {};

// The sample has no errors of its own, so whatever is reported comes from the one change.
TEST_P(LauncherArgumentsFormTest, RefusesWhatWouldShiftTheFields) {
    LauncherArguments a = sample();
    GetParam().change(a);
    EXPECT_EQ(a.formErrors(), GetParam().errors);
}

// "SYS DBA" would arrive as two arguments and push the password into the character set's place,
// and a tab separates just like a blank. A quote would be removed by the splitting and group what
// follows it. The password may contain both, because it does not travel on the line. "3a" shows
// that a number with something after it is refused and not read as 3.
INSTANTIATE_TEST_SUITE_P(
    Table, LauncherArgumentsFormTest,
    ::testing::Values(FormCase{"NoWorkstation",
                               [](LauncherArguments& a) { a.workstation.clear(); },
                               {"Gépszám (GEPSZAM) nincs megadva!"}},
                      FormCase{"WorkstationNotANumber",
                               [](LauncherArguments& a) { a.workstation = "3a"; },
                               {"Gépszám (GEPSZAM) nem egész szám!"}},
                      // It would find no settings row and leave a stray one at every start.
                      FormCase{"NegativeWorkstation",
                               [](LauncherArguments& a) { a.workstation = "-3"; },
                               {"Gépszám (GEPSZAM) nem lehet negatív!"}},
                      FormCase{"BlankInUser",
                               [](LauncherArguments& a) { a.user = "SYS DBA"; },
                               {"Database User nem tartalmazhat szóközt!"}},
                      FormCase{"TabInCharacterSet",
                               [](LauncherArguments& a) { a.charset = "WIN\t1250"; },
                               {"Database Chartype nem tartalmazhat szóközt!"}},
                      FormCase{"QuoteInPath",
                               [](LauncherArguments& a) { a.database = "/a\"b"; },
                               {"Database nem tartalmazhat idézőjelet!"}},
                      FormCase{"PasswordWithBlanksIsFine", [](LauncherArguments& a) { a.password = "a b \"c\""; }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LauncherPathCase {
    const char* name;
    QString program;
    QString launcher;
};

class LauncherPathTest : public ::testing::TestWithParam<LauncherPathCase> {};

// Only the path is worked out: /club/Main/Kelvora lies in /club/Main, whose parent is /club, which
// gives /club/Verevo. The test creates none of these folders.
TEST_P(LauncherPathTest, TheLauncherLiesInTheParentOfTheProgramsFolder) {
    EXPECT_EQ(LauncherPathFor(GetParam().program), GetParam().launcher);
}

// The "." has to be resolved first, or the parent of /club/Main/. would come out as /club/Main.
// For a program in the root folder there is no further parent, so the launcher is expected beside
// it.
INSTANTIATE_TEST_SUITE_P(Table, LauncherPathTest,
                         ::testing::Values(LauncherPathCase{"SectionFolder", "/club/Main/Kelvora", "/club/Verevo"},
                                           LauncherPathCase{"BlankInFolder", "/my club/Fő épület/Vaduv",
                                                            "/my club/Verevo"},
                                           LauncherPathCase{"TrailingDots", "/club/Main/./Zovoza", "/club/Verevo"},
                                           LauncherPathCase{"ProgramInTheRootFolder", "/Kelvora", "/Verevo"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
