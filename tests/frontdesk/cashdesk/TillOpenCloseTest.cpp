// "Nyitás", "Zárás" and "Újra" on a real till day: the state machine as a table of the
// four states of a till, the buttons (with "Újra" on either count) and both tills; then
// what a step stores beside its flags: the difference to the unit's previous closing,
// the unit, the time, the discrepancy of the moment, and the mailing of the report.
#include "tests/frontdesk/cashdesk/TillFixture.h"

#include "database/Dataset.h"
#include "database/Query.h"
#include "frontdesk/cashdesk/TillCounts.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using namespace tilltest;
using testsupport::Row;

namespace {

// The two Reopen values also say which count's radio button is chosen before "Újra" is clicked;
// Open and Close need no count.
enum class Press { Open, Close, ReopenOpening, ReopenClosing };

// Flags are the stored strings "T" and "F". An opening flag of "T" means still to be opened, a
// closing flag of "T" means closed. So T/F is a pending till, F/F an open one, F/T a closed one,
// and T/T a closed one whose opening was taken back.
struct StepCase : NamedCase {
    bool changeTill;
    const char* opening;  // flags before
    const char* closing;
    Press press;
    const char* openingAfter;
    const char* closingAfter;
    bool refused;  // "… még nincs nyitva !"
};

// The parameter comes in through WithParamInterface because TillWindowTest already is a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class TillStepTest : public TillWindowTest, public ::testing::WithParamInterface<StepCase> {};

// Each case writes the flags straight into the day's row, lets the window load them, makes one
// press, and then compares the flags of both tills, the warning and the state of the two buttons.
TEST_P(TillStepTest, MovesTheFlagsOfTheChosenTill) {
    const StepCase& k = GetParam();
    const TillColumns& cols = TillColumnsOf(k.changeTill);
    // The till that is not chosen starts at F/F and must still be F/F at the end, so a step that
    // writes to the wrong till's columns fails here.
    const TillColumns& other = TillColumnsOf(!k.changeTill);
    // Column names cannot be bound as SQL parameters, so they go in through arg(); the values are
    // bound.
    exec(QStringLiteral("update ASTAT set %1 = :O, %2 = :C, %3 = 'F', %4 = 'F' where AZON = :A")
             .arg(cols.openingFlag, cols.closingFlag, other.openingFlag, other.closingFlag),
         {{"O", k.opening}, {"C", k.closing}, {"A", dayRow}});
    // The update went past both the session and the window, so both have to load the row again
    // before a button is pressed; otherwise the press would act on the old flags.
    session.rereadTillDay(dm->connection());
    window->FormShow();
    widget<QRadioButton>(k.changeTill ? kTillChangeChoice : kTillMainChoice)->click();
    // Every question is answered Yes: what was offered goes through.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    // A step the till's state does not offer has its button off: pressing it does nothing.
    const auto press = [this](const char* button) {
        if (widget<QPushButton>(button)->isEnabled()) click(button);
    };
    switch (k.press) {
    case Press::Open: press(kTillOpen); break;
    case Press::Close: press(kTillClose); break;
    case Press::ReopenOpening:
        // "Újra" takes back the count whose radio button is chosen, so the choice has to come
        // before the click.
        widget<QRadioButton>(k.changeTill ? kTillChangeOpening : kTillMainOpening)->click();
        // Clicked without the isEnabled() test used for the other two buttons. With nothing to
        // take back, as in PendingReopenOpening, the row must stay at T/F.
        click(kTillAgain);
        break;
    case Press::ReopenClosing:
        widget<QRadioButton>(k.changeTill ? kTillChangeClosing : kTillMainClosing)->click();
        click(kTillAgain);
        break;
    }
    const Row after = day();
    EXPECT_EQ(after[cols.openingFlag].toString(), k.openingAfter);
    EXPECT_EQ(after[cols.closingFlag].toString(), k.closingAfter);
    EXPECT_EQ(after[other.openingFlag].toString(), "F");
    EXPECT_EQ(after[other.closingFlag].toString(), "F");
    const QString refusal = k.changeTill ? QStringLiteral("A Váltókassza még nincs nyitva !")
                                         : QStringLiteral("A Főkassza még nincs nyitva !");
    // Compared with the expected value both ways, so the other cases also prove that the warning
    // stays away. PendingClose is the one row with true: "Zárás" can be pressed at T/F, but the
    // step is refused and the flags stay T/F.
    EXPECT_EQ(ui::Messages::shownTexts().contains(refusal), k.refused);
    // The buttons follow the flags stored.
    const TillFlags flags = TillFlagsOf(QString::fromLatin1(k.openingAfter), QString::fromLatin1(k.closingAfter));
    // The expectation is taken from TillOpenOffered and TillCloseOffered, so these two lines check
    // that the window follows that rule after the step, not that the rule itself is right.
    EXPECT_EQ(widget<QPushButton>(kTillOpen)->isEnabled(), TillOpenOffered(flags));
    EXPECT_EQ(widget<QPushButton>(kTillClose)->isEnabled(), TillCloseOffered(flags));
}

// Four states times four presses give 16 rows, and each row runs for the main till and for the
// change till: 32 cases.
std::vector<StepCase> stepCases() {
    // Per till: state × button → flags after (unchanged where the button is not offered).
    struct Row {
        const char* name;
        const char* o;
        const char* c;
        Press p;
        const char* oa;
        const char* ca;
        bool refused;
    };
    // Read a row as flags before, press, flags after. OpenedClose turns F/F into F/T.
    // OpeningTakenBackReopenClosing turns T/T into T/F: taking back the closing leaves the opening
    // flag alone, so the till ends up pending.
    const Row rows[] = {
        {"PendingOpen", "T", "F", Press::Open, "F", "F", false},
        {"PendingClose", "T", "F", Press::Close, "T", "F", true},
        {"PendingReopenOpening", "T", "F", Press::ReopenOpening, "T", "F", false},
        {"PendingReopenClosing", "T", "F", Press::ReopenClosing, "T", "F", false},
        {"OpenedOpen", "F", "F", Press::Open, "F", "F", false},
        {"OpenedClose", "F", "F", Press::Close, "F", "T", false},
        {"OpenedReopenOpening", "F", "F", Press::ReopenOpening, "T", "F", false},
        {"OpenedReopenClosing", "F", "F", Press::ReopenClosing, "F", "F", false},
        {"ClosedOpen", "F", "T", Press::Open, "F", "T", false},
        {"ClosedClose", "F", "T", Press::Close, "F", "T", false},
        {"ClosedReopenOpening", "F", "T", Press::ReopenOpening, "T", "T", false},
        {"ClosedReopenClosing", "F", "T", Press::ReopenClosing, "F", "F", false},
        {"OpeningTakenBackOpen", "T", "T", Press::Open, "F", "T", false},
        {"OpeningTakenBackClose", "T", "T", Press::Close, "T", "T", false},
        {"OpeningTakenBackReopenOpening", "T", "T", Press::ReopenOpening, "T", "T", false},
        {"OpeningTakenBackReopenClosing", "T", "T", Press::ReopenClosing, "T", "F", false},
    };
    // The cases keep bare pointers into these strings and GoogleTest reads them long after this
    // function has returned, so the strings must be static.
    static std::vector<std::string> names;
    std::vector<StepCase> cases;
    // Reserving the full 32 places keeps the vector from reallocating while it grows. A
    // reallocation would move the strings and leave the c_str() pointers already stored in earlier
    // cases dangling.
    names.reserve(std::size(rows) * 2);
    for (bool change : {false, true})
        for (const Row& r : rows) {
            // The prefix keeps the names unique, since both tills use the same rows and GoogleTest
            // does not accept two tests of one name.
            names.push_back(std::string(change ? "Change" : "Main") + r.name);
            // The inner braces fill the NamedCase base; the other values follow in the order of
            // StepCase's fields.
            cases.push_back(StepCase{{names.back().c_str()}, change, r.o, r.c, r.p, r.oa, r.ca, r.refused});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, TillStepTest, ::testing::ValuesIn(stepCases()), CaseName());

// Without a call to pendingOpening() a test starts on the fixture's own till day, where the main
// till can be closed at once. The opening tests call it first.
class TillOpenCloseTest : public TillWindowTest {
protected:
    // The clock stands still at 7:30, so the stored opening and closing times can be compared
    // exactly.
    void SetUp() override {
        TillWindowTest::SetUp();
        clock.setNow(QDateTime(kToday, QTime(7, 30)));
    }
    // Today's tills still to be opened; the day last stood at another unit.
    void pendingOpening() {
        // The id is kept so that a test can tell whether the day moved: opening the main till puts
        // it on unit 1, opening the change till leaves it here.
        otherUnit = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", 1}, {"ELADOAZON", 1}});
        exec("update ASTAT set KASSZANYITVA = 'T', KASSZAVNYITVA = 'T', EGYSEGAZON = :U where AZON = :A",
             {{"U", otherUnit}, {"A", dayRow}});
        session.rereadTillDay(dm->connection());
        window->FormShow();
    }
    // Yesterday's closing of the unit's two tills.
    void closedYesterday(int amount) {
        // The amount sets the main till's closing only. The change till's is fixed at 1 000, which
        // the change till test counts on.
        insert("ASTAT", {{"ALKAZON", eva},
                         {"BELEPDATUM", kToday.addDays(-1)},
                         {"EGYSEGAZON", 1},
                         {"KASSZAZARO", amount},
                         {"KASSZAZARODATUM", QDateTime(kToday.addDays(-1), QTime(20, 0))},
                         {"KASSZAVZARO", 1000},
                         {"KASSZAVZARODATUM", QDateTime(kToday.addDays(-1), QTime(20, 0))}});
    }
    // Stays 0 until pendingOpening() has inserted the unit.
    int otherUnit = 0;
};

// The opening count comes to 20 × 1 000 = 20 000, the same as yesterday's closing, so the stored
// difference is 0.
TEST_F(TillOpenCloseTest, OpeningAtThePreviousClosingAmountStoresNoDifference) {
    closedYesterday(20000);  // today's opening count is 20 × 1 000
    pendingOpening();
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    // The whole list is compared: with no difference to report, the question is the single message
    // shown.
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"Valóban kasszát nyit?\nKassza nyitás után a nyitókasszában lévő bankjegyek darabszámai nem "
                          "változtathatóak !"});
    const Row r = day();
    EXPECT_EQ(plain(r["KASSZAHIANY"]), "0");
    EXPECT_EQ(r["KASSZANYITVA"].toString(), "F");
    // pendingOpening() had put the day on the other unit; opening the main till replaces that with
    // unit 1.
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(r["KASSZANYITODATUM"].toDateTime(), QDateTime(kToday, QTime(7, 30)));
    // The change till was pending too and has to stay so, as each till is opened by itself.
    EXPECT_EQ(r["KASSZAVNYITVA"].toString(), "T");
    EXPECT_FALSE(widget<QPushButton>(kTillOpen)->isEnabled());
    // An opened till's opening counts are locked, as the question announced.
    EXPECT_TRUE(window->countField(10, TillCount::MainOpening)->isReadOnly());
}

