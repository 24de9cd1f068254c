// The one-slot timetable change "Orarendet változtat" on a real database: a frozen day's
// slot changed with "OK" keeps the change on that day only, "Mégse" puts back what the
// slot held, "OK" without a change writes nothing, and a weekly slot takes an end time
// earlier than its start.
#include "frontdesk/courses/Orarendvalt.h"

#include "core/ShiftRecords.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QTimeEdit>

using namespace kelvora;
using testsupport::Row;

namespace {

// Each test starts from the same slot, SORSZAM 2 of one room, present both in the weekly ORAREND
// and in the ORARENDZAR row frozen for yesterday. SetUp writes the weekly slot, freezes the day,
// then puts both datasets on that row before the dialog is built over the data module. A test
// picks the timetable with SetSlotSource, 1 for weekly or 2 for frozen, calls FormShow, changes
// the editors, and calls a button handler directly. Results are read back mostly with separate
// SQL, so they show the stored row and not the dataset's edit buffer.
class OrarendvaltTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness());
        // Instructor 1 stands for "no class"; the others get keys of their own.
        if (count("OKTATOK", "AZON = 1") == 0)
            insert("OKTATOK", {{"AZON", 1}, {"NEV", "Nincs oktató"}, {"AKTIV", "T"}});
        anna = insert("OKTATOK", {{"AZON", 101}, {"NEV", "Anna"}, {"AKTIV", "T"}});
        bela = insert("OKTATOK", {{"AZON", 102}, {"NEV", "Béla"}, {"AKTIV", "T"}});
        yoga = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 3}});
        call("PROC_TEREM_BESZURAS", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"ALKAZON", op}});
        room = value("select AZON from TEREM where MEGNEV = 'Nagyterem'").toInt();
        // The weekly row is chosen by this date's weekday and the frozen row by the date itself,
        // so both describe the same day.
        past = today.addDays(-1);
        // Runs before the day is frozen: the tests expect the frozen slot to hold Anna, 08:00 and
        // 09:00, and no other statement here sets those values.
        exec(
            "update ORAREND set OKTATOKAZON = :O, EDZESTIPUSAZON = :E, TOL = '08:00', IG = '09:00' "
            "where TEREMAZON = :R and NAPOKAZON = :N and SORSZAM = 2",
            {{"O", anna}, {"E", yoga}, {"R", room}, {"N", WeekdayNumber(past)}});
        call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", WeekdayNumber(past)}, {"ERVDATUM", past}, {"ALKAZON", op}});

        dm = frontdesktest::frontDeskModule(db());
        // The unit 1 filter matches the EGYSEGAZON given to the new room. The room is located
        // before the two timetable queries open, and their :azon parameter is not set in this
        // fixture.
        db::Dataset& rooms = dm->dataset("Terem");
        rooms.setParam("Egysegazon", 1);
        rooms.open();
        rooms.locate("AZON", room);
        for (const char* name : {"Oktatok", "Edzestipus"}) dm->dataset(QString::fromLatin1(name)).open();
        db::Dataset& frozen = dm->dataset("Orarendzar");
        frozen.setSql("select * from ORARENDZAR where teremazon=:azon and ervdatum=:Ervdatum order by sorszam");
        frozen.setParam("Ervdatum", past);
        frozen.open();
        // A failed assertion here leaves SetUp at once with the dialog still null; TearDown copes,
        // since resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(frozen.locate("SORSZAM", 2));
        db::Dataset& weekly = dm->dataset("Orarend");
        weekly.setSql("select * from ORAREND where teremazon=:azon and napokazon=:melyiknap order by sorszam");
        weekly.setParam("melyiknap", WeekdayNumber(past));
        weekly.open();
        ASSERT_TRUE(weekly.locate("SORSZAM", 2));
        dialog = std::make_unique<TOrarendvalt>(*dm);
    }
    // The dialog was built on a reference to the data module, so it goes first, and the module
    // goes before the base fixture is torn down.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Picks an entry as a user would. Qt emits activated only for user interaction, so
    // setCurrentIndex alone would not reach a handler of that signal. A missing name ends this
    // helper but not the calling test, which runs on with the failure recorded.
    void choose(ui::DBLookupComboBox* list, const QString& name) {
        const int at = list->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
    Row frozenRow() {
        return row("select OKTATOKAZON, TOL, IG from ORARENDZAR where TEREMAZON = :R and ERVDATUM = :D and SORSZAM = 2",
                   {{"R", room}, {"D", past}});
    }
    Row weeklyRow() {
        return row("select OKTATOKAZON, TOL, IG from ORAREND where TEREMAZON = :R and NAPOKAZON = :N and SORSZAM = 2",
                   {{"R", room}, {"N", WeekdayNumber(past)}});
    }

    int op = 0, anna = 0, bela = 0, yoga = 0, room = 0;
    QDate past;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TOrarendvalt> dialog;
};

