// Member groups as the front desk keeps them: the group editor with its new-group and
// add-member dialogs, the member editor's group dialog, and the pool board's group entry,
// which routes each member's code in name order on the pool tab only.
#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/FrontDeskTabs.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "frontdesk/members/MemberGroups.h"
#include "frontdesk/members/Tagokcsopbelepes.h"
#include "frontdesk/members/Tagokcsopfelvetel.h"
#include "frontdesk/members/Tagokcsopmodosit.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel.h"
#include "frontdesk/members/Tagokcsoptagsagfelvetel2.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "shared/WindowRegistry.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;
using testsupport::Row;

namespace {

// The group editor's controls, by their designer names.
constexpr char kGroupEditorGroup[] = "DBLookupComboBox1";
// The new group's.
constexpr char kNewGroupName[] = "Edit1";
// Designer names repeat between windows ("Edit1" is both the new group's name and the add-member
// code), so each lookup passes the window along with the name.
constexpr char kNewGroupRemark[] = "Edit2";
// Adding a member to the group.
constexpr char kGroupAddMemberCode[] = "Edit1";
// The member editor's group dialog.
constexpr char kMembershipGroup[] = "DBLookupComboBox1";
// The group entry's.
constexpr char kGroupEntryGroup[] = "DBLookupComboBox1";
constexpr char kGroupEntryEnter[] = "BitBtn1";

// Sets up two groups, two active members and one inactive member, then builds the group editor and
// its two dialogs on one shared data module. The windows work on the current records of that
// module's datasets, so a test chooses the member or group by moving a dataset or by driving a
// control.
class MemberGroupsTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness());
        anna = member("Kovács Anna", "1000000001", "T");
        bela = member("Nagy Béla", "1000000002", "T");
        rita = member("Szabó Rita", "1000000003", "F");
        swimmers = group("Úszó osztály");
        yoga = group("Jóga csoport");
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Tagok").open();
        dm->dataset("Tagokcsop").open();
        // The editor opens on the dataset's current group, so the tests start with the swimmers
        // although the other group comes first by name.
        dm->dataset("Tagokcsop").locate("AZON", swimmers);
        frontdesktest::ProvideSession(windows, *dm);
        newGroup = std::make_unique<TTagokcsopfelvetel>(*dm, windows);
        addMember = std::make_unique<TTagokcsoptagsagfelvetel2>(*dm, windows, registry);
        editor = std::make_unique<TTagokcsopmodosit>(*dm, windows);
        // The editor gets plain pointers; the fixture keeps ownership of both dialogs.
        editor->setDialogs(newGroup.get(), addMember.get());
    }
    // The editor goes first because it points to the dialogs, and the module goes after all three
    // windows because they were built on it. All of this happens before the base class tears down.
    void TearDown() override {
        editor.reset();
        addMember.reset();
        newGroup.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    int member(const char* name, const char* code, const char* active) {
        return insert("TAGOK", {{"NEV", name}, {"EAN", code}, {"AKTIV", active}, {"ALKAZON", 1}});
    }
    int group(const char* name) { return insert("TAGOKCSOP", {{"MEGNEV", name}, {"ALKAZON", 1}}); }
    // Returns the key of the membership row itself, not that of the member or the group. Nothing
    // here prevents a second row for the same pair.
    int membership(int m, int g) {
        return insert("TAGOKCSOPTAGSAG", {{"TAGOKAZON", m}, {"TAGOKCSOPAZON", g}, {"ALKAZON", 1}});
    }
    // The names the editor's grid lists, in its order.
    QStringList listed() {
        QStringList names;
        db::Dataset& d = editor->members();
        // Rows are read by index, so the helper needs no stepping through the current record.
        for (int r = 0; r < d.recordCount(); ++r) names << d.value(r, d.fieldIndex("NEV")).toString();
        return names;
    }
    int memberships(int g) { return count("TAGOKCSOPTAGSAG", "TAGOKCSOPAZON = :G", {{"G", g}}); }

    int op = 0, anna = 0, bela = 0, rita = 0, swimmers = 0, yoga = 0;
    // The registries are declared before the windows that receive them, so they are also destroyed
    // after them.
    ui::WindowRegistry windows;
    CodeFieldRegistry registry;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TTagokcsopfelvetel> newGroup;
    std::unique_ptr<TTagokcsoptagsagfelvetel2> addMember;
    std::unique_ptr<TTagokcsopmodosit> editor;
};

