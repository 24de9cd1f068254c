// The "Tanfolyamok" tab and its shared loaders on a real database: the day's slots and
// the courses listed for today and for another day, the slots of one course, the head
// counts and their colours, the colours of both grids as tables, deleting an entry
// with and without the right to delete past entries, and a member entered by name.
#include "frontdesk/courses/CourseLoaders.h"
#include "frontdesk/courses/TanfolyamokTab.h"

#include "core/Session.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/courses/CourseLists.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include "tests/frontdesk/ShownTexts.h"

using namespace kelvora;
using testsupport::Row;

namespace {

// The cases compare whole QColor values, so a colour has to match in its alpha as well as in red,
// green and blue.
const QColor kGreen(0, 128, 0), kRed(255, 0, 0), kAqua(0, 255, 255), kLime(0, 255, 0), kBlue(0, 0, 255),
    kLightBlue(128, 128, 255), kGrey(128, 128, 128), kSilver(192, 192, 192), kFuchsia(255, 0, 255), kOlive(128, 128, 0),
    kTeal(0, 128, 128), kNavy(0, 0, 128), kYellow(255, 255, 0);

// Stands in for the windows the tab would open, so a test can check what the tab asked for without
// a window coming up. The counters run for the whole test and are not reset between steps.
class RecordingActions : public CourseTabActions {
public:
    void openCourseSignUp() override { ++signUps; }
    // Keeps the code and the day as a pair, in call order, so the test can tell that both came
    // from the same request.
    void enterMemberCode(const QString& code, const QDate& day) override { entered.push_back({code, day}); }
    void disallowTrainer() override { ++trainerDisallowed; }
    void switchBusinessUnit() override { ++unitSwitches; }
    int signUps = 0, trainerDisallowed = 0, unitSwitches = 0;
    std::vector<std::pair<QString, QDate>> entered;
};

// Gives each test a small timetable around `today`, with one active and one inactive course in
// unit 1 and a third course whose slot lies in unit 2. A test may change rows before it calls
// openTab(). What the module has already loaded in SetUp must be reopened to show such a change.
class TanfolyamokTabTest : public frontdesktest::FrontDeskTest {
protected:
    // The base class comes first, because the inserts below use its harness, database and clock.
    // The rows are written before the module is created, so the datasets opened at the end find
    // them.
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The right to delete past entries starts as "F". A test that needs it has to grant it and
        // reload the operator's record.
        op = frontdesktest::addOperator(harness(), {{"VISSZABELEPTETHET", "F"}});
        const int instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}, {"AKTIV", "T"}});
        const int kind = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}});
        const int room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        pass = insert("BERLETEK", {{"MEGNEV", "Jóga bérlet"}});
        // Each course belongs to unit 1 here, and `limit` goes into LETSZAM. The head count cases
        // rely on the 10 given to the first course.
        auto course = [&](const char* name, const char* active, int limit) {
            return insert("TANFOLYAM", {{"MEGNEV", QString::fromUtf8(name)},
                                        {"AKTIV", active},
                                        {"EGYSEGAZON", 1},
                                        {"LETSZAM", limit},
                                        {"DATUM", clock.now()}});
        };
        active = course("Jóga haladó", "T", 10);
        // Inactive, yet it gets a slot today. That lets a test tell the slot list, which shows it,
        // from today's course list, which does not.
        inactive = course("Jóga régi", "F", 5);
        other = course("Pilates", "T", 3);
        // The slot carries a unit of its own, independent of the unit of its course. The default
        // is unit 1, the one the session starts in.
        auto slot = [&](int c, const QDate& day, int unit = 1) {
            return insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", c},
                                               {"DATUMTOL", day},
                                               {"IDOTOL", QTime(9, 0)},
                                               {"IDOIG", QTime(10, 0)},
                                               {"TEREMAZON", room},
                                               {"OKTATOKAZON", instructor},
                                               {"EDZESTIPUSAZON", kind},
                                               {"EGYSEGAZON", unit}});
        };
        todaySlot = slot(active, today);
        inactiveSlot = slot(inactive, today);
        // The course is in unit 1 but this slot is in unit 2, so "Pilates" is missing from unit
        // 1's slots of the day while it still stands among that unit's courses.
        slot(other, today, 2);
        // With today's slot and the one a week ahead, the first course has three slots. Tomorrow
        // is left without a slot for the test of an empty day.
        yesterdaySlot = slot(active, today.addDays(-1));
        slot(active, today.addDays(7));

        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg"}) dm->dataset(QString::fromLatin1(name)).open();
        // Both datasets are placed on their records before the session takes over from the module,
        // so the session starts with this operator and unit 1.
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Egyseg").locate("AZON", 1);
        session.takeFrom(*dm);
    }
    // The tab was built on references to the module and the session, so it goes first, then the
    // module, and the base class's database last.
    void TearDown() override {
        tab.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Numbering starts at 0 in each call, so i = 1 gives "Tag 1" with the code "200000001", and a
    // second call repeats names and codes. The dates are a second apart, which keeps the rows in a
    // definite order by time.
    void addMembers(int course, int count, const char* cancelled = "F") {
        for (int i = 0; i < count; ++i)
            insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course},
                                      {"NEV", QStringLiteral("Tag %1").arg(i)},
                                      {"EAN", QStringLiteral("20000000%1").arg(i)},
                                      {"LEMONDTA", cancelled},
                                      {"ALKAZON", op},
                                      {"DATUM", clock.now().addSecs(i)}});
    }
    // The entry is stamped with the current time whichever slot it is for. An entry for
    // yesterday's slot therefore has today's DATUM, and what makes it a past one is the day of its
    // slot.
    int addEntry(int slot) {
        return insert("TANFOLYAMBELEPES", {{"TANFOLYAMIDOPONTAZON", slot},
                                           {"NEV", "Belépő"},
                                           {"BERLETEKAZON", pass},
                                           {"ALKAZON", op},
                                           {"DATUM", clock.now()}});
    }
    // The clock and the actions are set before show(), because showing the tab already loads the
    // day and may call the actions.
    void openTab() {
        tab = std::make_unique<TTanfolyamokTab>(*dm, session);
        tab->setClock(clock);
        tab->setActions(&actions);
        tab->show();
    }
    // These read the module's datasets and not the grid, so they give the rows as loaded, whatever
    // the widgets paint.
    QStringList slotCourses() { return coursestest::slotCourses(*dm); }
    QStringList courseNames() { return coursestest::courseNames(*dm); }

    int op = 0, pass = 0, active = 0, inactive = 0, other = 0, todaySlot = 0, inactiveSlot = 0, yesterdaySlot = 0;
    RecordingActions actions;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    // Declared after the module and the session, so that it is also destroyed before them when the
    // members go in reverse order.
    std::unique_ptr<TTanfolyamokTab> tab;
};

