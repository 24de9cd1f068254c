// The rights catalogue end to end: windows and components registered through the
// procedures, groups, memberships, group and personal rights written through them,
// and the front desk's single-right question answered from them.
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <optional>

using testsupport::Row;
using testsupport::Rows;

namespace {

// Tests build a chain of rows through the fixture's helpers, in the order the keys demand: a
// window, components hung on its key, groups, then memberships and rights that name those keys.
// The writing procedures answer with a T or F flag, which the tests set against row counts and
// stored columns. The closing question is put by form and component name instead of by key, so a
// right bears on the answer only if its catalogue entry carries the same two strings. The operator
// created in SetUp is both the recorded author of rows and the person whose rights are asked
// about.
const QString kKelvora = QStringLiteral("KELVORA.EXE");

class ProcsRightsTest : public ProcedureTest {
protected:
    // The base SetUp runs before the operator is inserted. The key that insert returns is kept in
    // anna, because the helpers and the tests pass it on as ALKAZON.
    void SetUp() override {
        ProcedureTest::SetUp();
        anna = insert("ALK", {{"NEV", "Anna"}, {"AKTIV", "T"}, {"BELEPHET", "T"}});
    }
    // The result of the call is dropped and the key is read back as the highest AZON for the form
    // name, so registering one form twice yields the newer window. If no row matches, max gives
    // null and toInt turns that into 0.
    int registerWindow(const QString& formName, const QString& caption, const QString& exe) {
        call("PROC_JOGOKCSOP_BESZURAS",
             {{"MEGNEV", caption}, {"FORMNAME", formName}, {"MEGJEGY", ""}, {"EXE", exe}, {"ALKAZON", anna}});
        return value("select max(AZON) from JOGOKCSOP where FORMNAME = :F", {{"F", formName}}).toInt();
    }
    // kompName fills both KOMPONENS and KOMPNAME, while FORMNEV stays "Kassza" whatever formName
    // is, so a lookup by form has to use FORMNAME. An omitted buttons argument is an invalid
    // QVariant, which is expected to be stored as null; radio group items pass their position
    // instead.
    int registerComponent(int window, const QString& formName, const QString& kompName, const QString& exe,
                          const QVariant& buttons = {}, const QString& caption = QStringLiteral("Lekérdez")) {
        return call("PROC_JOGOK_BESZURAS", {{"MEGNEV", caption},
                                            {"MEGJEGY", "súgó"},
                                            {"KOMPONENS", kompName},
                                            {"KOMPSZAMA", 4},
                                            {"FORMNEV", "Kassza"},
                                            {"FORMNAME", formName},
                                            {"KOMPNAME", kompName},
                                            {"KOMPTIPUS", "Gomb"},
                                            {"KOMPTIPUSEN", "TBitBtn"},
                                            {"EXE", exe},
                                            {"JOGOKCSOPAZON", window},
                                            {"BUTTONS", buttons},
                                            {"ALKAZON", anna}})["AZONOSITO"]
            .toInt();
    }
    // EXPECT is used because gtest's ASSERT macros need a function returning void. After a failed
    // insert the helper therefore carries on and still returns whatever key the name lookup finds.
    int newGroup(const QString& name) {
        EXPECT_EQ(call("PROC_ALKCSOP_BESZURAS", {{"MEGNEV", name}, {"MEGJEGY", ""}, {"ALKAZON", anna}})["BESZURVA"],
                  "T");
        return value("select max(AZON) from ALKCSOP where MEGNEV = :M", {{"M", name}}).toInt();
    }
    // Hands back the BESZURVA flag instead of checking it, so that refusals can be tested as well
    // as successes.
    QString join(int alk, int group) {
        return call("PROC_ALKCSOPTAGSAG_BESZURAS", {{"AAZON", alk}, {"ACSOPAZON", group}})["BESZURVA"].toString();
    }
    // ALKAZON is the operator recording the right here, whereas in personalRight it is the
    // operator the right belongs to. Swapping the two meanings would still compile and run.
    QString groupRight(int jog, int group, const QVariant& engedely) {
        return call("PROC_ALKCSOPJOGOK_BESZURAS",
                    {{"JOGOKAZON", jog}, {"ALKCSOPAZON", group}, {"ENGEDELY", engedely}, {"ALKAZON", anna}})["BESZURVA"]
            .toString();
    }
    // engedely is a QVariant so that a null value can be written too, which makes a row that
    // exists but holds no T or F.
    QString personalRight(int jog, int alk, const QVariant& engedely) {
        return call("PROC_ALKJOGOK_BESZURAS",
                    {{"JOGOKAZON", jog}, {"ALKAZON", alk}, {"ENGEDELY", engedely}})["BESZURVA"]
            .toString();
    }
    // No program is passed in. The tests expect entries and right rows to count only when they
    // carry the key in kKelvora.
    QString allowed(int alk, const QString& formName, const QString& kompName) {
        return call("PROC_KOMPONENS_ENGEDELY",
                    {{"ALKAZON", alk}, {"FORMNAME", formName}, {"KOMPNAME", kompName}})["ENGEDELY"]
            .toString();
    }
    int anna = 0;
};

TEST_F(ProcsRightsTest, RegisteredWindowAndComponentsAreCatalogueRowsOfTheProgram) {
    // The mixed-case program name gives the EXE check below its meaning: with upper-case input it
    // would pass even if nothing were folded.
    const int window = registerWindow("Kassza", "Kassza", "Kelvora.exe");
    const Row w = row("select * from JOGOKCSOP where AZON = :A", {{"A", window}});
    EXPECT_EQ(w["MEGNEV"].toString(), "Kassza");
    EXPECT_EQ(w["EXE"].toString(), kKelvora);  // every reader compares upper(Exe)
    EXPECT_EQ(w["TOROLNI"].toString(), "F");
    EXPECT_EQ(w["ALKAZON"].toInt(), anna);

    const int button = registerComponent(window, "Kassza", "BitBtn2", "KELVORA.EXE");
    EXPECT_GT(button, 0);
    const Row c = row("select * from JOGOK where AZON = :A", {{"A", button}});
    EXPECT_EQ(c["JOGOKCSOPAZON"].toInt(), window);
    EXPECT_EQ(c["FORMNAME"].toString(), "Kassza");
    EXPECT_EQ(c["KOMPNAME"].toString(), "BitBtn2");
    EXPECT_EQ(c["KOMPONENS"].toString(), "BitBtn2");
    EXPECT_EQ(c["KOMPSZAMA"].toInt(), 4);
    EXPECT_EQ(c["KOMPTIPUS"].toString(), "Gomb");
    EXPECT_EQ(c["KOMPTIPUSEN"].toString(), "TBitBtn");
    EXPECT_EQ(c["MEGJEGY"].toString(), "súgó");
    EXPECT_EQ(c["EXE"].toString(), kKelvora);
    EXPECT_EQ(c["TOROLNI"].toString(), "F");
    EXPECT_EQ(c["KITOLTENDO"].toString(), "F");
    // This component was registered without a position, which sets it apart from a radio group
    // item, where 0 is a real position.
    EXPECT_TRUE(c["BUTTONS"].isNull());
    // The front desk's datasets find it under the program key and the window.
    EXPECT_EQ(count("JOGOK", "upper(Exe)=:Prg and JOGOKCSOPAZON = :W", {{"Prg", kKelvora}, {"W", window}}), 1);
}

TEST_F(ProcsRightsTest, RadioGroupItemsGetOneEntryEachWithTheirPosition) {
    const int window = registerWindow("Berleteladas", "Bérlet eladás", "KELVORA.EXE");
    QList<int> keys;
    const QStringList items = {"Készpénz", "Átutalás", "Hitel"};
    for (int i = 0; i < items.size(); ++i)
        keys << registerComponent(window, "Berleteladas", "RadioGroup1", "KELVORA.EXE", i, items[i]);
    // The set drops duplicates, so a repeated key, or several failed calls all returning 0, would
    // leave fewer than three.
    EXPECT_EQ(QSet<int>(keys.begin(), keys.end()).size(), 3);
    // Sorting by position lines row i up with items[i]. The query filters on the component name
    // alone, so it relies on no other RadioGroup1 being registered.
    const Rows rs = rows("select MEGNEV, BUTTONS from JOGOK where KOMPNAME = 'RadioGroup1' order by BUTTONS");
    // A fatal check, because the loop below indexes three rows.
    ASSERT_EQ(rs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rs[i]["BUTTONS"].toInt(), i);
        EXPECT_EQ(rs[i]["MEGNEV"].toString(), items[i]);
    }
}