TEST_F(MemberGroupsTest, TheEditorListsTheGroupsButTheDayTicketOneAndTheMembersByName) {
    membership(bela, swimmers);
    membership(rita, swimmers);  // inactive, still a member
    membership(anna, yoga);
    editor->show();
    QStringList groups;
    for (int i = 0; i < widget<ui::DBLookupComboBox>(kGroupEditorGroup, editor.get())->count(); ++i)
        groups << widget<ui::DBLookupComboBox>(kGroupEditorGroup, editor.get())->itemText(i);
    // The swimmers were inserted first, so this order comes from the names. The table also holds
    // group 1, which must not appear.
    EXPECT_EQ(groups, QStringList({"Jóga csoport", "Úszó osztály"}));
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kGroupEditorGroup, editor.get())->currentText(), "Úszó osztály");
    EXPECT_EQ(listed(), QStringList({"Nagy Béla", "Szabó Rita"}));
    widget<ui::DBLookupComboBox>(kGroupEditorGroup, editor.get())->setCurrentIndex(0);
    // Qt sends the combo box's activated signal only for a user's choice, not for
    // setCurrentIndex(), so the test calls the handler itself.
    editor->GroupChosen();
    EXPECT_EQ(listed(), QStringList{"Kovács Anna"});
    editor->onExitClicked();
}

TEST_F(MemberGroupsTest, ANewGroupIsStoredAndTheEditorKeepsItsGroup) {
    editor->show();
    newGroup->show();
    widget<QLineEdit>(kNewGroupName, newGroup.get())->setText(QStringLiteral("Iskola 3.b"));
    widget<QLineEdit>(kNewGroupRemark, newGroup.get())->setText(QStringLiteral("szerdai úszás"));
    newGroup->onOkClicked();
    EXPECT_FALSE(newGroup->isVisible());
    const Row g = row("select * from TAGOKCSOP where MEGNEV = 'Iskola 3.b'");
    EXPECT_EQ(g["MEGJEGY"].toString(), "szerdai úszás");
    // The new group must carry the operator the "Alk" dataset stands on; the fixture's own rows
    // are written with a fixed 1 instead.
    EXPECT_EQ(g["ALKAZON"].toInt(), op);
    EXPECT_EQ(committedValue("select count(*) from TAGOKCSOP where MEGNEV = 'Iskola 3.b'").toInt(), 1);
    // Storing the new group must not move the shared dataset, or the editor behind the dialog
    // would switch to another group.
    EXPECT_EQ(dm->dataset("Tagokcsop").field("AZON").toInt(), swimmers);
    editor->onExitClicked();
}

TEST_F(MemberGroupsTest, ANewGroupWithoutANameIsRefusedAndTheTextStays) {
    newGroup->show();
    widget<QLineEdit>(kNewGroupRemark, newGroup.get())->setText(QStringLiteral("megjegyzés"));
    newGroup->onOkClicked();
    EXPECT_TRUE(newGroup->isVisible());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kRequiredMissingMessage});
    EXPECT_EQ(widget<QLineEdit>(kNewGroupRemark, newGroup.get())->text(), "megjegyzés");
    // The three are the two groups from SetUp and group 1, which the database already has.
    EXPECT_EQ(count("TAGOKCSOP"), 3);
    newGroup->reject();
}

