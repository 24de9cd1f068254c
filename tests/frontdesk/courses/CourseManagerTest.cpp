// The course manager, its time-slot and clone dialogs, the new-course dialog and the course
// groups on a real database: the refusals (a slot beyond the full option's occasions, a past
// slot deleted, a course moved after an entry), clones earlier and later, the option's fee
// from its pass type, the course sheet, and closing after a unit switch.
#include "frontdesk/courses/CourseDialogRules.h"
#include "frontdesk/courses/OccasionBlink.h"
#include "frontdesk/courses/Tanfolyam.h"
#include "frontdesk/courses/Tanfolyamcsopfelvetel.h"
#include "frontdesk/courses/Tanfolyamcsopmodosit.h"
#include "frontdesk/courses/Tanfolyamfelvetel.h"
#include "frontdesk/courses/TanfolyamokTab.h"

#include "core/Session.h"
#include "database/Dataset.h"
#include "shared/FieldRules.h"
#include "shared/NumberField.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/courses/CourseLists.h"
#include "tests/report/ReportTestUtil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>
#include <functional>

using namespace kelvora;

namespace {

// The course manager's controls, by their designer names.
constexpr char kManagerCourses[] = "DBLookupComboBox1";
constexpr char kManagerName[] = "DBEdit2";
constexpr char kManagerRemark[] = "DBEdit3";
constexpr char kManagerHeadcount[] = "DBEdit4";
constexpr char kManagerFullPass[] = "DBLookupComboBox5";
constexpr char kManagerStudentPass[] = "DBLookupComboBox6";
// The number of occasions the full option's pass type allows. The same name, Edit2, belongs to the
// remark field in the new course dialog, so a lookup by name needs the right window with it.
constexpr char kManagerFullOccasions[] = "Edit2";
constexpr char kManagerSlots[] = "DBLookupComboBox9";
constexpr char kManagerShiftDays[] = "Edit1";
constexpr char kManagerClone[] = "BitBtn3";
constexpr char kManagerAddSlot[] = "BitBtn6";
constexpr char kManagerDeleteSlot[] = "BitBtn7";
constexpr char kManagerShift[] = "BitBtn8";
constexpr char kManagerPrint[] = "BitBtn10";
constexpr char kManagerSwitchUnit[] = "BitBtn11";
constexpr char kManagerClose[] = "BitBtn12";

// The new time slot dialog's.
constexpr char kNewSlotDay[] = "DateTimePicker1";
// BitBtn1 is the OK button in four dialogs here and the "new" button in the group editor. Pass the
// dialog as the parent when looking it up, or a click may land in another window.
constexpr char kNewSlotOk[] = "BitBtn1";

// The clone dialog's.
constexpr char kCloneName[] = "Edit1";
constexpr char kCloneStart[] = "DateTimePicker1";
constexpr char kCloneOk[] = "BitBtn1";

// The new course dialog's.
constexpr char kNewCourseName[] = "Edit1";
constexpr char kNewCourseRemark[] = "Edit2";
constexpr char kNewCourseHeadcount[] = "Edit3";
constexpr char kNewCourseDayStep[] = "Edit13";
constexpr char kNewCourseStart[] = "DateTimePicker1";
constexpr char kNewCourseFrom[] = "DateTimePicker2";
constexpr char kNewCourseTo[] = "DateTimePicker3";
constexpr char kNewCourseFullFee[] = "Edit4";
constexpr char kNewCourseFullOccasions[] = "Edit5";
constexpr char kNewCourseOtherOption[] = "CheckBox4";
constexpr char kNewCourseOk[] = "BitBtn1";

// The course group editor's and the new group dialog's.
constexpr char kGroupsList[] = "DBLookupComboBox1";
constexpr char kGroupsNew[] = "BitBtn1";
constexpr char kGroupsDelete[] = "BitBtn2";
constexpr char kNewGroupName[] = "Edit1";
constexpr char kNewGroupRemark[] = "Edit2";
constexpr char kNewGroupOk[] = "BitBtn1";

// The rules the windows decide by.
TEST(CourseManagerRules, CloneOffsetIsSigned) {
    const QDate first(2026, 12, 14);
    // The offset is counted from the old first day to the new one: 14 to 21 December is 7, 14 to 9
    // December is -5. The sign must survive, because a clone may start before its original.
    EXPECT_EQ(CloneDayOffset(first, QDate(2026, 12, 21)), 7);
    EXPECT_EQ(CloneDayOffset(first, QDate(2026, 12, 9)), -5);
    EXPECT_EQ(CloneDayOffset(first, first), 0);
}

TEST(CourseManagerRules, PastSlotsAndSlotRoom) {
    const QDate today(2026, 12, 15);
    // Today already counts as passed; the first day that does not is tomorrow. The rule takes
    // dates alone, so the hour of a slot plays no part.
    EXPECT_TRUE(SlotHasPassed(today, today));
    EXPECT_TRUE(SlotHasPassed(today.addDays(-1), today));
    EXPECT_FALSE(SlotHasPassed(today.addDays(1), today));
    // The first value is the number of slots the course has before the new one. With 9 of 10 taken
    // a tenth still fits, with 10 of 10 it does not.
    EXPECT_TRUE(SlotFits(9, 10));
    EXPECT_FALSE(SlotFits(10, 10));
    EXPECT_FALSE(SlotFits(0, QVariant()));  // no full pass type: no room for a slot
    // Equal numbers do not differ. A null beside a 10 does, so an option without a known number of
    // occasions is reported like one with a different number.
    EXPECT_FALSE(OccasionsDiffer({10, 10, 10, 10}));
    EXPECT_TRUE(OccasionsDiffer({10, 8}));
    EXPECT_TRUE(OccasionsDiffer({10, QVariant()}));
}

TEST(CourseManagerRules, WholeNumbers) {
    // Surrounding spaces and a sign are accepted, and leading zeros are read as a plain 0. A
    // decimal comma, letters and empty text give no value. 99999999999 is beyond a 32-bit int
    // (2147483647) and must give no value either, not a wrapped or clipped one.
    const std::pair<const char*, std::optional<int>> cases[] = {{"7", 7},
                                                                {"00", 0},
                                                                {"-3", -3},
                                                                {" 12 ", 12},
                                                                {"", std::nullopt},
                                                                {"1,5", std::nullopt},
                                                                {"abc", std::nullopt},
                                                                {"99999999999", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(ui::wholeNumber(QString::fromLatin1(text)), expected) << text;
}

// As the program's switch: the unit list on the new unit, and the session told.
class RecordingUnitSwitch : public BusinessUnitSwitch {
public:
    RecordingUnitSwitch(db::DataModule& dm, Session& session) : dm_(dm), session_(session) {}
    void switchBusinessUnit() override {
        db::Dataset& units = dm_.dataset("Egyseg");
        // The row has to be found first: the next statement reads the name and RAKTARAZON from
        // whatever row the unit list stands on, and the session would otherwise be told the wrong
        // unit's data.
        units.locate("AZON", to);
        session_.setUnit(to, units.field("MEGNEV").toString(), units.field("RAKTARAZON").toInt());
    }
    // Set by the test before it clicks the switch button, as switchBusinessUnit takes no argument.
    // It stands for the unit the user would have picked.
    int to = 0;

private:
    db::DataModule& dm_;
    Session& session_;
};

// Builds one course with two slots, four pass types and a second unit, then starts the data module
// on them. The window is left to open(), so a test can insert more rows before the window reads
// its lists.
class CourseManagerTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The operator's key is needed further down, where the front desk is started for that
        // operator.
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        frontdesktest::addWorkstation(harness(), 1, {{"PRINTERA4", "-"}});
        instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}, {"AKTIV", "T"}});
        kind = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}});
        room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        group = insert("TANFOLYAMCSOP", {{"MEGNEV", "Felnőtt"}});
        // No course is stored for this unit in SetUp, so the unit switch tests can expect an empty
        // course list after changing to it.
        unit2 = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", 1}, {"ELADOAZON", 1}});
        // All four pass types share BERLETFOCSOPAZON 2, the value the manager narrows its pass
        // list to, so each can be found in the option lists. They differ in name, occasions and
        // price.
        auto pass = [&](const char* name, int occasions, const char* price) {
            return insert("BERLETEK", {{"MEGNEV", QString::fromUtf8(name)},
                                       {"AKTIV", "T"},
                                       {"NAPIJEGY", "F"},
                                       {"BERLETFOCSOPAZON", 2},
                                       {"ALKALOM", occasions},
                                       {"AR", price}});
        };
        // The half in the price is deliberate test data: the fee checks expect "24000.5000", so a
        // fee cut to a whole number on the way would show.
        tenPass = pass("Jóga 10 alkalom", 10, "24000.5");
        studentPass = pass("Jóga diák 10", 10, "18000");
        eightPass = pass("Jóga 8 alkalom", 8, "20000");
        // Two occasions match the two slots inserted below, so the course starts out full:
        // SlotFits(2, 2) is false and the next slot is refused until a test changes the pass type.
        twoPass = pass("Jóga 2 alkalom", 2, "5000");
        // The full option has 2 occasions and the other three have 10, so the options differ from
        // the start. The last two options are switched off with "F" but keep a pass type, which
        // the course sheet test relies on when it expects their fees to be absent.
        course = insert("TANFOLYAM", {{"MEGNEV", "Jóga kezdő"},
                                      {"MEGJEGY", "reggel"},
                                      {"TANFOLYAMCSOPAZON", group},
                                      {"AKTIV", "T"},
                                      {"EGYSEGAZON", 1},
                                      {"LETSZAM", 12},
                                      {"DIJ", "24000.5"},
                                      {"KEDVDIJ", 18000},
                                      {"AFASDIJ", 0},
                                      {"EGYEBDIJ", 0},
                                      {"BERLETEKAZON", twoPass},
                                      {"KEDVBERLETEKAZON", studentPass},
                                      {"AFASBERLETEKAZON", tenPass},
                                      {"EGYEBBERLETEKAZON", tenPass},
                                      {"ALAPBERLET", "T"},
                                      {"KEDVBERLET", "T"},
                                      {"AFASBERLET", "F"},
                                      {"EGYEBBERLET", "F"},
                                      {"POTOLHATO", "F"}});
        // The first slot is today's, which the rules treat as passed, and the second is a week
        // later. That distance of 7 days must be kept by every move or clone.
        firstSlot = slot(course, today);
        secondSlot = slot(course, today.addDays(7));
        // The data module is started after the rows are in place, and the session is filled from
        // it, so this order cannot be turned round.
        dm = frontdesktest::startedFrontDesk(db(), op);
        session.takeFrom(*dm);
    }
    void TearDown() override {
        // The window was built on a reference to the data module, so it goes first. The base class
        // is torn down last, after everything that uses its database.
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Adds a slot from 9:00 to 10:00 in unit 1 and returns its key, so tests can point at it
    // later. Only the course and the day vary.
    int slot(int c, const QDate& day) {
        return insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", c},
                                           {"DATUMTOL", day},
                                           {"IDOTOL", QTime(9, 0)},
                                           {"IDOIG", QTime(10, 0)},
                                           {"TEREMAZON", room},
                                           {"OKTATOKAZON", instructor},
                                           {"EDZESTIPUSAZON", kind},
                                           {"EGYSEGAZON", 1}});
    }
    // `tabRefresh`, when given, is what the closing runs on the course tab instead of counting.
    void open(std::function<void()> tabRefresh = {}) {
        window = std::make_unique<TTanfolyam>(*dm, session, clock);
        testedWindow = window.get();
        unitSwitch = std::make_unique<RecordingUnitSwitch>(*dm, session);
        TTanfolyam::Windows w;
        // The window gets a plain pointer; the fixture keeps the ownership, so unitSwitch must
        // stay alive as long as the window may call it.
        w.unitSwitch = unitSwitch.get();
        w.unitRestored = [this] { ++unitsRestored; };
        w.courseTabRefresh = tabRefresh ? std::move(tabRefresh) : [this] { ++tabRefreshes; };
        // Stands in for the print preview: it keeps the printer name and the text drawn from the
        // PDF, so the sheet can be checked as a string without opening a preview window.
        w.preview = [this](const report::PreparedReport& r, const QString& printer) {
            sheetPrinter = printer;
            sheetText = reporttest::squeeze(reporttest::pdfText(r));
        };
        // The hooks are set before the window is shown, so whatever it calls from then on reaches
        // the fixture.
        window->setWindows(w);
        window->show();
        // Later steps assume the window stands on this course. An ASSERT leaves only the function
        // it is in, so after a failure here open() returns and the test body still goes on.
        ASSERT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), course);
    }
    // Fixes the scale at four decimals so that amounts can be compared as text: 20000 becomes
    // "20000.0000" whatever scale the database returned.
    static QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(4).toString(); }
    // The "Alkalom :" fields swap colours while the window's blink timer runs.
    bool blinking() const {
        // The timer is found by its object name, so renaming it in the window breaks this helper.
        // A missing timer is recorded as a failure and reported as not blinking, without following
        // the null pointer.
        auto* timer = window->findChild<QTimer*>(QStringLiteral("occasionBlink"));
        EXPECT_NE(timer, nullptr);
        return timer && timer->isActive();
    }
    // The days come back sorted, so the order of insertion does not matter: a slot added for day 3
    // after those for days 0 and 7 is expected in the middle.
    QList<QDate> slotDays(int c) {
        QList<QDate> days;
        for (const auto& r :
             rows("select DATUMTOL from TANFOLYAMIDOPONT where TANFOLYAMAZON = :C order by DATUMTOL", {{"C", c}}))
            days << r.value("DATUMTOL").toDate();
        return days;
    }
    void chooseSlot(int key) {
        auto* list = widget<QComboBox>(kManagerSlots, window.get());
        list->setCurrentIndex(list->findData(key));
        // Qt sends activated for a user's choice, not for setCurrentIndex, so the signal is
        // emitted by hand. Without it the window would not learn of the new slot.
        emit list->activated(list->currentIndex());
    }

    // Members are destroyed in reverse order, so the window and the unit switch, which refer to
    // the data module and the session, are declared after both.
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TTanfolyam> window;
    std::unique_ptr<RecordingUnitSwitch> unitSwitch;
    int op = 0, instructor = 0, kind = 0, room = 0, group = 0, unit2 = 0;
    int tenPass = 0, studentPass = 0, eightPass = 0, twoPass = 0;
    int course = 0, firstSlot = 0, secondSlot = 0;
    int unitsRestored = 0, tabRefreshes = 0;
    QString sheetText, sheetPrinter;
};