TEST_F(ProcsRightsTest, GroupRightCarriesTheProgramOfItsEntryOncePerGroup) {
    const int window = registerWindow("Tanfolyamtagok", "Tanfolyam tagok", "ZOVOZA.EXE");
    // groupRight passes no program, so the EXE of the right row has to come from this entry. A
    // program other than kKelvora shows that it is taken over and not a fixed value.
    const int jog = registerComponent(window, "Tanfolyamtagok", "BitBtn11", "ZOVOZA.EXE");
    const int group = newGroup("Recepció");
    EXPECT_EQ(groupRight(jog, group, "F"), "T");
    const Row r = row("select * from ALKCSOPJOGOK where ALKCSOPAZON = :G", {{"G", group}});
    EXPECT_EQ(r["JOGOKAZON"].toInt(), jog);
    EXPECT_EQ(r["ENGEDELY"].toString(), "F");
    EXPECT_EQ(r["EXE"].toString(), "ZOVOZA.EXE");
    EXPECT_EQ(r["ALKAZON"].toInt(), anna);
    // The staff editor lists the rights without a row of the group as allowed; a second
    // row for the same entry would leave the answer to the order of the rows.
    EXPECT_EQ(groupRight(jog, group, "T"), "F");
    EXPECT_EQ(count("ALKCSOPJOGOK", "ALKCSOPAZON = :G", {{"G", group}}), 1);
}

