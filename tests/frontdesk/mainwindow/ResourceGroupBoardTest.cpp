// The three resource-group boards ("Szoli - Szauna", "Fallabda", "Masszázs") on the main
// window over fixture groups and bookings: a day's items, lists, counts and colours; the
// group display rules; "-" with its back-dating rule; "B" for members, day-ticket buyers and
// rows already entered; "T"; the code field's hand-over; picking a group or a day; the
// called-back tick; the business-unit switch.
#include "core/CodeFieldRegistry.h"
#include "core/Egysegvaltas.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "database/Dataset.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/ResourceGroupBoard.h"
#include "frontdesk/mainwindow/ResourceGroupRules.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/RequiredFields.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/RecordingDoubles.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace kelvora;
using namespace mainwindowtest;
using testsupport::Row;

namespace {

// ---- rules without a window ----

struct ColourCase : NamedCase {
    // The three flags stand in the order entered, coupon, free, as the rows of the table show. A
    // test row therefore reads {true, false, true} for somebody entered free without a coupon.
    BookingRowState row;
    bool selected;
    QColor expected;
};

class ResourceColourRule : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ResourceColourRule, FollowsEntryCouponFreeAndSelection) {
    EXPECT_EQ(ResourceBookingColour(GetParam().row, GetParam().selected), GetParam().expected);
}

// The rows fix an order of precedence. Without an entry the coupon and free flags have no effect
// and the row stays grey; with an entry the coupon wins over free, so {true, true, true} gives
// aqua and not lime. Selection replaces the blue of an entered row.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResourceColourRule,
    ::testing::Values(ColourCase{{"BookedOnlyGrey"}, {false, false, false}, false, QColor(128, 128, 128)},
                      // a day-ticket buyer's booking is drawn like every other booking
                      ColourCase{{"BookedWithFlagsStillGrey"}, {false, true, true}, false, QColor(128, 128, 128)},
                      ColourCase{{"EnteredBlue"}, {true, false, false}, false, QColor(0, 0, 255)},
                      ColourCase{{"CouponAqua"}, {true, true, false}, false, QColor(0, 255, 255)},
                      ColourCase{{"FreeLime"}, {true, false, true}, false, QColor(0, 255, 0)},
                      ColourCase{{"CouponAndFreeAqua"}, {true, true, true}, false, QColor(0, 255, 255)},
                      ColourCase{{"SelectedFuchsia"}, {true, false, false}, true, QColor(255, 0, 255)}),
    CaseName());

struct CellCase : NamedCase {
    const char* field;
    QVariant value;
    const char* expected;
};

class ResourceBookingCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ResourceBookingCell, TimesLoseTheirSeconds) {
    EXPECT_EQ(BookingCellText(QLatin1String(GetParam().field), GetParam().value),
              QString::fromUtf8(GetParam().expected));
}

// The hour has no leading zero, so 9:30 is expected and not 09:30, while the minutes keep theirs,
// as in 10:05. A null time gives an empty text, and other columns pass through as plain text.
INSTANTIATE_TEST_SUITE_P(Rows, ResourceBookingCell,
                         ::testing::Values(CellCase{{"MorningFrom"}, "TOL", QTime(9, 30), "9:30"},
                                           CellCase{{"LateUntil"}, "IG", QTime(10, 5), "10:05"},
                                           CellCase{{"NullTime"}, "TOL", QVariant(), ""},
                                           CellCase{{"NameUntouched"}, "NEV", "Kiss Ádám", "Kiss Ádám"},
                                           CellCase{{"Number"}, "ALKALOM", 7, "7"}),
                         CaseName());

// The vector may hold fewer items than maxItems, which is how a missing database row is described.
// The visible array always has four places because the board has four boxes.
struct ItemsCase : NamedCase {
    std::vector<GroupItem> items;
    int maxItems;
    std::array<int, 4> visible;  // 1 shown, 0 hidden, -1 left as it was
    bool anyActive;
    int firstShown;
};

class ResourceGroupItems : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(ResourceGroupItems, ShowsActiveItemsUpToTheMaximum) {
    const ItemsCase& c = GetParam();
    const GroupItemsShown shown = ShowGroupItems(c.items, c.maxItems);
    // Stands for the boxes before the group is applied, all of them shown. Places without a
    // verdict keep this true, so the first shown item is worked out from old and new state
    // together.
    std::array<bool, 4> after{true, true, true, true};
    for (int i = 0; i < 4; ++i) {
        const int expected = c.visible[i];
        if (expected < 0) {
            EXPECT_FALSE(shown.visible[i].has_value()) << i;
        } else {
            // The fatal check has to come before the dereference below, because reading an empty
            // optional is undefined.
            ASSERT_TRUE(shown.visible[i].has_value()) << i;
            EXPECT_EQ(*shown.visible[i], expected == 1) << i;
            after[i] = expected == 1;
        }
    }
    EXPECT_EQ(shown.anyActive, c.anyActive);
    // For a group with all four items inactive the result is 4, not 0, so the number alone does
    // not tell whether a box is shown. That is what anyActive is for.
    EXPECT_EQ(FirstShownItem(after), c.firstShown);
}

