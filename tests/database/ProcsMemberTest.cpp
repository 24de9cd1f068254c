// Procedures of the members, their codes, groups, notes and messages, the
// entries, the credit and the gates, called as the front desk calls them; the
// rows are then read back with the statements of the windows that rely on them.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

using testsupport::Row;
using testsupport::Rows;

namespace {

// Reads a numeric column as a Decimal and renders it with two places, so amounts are compared as
// exact text whatever scale the column has; 1.2345 reads as "1.23".
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }

// ---------------------------------------------------------------------------
// Members.

class ProcsMemberTest : public ProcedureTest {
protected:
    // The defaults are the name, the code and operator 1. An entry of more with the same key
    // replaces the default, which is how the photo test saves under an operator of its own. The
    // result is the procedure's output row, from which the tests read AZONOSITO and VNK.
    Row newMember(const QString& name, const QVariant& code, const Row& more = {}) {
        Row in{{"NEV", name}, {"EAN", code}, {"ALKAZON", 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        return call("PROC_TAGOK_BESZURAS", in);
    }
    // Whether the front desk's member list (active members above the reserved keys) shows him.
    bool listed(int key) {
        // The join means that a member whose ALKAZON matches no operator is not listed either,
        // even if he is active.
        return value(
                   "select count(*) from TAGOK T, Alk A where T.azon>2 and T.alkazon=A.azon and T.Aktiv='T' "
                   "and T.AZON = :A",
                   {{"A", key}})
                   .toInt() == 1;
    }
    // Writes the row straight into the table, so that tests of other procedures do not depend on
    // PROC_TAGOK_BESZURAS. An empty code is stored as NULL, not as ''. Both amounts start at 0
    // because SQL arithmetic on NULL would stay NULL.
    int aMember(const QString& code = {}) {
        return insert("TAGOK", {{"NEV", "Tag " + code},
                                {"EAN", code.isEmpty() ? QVariant() : code},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"OSSZEG", 0},
                                {"HITELOSSZEG", 0}});
    }
};

TEST_F(ProcsMemberTest, NewMemberIsStoredListedAndFoundByItsCode) {
    // The code has leading zeros on purpose: if it were handled as a number on the way, it would
    // come back as 42 and both the comparison and the lookup by code would fail.
    const Row out = newMember("Kiss Éva", "00042",
                              {{"MOBIL", "(30)123-45-67"},
                               {"SZULDATUM", QDate(1990, 5, 17)},
                               {"DIAK", "T"},
                               {"DIAKIGSZAM", "D123"},
                               {"DIAKDATUM", QDate(2030, 1, 31)},
                               {"TESIIGAZOLAS", "T"},
                               {"HITELKERET", QVariant::fromValue(db::Decimal(200000000, 4))},
                               {"TAJ", "123-456-789"},
                               {"SULITESIORA", QTime(0, 0)}});
    const int key = out["AZONOSITO"].toInt();
    // Keys 1 and 2 are reserved, and the member list skips them, so a new member with such a key
    // would be invisible at the desk.
    EXPECT_GT(key, 2);
    EXPECT_EQ(out["VNK"].toString(), "00042");

    const Row r = row("select * from TAGOK where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["NEV"].toString(), "Kiss Éva");
    EXPECT_EQ(r["MOBIL"].toString(), "(30)123-45-67");
    EXPECT_EQ(r["SZULDATUM"].toDate(), QDate(1990, 5, 17));
    EXPECT_EQ(r["DIAKIGSZAM"].toString(), "D123");
    EXPECT_EQ(r["TESIIGAZOLAS"].toString(), "T");
    EXPECT_EQ(r["TAJ"].toString(), "123-456-789");
    // The credit limit went in as 200000000 with four decimals, that is 20000.0000.
    EXPECT_EQ(money(r["HITELKERET"]), "20000.00");
    EXPECT_EQ(money(r["OSSZEG"]), "0.00");
    // AKTIV and FIGYELMEZTETESVAN were not among the inputs, so these values have to come from the
    // procedure or the table's defaults.
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    EXPECT_EQ(r["FIGYELMEZTETESVAN"].toString(), "F");

    // The member list shows him and the desk's lookup by code finds him.
    EXPECT_TRUE(listed(key));
    EXPECT_EQ(value("select AZON from TAGOK where upper(EAN) = upper(:C) and AKTIV='T'", {{"C", "00042"}}).toInt(),
              key);
}

TEST_F(ProcsMemberTest, NewMemberTakesThePhotoTheOperatorStaged) {
    const int alk = insert("ALK", {{"NEV", "Recepció"}, {"AKTIV", "T"}});
    // Operator 1's picture is staged first, so a procedure that took the first staged row instead
    // of the saving operator's would store the wrong picture.
    insert("TEMP_KEP", {{"ALKAZON", 1}, {"KEP", QByteArray("other desk's picture")}});
    // The byte 0xFF does not occur in valid UTF-8, so a picture sent through a text conversion
    // would not come back the same.
    insert("TEMP_KEP", {{"ALKAZON", alk}, {"KEP", QByteArray("\xFF\xD8 jpeg bytes")}});
    const int key = newMember("Nagy Péter", "00007", {{"ALKAZON", alk}})["AZONOSITO"].toInt();
    EXPECT_EQ(value("select KEP from TAGOK where AZON = :A", {{"A", key}}).toByteArray(),
              QByteArray("\xFF\xD8 jpeg bytes"));
}

TEST_F(ProcsMemberTest, WarningTypedForTheNewMemberIsShownAtHisEntries) {
    const int key = newMember("Tóth Ádám", "00011", {{"FIGYELMEZTETES", "Tartozás!"}})["AZONOSITO"].toInt();
    const Row r = row("select FIGYELMEZTETES, FIGYELMEZTETESVAN from TAGOK where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["FIGYELMEZTETES"].toString(), "Tartozás!");
    // The caller sends just the text; the flag has to follow from it. Without a text it stays 'F',
    // as the first test of this fixture checks.
    EXPECT_EQ(r["FIGYELMEZTETESVAN"].toString(), "T");
}

// One clash between a stored and a typed code. The case's name belongs to the NamedCase base,
// hence the inner braces in the list of values.
struct TakenCodeCase : NamedCase {
    QString existing;  // code of a member already stored
    bool existingActive;
    // The code as the operator enters it; it may differ from the stored one in letter case or in
    // surrounding blanks and still has to count as the same code.
    QString typed;
};

class ProcsMemberCodeTest : public ProcsMemberTest, public ::testing::WithParamInterface<TakenCodeCase> {};

TEST_P(ProcsMemberCodeTest, CodeOfAnotherMemberIsRefused) {
    const TakenCodeCase& c = GetParam();
    // Stored directly, because the insert procedure takes no AKTIV here and one case needs a
    // member who is already withdrawn.
    insert("TAGOK", {{"NEV", "Régi tag"}, {"EAN", c.existing}, {"AKTIV", c.existingActive ? "T" : "F"}});
    // The table already holds the reserved members, so the check compares with the count before
    // the call instead of a fixed number.
    const int before = count("TAGOK");
    callRefused("PROC_TAGOK_BESZURAS", {{"NEV", "Új tag"}, {"EAN", c.typed}, {"ALKAZON", 1}});
    EXPECT_EQ(count("TAGOK"), before);
}

// Four ways of meeting a taken code. A withdrawn member still holds his, "ab123" equals "AB123"
// once letter case is ignored, and " 00042 " equals "00042" once the blanks are cut off.
INSTANTIATE_TEST_SUITE_P(Codes, ProcsMemberCodeTest,
                         ::testing::Values(TakenCodeCase{{"SameCode"}, "00042", true, "00042"},
                                           TakenCodeCase{{"WithdrawnMembersCode"}, "00042", false, "00042"},
                                           TakenCodeCase{{"OtherLetterCase"}, "AB123", true, "ab123"},
                                           TakenCodeCase{{"TypedWithBlanks"}, "00042", true, " 00042 "}),
                         CaseName());

TEST_F(ProcsMemberTest, MembersWithoutACodeAreAllStored) {
    EXPECT_TRUE(newMember("Első", QVariant())["VNK"].isNull());
    // An empty string has to end up as NULL just like the missing code in the call before: the
    // count looks for EAN is null and reaches 2 only if neither call stored a code.
    EXPECT_TRUE(newMember("Második", "")["VNK"].isNull());
    EXPECT_EQ(count("TAGOK", "AZON > 2 and EAN is null"), 2);
}

TEST_F(ProcsMemberTest, DeletedMemberLeavesTheListButKeepsHisRecords) {
    const int key = aMember("00100");
    // An entry that refers to the member. Deletion has to withdraw him from the list without
    // removing his row, or this entry would be left pointing at nobody.
    insert("BSTAT", {{"TAGOKAZON", key}, {"KIJELENTKEZVE", "F"}});
    call("PROC_TAGOK_TORLES", {{"MELYIK", key}});
    EXPECT_FALSE(listed(key));
    EXPECT_EQ(count("TAGOK", "AZON = :A", {{"A", key}}), 1);
    EXPECT_EQ(count("BSTAT", "TAGOKAZON = :A", {{"A", key}}), 1);
}

TEST_F(ProcsMemberTest, ReservedBuyersCannotBeDeleted) {
    for (int reserved : {1, 2}) {
        callRefused("PROC_TAGOK_TORLES", {{"MELYIK", reserved}});
        // A refusal alone is not enough: the reserved member must also still be active after it.
        EXPECT_EQ(value("select AKTIV from TAGOK where AZON = :A", {{"A", reserved}}).toString(), "T");
    }
}

TEST_F(ProcsMemberTest, PhotoComesFromTheStagingRowOfTheOperatorNamed) {
    const int key = aMember("00200");
    const int alk = insert("ALK", {{"NEV", "Recepció"}, {"AKTIV", "T"}});
    // The other operator's row comes first, so an update that ignored ZOVOZA and took the first
    // picture would store "another".
    insert("TEMP_KEP", {{"ALKAZON", 1}, {"KEP", QByteArray("another")}});
    insert("TEMP_KEP", {{"ALKAZON", alk}, {"KEP", QByteArray("webcam")}});
    EXPECT_EQ(call("PROC_TAGOK_MODOSITAS_KEP", {{"TAG", key}, {"ZOVOZA", alk}})["MODOSITVA"].toString(), "T");
    EXPECT_EQ(value("select KEP from TAGOK where AZON = :A", {{"A", key}}).toByteArray(), QByteArray("webcam"));
}

TEST_F(ProcsMemberTest, PhotoOfAnOperatorWithoutStagingRowChangesNothing) {
    const int key = aMember("00201");
    exec("update TAGOK set KEP = :K where AZON = :A", {{"K", QByteArray("old")}, {"A", key}});
    // Operator 99 has staged nothing. The caller learns this from MODOSITVA = 'F', not from an
    // error, and the old picture must survive instead of being overwritten with the NULL of an
    // empty lookup.
    EXPECT_EQ(call("PROC_TAGOK_MODOSITAS_KEP", {{"TAG", key}, {"ZOVOZA", 99}})["MODOSITVA"].toString(), "F");
    EXPECT_EQ(value("select KEP from TAGOK where AZON = :A", {{"A", key}}).toByteArray(), QByteArray("old"));
}

// The start and the expected balance are decimal text, so no binary rounding enters the
// comparison. The change is a QVariant because one case passes NULL.
struct BalanceCase : NamedCase {
    const char* start;
    QVariant change;
    const char* expected;
};

class ProcsMemberBalanceTest : public ProcsMemberTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ProcsMemberBalanceTest, CardBalanceMovesByTheAmount) {
    const BalanceCase& c = GetParam();
    const int key = aMember("00300");
    const int other = aMember("00301");
    // There is no where clause, so both members start from the same balance and an update that
    // reached too many rows would show on the second one. Dereferencing the parse result requires
    // start to be a valid number.
    exec("update TAGOK set OSSZEG = :O", {{"O", QVariant::fromValue(*db::Decimal::parse(c.start))}});
    call("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", key}, {"BERLETEKAZON", QVariant()}, {"OSSZEG", c.change}});
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :A", {{"A", key}})), c.expected);
    // The bystander's balance must still be the starting amount.
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :A", {{"A", other}})),
              db::Decimal::parse(c.start)->rescaled(2).toString());
}