TEST_F(CourseManagerTest, NoSlotBeyondTheFullOptionsOccasions) {
    open();
    // Two slots, the full option's pass type has two occasions.
    click(kManagerAddSlot, window.get());
    // The list must hold this one message and nothing else: the refusal comes without a dialog or
    // a question.
    EXPECT_EQ(shownTexts(), QStringList{kTooManySlotsMessage});
    EXPECT_EQ(slotDays(course).size(), 2);

    // The limit is raised from 2 to 10 behind the window's back, straight in the database. The
    // open dataset still holds the old row, so it is reopened, and its position is kept so that
    // the same course stays current.
    exec("update TANFOLYAM set BERLETEKAZON = :P where AZON = :C", {{"P", tenPass}, {"C", course}});
    dm->dataset("Tanfolyam").reopenKeepPosition();
    // Drops the refusal of the first click; the check for no messages below would otherwise fail
    // on it.
    ui::Messages::clearShown();
    // The click does not return while the dialog is open, so the dialog is filled in and confirmed
    // by the second function, which runs during the modal loop.
    whileModal([&] { click(kManagerAddSlot, window.get()); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   ASSERT_EQ(dialog->objectName(), "Tanfolyamidopontfelvetel");
                   widget<QDateEdit>(kNewSlotDay, dialog)->setDate(today.addDays(3));
                   click(kNewSlotOk, dialog);
               });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(slotDays(course), (QList<QDate>{today, today.addDays(3), today.addDays(7)}));
    // The test set nothing but the day, so the instructor on the new slot must have been filled in
    // by the dialog.
    EXPECT_EQ(value("select OKTATOKAZON from TANFOLYAMIDOPONT where DATUMTOL = :D", {{"D", today.addDays(3)}}).toInt(),
              instructor);
}