TEST_F(TanfolyamokTabTest, EveryGridShowsHungarianDates) {
    addMembers(active, 2);
    addEntry(todaySlot);
    openTab();
    // Rows may still be waiting to be fetched, so each open dataset behind a view is read to its
    // end first. Views on another kind of model, or on a closed dataset, are passed over.
    for (QAbstractItemView* v : tab->findChildren<QAbstractItemView*>())
        if (auto* m = qobject_cast<ui::DatasetModel*>(v->model()); m && m->dataset()->isOpen())
            m->dataset()->fetchAll();
    // An empty list would satisfy the first check without proving anything, so the second one
    // demands that today's date really is among the texts.
    const QStringList shown = frontdesktest::ShownDateTexts(tab.get());
    EXPECT_EQ(frontdesktest::NotHungarianDates(shown), QStringList());
    EXPECT_TRUE(shown.contains(today.toString("yyyy.MM.dd."))) << shown.join('|').toStdString();
}

TEST_F(TanfolyamokTabTest, TodayListsTheUnitsSlotsAndOnlyActiveCourses) {
    openTab();
    EXPECT_EQ(widget<QDateEdit>(coursestest::kTabDay, tab.get())->date(), today);
    // The two lists filter differently. The slots of the day go by the slot's unit and keep the
    // inactive course, while the courses go by their own unit and drop it, which is why "Pilates"
    // appears in the second list alone.
    EXPECT_EQ(slotCourses(), (QStringList{"Jóga haladó", "Jóga régi"}));
    EXPECT_EQ(courseNames(), (QStringList{"Jóga haladó", "Pilates"}));
    EXPECT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), active);
    // A slot of an inactive course leaves the current course where it was.
    dm->dataset("Tanfolyamidopont").locate("AZON", inactiveSlot);
    // Moving the dataset does not stand for a click in the list, so the handler is called
    // directly. The inactive course is not in today's list and cannot become the current one.
    tab->SlotChosen();
    EXPECT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), active);
}

