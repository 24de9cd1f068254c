// The search dialog over fixture rows: every mode and choice, typed texts with quotes,
// wildcards and accented letters (always bound, never part of the statement), the
// receipt number and amount checks, the order figures, and the jump that moves the
// caller's data.
#include "core/Keres.h"
#include "core/Session.h"

#include "database/Dataset.h"
#include "database/Decimal.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiVerbs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace kelvora;
using testsupport::Row;

namespace {

// The search's controls, by their designer names.
constexpr char kSearchText[] = "Edit1";
constexpr char kSearchCaption[] = "Panel1";

// One call of SearchJumped as it arrived. Only the receipt test looks at paidAt, so the other jump
// tests check just the mode or the key.
struct Jumped {
    int mode;
    QVariant key;
    QDateTime paidAt;
};

// Plays the window that opened the search. A test sets one of the flags and then calls search(),
// which hands this object to the dialog again through SetSearchMode. The jumps pile up over a
// whole test, so a test with several jumps reads them by index.
class RecordingCaller : public SearchCaller {
public:
    bool ProductsInactive() const override { return productsInactive; }
    bool CoursesInactive() const override { return coursesInactive; }
    bool CourseGroupFilter() const override { return groupFilter; }
    bool ListsActiveOrders() const override { return activeOrders; }
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override {
        jumps.push_back({mode, key, paidAt});
    }
    // activeOrders starts as true because a pre-order search finds nothing while it is false. The
    // other flags start with the plain case: active rows and no group filter.
    bool productsInactive = false, coursesInactive = false, groupFilter = false, activeOrders = true;
    std::vector<Jumped> jumps;
};

// Builds a small database, opens the datasets the dialog works on and drives the dialog through
// its real controls. The rows are chosen in near pairs, so that a wrong filter shows up as one
// name too many or too few.
class KeresTest : public ProcedureTest, public frontdesktest::GuiVerbs {
protected:
    // The order matters: the operator comes first because member and order rows carry its key, all
    // rows are in place before the datasets open, and the dialog comes last because it takes the
    // module and the session.
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        // The text tests expect an empty message list, so a message left by an earlier test must
        // not be counted.
        ui::Messages::clearShown();
        me = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        // Returns the new row's key. Active is the default, so only the inactive member has to say
        // so.
        auto member = [&](const char* name, const char* active = "T") {
            return insert("TAGOK", {{"NEV", QString::fromUtf8(name)}, {"AKTIV", active}, {"ALKAZON", me}});
        };
        obrien = member("O'Brien Anna");
        member("Kovács Éva");
        // This row and the next make the percent sign visible as a wildcard: "100%Fitt" finds
        // both, while taken literally it would find neither, since a space stands before "Fitt" in
        // each name.
        member("100% Fitt Kft");
        member("1000 Fitt Kft");
        // For "gy_b" the third character may be anything: here it is the underscore itself, in the
        // next row it is the "a". A literal underscore would find only this one.
        member("Nagy_Béla");
        member("NagyaBéla");
        member("Kovács Inaktív", "F");

        const int group2 = insert("TANFOLYAMCSOP", {{"MEGNEV", "Gyerek"}});
        groupKids = group2;
        // The unit and the group vary from row to row, so the unit filter, the active filter and
        // the group filter can each be seen to drop a different course.
        auto course = [&](const char* name, const char* active, int unit, int group) {
            return insert("TANFOLYAM", {{"MEGNEV", QString::fromUtf8(name)},
                                        {"AKTIV", active},
                                        {"EGYSEGAZON", unit},
                                        {"TANFOLYAMCSOPAZON", group},
                                        {"DATUM", clock.now()}});
        };
        const int adults = insert("TANFOLYAMCSOP", {{"MEGNEV", "Felnőtt"}});
        yoga = course("Jóga haladó", "T", 1, adults);
        course("Jóga kezdő", "T", 1, group2);
        course("Jóga régi", "F", 1, adults);
        // Active and matching "jóga", but in unit 2. The session and the course list are set to
        // unit 1, so this name must not turn up in a result.
        course("Jóga másik egység", "T", 2, adults);

