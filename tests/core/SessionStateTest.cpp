// The session's typed state: the workstation's settings are read once and change only when the
// settings window hands out the own row; the till day is the shift row named, read again on ask.
#include "core/Session.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace kelvora;

namespace {

// Drives a Session and its two value types against real IBINI and ASTAT rows. Rows are inserted
// through the harness, read into WorkstationSettings or TillDay, and then the table is changed
// underneath to show that the held value is a snapshot. Session compares keys before it accepts
// new settings, and a signal spy counts what it announces. The till day needs one readTillDay with
// a key before rereadTillDay can refresh the same row.
class SessionStateTest : public ProcedureTest {};

TEST_F(SessionStateTest, SettingsAreReadOnceAndTyped) {
    insert("IBINI", {{"AZON", 51},
                     {"KASSZAELLENOR", "T"},
                     {"BACKUP", "F"},
                     {"URESIDO", 15},
                     {"PRINTERA4", "A4-nyomtato"},
                     {"FULL2", "Büfé"}});
    const WorkstationSettings settings = WorkstationSettings::read(db(), 51);
    // Rewrites two columns after the read; the expectations below still name the old values 'T'
    // and "A4-nyomtato".
    exec("update IBINI set KASSZAELLENOR = 'F', PRINTERA4 = 'masik' where AZON = 51");
    EXPECT_EQ(settings.key(), 51);
    EXPECT_TRUE(settings.tillControlled()) << "the value is the row as it was read";
    EXPECT_FALSE(settings.backupOnExit());
    EXPECT_FALSE(settings.syncClock()) << "a null switch is off";
    EXPECT_EQ(settings.idleExitMinutes(), 15);
    EXPECT_EQ(settings.a4Printer(), QStringLiteral("A4-nyomtato"));
    EXPECT_EQ(settings.tabCaption(1), QStringLiteral("Büfé"));
    EXPECT_EQ(settings.text(QStringLiteral("full2")), QStringLiteral("Büfé")) << "a column by any case";
    // A key without a row gives an empty value instead of an exception.
    EXPECT_TRUE(WorkstationSettings::read(db(), 999).isEmpty());
}

TEST_F(SessionStateTest, OnlyTheOwnRowReplacesTheSettingsAndIsAnnounced) {
    insert("IBINI", {{"AZON", 52}, {"KASSZAELLENOR", "F"}});
    insert("IBINI", {{"AZON", 53}, {"KASSZAELLENOR", "T"}});
    Session session;
    session.setSettings(WorkstationSettings::read(db(), 52));
    QSignalSpy announced(&session, &Session::settingsChanged);
    session.setSettings(WorkstationSettings::read(db(), 53));
    EXPECT_EQ(session.settings().key(), 52) << "another workstation's row stored by the settings window";
    EXPECT_EQ(announced.count(), 0);
    // The with() value still carries key 52, so the session takes it, and the switch goes from 'F'
    // to 'T'.
    session.setSettings(WorkstationSettings::read(db(), 52).with(QStringLiteral("KASSZAELLENOR"), QStringLiteral("T")));
    EXPECT_TRUE(session.settings().tillControlled());
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(SessionStateTest, TheTillDayIsTheNamedShiftRowReadAgainOnAsk) {
    const int row = insert("ASTAT", {{"AZON", 61},
                                     {"ALKAZON", 7},
                                     {"BELEPDATUM", QDate(2026, 3, 2)},
                                     {"IDOTARTAM", QTime(1, 30)},
                                     {"KASSZANYITVA", "T"},
                                     {"KASSZAVNYITVA", "F"},
                                     {"KASSZAZARVA", "F"}});
    Session session;
    QSignalSpy announced(&session, &Session::tillDayChanged);
    session.readTillDay(db(), row);
    const TillDay& day = session.tillDay();
    EXPECT_EQ(day.key(), 61);
    EXPECT_EQ(day.operatorKey(), 7);
    EXPECT_EQ(day.day(), QDate(2026, 3, 2));
    EXPECT_EQ(day.timeRecorded().toTime(), QTime(1, 30));
    EXPECT_TRUE(day.mainTillToOpen());
    EXPECT_FALSE(day.changeTillToOpen());
    // KASSZAZARVA is 'F' here, an explicit "not closed", unlike the change till's mark, which the
    // insert leaves out.
    EXPECT_TRUE(day.mainTillLeftOpen());
    EXPECT_FALSE(day.changeTillLeftOpen()) << "a null close mark is not a till left open";

    exec("update ASTAT set KASSZANYITVA = 'F', KASSZAZARVA = 'T' where AZON = 61");
    EXPECT_TRUE(session.tillDay().mainTillToOpen()) << "read once";
    session.rereadTillDay(db());
    EXPECT_FALSE(session.tillDay().mainTillToOpen());
    EXPECT_FALSE(session.tillDay().mainTillLeftOpen());
    // One announcement comes from readTillDay and one from rereadTillDay; the SQL update between
    // them causes none.
    EXPECT_EQ(announced.count(), 2);
}

}  // namespace
