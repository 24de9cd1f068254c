// The "Pénzügy" tab: each of the 14 lists over a fixture of ledger entries of every
// kind and sign (another unit's, an older one and one at midnight after the period
// among them), what "+" opens, what "-" may delete, and the cell colours.
#include "frontdesk/mainwindow/PenzugyTab.h"

#include "core/Session.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include "tests/frontdesk/ShownTexts.h"

using namespace kelvora;
using testsupport::Row;

namespace {

// The finance tab's controls, by their designer names.
constexpr char kFinanceList[] = "ComboBox1";
constexpr char kFinanceFrom[] = "DateTimePicker5";
constexpr char kFinanceTo[] = "DateTimePicker6";

// One call to a dialog as the tab made it; kind stays empty for the member card dialog, which
// takes a sign alone.
struct Opened {
    QString dialog;
    QString sign;
    QString kind;
};

// Takes the place of the real dialogs: each call is noted and returns at once, so onAddClicked
// runs through to its end without a user.
class RecordingDialogs : public PenzugyDialogs {
public:
    void openCashInOut(const QString& sign, const QString& kind) override { opened.push_back({"cash", sign, kind}); }
    void openStaffPay(const QString& sign, const QString& kind) override { opened.push_back({"staff", sign, kind}); }
    void openMemberCardBalance(const QString& sign) override { opened.push_back({"member", sign, {}}); }
    std::vector<Opened> opened;
};

// SetUp fills the ledger before the tab is shown, with amounts that all differ except for the two
// zeros. An amount therefore identifies its entry, and the tests can compare plain lists of
// amounts.
class PenzugyTabTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        me = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        colleague = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Péter"}});
        const int member = insert("TAGOK", {{"NEV", "Tag Tamás"}});
        const int instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}});
        const QDateTime ten = at(10, 0);
        // Defaults make the ordinary entry short: an invalid time means ten o'clock today, unit 1,
        // and op 0 means me.
        auto entry = [&](int kind, int amount, const QDateTime& when = {}, int unit = 1, int op = 0) {
            // The amount is repeated as text in EGYEBMEGNEV, so a test can locate a row by it. The
            // entry of 1400 alone gets payment mode 2.
            Row r{{"BEKIFIZMODAZON", kind},
                  {"OSSZEG", amount},
                  {"FIZMODAZON", amount == 1400 ? 2 : 1},
                  {"EGYSEGAZON", unit},
                  {"ALKAZON", op ? op : me},
                  {"DATUM", when.isValid() ? when : ten},
                  {"EGYEBMEGNEV", QString::number(amount)}};
            // Kind 2 entries belong to an instructor, kinds 3 and 4 to a member; the other kinds
            // name neither.
            if (kind == 2) r.insert("OKTATOKAZON", instructor);
            if (kind == 3 || kind == 4) r.insert("TAGOKAZON", member);
            return insert("TTORZS", r);
        };
        entry(1, 100);
        // Kind 8 shares its lists with kind 1: this amount is expected in list 0 next to 100.
        entry(8, 200);
        entry(1, -300);
        entry(2, 50);
        entry(2, -400);
        // A zero of kind 2 counts as a pay-out: it is expected in list 3 with -400 and not in list
        // 2.
        entry(2, 0);
        entry(3, 500);
        entry(3, -600);
        entry(5, 1000);
        entry(5, -1100);
        entry(6, 1200);
        entry(6, -1300);
        entry(7, 1400);
        entry(7, -1500);
        entry(4, -1600);
        entry(4, 1700);
        entry(1, 0);                                               // a zero amount of another kind: in no list
        entry(1, 1800, {}, 2);                                     // another unit
        entry(1, 1900, ten.addDays(-2));                           // before the period
        // This one is expected in the list: the period's upper bound is the midnight that ends its
        // last day, and that instant still belongs to it.
        entry(1, 2000, QDateTime(today.addDays(1), QTime(0, 0)));  // midnight after it
        // The key is kept for the test that must find this entry undeleted.
        colleagueEntry = entry(1, -2100, {}, 1, colleague);

        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg"}) dm->dataset(QString::fromLatin1(name)).open();
        // The session is taken from the row on which Alk stands, so Alk has to be on me first.
        dm->dataset("Alk").locate("AZON", me);
        session.takeFrom(*dm);
        tab = std::make_unique<TPenzugyTab>(*dm, session, dialogs);
        // The clock is set before the tab is shown, because showing it sets both dates to the
        // clock's today.
        tab->setClock(clock);
        testedWindow = tab.get();
        tab->show();
    }
    // The tab was built on the data module, so it goes first, then the module, and the base
    // fixture's own clean-up comes last.
    void TearDown() override {
        tab.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // The amounts the list shows, in its order.
    QStringList listed(int list) {
        // Picks the list by its index and runs the query through the button's handler, with
        // whatever period the date fields hold at that moment.
        widget<QComboBox>(kFinanceList, tab.get())->setCurrentIndex(list);
        tab->onQueryClicked();
        db::Dataset& d = tab->QueryPenzugy();
        // The rows are all fetched before they are counted; otherwise recordCount could cover just
        // a part of them.
        d.fetchAll();
        QStringList out;
        // Column 1 is OSSZEG. Rescaling to no decimals gives texts such as "100", which can be
        // compared with the expected ones directly.
        for (int r = 0; r < d.recordCount(); ++r) out << d.value(r, 1).value<db::Decimal>().rescaled(0).toString();
        return out;
    }

    int me = 0, colleague = 0, colleagueEntry = 0;
    // The dialogs are declared before the tab, which uses them, so they are destroyed after it.
    RecordingDialogs dialogs;
    std::unique_ptr<db::DataModule> dm;
    kelvora::Session session;
    std::unique_ptr<TPenzugyTab> tab;
};

