// Facilities: machine, court and bed groups with their four items, rooms and pools
// with their weekly timetables, training types and the class permission, tube
// changes and instructors.
#include "tests/database/ProcsFacilityFixture.h"

#include <gtest/gtest.h>

using namespace facilitytest;

namespace {

// Runs each procedure through the harness and then reads the tables back with row(), rows(),
// value() and count(), so what was stored is checked and not only what the procedure answers.
// Procedures that differ only in their tables and columns share one parameterized body: a case
// struct carries the names, which are pasted into the SQL as text, while row keys such as :G and
// :R are bound. The plain tests further down cover procedures with tables of their own. The
// permission test fills its tables directly and asks the procedure for a single answer.
struct GroupCase : NamedCase {
    const char* procedure;
    const char* group;      // the group table
    const char* items;      // the item table
    const char* groupKey;   // the items' column naming the group
    const char* itemCount;  // the group's number of items shown
};

class GroupInsertTest : public ProcedureTest, public ::testing::WithParamInterface<GroupCase> {};

// The add dialog passes all four slots, empty ones included: an item is written for
// each named slot at that slot's position, and the group shows up to its last one.
TEST_P(GroupInsertTest, WritesTheGroupInTheUnitAndAnItemForEachNamedSlot) {
    const GroupCase& c = GetParam();
    // Slots 1 and 3 have names, slot 2 is an empty string and slot 4 holds only blanks, so both
    // forms of an unnamed slot are tried. Slots 2 and 4 are still sent as active, so the name
    // alone decides whether an item is written.
    const Row out = call(c.procedure, {{"CSOPMEGNEV", "Álló gépek"},
                                       {"CSOPMEGJEGY", "földszint"},
                                       {"CSOPAKTIV", "T"},
                                       {"MEGNEV1", "Egyes"},
                                       {"MEGJEGY1", "új csövek"},
                                       {"AKTIV1", "T"},
                                       {"MEGNEV2", ""},
                                       {"MEGJEGY2", ""},
                                       {"AKTIV2", "T"},
                                       {"MEGNEV3", "Hármas"},
                                       {"MEGJEGY3", ""},
                                       {"AKTIV3", "F"},
                                       {"MEGNEV4", "  "},
                                       {"MEGJEGY4", ""},
                                       {"AKTIV4", "T"},
                                       {"EGYSEGAZON", 2},
                                       {"ALKAZON", 4}});
    EXPECT_EQ(out["BESZURVA"].toString(), "T");
    // There is no where clause, so the check relies on the group just written being the row that
    // comes back.
    const Row g = row(
        QStringLiteral("select AZON, MEGNEV, MEGJEGY, AKTIV, EGYSEGAZON, %1 as DB from %2").arg(c.itemCount, c.group));
    EXPECT_EQ(g["MEGNEV"].toString(), "Álló gépek");
    EXPECT_EQ(g["AKTIV"].toString(), "T");
    EXPECT_EQ(g["EGYSEGAZON"].toInt(), 2);
    // This is the highest named position and not the number of items: slots 1 and 3 are named, so
    // 3 is expected although two items exist.
    EXPECT_EQ(g["DB"].toInt(), 3);
    // The third item keeps position 3 instead of moving up to 2, and it stays inactive in an
    // active group. The whole list is compared, so an item written for slot 2 or 4 would fail here
    // too.
    EXPECT_EQ(rows(QStringLiteral("select SORSZAM, MEGNEV, AKTIV, ALKAZON from %1 where %2 = :G order by SORSZAM")
                       .arg(c.items, c.groupKey),
                   {{"G", g["AZON"]}}),
              (Rows{{{"SORSZAM", 1}, {"MEGNEV", "Egyes"}, {"AKTIV", "T"}, {"ALKAZON", 4}},
                    {{"SORSZAM", 3}, {"MEGNEV", "Hármas"}, {"AKTIV", "F"}, {"ALKAZON", 4}}}));
}

// The inner braces fill the NamedCase base, and the names after them follow the field order of
// GroupCase. The compiler cannot notice two swapped names, as they are all plain strings.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupInsertTest,
    ::testing::Values(
        GroupCase{{"Sunbeds"}, "PROC_GEPEK_BESZURAS", "GEPEKCSOP", "GEPEK", "GEPEKCSOPAZON", "MAXGEPSZAM"},
        GroupCase{{"Courts"}, "PROC_PALYAK_BESZURAS", "PALYAKCSOP", "PALYAK", "PALYAKCSOPAZON", "MAXPALYASZAM"},
        GroupCase{{"MassageBeds"}, "PROC_AGYAK_BESZURAS", "AGYAKCSOP", "AGYAK", "AGYAKCSOPAZON", "MAXAGYSZAM"}),
    CaseName());

// ---------------------------------------------------------------------------

struct ResourceCase : NamedCase {
    const char* procedure;
    // Run first, because a room or pool is added to an existing group.
    const char* groupProcedure;
    const char* table;
    const char* groupTable;
    // Serves twice: as the name of the procedure's input and as the column of the resource table
    // that is read back.
    const char* groupKey;
    const char* timetable;
    // The timetable's column naming the room or pool a row belongs to.
    const char* resourceKey;
};