TEST_F(CourseManagerTest, APastSlotIsNotDeletedATomorrowsIs) {
    // Inserted before open(), so that the slot is in the window's list when chooseSlot looks for
    // its key.
    const int tomorrow = slot(course, today.addDays(1));
    open();
    chooseSlot(firstSlot);
    // No answer is prepared for this click: a passed slot is refused before any question, and the
    // refusal is the single message shown.
    click(kManagerDeleteSlot, window.get());
    EXPECT_EQ(shownTexts(), QStringList{kPastSlotMessage});
    EXPECT_EQ(count("TANFOLYAMIDOPONT", "AZON = :S", {{"S", firstSlot}}), 1);

    chooseSlot(tomorrow);
    // The reply is set up ahead of the click, because the question appears and has to be answered
    // while click is still running.
    answer(ui::Answer::Yes);
    click(kManagerDeleteSlot, window.get());
    EXPECT_EQ(count("TANFOLYAMIDOPONT", "AZON = :S", {{"S", tomorrow}}), 0);
    EXPECT_EQ(slotDays(course), (QList<QDate>{today, today.addDays(7)}));
}

TEST_F(CourseManagerTest, ACourseWithAnEntryIsNotMoved) {
    open();
    widget<QLineEdit>(kManagerShiftDays, window.get())->setText("-2");
    answer(ui::Answer::Yes);
    click(kManagerShift, window.get());
    // Both slots move by the same -2: today becomes today - 2, and today + 7 becomes today + 5. A
    // negative number of days is valid and moves the course earlier.
    EXPECT_EQ(slotDays(course), (QList<QDate>{today.addDays(-2), today.addDays(5)}));

    // One entry, on one of the two slots, is enough to block the move of the whole course. The
    // dates checked at the end are those left by the first move.
    insert("TANFOLYAMBELEPES", {{"TANFOLYAMIDOPONTAZON", firstSlot}, {"TAGOKAZON", 1}});
    ui::Messages::clearShown();
    click(kManagerShift, window.get());
    EXPECT_EQ(shownTexts(), QStringList{kCourseNotMovableMessage});
    EXPECT_EQ(slotDays(course), (QList<QDate>{today.addDays(-2), today.addDays(5)}));
}