// Yesterday has a single slot, and on a day other than today the course list no longer leaves out
// inactive courses. Going back to today at the end shows that the controls disabled on the empty
// day come back.
TEST_F(TanfolyamokTabTest, AnotherDayListsAllCoursesOfTheUnit) {
    openTab();
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(-1));
    EXPECT_EQ(slotCourses(), (QStringList{"Jóga haladó"}));
    EXPECT_EQ(courseNames(), (QStringList{"Jóga haladó", "Jóga régi", "Pilates"}));
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(1));
    EXPECT_TRUE(slotCourses().isEmpty());
    // A day without slots: no code field, no "-".
    EXPECT_FALSE(widget<QLineEdit>(coursestest::kTabMemberCode, tab.get())->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(coursestest::kTabRemoveEntry, tab.get())->isEnabled());
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today);
    EXPECT_TRUE(widget<QLineEdit>(coursestest::kTabMemberCode, tab.get())->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(coursestest::kTabRemoveEntry, tab.get())->isEnabled());
}

TEST_F(TanfolyamokTabTest, SessionsOfCourseFollowTheCourse) {
    openTab();
    dm->dataset("Tanfolyam").locate("AZON", active);
    // Now the slots go by course and not by day, so yesterday's, today's and next week's are
    // listed, three in all.
    tab->LoadSessionsOfCourse();
    EXPECT_EQ(slotCourses().size(), 3);
    // No loader is called after this move: the slot list follows the course by itself. The slot it
    // finds is in unit 2, so in this mode the unit does not narrow the list.
    dm->dataset("Tanfolyam").locate("AZON", other);
    EXPECT_EQ(slotCourses(), (QStringList{"Pilates"}));
    // Back to the slots of the day, which no longer depend on the course that is current.
    tab->LoadCourseSessionsOfDay();
    EXPECT_EQ(slotCourses(), (QStringList{"Jóga haladó", "Jóga régi"}));
}

TEST_F(TanfolyamokTabTest, AnotherBusinessUnitListsItsOwnSlots) {
    insert("EGYSEG", {{"AZON", 2}, {"MEGNEV", "Fiók"}, {"AKTIV", "T"}, {"UZLETI", "F"}, {"RAKTARAZON", 1}});
    // The course list goes by the course's unit, so moving the slot alone to unit 2 would leave
    // that list empty after the switch.
    exec("update TANFOLYAM set EGYSEGAZON = 2 where AZON = :A", {{"A", other}});
    db::Dataset& units = dm->dataset("Egyseg");
    // The dataset was opened in SetUp, before unit 2 existed. It has to be reopened to contain the
    // new row, and put back on unit 1 so that the tab opens there.
    units.close();
    units.open();
    units.locate("AZON", 1);
    openTab();
    ASSERT_TRUE(units.locate("AZON", 2));
    // The session is switched first and the tab told afterwards, since the tab loads its lists by
    // the unit the session then holds.
    session.setUnit(2, QStringLiteral("Fiók"), 1);
    tab->businessUnitApplied();
    EXPECT_EQ(slotCourses(), (QStringList{"Pilates"}));
    EXPECT_EQ(courseNames(), (QStringList{"Pilates"}));
    EXPECT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), other);
}

// The expected colours are texts such as "#008000", the form QColor::name() returns, so a failing
// case prints something readable.
struct CountCase : NamedCase {
    int members, cancelled, entries;
    const char* membersColour;
    const char* entriesColour;
};

class CourseCounters : public TanfolyamokTabTest, public ::testing::WithParamInterface<CountCase> {};

// The limit is the 10 from SetUp. In the last case 9 members and 4 cancelled ones make 13 rows,
// but 9 are counted, which is below 10 and green, while 11 entries are over it and red.
TEST_P(CourseCounters, CountActiveMembersAndEntriesAgainstTheLimit) {
    addMembers(active, GetParam().members);
    addMembers(active, GetParam().cancelled, "T");
    for (int i = 0; i < GetParam().entries; ++i) addEntry(todaySlot);
    openTab();
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabMemberCount, tab.get())->text(), QString::number(GetParam().members));
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, tab.get())->text(), QString::number(GetParam().entries));
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabMemberCount, tab.get())->palette().color(QPalette::Text).name(),
              QString(GetParam().membersColour));
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, tab.get())->palette().color(QPalette::Text).name(),
              QString(GetParam().entriesColour));
}