class ResourceInsertTest : public ProcedureTest, public ::testing::WithParamInterface<ResourceCase> {};

// The boards take a weekday's timetable rows by slot: a new room or pool gets slots 1
// to 6 of every weekday, without a class until the timetable window fills them.
TEST_P(ResourceInsertTest, ANewResourceComesWithItsWeeklyTimetable) {
    const ResourceCase& c = GetParam();
    // AKTIV is not passed, yet the lookup below asks for an active group, so a group added without
    // it has to end up active.
    call(c.groupProcedure, {{"MEGNEV", "Wellness"}, {"MEGJEGY", "emelet"}, {"ALKAZON", 3}});
    const int group =
        value(QStringLiteral("select AZON from %1 where MEGNEV = 'Wellness' and AKTIV = 'T'").arg(c.groupTable))
            .toInt();
    // Stops the test here, because the calls below need a real group key and would otherwise fail
    // in a way that hides the cause.
    ASSERT_GT(group, 0);
    // Two resources are added so that rows written for the wrong one show up: the checks below
    // look at 'Nagy' alone, and the total at the end covers both.
    for (const char* name : {"Kicsi", "Nagy"})
        EXPECT_EQ(call(c.procedure, {{"MEGNEV", name},
                                     {"MEGJEGY", ""},
                                     {"AKTIV", "T"},
                                     {c.groupKey, group},
                                     {"EGYSEGAZON", 1},
                                     {"ALKAZON", 3}})["BESZURVA"]
                      .toString(),
                  "T");
    const Row r =
        row(QStringLiteral("select AZON, MAXEDZESSZAM, AKTIV, EGYSEGAZON, %1 as G from %2 where MEGNEV = 'Nagy'")
                .arg(c.groupKey, c.table));
    // MAXEDZESSZAM was not passed, so the 6 is filled in by the insert. It agrees with the six
    // slots per weekday checked below.
    EXPECT_EQ(r["MAXEDZESSZAM"].toInt(), 6);
    EXPECT_EQ(r["G"].toInt(), group);
    // Shared by the counts and the weekday query; its :R is bound from the row below each time.
    const QString of = QStringLiteral("%1 = :R").arg(c.resourceKey);
    const Row at{{"R", r["AZON"]}};
    // 7 weekdays with 6 slots each give 42 rows.
    EXPECT_EQ(count(c.timetable, of, at), 42);
    // The same 42 with more conditions means that no row may differ: each is active and points to
    // instructor 1 and training type 1, the keys that other tests here skip with AZON > 1.
    EXPECT_EQ(count(c.timetable, of + " and OKTATOKAZON = 1 and EDZESTIPUSAZON = 1 and AKTIV = 'T'", at), 42);
    // A total of 42 could hide one weekday with seven slots and another with five, so each day is
    // compared by itself. The order by sits in the inner select so that list() receives the slots
    // already sorted.
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(value(QStringLiteral("select list(SORSZAM) from (select SORSZAM from %1 where %2 and NAPOKAZON = %3 "
                                       "order by SORSZAM)")
                            .arg(c.timetable, of)
                            .arg(weekday),
                        at)
                      .toString(),
                  "1,2,3,4,5,6");
    // Both resources together, 2 * 42. A higher number would mean rows written for something else,
    // or a timetable that was not empty at the start.
    EXPECT_EQ(count(c.timetable), 84);
}

// Both procedures take the same inputs except for the group key, whose name comes from the case.
INSTANTIATE_TEST_SUITE_P(Resources, ResourceInsertTest,
                         ::testing::Values(ResourceCase{{"Rooms"},
                                                        "PROC_TEREM_BESZURAS",
                                                        "PROC_TEREMCSOP_BESZURAS",
                                                        "TEREM",
                                                        "TEREMCSOP",
                                                        "TEREMCSOPAZON",
                                                        "ORAREND",
                                                        "TEREMAZON"},
                                           ResourceCase{{"Pools"},
                                                        "PROC_MEDENCE_BESZURAS",
                                                        "PROC_MEDENCECSOP_BESZURAS",
                                                        "MEDENCE",
                                                        "MEDENCECSOP",
                                                        "MEDENCECSOPAZON",
                                                        "UORAREND",
                                                        "MEDENCEAZON"}),
                         CaseName());

// ---------------------------------------------------------------------------

class FacilityTest : public ProcedureTest {};