        auto product = [&](const char* name, const char* active, int group) {
            return insert("KAJA", {{"MEGNEV", QString::fromUtf8(name)}, {"AKTIV", active}, {"KAJACSOPAZON", group}});
        };
        coffee = product("Kávé \"Hosszú\"", "T", 1);
        const int milk = product("Tej 2,8%", "T", 2);
        const int oldMilk = product("Tej régi", "F", 2);
        latte = product("Latte", "T", 1);
        const int shake = product("Shake", "T", 2);
        product("Tea régi", "F", 1);
        // Both drinks are active, but Latte holds the active milk and Shake the inactive one. That
        // shows whether the active filter in a recipe search looks at the ingredient or at the
        // finished product.
        insert("KAJATURMIX", {{"KAJAAZON", latte}, {"OSSZETEVOAZON", milk}});
        insert("KAJATURMIX", {{"KAJAAZON", shake}, {"OSSZETEVOAZON", oldMilk}});

        // The deadline also fills the payment date and the order date, so the payment time
        // expected from a receipt jump can be read off the deadline. Every order gets the same
        // amount of 1500.
        auto order = [&](const char* table, const char* name, const char* active, const QDateTime& deadline,
                         int deposit) {
            return insert(QLatin1String(table), {{"NEV", QString::fromUtf8(name)},
                                                 {"AKTIV", active},
                                                 {"EGYSEGAZON", 1},
                                                 {"SABLON", "F"},
                                                 {"HIBAS", "F"},
                                                 {"RENDELES", "T"},
                                                 {"HATDATUM", deadline},
                                                 {"FIZDATUM", deadline},
                                                 {"DATUM", deadline},
                                                 {"ELOLEG", deposit},
                                                 {"OSSZEG", 1500},
                                                 {"FIZMODAZON", 1},
                                                 {"ALKAZON", me}});
        };
        const QDateTime today = clock.now();
        // Due today with a deposit stored as a negative number, which is why the amount to pay is
        // the total plus this value.
        cake = order("RENDJEGY", "Torta Kiss", "T", today, -500);
        order("RENDJEGY", "Torta Nagy", "T", today.addDays(3), 0);
        order("RENDJEGY", "Torta kész", "F", today.addDays(-3), 0);
        // An order that exists only in the archive table. Its key is given by hand, and its
        // deadline of 30 days ago puts it behind "Torta kész", due 3 days ago, when the newest
        // come first.
        insert("RENDJEGYT", {{"AZON", 90001},
                             {"NEV", "Torta archív"},
                             {"AKTIV", "F"},
                             {"EGYSEGAZON", 1},
                             {"SABLON", "F"},
                             {"HIBAS", "F"},
                             {"RENDELES", "T"},
                             {"HATDATUM", today.addDays(-30)}});

        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Tagok", "Kaja", "Kajacsop", "Tanfolyamcsop", "Rendjegy"})
            dm->dataset(QString::fromLatin1(name)).open();
        session.setOperator(me, QStringLiteral("Kovács Éva"), clock.now());
        session.setUnit(1, QString(), 0);
        // The course list takes the unit as a parameter, which must be set before the dataset
        // opens. That is why this dataset is left out of the loop above.
        dm->dataset("Tanfolyam").setParam("azon", 1);
        dm->dataset("Tanfolyam").open();
        dialog = std::make_unique<TKeres>(*dm, session);
        // The deadline fields start on the clock's date, so the dialog must use the test clock and
        // not the day the test happens to run.
        dialog->setClock(clock);
    }
    // The dialog was built on the module and the module on the database, so they are released in
    // that order before the base class cleans up.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // Runs a search as a user would. The mode goes in before the text because a change of mode can
    // empty the field. Setting the same mode again keeps the choices made in the dialog, but it
    // resets the deadline.
    QStringList search(int mode, const QString& text) {
        dialog->SetSearchMode(mode, &caller);
        widget<QLineEdit>(kSearchText, dialog.get())->setText(text);
        dialog->RunSearch();
        return names();
    }
    // The result's name column (the second for orders and receipts, where the key is first).
    QStringList names() {
        QStringList out;
        db::Dataset& q = dialog->Query1();
        // A query that was never opened gives an empty list, just like one without hits. A test
        // that must tell the two apart also looks at isOpen() or at the messages.
        if (!q.isOpen()) return out;
        // The rows have to be loaded in full first, so that recordCount() covers the whole result.
        q.fetchAll();
        const int mode = dialog->SearchModeValue();
        // The name is read by position: column 1 for pre-orders, column 3 for receipts and column
        // 0 in the other modes. A change in the order of a query's columns has to be followed
        // here.
        const int column = mode == SearchPreOrders ? 1 : mode == SearchReceipts ? 3 : 0;
        for (int r = 0; r < q.recordCount(); ++r) out << q.value(r, column).toString();
        return out;
    }