TEST_F(OrarendvaltTest, OkKeepsTheChangeOnTheFrozenDayOnly) {
    dialog->SetSlotSource(2);
    dialog->FormShow();
    // The dialog is never shown, so isVisible would be false for both frames; isVisibleTo tells
    // which would appear if it were.
    EXPECT_TRUE(dialog->Frame(2)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->Frame(1)->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->InstructorList(2)->currentText(), "Anna");
    choose(dialog->InstructorList(2), "Béla");
    dialog->FromEdit(2)->setTime(QTime(10, 15));
    dialog->onOkClicked();
    EXPECT_EQ(frozenRow()["OKTATOKAZON"].toInt(), bela);
    EXPECT_EQ(frozenRow()["TOL"].toTime(), QTime(10, 15));
    // No date condition is needed, as the fixture freezes a single day for this room.
    EXPECT_EQ(committedValue(
                  QStringLiteral("select OKTATOKAZON from ORARENDZAR where TEREMAZON = %1 and SORSZAM = 2").arg(room))
                  .toInt(),
              bela);
    EXPECT_EQ(weeklyRow()["OKTATOKAZON"].toInt(), anna);
    EXPECT_EQ(weeklyRow()["TOL"].toTime(), QTime(8, 0));
}

TEST_F(OrarendvaltTest, CancelPutsBackWhatTheSlotHeld) {
    dialog->SetSlotSource(2);
    dialog->FormShow();
    choose(dialog->InstructorList(2), "Béla");
    dialog->FromEdit(2)->setTime(QTime(10, 15));
    dialog->UntilEdit(2)->setTime(QTime(11, 15));
    dialog->onCancelClicked();
    const Row stored = frozenRow();
    EXPECT_EQ(stored["OKTATOKAZON"].toInt(), anna);
    EXPECT_EQ(stored["TOL"].toTime(), QTime(8, 0));
    EXPECT_EQ(stored["IG"].toTime(), QTime(9, 0));
    db::Dataset& frozen = dm->dataset("Orarendzar");
    // Cancel must also end the edit and restore the dataset's own field, not just the stored row.
    EXPECT_EQ(frozen.state(), db::Dataset::State::Browse);
    EXPECT_EQ(frozen.field("OKTATOKAZON").toInt(), anna);
}

TEST_F(OrarendvaltTest, OkWithoutAChangeLeavesTheRowAlone) {
    // Instructor and times would look the same even after a needless rewrite, so DATUM is compared
    // before and after instead.
    const QVariant written = value("select DATUM from ORAREND where TEREMAZON = :R and NAPOKAZON = :N and SORSZAM = 2",
                                   {{"R", room}, {"N", WeekdayNumber(past)}});
    dialog->SetSlotSource(1);
    dialog->FormShow();
    dialog->onOkClicked();
    EXPECT_EQ(dm->dataset("Orarend").state(), db::Dataset::State::Browse);
    EXPECT_EQ(value("select DATUM from ORAREND where TEREMAZON = :R and NAPOKAZON = :N and SORSZAM = 2",
                    {{"R", room}, {"N", WeekdayNumber(past)}}),
              written);
}

TEST_F(OrarendvaltTest, WeeklySlotTakesAnEndBeforeItsStart) {
    dialog->SetSlotSource(1);
    dialog->FormShow();
    // The slot runs from 08:00, so 07:00 ends it an hour before it starts; both times must be
    // stored as entered, neither swapped nor refused.
    dialog->UntilEdit(1)->setTime(QTime(7, 0));
    dialog->onOkClicked();
    EXPECT_EQ(weeklyRow()["IG"].toTime(), QTime(7, 0));
    EXPECT_EQ(weeklyRow()["TOL"].toTime(), QTime(8, 0));
}

TEST_F(OrarendvaltTest, CancelOfOneSlotLeavesAnotherTimetablesPendingRowAsStored) {
    db::Dataset& weekly = dm->dataset("Orarend");
    // Leaves Béla in the weekly dataset's buffer without posting. Cancelling the frozen slot must
    // not post that edit as a side effect, so the stored weekly row still names Anna.
    weekly.edit();
    weekly.setField("OKTATOKAZON", bela);
    dialog->SetSlotSource(2);
    dialog->FormShow();
    dialog->onCancelClicked();
    EXPECT_EQ(weeklyRow()["OKTATOKAZON"].toInt(), anna);
    EXPECT_EQ(weeklyRow()["TOL"].toTime(), QTime(8, 0));
}

}  // namespace