TEST_F(CourseManagerTest, DaysThatAreNoWholeNumberAreRefusedBeforeAsking) {
    open();
    auto* days = widget<QLineEdit>(kManagerShiftDays, window.get());
    // A decimal comma makes this no whole number. The refusal must be the only text shown, so the
    // confirming question does not appear, and the typed text stays in the field to be corrected.
    days->setText("1,5");
    click(kManagerShift, window.get());
    EXPECT_EQ(shownTexts(), QStringList{"A Tolás napjainak száma egész szám legyen!"});
    EXPECT_EQ(days->text(), "1,5");
    EXPECT_EQ(slotDays(course), (QList<QDate>{today, today.addDays(7)}));
}

TEST_F(CourseManagerTest, CloneEarlierAndLater) {
    open();
    // With -5 the slots land on today - 5 and today + 2, with 14 on today + 14 and today + 21.
    // Distinct names let each copy be found afterwards.
    const std::pair<const char*, int> cases[] = {{"Jóga korábbi", -5}, {"Jóga későbbi", 14}};
    for (const auto& [name, shift] : cases) {
        // The second lambda takes the pair's parts as n and s because C++17 does not allow
        // structured bindings to be captured directly.
        whileModal([&] { click(kManagerClone, window.get()); },
                   [&, n = name, s = shift] {
                       auto* dialog = QApplication::activeModalWidget();
                       ASSERT_EQ(dialog->objectName(), "Tanfolyamklonozas");
                       // The dialog offers the original's name on both rounds, so the first clone
                       // has not become the current course.
                       EXPECT_EQ(widget<QLineEdit>(kCloneName, dialog)->text(), "Jóga kezdő");
                       widget<QLineEdit>(kCloneName, dialog)->setText(QString::fromUtf8(n));
                       widget<QDateEdit>(kCloneStart, dialog)->setDate(today.addDays(s));
                       click(kCloneOk, dialog);
                   });
        const int copy =
            value("select AZON from TANFOLYAM where MEGNEV = :N", {{"N", QString::fromUtf8(name)}}).toInt();
        // A key of 0 means that no course of this name was written; the slot checks below would
        // then say nothing useful.
        ASSERT_NE(copy, 0) << name;
        EXPECT_EQ(slotDays(copy), (QList<QDate>{today.addDays(shift), today.addDays(shift + 7)})) << name;
        EXPECT_EQ(value("select MEGJEGY from TANFOLYAM where AZON = :C", {{"C", copy}}).toString(), "reggel");
    }
    // Cloning must leave the original's slots where they were.
    EXPECT_EQ(slotDays(course), (QList<QDate>{today, today.addDays(7)}));
}

TEST_F(CourseManagerTest, ChoosingAnOptionsPassTypeStoresItsPriceAndTestsTheOccasions) {
    open();
    // Choosing the course compares the full (2) and student (10) options: they blink.
    auto* courses = widget<QComboBox>(kManagerCourses, window.get());
    // The list already stands on this course, so no index is set and the signal alone plays the
    // user's choice.
    emit courses->activated(courses->findData(course));
    EXPECT_TRUE(blinking());

    auto* full = widget<QComboBox>(kManagerFullPass, window.get());
    full->setCurrentIndex(full->findData(tenPass));
    emit full->activated(full->currentIndex());
    // Read from the database while the window is still open: choosing a pass type stores it at
    // once, along with its price, without waiting for the close.
    EXPECT_EQ(value("select BERLETEKAZON from TANFOLYAM where AZON = :C", {{"C", course}}).toInt(), tenPass);
    EXPECT_EQ(money(value("select DIJ from TANFOLYAM where AZON = :C", {{"C", course}})), "24000.5000");
    // All four have ten occasions now.
    EXPECT_FALSE(blinking());
    EXPECT_EQ(widget<QLineEdit>(kManagerFullOccasions, window.get())->text(), "10");

    auto* student = widget<QComboBox>(kManagerStudentPass, window.get());
    student->setCurrentIndex(student->findData(eightPass));
    emit student->activated(student->currentIndex());
    // The pass type with 8 occasions costs 20000, which replaces the 18000 stored in SetUp. Its 8
    // against the 10 of the others starts the blinking again.
    EXPECT_EQ(money(value("select KEDVDIJ from TANFOLYAM where AZON = :C", {{"C", course}})), "20000.0000");
    EXPECT_TRUE(blinking());
}