    // Keys of the rows that tests refer to later. They are 0 until SetUp has inserted the rows.
    int me = 0, obrien = 0, yoga = 0, groupKids = 0, coffee = 0, latte = 0, cake = 0;
    // The caller, clock, module and session are declared before the dialog, so they outlive it
    // even when the members are destroyed without TearDown.
    RecordingCaller caller;
    // A fixed noon, which moves only when a test advances it. Dates computed from it in SetUp and
    // in a test body therefore agree exactly.
    frontdesktest::TestClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 0))};
    std::unique_ptr<db::DataModule> dm;
    kelvora::Session session;
    QWidget* mainWindow() const override { return dialog.get(); }
    std::unique_ptr<TKeres> dialog;
};

struct SearchTextCase : NamedCase {
    int mode;
    const char* text;
    const char* expected;  // '|' between names, in the result's order
};

class KeresTexts : public KeresTest, public ::testing::WithParamInterface<SearchTextCase> {};

TEST_P(KeresTexts, MatchTheTypedTextAsASubstring) {
    // Skipping empty parts turns "" into an empty list. Without it the split would give one empty
    // name, and the cases that expect no hit would fail.
    const QStringList expected = QString::fromUtf8(GetParam().expected).split('|', Qt::SkipEmptyParts);
    EXPECT_EQ(search(GetParam().mode, QString::fromUtf8(GetParam().text)), expected);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// Names are matched without regard to case, accented letters included. The two texts with
// statement fragments find nothing because no member's name contains them. An empty text means
// different things by mode: no products, but all active courses of the unit. "Torta Nagy" stands
// before "Torta Kiss" because its deadline is three days later.
INSTANTIATE_TEST_SUITE_P(
    Modes, KeresTexts,
    ::testing::Values(SearchTextCase{{"MemberWithQuote"}, SearchMembers, "o'brien", "O'Brien Anna"},
                      SearchTextCase{{"MemberAccentedLowerCase"}, SearchMembers, "kovács", "Kovács Éva"},
                      SearchTextCase{{"MemberAccentedCapital"}, SearchMembers, "Éva", "Kovács Éva"},
                      SearchTextCase{{"PercentIsAWildcard"}, SearchMembers, "100%Fitt", "100% Fitt Kft|1000 Fitt Kft"},
                      SearchTextCase{{"UnderscoreIsOneCharacter"}, SearchMembers, "gy_b", "Nagy_Béla|NagyaBéla"},
                      SearchTextCase{{"CraftedTextFindsNothing"}, SearchMembers, "' or '1'='1", ""},
                      SearchTextCase{
                          {"StatementEndInTextFindsNothing"}, SearchMembers, "x'); delete from TAGOK; --", ""},
                      SearchTextCase{{"InactiveMemberNotListed"}, SearchMembers, "inaktív", ""},
                      SearchTextCase{{"ProductWithDoubleQuote"}, SearchProducts, "\"hosszú\"", "Kávé \"Hosszú\""},
                      SearchTextCase{{"ProductPercentInName"}, SearchProducts, "2,8%", "Tej 2,8%"},
                      SearchTextCase{{"ProductEmptyTextEmpty"}, SearchProducts, "", ""},
                      SearchTextCase{{"GoodsReceiptActiveOnly"}, SearchGoodsReceipt, "tej", "Tej 2,8%"},
                      SearchTextCase{{"CoursesOfTheUnitActive"}, SearchCourses, "jóga", "Jóga haladó|Jóga kezdő"},
                      SearchTextCase{{"CoursesEmptyTextAllOfUnit"}, SearchCourses, "", "Jóga haladó|Jóga kezdő"},
                      SearchTextCase{{"OrdersByName"}, SearchPreOrders, "torta", "Torta Nagy|Torta Kiss"}),
    CaseName());

TEST_F(KeresTest, EmptyMemberTextListsEveryActiveMember) {
    const QStringList got = search(SearchMembers, "");
    // Compared with the table's own count, so the test holds however many members the database
    // already has.
    EXPECT_EQ(got.size(), count("TAGOK", "AKTIV = 'T'"));
    EXPECT_FALSE(got.contains("Kovács Inaktív"));
}

// The flag swaps the active rows for the inactive ones instead of adding them, and it works in the
// goods receipt mode too.
TEST_F(KeresTest, ProductEditorOnInactiveSearchesInactiveProducts) {
    caller.productsInactive = true;
    EXPECT_EQ(search(SearchProducts, "régi"), (QStringList{"Tea régi", "Tej régi"}));
    EXPECT_EQ(search(SearchGoodsReceipt, "régi"), (QStringList{"Tea régi", "Tej régi"}));
}

TEST_F(KeresTest, ProductGroupIgnoresTextAndFollowsTheGroup) {
    dialog->SetSearchMode(SearchProducts, &caller);
    // A child widget counts as visible only when its window is shown, so the check on the group
    // list needs this.
    dialog->show();
    // No product contains this text, so any hit below proves that the text was ignored.
    widget<QLineEdit>(kSearchText, dialog.get())->setText("semmi");
    dm->dataset("Kajacsop").locate("AZON", 2);
    // Changing the choice runs the search by itself: the names are checked below without a call to
    // RunSearch. "Tej régi" is in group 2 as well but is inactive, so two names remain.
    dialog->ProductChoice()->setItemIndex(1);
    EXPECT_EQ(widget<QLabel>(kSearchCaption, dialog.get())->text(), "Csoport:");
    EXPECT_TRUE(dialog->GroupList()->isVisible());
    EXPECT_EQ(names(), (QStringList{"Shake", "Tej 2,8%"}));
    // Here only the group row moves, and the search is started by hand before the new names are
    // checked.
    dm->dataset("Kajacsop").locate("AZON", 1);
    dialog->RunSearch();
    EXPECT_EQ(names(), (QStringList{"Kávé \"Hosszú\"", "Latte"}));
}

TEST_F(KeresTest, RecipeFindsProductsByTheirIngredient) {
    dialog->SetSearchMode(SearchProducts, &caller);
    dialog->ProductChoice()->setItemIndex(2);
    EXPECT_EQ(widget<QLabel>(kSearchCaption, dialog.get())->text(), "Összetevő:");
    // "Latte" does not contain "tej", so the hit can only come from its ingredient "Tej 2,8%".
    EXPECT_EQ(search(SearchProducts, "tej"), (QStringList{"Latte"}));
    // Shake is an active product, yet it is found now and Latte is not: the flag selects by the
    // state of the ingredient.
    caller.productsInactive = true;
    EXPECT_EQ(search(SearchProducts, "tej"), (QStringList{"Shake"}));
    dialog->ProductChoice()->setItemIndex(0);
}

TEST_F(KeresTest, CourseManagerFiltersInactiveAndGroup) {
    caller.coursesInactive = true;
    // The empty text lists every course that passes the filters, and only "Jóga régi" is both
    // inactive and in unit 1.
    EXPECT_EQ(search(SearchCourses, ""), (QStringList{"Jóga régi"}));
    caller.coursesInactive = false;
    caller.groupFilter = true;
    // The filter follows the current row of the group list. Both active courses of the unit match
    // "jóga", but only "Jóga kezdő" belongs to this group.
    dm->dataset("Tanfolyamcsop").locate("AZON", groupKids);
    EXPECT_EQ(search(SearchCourses, "jóga"), (QStringList{"Jóga kezdő"}));
}

TEST_F(KeresTest, PassiveOrdersIncludeTheArchiveNewestFirst) {
    dialog->SetSearchMode(SearchPreOrders, &caller);
    // The passive choice survives the SetSearchMode inside search(), because the mode stays the
    // same.
    dialog->OrderState()->setItemIndex(1);
    EXPECT_EQ(search(SearchPreOrders, "torta"), (QStringList{"Torta kész", "Torta archív"}));
    // "Passzív": the jump does nothing and the dialog stays.
    dialog->Jump();
    EXPECT_TRUE(caller.jumps.empty());
    dialog->OrderState()->setItemIndex(0);
}

TEST_F(KeresTest, OrderNumberAndDeadline) {
    dialog->SetSearchMode(SearchPreOrders, &caller);
    dialog->OrderKey()->setItemIndex(1);
    EXPECT_EQ(widget<QLabel>(kSearchCaption, dialog.get())->text(), "Sorszám:");
    EXPECT_EQ(search(SearchPreOrders, QString::number(cake)), (QStringList{"Torta Kiss"}));
    dialog->OrderKey()->setItemIndex(0);
    // Moving the start of the range past its end takes the end along: both were on the 14th, and
    // both are on the 17th afterwards.
    dialog->DeadlineFrom()->setDate(clock.now().date().addDays(3));
    EXPECT_EQ(dialog->DeadlineTo()->date(), clock.now().date().addDays(3));
    // Hungarian dates, as every date field of the desk.
    EXPECT_EQ(dialog->DeadlineTo()->text(), clock.now().date().addDays(3).toString("yyyy.MM.dd."));
    dialog->DeadlineCheck()->setChecked(true);
    // The text is set and the search run by hand here, because search() would set the mode again
    // and lose the deadline. With the range at the 17th only "Torta Nagy" is left, as "Torta Kiss"
    // is due on the 14th.
    widget<QLineEdit>(kSearchText, dialog.get())->setText("torta");
    dialog->RunSearch();
    EXPECT_EQ(names(), (QStringList{"Torta Nagy"}));
    // Setting the mode again starts the deadline over.
    dialog->SetSearchMode(SearchPreOrders, &caller);
    EXPECT_FALSE(dialog->DeadlineCheck()->isChecked());
    EXPECT_EQ(dialog->DeadlineFrom()->date(), clock.now().date());
}

// Two active orders match "torta", so the empty result comes from the caller's answer alone.
TEST_F(KeresTest, OrdersSearchOnlyWhileTheWindowListsActiveOrders) {
    caller.activeOrders = false;
    EXPECT_EQ(search(SearchPreOrders, "torta"), QStringList{});
}

TEST_F(KeresTest, FirstOrderShowsItsLinesAndFigures) {
    insert("KMTORZS", {{"RENDJEGYAZON", cake},
                       {"KAJAAZON", coffee},
                       {"MENNYISEG", 2},
                       {"KAJAAR", 1200},
                       {"EGYSEGAZON", 1},
                       {"ALKAZON", me},
                       {"DATUM", clock.now()}});
    // Only one order matches, so it becomes the current row and its figures appear at once. The
    // total is built from the lines, 2 × 1200 = 2400, and not from the order's own amount of 1500.
    // With the deposit of -500 that leaves 1900 to pay.
    search(SearchPreOrders, "kiss");
    EXPECT_EQ(dialog->Total()->text(), "2400");
    EXPECT_EQ(dialog->Deposit()->text(), "-500");
    EXPECT_EQ(dialog->ToPay()->text(), "1900");
    db::Dataset& lines = dialog->Query2();
    ASSERT_TRUE(lines.isOpen());
    lines.fetchAll();
    ASSERT_GE(lines.recordCount(), 1);
    EXPECT_EQ(lines.value(0, 0).toString(), "Kávé \"Hosszú\"");
    // Another order's row shows its own figures.
    search(SearchPreOrders, "torta");
    EXPECT_EQ(dialog->Deposit()->text(), "0");
    // Moving to another row of the open result is enough to refresh the figures, with no new
    // search. The search before it had stopped on "Torta Nagy", which has no deposit.
    dialog->Query1().locate("AZON", cake);
    EXPECT_EQ(dialog->Total()->text(), "2400");
}

// The key can also be 2, a search by name. A "#" in the text stands for the number of the cake
// order, and "-" as the message means that the search ran and found nothing.
struct ReceiptCase : NamedCase {
    int key;  // 0 number, 1 amount
    const char* text;
    const char* message;  // empty: searched
};

class KeresReceiptNumbers : public KeresTest, public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(KeresReceiptNumbers, AreCheckedBeforeSearching) {
    dialog->SetSearchMode(SearchReceipts, &caller);
    dialog->ReceiptKey()->setItemIndex(GetParam().key);
    QString text = QString::fromUtf8(GetParam().text);
    // The case table is built before SetUp inserts the order, so the real number can be filled in
    // only here.
    text.replace("#", QString::number(cake));
    widget<QLineEdit>(kSearchText, dialog.get())->setText(text);
    dialog->RunSearch();
    const QString message = QString::fromUtf8(GetParam().message);
    if (message == "-") {  // searched, nothing found
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
        EXPECT_TRUE(names().isEmpty());
    } else if (message.isEmpty()) {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
        // Looks for one name instead of the exact list, since the fixture's orders share the
        // amount of 1500 and more than one may match.
        EXPECT_TRUE(names().contains("Torta Kiss"));
    } else {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{message});
        // A refused text must stop before the query: besides the message, the result stays closed.
        EXPECT_FALSE(dialog->Query1().isOpen());
    }
}