TEST_F(MemberGroupsTest, AMemberReadByCodeJoinsTheGroupEvenASecondTime) {
    editor->show();
    addMember->show();
    // A scanner on a Hungarian keyboard gives 'Ö' for '0'.
    widget<QLineEdit>(kGroupAddMemberCode, addMember.get())->setText(QStringLiteral("1ÖÖÖÖÖÖÖÖ2"));
    // The eight 'Ö' become zeros, giving 1000000002, which is Béla's code. The dialog then clears
    // the field for the next reading and moves "Tagok" to him.
    addMember->ProcessCodeField();
    EXPECT_TRUE(widget<QLineEdit>(kGroupAddMemberCode, addMember.get())->text().isEmpty());
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), bela);
    addMember->onOkClicked();
    EXPECT_FALSE(addMember->isVisible());
    // No code is read this time: "Tagok" still stands on Béla, so OK stores the same pair again.
    // Duplicate memberships are accepted, and the list shows one line for each.
    addMember->show();
    addMember->onOkClicked();
    editor->ListGroupMembers();
    EXPECT_EQ(listed(), QStringList({"Nagy Béla", "Nagy Béla"}));
    EXPECT_EQ(
        committedValue(QStringLiteral("select count(*) from TAGOKCSOPTAGSAG where TAGOKAZON = %1").arg(bela)).toInt(),
        2);
    editor->onExitClicked();
}

TEST_F(MemberGroupsTest, ACodeOfNoMemberSaysSoAndKeepsTheMemberChosen) {
    // Standing on a known member first makes it visible that a failed lookup leaves the dataset
    // where it was.
    dm->dataset("Tagok").locate("AZON", anna);
    addMember->show();
    widget<QLineEdit>(kGroupAddMemberCode, addMember.get())->setText(QStringLiteral("9999999999"));
    addMember->ProcessCodeField();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kNoMemberWithCode});
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), anna);
    addMember->reject();
}

TEST_F(MemberGroupsTest, RemovingAMemberAndDeletingAGroup) {
    const int kept = membership(anna, swimmers);
    membership(bela, swimmers);
    editor->show();
    ASSERT_EQ(listed(), QStringList({"Kovács Anna", "Nagy Béla"}));
    // The list is in name order, so index 1 is Béla and the row that remains must be Anna's.
    editor->members().setCurrentIndex(1);
    // The answer has to be queued before the click, because the handler asks its question and uses
    // the reply within the same call.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    editor->onRemoveMemberClicked();
    EXPECT_EQ(listed(), QStringList{"Kovács Anna"});
    EXPECT_EQ(committedValue("select count(*) from TAGOKCSOPTAGSAG").toInt(), 1);

    // Answering No must leave the group in place; the same click is then repeated with Yes.
    ui::Messages::queueAnswer(ui::Answer::No);
    editor->onDeleteGroupClicked();
    EXPECT_EQ(count("TAGOKCSOP", "AZON = :G", {{"G", swimmers}}), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    editor->onDeleteGroupClicked();
    EXPECT_EQ(count("TAGOKCSOP", "AZON = :G", {{"G", swimmers}}), 0);
    // Deleting the group takes its memberships with it, here the one Anna still had.
    EXPECT_EQ(count("TAGOKCSOPTAGSAG", "AZON = :K", {{"K", kept}}), 0);
    // The editor stands on the first group left and lists its members, not the deleted group's.
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kGroupEditorGroup, editor.get())->currentText(), "Jóga csoport");
    // The yoga group never got a member, so a name here could only be left over from the deleted
    // group.
    EXPECT_TRUE(listed().isEmpty());
    editor->onExitClicked();
}

TEST_F(MemberGroupsTest, TheMemberEditorsGroupDialogPutsTheMemberIntoTheChosenGroup) {
    TTagokcsoptagsagfelvetel dialog(*dm, windows);
    dm->dataset("Tagok").locate("AZON", anna);
    // Opened while the table is still empty, so the single record counted at the end shows that
    // the dialog refreshed this dataset after storing.
    dm->dataset("Tagokcsoptagsag").open();
    dialog.show();
    // The index is looked up by text, so the test does not depend on where the group stands in the
    // list.
    widget<ui::DBLookupComboBox>(kMembershipGroup, &dialog)
        ->setCurrentIndex(widget<ui::DBLookupComboBox>(kMembershipGroup, &dialog)->findText("Jóga csoport"));
    dialog.onOkClicked();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(memberships(yoga), 1);
    EXPECT_EQ(value("select TAGOKAZON from TAGOKCSOPTAGSAG").toInt(), anna);
    // The member editor's list shows the new membership.
    EXPECT_EQ(dm->dataset("Tagokcsoptagsag").recordCount(), 1);
}