// The course list shows the chosen course; the others of the unit are found as their name is
// typed, the inactive ones and another unit's not, and choosing one shows its data.
TEST_F(CourseManagerTest, ACourseIsFoundByTheBeginningOfItsNameAndChosen) {
    // This local helper hides the fixture's member of the same name: inside this test, course is a
    // function and not the key of the prepared course.
    auto course = [&](const char* name, const char* active, int unit) {
        return insert("TANFOLYAM", {{"MEGNEV", QString::fromUtf8(name)},
                                    {"AKTIV", QString::fromLatin1(active)},
                                    {"EGYSEGAZON", unit},
                                    {"LETSZAM", 8},
                                    {"TANFOLYAMCSOPAZON", group}});
    };
    // Of the three, this one alone is both active and in unit 1. Each of the next two breaks a
    // single condition, so a search that forgot either filter would find one course too many.
    const int pilates = course("Pilates haladó", "T", 1);
    course("Pilates kezdő régi", "F", 1);
    course("Pilates uszodai", "T", unit2);
    open();
    auto* list = widget<QComboBox>(kManagerCourses, window.get());
    // Two active courses belong to the unit now, yet the list holds just the current one until
    // something is typed.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), QString::fromUtf8("Jóga kezdő"));

    // Setting text from code does not send textEdited, so the signal is emitted directly. The
    // lower-case "pil" has to match "Pilates", so the search ignores case.
    emit list->lineEdit()->textEdited(QStringLiteral("pil"));
    QStringList found;
    for (int i = 0; i < list->count(); ++i) found << list->itemText(i);
    EXPECT_EQ(found, QStringList{QString::fromUtf8("Pilates haladó")});

    list->setCurrentIndex(list->findData(pilates));
    emit list->activated(list->currentIndex());
    // The choice must move the shared dataset as well as the list, as the window's other fields
    // show that dataset's row.
    EXPECT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), pilates);
    EXPECT_EQ(widget<QLineEdit>(kManagerName, window.get())->text(), QString::fromUtf8("Pilates haladó"));
    EXPECT_EQ(list->currentText(), QString::fromUtf8("Pilates haladó"));
}

TEST_F(CourseManagerTest, TheCourseSheetShowsTheOfferedFeesAndTheSlots) {
    open();
    click(kManagerPrint, window.get());
    // The workstation row from SetUp has "-" in PRINTERA4, and the preview is expected to get an
    // empty name. The variable also starts empty; it is the text checks below that prove the
    // preview ran.
    EXPECT_EQ(sheetPrinter, "");
    for (const char* text : {"Jóga kezdő", "Max.létszám: 12", "Teljes díj:", "Kedv.díj:", "Oktató :", "Terem :",
                             "Oktató Olga", "Nagyterem", "09:00", "10:00"})
        EXPECT_TRUE(sheetText.contains(QString::fromUtf8(text))) << text << "\n" << sheetText.toStdString();
    // Both options have a pass type but are switched off for this course, so it is the switch that
    // decides whether a fee is printed.
    for (const char* hidden : {"Áfás díj:", "Egyéb díj:"})
        EXPECT_FALSE(sheetText.contains(QString::fromUtf8(hidden))) << hidden;
    EXPECT_TRUE(sheetText.contains(today.toString("yyyy.MM.dd."))) << sheetText.toStdString();
}

TEST_F(CourseManagerTest, ClosingAfterAUnitSwitchPutsTheUnitAndListsBack) {
    // Saved before the window opens, because the window puts its own narrower query on this shared
    // dataset. The saved text is what closing must bring back.
    const QString passListSql = dm->dataset("Berletek").sql();
    open();
    EXPECT_TRUE(dm->dataset("Berletek").sql().contains("berletfocsopazon=2"));
    // Must be set before the click, as the switch reads it at that moment.
    unitSwitch->to = unit2;
    click(kManagerSwitchUnit, window.get());
    EXPECT_EQ(dm->dataset("Egyseg").field("AZON").toInt(), unit2);
    EXPECT_EQ(dm->dataset("Tanfolyam").recordCount(), 0);  // no course in the other unit

    click(kManagerClose, window.get());
    EXPECT_FALSE(window->isVisible());
    // Closing undoes the switch as well as the window's own changes: the unit list, the pass
    // list's query and the parameters of the course and room lists. Each callback is expected
    // exactly once, so a second refresh would fail here too.
    EXPECT_EQ(dm->dataset("Egyseg").field("AZON").toInt(), 1);
    EXPECT_EQ(unitsRestored, 1);
    EXPECT_EQ(tabRefreshes, 1);
    EXPECT_EQ(dm->dataset("Berletek").sql(), passListSql);
    EXPECT_EQ(dm->dataset("Tanfolyam").param("azon").toInt(), 1);
    EXPECT_TRUE(dm->dataset("Tanfolyam").locate("AZON", course));
    EXPECT_EQ(dm->dataset("Terem").param("Egysegazon").toInt(), 1);
}