INSTANTIATE_TEST_SUITE_P(Counts, CourseCounters,
                         ::testing::Values(CountCase{{"Empty"}, 0, 0, 0, "#008000", "#008000"},
                                           CountCase{{"BelowLimit"}, 9, 0, 3, "#008000", "#008000"},
                                           CountCase{{"AtLimit"}, 10, 0, 10, "#ff0000", "#ff0000"},
                                           CountCase{{"CancelledNotCounted"}, 9, 4, 11, "#008000", "#ff0000"}),
                         CaseName());

// The pair 0 and 0 is the special one: the count has reached the limit, yet nobody is there, so it
// stays green. Otherwise reaching the limit is enough for red, as 5 of 5 shows.
TEST(HeadCountColour, GreenBelowRedAtLimitZeroGreen) {
    EXPECT_EQ(HeadCountColour(0, 0), kGreen);
    EXPECT_EQ(HeadCountColour(4, 5), kGreen);
    EXPECT_EQ(HeadCountColour(5, 5), kRed);
}

// The facts are filled by position: pass record, coupon, free entry, place in the slot. Reordering
// the fields of CourseEntryFacts would change the meaning of the cases, in part without a compile
// error.
struct EntryCase : NamedCase {
    CourseEntryFacts facts;
    bool selected;
    QColor colour;
};

class EntryColours : public ::testing::TestWithParam<EntryCase> {};

// The limit is fixed at 10, so place 10 is the last one within it and place 11 the first beyond.
TEST_P(EntryColours, FollowPassRecordCouponFreeAndPlace) {
    EXPECT_EQ(CourseEntryColour(GetParam().facts, 10, GetParam().selected), GetParam().colour);
}

// The cases also settle which fact wins. A free entry stays lime at place 11, a missing pass
// record gives grey even with the coupon flag set, and a selected row is fuchsia whatever its
// facts are.
INSTANTIATE_TEST_SUITE_P(Rows, EntryColours,
                         ::testing::Values(EntryCase{{"Coupon"}, {true, true, false, 3}, false, kAqua},
                                           EntryCase{{"Free"}, {true, false, true, 11}, false, kLime},
                                           EntryCase{{"TenthWithPass"}, {true, false, false, 10}, false, kBlue},
                                           EntryCase{{"EleventhWithPass"}, {true, false, false, 11}, false, kLightBlue},
                                           EntryCase{{"TenthWithoutPass"}, {false, true, false, 10}, false, kGrey},
                                           EntryCase{
                                               {"EleventhWithoutPass"}, {false, false, false, 11}, false, kSilver},
                                           EntryCase{{"Selected"}, {true, true, false, 1}, true, kFuchsia}),
                         CaseName());

// An empty `background` means that the style must set none, which differs from expecting some
// default colour.
struct MemberCase : NamedCase {
    int paid;
    bool withPass;
    int studentDays;  // DIAKDATUM relative to today; 0: not a student
    bool discounted;
    bool cancelled;
    const char* column;
    bool selected;
    QColor text;
    std::optional<QColor> background;
};

class MemberColours : public ::testing::TestWithParam<MemberCase> {};

TEST_P(MemberColours, FollowTheFeePaidPassAndStudentCard) {
    // The four fees differ, so the sum paid tells which one was meant, and 7000 in the cases
    // matches none of them.
    CourseFees fees;
    fees.base = db::Decimal::fromInt(10000);
    fees.discounted = db::Decimal::fromInt(8000);
    fees.vat = db::Decimal::fromInt(12700);
    fees.other = db::Decimal::fromInt(5000);
    fees.basePass = fees.discountedPass = fees.vatPass = fees.otherPass = true;
    const MemberCase& c = GetParam();
    CourseMemberFacts m;
    m.paid = c.paid;
    m.withPass = c.withPass;
    // Zero days means no student at all, so a card that ends on the very day cannot be written as
    // a case.
    m.student = c.studentDays != 0;
    // A fixed day keeps the cases independent of the clock. With it, -1 gives a card that ended on
    // 2026-12-13, and 30 one valid until 2027-01-13.
    const QDate day(2026, 12, 14);
    m.studentUntil = day.addDays(c.studentDays);
    m.discounted = c.discounted;
    m.cancelled = c.cancelled;
    const CellStyle s = CourseMemberStyle(fees, m, c.column, QDateTime(day, QTime(10, 0)), c.selected);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.background, c.background);
}