// Group 1 belongs to the day-ticket buyers: no member joins it and it is never deleted;
// without a group or a member nothing is stored either.
struct RefusedCase : NamedCase {
    int group;  // 1, or 0 for none
    bool withMember;
    QString message;
};

// The parameter interface is added to the ordinary fixture, so each refusal runs against the same
// members, groups and module as the tests above.
class MemberGroupRefusals : public MemberGroupsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MemberGroupRefusals, SayWhyAndStoreNothing) {
    // The cases become addMember(anna, 1, op), addMember(anna, 0, op) and addMember(0, 2, op). A
    // key of 0 stands for nothing chosen, and each call breaks just one rule, so the message can
    // be tied to its cause.
    const bool added = MemberGroups(*dm).addMember(GetParam().withMember ? anna : 0, GetParam().group, op);
    EXPECT_FALSE(added);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{GetParam().message});
    EXPECT_EQ(count("TAGOKCSOPTAGSAG"), 0);
}

INSTANTIATE_TEST_SUITE_P(Refusals, MemberGroupRefusals,
                         ::testing::Values(RefusedCase{{"DayTicketGroup"}, 1, true, kDayTicketGroupTakesNoMember},
                                           RefusedCase{{"NoGroup"}, 0, true, kNoGroupChosen},
                                           RefusedCase{{"NoMember"}, 2, false, kNoMemberChosen}),
                         CaseName());

TEST_F(MemberGroupsTest, TheDayTicketGroupIsNeverDeleted) {
    // Besides the false result, exactly one text may be shown, the refusal itself, and the row
    // must survive.
    EXPECT_FALSE(MemberGroups(*dm).deleteGroup(1));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kDayTicketGroupNotDeletable});
    EXPECT_EQ(count("TAGOKCSOP", "AZON = 1"), 1);
}

// The group entry on the pool tab: each member's code routed from the "Főmenü" code field,
// by name, with the pool board's day, as an entry and never from a booking.
class GroupEntryTest : public MemberGroupsTest {
protected:
    // The memberships are inserted as Béla, Rita, Anna, so routing in insertion order would not
    // pass for name order. The pass entry and day ticket are recording doubles that write their
    // calls into one log.
    void SetUp() override {
        MemberGroupsTest::SetUp();
        membership(bela, swimmers);
        membership(rita, swimmers);
        membership(anna, swimmers);
        passEntry = std::make_unique<frontdesktest::RecordingPassEntry>(log);
        dayTicket = std::make_unique<frontdesktest::RecordingDayTicket>(log);
        RoutingTargets targets;
        // The targets are plain pointers, so the doubles must live as long as the router that uses
        // them.
        targets.passEntry = passEntry.get();
        targets.dayTicket = dayTicket.get();
        view.tab = TabUszas;
        router = std::make_unique<CodeRouter>(db(), view, targets);
        entry = std::make_unique<TTagokcsopbelepes>(*dm);
        // The lambda reads poolDay each time it is called, so a test can change the day after
        // setup without routing again.
        entry->setRouting(*router, view, [this]() -> std::optional<QDate> { return poolDay; });
    }
    // The entry window refers to the router and to the module, so it goes first, then the router;
    // the base class then releases the module.
    void TearDown() override {
        entry.reset();
        router.reset();
        MemberGroupsTest::TearDown();
    }
    // Keeps the log lines containing this call, in the order they were made, so the result shows
    // both who was routed and in which order.
    QStringList routed() const { return log.calls.filter("LoadValidPasses"); }

    // Declared before the doubles that write to it, so it is destroyed after them.
    frontdesktest::CallLog log;
    std::unique_ptr<frontdesktest::RecordingPassEntry> passEntry;
    std::unique_ptr<frontdesktest::RecordingDayTicket> dayTicket;
    frontdesktest::FakeFrontDesk view;
    std::unique_ptr<CodeRouter> router;
    std::unique_ptr<TTagokcsopbelepes> entry;
    // An empty value stands for the pool field being switched off.
    std::optional<QDate> poolDay = QDate(2026, 12, 15);
};