struct FlagCase : NamedCase {
    bool rightExists;
    // Stands for the group in the group test and for the operator in the personal test.
    bool targetExists;
    // A right row for the same entry and target is written before the call under test.
    bool already;
    const char* expected;
};

class ProcsRightInsertTest : public ProcsRightsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ProcsRightInsertTest, GroupRightIsInsertedOnlyForAKnownEntryAndGroup) {
    const FlagCase& c = GetParam();
    const int window = registerWindow("Kassza", "Kassza", "KELVORA.EXE");
    const int jog = registerComponent(window, "Kassza", "BitBtn4", "KELVORA.EXE");
    const int group = newGroup("Pénztár");
    // The earlier row is written before the count is taken, so it belongs to the baseline and not
    // to the expected growth.
    if (c.already) groupRight(jog, group, "F");
    const int before = count("ALKCSOPJOGOK");
    // Adding 1000 stands for an unknown key, which presumes that no row owns the shifted number.
    EXPECT_EQ(groupRight(c.rightExists ? jog : jog + 1000, c.targetExists ? group : group + 1000, "F"), c.expected);
    // Starting from an empty table, "Inserted" goes from 0 to 1, while "AlreadyThere" starts at 1
    // and has to stay at 1.
    EXPECT_EQ(count("ALKCSOPJOGOK"), before + (QString(c.expected) == "T" ? 1 : 0));
}

TEST_P(ProcsRightInsertTest, PersonalRightIsInsertedOnlyForAKnownEntryAndOperator) {
    const FlagCase& c = GetParam();
    const int window = registerWindow("Kassza", "Kassza", "KELVORA.EXE");
    const int jog = registerComponent(window, "Kassza", "BitBtn4", "KELVORA.EXE");
    // The earlier row holds T and the attempt below brings F: a different value does not make the
    // second row acceptable.
    if (c.already) personalRight(jog, anna, "T");
    const int before = count("ALKJOGOK");
    EXPECT_EQ(personalRight(c.rightExists ? jog : jog + 1000, c.targetExists ? anna : anna + 1000, "F"), c.expected);
    EXPECT_EQ(count("ALKJOGOK"), before + (QString(c.expected) == "T" ? 1 : 0));
    // personalRight passes no program either, so EXE is checked against the entry's. Only the
    // inserting case gets here, and there anna has just this one row.
    if (QString(c.expected) == "T") {
        EXPECT_EQ(value("select EXE from ALKJOGOK where ALKAZON = :A", {{"A", anna}}).toString(), kKelvora);
    }
}

// Each case runs through both tests of the suite, group and personal, which makes eight tests.
INSTANTIATE_TEST_SUITE_P(Cases, ProcsRightInsertTest,
                         ::testing::Values(FlagCase{"Inserted", true, true, false, "T"},
                                           FlagCase{"UnknownEntry", false, true, false, "F"},
                                           FlagCase{"UnknownTarget", true, false, false, "F"},
                                           FlagCase{"AlreadyThere", true, true, true, "F"}),
                         CaseName());