// The text is the same in both, since these cases look only at the active flag.
const GroupItem on{true, "x"};
const GroupItem off{false, "x"};
// In MaximumTwo the first two places get a verdict, hidden and shown, and the last two get none;
// the state becomes {false, true, true, true} and the first shown item is 2. In MissingRowHidden
// the maximum is 4 but only two items exist, so places three and four are actively hidden.
INSTANTIATE_TEST_SUITE_P(Rows, ResourceGroupItems,
                         ::testing::Values(ItemsCase{{"AllActive"}, {on, on, on, on}, 4, {1, 1, 1, 1}, true, 1},
                                           ItemsCase{{"AllInactive"}, {off, off, off, off}, 4, {0, 0, 0, 0}, false, 4},
                                           ItemsCase{
                                               {"OnlyThreeAndFour"}, {off, off, on, on}, 4, {0, 0, 1, 1}, true, 3},
                                           ItemsCase{{"OnlyFour"}, {off, off, off, on}, 4, {0, 0, 0, 1}, true, 4},
                                           // boxes above the maximum keep what the group before gave them
                                           ItemsCase{{"MaximumTwo"}, {off, on}, 2, {0, 1, -1, -1}, true, 2},
                                           ItemsCase{{"MissingRowHidden"}, {on, on}, 4, {1, 1, 0, 0}, true, 1}),
                         CaseName());

// A null pointer in right means a right that is not set in the database, which is a different case
// from the empty string.
struct BackDateCase : NamedCase {
    const char* right;
    int dayOffset;
    bool refused;
};

class ResourceBackDatedDelete : public ::testing::TestWithParam<BackDateCase> {};

TEST_P(ResourceBackDatedDelete, NeedsTheRightOnlyBeforeToday) {
    // The rule receives today as an argument, so a fixed date keeps the cases independent of the
    // day the tests run.
    const QDate today(2026, 5, 10);
    // The null pointer must become a null QVariant here; converting it to a string would lose the
    // difference between a right not set and an empty one.
    const QVariant right = GetParam().right ? QVariant(QString::fromLatin1(GetParam().right)) : QVariant();
    EXPECT_EQ(BackDatedDeleteRefused(right, today.addDays(GetParam().dayOffset), today), GetParam().refused);
}

// Only "T" allows a past day: offset -1 gives 9 May, which is refused for "F", for an empty right
// and for one not set. Offsets 0 and 1 pass even without the right.
INSTANTIATE_TEST_SUITE_P(Rows, ResourceBackDatedDelete,
                         ::testing::Values(BackDateCase{{"TodayWithoutRight"}, "F", 0, false},
                                           BackDateCase{{"TomorrowWithoutRight"}, "F", 1, false},
                                           BackDateCase{{"YesterdayWithoutRight"}, "F", -1, true},
                                           BackDateCase{{"YesterdayWithRight"}, "T", -1, false},
                                           BackDateCase{{"YesterdayRightNotSet"}, nullptr, -1, true},
                                           BackDateCase{{"YesterdayRightEmpty"}, "", -1, true},
                                           BackDateCase{{"TodayRightEmpty"}, "", 0, false}),
                         CaseName());

// ---- the boards in the main window ----

class RecordingBoardActions : public BusinessUnitSwitch, public TrainerEntryBoxes {
public:
    // Both interfaces write into one list, so a test sees the unit switch and the trainer boxes as
    // a single sequence of calls.
    void switchBusinessUnit() override { calls << QStringLiteral("unit"); }
    void SetTrainerAllowed(bool allowed) override {
        calls << (allowed ? QStringLiteral("trainer") : QStringLiteral("no trainer"));
    }
    QStringList calls;
};

// Plays the search window without opening one. The test sets confirm and code beforehand; the code
// can be read even after a search that was not confirmed, so it is up to the board to look at the
// result first.
class RecordingSearch : public MemberSearch {
public:
    bool searchMember() override {
        ++shown;
        return confirm;
    }
    QString chosenMemberCode() const override { return code; }
    int shown = 0;
    bool confirm = false;
    QString code;
};

// One board's fixture names.
struct Kind {
    // Held as a function, so the design is fetched when a test needs it and not while these
    // constants are being initialised.
    const ResourceBoardDesign& (*design)();
    const char* groupProc;  // makes a group with its four items
    const char* groupTable;
    const char* bookingProc;
    const char* bookingTable;
    // Serves twice: as the input field that ties a booking to its group, and as the column by
    // which a group's items are looked up.
    const char* groupKey;
};

// The address of each of these constants is the key of the fixture's maps and the parameter of the
// tests run for each board. A copy of a Kind would find neither its groups nor its board.
const Kind kSunbed{&SunbedBoardDesign, "PROC_GEPEK_BESZURAS", "GEPEKCSOP", "PROC_SZOLI_BESZURAS", "SZOLI",
                   "GEPEKCSOPAZON"};
const Kind kCourt{&CourtBoardDesign, "PROC_PALYAK_BESZURAS", "PALYAKCSOP", "PROC_FALL_BESZURAS", "FALL",
                  "PALYAKCSOPAZON"};
const Kind kMassage{&MassageBoardDesign, "PROC_AGYAK_BESZURAS", "AGYAKCSOP", "PROC_AGY_BESZURAS", "AGY",
                    "AGYAKCSOPAZON"};
const std::array<const Kind*, 3> kKinds{&kSunbed, &kCourt, &kMassage};