// One list by its index in the combo box, with the amounts it must show for today.
struct ListCase : NamedCase {
    int list;
    const char* amounts;  // sorted, comma separated
};

class PenzugyLists : public PenzugyTabTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PenzugyLists, ShowTheirKindAndDirectionOfTheUnitInThePeriod) {
    // Both sides are sorted as text, so the order in the table below does not matter: -300 and
    // -2100 both become -2100, -300. The order of the rows has tests of its own.
    QStringList got = listed(GetParam().list);
    got.sort();
    QStringList expected = QString(GetParam().amounts).split(',', Qt::SkipEmptyParts);
    expected.sort();
    EXPECT_EQ(got, expected);
}

// Lists 0 to 11 come in pairs, money in and then money out, for one sort of entry. The credit pair
// turns the signs round: taken is negative, repaid positive. The amounts 1800 and 1900 appear
// nowhere, being of another unit and of an earlier day.
INSTANTIATE_TEST_SUITE_P(
    Lists, PenzugyLists,
    ::testing::Values(ListCase{{"OtherIn"}, 0, "100,200,2000"}, ListCase{{"OtherOut"}, 1, "-300,-2100"},
                      ListCase{{"InstructorIn"}, 2, "50"}, ListCase{{"InstructorOutWithZero"}, 3, "-400,0"},
                      ListCase{{"MemberCardIn"}, 4, "500"}, ListCase{{"MemberCardOut"}, 5, "-600"},
                      ListCase{{"MainTillIn"}, 6, "1000"}, ListCase{{"MainTillOut"}, 7, "-1100"},
                      ListCase{{"ChangeTillIn"}, 8, "1200"}, ListCase{{"ChangeTillOut"}, 9, "-1300"},
                      ListCase{{"EmployeeIn"}, 10, "1400"}, ListCase{{"EmployeeOut"}, 11, "-1500"},
                      ListCase{{"CreditTaken"}, 12, "-1600"}, ListCase{{"CreditRepaid"}, 13, "1700"}),
    CaseName());

