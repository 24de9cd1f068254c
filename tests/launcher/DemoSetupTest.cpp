// The demo installation's set-up on a fresh database: its operators each in exactly one
// rights group, so the front desk's operator switch takes them, and reception kept out of
// the rights windows of the front desk and the staff program.
#include "tests/support/ProcedureHarness.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using testsupport::Row;

class DemoSetupTest : public testsupport::ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ASSERT_TRUE(root.isValid());
        QProcess setup;
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(QStringLiteral(DEMO_SETUP),
                    {root.path(), databasePath(), QStringLiteral("Demo"), QStringLiteral("Kovács Anna=1111"),
                     QStringLiteral("Nagy Béla=2222"), QStringLiteral("Szabó Csilla=3333")});
        ASSERT_TRUE(setup.waitForFinished(-1));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAll().toStdString();
    }
    int operatorKey(const char* name) {
        return value(QStringLiteral("select AZON from ALK where NEV = :N"), {{"N", QString::fromUtf8(name)}}).toInt();
    }
    QTemporaryDir root;
};

TEST_F(DemoSetupTest, EveryDemoOperatorIsInExactlyOneRightsGroup) {
    const struct {
        const char* name;
        const char* group;
    } cases[] = {{"Kovács Anna", "Adminisztrátor"}, {"Nagy Béla", "Recepció"}, {"Szabó Csilla", "Recepció"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int key = operatorKey(c.name);
        ASSERT_GT(key, 1);
        // The front desk's switch counts exactly these rows.
        EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKAZON = :A and JOG = 'T'", {{"A", key}}), 1);
        EXPECT_EQ(value("select C.MEGNEV from ALKCSOPTAGSAG T join ALKCSOP C on C.AZON = T.ALKCSOPAZON "
                        "where T.ALKAZON = :A",
                        {{"A", key}})
                      .toString(),
                  QString::fromUtf8(c.group));
    }
}

TEST_F(DemoSetupTest, ReceptionMayNotOpenTheFrontDesksRightsWindows) {
    const struct {
        const char* name;
        const char* button;
        const char* allowed;
    } cases[] = {
        {"Kovács Anna", "BitBtn13", "T"}, {"Kovács Anna", "BitBtn70", "T"},  {"Nagy Béla", "BitBtn13", "F"},
        {"Nagy Béla", "BitBtn70", "F"},   {"Szabó Csilla", "BitBtn13", "F"}, {"Szabó Csilla", "BitBtn70", "F"},
        {"Nagy Béla", "BitBtn11", "T"},  // "Tagok": everything else stays as designed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.button);
        const Row r = call(
            "PROC_KOMPONENS_ENGEDELY",
            {{"ALKAZON", operatorKey(c.name)}, {"FORMNAME", "Form1"}, {"KOMPNAME", QString::fromLatin1(c.button)}});
        EXPECT_EQ(r.value("ENGEDELY").toString(), QString::fromLatin1(c.allowed));
    }
}

TEST_F(DemoSetupTest, ReceptionMayNotOpenTheStaffProgramsGroupAndMembershipWindows) {
    const QString sql = QStringLiteral(
        "select R.ENGEDELY from ALKCSOPJOGOK R join JOGOK J on J.AZON = R.JOGOKAZON join ALKCSOP C on "
        "C.AZON = R.ALKCSOPAZON join JOGOKCSOP W on W.AZON = J.JOGOKCSOPAZON where C.MEGNEV = :G and "
        "upper(J.EXE) = 'ZOVOZA.EXE' and J.FORMNAME = 'Zovozamodosit' and W.FORMNAME = 'Zovozamodosit' and "
        "J.KOMPNAME = :B");
    for (const char* button : {"BitBtn16", "BitBtn4", "BitBtn5"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(value(sql, {{"G", "Recepció"}, {"B", QString::fromLatin1(button)}}).toString(), "F");
    }
}

// As the staff program's group editor writes rights: only refusals, so what the editor lists
// under "Tiltott funkciók" is what the programs refuse. The administrators have no row.
TEST_F(DemoSetupTest, RightsAreWrittenAsTheGroupEditorWritesThem) {
    EXPECT_EQ(count("ALKCSOPJOGOK R join ALKCSOP C on C.AZON = R.ALKCSOPAZON", "C.MEGNEV = 'Adminisztrátor'"), 0);
    EXPECT_EQ(count("ALKCSOPJOGOK", "ENGEDELY is distinct from 'F'"), 0);
    EXPECT_EQ(count("ALKCSOPJOGOK R join ALKCSOP C on C.AZON = R.ALKCSOPAZON", "C.MEGNEV = 'Recepció'"), 5);
}

}  // namespace