// Spaces around a number are accepted, and so is a decimal comma: "1500,00" finds the same receipt
// as "1500". A quote is refused in an amount but is an ordinary character in a name.
INSTANTIATE_TEST_SUITE_P(
    Receipts, KeresReceiptNumbers,
    ::testing::Values(ReceiptCase{{"Number"}, 0, "#", ""}, ReceiptCase{{"NumberWithSpaces"}, 0, " # ", ""},
                      ReceiptCase{{"NumberNotANumber"}, 0, "12a", "A sorszám csak egész szám lehet!"},
                      ReceiptCase{{"NumberEmpty"}, 0, "", "A sorszám csak egész szám lehet!"},
                      ReceiptCase{{"Amount"}, 1, "1500", ""}, ReceiptCase{{"AmountWithComma"}, 1, "1500,00", ""},
                      ReceiptCase{{"AmountNotANumber"}, 1, "ezer", "Az összeg csak szám lehet!"},
                      ReceiptCase{{"AmountQuote"}, 1, "1500'", "Az összeg csak szám lehet!"},
                      ReceiptCase{{"Name"}, 2, "kiss", ""}, ReceiptCase{{"NameQuote"}, 2, "'", "-"}),
    CaseName());

TEST_F(KeresTest, JumpMovesMembersAndCallerToTheChosenRow) {
    search(SearchMembers, "a");
    db::Dataset& q = dialog->Query1();
    q.fetchAll();
    // The letter "a" matches several members, so the row is picked by key. This proves that the
    // jump takes the current row and not simply the first.
    ASSERT_TRUE(q.locate("AZON", obrien));
    dialog->Jump();
    ASSERT_EQ(caller.jumps.size(), 1u);
    EXPECT_EQ(caller.jumps[0].mode, SearchMembers);
    EXPECT_EQ(caller.jumps[0].key.toInt(), obrien);
    EXPECT_EQ(dm->dataset("Tagok").field("NEV").toString(), "O'Brien Anna");
    EXPECT_FALSE(q.isOpen());
    // The text stays: the next opening in this mode searches again.
    EXPECT_EQ(widget<QLineEdit>(kSearchText, dialog.get())->text(), "a");
}