TEST_F(PenzugyTabTest, EveryListShowsHungarianDatesUnderReadableTitles) {
    // The wider period brings in the older entry too, so that more dates are put to the check.
    widget<QDateEdit>(kFinanceFrom, tab.get())->setDate(today.addDays(-3));
    widget<QDateEdit>(kFinanceTo, tab.get())->setDate(today.addDays(1));
    EXPECT_EQ(widget<QDateEdit>(kFinanceTo, tab.get())->text(), today.addDays(1).toString("yyyy.MM.dd."));
    for (int list = 0; list < penzugyListNames().size(); ++list) {
        // The returned amounts are not needed; the call selects the list and runs its query.
        listed(list);
        tab->QueryPenzugy().fetchAll();
        const QStringList shown = frontdesktest::ShownDateTexts(tab.get());
        // Comparing with an empty list makes a failure print the offending texts, and the list's
        // index is added to tell where they are.
        EXPECT_EQ(frontdesktest::NotHungarianDates(shown), QStringList()) << list;
        EXPECT_EQ(frontdesktest::RawColumnTitles(tab.get()), QStringList()) << list;
    }
    // An entry's date as the list shows it.
    listed(0);
    EXPECT_TRUE(frontdesktest::ShownDateTexts(tab.get()).contains(at(10, 0).toString("yyyy.MM.dd. HH:mm:ss")));
}

// The tab must be ready without a click: SetUp merely shows it, and the query already has its
// columns.
TEST_F(PenzugyTabTest, ShowStartsOnOtherPayOutsOfToday) {
    EXPECT_EQ(widget<QComboBox>(kFinanceList, tab.get())->currentText(), "Egyéb kifizetések");
    EXPECT_EQ(widget<QDateEdit>(kFinanceFrom, tab.get())->date(), today);
    EXPECT_EQ(widget<QDateEdit>(kFinanceTo, tab.get())->date(), today);
    EXPECT_EQ(tab->QueryPenzugy().fieldNames().mid(0, 3), (QStringList{"EGYEBMEGNEV", "OSSZEG", "MEGNEV"}));
}

TEST_F(PenzugyTabTest, WiderPeriodTakesTheOlderEntry) {
    // Three days back takes in the entry of 1900, two days old. Sorted as text, 1900 comes before
    // 200.
    widget<QDateEdit>(kFinanceFrom, tab.get())->setDate(today.addDays(-3));
    QStringList got = listed(0);
    got.sort();
    EXPECT_EQ(got, (QStringList{"100", "1900", "200", "2000"}));
}

// A list shows the unit's entries of the period newest first, read down the date's index.
TEST_F(PenzugyTabTest, ListsTheNewestFirst) {
    // The hours are inserted out of order, 11, 9, 12, so a list in order of insertion would not
    // pass.
    for (const auto& [hour, amount] : {std::pair{11, 210}, std::pair{9, 220}, std::pair{12, 230}})
        insert("TTORZS", {{"BEKIFIZMODAZON", 1},
                          {"OSSZEG", amount},
                          {"FIZMODAZON", 1},
                          {"EGYSEGAZON", 1},
                          {"ALKAZON", me},
                          {"DATUM", at(hour, 0)},
                          {"EGYEBMEGNEV", QString::number(amount)}});
    const QStringList got = listed(0);
    db::Dataset& d = tab->QueryPenzugy();
    const int when = d.fieldIndex("DATUM");
    // Equal times are allowed, since 100 and 200 both stand at ten o'clock.
    for (int r = 1; r < d.recordCount(); ++r)
        EXPECT_GE(d.value(r - 1, when).toDateTime(), d.value(r, when).toDateTime()) << r;
    // Six rows are 100, 200 and 2000 from SetUp and the three new ones.
    ASSERT_EQ(got.size(), 6);
    // The next midnight comes first, then 12:00 and 11:00; the two of ten o'clock follow in either
    // order, and 9:00 closes the list.
    EXPECT_EQ(got.mid(0, 3), (QStringList{"2000", "230", "210"}));
    EXPECT_EQ(got.last(), "220");
}

