// A saved query that runs long can be stopped from the window that waits for it, and a
// query that fails or is stopped leaves no titles of the query before it in the grid.
#include "query/QueryRun.h"
#include "tests/query/QueryFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace querytest;

namespace {

// The running query's wait dialog, by its controls' designer names.
constexpr char kWaitText[] = "Label1";
constexpr char kWaitCancel[] = "BitBtn1";

// Four copies of the field list multiplied: far more rows than any wait.
const char* kEndless = "select count(*) from rdb$fields a, rdb$fields b, rdb$fields c, rdb$fields d, rdb$fields e";

class LongQueryTest : public QueryProgramTest {
protected:
    QDialog* runningWindow() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }
};

TEST_F(LongQueryTest, MegseStopsALongQueryAndTheWindowStaysUsable) {
    const int endless = addQuery(QStringLiteral("Végtelen"), QString::fromLatin1(kEndless));
    const int quick = addQuery(QStringLiteral("Gyors"), QStringLiteral("select 1 as EGY from rdb$database"));
    ASSERT_TRUE(startProgram());
    choose(endless);
    bool waited = false;
    whileModal([&] { clickRun(); },
               [&] {
                   QDialog* wait = runningWindow();
                   ASSERT_NE(wait, nullptr);
                   EXPECT_EQ(wait->objectName(), QString::fromLatin1(vaduv::kQueryRunningWindow));
                   EXPECT_EQ(widget<QLabel>(kWaitText, wait)->text(), "A lekérdezés fut...");
                   waited = true;
                   click(kWaitCancel, wait);
               });
    ASSERT_TRUE(waited);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A lekérdezést leállította, nincs eredmény."});
    EXPECT_FALSE(result().isOpen());
    EXPECT_FALSE(window().grid()->horizontalHeader()->isVisible());
    EXPECT_TRUE(control<QPushButton>(kRun)->isEnabled());

    // The next query runs on the same attachment as if nothing happened.
    ui::Messages::clearShown();
    choose(quick);
    clickRun();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    ASSERT_TRUE(result().isOpen());
    EXPECT_EQ(result().value(0, 0).toInt(), 1);
    EXPECT_TRUE(window().grid()->horizontalHeader()->isVisible());
}

TEST_F(LongQueryTest, EscStopsItToo) {
    const int endless = addQuery(QStringLiteral("Végtelen"), QString::fromLatin1(kEndless));
    ASSERT_TRUE(startProgram());
    choose(endless);
    whileModal([&] { clickRun(); },
               [&] {
                   QDialog* wait = runningWindow();
                   ASSERT_NE(wait, nullptr);
                   wait->reject();
               });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A lekérdezést leállította, nincs eredmény."});
    EXPECT_FALSE(result().isOpen());
}

// The grid keeps no titles of the query before a failing one.
TEST_F(LongQueryTest, AFailedQueryLeavesNoTitlesOfThePreviousOne) {
    const int good = addQuery(QStringLiteral("Jó"), QStringLiteral("select 1 as ELSO, 2 as MASODIK from rdb$database"),
                              {{"FEJLEC", "Első,Második"}});
    const int bad = addQuery(QStringLiteral("Hibás"), QStringLiteral("select NINCS_ILYEN from rdb$database"));
    ASSERT_TRUE(startProgram());
    choose(good);
    clickRun();
    ASSERT_TRUE(result().isOpen());
    auto* header = window().grid()->horizontalHeader();
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(window().grid()->model()->headerData(0, Qt::Horizontal).toString(), "Első");
    choose(bad);
    clickRun();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A lekérdezés nem futtatható!"});
    EXPECT_FALSE(result().isOpen());
    EXPECT_FALSE(header->isVisible());
    EXPECT_EQ(window().grid()->model()->rowCount(), 0);
}

}  // namespace