// Each text matches a single row, so the jump needs no locate. The three jumps go to the same
// caller in this order, which makes the order's key the third entry.
TEST_F(KeresTest, JumpMovesCoursesProductsAndOrders) {
    search(SearchCourses, "haladó");
    dialog->Jump();
    EXPECT_EQ(dm->dataset("Tanfolyam").field("AZON").toInt(), yoga);
    search(SearchProducts, "latte");
    dialog->Jump();
    EXPECT_EQ(dm->dataset("Kaja").field("AZON").toInt(), latte);
    search(SearchPreOrders, "kiss");
    dialog->Jump();
    EXPECT_EQ(dm->dataset("Rendjegy").field("AZON").toInt(), cake);
    ASSERT_EQ(caller.jumps.size(), 3u);
    EXPECT_EQ(caller.jumps[2].key.toInt(), cake);
}

TEST_F(KeresTest, ReceiptJumpHandsOverNumberAndPaymentTime) {
    dialog->SetSearchMode(SearchReceipts, &caller);
    // The choice is made after the mode is set, and it stays when search() sets the same mode
    // again.
    dialog->ReceiptKey()->setItemIndex(0);
    search(SearchReceipts, QString::number(cake));
    dialog->Jump();
    ASSERT_EQ(caller.jumps.size(), 1u);
    EXPECT_EQ(caller.jumps[0].key.toInt(), cake);
    // The cake order was stored with its payment date at the clock's present time, and the clock
    // has not moved since.
    EXPECT_EQ(caller.jumps[0].paidAt, clock.now());
}