// A matching fee colours its own columns, and elsewhere the text falls back to grey or silver
// without a pass and blue with one. Yellow marks two things: a student fee with an expired card,
// and a pass whose sum matches no fee, there in the amount column and not in the name. Selection
// overrides the fee colours, and a cancelled enrolment overrides even selection.
INSTANTIATE_TEST_SUITE_P(
    Cells, MemberColours,
    ::testing::Values(
        MemberCase{{"BaseFeeAmount"}, 10000, false, 0, false, false, "OSSZEG", false, kGreen, std::nullopt},
        MemberCase{{"BaseFeeOtherWithoutPass"}, 10000, false, 0, false, false, "NEV", false, kGrey, std::nullopt},
        MemberCase{{"BaseFeeOtherWithPass"}, 10000, true, 0, false, false, "NEV", false, kBlue, std::nullopt},
        MemberCase{{"DiscountStudentYesterdayNoPass"}, 8000, false, -1, false, false, "OSSZEG", false, kOlive, kYellow},
        MemberCase{
            {"DiscountValidStudentNoPass"}, 8000, false, 30, false, false, "OSSZEG", false, kOlive, std::nullopt},
        MemberCase{{"DiscountStudentDateColumn"}, 8000, false, -1, false, false, "DIAKDATUM", false, kOlive, kYellow},
        MemberCase{{"DiscountOtherColumnNoPass"}, 8000, false, 30, false, false, "NEV", false, kSilver, std::nullopt},
        MemberCase{{"DiscountValidStudentPass"}, 8000, true, 30, false, false, "OSSZEG", false, kOlive, std::nullopt},
        MemberCase{{"DiscountNoStudentPass"}, 8000, true, 0, false, false, "OSSZEG", false, kBlue, std::nullopt},
        MemberCase{{"VatFee"}, 12700, false, 0, false, false, "OSSZEG", false, kTeal, std::nullopt},
        MemberCase{{"OtherFee"}, 5000, true, 0, false, false, "OSSZEG", false, kNavy, std::nullopt},
        MemberCase{{"NoFeeNoPass"}, 7000, false, 0, false, false, "OSSZEG", false, kGrey, std::nullopt},
        MemberCase{{"NoFeePassFullExpected"}, 7000, true, 0, false, false, "OSSZEG", false, kBlue, kYellow},
        MemberCase{{"NoFeePassOtherColumn"}, 7000, true, 0, false, false, "NEV", false, kBlue, std::nullopt},
        MemberCase{{"Selected"}, 10000, false, 0, false, false, "OSSZEG", true, kFuchsia, std::nullopt},
        MemberCase{{"CancelledEvenSelected"}, 10000, false, 0, false, true, "NEV", true, kRed, std::nullopt}),
    CaseName());

// The column alone does not decide. "F" is drawn as an unticked box, but an empty flag is no box
// at all.
TEST(CheckBoxCells, OnlyFlagsOfStudentAndCancelled) {
    EXPECT_TRUE(IsCheckBoxCell("DIAK", "T"));
    EXPECT_TRUE(IsCheckBoxCell("LEMONDTA", "F"));
    EXPECT_FALSE(IsCheckBoxCell("DIAK", ""));
    EXPECT_FALSE(IsCheckBoxCell("NEV", "T"));
}

TEST_F(TanfolyamokTabTest, PastEntryNeedsTheRightToDelete) {
    const int entry = addEntry(yesterdaySlot);
    openTab();
    // The tab goes to yesterday before the entry is looked up, because the entries listed are
    // those of the slot that is current.
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(-1));
    dm->dataset("Tanfolyambelepes").locate("AZON", entry);
    tab->onRemoveEntryClicked();
    // No answer is queued, and the refusal is the one text expected: without the right the
    // operator is not even asked to confirm.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs joga visszamenőleg törölni a beléptetést !"});
    EXPECT_EQ(count("TANFOLYAMBELEPES"), 1);
}