// The course list the window leaves behind follows each later unit switch the session announces.
TEST_F(CourseManagerTest, TheCourseListLeftBehindFollowsTheSessionsUnit) {
    open();
    click(kManagerClose, window.get());
    db::Dataset& courses = dm->dataset("Tanfolyam");
    // The session alone announces the change; neither the unit switch nor a window button is used.
    // The closed window still exists as an object at this point. The list must stay open and be
    // empty for a unit without courses, then hold the course again.
    session.setUnit(unit2, QStringLiteral("Uszoda"), 1);
    EXPECT_TRUE(courses.isOpen());
    EXPECT_EQ(courses.recordCount(), 0);
    session.setUnit(1, QStringLiteral("Központ"), 1);
    EXPECT_EQ(courses.recordCount(), 1);
    EXPECT_EQ(courses.field("AZON").toInt(), course);
}

TEST_F(CourseManagerTest, InPlaceEditsAreStoredWhenTheWindowCloses) {
    open();
    auto* name = widget<QLineEdit>(kManagerName, window.get());
    name->setFocus();
    name->setText("Jóga haladó");
    // setText sends neither textEdited nor editingFinished, so both are emitted to act as typing
    // and leaving the field. The window would otherwise have no sign of an edit to store.
    emit name->textEdited(name->text());
    emit name->editingFinished();
    click(kManagerClose, window.get());
    EXPECT_EQ(value("select MEGNEV from TANFOLYAM where AZON = :C", {{"C", course}}).toString(), "Jóga haladó");
}

// The course tab behind the window, refreshed on the closing as the front desk wires it: the
// course edited in the window shows on the tab with its new note and head-count limit.
TEST_F(CourseManagerTest, TheCourseTabShowsTheEditedCourseAfterTheClose) {
    // The tab is given an object for its actions, but this test triggers none of them, so the
    // overrides do nothing.
    class NoActions : public CourseTabActions {
    public:
        void openCourseSignUp() override {}
        void enterMemberCode(const QString&, const QDate&) override {}
        void switchBusinessUnit() override {}
    } actions;
    // Twelve members meet the limit of 12 exactly, and the tab must show that in red: the warning
    // starts at the limit, not above it.
    for (int i = 0; i < 12; ++i)
        insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course},
                                  {"NEV", QStringLiteral("Tag %1").arg(i)},
                                  {"EAN", QStringLiteral("20000000%1").arg(i)},
                                  {"LEMONDTA", "F"},
                                  {"ALKAZON", op},
                                  {"DATUM", clock.now()}});
    // The tab is shown before the window opens, so it holds the old remark and limit. New values
    // seen on it later must have come through the refresh at closing.
    TTanfolyamokTab tab(*dm, session);
    tab.setActions(&actions);
    tab.setClock(clock);
    tab.show();
    auto* note = widget<QLineEdit>("courseNote", &tab);
    auto* members = widget<QLineEdit>(coursestest::kTabMemberCount, &tab);
    ASSERT_EQ(widget<QLineEdit>("courseKey", &tab)->text(), QString::number(course));
    EXPECT_EQ(members->palette().color(QPalette::Text), QColor(255, 0, 0)) << "12 members, limit 12";

    // This callback replaces the default one that counts, so tabRefreshes is not touched here. It
    // refers to the local tab, which works because the window is closed before the test ends.
    open([&tab] {
        tab.LoadCourseSessionsOfDay();
        tab.RefreshCourseCounters();
    });
    for (const auto& [field, text] :
         {std::pair{kManagerRemark, "hozz törölközőt"}, std::pair{kManagerHeadcount, "20"}}) {
        auto* edit = widget<QLineEdit>(QString::fromLatin1(field), window.get());
        edit->setFocus();
        edit->setText(QString::fromUtf8(text));
        emit edit->textEdited(edit->text());
        emit edit->editingFinished();
    }
    click(kManagerClose, window.get());
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(widget<QLineEdit>("courseKey", &tab)->text(), QString::number(course));
    EXPECT_EQ(note->text(), QString::fromUtf8("hozz törölközőt"));
    // The number of members has not changed; only the limit has, from 12 to 20, and that turns the
    // colour from red to green.
    EXPECT_EQ(members->text(), "12");
    EXPECT_EQ(members->palette().color(QPalette::Text), QColor(0, 128, 0)) << "12 members, limit 20";
}

// The new-course dialog --------------------------------------------------------------------

class NewCourseTest : public CourseManagerTest {
protected:
    void openDialog(const std::function<void(QWidget*)>& inside) {
        // The dialog is made once per test and reused by later calls, so what was typed for one
        // course is still there for the next. Creating a new one each time would defeat the test
        // of kept fields.
        dialog = dialog ? dialog : new TTanfolyamfelvetel(*dm, session, clock);
        testedWindow = dialog;
        dm->dataset("Berletek").open();
        // The dialog takes the full option's fee and occasions from the row the pass list stands
        // on, so this row has to be chosen before exec starts.
        dm->dataset("Berletek").locate("AZON", tenPass);
        whileModal([&] { dialog->exec(); }, [&] { inside(dialog); });
    }
    void fill(QWidget* d, const char* name, const char* headcount) {
        widget<QLineEdit>(kNewCourseName, d)->setText(QString::fromUtf8(name));
        widget<QLineEdit>(kNewCourseHeadcount, d)->setText(QString::fromLatin1(headcount));
        // Seven days between sessions: with the ten occasions of the chosen pass type, the slots
        // run from tomorrow over ten weeks.
        widget<QLineEdit>(kNewCourseDayStep, d)->setText("7");
        widget<QDateEdit>(kNewCourseStart, d)->setDate(today.addDays(1));
        // A session ends after it begins.
        widget<QTimeEdit>(kNewCourseFrom, d)->setTime(QTime(18, 0));
        widget<QTimeEdit>(kNewCourseTo, d)->setTime(QTime(19, 0));
    }
    int created(const char* name) {
        return value("select AZON from TANFOLYAM where MEGNEV = :N", {{"N", QString::fromUtf8(name)}}).toInt();
    }
    TTanfolyamfelvetel* dialog = nullptr;
    void TearDown() override {
        // The fixture owns the dialog, which holds a reference to the data module, so it is
        // deleted before the base class resets that module. Deleting a null pointer does nothing,
        // so a test that opened no dialog is fine.
        delete dialog;
        CourseManagerTest::TearDown();
    }
};