// The changes are integers with four decimals: 55000000 is 5500.0000, so 1000 becomes 6500.00, and
// -50000000 takes 5000 down to 0.00. 12345 is 1.2345, which money() shows as 1.23. A NULL change
// must leave 700.00 and not turn the balance into NULL.
INSTANTIATE_TEST_SUITE_P(
    Balances, ProcsMemberBalanceTest,
    ::testing::Values(BalanceCase{{"TopUpWithBonus"}, "1000", QVariant::fromValue(db::Decimal(55000000, 4)), "6500.00"},
                      BalanceCase{{"SaleDebit"}, "5000", QVariant::fromValue(db::Decimal(-50000000, 4)), "0.00"},
                      BalanceCase{
                          {"PayOutOfTheWholeBalance"}, "1050", QVariant::fromValue(db::Decimal(-10500000, 4)), "0.00"},
                      BalanceCase{{"FractionKept"}, "0", QVariant::fromValue(db::Decimal(12345, 4)), "1.23"},
                      BalanceCase{{"NullAmountOfANonCardSale"}, "700", QVariant(), "700.00"}),
    CaseName());

// ---------------------------------------------------------------------------
// Extra codes, groups, health history, messages.

TEST_F(ProcsMemberTest, ExtraCodeIsListedActiveAndFindsItsMember) {
    // The member has his own code 00400 as well; the extra code K7777 lives in TAGOKEANOK and
    // leads back to the same key.
    const int key = aMember("00400");
    call("PROC_TAGOKEANOK_BESZURAS",
         {{"NEV", "Kulcstartó"}, {"TAGOKAZON", key}, {"EAN", "K7777"}, {"MEGJEGY", "második kártya"}, {"ALKAZON", 1}});
    // The member editor's list of active codes, and the desk's lookup by extra code.
    const Rows listed = rows("select * from TAGOKEANOK where tagokazon=:azon and aktiv='T'", {{"azon", key}});
    // This has to be an ASSERT: the lines below index the first element, which an empty list does
    // not have.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0]["NEV"].toString(), "Kulcstartó");
    EXPECT_EQ(listed[0]["MEGJEGY"].toString(), "második kártya");
    // The date was not passed in, so it has to be filled in when the row is written.
    EXPECT_FALSE(listed[0]["DATUM"].isNull());
    EXPECT_EQ(value("select tagokazon from Tagokeanok where Ean=:Vnk", {{"Vnk", "K7777"}}).toInt(), key);

    call("PROC_TAGOKEANOK_TORLES", {{"MELYIK", listed[0]["AZON"]}});
    // This lookup does not test aktiv, so a row merely switched to inactive would still be found.
    // The NULL shows that the code no longer leads to a member.
    EXPECT_TRUE(value("select tagokazon from Tagokeanok where Ean=:Vnk", {{"Vnk", "K7777"}}).isNull());
}