TEST_F(ProcsRightsTest, FirstMembershipGivesRightsLaterOnesDoNot) {
    const int recepcio = newGroup("Recepció");
    const int konyha = newGroup("Konyha");
    EXPECT_EQ(join(anna, recepcio), "T");
    EXPECT_EQ(join(anna, konyha), "T");
    EXPECT_EQ(join(anna, recepcio), "F");        // already a member
    EXPECT_EQ(join(anna + 500, recepcio), "F");  // no such operator
    EXPECT_EQ(join(anna, konyha + 500), "F");    // no such group
    // The front desk lets in an operator with exactly one group whose rights apply.
    EXPECT_EQ(value("select count(*) from Alkcsoptagsag where Alkazon=:Alk and Jog='T'", {{"Alk", anna}}).toInt(), 1);
    // The count above shows that one membership applies; this shows that it is the first one made.
    EXPECT_EQ(
        value("select JOG from ALKCSOPTAGSAG where ALKAZON = :A and ALKCSOPAZON = :G", {{"A", anna}, {"G", recepcio}})
            .toString(),
        "T");
    // Four of the calls name anna. Two add a row, and the repeated and the unknown group add none.
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKAZON = :A", {{"A", anna}}), 2);
}

TEST_F(ProcsRightsTest, DeletedGroupTakesItsMembershipsAndRightsAlong) {
    const int window = registerWindow("Kassza", "Kassza", "KELVORA.EXE");
    const int jog = registerComponent(window, "Kassza", "BitBtn2", "KELVORA.EXE");
    const int gone = newGroup("Régi");
    // The second group gets the same membership and right as the first, so a deletion that ignored
    // the group key would show up in the last two counts.
    const int kept = newGroup("Új");
    join(anna, gone);
    join(anna, kept);
    groupRight(jog, gone, "F");
    groupRight(jog, kept, "F");
    call("PROC_ALKCSOP_TORLES", {{"MELYIK", gone}});
    EXPECT_EQ(count("ALKCSOP", "AZON = :G", {{"G", gone}}), 0);
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKCSOPAZON = :G", {{"G", gone}}), 0);
    EXPECT_EQ(count("ALKCSOPJOGOK", "ALKCSOPAZON = :G", {{"G", gone}}), 0);
    EXPECT_EQ(count("ALKCSOPTAGSAG", "ALKCSOPAZON = :G", {{"G", kept}}), 1);
    EXPECT_EQ(count("ALKCSOPJOGOK", "ALKCSOPAZON = :G", {{"G", kept}}), 1);
}

TEST_F(ProcsRightsTest, NewGroupIsActive) {
    const int group = newGroup("Éjszakás");
    const Row r = row("select * from ALKCSOP where AZON = :G", {{"G", group}});
    // newGroup passes no AKTIV, so the value has to be set on the database side.
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    EXPECT_EQ(r["ALKAZON"].toInt(), anna);
    // The staff program's group lists show it.
    EXPECT_EQ(count("ALKCSOP", "aktiv='T' and AZON = :G", {{"G", group}}), 1);
}

// ---------------------------------------------------------------------------
// The front desk's question for one component (CheckComponentRight).

struct Membership {
    bool jog;                         // the group's rights apply to the operator
    // An empty optional writes no row at all, which is not the same as a row that refuses.
    std::optional<QString> engedely;  // the group's right row for the component, if any
};

struct EngedelyCase : NamedCase {
    QList<Membership> memberships;     // in the order they were made
    // Two kinds of absence are kept apart: std::nullopt writes no row, while an engaged QVariant()
    // writes a row whose ENGEDELY is null. The first leaves the decision to the groups, the second
    // refuses.
    std::optional<QVariant> personal;  // the operator's own right row, if any
    QString registeredFor = kKelvora;  // program of the catalogue entry
    QString expected;
};

class ProcsEngedelyTest : public ProcsRightsTest, public ::testing::WithParamInterface<EngedelyCase> {};