// Records the same groups and bookings for each of the three boards, puts the boards on the form's
// tabs and joins them to recording doubles. Tests then show a board, act on its widgets and check
// the result in the widgets, in the doubles or in the stored rows.
class ResourceBoardTest : public mainwindowtest::MainWindowTest {
protected:
    // Each board gets four groups: one with all items active, one with only items 3 and 4, one
    // with none, and one in the second business unit. The first letters of the names set their
    // order, which the tests rely on when they expect the first group.
    void prepareDatabase() override {
        passType = insert("BERLETEK", {{"MEGNEV", "Tíz alkalmas"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
        anna = insert(
            "TAGOK",
            {{"NEV", "Kovács Anna"}, {"EAN", "1000000001"}, {"MOBIL", "06301234567"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        unit2 = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", 1}, {"ELADOAZON", 1}});
        for (const Kind* k : kKinds) {
            Groups& g = groups[k];
            g.a = group(*k, "A csoport", {"T", "T", "T", "T"}, 1);
            g.b = group(*k, "B csoport", {"F", "F", "T", "T"}, 1);
            g.off = group(*k, "C csoport", {"F", "F", "F", "F"}, 1);
            g.other = group(*k, "D másik egység", {"T", "T", "T", "T"}, unit2);
            // Item 1: booked only, entered, entered with a coupon; item 2: entered free;
            // item 3: nothing; item 4: one yesterday, one today with coupon and free.
            book(*k, g.a, 1, today, QTime(10, 5), "Nagy Éva", "1000000002", 5, {}, "F", "F");
            // This booking starts at 9:30 but is recorded after the one of 10:05, so the two
            // orders differ and a list sorted by recording would be noticed. The value 700001 is
            // the entry; the row above has an empty one and so counts as booked only.
            book(*k, g.a, 1, today, QTime(9, 30), "Kovács Anna", "1000000001", anna, 700001, "F", "F");
            book(*k, g.a, 1, today, QTime(11, 0), "Szabó Pál", "1000000003", 5, 700002, "T", "F");
            book(*k, g.a, 2, today, QTime(12, 0), "Tóth Ida", "1000000004", 5, 700003, "F", "T");
            // Yesterday's row must not raise today's count of item 4, and it is the one row found
            // when a test goes back a day.
            book(*k, g.a, 4, today.addDays(-1), QTime(8, 0), "Tegnapi Ügyfél", "1000000005", 5, 700004, "F", "F");
            // An empty code together with member key 1 is how these tests describe a day-ticket
            // buyer.
            book(*k, g.a, 4, today, QTime(13, 0), "Vendég Vera", "", 1, 700005, "T", "T");
        }
    }
    // Makes a group and its four items in one procedure call and returns the group's key.
    int group(const Kind& k, const char* name, const std::array<const char*, 4>& active, int unit) {
        Row in{{"CSOPMEGNEV", QString::fromUtf8(name)}, {"CSOPAKTIV", "T"}, {"EGYSEGAZON", unit}, {"ALKAZON", 1}};
        for (int i = 1; i <= 4; ++i) {
            // Item names are the group name and a number, such as "A csoport 1", and the name
            // panels are checked against this form.
            in.insert(QStringLiteral("MEGNEV%1").arg(i), QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(i));
            in.insert(QStringLiteral("AKTIV%1").arg(i), active[i - 1]);
        }
        harness().call(k.groupProc, in);
        // The key is read back by name. Taking the highest one gives the newest group should the
        // name occur more than once in the table.
        return harness()
            .value(QStringLiteral("select max(AZON) from %1 where MEGNEV = :N").arg(k.groupTable),
                   {{"N", QString::fromUtf8(name)}})
            .toInt();
    }
    // Records one booking and returns its key. An empty entry leaves BSTATAZON null, so the row is
    // booked only; any key there makes it an entered row. The booking lasts 1800 seconds, so one
    // from 10:05 ends at 10:35.
    int book(const Kind& k, int groupKey, int item, const QDate& day, const QTime& from, const char* name,
             const char* ean, int member, const QVariant& entry, const char* coupon, const char* free,
             const char* phone = "0611") {
        const Row out = harness().call(k.bookingProc, {{"NEV", QString::fromUtf8(name)},
                                                       {"EAN", ean},
                                                       {"TAGOKAZON", member},
                                                       {"ERVDATUM", day},
                                                       {"TOL", from},
                                                       {"IG", from.addSecs(1800)},
                                                       {k.groupKey, groupKey},
                                                       {"BSTATAZON", entry},
                                                       {"BERLETEKAZON", passType},
                                                       {"SORSZAM", item},
                                                       {"ALKALOM", 1},
                                                       {"TEL", phone},
                                                       {"KUPONOS", coupon},
                                                       {"INGYENES", free},
                                                       {"ALKAZON", op}});
        return out.value("AZONOSITO").toInt();
    }
    // The base fixture goes first because the boards need its data module, form and clock. Each
    // board gets its doubles before it is placed on its tab, so showing the tab already works with
    // them.
    void SetUp() override {
        MainWindowTest::SetUp();
        for (const Kind* k : kKinds) {
            auto* b = new TResourceGroupBoard(*dm, k->design(), form->session());
            b->setClock(clock);
            b->setUnitSwitch(actions);
            b->setTrainerBoxes(actions);
            b->setBookedEntry(booked);
            b->setMemberSearch(search);
            form->setTabContent(k->design().tab, b);
            boards[k] = b;
        }
        form->show();
        // The wait matters for the tests that check the keyboard focus or click inside a grid,
        // which need a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Messages from the start-up are dropped, so a test can compare the whole list of shown
        // texts with its own.
        ui::Messages::clearShown();
    }
    void TearDown() override {
        form->hide();
        MainWindowTest::TearDown();
    }
    // The design's tab number is also the page index of the tab widget. Changing the page is what
    // makes the board load, so tests call this before they read a list.
    TResourceGroupBoard* show(const Kind& k) {
        widget<QTabWidget>(kPages, form)->setCurrentIndex(k.design().tab);
        return boards[&k];
    }
    // Reads by row number instead of stepping through the list, so the current row, on which "-"
    // and "B" act, stays where the test put it.
    QStringList names(db::Dataset& list) const {
        QStringList out;
        for (int r = 0; r < list.recordCount(); ++r) out << list.value(r, list.fieldIndex("NEV")).toString();
        return out;
    }
    // Picks a group in the board's lookup as the operator does.
    void pickGroup(TResourceGroupBoard* b, int key) {
        // A fatal check inside a helper ends only the helper, not the calling test, and it
        // requires the helper to return void.
        const int at = b->groupLookup()->findData(key);
        ASSERT_GE(at, 0);
        b->groupLookup()->setCurrentIndex(at);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal has to be sent by hand.
        emit b->groupLookup()->activated(at);
    }
    // Reads one column of a booking from the database and not from the board's loaded list. When
    // the row is gone the value is null, which the deletion tests use by asking for AZON, a column
    // that is filled in any existing row.
    QVariant committedOf(const Kind& k, const char* column, int booking) {
        return committedValue(
            QStringLiteral("select %1 from %2 where AZON = %3").arg(column, k.bookingTable).arg(booking));
    }
    int countOf(const Kind& k) {
        return committedValue(QStringLiteral("select count(*) from %1").arg(k.bookingTable)).toInt();
    }

    // Keys of one board's groups: all items active, only items 3 and 4, no items, and the one
    // belonging to the second unit.
    struct Groups {
        int a = 0, b = 0, off = 0, other = 0;
    };
    int passType = 0, anna = 0, unit2 = 0;
    std::map<const Kind*, Groups> groups;
    std::map<const Kind*, TResourceGroupBoard*> boards;
    RecordingBoardActions actions;
    frontdesktest::RecordingBookedEntry booked;
    RecordingSearch search;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EachResourceBoard : public ResourceBoardTest, public ::testing::WithParamInterface<const Kind*> {};

TEST_P(EachResourceBoard, ShowsTheDayOfTheFirstGroupWithCountsNamesAndColours) {
    const Kind& k = *GetParam();
    TResourceGroupBoard* b = show(k);
    ASSERT_EQ(b->groupList().field("AZON").toInt(), groups[&k].a);  // "A csoport" first by name
    EXPECT_EQ(b->groupLookup()->currentText(), "A csoport");
    EXPECT_EQ(b->datePicker()->date(), today);
    // Item 1 has three bookings today. Item 4 has two bookings in the database, but yesterday's is
    // left out, so its count is 1.
    const QStringList heads{"Létszám: 3", "Létszám: 1", "Létszám: 0", "Létszám: 1"};
    // Only rows with an entry count here: of item 1's three bookings the one at 10:05 has none,
    // which leaves 2. Coupon and free entries are counted as well, as items 2 and 4 show.
    const QStringList tokens{"Zseton: 2", "Zseton: 1", "Zseton: 0", "Zseton: 1"};
    // The expected colour is read from the pass group that the tab names, so the test holds
    // whatever colour the database gives it. Only the selected item has it; the other boxes are
    // silver.
    const QColor passGroupColour = ui::storedToColor(
        harness()
            .value("select SZIN from BERLETCSOP where AZON = :A", {{"A", TabInfo(k.design().tab).colourGroup}})
            .toInt());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(b->headPanel(n)->text(), heads[n - 1]) << n;
        EXPECT_EQ(b->tokenPanel(n)->text(), tokens[n - 1]) << n;
        EXPECT_EQ(b->namePanel(n)->text(), QStringLiteral("A csoport %1").arg(n));
        EXPECT_TRUE(b->itemShown(n));
        EXPECT_EQ(b->itemColour(n), n == 1 ? passGroupColour : ui::kSilver) << n;
    }
    // In booking order, whatever the order of recording.
    EXPECT_EQ(names(b->bookingList(1)), QStringList({"Kovács Anna", "Nagy Éva", "Szabó Pál"}));
    EXPECT_EQ(names(b->bookingList(4)), QStringList({"Vendég Vera"}));
    EXPECT_EQ(b->selectedItem(), 1);
    // The details follow the current row of the selected item, which after loading is the first
    // one, the booking of 9:30.
    EXPECT_EQ(b->detailEdit(0)->text(), "Kovács Anna");
    EXPECT_EQ(b->detailEdit(4)->text(), "Recepció Teszt");  // the operator who recorded it
    EXPECT_TRUE(b->codeField()->isEnabled());
    EXPECT_TRUE(b->codeField()->hasFocus());
    EXPECT_TRUE(actions.calls.contains("trainer"));
    // The entry dialogs book on the selected item of the current group, on the board's day.
    const BoardSelection sel = b->checkInSelection();
    EXPECT_EQ(sel.group, groups[&k].a);
    EXPECT_EQ(sel.slot, 1);
    EXPECT_EQ(sel.date, today);
    // The item's table name is the group table without its last four letters: GEPEKCSOP becomes
    // GEPEK. The expected resource is thus the key of the item itself, not its number 1 within the
    // group.
    EXPECT_EQ(sel.resource, harness()
                                .value(QStringLiteral("select AZON from %1 where %2 = :G and SORSZAM = 1")
                                           .arg(QString::fromLatin1(k.groupTable).chopped(4), k.groupKey),
                                       {{"G", groups[&k].a}})
                                .toInt());
}

TEST_P(EachResourceBoard, MinusDeletesTheCurrentRowOfItsItemAndCountsAgain) {
    const Kind& k = *GetParam();
    TResourceGroupBoard* b = show(k);
    // Item 1 is selected on purpose while "-" is pressed on item 2; otherwise the later check
    // could not show that the selection stays.
    b->ItemClicked(1);
    db::Dataset& list2 = b->bookingList(2);
    const int booking = list2.field("AZON").toInt();
    // The answer must be queued before the click, because click() runs the handler to its end,
    // question included, before it returns.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    b->minusButton(2)->click();
    EXPECT_TRUE(committedOf(k, "AZON", booking).isNull());
    EXPECT_EQ(b->headPanel(2)->text(), "Létszám: 0");
    EXPECT_EQ(b->tokenPanel(2)->text(), "Zseton: 0");
    EXPECT_EQ(b->selectedItem(), 1);  // "-" leaves the selection
    EXPECT_TRUE(b->minusButton(2)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Boards, EachResourceBoard, ::testing::Values(&kSunbed, &kCourt, &kMassage),
                         [](const ::testing::TestParamInfo<const Kind*>& info) {
                             // The names end up in the test names, where gtest accepts only
                             // letters, digits and underscores, hence no accent in the last one.
                             return std::string(info.param == &kSunbed  ? "Szoli"
                                                : info.param == &kCourt ? "Fallabda"
                                                                        : "Masszazs");
                         });

TEST_F(ResourceBoardTest, AGroupWithoutActiveItemsShowsNoBoxAndLocksTheCodeField) {
    TResourceGroupBoard* b = show(kSunbed);
    pickGroup(b, groups[&kSunbed].off);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(b->itemShown(n)) << n;
    EXPECT_FALSE(b->codeField()->isEnabled());
    EXPECT_EQ(ui::fieldColour(b->codeField()), ui::kSilver);
    // With no box shown the board is expected to stay on item 1, although FirstShownItem gives 4
    // for such a group. The form must report the same number as the board.
    EXPECT_EQ(b->selectedItem(), 1);
    EXPECT_EQ(form->GetSelectedSunbed(), 1);
}

TEST_F(ResourceBoardTest, OnlyItemsThreeAndFourActiveSelectsThree) {
    TResourceGroupBoard* b = show(kCourt);
    pickGroup(b, groups[&kCourt].b);
    EXPECT_FALSE(b->itemShown(1));
    EXPECT_FALSE(b->itemShown(2));
    EXPECT_TRUE(b->itemShown(3));
    EXPECT_EQ(b->selectedItem(), 3);
    EXPECT_EQ(form->GetSelectedCourt(), 3);
    // The item list moves along with the selection: its current record is the third, so anything
    // reading the current item gets the same one as the highlighted box.
    EXPECT_EQ(b->itemList().recNo(), 3);
    EXPECT_TRUE(b->codeField()->isEnabled());
    EXPECT_NE(b->itemColour(3), ui::kSilver);
}

TEST_F(ResourceBoardTest, PickingAGroupReloadsOnlyThatBoard) {
    // The other two boards are shown first so that their lists are loaded before the counting
    // starts; their opening must not be taken for a reload caused by the pick.
    show(kCourt);
    show(kMassage);
    TResourceGroupBoard* b = show(kSunbed);
    int otherOpens = 0;
    for (const char* name : {"Fall1", "Fall2", "Fall3", "Fall4", "Agy1", "Agy2", "Agy3", "Agy4", "Palyak", "Agyak"})
        QObject::connect(&dm->dataset(name), &db::Dataset::opened, [&] { ++otherOpens; });
    // Taken before the pick, so that the last check compares the neighbouring board with its own
    // earlier state.
    const QStringList courtRows = names(boards[&kCourt]->bookingList(1));
    pickGroup(b, groups[&kSunbed].b);
    EXPECT_EQ(otherOpens, 0);
    EXPECT_EQ(b->groupList().field("AZON").toInt(), groups[&kSunbed].b);
    EXPECT_EQ(b->bookingList(1).recordCount(), 0);
    EXPECT_EQ(b->headPanel(1)->text(), "Létszám: 0");
    EXPECT_EQ(names(boards[&kCourt]->bookingList(1)), courtRows);
}

TEST_F(ResourceBoardTest, PickingADayGoesBackToTheFirstGroup) {
    TResourceGroupBoard* b = show(kMassage);
    pickGroup(b, groups[&kMassage].b);
    // Changing the day drops the picked second group. The first group has one booking yesterday,
    // on item 4, so that list has a row while the count of item 1 falls to 0.
    b->datePicker()->setDate(today.addDays(-1));
    EXPECT_EQ(b->groupList().field("AZON").toInt(), groups[&kMassage].a);
    EXPECT_EQ(names(b->bookingList(4)), QStringList({"Tegnapi Ügyfél"}));
    EXPECT_EQ(b->headPanel(1)->text(), "Létszám: 0");
}

TEST_F(ResourceBoardTest, ShowingTheTabAgainReturnsToItsGroupAndToToday) {
    TResourceGroupBoard* b = show(kSunbed);
    // The day is set before the group because a change of day goes back to the first group; in the
    // other order the pick would be lost before the tab is left.
    b->datePicker()->setDate(today.addDays(3));
    pickGroup(b, groups[&kSunbed].b);
    widget<QTabWidget>(kPages, form)->setCurrentIndex(TabFomenu);
    EXPECT_EQ(b->rememberedGroup(), groups[&kSunbed].b);
    // Moves the list away from the remembered group while the tab is hidden, so finding the second
    // group again proves that showing the tab restores it.
    b->groupList().first();
    show(kSunbed);
    EXPECT_EQ(b->groupList().field("AZON").toInt(), groups[&kSunbed].b);
    EXPECT_EQ(b->datePicker()->date(), today);
}

// When asked is false the refusal is expected in place of the question. Those cases still queue a
// Yes, which shows that no answer can get the row deleted without the right.
struct MinusCase : NamedCase {
    int dayOffset;
    const char* right;
    bool asked;
    ui::Answer answer;
    bool deleted;
};

class ResourceMinusRules : public ResourceBoardTest, public ::testing::WithParamInterface<MinusCase> {};

TEST_P(ResourceMinusRules, RefusesBackDatedDeletionWithoutTheRightAndAsksFirst) {
    const MinusCase& c = GetParam();
    // The right belongs to the operator's own row and is set before the board is shown.
    exec("update ALK set VISSZABELEPTETHET = :R where AZON = :A", {{"R", c.right}, {"A", op}});
    // Item 3 has no bookings in the fixture, so this one is alone in its list on any day. That is
    // why the last check can expect exactly 0 or 1 rows.
    const int booking = book(kSunbed, groups[&kSunbed].a, 3, today.addDays(c.dayOffset), QTime(15, 0), "Törlendő",
                             "1000000009", 5, {}, "F", "F");
    TResourceGroupBoard* b = show(kSunbed);
    b->datePicker()->setDate(today.addDays(c.dayOffset));
    // "-" acts on the current row, so the test stops here if that is not the booking just
    // recorded.
    ASSERT_EQ(b->bookingList(3).field("AZON").toInt(), booking);
    ui::Messages::clearShown();
    ui::Messages::queueAnswer(c.answer);
    b->minusButton(3)->click();
    EXPECT_EQ(committedOf(kSunbed, "AZON", booking).isNull(), c.deleted);
    const QStringList shown = ui::Messages::shownTexts();
    if (c.asked) {
        EXPECT_EQ(shown, QStringList({"Valóban törli?"}));
    } else {
        EXPECT_EQ(shown, QStringList({QStringLiteral("Nincs joga visszamenőleg törölni a beléptetést !")}));
    }
    // The shown list has to agree with the database: emptied after a deletion, untouched after a
    // No or a refusal.
    EXPECT_EQ(b->bookingList(3).recordCount(), c.deleted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ResourceMinusRules,
                         ::testing::Values(MinusCase{{"TodayNeedsNoRight"}, 0, "F", true, ui::Answer::Yes, true},
                                           MinusCase{{"LaterDayNeedsNoRight"}, 2, "F", true, ui::Answer::Yes, true},
                                           MinusCase{{"AnsweredNo"}, 0, "T", true, ui::Answer::No, false},
                                           MinusCase{{"PastDayWithoutRight"}, -2, "F", false, ui::Answer::Yes, false},
                                           MinusCase{{"PastDayWithRight"}, -2, "T", true, ui::Answer::Yes, true},
                                           MinusCase{
                                               {"PastDayWithAnEmptyRight"}, -2, "", false, ui::Answer::Yes, false}),
                         CaseName());

// Item 3 of the first group is empty today. No answer is queued, since with no current row the
// question must not come up at all.
TEST_F(ResourceBoardTest, MinusOnAnEmptyListAsksNothingAndDeletesNothing) {
    TResourceGroupBoard* b = show(kSunbed);
    const int before = countOf(kSunbed);
    b->minusButton(3)->click();
    EXPECT_EQ(countOf(kSunbed), before);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(b->headPanel(3)->text(), "Létszám: 0");
    EXPECT_TRUE(b->minusButton(3)->isEnabled());
}

TEST_F(ResourceBoardTest, LegendNamesTheBookedRowsElojegyezve) {
    for (const Kind* k : kKinds) {
        // Both spellings are collected but exactly one entry with the first is accepted, so a
        // label in the other spelling, a second label or a missing one fails.
        QStringList legend;
        for (QLabel* l : show(*k)->findChildren<QLabel*>())
            if (l->text() == "Előjegyezve" || l->text() == "Előjegyzve") legend << l->text();
        EXPECT_EQ(legend, QStringList{"Előjegyezve"}) << k->design().tab;
    }
}

TEST_F(ResourceBoardTest, BEntersABookedMemberAndMarksTheRow) {
    TResourceGroupBoard* b = show(kCourt);
    // Selects another item first, so that finding item 1 selected at the end is the work of "B".
    b->ItemClicked(2);
    db::Dataset& list = b->bookingList(1);
    list.setCurrentIndex(1);  // Nagy Éva, booked only
    const int booking = list.field("AZON").toInt();
    // The answer holds the entry key, the coupon flag and the phone number, and each has to arrive
    // in its column: 812345 in BSTATAZON, "T" in KUPONOS, and the new number in TEL over the
    // recorded 0611. The free flag is not given, so INGYENES stays "F".
    booked.answer = BookedPersonEntry::Entered{812345, true, "06709998877"};
    b->bButton(1)->click();
    // The member is passed on by code together with the board's day.
    EXPECT_EQ(booked.calls, QStringList({QStringLiteral("member(1000000002,%1)").arg(today.toString(Qt::ISODate))}));
    EXPECT_EQ(committedOf(kCourt, "BSTATAZON", booking).toInt(), 812345);
    EXPECT_EQ(committedOf(kCourt, "TEL", booking).toString(), "06709998877");
    EXPECT_EQ(committedOf(kCourt, "KUPONOS", booking).toString(), "T");
    EXPECT_EQ(committedOf(kCourt, "INGYENES", booking).toString(), "F");
    EXPECT_EQ(b->selectedItem(), 1);  // "B" makes its item the selected one
    EXPECT_TRUE(b->bButton(1)->isEnabled());
}

TEST_F(ResourceBoardTest, BWithoutAnEntryLeavesTheRowBooked) {
    TResourceGroupBoard* b = show(kSunbed);
    b->bookingList(1).setCurrentIndex(1);
    const int booking = b->bookingList(1).field("AZON").toInt();
    // Without a value the double reports that nobody was let in, as when the window is closed
    // without an entry.
    booked.answer.reset();
    b->bButton(1)->click();
    // Filtered because only the member calls matter here; the window must be asked exactly once.
    EXPECT_EQ(booked.calls.filter("member(").size(), 1);
    EXPECT_TRUE(committedOf(kSunbed, "BSTATAZON", booking).isNull());
    EXPECT_TRUE(b->bButton(1)->isEnabled());
}

TEST_F(ResourceBoardTest, BOnAnEnteredRowOnlySaysSo) {
    TResourceGroupBoard* b = show(kSunbed);
    b->bookingList(1).setCurrentIndex(0);  // Kovács Anna, entered
    b->bButton(1)->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({QStringLiteral("Ez a tag már be van léptetve!")}));
    // The message replaces the entry: the double is not called, so a second entry for the same
    // booking cannot come about this way.
    EXPECT_TRUE(booked.calls.isEmpty());
    EXPECT_TRUE(b->bButton(1)->isEnabled());
}

TEST_F(ResourceBoardTest, BOfADayTicketBuyerGoesToTheBookedEntryWindow) {
    // The empty code and member key 1 send this row to the guest window instead of the member one.
    // The name and phone given here are expected again in the recorded call.
    const int booking =
        book(kMassage, groups[&kMassage].a, 3, today, QTime(16, 0), "Vendég Gábor", "", 1, {}, "F", "F", "0620555");
    TResourceGroupBoard* b = show(kMassage);
    ASSERT_EQ(b->bookingList(3).field("AZON").toInt(), booking);
    b->bButton(3)->click();
    EXPECT_EQ(booked.calls, QStringList({"guest(4,3,,Vendég Gábor,0620555)"}));
    EXPECT_EQ(b->selectedItem(), 3);
    EXPECT_TRUE(committedOf(kMassage, "BSTATAZON", booking).isNull());

    // The guest let in on a free ticket: the row takes that entry and shows it at once.
    booked.guestAnswer = BookedPersonEntry::Entered{812346, false, "0620555", true};
    // The first press left the row without an entry, so the same row can be used again. This time
    // the answer's fourth value is true and its second false, which gives "T" in INGYENES and "F"
    // in KUPONOS.
    b->bButton(3)->click();
    EXPECT_EQ(committedOf(kMassage, "BSTATAZON", booking).toInt(), 812346);
    EXPECT_EQ(committedOf(kMassage, "INGYENES", booking).toString(), "T");
    EXPECT_EQ(committedOf(kMassage, "KUPONOS", booking).toString(), "F");
    // Reads the board's own list, unlike the checks above, to show that the loaded row was
    // refreshed along with the stored one.
    EXPECT_EQ(b->bookingList(3).field("BSTATAZON").toInt(), 812346);
}

TEST_F(ResourceBoardTest, WithoutItsWindowsTheBoardSaysTheyAreNotAvailable) {
    TResourceGroupBoard* b = show(kSunbed);
    b->setBookedEntry(NotBuilt());
    b->setMemberSearch(NotBuilt());
    book(kSunbed, groups[&kSunbed].a, 3, today, QTime(16, 0), "Vendég Gábor", "", 1, {}, "F", "F");
    // The booking was recorded after the board had loaded its day, so without this reload "B"
    // would find an empty list.
    b->LoadDay();
    ui::Messages::clearShown();
    b->bButton(3)->click();
    b->searchButton()->click();
    // One text for each of the two buttons, the same both times.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({QStringLiteral("Ez a funkció még nem érhető el."),
                                                       QStringLiteral("Ez a funkció még nem érhető el.")}));
}

TEST_F(ResourceBoardTest, CellClickEnablesBOnlyForRowsWithoutEntry) {
    TResourceGroupBoard* b = show(kSunbed);
    ui::TAutosizeDBGrid* g = b->grid(1);
    // The click goes to the viewport because visualRect gives its coordinates. Row 0 is the
    // entered booking of 9:30 and row 1 the one of 10:05 that is booked only.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
    EXPECT_FALSE(b->bButton(1)->isEnabled());  // entered
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 2)).center());
    EXPECT_TRUE(b->bButton(1)->isEnabled());
    // An empty list counts as one row without an entry.
    QTest::mouseClick(b->grid(3)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The empty list also takes the selection: clicking into its grid makes item 3 the selected
    // one.
    EXPECT_TRUE(b->bButton(3)->isEnabled());
    EXPECT_EQ(b->selectedItem(), 3);
}

TEST_F(ResourceBoardTest, CellClickNeverSwitchesOnABTheRightsSwitchedOff) {
    for (const Kind* k : kKinds) {
        TResourceGroupBoard* b = show(*k);
        b->bButton(1)->setEnabled(false);  // as the rights do
        ui::TAutosizeDBGrid* g = b->grid(1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 2)).center());
        EXPECT_FALSE(b->bButton(1)->isEnabled()) << k->design().tab;
        // Goes from an entered row, where the board itself switches "B" off, to a booked one,
        // where it would switch it on again. The button must still stay off, so the board has to
        // keep its own switching apart from that of the rights.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 2)).center());
        EXPECT_FALSE(b->bButton(1)->isEnabled()) << k->design().tab;
    }
}