TEST_F(ProcsMemberTest, NewGroupIsListedAndTakesMembersEvenTwice) {
    EXPECT_EQ(
        call("PROC_TAGOKCSOP_BESZURAS", {{"MEGNEV", "Család"}, {"MEGJEGY", "Kovácsék"}, {"ALKAZON", 1}})["BESZURVA"]
            .toString(),
        "T");
    // The procedure is checked only for BESZURVA here, so the new key is looked up by name. Group
    // 1 is left out because it is the reserved day ticket group.
    const int group = value("select AZON from TAGOKCSOP where azon>1 and MEGNEV = 'Család'").toInt();
    const int member = aMember("00500");
    // Joining the same group a second time is accepted and writes a second row. The member list
    // shows one line per membership, so it holds the same member twice.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(call("PROC_TAGOKCSOPTAGSAG_BESZURAS",
                       {{"TAGOKAZON", member}, {"TAGOKCSOPAZON", group}, {"ALKAZON", 1}})["BESZURVA"]
                      .toString(),
                  "T");
    // The group editor's member list.
    EXPECT_EQ(rows("select T.NEV, T.EAN, TCST.AZON from TAGOKCSOPTAGSAG TCST, TAGOK T where TCST.Tagokazon=T.Azon "
                   "and TCST.Tagokcsopazon=:Tcstazon order by T.Nev",
                   {{"Tcstazon", group}})
                  .size(),
              2);
}

TEST_F(ProcsMemberTest, DayTicketGroupTakesNoMember) {
    // Group 1 turns the member away through the output BESZURVA = 'F', not through an exception,
    // so a caller has to look at the returned row.
    const int member = aMember("00501");
    EXPECT_EQ(
        call("PROC_TAGOKCSOPTAGSAG_BESZURAS", {{"TAGOKAZON", member}, {"TAGOKCSOPAZON", 1}, {"ALKAZON", 1}})["BESZURVA"]
            .toString(),
        "F");
    EXPECT_EQ(count("TAGOKCSOPTAGSAG"), 0);
}