// Each case becomes real rows before the question is asked once. Memberships are created in list
// order, because the expected answers depend on which came later.
TEST_P(ProcsEngedelyTest, AnswersAsTheRightsAreAppliedToTheFrontDesk) {
    const EngedelyCase& c = GetParam();
    const int window = registerWindow("Kassza", "Kassza", c.registeredFor);
    const int jog = registerComponent(window, "Kassza", "BitBtn2", c.registeredFor);
    // Another component of the same window, refused to everyone: must not leak into the answer.
    const int other = registerComponent(window, "Kassza", "BitBtn4", c.registeredFor);
    int n = 0;
    for (const Membership& m : c.memberships) {
        const int group = newGroup(QStringLiteral("Csoport %1").arg(++n));
        ASSERT_EQ(join(anna, group), "T");
        // Joining sets JOG to T for the first membership only, so the flag is overwritten to reach
        // the other combinations, such as two memberships that both apply.
        exec("update ALKCSOPTAGSAG set JOG = :J where ALKAZON = :A and ALKCSOPAZON = :G",
             {{"J", m.jog ? "T" : "F"}, {"A", anna}, {"G", group}});
        if (m.engedely) {
            // Fatal, because a row that failed to go in would look like "no row" and could produce
            // the expected T for the wrong reason.
            ASSERT_EQ(groupRight(jog, group, *m.engedely), "T");
        }
        groupRight(other, group, "F");
    }
    if (c.personal) {
        ASSERT_EQ(personalRight(jog, anna, *c.personal), "T");
    }
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), c.expected);
}

// The expected answers follow one order: the personal row if there is one, else the latest
// membership with JOG = T whose group has a row, else T. In "LaterGroupWithoutRowLeavesEarlier"
// the second group has no row, so the first one's F stands. Within a row only T grants; X and null
// both refuse. In "OtherProgramsEntryDoesNotCount" group and operator both say F, yet the answer
// is T because the entry belongs to another program.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProcsEngedelyTest,
    ::testing::Values(
        EngedelyCase{"NoRightRowsAllow", {{true, std::nullopt}}, std::nullopt, kKelvora, "T"},
        EngedelyCase{"NoGroupAtAllAllows", {}, std::nullopt, kKelvora, "T"},
        EngedelyCase{"GroupRefuses", {{true, QStringLiteral("F")}}, std::nullopt, kKelvora, "F"},
        EngedelyCase{"GroupGrants", {{true, QStringLiteral("T")}}, std::nullopt, kKelvora, "T"},
        EngedelyCase{"PersonalGrantWinsOverGroup", {{true, QStringLiteral("F")}}, QVariant("T"), kKelvora, "T"},
        EngedelyCase{"PersonalRefusalWinsOverGroup", {{true, QStringLiteral("T")}}, QVariant("F"), kKelvora, "F"},
        EngedelyCase{"PersonalRefusalWithoutGroup", {}, QVariant("F"), kKelvora, "F"},
        EngedelyCase{"MembershipWithoutJogIsIgnored", {{false, QStringLiteral("F")}}, std::nullopt, kKelvora, "T"},
        EngedelyCase{"LaterMembershipWinsGrant",
                     {{true, QStringLiteral("F")}, {true, QStringLiteral("T")}},
                     std::nullopt,
                     kKelvora,
                     "T"},
        EngedelyCase{"LaterMembershipWinsRefusal",
                     {{true, QStringLiteral("T")}, {true, QStringLiteral("F")}},
                     std::nullopt,
                     kKelvora,
                     "F"},
        EngedelyCase{"LaterGroupWithoutRowLeavesEarlier",
                     {{true, QStringLiteral("F")}, {true, std::nullopt}},
                     std::nullopt,
                     kKelvora,
                     "F"},
        EngedelyCase{"OnlyTGrants", {{true, QStringLiteral("X")}}, std::nullopt, kKelvora, "F"},
        EngedelyCase{"EmptyPersonalRefuses", {{true, QStringLiteral("T")}}, QVariant(), kKelvora, "F"},
        EngedelyCase{"OtherProgramsEntryDoesNotCount",
                     {{true, QStringLiteral("F")}},
                     QVariant("F"),
                     QStringLiteral("ZOVOZA.EXE"),
                     "T"}),
    CaseName());