// The front desk's gate reads the session's till day: the window's writes reach it, another
// operator's day does not take its place.
TEST_F(TillOpenCloseTest, TheSessionHoldsTheTillDayAsTheWindowStoredIt) {
    pendingOpening();
    // Asserted first, because the check after the click would prove nothing if the session had not
    // seen the till as pending.
    ASSERT_TRUE(session.tillDay().mainTillToOpen());
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    EXPECT_EQ(session.tillDay().key(), dayRow);
    EXPECT_FALSE(session.tillDay().mainTillToOpen());
    EXPECT_TRUE(session.tillDay().changeTillToOpen());
    EXPECT_EQ(session.tillDay().value("KASSZANYITODATUM").toDateTime(), QDateTime(kToday, QTime(7, 30)));
    const int other = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Péter"}});
    // The same date as the session's own day, so the two rows differ by operator. The opening is
    // pending, which leaves its opening counts open for typing.
    const int otherDay =
        insert("ASTAT", {{"ALKAZON", other}, {"BELEPDATUM", kToday}, {"VALUTAAZON", 1}, {"KASSZANYITVA", "T"}});
    const QString count = TillCountColumn(10, TillCount::MainOpening);
    // Taken before the other operator's count is typed, to compare with at the end.
    const QVariant ownCount = session.tillDay().value(count);
    window->FormShow();
    auto* picker = widget<QComboBox>(kTillOperators);
    picker->setCurrentIndex(picker->findText("Nagy Péter"));
    // QComboBox sends activated() for a user's choice and not for setCurrentIndex(), so the test
    // has to emit it itself.
    emit picker->activated(picker->currentIndex());
    widget<QRadioButton>(kTillMainOpening)->click();
    type(10, TillCount::MainOpening, "4");
    // Shows that the 4 really reached the other operator's row; without this, the two session
    // checks below would also pass if nothing had been written.
    EXPECT_EQ(value("select " + count + " from ASTAT where AZON = :A", {{"A", otherDay}}).toInt(), 4);
    EXPECT_EQ(session.tillDay().key(), dayRow);
    EXPECT_EQ(session.tillDay().value(count), ownCount);
}