// "Egyéb kifizetések" is read down an index of its own: the advances paid out belong to it, the
// period's bounds, the unit and the other kinds hold as in every list, newest first.
TEST_F(PenzugyTabTest, OtherPayOutsOfEveryKindNewestFirst) {
    auto payOut = [&](int kind, int amount, const QDateTime& when, int unit = 1) {
        insert("TTORZS", {{"BEKIFIZMODAZON", kind},
                          {"OSSZEG", amount},
                          {"FIZMODAZON", 1},
                          {"EGYSEGAZON", unit},
                          {"ALKAZON", me},
                          {"DATUM", when},
                          {"EGYEBMEGNEV", QString::number(amount)}});
    };
    // Of the five, the first two belong in the list. The others each break one condition: -270 is
    // too old, -280 is of unit 2 and -290 is of kind 5.
    payOut(8, -250, at(11, 0));
    payOut(1, -260, QDateTime(today.addDays(1), QTime(0, 0)));
    payOut(1, -270, at(9, 0).addDays(-2));
    payOut(8, -280, at(12, 0), 2);
    payOut(5, -290, at(13, 0));
    const QStringList got = listed(1);
    // The four are -260 and -250 from here, and -300 and -2100 from SetUp.
    ASSERT_EQ(got.size(), 4) << got.join(',').toStdString();
    EXPECT_EQ(got.mid(0, 2), (QStringList{"-260", "-250"}));
    // Both of these stand at ten o'clock, so their order is not fixed and they are sorted before
    // the comparison.
    QStringList atTen = got.mid(2);
    atTen.sort();
    EXPECT_EQ(atTen, (QStringList{"-2100", "-300"}));
}

TEST_F(PenzugyTabTest, PlusOpensTheListsDialogWithItsSignAndKindAndReadsAgain) {
    // Each row holds the list's index, the dialog, the sign and the kind passed on. Even indexes
    // are money in, odd ones money out.
    const std::vector<std::tuple<int, QString, QString, QString>> expected = {
        {0, "cash", "+", "Egyéb"},       {1, "cash", "-", "Egyéb"},     {2, "staff", "+", "Oktató"},
        {3, "staff", "-", "Oktató"},     {4, "member", "+", ""},        {5, "member", "-", ""},
        {6, "cash", "+", "Főkassza"},    {7, "cash", "-", "Főkassza"},  {8, "cash", "+", "Váltókassza"},
        {9, "cash", "-", "Váltókassza"}, {10, "staff", "+", "Dolgozó"}, {11, "staff", "-", "Dolgozó"}};
    for (const auto& [list, dialog, sign, kind] : expected) {
        widget<QComboBox>(kFinanceList, tab.get())->setCurrentIndex(list);
        // The record is emptied for each list, so exactly one call must come from this click.
        dialogs.opened.clear();
        tab->onAddClicked();
        ASSERT_EQ(dialogs.opened.size(), 1u) << list;
        EXPECT_EQ(dialogs.opened[0].dialog, dialog) << list;
        EXPECT_EQ(dialogs.opened[0].sign, sign) << list;
        EXPECT_EQ(dialogs.opened[0].kind, kind) << list;
        EXPECT_TRUE(widget<QPushButton>("BitBtn63", tab.get())->isEnabled());
    }
    // Credit lists open nothing but still read the list again.
    widget<QComboBox>(kFinanceList, tab.get())->setCurrentIndex(12);
    // The row goes straight into the table while the list is already selected. Counting two, -1600
    // and -1650, shows that the click ran the query.
    insert("TTORZS", {{"BEKIFIZMODAZON", 4},
                      {"OSSZEG", -1650},
                      {"FIZMODAZON", 1},
                      {"EGYSEGAZON", 1},
                      {"ALKAZON", me},
                      {"TAGOKAZON", value("select min(AZON) from TAGOK where NEV = 'Tag Tamás'")},
                      {"DATUM", clock.now()}});
    dialogs.opened.clear();
    tab->onAddClicked();
    EXPECT_TRUE(dialogs.opened.empty());
    tab->QueryPenzugy().fetchAll();
    EXPECT_EQ(tab->QueryPenzugy().recordCount(), 2);
}

TEST_F(PenzugyTabTest, MinusDeletesTheSelectedEntryAfterTheQuestion) {
    listed(6);
    // The answer is queued before the click, as the question is answered from the queue and waits
    // for no user.
    ui::Messages::queueAnswer(ui::Answer::No);
    tab->onRemoveClicked();
    EXPECT_EQ(count("TTORZS", "OSSZEG = 1000"), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    tab->onRemoveClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{"Valóban törli?", "Valóban törli?"}));
    EXPECT_EQ(count("TTORZS", "OSSZEG = 1000"), 0);
    // The list is read again after the deletion, and 1000 was its sole entry.
    EXPECT_EQ(tab->QueryPenzugy().recordCount(), 0);
    ui::Messages::clearShown();
    // With the list empty there is no question at all, so no answer is queued here.
    tab->onRemoveClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs mit törölni!"});
}

