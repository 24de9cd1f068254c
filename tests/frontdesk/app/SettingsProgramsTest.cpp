// "Kezelők" and "Lekérdező" start the staff and query programs beside the front desk's own
// file: a stand-in program records what it received.
#include "core/FrontDeskTabs.h"
#include "core/RowValues.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QThread>

using namespace kelvora;

namespace {

// The settings tab's "Lekérdező", by its designer name.
constexpr char kSettingsQueryProgram[] = "BitBtn6";

class BesidePrograms : public kelvoratest::PreparedFrontDesk {
public:
    QString programPath(const char* name) const { return folder.filePath(QStringLiteral("Club/Main/") + name); }
    QString recordPath() const { return folder.filePath(QStringLiteral("received.txt")); }

    // A program that writes its arguments, one a line, and then the password it got.
    void placeStandIn(const char* name) {
        QFile f(programPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\nprintf 'password=%s\\n' "
                               "\"$CLUB_DB_PASSWORD\" >> '%1.part'\nmv '%1.part' '%1'\n")
                    .arg(recordPath())
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    void clickSetting(const char* button) { clickOnTab(TabBeallitasok, button); }
    QStringList received() {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(recordPath()) && t.elapsed() < 20000) QThread::msleep(20);
        QFile f(recordPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(BesidePrograms, StaffProgramGetsTheOperatorOnDutyAndThePasswordInItsEnvironment) {
    placeStandIn("Zovoza");
    clickSetting("BitBtn8");
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const QStringList expected = {
        "SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath(), "password=masterkey"};
    EXPECT_EQ(received(), expected);
}

// After an operator switch the started program works for the operator who took over.
TEST_F(BesidePrograms, QueryProgramGetsTheOperatorWhoTookOver) {
    const int next = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Béla"}});
    // The switch hands the session the operator who took over.
    kelvora::Session& session = kelvora::DeskSession(program->windows());
    const QString name = session.operatorName();
    session.setOperator(next, QStringLiteral("Kovács Béla"), session.SessionStart(),
                        kelvora::ReadRowByKey(program->dm().connection(), QStringLiteral("ALK"), next));
    placeStandIn("Vaduv");
    clickSetting(kSettingsQueryProgram);
    session.setOperator(op, name, session.SessionStart(),
                        kelvora::ReadRowByKey(program->dm().connection(), QStringLiteral("ALK"), op));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const QStringList got = received();
    ASSERT_EQ(got.size(), 8) << got.join('|').toStdString();
    EXPECT_EQ(got.at(5), QString::number(next));
}

TEST_F(BesidePrograms, QueryProgramMissingFromTheFolderIsReported) {
    clickSetting(kSettingsQueryProgram);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("A program nem található: ") + programPath("Vaduv")});
    EXPECT_FALSE(QFile::exists(recordPath()));
}

}  // namespace