// The typed counts make 50 500 against yesterday's 50 000. The difference of 500 is named in the
// first message and stored in KASSZAHIANY.
TEST_F(TillOpenCloseTest, OpeningAboveThePreviousClosingNamesTheDifference) {
    closedYesterday(50000);
    pendingOpening();
    type(13, TillCount::MainOpening, "3");  // 20 000 + 30 000 + 500 = 50 500
    type(9, TillCount::MainOpening, "1");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    // first() must not be called on an empty list, so the test stops here if no message was shown.
    ASSERT_FALSE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts().first(), "A főkassza előző záró és a mostani nyitó közötti eltérés:500 !");
    EXPECT_EQ(plain(day()["KASSZAHIANY"]), "500");
}

// One note of 1 000 equals the change till's closing of yesterday. The main till's closing is 0,
// so a comparison with the wrong till would store 1 000 instead of 0.
TEST_F(TillOpenCloseTest, OpeningTheChangeTillLeavesTheUnitAlone) {
    closedYesterday(0);
    pendingOpening();
    widget<QRadioButton>(kTillChangeChoice)->click();
    type(10, TillCount::ChangeOpening, "1");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    const Row r = day();
    EXPECT_EQ(r["KASSZAVNYITVA"].toString(), "F");
    EXPECT_EQ(plain(r["KASSZAVNHIANY"]), "0");  // 1 000 against yesterday's 1 000
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), otherUnit);
    EXPECT_EQ(r["KASSZANYITVA"].toString(), "T");
}