TEST_F(NewCourseTest, ZeroHeadcountIsRefusedDoubleZeroAndNegativePass) {
    openDialog([&](QWidget* d) {
        fill(d, "Pilates", "0");
        click(kNewCourseOk, d);
        EXPECT_EQ(shownTexts(), QStringList{kHeadcountMissingMessage});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(widget<QLineEdit>(kNewCourseHeadcount, d)->text(), "0");
        // A refused dialog stays open, so the test has to close it itself; exec would not return
        // otherwise.
        d->close();
    });
    EXPECT_EQ(created("Pilates"), 0);

    // "00" has the value 0 and is still accepted, so the refusal goes by the typed text "0" and
    // not by its value. A negative limit is accepted too and is stored as typed.
    const std::pair<const char*, int> passing[] = {{"00", 0}, {"-3", -3}};
    for (const auto& [typed, stored] : passing) {
        // The typed text becomes part of the name, as in "Pilates 00", so each course can be told
        // from the other when its key is looked up.
        const QByteArray name = QByteArray("Pilates ") + typed;
        openDialog([&](QWidget* d) {
            fill(d, name.constData(), typed);
            click(kNewCourseOk, d);
        });
        const int key = created(name.constData());
        ASSERT_NE(key, 0) << typed;
        EXPECT_EQ(value("select LETSZAM from TANFOLYAM where AZON = :C", {{"C", key}}).toInt(), stored);
    }
}

TEST_F(NewCourseTest, OneCallLaysOutTheSlotsAndTheFieldsStayForTheNextCourse) {
    openDialog([&](QWidget* d) {
        fill(d, "Pilates", "15");
        widget<QLineEdit>(kNewCourseRemark, d)->setText("esti");
        // The full option's pass type was chosen in the main list: its price and occasions show.
        EXPECT_EQ(widget<QLineEdit>(kNewCourseFullFee, d)->text(), "24000.5000");
        EXPECT_EQ(widget<QLineEdit>(kNewCourseFullOccasions, d)->text(), "10");
        widget<QCheckBox>(kNewCourseOtherOption, d)->setChecked(false);
        click(kNewCourseOk, d);
    });
    const int key = created("Pilates");
    ASSERT_NE(key, 0);
    const auto r = row("select * from TANFOLYAM where AZON = :C", {{"C", key}});
    EXPECT_EQ(r.value("LETSZAM").toInt(), 15);
    EXPECT_EQ(r.value("BERLETEKAZON").toInt(), tenPass);
    EXPECT_EQ(money(r.value("DIJ")), "24000.5000");
    EXPECT_EQ(r.value("EGYEBBERLET").toString(), "F");
    EXPECT_EQ(r.value("EGYEBBERLETEKAZON").toInt(), tenPass);  // a cleared option still sends its pass type
    EXPECT_EQ(r.value("EGYSEGAZON").toInt(), 1);
    const QList<QDate> days = slotDays(key);
    // An ASSERT, because front and back must not be called on an empty list. The ten slots come
    // from the ten occasions of the pass type, not from anything typed.
    ASSERT_EQ(days.size(), 10);
    EXPECT_EQ(days.front(), today.addDays(1));
    // Ten slots have nine steps between them: the first is on day 1 and the last on day 1 + 9 * 7
    // = 64.
    EXPECT_EQ(days.back(), today.addDays(1 + 9 * 7));

    openDialog([&](QWidget* d) {
        EXPECT_EQ(widget<QLineEdit>(kNewCourseName, d)->text(), "Pilates");
        EXPECT_EQ(widget<QLineEdit>(kNewCourseRemark, d)->text(), "esti");
        EXPECT_EQ(widget<QLineEdit>(kNewCourseHeadcount, d)->text(), "15");
        // The name, remark and head count stay for the next course, but the option cleared last
        // time is ticked again, so not everything is carried over.
        EXPECT_TRUE(widget<QCheckBox>(kNewCourseOtherOption, d)->isChecked());
        d->close();
    });
}

TEST_F(NewCourseTest, AHeadcountOrDayStepThatIsNoNumberIsRefusedWithNothingWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {kNewCourseHeadcount, "A Max.létszám egész szám legyen!"},
        {kNewCourseDayStep, "A Napköz egész szám legyen (napok száma)!"}};
    for (const auto& [field, message] : cases) {
        ui::Messages::clearShown();
        openDialog([&, f = field](QWidget* d) {
            fill(d, "Hibás", "12");
            // The form is first filled with valid values and then one field is spoiled, so the
            // message can be blamed on that field alone.
            widget<QLineEdit>(QString::fromLatin1(f), d)->setText("tíz");
            click(kNewCourseOk, d);
            EXPECT_TRUE(d->isVisible());
            d->close();
        });
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(created("Hibás"), 0);
    }
}