TEST_F(ResourceBoardTest, SearchPutsTheChosenMembersCodeInTheCodeFieldOnlyWhenConfirmed) {
    TResourceGroupBoard* b = show(kCourt);
    // An earlier text makes it visible whether a search that was not confirmed leaves the field
    // alone or empties it.
    b->codeField()->setText("előző");
    search.code = "1000000001";
    search.confirm = false;
    b->searchButton()->click();
    EXPECT_EQ(b->codeField()->text(), "előző");
    search.confirm = true;
    b->searchButton()->click();
    // Both clicks reached the search window, so the unchanged text after the first one comes from
    // the missing confirmation and not from a dead button.
    EXPECT_EQ(search.shown, 2);
    EXPECT_EQ(b->codeField()->text(), "1000000001");
    EXPECT_TRUE(b->searchButton()->isEnabled());
}

TEST_F(ResourceBoardTest, CalledBackTickStoresOnlyTheTick) {
    TResourceGroupBoard* b = show(kSunbed);
    db::Dataset& list = b->bookingList(1);
    list.setCurrentIndex(1);
    const int booking = list.field("AZON").toInt();
    // Another desk enters the person meanwhile: the tick must not undo it.
    auto other = connectAgain();
    // Written over a second connection after the board loaded its row, so the board's copy still
    // has no entry. Storing the whole row would put that old empty value back over 990001; storing
    // the tick alone keeps it.
    testsupport::ProcedureHarness(*other).exec("update SZOLI set BSTATAZON = 990001 where AZON = :A", {{"A", booking}});
    b->calledBack()->click();
    EXPECT_EQ(committedOf(kSunbed, "TELOK", booking).toString(), "T");
    EXPECT_EQ(committedOf(kSunbed, "BSTATAZON", booking).toInt(), 990001);
}

