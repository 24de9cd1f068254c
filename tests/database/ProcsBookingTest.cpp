// Booking rows of the five boards: written on the board's resource and slot or item,
// marked entered by "B", deleted by "-", counted for the counter panels and the
// tokens, and booked from two desks at once.
#include "tests/database/ProcsFacilityFixture.h"

#include <gtest/gtest.h>
#include <QTime>

using namespace facilitytest;

namespace {

const QDate kDay(2030, 3, 4);  // a Monday: weekday 2

struct BoardCase : NamedCase {
    const char* table;
    const char* insert;
    const char* mark;
    const char* remove;
    const char* resource;  // the input and the column naming the room, pool or group
    int panel;             // PROC_PANELEK's MELYIK for the board
};

class BoardTest : public ProcedureTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    QString table() const { return QString::fromLatin1(GetParam().table); }
    int book(int resource, int slot, const QDate& day, const Row& extra = {}) {
        Row in{{"NEV", "Minta Mária"},
               {"EAN", "1234567"},
               {"TAGOKAZON", 5},
               {"ERVDATUM", day},
               {"TOL", QTime(9, 0)},
               {"IG", QTime(10, 0)},
               {GetParam().resource, resource},
               {"SORSZAM", slot},
               {"BERLETEKAZON", 1},
               {"ALKALOM", 7},
               {"TEL", "+36201112233"},
               {"ALKAZON", 1}};
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) in.insert(it.key(), it.value());
        return call(GetParam().insert, in)["AZONOSITO"].toInt();
    }
    Row stored(int key) { return row(QStringLiteral("select * from %1 where AZON = :A").arg(table()), {{"A", key}}); }
};

TEST_P(BoardTest, BookingKeepsTheResourceSlotAndDayWithFlagsOff) {
    const int key = book(7, 2, kDay);
    const Row r = stored(key);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[GetParam().resource].toInt(), 7);
    EXPECT_EQ(r["SORSZAM"].toInt(), 2);
    EXPECT_EQ(r["ERVDATUM"].toDate(), kDay);
    EXPECT_EQ(r["TOL"].toTime(), QTime(9, 0));
    EXPECT_EQ(r["NEV"].toString(), "Minta Mária");
    EXPECT_EQ(r["TEL"].toString(), "+36201112233");
    EXPECT_EQ(r["ALKALOM"].toInt(), 7);
    EXPECT_TRUE(r["BSTATAZON"].isNull());
    // The room board counts entries with kuponos='F' and ingyenes='F': never null.
    EXPECT_EQ(r["KUPONOS"].toString(), "F");
    EXPECT_EQ(r["INGYENES"].toString(), "F");
    EXPECT_EQ(r["TELOK"].toString(), "F");
}

TEST_P(BoardTest, MarkStoresTheEntryPhoneAndFlagsAndNeverRelinksAnEnteredBooking) {
    const int key = book(7, 1, kDay);
    call(GetParam().mark,
         {{"MELYIK", key}, {"BSTATAZON", 501}, {"TEL", "+36309998877"}, {"KUPON", "T"}, {"INGYENES", "F"}});
    Row r = stored(key);
    EXPECT_EQ(r["BSTATAZON"].toInt(), 501);
    EXPECT_EQ(r["TEL"].toString(), "+36309998877");
    EXPECT_EQ(r["KUPONOS"].toString(), "T");
    EXPECT_EQ(r["INGYENES"].toString(), "F");

    // The same entry again (a phone corrected) is fine; another desk's second entry is not.
    call(GetParam().mark,
         {{"MELYIK", key}, {"BSTATAZON", 501}, {"TEL", "+36300000000"}, {"KUPON", "F"}, {"INGYENES", "T"}});
    const db::DbError e = callRefused(
        GetParam().mark, {{"MELYIK", key}, {"BSTATAZON", 502}, {"TEL", "x"}, {"KUPON", "F"}, {"INGYENES", "F"}});
    EXPECT_TRUE(e.message().contains("E_FOGLALAS_BELEPVE")) << e.message().toStdString();
    r = stored(key);
    EXPECT_EQ(r["BSTATAZON"].toInt(), 501);
    EXPECT_EQ(r["TEL"].toString(), "+36300000000");
    EXPECT_EQ(r["INGYENES"].toString(), "T");
}