TEST_F(TillOpenCloseTest, DeclinedOpeningWritesNothing) {
    pendingOpening();
    const Row before = day();
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kTillOpen);
    // The whole row is compared, so a time, unit or difference written before the question was
    // answered would show up as well.
    EXPECT_EQ(day(), before);
    EXPECT_TRUE(widget<QPushButton>(kTillOpen)->isEnabled());
}

TEST_F(TillOpenCloseTest, OpeningActsOnTodayEvenWhenAnEarlierDayIsShown) {
    // Yesterday's tills are left pending too, so an opening aimed at the day on display would find
    // a row it could open, and the check on that row would catch it.
    const int yesterday = insert("ASTAT", {{"ALKAZON", eva},
                                           {"BELEPDATUM", kToday.addDays(-1)},
                                           {"EGYSEGAZON", 1},
                                           {"KASSZANYITVA", "T"},
                                           {"KASSZAZARVA", "F"},
                                           {"KASSZAVNYITVA", "T"},
                                           {"KASSZAVZARVA", "F"}});
    pendingOpening();
    widget<QDateEdit>(kTillFirstDate)->setDate(kToday.addDays(-1));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillOpen);
    EXPECT_EQ(day()["KASSZANYITVA"].toString(), "F");
    EXPECT_EQ(value("select KASSZANYITVA from ASTAT where AZON = :A", {{"A", yesterday}}).toString(), "T");
    // Opening also brings the window back to today's date.
    EXPECT_EQ(widget<QDateEdit>(kTillFirstDate)->date(), kToday);
}