TEST_F(TanfolyamokTabTest, TodaysEntryIsDeletedOnYes) {
    addEntry(todaySlot);
    const int second = addEntry(todaySlot);
    openTab();
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, tab.get())->text(), "2");
    dm->dataset("Tanfolyambelepes").locate("AZON", second);
    // The answer is queued before the click, because the question is put and answered while the
    // handler runs.
    ui::Messages::queueAnswer(ui::Answer::No);
    tab->onRemoveEntryClicked();
    EXPECT_EQ(count("TANFOLYAMBELEPES"), 2);
    // The cursor is set again, so the second attempt does not depend on where the refused one left
    // it.
    dm->dataset("Tanfolyambelepes").locate("AZON", second);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    tab->onRemoveEntryClicked();
    EXPECT_EQ(count("TANFOLYAMBELEPES", "AZON = :A", {{"A", second}}), 0);
    // Read as a committed value, so a deletion left in an open transaction would not pass. The
    // count and the list below must follow without the test reloading anything.
    EXPECT_EQ(committedValue("select count(*) from TANFOLYAMBELEPES").toInt(), 1);
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, tab.get())->text(), "1");
    EXPECT_EQ(dm->dataset("Tanfolyambelepes").recordCount(), 1);
}

TEST_F(TanfolyamokTabTest, AnEmptyRightDeletesNoPastEntry) {
    exec("update ALK set VISSZABELEPTETHET = '' where AZON = :A", {{"A", op}});
    const int entry = addEntry(yesterdaySlot);
    openTab();
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(-1));
    dm->dataset("Tanfolyambelepes").locate("AZON", entry);
    // Earlier messages are dropped, so the comparison below is about the deletion alone.
    ui::Messages::clearShown();
    tab->onRemoveEntryClicked();
    EXPECT_EQ(count("TANFOLYAMBELEPES"), 1);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs joga visszamenőleg törölni a beléptetést !"});
}

TEST_F(TanfolyamokTabTest, OperatorWithTheRightDeletesPastEntries) {
    exec("update ALK set VISSZABELEPTETHET = 'T' where AZON = :A", {{"A", op}});
    // The operator's record was loaded in SetUp with "F". It has to be read again, and located
    // again, for the new right to take effect.
    dm->dataset("Alk").close();
    dm->dataset("Alk").open();
    dm->dataset("Alk").locate("AZON", op);
    const int entry = addEntry(yesterdaySlot);
    openTab();
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(-1));
    dm->dataset("Tanfolyambelepes").locate("AZON", entry);
    // The right lifts the refusal but not the question, so a confirmation is queued here too.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    tab->onRemoveEntryClicked();
    EXPECT_EQ(count("TANFOLYAMBELEPES"), 0);
}

TEST_F(TanfolyamokTabTest, DoubleClickEntersTheMembersCodeForTheTabsDay) {
    addMembers(active, 2);
    openTab();
    widget<QDateEdit>(coursestest::kTabDay, tab.get())->setDate(today.addDays(-1));
    dm->dataset("Tanfolyamtagok").locate("NEV", "Tag 1");
    // Text left over in the code field must be neither sent in place of the member's code nor
    // still there afterwards.
    widget<QLineEdit>(coursestest::kTabMemberCode, tab.get())->setText("maradék");
    tab->MembersDoubleClick();
    ASSERT_EQ(actions.entered.size(), 1u);
    EXPECT_EQ(actions.entered[0].first, "200000001");
    // The day handed over is the one the tab shows, not the clock's today, so a member can be
    // entered for yesterday.
    EXPECT_EQ(actions.entered[0].second, today.addDays(-1));
    EXPECT_TRUE(widget<QLineEdit>(coursestest::kTabMemberCode, tab.get())->text().isEmpty());
}

TEST_F(TanfolyamokTabTest, SignUpOpensTheWindowAndShowUnticksMakeUp) {
    openTab();
    tab->onSignUpClicked();
    EXPECT_EQ(actions.signUps, 1);
    // The button must be usable again once the sign-up window has returned.
    EXPECT_TRUE(widget<QPushButton>(coursestest::kTabSignUp, tab.get())->isEnabled());
    widget<QCheckBox>(coursestest::kTabMakeUp, tab.get())->setChecked(true);
    tab->TabShow();
    EXPECT_FALSE(widget<QCheckBox>(coursestest::kTabMakeUp, tab.get())->isChecked());
    // The count covers everything since openTab(), not just the explicit TabShow() above.
    EXPECT_EQ(actions.trainerDisallowed, 2);
}

}  // namespace