TEST_F(PenzugyTabTest, OwnEntriesRuleKeepsAColleaguesEntry) {
    // The rule is a column of the operator's own row; Alk has to be read again, placed on me and
    // taken into the session before the tab can know of it.
    exec("update ALK set CSAKSAJATTTOROL = 'T' where AZON = :A", {{"A", me}});
    dm->dataset("Alk").reopenKeepPosition();
    dm->dataset("Alk").locate("AZON", me);
    session.takeFrom(*dm);
    listed(1);
    ASSERT_TRUE(tab->QueryPenzugy().locate("EGYEBMEGNEV", "-2100"));
    tab->onRemoveClicked();
    // The refusal names the operator on duty, not the colleague, and a second message follows it.
    // No question is asked, so no answer is queued.
    EXPECT_EQ(ui::Messages::shownTexts(),
              (QStringList{"Csak a Kovács Éva által eladott termékeket törölheted!", "Nincs mit törölni!"}));
    EXPECT_EQ(count("TTORZS", "AZON = :A", {{"A", colleagueEntry}}), 1);
    // The operator's own entry goes.
    ui::Messages::clearShown();
    ASSERT_TRUE(tab->QueryPenzugy().locate("EGYEBMEGNEV", "-300"));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    tab->onRemoveClicked();
    EXPECT_EQ(count("TTORZS", "OSSZEG = -300"), 0);
}

TEST_F(PenzugyTabTest, MinusOnCreditListsDoesNothing) {
    listed(12);
    // The queued Yes would let a deletion through if a question came up, so the surviving row
    // shows that the click stops before that.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    tab->onRemoveClicked();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(count("TTORZS", "OSSZEG = -1600"), 1);
}

TEST_F(PenzugyTabTest, LeavingTheTabPutsTheOperatorBack) {
    // Another part of the program may have moved Alk; hiding the tab has to bring it back to the
    // session's operator.
    dm->dataset("Alk").locate("AZON", colleague);
    tab->hide();
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), me);
}

struct Colour : NamedCase {
    const char* mode;
    bool selected;
    QRgb text;
};

// These cases call a plain function, so they need neither the database nor the tab.
class PenzugyColours : public ::testing::TestWithParam<Colour> {};

TEST_P(PenzugyColours, TextByPaymentMode) {
    EXPECT_EQ(penzugyTextColour(GetParam().mode, GetParam().selected).rgb(), GetParam().text);
}

// Cash and bank card share the blue, transfer and holiday voucher the green. The last row repeats
// the transfer as selected, where the same text turns from green to magenta.
INSTANTIATE_TEST_SUITE_P(Modes, PenzugyColours,
                         ::testing::Values(Colour{{"Cash"}, "Készpénz", false, qRgb(0, 0, 255)},
                                           Colour{{"Transfer"}, "Átutalás", false, qRgb(0, 128, 0)},
                                           Colour{{"HolidayVoucher"}, "Üdülési csekk", false, qRgb(0, 128, 0)},
                                           Colour{{"BankCard"}, "Bankkártya", false, qRgb(0, 0, 255)},
                                           Colour{{"SelectedTransfer"}, "Átutalás", true, qRgb(255, 0, 255)}),
                         CaseName());

// The result is optional: no value means that the cell keeps its usual background. The text has to
// match exactly, as one trailing space is enough to lose the yellow.
TEST(PenzugyBackground, StandOutTextsAreYellow) {
    EXPECT_EQ(penzugyBackground("Átutalás"), QColor(255, 255, 0));
    EXPECT_EQ(penzugyBackground("Főnök!"), QColor(255, 255, 0));
    EXPECT_FALSE(penzugyBackground("Készpénz").has_value());
    EXPECT_FALSE(penzugyBackground("Átutalás ").has_value());
}

}  // namespace