TEST_F(TillOpenCloseTest, ClosingStoresTheDiscrepancyOfThisMomentAndMailsOnce) {
    exec("update IBINI set EMAILKULDES = 'T' where AZON = 1");
    // The session holds settings read earlier, so the changed mail setting has to be read into it
    // again.
    session.setSettings(kelvora::WorkstationSettings::read(dm->connection(), 1));
    widget<QRadioButton>(kTillMainClosing)->click();
    type(13, TillCount::MainClosing, "5");  // 50 000 against the opening 20 000: 30 000 taken in
    click(kTillDifference);
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "30000");
    // A cash pass sold after that "Eltérés": the closing counts it.
    sellCashPass(10000, QTime(9, 0));
    ui::Messages::clearShown();
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    const Row r = day();
    EXPECT_EQ(r["KASSZAZARVA"].toString(), "T");
    // 30 000 was missing from the machine's side, and the pass explains 10 000 of it, which leaves
    // 20 000. Storing the figure shown earlier would give 30 000.
    EXPECT_EQ(plain(r["KASSZARHIANY"]), "20000");
    // The time comes from the clock, not from the sale at 9:00.
    EXPECT_EQ(r["KASSZAZARODATUM"].toDateTime(), QDateTime(kToday, QTime(7, 30)));
    EXPECT_EQ(mail.sent, 1);
    EXPECT_TRUE(window->countField(13, TillCount::MainClosing)->isReadOnly());
    EXPECT_FALSE(widget<QPushButton>(kTillClose)->isEnabled());
}

// "Valóban kasszát zár?" is asked over the discrepancy of this moment, the one the closing stores;
// a report of other lines ("Lekérdez") leaves no discrepancy beside its machine revenue.
TEST_F(TillOpenCloseTest, TheClosingQuestionShowsTheDiscrepancyTheClosingStores) {
    widget<QRadioButton>(kTillMainClosing)->click();
    type(13, TillCount::MainClosing, "5");  // 50 000 against the opening 20 000
    click(kTillDifference);
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "30000");
    sellCashPass(10000, QTime(9, 0));
    click(kTillQuery);
    EXPECT_TRUE(widget<QLineEdit>("mainDiscrepancy")->text().isEmpty());
    // Answering No separates the two steps: the field must already show the new 20 000 while
    // nothing has been stored.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kTillClose);
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "20000");
    EXPECT_EQ(day()["KASSZAZARVA"].toString(), "F");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    EXPECT_EQ(plain(day()["KASSZARHIANY"]), "20000");
    EXPECT_EQ(widget<QLineEdit>("mainDiscrepancy")->text(), "20000");
}

// The mail setting is left as the fixture has it: closing sends nothing, and the button still
// sends one report.
TEST_F(TillOpenCloseTest, ClosingWithoutTheMailSettingMailsOnlyOnTheButton) {
    widget<QRadioButton>(kTillMainClosing)->click();
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    EXPECT_EQ(mail.sent, 0);
    click(kTillMail);
    EXPECT_EQ(mail.sent, 1);
}