TEST_F(FacilityTest, ANewTrainingTypeHoldsTwentyUnlessToldAndAdmitsEveryPass) {
    // The first call leaves MAXLETSZAM out and must store 20, the second passes 8. Neither passes
    // ENGEDELYKOTELES, so the 'F' expected in both rows is what a new type starts with.
    call("PROC_EDZESTIPUS_BESZURAS", {{"MEGNEV", "Pilates"}, {"MEGJEGY", ""}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    call("PROC_EDZESTIPUS_BESZURAS", {{"MEGNEV", "Spinning"}, {"MAXLETSZAM", 8}, {"AKTIV", "F"}, {"ALKAZON", 1}});
    // Key 1 is the training type that fresh timetable rows point to, so it is kept out of the
    // comparison.
    EXPECT_EQ(rows("select MEGNEV, MAXLETSZAM, AKTIV, ENGEDELYKOTELES from EDZESTIPUS where AZON > 1 order by AZON"),
              (Rows{{{"MEGNEV", "Pilates"}, {"MAXLETSZAM", 20}, {"AKTIV", "T"}, {"ENGEDELYKOTELES", "F"}},
                    {{"MEGNEV", "Spinning"}, {"MAXLETSZAM", 8}, {"AKTIV", "F"}, {"ENGEDELYKOTELES", "F"}}}));
}

TEST_F(FacilityTest, TubeChangesAreRecordedAndDeleted) {
    // A leap day goes in and must come back as the same date.
    call("PROC_SZOLICSO_BESZURAS",
         {{"CSEREDATUM", QDate(2024, 2, 29)}, {"GEPEKAZON", 6}, {"MEGJEGY", "Philips"}, {"ALKAZON", 2}});
    const Row r = row("select AZON, CSEREDATUM, GEPEKAZON, MEGJEGY from SZOLICSO");
    EXPECT_EQ(r["CSEREDATUM"].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(r["GEPEKAZON"].toInt(), 6);
    // Deletes by the key read back above. The count of 0 also needs the table to have held nothing
    // else.
    call("PROC_SZOLICSO_TORLES", {{"MELYIK", r["AZON"]}});
    EXPECT_EQ(count("SZOLICSO"), 0);
}

TEST_F(FacilityTest, AnInstructorIsWrittenWithAllDetails) {
    call("PROC_OKTATOK_BESZURAS", {{"NEV", "Szabó Szilvi"},
                                   {"CIM", "Pécs, Fő u. 1."},
                                   {"TEL", "+36301234567"},
                                   {"TELJESNEV", "dr. Szabó Szilvia"},
                                   {"EMAIL", "szilvi@example.hu"},
                                   {"MEGJEGY", "jóga"},
                                   {"AKTIV", "T"},
                                   {"ALKAZON", 2}});
    // Skips key 1, the instructor that fresh timetable rows point to, so that the row read is the
    // one just added.
    const Row r = row("select AZON, NEV, CIM, TEL, TELJESNEV, EMAIL, MEGJEGY, AKTIV from OKTATOK where AZON > 1");
    EXPECT_GT(r["AZON"].toInt(), 1);
    // The short and the full name differ in the input, so storing NEV in both columns would be
    // caught here.
    EXPECT_EQ(r["TELJESNEV"].toString(), "dr. Szabó Szilvia");
    EXPECT_EQ(r["EMAIL"].toString(), "szilvi@example.hu");
    EXPECT_EQ(r["AKTIV"].toString(), "T");
}

// ---------------------------------------------------------------------------

struct PermissionCase : NamedCase {
    const char* bound;  // the type's ENGEDELYKOTELES
    bool groupListed;   // the pass type's group is among the type's permitted groups
    // The expected answer: 'T' if the pass may be used for the type, 'F' if not.
    const char* mehet;
};

class PermissionTest : public ProcedureTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTest, APermissionBoundTypeAdmitsOnlyThePassesOfItsGroups) {
    const PermissionCase& c = GetParam();
    // The rows are written straight into the tables, which lets each case set ENGEDELYKOTELES
    // itself.
    const int type = insert("EDZESTIPUS", {{"MEGNEV", "Kangoo"}, {"AKTIV", "T"}, {"ENGEDELYKOTELES", c.bound}});
    const int pass = insert("BERLETEK", {{"MEGNEV", "Kangoo bérlet"}, {"AKTIV", "T"}});
    const int group = insert("BERLETCSOP", {{"MEGNEV", "Ugrálós"}});
    const int other = insert("BERLETCSOP", {{"MEGNEV", "Egyéb"}});
    insert("BERLETCSOPTAGSAG", {{"BERLETCSOPAZON", group}, {"BERLETEKAZON", pass}});
    // The type's list has one entry in every case, either the pass's own group or the other one.
    // The refusal therefore comes from a group that does not match and not from an empty list.
    insert("EDZESTIPBERLETCSOP", {{"EDZESTIPUSAZON", type}, {"BERLETCSOPAZON", c.groupListed ? group : other}});
    EXPECT_EQ(call("PROC_EDZESTIPUS_ENGEDELY", {{"EDZESTIPUSAZON", type}, {"BERLETEKAZON", pass}})["MEHET"].toString(),
              c.mehet);
}

// The free type lists only the other group and still admits the pass, so the list does not decide
// while ENGEDELYKOTELES is 'F'. The two bound cases differ in the listed group alone.
INSTANTIATE_TEST_SUITE_P(Types, PermissionTest,
                         ::testing::Values(PermissionCase{{"FreeTypeAdmitsAnyPass"}, "F", false, "T"},
                                           PermissionCase{{"BoundTypeAdmitsItsGroup"}, "T", true, "T"},
                                           PermissionCase{{"BoundTypeRefusesOtherGroups"}, "T", false, "F"}),
                         CaseName());

}  // namespace