// A course is found by its name and its sessions end after they begin: an empty or too long
// name, and a session ending when or before it begins, are refused and no course is written.
TEST_F(NewCourseTest, AnEmptyNameOrASessionEndingFirstIsRefusedWithNothingWritten) {
    // The whole table is counted, as a lookup by name would not be a clear proof for a course with
    // an empty name.
    const int before = value("select count(*) from TANFOLYAM").toInt();
    const struct {
        const char* name;
        QTime from, to;
        QString refusal;
    } cases[] = {
        {"", QTime(18, 0), QTime(19, 0), ui::requiredMessage(QStringLiteral("Megnev."))},
        {"Jóga", QTime(22, 1), QTime(22, 0), kSessionEndsFirstMessage},
        {"Jóga", QTime(0, 0), QTime(0, 0), kSessionEndsFirstMessage},
    };
    for (const auto& c : cases) {
        ui::Messages::clearShown();
        openDialog([&](QWidget* d) {
            fill(d, c.name, "12");
            // Replaces the valid 18:00 to 19:00 written by fill, so it has to come after that
            // call.
            widget<QTimeEdit>(kNewCourseFrom, d)->setTime(c.from);
            widget<QTimeEdit>(kNewCourseTo, d)->setTime(c.to);
            click(kNewCourseOk, d);
            EXPECT_TRUE(d->isVisible()) << c.name;
            d->close();
        });
        EXPECT_EQ(shownTexts(), QStringList{c.refusal}) << c.name;
        EXPECT_EQ(value("select count(*) from TANFOLYAM").toInt(), before) << c.name;
    }
}

// Course groups ----------------------------------------------------------------------------

class CourseGroupsTest : public CourseManagerTest {};

TEST_F(CourseGroupsTest, AddKeepsTheTextDeleteAsksAndAGroupInUseStays) {
    TTanfolyamcsopfelvetel newGroup(*dm, session);
    TTanfolyamcsopmodosit editor(*dm, session);
    // The editor is lent the dialog by pointer. The dialog is declared first and so is destroyed
    // after the editor.
    editor.setNewGroupDialog(&newGroup);
    testedWindow = &editor;
    editor.show();
    // Both rounds use the same dialog object. The second changes the name and leaves the remark
    // alone, which is why "Senior" is expected with the first group's remark below.
    for (int round = 0; round < 2; ++round)
        whileModal([&] { click(kGroupsNew, &editor); },
                   [&, round] {
                       if (round == 0) {
                           widget<QLineEdit>(kNewGroupName, &newGroup)->setText("Gyerek");
                           widget<QLineEdit>(kNewGroupRemark, &newGroup)->setText("délután");
                       } else {
                           // The text of the previous group is offered again.
                           EXPECT_EQ(widget<QLineEdit>(kNewGroupName, &newGroup)->text(), "Gyerek");
                           widget<QLineEdit>(kNewGroupName, &newGroup)->setText("Senior");
                       }
                       click(kNewGroupOk, &newGroup);
                   });
    EXPECT_EQ(count("TANFOLYAMCSOP", "MEGNEV = 'Gyerek' and MEGJEGY = 'délután'"), 1);
    EXPECT_EQ(count("TANFOLYAMCSOP", "MEGNEV = 'Senior' and MEGJEGY = 'délután'"), 1);
    auto* list = widget<QComboBox>(kGroupsList, &editor);
    // The group from SetUp and the two new ones: the editor's list must have been refreshed after
    // each addition.
    EXPECT_EQ(list->count(), 3);

    // "Felnőtt" has a course: the database keeps it, the reason shown.
    list->setCurrentIndex(list->findData(group));
    emit list->activated(list->currentIndex());
    // The question is answered with Yes, so it is not the user who stops this deletion. The
    // prepared course refers to the group through TANFOLYAMCSOPAZON, and the row stays.
    answer(ui::Answer::Yes);
    click(kGroupsDelete, &editor);
    EXPECT_EQ(count("TANFOLYAMCSOP", "AZON = :G", {{"G", group}}), 1);
    EXPECT_FALSE(shownTexts().isEmpty());

    const int senior = value("select AZON from TANFOLYAMCSOP where MEGNEV = 'Senior'").toInt();
    list->setCurrentIndex(list->findData(senior));
    emit list->activated(list->currentIndex());
    // No must leave the group in place. The following Yes on the same selection deletes it, which
    // also shows that the refused question did not move the list to another group.
    answer(ui::Answer::No);
    click(kGroupsDelete, &editor);
    EXPECT_EQ(count("TANFOLYAMCSOP", "AZON = :G", {{"G", senior}}), 1);
    answer(ui::Answer::Yes);
    click(kGroupsDelete, &editor);
    EXPECT_EQ(count("TANFOLYAMCSOP", "AZON = :G", {{"G", senior}}), 0);
    EXPECT_EQ(list->count(), 2);
}

TEST_F(CourseGroupsTest, AnEmptyNameIsRefusedAndTheDialogStays) {
    TTanfolyamcsopfelvetel newGroup(*dm, session);
    testedWindow = &newGroup;
    whileModal([&] { newGroup.exec(); },
               [&] {
                   // Two spaces count as an empty name, so the check cannot be a plain test for
                   // zero length.
                   widget<QLineEdit>(kNewGroupName, &newGroup)->setText("  ");
                   click(kNewGroupOk, &newGroup);
                   EXPECT_TRUE(newGroup.isVisible());
                   newGroup.reject();
               });
    EXPECT_EQ(shownTexts(), QStringList{"A megnevezés megadása kötelező!"});
    // The group from SetUp is still the only one, so the refusal came before anything was written.
    EXPECT_EQ(count("TANFOLYAMCSOP"), 1);
}

}  // namespace