TEST_F(ProcsMemberTest, DeletedGroupTakesItsMembershipsAlong) {
    const int group = insert("TAGOKCSOP", {{"MEGNEV", "Csapat"}});
    // A second group with the same member: if a deletion went by the member instead of the group,
    // this membership would disappear too.
    const int keep = insert("TAGOKCSOP", {{"MEGNEV", "Másik"}});
    const int member = aMember("00502");
    const int membership = insert("TAGOKCSOPTAGSAG", {{"TAGOKCSOPAZON", group}, {"TAGOKAZON", member}});
    insert("TAGOKCSOPTAGSAG", {{"TAGOKCSOPAZON", keep}, {"TAGOKAZON", member}});
    // A single membership is removed by the key of its own row, not by the member's or the group's
    // key.
    call("PROC_TAGOKCSOPTAGSAG_TORLES", {{"MELYIK", membership}});
    EXPECT_EQ(count("TAGOKCSOPTAGSAG", "TAGOKCSOPAZON = :G", {{"G", group}}), 0);
    // The membership is put back so that the group is not empty when it is deleted; otherwise the
    // check on its memberships would prove nothing.
    insert("TAGOKCSOPTAGSAG", {{"TAGOKCSOPAZON", group}, {"TAGOKAZON", member}});

    call("PROC_TAGOKCSOP_TORLES", {{"MELYIK", group}});
    EXPECT_EQ(count("TAGOKCSOP", "AZON = :G", {{"G", group}}), 0);
    EXPECT_EQ(count("TAGOKCSOPTAGSAG", "TAGOKCSOPAZON = :G", {{"G", group}}), 0);
    EXPECT_EQ(count("TAGOKCSOPTAGSAG", "TAGOKCSOPAZON = :G", {{"G", keep}}), 1);

    // The reserved group is refused with an exception here, unlike the 'F' answer it gives when a
    // member is to join it.
    callRefused("PROC_TAGOKCSOP_TORLES", {{"MELYIK", 1}});
    EXPECT_EQ(count("TAGOKCSOP", "AZON = 1"), 1);
}

TEST_F(ProcsMemberTest, HealthNotesAreDatedAndDeletedOneByOne) {
    const int member = aMember("00600");
    // A note of 2000 characters; its length is read back below to show that nothing was cut off.
    call("PROC_TAGOKPACIENS_BESZURAS",
         {{"TAGOKAZON", member}, {"MEGJEGY", QString(2000, QLatin1Char('x'))}, {"ALKAZON", 1}});
    call("PROC_TAGOKPACIENS_BESZURAS", {{"TAGOKAZON", member}, {"MEGJEGY", "térdsérülés"}, {"ALKAZON", 1}});
    // Two notes written in quick succession can carry the same Datum. The descending AZON then
    // decides, so the later note comes first and notes[0] is the short one.
    const Rows notes =
        rows("select * from TAGOKPACIENS where Tagokazon=:Azon order by Datum desc, AZON desc", {{"Azon", member}});
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0]["MEGJEGY"].toString(), "térdsérülés");
    EXPECT_EQ(notes[1]["MEGJEGY"].toString().size(), 2000);
    EXPECT_FALSE(notes[0]["DATUM"].isNull());
    // The key comes from the list just read, so it is the newer note that goes and the long one
    // that stays.
    call("PROC_TAGOKPACIENS_TORLES", {{"MELYIK", notes[0]["AZON"]}});
    EXPECT_EQ(count("TAGOKPACIENS"), 1);
}

TEST_F(ProcsMemberTest, MessageForTheMemberIsStored) {
    const int member = aMember("00700");
    call("PROC_UZENETEK_BESZURAS", {{"UZENET", "Hívja vissza az edzőt!"}, {"TAGOKAZON", member}, {"ALKAZON", 1}});
    // Read without a condition, which relies on the message just sent being the sole row of the
    // table.
    const Row r = row("select * from UZENETEK");
    EXPECT_EQ(r["UZENET"].toString(), "Hívja vissza az edzőt!");
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member);
}

// ---------------------------------------------------------------------------
// Entries and check-out.

// The check-out's search for the open entries of a code (one of the front desk's shared services).
const char* kOpenEntries =
    "select AZON,REGIDOBE,REGIDOKI,KAPUAZON from bstat where ((ean=:Ean) or (ean2=:Ean)) "
    "and kijelentkezve='F' order by regidobe";

