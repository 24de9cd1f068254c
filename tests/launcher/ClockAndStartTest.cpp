/*
 * Checks the launcher's clock dialog and the way the launcher and the programs start one another.
 * The dialog tests replace the function that sets the clock, so pressing OK never changes the
 * workstation's time. The start tests put a probe executable where a program is expected, start it
 * for real and wait for the record it leaves, because a detached process can only be judged by
 * what it writes. The last test feeds that record back through the argument parser to compare both
 * ends.
 */
#include "launcher/Datummodosit.h"
#include "shared/LauncherArguments.h"
#include "shared/ProcessUtil.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/TestClock.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace launchertest;

namespace {

TEST(ClockDialog, OkSetsTheClockFromThePickersAndCloses) {
    verevo::TDatummodosit d;
    QList<QDateTime> set;
    d.setClock = [&](const QDateTime& when) {
        set << when;
        return true;
    };
    testsupport::TestClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)));
    // The fixed clock is put in before show(), so the pickers can be compared with exact values.
    d.workstationClock = &clock;
    d.show();
    EXPECT_EQ(d.findChild<QComboBox*>(QString::fromLatin1(kClockServer))->currentIndex(), 9);
    EXPECT_EQ(d.findChild<QDateEdit*>(QString::fromLatin1(kClockDate))->date(), QDate(2026, 12, 14));
    EXPECT_EQ(d.findChild<QTimeEdit*>(QString::fromLatin1(kClockTime))->time(), QTime(10, 11, 12));
    EXPECT_FALSE(d.findChild<QPushButton*>(QString::fromLatin1(kClockSync))->isVisible());
    d.findChild<QDateEdit*>(QString::fromLatin1(kClockDate))->setDate(QDate(2025, 2, 3));
    d.findChild<QTimeEdit*>(QString::fromLatin1(kClockTime))->setTime(QTime(7, 8, 9));
    d.findChild<QPushButton*>(QString::fromLatin1(kClockOk))->click();
    // One press makes exactly one call, with the two pickers joined into a single moment,
    // 2025-02-03 07:08:09.
    EXPECT_EQ(set, QList<QDateTime>({QDateTime(QDate(2025, 2, 3), QTime(7, 8, 9))}));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.findChild<QPushButton*>(QString::fromLatin1(kClockOk))->isEnabled());
}

TEST(ClockDialog, WithoutTheRightToSetTheClockItClosesWithoutAWord) {
    MessageLog messages;
    verevo::TDatummodosit d;
    // False stands for a refused change. The dialog must close just as it does on success and
    // raise no message.
    d.setClock = [](const QDateTime&) { return false; };
    d.show();
    d.findChild<QPushButton*>(QString::fromLatin1(kClockOk))->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A program started without arguments starts the launcher of its parent folder,
// naming itself, and the launcher really runs.
TEST(StartWithoutArguments, StartsTheLauncherInTheParentFolderWithTheProgramsName) {
    // The program's folder name holds a space and accented letters, and the launcher lies one
    // level above it, so a path that was split or recoded would miss the probe.
    Installation install;
    ASSERT_TRUE(installProbe(install.path(QStringLiteral("Verevo"))));
    ASSERT_TRUE(StartLauncherFor(install.path(QStringLiteral("Fő épület/Kelvora")), QStringLiteral("Kelvora.exe")));
    ASSERT_EVENTUALLY(readProbe(install.path(QStringLiteral("Verevo"))).written, 10000);
    EXPECT_EQ(readProbe(install.path(QStringLiteral("Verevo"))).arguments, QStringList({"Kelvora.exe"}));
}

// No probe is installed here, so there is nothing to start and the result must be false.
TEST(StartWithoutArguments, AMissingLauncherIsReportedToTheCaller) {
    Installation install;
    EXPECT_FALSE(StartLauncherFor(install.path(QStringLiteral("Main/Zovoza")), QStringLiteral("Zovoza.exe")));
}

// The string reaches a started program whole, and the password only through its environment.
TEST(StartedProgram, ReceivesTheStringAndThePassword) {
    Installation install;
    const QString program = install.path(QStringLiteral("Teszt/Vaduv"));
    ASSERT_TRUE(installProbe(program));
    const LauncherArguments a{
        "SYSDBA", "jelszó szóközzel", "WIN1250", "3", "0", "12", "szerver:/adat/klub  adatok/DATA.FDB"};
    ASSERT_TRUE(StartDetachedProgram(program, a.toArgumentVector(), a.environment()));
    ASSERT_EVENTUALLY(readProbe(program).written, 10000);
    const ProbeRecord got = readProbe(program);
    // The password the probe recorded goes into an environment built here, so the parser sees what
    // the started process received and not the test's own environment.
    const ReceivedArguments r = ParseLauncherArguments(got.arguments, [&] {
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kDatabasePasswordVariable), got.password);
        return env;
    }());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.values.database, a.database);
    EXPECT_EQ(r.values.password, a.password);
    // The space put in front matches the one toString() begins with; without it the comparison
    // would fail.
    EXPECT_EQ(QLatin1Char(' ') + got.arguments.join(QLatin1Char(' ')), a.toString());
}

}  // namespace