TEST_F(ResourceBoardTest, UnitButtonAsksForTheSwitch) {
    TResourceGroupBoard* b = show(kMassage);
    b->unitButton()->click();
    // Looks for the call among the others, since showing the board has already recorded one about
    // the trainer boxes.
    EXPECT_TRUE(actions.calls.contains("unit"));
    EXPECT_TRUE(b->unitButton()->isEnabled());
}

TEST_F(ResourceBoardTest, UnitSwitchReloadsTheShownBoardsForTheNewUnit) {
    TResourceGroupBoard* b = show(kSunbed);
    // Moves the board off today, so that the return to today after the switch can be seen.
    b->datePicker()->setDate(today.addDays(1));
    db::Dataset& units = dm->dataset("Egyseg");
    // The switch is given no unit key; the row made current in this list is the new unit, so it
    // has to be found first.
    ASSERT_TRUE(units.locate("AZON", unit2));
    ApplyBusinessUnit(*dm, *windows);
    // Three of the four groups belong to the first unit, so only one is left, and it has no
    // bookings.
    EXPECT_EQ(b->groupList().recordCount(), 1);
    EXPECT_EQ(b->groupLookup()->currentText(), "D másik egység");
    EXPECT_EQ(b->datePicker()->date(), today);
    EXPECT_EQ(b->headPanel(1)->text(), "Létszám: 0");
    EXPECT_EQ(b->namePanel(1)->text(), "D másik egység 1");
}