// Gives the tests a member with code 00800 and a pass with key 77, which the default entry refers
// to. The check-out and archive fixtures build on the same pair.
class ProcsEntryTest : public ProcsMemberTest {
protected:
    // A complete entry as the desk sends it: EAN is the member's code, EAN2 the code of the entry
    // ticket, and REGIDOKI the planned exit. Entries of more replace the defaults, so a test names
    // just what differs, such as another pass group or planned exit.
    Row entry(const Row& more = {}) {
        Row in{{"TAGOKAZON", member_},
               {"BERLETEKAZON", 5},
               {"BTORZSAZON", 77},
               {"ALKALOM", 2},
               {"KULCS", "12"},
               {"ERVDATUM", today()},
               {"LEJARDATUM", today()},
               {"ERVIDOTOL", QTime(8, 0)},
               {"ERVIDOIG", QTime(9, 30)},
               {"REGIDOKI", QTime(9, 30)},
               {"EAN", "00800"},
               {"EAN2", "0000000007"},
               {"BELEPESIVNK", "T"},
               {"KAPUAZON", 1},
               {"BERLETCSOPAZON", 1},
               {"EPULETAZON", 1},
               {"OKTATOKAZON", 1},
               {"EDZESTIPUSAZON", 1},
               {"SZEMELYIEDZO", "F"},
               {"EGYSEGAZON", 1},
               {"ALKAZON", 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        return call("PROC_BSTAT_BESZURAS_REGIDOBE", in);
    }
    // The base set-up has to run first, as the inserts need its database.
    void SetUp() override {
        ProcsMemberTest::SetUp();
        member_ = aMember("00800");
        // The key is given explicitly because entry() passes 77 as BTORZSAZON, and type 5 agrees
        // with its BERLETEKAZON.
        insert("BTORZS", {{"AZON", 77}, {"TAGOKAZON", member_}, {"BERLETEKAZON", 5}, {"ALKALOM", 10}});  // the pass
    }
    int member_ = 0;
};

TEST_F(ProcsEntryTest, EntryIsWrittenOpenWithTheServersEntryTime) {
    // The limits are read from the database and not from this computer, so a difference between
    // the two clocks cannot fail the test. Two seconds of slack on either side absorb rounding.
    const QDateTime before = databaseNow().addSecs(-2);
    const int key = entry()["BSTATAZON"].toInt();
    const QDateTime after = databaseNow().addSecs(2);
    ASSERT_GT(key, 0);
    const Row r = row("select * from BSTAT where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member_);
    EXPECT_EQ(r["BTORZSAZON"].toInt(), 77);
    EXPECT_EQ(r["ALKALOM"].toInt(), 2);
    EXPECT_EQ(r["KULCS"].toString(), "12");
    EXPECT_EQ(r["ERVIDOIG"].toTime(), QTime(9, 30));
    EXPECT_EQ(r["EAN2"].toString(), "0000000007");
    EXPECT_EQ(r["BELEPESIVNK"].toString(), "T");
    EXPECT_EQ(r["KIJELENTKEZVE"].toString(), "F");
    // A planned exit of 9:30 was sent, yet the column must stay empty: group 1 does not record the
    // exit by itself, and a filled REGIDOKI would drop the entry from those still inside.
    EXPECT_TRUE(r["REGIDOKI"].isNull());
    const QDateTime written = r["DATUM"].toDateTime();
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
    // REGIDOBE is a time of day without a date, so it is compared with the time part of DATUM, and
    // a second of difference is accepted.
    EXPECT_LE(qAbs(r["REGIDOBE"].toTime().secsTo(written.time())), 1);
    // The entries window counts it among those still inside.
    EXPECT_EQ(count("BSTAT", "Regidoki is null"), 1);
}

struct CheckOutCodeCase : NamedCase {
    QString code;
};

class ProcsCheckOutTest : public ProcsEntryTest, public ::testing::WithParamInterface<CheckOutCodeCase> {};

TEST_P(ProcsCheckOutTest, CheckOutClosesTheEntryFoundByEitherCode) {
    entry();
    // Both codes have to lead to the same row: "00800" matches ean and "0000000007" matches ean2.
    const Rows open = rows(kOpenEntries, {{"Ean", GetParam().code}});
    ASSERT_EQ(open.size(), 1);
    call("PROC_BSTAT_MODOSITAS_REGIDOKI", {{"MELYIK", open[0]["AZON"]}});
    // The search goes by kijelentkezve, so the same code finds nothing once the entry is closed
    // and cannot close it twice.
    EXPECT_TRUE(rows(kOpenEntries, {{"Ean", GetParam().code}}).isEmpty());
    const Row r = row("select REGIDOKI, KIJELENTKEZVE from BSTAT where AZON = :A", {{"A", open[0]["AZON"]}});
    EXPECT_EQ(r["KIJELENTKEZVE"].toString(), "T");
    // The database's time of day now, seconds apart either way round midnight.
    const int apart = qAbs(r["REGIDOKI"].toTime().secsTo(databaseNow().time()));
    // Takes the shorter way round the clock. An exit at 23:59:59 checked at 00:00:01 gives 86398
    // seconds apart, and 86400 - 86398 = 2 still passes.
    EXPECT_LE(std::min(apart, 86400 - apart), 2);
}

INSTANTIATE_TEST_SUITE_P(Codes, ProcsCheckOutTest,
                         ::testing::Values(CheckOutCodeCase{{"MemberCode"}, "00800"},
                                           CheckOutCodeCase{{"EntryTicketCode"}, "0000000007"}),
                         CaseName());

TEST_F(ProcsEntryTest, SecondCheckOutKeepsTheFirstExitTime) {
    const int key = entry()["BSTATAZON"].toInt();
    // The first exit is planted at a fixed time. Two real check-outs in a row would give nearly
    // equal times, and an overwritten one could go unnoticed.
    exec("update BSTAT set REGIDOKI = '10:15:00', KIJELENTKEZVE = 'T' where AZON = :A", {{"A", key}});
    call("PROC_BSTAT_MODOSITAS_REGIDOKI", {{"MELYIK", key}});
    EXPECT_EQ(value("select REGIDOKI from BSTAT where AZON = :A", {{"A", key}}).toTime(), QTime(10, 15));
}

TEST_F(ProcsEntryTest, BoardThatRecordsTheExitByItselfTakesThePlannedExit) {
    // The setting is switched on for group 3 alone. Both entries below send the same planned exit
    // of 17:20, so the difference in what is stored can come only from their group.
    exec("update BERLETCSOP set AUTOREGIDOKI = 'T' where AZON = 3");
    const int onSunbed = entry({{"BERLETCSOPAZON", 3}, {"REGIDOKI", QTime(17, 20)}})["BSTATAZON"].toInt();
    const int atDesk = entry({{"BERLETCSOPAZON", 1}, {"REGIDOKI", QTime(17, 20)}})["BSTATAZON"].toInt();
    EXPECT_EQ(value("select REGIDOKI from BSTAT where AZON = :A", {{"A", onSunbed}}).toTime(), QTime(17, 20));
    EXPECT_TRUE(value("select REGIDOKI from BSTAT where AZON = :A", {{"A", atDesk}}).isNull());
    // Both can still be checked out.
    EXPECT_EQ(rows(kOpenEntries, {{"Ean", "00800"}}).size(), 2);
}

TEST_F(ProcsEntryTest, DeletedEntryIsGone) {
    const int gone = entry()["BSTATAZON"].toInt();
    // The two entries have the same member, pass and codes, so a deletion by anything but the key
    // would take both.
    const int kept = entry()["BSTATAZON"].toInt();
    call("PROC_BSTAT_TORLES", {{"MELYIK", gone}});
    EXPECT_EQ(count("BSTAT", "AZON = :A", {{"A", gone}}), 0);
    EXPECT_EQ(count("BSTAT", "AZON = :A", {{"A", kept}}), 1);
}

// ---------------------------------------------------------------------------
// Archiving of the entries at the server workstation's start.

class ProcsEntryArchiveTest : public ProcsEntryTest {
protected:
    // Written straight into the table because the entry procedure stamps the row with the current
    // time, while the archive tests need a date in the past. The entry is left open, so the tests
    // also show that archiving does not wait for a check-out.
    int oldEntry(const QDateTime& when, const QString& code) {
        return insert("BSTAT", {{"TAGOKAZON", member_},
                                {"BERLETEKAZON", 5},
                                {"DATUM", when},
                                {"REGIDOBE", when.time()},
                                {"EAN", code},
                                {"EAN2", code},
                                {"KULCS", "3"},
                                {"ALKALOM", 1},
                                {"KIJELENTKEZVE", "F"},
                                {"ALKAZON", 1}});
    }
    // The member's entries of the type still in BSTAT (the pass entry's own once-a-day query is
    // tested with the pass entry's data).
    int entriesLeftInBstat() {
        // Type 5 is the one used by both entry() and oldEntry(), so today's entries and the old
        // ones are counted together.
        return value("select count(*) from BStat where Berletekazon=:Berlet and Tagokazon=:Tag",
                     {{"Berlet", 5}, {"Tag", member_}})
            .toInt();
    }
};

TEST_F(ProcsEntryArchiveTest, EntriesOfEarlierDaysMoveToTheArchiveOnce) {
    // Yesterday evening can be less than 24 hours ago. The entry must move all the same, since the
    // calendar day decides and not the hours passed.
    const QDateTime yesterday = QDateTime(today().addDays(-1), QTime(18, 45));
    const int old1 = oldEntry(yesterday, "00800");
    const int old2 = oldEntry(yesterday.addDays(-30), "00800");
    const int todays = entry()["BSTATAZON"].toInt();
    EXPECT_EQ(entriesLeftInBstat(), 3);

    // The second run finds nothing left to move: today's entry must stay in place and the archive
    // must still hold two rows, not four.
    for (int run = 0; run < 2; ++run) {
        call("PROC_BSTATTOROL_BESZURAS_MIND");
        EXPECT_EQ(count("BSTAT"), 1);
        EXPECT_EQ(count("BSTAT", "AZON = :A", {{"A", todays}}), 1);
        EXPECT_EQ(count("BSTATTOROL"), 2);
    }
    EXPECT_EQ(entriesLeftInBstat(), 1);
    // The archived row is found by the key it had in BSTAT, so the key has to be carried over and
    // not given out anew.
    const Row r = row("select * from BSTATTOROL where AZON = :A", {{"A", old1}});
    EXPECT_EQ(r["DATUM"].toDateTime(), yesterday);
    EXPECT_EQ(r["EAN"].toString(), "00800");
    EXPECT_EQ(r["KULCS"].toString(), "3");
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member_);
    EXPECT_EQ(count("BSTATTOROL", "AZON = :A", {{"A", old2}}), 1);
}

TEST_F(ProcsEntryArchiveTest, EntryAlreadyInTheArchiveIsNotCopiedAgain) {
    const QDateTime yesterday = QDateTime(today().addDays(-1), QTime(7, 0));
    const int key = oldEntry(yesterday, "00800");
    const QString copied = QStringLiteral(
        "AZON, REGIDOBE, REGIDOKI, TAGOKAZON, BERLETEKAZON, BTORZSAZON, ALKALOM, KULCS, LEJARDATUM, ERVDATUM, "
        "ERVIDOTOL, ERVIDOIG, EAN, KAPUAZON, ALKAZON, DATUM, EPULETAZON, EAN2, OKTATOKAZON, EDZESTIPUSAZON, "
        "TAGOKEANOKAZON, SZEMELYIEDZO, KIJELENTKEZVE, BELEPESIVNK");
    // Plants the state in which an entry is in the archive but has not yet left BSTAT. Both %1
    // marks receive the same column list, so each value lands in the column it was read from.
    exec(QStringLiteral("insert into BSTATTOROL (%1) select %1 from BSTAT where AZON = :A").arg(copied), {{"A", key}});
    call("PROC_BSTATTOROL_BESZURAS_MIND");
    EXPECT_EQ(count("BSTATTOROL", "AZON = :A", {{"A", key}}), 1);
    // The leftover must be removed from BSTAT even though nothing was copied for it; otherwise it
    // would come up again at the next run.
    EXPECT_EQ(count("BSTAT"), 0);
}

// ---------------------------------------------------------------------------
// Visits of the physical-education members.

struct TesiCase : NamedCase {
    // Days are counted back from today, and the window opens at midnight of this day, so the day
    // itself is included.
    int fromDaysAgo;
    int toDaysAgo;  // the window passes the day after the last day shown
    // "T" lists the visits of every group, "F" those whose pass type belongs to the group passed
    // along.
    const char* mind;
    QStringList expected;  // pass type of each visit listed, in order
};

class ProcsTesiTest : public ProcsMemberTest, public ::testing::WithParamInterface<TesiCase> {
protected:
    void SetUp() override {
        ProcsMemberTest::SetUp();
        student_ = aMember("01000");
        // Marks the student as a physical-education member with a school code. The second member
        // gets neither, so his visit must not appear in any of the lists.
        exec("update TAGOK set TESIIGAZOLAS = 'T', SULIEHAKOD = 'ABC123' where AZON = :A", {{"A", student_}});
        const int other = aMember("01001");
        gym_ = insert("BERLETEK", {{"MEGNEV", "Konditerem"}});
        const int swim = insert("BERLETEK", {{"MEGNEV", "Uszoda"}});
        pe_ = insert("BERLETCSOP", {{"MEGNEV", "Tesi"}});
        // The gym type belongs to two groups; it is still one visit.
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", gym_}, {"BERLETCSOPAZON", pe_}});
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", gym_}, {"BERLETCSOPAZON", 1}});
        // Swimming belongs to group 8 and not to the chosen group, so it drops out when Mind is
        // "F".
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", swim}, {"BERLETCSOPAZON", 8}});
        visit(student_, gym_, 3);
        visit(student_, swim, 2);
        visit(student_, gym_, 40);
        // Same type and same day as one of the student's visits; a query that ignored the marking
        // on the member would list one gym visit too many.
        visit(other, gym_, 3);
    }
    // Visits go straight into the archive table, where the query has to find them. The keys are
    // counted here because the insert names AZON explicitly.
    void visit(int member, int type, int daysAgo) {
        const QDateTime at(today().addDays(-daysAgo), QTime(10, 0));
        insert("BSTATTOROL", {{"AZON", ++visits_},
                              {"TAGOKAZON", member},
                              {"BERLETEKAZON", type},
                              {"DATUM", at},
                              {"REGIDOBE", QTime(10, 0)},
                              {"REGIDOKI", QTime(11, 30)}});
    }
    int student_ = 0, gym_ = 0, pe_ = 0, visits_ = 0;
};

TEST_P(ProcsTesiTest, ListsTheVisitsOfThePeriodAndGroup) {
    const TesiCase& c = GetParam();
    const QDate day = today();
    // With 10 and 3 days the window runs from midnight ten days ago to midnight two days ago. The
    // gym visit three days ago at 10:00 is inside, the swim two days ago at 10:00 is past the end.
    const Rows got = select("Proc_Tesi_Lekerdez", {{"Datumtol", QDateTime(day.addDays(-c.fromDaysAgo), QTime(0, 0))},
                                                   {"Datumig", QDateTime(day.addDays(1 - c.toDaysAgo), QTime(0, 0))},
                                                   {"Berletcsopazon", pe_},
                                                   {"Mind", c.mind}});
    QStringList types;
    for (const Row& r : got) {
        types << r["BERLET"].toString();
        EXPECT_EQ(r["SULIEHAKOD"].toString(), "ABC123");
        EXPECT_EQ(r["REGIDOKI"].toTime(), QTime(11, 30));
    }
    // Compared as a list, so order and repeats count: if the gym's second group doubled its
    // visits, extra names would show up here.
    EXPECT_EQ(types, c.expected);
}

// The visits lie 40, 3 and 2 days back. 120 days take in all three, 10 days leave out the oldest,
// and a window opening yesterday holds none.
INSTANTIATE_TEST_SUITE_P(
    Windows, ProcsTesiTest,
    ::testing::Values(TesiCase{{"EveryGroup"}, 120, 0, "T", {"Konditerem", "Konditerem", "Uszoda"}},
                      TesiCase{{"OnlyTheChosenGroup"}, 120, 0, "F", {"Konditerem", "Konditerem"}},
                      TesiCase{{"RecentWeeks"}, 10, 0, "T", {"Konditerem", "Uszoda"}},
                      TesiCase{{"LastDayShownIsIncluded"}, 10, 3, "T", {"Konditerem"}},
                      TesiCase{{"NoVisitInTheWindow"}, 1, 0, "T", {}}),
    CaseName());

// ---------------------------------------------------------------------------
// Credit.

// The desk's list of members with open credit.
const char* kHitel =
    "select T.AZON,T.NEV,T.EAN,sum(HT.OSSZEG*HT.MENNYISEG) as OSSZ from TAGOK T, HTORZS HT "
    "where HT.TAGOKAZON = T.AZON and HT.Hitelrendezve='F' group by T.AZON,T.NEV,T.EAN order by T.NEV";

class ProcsCreditTest : public ProcsMemberTest {
protected:
    // Amount and quantity are whole numbers here and are multiplied by 10000 to fit four decimals,
    // so 1100 goes in as 1100.0000. The amount is the price of one piece; the credit list
    // multiplies it by the quantity.
    void item(int member, const char* name, qint64 amount, qint64 quantity = 1) {
        call("PROC_HTORZS_BESZURAS", {{"MEGNEV", name},
                                      {"TAGOKAZON", member},
                                      {"BTORZSAZON", QVariant()},
                                      {"KTORZSAZON", QVariant()},
                                      {"KAMATAZON", 1},
                                      {"MEGJEGY", "pult"},
                                      {"MENNYISEG", QVariant::fromValue(db::Decimal(quantity * 10000, 4))},
                                      {"OSSZEG", QVariant::fromValue(db::Decimal(amount * 10000, 4))},
                                      {"EGYSEGAZON", 1},
                                      {"ALKAZON", 1}});
    }
};

TEST_F(ProcsCreditTest, PurchaseOnCreditIsAnOpenUnmarkedItemInTheCreditList) {
    const int member = aMember("00900");
    item(member, "Fehérjeszelet", 1100, 2);
    const Row r = row("select * from HTORZS");
    EXPECT_EQ(r["HITELRENDEZVE"].toString(), "F");
    // The mark must start as 'F', because settling closes whatever is marked, and a new item must
    // not be swept into it.
    EXPECT_EQ(r["HITELRENDEZESALATT"].toString(), "F");
    EXPECT_EQ(r["MEGNEV"].toString(), "Fehérjeszelet");
    EXPECT_FALSE(r["DATUM"].isNull());
    const Rows list = rows(kHitel);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]["AZON"].toInt(), member);
    // Two bars at 1100 each make 2200.00.
    EXPECT_EQ(money(list[0]["OSSZ"]), "2200.00");
}