// The first closing stores 50 000 − 20 000 = 30 000, and the second, with four notes in place of
// five, 40 000 − 20 000 = 20 000.
TEST_F(TillOpenCloseTest, TakingBackAClosingReopensTheCountsAndClosingAgainRecomputes) {
    widget<QRadioButton>(kTillMainClosing)->click();
    type(13, TillCount::MainClosing, "5");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    EXPECT_EQ(plain(day()["KASSZARHIANY"]), "30000");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillAgain);
    EXPECT_EQ(day()["KASSZAZARVA"].toString(), "F");
    // Taking back changes the flag and keeps the stored discrepancy; the next closing replaces it.
    EXPECT_EQ(plain(day()["KASSZARHIANY"]), "30000");
    EXPECT_FALSE(window->countField(13, TillCount::MainClosing)->isReadOnly());
    type(13, TillCount::MainClosing, "4");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    EXPECT_EQ(plain(day()["KASSZARHIANY"]), "20000");
}

// The −700 is written by SQL and "Eltérés" is never pressed, so the window has no figure of its
// own. Taking back must not store an empty or zero value over the −700.
TEST_F(TillOpenCloseTest, TakingBackWithoutAComputedDiscrepancyKeepsTheStoredOne) {
    exec("update ASTAT set KASSZAZARVA = 'T', KASSZARHIANY = -700 where AZON = :A", {{"A", dayRow}});
    session.rereadTillDay(dm->connection());
    window->FormShow();
    widget<QRadioButton>(kTillMainClosing)->click();
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillAgain);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban újra nyitja a zaró kasszát?"});
    EXPECT_EQ(day()["KASSZAZARVA"].toString(), "F");
    EXPECT_EQ(plain(day()["KASSZARHIANY"]), "-700");
}

}  // namespace

namespace {

// Another desk's committed write to today's till, made while this desk's window shows it.
void writeOnOtherDesk(db::Connection& other, const QString& sql, int day) {
    // The statement has to name its row by the parameter :A, which is bound to the day's id here.
    db::Query q(other);
    q.setSql(sql);
    q.setParam(QStringLiteral("A"), day);
    q.execSql();
    // Until it is committed, the change cannot be seen from the window's connection.
    other.commitRetaining();
}

}  // namespace

TEST_F(TillOpenCloseTest, ATillAnotherDeskClosedMeanwhileIsNotClosedOrReopenedOverIt) {
    auto other = connectAgain();
    // The window has loaded the open till before the other desk writes, so what it shows is out of
    // date at the click.
    widget<QRadioButton>(kTillMainClosing)->click();
    const QString closingCount = TillCountColumn(13, TillCount::MainClosing);
    // 111 and 7 are values this desk would not arrive at, so they show whose closing is in the row
    // afterwards.
    writeOnOtherDesk(*other,
                     QStringLiteral("update ASTAT set KASSZAZARVA = 'T', KASSZARHIANY = 111, %1 = 7 where AZON = :A")
                         .arg(closingCount),
                     dayRow);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kTillClose);
    EXPECT_TRUE(ui::Messages::shownTexts().contains(db::kRowChangedMessage))
        << ui::Messages::shownTexts().join('|').toStdString();
    const Row r = day();
    EXPECT_EQ(r["KASSZAZARVA"].toString(), "T");
    EXPECT_EQ(plain(r["KASSZARHIANY"]), "111");  // the other desk's closing stands
    EXPECT_EQ(r[closingCount].toInt(), 7);
    // The window shows the closed till now.
    EXPECT_FALSE(widget<QPushButton>(kTillClose)->isEnabled());
}

TEST_F(TillOpenCloseTest, ACountAnotherDeskStoredMeanwhileIsNotOverwritten) {
    auto other = connectAgain();
    widget<QRadioButton>(kTillMainClosing)->click();
    const QString closingCount = TillCountColumn(13, TillCount::MainClosing);
    writeOnOtherDesk(*other, QStringLiteral("update ASTAT set %1 = 7 where AZON = :A").arg(closingCount), dayRow);
    type(13, TillCount::MainClosing, "5");
    // Typing a count asks no question, so the notice of the changed row is the single message. No
    // answer is queued for that reason.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{db::kRowChangedMessage});
    EXPECT_EQ(day()[closingCount].toInt(), 7);
    // The field shows what is stored, so the next key is typed over the other desk's count.
    EXPECT_EQ(window->countField(13, TillCount::MainClosing)->text(), "7");
}