TEST_F(ResourceBoardTest, CodeOnABoardIsRoutedForItsDayWithItsPreBookingBox) {
    frontdesktest::CallLog calls;
    frontdesktest::RecordingPassEntry passEntry{calls};
    auto* fomenu = new TFomenuTab(*dm, form->session());
    form->setTabContent(TabFomenu, fomenu);
    RoutingTargets targets;
    // The double writes into the same log the test reads. The targets have to be filled in before
    // the code handling is built from them.
    targets.passEntry = &passEntry;
    CodeFieldRegistry registry;
    auto* codes = new FomenuCodeHandling(*dm, *form, *fomenu, targets, nullptr, registry);
    form->setCodeFieldProcessor(codes);
    TResourceGroupBoard* b = show(kCourt);
    // The day is passed as a function and not as a value, so it is asked for when a code arrives.
    // The date picked on the next line, two days ahead, is therefore the one expected in the call.
    codes->processor().addTabField({TabFallabda, b->codeField(), [b] { return b->day(); }, b->preBooking()}, form);
    b->datePicker()->setDate(today.addDays(2));
    b->preBooking()->setChecked(true);
    fomenu->checkOutBox()->setChecked(true);  // a board's code is never a check-out
    b->codeField()->setFocus();
    // The letter ö stands where the expected code has a 0: 1000000ö01 must reach the pass window
    // as 1000000001.
    b->codeField()->setText("1000000ö01");
    QTest::keyClick(b->codeField(), Qt::Key_Return);
    // The order counts: both flags are set before the passes are loaded, and the window opens
    // last.
    EXPECT_EQ(calls.calls,
              QStringList(
                  {"pass.SetPreBooking(1)", "pass.SetFromBooking(0)",
                   QStringLiteral("pass.LoadValidPasses(3,1000000001,%1)").arg(today.addDays(2).toString(Qt::ISODate)),
                   "pass.ShowModal"}));
    // The ticks hold for one code only. Both boxes and the field are cleared afterwards, so the
    // next code does not inherit them.
    EXPECT_FALSE(b->preBooking()->isChecked());
    EXPECT_FALSE(fomenu->checkOutBox()->isChecked());
    EXPECT_TRUE(b->codeField()->text().isEmpty());
}