TEST_F(ProcsCreditTest, SettlingClosesTheMarkedItemsThroughTheTill) {
    const int member = aMember("00901");
    // The member's credit total is set by hand. The final 1000.00 comes out only if booking the
    // items below leaves this column alone.
    exec("update TAGOK set HITELOSSZEG = 5000 where AZON = :A", {{"A", member}});
    item(member, "Bérlet", 3000);
    item(member, "Ital", 500, 2);
    item(member, "Törölköző", 800);
    // Marks the first two items, as settling takes its items from this column and not from its
    // parameters. The towel stays unmarked to show what is left open.
    exec("update HTORZS set HITELRENDEZESALATT = 'T' where MEGNEV <> 'Törölköző'");

    call("PROC_HTORZS_RENDEZES", {{"TAGOKAZON", member}, {"FIZMODAZON", 2}, {"EGYSEGAZON", 1}, {"ALKAZON", 1}});

    // Both item lists of the settling window now hold only the unmarked item.
    EXPECT_EQ(count("HTORZS", "HITELRENDEZVE = 'F'"), 1);
    EXPECT_EQ(count("HTORZS", "HITELRENDEZVE = 'F' and HITELRENDEZESALATT = 'T'"), 0);
    // value(0) gives an empty row if the list is empty, so a missing item fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(money(rows(kHitel).value(0)["OSSZ"]), "800.00");
    const Row till = row("select * from TTORZS");
    EXPECT_EQ(till["BEKIFIZMODAZON"].toInt(), 4);
    EXPECT_EQ(till["FIZMODAZON"].toInt(), 2);
    // The till receives price times quantity of the marked items: 3000 + 2 * 500 = 4000.
    EXPECT_EQ(money(till["OSSZEG"]), "4000.00");
    EXPECT_EQ(till["TAGOKAZON"].toInt(), member);
    EXPECT_EQ(till["EGYSEGAZON"].toInt(), 1);
    // Both closed items must point to this till row and carry the operator and the time of
    // settling.
    EXPECT_EQ(
        count("HTORZS", "TTORZSAZON = :T and RENDEZTEALKAZON = 1 and RENDEZVEDATUM is not null", {{"T", till["AZON"]}}),
        2);
    // The credit total falls by the amount paid: 5000 - 4000 = 1000.
    EXPECT_EQ(money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", member}})), "1000.00");
}

TEST_F(ProcsCreditTest, SettlingWithNothingMarkedWritesNothing) {
    const int member = aMember("00902");
    item(member, "Ital", 500);
    call("PROC_HTORZS_RENDEZES", {{"TAGOKAZON", member}, {"FIZMODAZON", 1}, {"EGYSEGAZON", 1}, {"ALKAZON", 1}});
    // Without a marked item there must be no till row at all, not even one with a zero amount.
    EXPECT_EQ(count("TTORZS"), 0);
    EXPECT_EQ(count("HTORZS", "HITELRENDEZVE = 'F'"), 1);
}

// ---------------------------------------------------------------------------
// Gates.

// The gate window's list of the types a gate does not accept.
const char* kForbidden =
    "select * from BERLETEK where azon NOT IN (select berletekazon from kapuberlet where kapuazon=:kazon)";

class ProcsGateTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // The last type is inactive. The forbidden list does not look at AKTIV, so it counts all
        // three, and the tests rely on the table holding no other types.
        for (const char* name : {"Havi", "Napijegy", "Régi"})
            types_ << insert("BERLETEK", {{"MEGNEV", name}, {"AKTIV", QString(name) == "Régi" ? "F" : "T"}});
        // A gate of its own, so that gate 1 can serve as the one that must not change.
        gate_ = insert("KAPU", {{"MEGNEV", "Hátsó kapu"}});
    }
    QList<int> types_;
    int gate_ = 0;
};

