// The production plan in the started front desk: "Gyártás" of the settings tab opens the plan,
// whose calculation opens the totals, whose calculation opens one ingredient's use.
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/Kajagyartas.h"
#include "frontdesk/preorders/Kajagyartaskalk.h"
#include "frontdesk/preorders/Kajagyartasosszkalk.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QTest>

using namespace kelvora;

namespace {

// Walks three dialogs nested inside one another, each opened from the callback of the one before,
// so that closing them unwinds from the innermost outwards. The data is seeded by
// prepareDatabase(), which the base SetUp() calls before it creates the program. It leaves one
// product to make with one ingredient, and the test relies on that when it counts the rows of the
// totals.
class ProductionPlanProgram : public kelvoratest::PreparedFrontDesk {
protected:
    void prepareDatabase() override {
        const int group = insert(QStringLiteral("KAJAGYCSOP"), {{"MEGNEV", "Levesek"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        // Goes through the stored procedure and returns the key it reports in AZONOSITO, which the
        // later statements need to tie the two products together.
        const auto product = [&](const char* name) {
            return call("PROC_KAJA_BESZURAS", {{"MEGNEV", QString::fromUtf8(name)},
                                               {"AFAKULCSAZON", 6},
                                               {"KAJACSOPAZON", 1},
                                               {"MERTEKEAZON", 1},
                                               {"AR", 100},
                                               {"BESZERAR", 50},
                                               {"ALKAZON", 1}})["AZONOSITO"]
                .toInt();
        };
        const int soup = product("Gulyásleves");
        const int beef = product("Marhahús");
        // Only the soup joins the production group and gets a quantity to make. The beef stays
        // outside it and enters the plan solely as the soup's ingredient.
        exec(
            QStringLiteral("update KAJA set KAJAGYCSOPAZON = %1, GYARTMENNY = 3 where AZON = %2").arg(group).arg(soup));
        call("PROC_KAJATURMIX_BESZURAS",
             {{"KAJAAZON", soup}, {"OSSZETEVOAZON", beef}, {"MENNYISEG2", 2}, {"MERTEKEAZON2", 2}, {"ALKAZON", 1}});
    }
};

TEST_F(ProductionPlanProgram, GyartasOpensThePlanAndItsCalculationsInTurn) {
    auto* plan = program->windows().get<TKajagyartas>(QStringLiteral("Kajagyartas"));
    auto* totals = program->windows().get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk"));
    auto* use = program->windows().get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk"));
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(totals, nullptr);
    ASSERT_NE(use, nullptr);
    // Each callback appends its title on entry, so the list holds the order of opening.
    QStringList seen;
    whileModal([this] { clickOnTab(TabBeallitasok, "BitBtn141"); },
               [&] {
                   seen << plan->windowTitle();
                   whileModal([&] { QTest::keyClick(plan, Qt::Key_F1); },
                              [&] {
                                  seen << totals->windowTitle();
                                  db::Dataset* rows =
                                      widget<ui::TAutosizeDBGrid>(QStringLiteral("DBGrid1"), totals)->dataset();
                                  // One product with one ingredient gives one row; seeding another
                                  // ingredient in prepareDatabase() would change this count.
                                  EXPECT_EQ(rows->recordCount(), 1);
                                  whileModal([&] { QTest::keyClick(totals, Qt::Key_F1); },
                                             [&] {
                                                 seen << use->windowTitle();
                                                 // Escape is the last step of each callback: this
                                                 // dialog has to go before the totals, and the totals
                                                 // before the plan, can take their own key.
                                                 QTest::keyClick(use, Qt::Key_Escape);
                                             });
                                  QTest::keyClick(totals, Qt::Key_Escape);
                              });
                   QTest::keyClick(plan, Qt::Key_Escape);
               });
    // Comparing the whole list fails on a missing, repeated or misplaced dialog alike.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Termék gyártás"), QStringLiteral("Termék gyártás kalkuláció"),
                                 QStringLiteral("Termék gyártás összetevő kalkuláció")}));
    EXPECT_FALSE(plan->isVisible());
    // The base SetUp() empties the list of messages, so a text found here was raised by this walk.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
}

}  // namespace