TEST_F(KeresTest, EnterSearchesInTheTextJumpsInTheGridEscapeLeaves) {
    // Sends the key straight to the widget and waits until it is handled, so neither focus nor a
    // visible window is needed.
    auto press = [](QWidget* w, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
    };
    dialog->SetSearchMode(SearchMembers, &caller);
    widget<QLineEdit>(kSearchText, dialog.get())->setText("brien");
    press(widget<QLineEdit>(kSearchText, dialog.get()), Qt::Key_Return);
    EXPECT_EQ(names(), (QStringList{"O'Brien Anna"}));
    press(dialog->ResultGrid(), Qt::Key_Return);
    ASSERT_EQ(caller.jumps.size(), 1u);
    EXPECT_EQ(caller.jumps[0].key.toInt(), obrien);
    // Shown first, so that being hidden at the end is the work of the Escape key. Unlike a jump,
    // leaving this way also empties the text.
    dialog->show();
    press(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(widget<QLineEdit>(kSearchText, dialog.get())->text().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

// The query is open here but has no row, so there is no key to hand over and the caller must not
// be called.
TEST_F(KeresTest, EmptyResultJumpDoesNothing) {
    search(SearchMembers, "nincs ilyen");
    dialog->Jump();
    EXPECT_TRUE(caller.jumps.empty());
}

// Follows the text through the mode changes: kept when the mode stays the same, cleared from
// members to courses, and "123" kept from courses to receipts.
TEST_F(KeresTest, ModeSettingClearsTextAndSetsCaptions) {
    search(SearchMembers, "abc");
    dialog->SetSearchMode(SearchMembers, &caller);
    EXPECT_EQ(widget<QLineEdit>(kSearchText, dialog.get())->text(), "abc");
    dialog->SetSearchMode(SearchCourses, &caller);
    EXPECT_EQ(widget<QLineEdit>(kSearchText, dialog.get())->text(), "");
    EXPECT_EQ(widget<QLabel>(kSearchCaption, dialog.get())->text(), "Tanfolyam:");
    widget<QLineEdit>(kSearchText, dialog.get())->setText("123");
    dialog->SetSearchMode(SearchReceipts, &caller);
    EXPECT_EQ(widget<QLineEdit>(kSearchText, dialog.get())->text(), "123");
    EXPECT_EQ(widget<QLabel>(kSearchCaption, dialog.get())->text(), "Sorszám:");
    // 7 is not a mode the dialog accepts, so the earlier mode stays in force.
    dialog->SetSearchMode(7, &caller);
    EXPECT_EQ(dialog->SearchModeValue(), SearchReceipts);
    dialog->ExitClick();
    EXPECT_EQ(widget<QLineEdit>(kSearchText, dialog.get())->text(), "");
}

}  // namespace