TEST_F(ProcsGateTest, AllowingOneTypeTakesItOffTheForbiddenListOnce) {
    // Allowing the same type again is accepted without an error but must not add a second row; the
    // forbidden list then holds 3 - 1 = 2 types.
    for (int i = 0; i < 2; ++i)
        call("PROC_KAPUBERLET_BESZURAS", {{"KAPUAZON", gate_}, {"BERLETEKAZON", types_[0]}, {"ALKAZON", 1}});
    EXPECT_EQ(count("KAPUBERLET", "KAPUAZON = :K", {{"K", gate_}}), 1);
    EXPECT_EQ(rows(kForbidden, {{"kazon", gate_}}).size(), 2);
}

TEST_F(ProcsGateTest, AllowingEveryTypeEmptiesTheForbiddenListAndForbiddingEveryTypeRefillsIt) {
    // One type is allowed beforehand, so allowing every type has to add just the two missing rows:
    // the count must be 3, not 4.
    call("PROC_KAPUBERLET_BESZURAS", {{"KAPUAZON", gate_}, {"BERLETEKAZON", types_[0]}, {"ALKAZON", 1}});
    // A row at gate 1, which the deletion of all types at the other gate has to leave alone.
    call("PROC_KAPUBERLET_BESZURAS", {{"KAPUAZON", 1}, {"BERLETEKAZON", types_[1]}, {"ALKAZON", 1}});
    call("PROC_KAPUBERLET_BESZURAS_MIND", {{"KAPUAZON", gate_}, {"ALKAZON", 1}});
    EXPECT_TRUE(rows(kForbidden, {{"kazon", gate_}}).isEmpty());
    EXPECT_EQ(count("KAPUBERLET", "KAPUAZON = :K", {{"K", gate_}}), 3);

    call("PROC_KAPUBERLET_TORLES_MIND", {{"KAPUAZON", gate_}});
    EXPECT_EQ(rows(kForbidden, {{"kazon", gate_}}).size(), 3);
    // Gate 1 keeps what it accepts.
    EXPECT_EQ(count("KAPUBERLET", "KAPUAZON = 1"), 1);
}

TEST_F(ProcsGateTest, ForbiddingOneTypeRemovesItsRowOnly) {
    call("PROC_KAPUBERLET_BESZURAS_MIND", {{"KAPUAZON", gate_}, {"ALKAZON", 1}});
    // The procedure expects the key of the KAPUBERLET row, not that of the type, so it is looked
    // up from the gate and type together.
    const int row0 =
        value("select AZON from KAPUBERLET where KAPUAZON = :K and BERLETEKAZON = :B", {{"K", gate_}, {"B", types_[0]}})
            .toInt();
    call("PROC_KAPUBERLET_TORLES", {{"MELYIK", row0}});
    const Rows forbidden = rows(kForbidden, {{"kazon", gate_}});
    ASSERT_EQ(forbidden.size(), 1);
    // The type left on the forbidden list has to be the one whose row was removed, with the other
    // two still accepted.
    EXPECT_EQ(forbidden[0]["AZON"].toInt(), types_[0]);
}

}  // namespace