TEST_P(BoardTest, DeleteRemovesTheBookingAndLeavesTheEntry) {
    const int entry = insert("BSTAT", {{"TAGOKAZON", 5}, {"BERLETEKAZON", 1}, {"ALKALOM", 6}});
    const int entered = book(7, 1, kDay, {{"BSTATAZON", entry}});
    const int other = book(7, 1, kDay);
    call(GetParam().remove, {{"MELYIK", entered}});
    call(GetParam().remove, {{"MELYIK", 0}});  // "-" on an empty list
    EXPECT_TRUE(stored(entered).isEmpty());
    EXPECT_FALSE(stored(other).isEmpty());
    EXPECT_EQ(count("BSTAT", "AZON = :A", {{"A", entry}}), 1);
}

// The counters of a slot: entered plainly, booked only, with a coupon, free; rows of
// another slot, day or resource do not count.
TEST_P(BoardTest, CountersCountTheSlotOfTheDayAsTheRoomBoardCountsIt) {
    auto entered = [&](const char* kupon, const char* ingyenes, int slot = 3, const QDate& day = kDay,
                       int resource = 7) {
        return book(resource, slot, day, {{"BSTATAZON", 900}, {"KUPONOS", kupon}, {"INGYENES", ingyenes}});
    };
    book(7, 3, kDay);
    book(7, 3, kDay);
    for (int i = 0; i < 3; ++i) entered("F", "F");
    entered("T", "F");
    entered("F", "T");
    entered("T", "T");
    entered("F", "F", 4);
    entered("F", "F", 3, kDay.addDays(1));
    entered("F", "F", 3, kDay, 8);
    book(7, 4, kDay);

    const Row p =
        call("PROC_PANELEK", {{"MELYIK", GetParam().panel}, {"DATUM", kDay}, {"TEREMAZON", 7}, {"SORSZAM", 3}});
    EXPECT_EQ(p["BELEPVE"].toInt(), 3);
    EXPECT_EQ(p["ELOJEGYEZVE"].toInt(), 2);
    EXPECT_EQ(p["KUPONOS"].toInt(), 2);
    EXPECT_EQ(p["INGYENES"].toInt(), 2);

    // The room board's own four counts over the same rows give the same numbers.
    const QString base = QStringLiteral("select count(azon) from %1 where %2=:R and sorszam=3 and ervdatum=:D ")
                             .arg(table(), QString::fromLatin1(GetParam().resource));
    const Row at{{"R", 7}, {"D", kDay}};
    EXPECT_EQ(value(base + "and bstatazon is not null and kuponos='F' and ingyenes='F'", at).toInt(),
              p["BELEPVE"].toInt());
    EXPECT_EQ(value(base + "and bstatazon is null", at).toInt(), p["ELOJEGYEZVE"].toInt());
    EXPECT_EQ(value(base + "and bstatazon is not null and kuponos='T'", at).toInt(), p["KUPONOS"].toInt());
    EXPECT_EQ(value(base + "and bstatazon is not null and ingyenes='T'", at).toInt(), p["INGYENES"].toInt());

    // Another board's number counts nothing of these rows.
    const Row none =
        call("PROC_PANELEK", {{"MELYIK", GetParam().panel % 5 + 1}, {"DATUM", kDay}, {"TEREMAZON", 7}, {"SORSZAM", 3}});
    EXPECT_EQ(none["BELEPVE"].toInt() + none["ELOJEGYEZVE"].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardTest,
    ::testing::Values(
        BoardCase{{"Aerobic"},
                  "AEROBIC",
                  "PROC_AEROBIC_BESZURAS",
                  "PROC_AEROBIC_MODOSITAS",
                  "PROC_AEROBIC_TORLES",
                  "TEREMAZON",
                  1},
        BoardCase{
            {"Pool"}, "USZAS", "PROC_USZAS_BESZURAS", "PROC_USZAS_MODOSITAS", "PROC_USZAS_TORLES", "MEDENCEAZON", 2},
        BoardCase{{"Sunbed"},
                  "SZOLI",
                  "PROC_SZOLI_BESZURAS",
                  "PROC_SZOLI_MODOSITAS",
                  "PROC_SZOLI_TORLES",
                  "GEPEKCSOPAZON",
                  3},
        BoardCase{
            {"Court"}, "FALL", "PROC_FALL_BESZURAS", "PROC_FALL_MODOSITAS", "PROC_FALL_TORLES", "PALYAKCSOPAZON", 4},
        BoardCase{
            {"Massage"}, "AGY", "PROC_AGY_BESZURAS", "PROC_AGY_MODOSITAS", "PROC_AGY_TORLES", "AGYAKCSOPAZON", 5}),
    CaseName());

// ---------------------------------------------------------------------------

class BookingDetailTest : public ProcedureTest {};

// The entry dialogs pass the slot's instructor and class type; the row keeps them, so a
// later change of the timetable does not change whom the booking was for.
TEST_F(BookingDetailTest, ClassAndPoolBookingsKeepTheirInstructorAndClassType) {
    for (const auto& [proc, resource, tbl] : {std::tuple{"PROC_AEROBIC_BESZURAS", "TEREMAZON", "AEROBIC"},
                                              std::tuple{"PROC_USZAS_BESZURAS", "MEDENCEAZON", "USZAS"}}) {
        const int key = call(proc, {{"NEV", "Úszó Ödön"},
                                    {"TAGOKAZON", 5},
                                    {"ERVDATUM", kDay},
                                    {resource, 2},
                                    {"SORSZAM", 1},
                                    {"OKTATOKAZON", 12},
                                    {"EDZESTIPUSAZON", 13},
                                    {"ALKAZON", 1}})["AZONOSITO"]
                            .toInt();
        const Row r =
            row(QStringLiteral("select OKTATOKAZON, EDZESTIPUSAZON from %1 where AZON = :A").arg(tbl), {{"A", key}});
        EXPECT_EQ(r["OKTATOKAZON"].toInt(), 12) << tbl;
        EXPECT_EQ(r["EDZESTIPUSAZON"].toInt(), 13) << tbl;
    }
}

TEST_F(BookingDetailTest, ItemKeyAloneFindsItsGroupAndPosition) {
    const int machine = insert("GEPEK", {{"MEGNEV", "Turbó"}, {"GEPEKCSOPAZON", 4}, {"SORSZAM", 3}, {"AKTIV", "T"}});
    const int key =
        call("PROC_SZOLI_BESZURAS",
             {{"NEV", "Barna Béla"}, {"ERVDATUM", kDay}, {"GEPEKAZON", machine}, {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    const Row r = row("select GEPEKCSOPAZON, SORSZAM from SZOLI where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["GEPEKCSOPAZON"].toInt(), 4);
    EXPECT_EQ(r["SORSZAM"].toInt(), 3);
}

// ---------------------------------------------------------------------------

struct TokenCase : NamedCase {
    const char* procedure;
    const char* insert;
    const char* group;
};

class TokenTest : public ProcedureTest, public ::testing::WithParamInterface<TokenCase> {
protected:
    void book(int group, int item, const QDate& day, const QVariant& entry, const char* free = "F") {
        call(GetParam().insert, {{"NEV", "Zseton Zoé"},
                                 {"ERVDATUM", day},
                                 {GetParam().group, group},
                                 {"SORSZAM", item},
                                 {"BSTATAZON", entry},
                                 {"INGYENES", free},
                                 {"ALKAZON", 1}});
    }
    int tokens(int item, const QDate& from, const QDate& to) {
        return call(GetParam().procedure,
                    {{GetParam().group, 4}, {"SORSZAM", item}, {"DATUMTOL", from}, {"DATUMIG", to}})["ZSETON"]
            .toInt();
    }
};

// One token per person who entered on the item; a booking alone takes none; the period
// ends before its last day, as the boards pass the day and the next day.
TEST_P(TokenTest, CountsTheEntriesOfTheItemInThePeriod) {
    book(4, 1, kDay, 601);
    book(4, 1, kDay, 602);
    book(4, 1, kDay, 603, "T");
    book(4, 1, kDay, QVariant());
    book(4, 2, kDay, 604);
    book(4, 1, kDay.addDays(1), 605);
    book(9, 1, kDay, 606);
    EXPECT_EQ(tokens(1, kDay, kDay.addDays(1)), 3);
    EXPECT_EQ(tokens(2, kDay, kDay.addDays(1)), 1);
    EXPECT_EQ(tokens(1, kDay, kDay.addDays(2)), 4);
    EXPECT_EQ(tokens(3, kDay, kDay.addDays(1)), 0);
    EXPECT_EQ(tokens(1, kDay.addDays(-1), kDay), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TokenTest,
    ::testing::Values(TokenCase{{"Sunbed"}, "PROC_SZOLI_ZSETON", "PROC_SZOLI_BESZURAS", "GEPEKCSOPAZON"},
                      TokenCase{{"Court"}, "PROC_FALL_ZSETON", "PROC_FALL_BESZURAS", "PALYAKCSOPAZON"},
                      TokenCase{{"Massage"}, "PROC_AGY_ZSETON", "PROC_AGY_BESZURAS", "AGYAKCSOPAZON"}),
    CaseName());

// ---------------------------------------------------------------------------
// Two desks booking one class slot at once: the second waits for the first, so the
// order of the slot (within the capacity first, then the waiting list) is the order
// the desks booked in.

struct SlotCase : NamedCase {
    const char* insert;
    const char* resource;
    const char* weekly;  // the weekly timetable table
    const char* frozen;  // the frozen one, filled for the day when the case says so
    bool dayFrozen;
};

class SlotTwoDesksTest : public TwoDeskTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    void SetUp() override {
        TwoDeskTest::SetUp();
        const SlotCase& c = GetParam();
        for (int slot = 1; slot <= 2; ++slot) {
            insert(c.weekly, {{c.resource, 3},
                              {"NAPOKAZON", 2},
                              {"SORSZAM", slot},
                              {"AKTIV", "T"},
                              {"OKTATOKAZON", 5},
                              {"EDZESTIPUSAZON", 1},
                              {"TOL", QTime(8 + slot, 0)}});
            if (c.dayFrozen)
                insert(c.frozen, {{c.resource, 3},
                                  {"NAPOKAZON", 2},
                                  {"SORSZAM", slot},
                                  {"AKTIV", "T"},
                                  {"OKTATOKAZON", 5},
                                  {"EDZESTIPUSAZON", 1},
                                  {"ERVDATUM", kDay}});
        }
    }
    Row booking(const char* name, int slot) const {
        return {{"NEV", name},     {"TAGOKAZON", 5}, {"ERVDATUM", kDay}, {GetParam().resource, 3},
                {"SORSZAM", slot}, {"ALKAZON", 1}};
    }
};

TEST_P(SlotTwoDesksTest, SecondDeskWaitsForTheFirstAndBooksAfterIt) {
    const char* proc = GetParam().insert;
    pending(proc, booking("Első Anna", 1));
    // Another slot of the same room is free to book meanwhile.
    EXPECT_FALSE(b().call(proc, booking("Harmadik Cili", 2))["AZONOSITO"].isNull());
    const auto failed = onBAfterThisDeskCommits(proc, booking("Második Bea", 1));
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    const QString table = QString::fromLatin1(proc).section(QLatin1Char('_'), 1, 1);
    EXPECT_EQ(b().value(QStringLiteral("select list(NEV, '|') from (select NEV from %1 where SORSZAM = 1 "
                                       "order by DATUM)")
                            .arg(table))
                  .toString(),
              "Első Anna|Második Bea");
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotTwoDesksTest,
    ::testing::Values(SlotCase{{"RoomWeekly"}, "PROC_AEROBIC_BESZURAS", "TEREMAZON", "ORAREND", "ORARENDZAR", false},
                      SlotCase{{"RoomFrozenDay"}, "PROC_AEROBIC_BESZURAS", "TEREMAZON", "ORAREND", "ORARENDZAR", true},
                      SlotCase{{"PoolWeekly"}, "PROC_USZAS_BESZURAS", "MEDENCEAZON", "UORAREND", "UORARENDZAR", false},
                      SlotCase{
                          {"PoolFrozenDay"}, "PROC_USZAS_BESZURAS", "MEDENCEAZON", "UORAREND", "UORARENDZAR", true}),
    CaseName());

}  // namespace