TEST_F(ProcsRightsTest, UnknownOperatorIsRefusedEverything) {
    // Nothing is registered in this test, and an existing operator is allowed a component that has
    // no entry. The F therefore comes from the operator being unknown.
    EXPECT_EQ(allowed(anna + 900, "Kassza", "BitBtn2"), "F");
    // ALKAZON is left out altogether, and a missing operator has to be refused like an unknown
    // one.
    EXPECT_EQ(call("PROC_KOMPONENS_ENGEDELY", {{"FORMNAME", "Kassza"}, {"KOMPNAME", "BitBtn2"}})["ENGEDELY"], "F");
}

TEST_F(ProcsRightsTest, RightRowsOfAnotherProgramAreIgnored) {
    // Rows that name a front-desk entry but carry another program's key are skipped
    // when the front desk applies its rights, so they do not decide here either.
    const int window = registerWindow("Kassza", "Kassza", kKelvora);
    const int jog = registerComponent(window, "Kassza", "BitBtn2", kKelvora);
    const int group = newGroup("Recepció");
    join(anna, group);
    groupRight(jog, group, "F");
    personalRight(jog, anna, "F");
    // Rights take their program from the entry, so a mismatch has to be forced afterwards. Both
    // tables are changed, since either F left under the front desk's key would still refuse.
    exec("update ALKCSOPJOGOK set EXE = 'VADUV.EXE'");
    exec("update ALKJOGOK set EXE = 'VADUV.EXE'");
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), "T");
}

TEST_F(ProcsRightsTest, WindowAndComponentNamesMatchExactly) {
    const int window = registerWindow("Kassza", "Kassza", kKelvora);
    const int jog = registerComponent(window, "Kassza", "BitBtn2", kKelvora);
    personalRight(jog, anna, "F");
    // Shows that the refusal is in force, without which the two T answers below would prove
    // nothing.
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), "F");
    // "BitBtn20" begins with "BitBtn2", so a prefix comparison would wrongly carry the refusal
    // over.
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn20"), "T");
    EXPECT_EQ(allowed(anna, "Kassza2", "BitBtn2"), "T");
}

TEST_F(ProcsRightsTest, RadioGroupIsAllowedOnlyWhenEveryItemIs) {
    const int window = registerWindow("Berleteladas", "Bérlet eladás", kKelvora);
    // Both items share form and component name and differ in position, so one question covers two
    // entries while each right is written to a single key.
    const int first = registerComponent(window, "Berleteladas", "RadioGroup1", kKelvora, 0, "Készpénz");
    const int second = registerComponent(window, "Berleteladas", "RadioGroup1", kKelvora, 1, "Hitel");
    personalRight(first, anna, "T");
    // The second item has no right row yet and counts as allowed, so the whole group is.
    EXPECT_EQ(allowed(anna, "Berleteladas", "RadioGroup1"), "T");
    personalRight(second, anna, "F");
    // One refused item is enough, although the first still has its personal T.
    EXPECT_EQ(allowed(anna, "Berleteladas", "RadioGroup1"), "F");
}

TEST_F(ProcsRightsTest, RightsTakenBackAreAllowedAgain) {
    const int window = registerWindow("Kassza", "Kassza", kKelvora);
    const int jog = registerComponent(window, "Kassza", "BitBtn2", kKelvora);
    const int group = newGroup("Recepció");
    join(anna, group);
    groupRight(jog, group, "F");
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), "F");
    // The staff editor's lower arrow: the group's refusal is deleted by its key.
    const int key = value("select AZON from ALKCSOPJOGOK where ALKCSOPAZON = :G", {{"G", group}}).toInt();
    // Removing the row also clears the way for the same right to be written again below, since a
    // second row for one entry and group is refused.
    call("PROC_ALKCSOPJOGOK_TORLES", {{"MELYIK", key}});
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), "T");
    // Leaving the group takes its rights away too.
    groupRight(jog, group, "F");
    // anna has joined a single group, so filtering by operator is enough to find the membership.
    const int membership = value("select AZON from ALKCSOPTAGSAG where ALKAZON = :A", {{"A", anna}}).toInt();
    call("PROC_ALKCSOPTAGSAG_TORLES", {{"MELYIK", membership}});
    // The test leaves the group's F row in place, so the T has to come from the membership being
    // gone.
    EXPECT_EQ(allowed(anna, "Kassza", "BitBtn2"), "T");
}

}  // namespace