// One form serves the three boards: each part carries its own board's designer name once,
// and none keeps its role in the form.
TEST_P(EachResourceBoard, EveryPartOfTheFormCarriesTheBoardsDesignerName) {
    TResourceGroupBoard* b = show(*GetParam());
    const ResourceBoardDesign& d = b->design();
    QStringList names{d.codeField,     d.groupLookup,  d.preBookingBox, d.datePicker,
                      d.calledBackBox, d.searchButton, d.unitButton};
    // The label is optional in a design, so its name is looked for only where the design gives
    // one.
    if (d.dateLabel) names << d.dateLabel;
    for (int i = 0; i < 4; ++i)
        names << QString("GroupBox%1").arg(d.itemBoxes[i]) << QString("AutosizeDBGrid%1").arg(d.grids[i])
              << QString("Panel%1").arg(d.namePanels[i]) << QString("Panel%1").arg(d.tokenPanels[i])
              << QString("Panel%1").arg(d.headPanels[i]) << QString("BitBtn%1").arg(d.minusButtons[i])
              << QString("BitBtn%1").arg(d.bButtons[i]);
    for (int e : d.detailEdits) names << QString("DBEdit%1").arg(e);
    // Exactly one match is required: none means that a part was not renamed, two that a name was
    // given twice.
    for (const QString& n : names) EXPECT_EQ(b->findChildren<QWidget*>(n).size(), 1) << n.toStdString();
    // Lists the names the parts have in the shared form. The pattern is anchored at both ends, so
    // a designer name that merely contains one of these words is not caught.
    const QRegularExpression role(
        QStringLiteral("^(item\\d.*|search|codeField|groupLookup|preBooking|datePicker|unitSwitch|calledBack|detail("
                       "Name|Code|Pass|Occasions|Operator|Date|Phone))$"));
    // Goes through all child widgets and not just the parts listed above, so a part that the
    // design does not mention is caught too if it still carries its role name.
    for (QWidget* w : b->findChildren<QWidget*>())
        EXPECT_FALSE(role.match(w->objectName()).hasMatch()) << w->objectName().toStdString();
}

}  // namespace