TEST_F(GroupEntryTest, EveryMemberIsRoutedInNameOrderWithThePoolDay) {
    entry->show();
    EXPECT_EQ(widget<ui::TAutosizeDBGrid>("AutosizeDBGrid1", entry.get())->model()->rowCount(), 3);
    ASSERT_TRUE(widget<QPushButton>(kGroupEntryEnter, entry.get())->isEnabled());
    entry->onEnterClicked();
    // The inactive member is routed too: the pass entry treats his code as nobody's.
    EXPECT_EQ(routed(), QStringList({"pass.LoadValidPasses(5,1000000001,2026-12-15)",
                                     "pass.LoadValidPasses(5,1000000002,2026-12-15)",
                                     "pass.LoadValidPasses(5,1000000003,2026-12-15)"}));
    // Group entry counts as a direct entry, so no pass entry may be marked as coming from a
    // booking.
    EXPECT_EQ(log.calls.filter("SetFromBooking(1)").size(), 0);
    EXPECT_EQ(log.calls.filter("pass.ShowModal").size(), 3);
    // The code handed over for the last member must not be left behind in the front desk's view.
    EXPECT_TRUE(view.handOver.isEmpty());
    EXPECT_FALSE(entry->isVisible());
    // The button has to be usable again after the run, as the same window object is shown for
    // later groups.
    EXPECT_TRUE(widget<QPushButton>(kGroupEntryEnter, entry.get())->isEnabled());
}

// A member whose entry fails (the operator cancelled, the database refused) does not stop
// the members after him.
TEST_F(GroupEntryTest, AFailedMemberDoesNotStopTheOthers) {
    // Fails on its first showing only, which by name order is Anna's, and works normally for the
    // two members after her.
    class FailingOnce : public frontdesktest::RecordingPassEntry {
    public:
        using RecordingPassEntry::RecordingPassEntry;
        void ShowModal() override {
            // The base call comes before the throw so that the failed showing is logged too and
            // counts among the three expected below.
            RecordingPassEntry::ShowModal();
            if (++shown == 1) throw db::DbError(QStringLiteral("Hiba"), 0, 0, QStringLiteral("teszt"));
        }
        int shown = 0;
    };
    // Replacing the double destroys the one the current router points to. A new router is
    // therefore built and handed to the entry window before anything is routed.
    passEntry = std::make_unique<FailingOnce>(log);
    RoutingTargets targets;
    targets.passEntry = passEntry.get();
    targets.dayTicket = dayTicket.get();
    router = std::make_unique<CodeRouter>(db(), view, targets);
    entry->setRouting(*router, view, [this]() -> std::optional<QDate> { return poolDay; });
    entry->show();
    entry->onEnterClicked();
    EXPECT_EQ(log.calls.filter("pass.ShowModal").size(), 3);
    // One failure gives one message; the two successful entries add none.
    EXPECT_EQ(ui::Messages::shownTexts().size(), 1);
}

TEST_F(GroupEntryTest, OnAnotherTabOrWithThePoolFieldOffNobodyIsEntered) {
    // The two conditions are tried one at a time: first the wrong tab with a day set, then the
    // right tab without a day. In both runs the window is confirmed as usual, and the empty log
    // and message list at the end cover both.
    view.tab = TabSzoli;
    entry->show();
    entry->onEnterClicked();
    EXPECT_FALSE(entry->isVisible());
    view.tab = TabUszas;
    poolDay.reset();
    entry->show();
    entry->onEnterClicked();
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(GroupEntryTest, AnEmptyGroupCannotBeEntered) {
    // The yoga group has no members, so the window opens with nobody to enter and its button off.
    dm->dataset("Tagokcsop").locate("AZON", yoga);
    entry->show();
    EXPECT_FALSE(widget<QPushButton>(kGroupEntryEnter, entry.get())->isEnabled());
    widget<ui::DBLookupComboBox>(kGroupEntryGroup, entry.get())
        ->setCurrentIndex(widget<ui::DBLookupComboBox>(kGroupEntryGroup, entry.get())->findText("Úszó osztály"));
    // Called by hand after the index change, as in the editor test; the button must follow the
    // newly chosen group without the window being reopened.
    entry->GroupChosen();
    EXPECT_TRUE(widget<QPushButton>(kGroupEntryEnter, entry.get())->isEnabled());
    entry->reject();
}

}  // namespace
