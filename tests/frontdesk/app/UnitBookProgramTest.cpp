// The unit groups, the unit revenue book and the monthly till in the started front desk: each
// opens from its settings-tab button, and whichever unit its unit list chose, the program
// works in its own unit again once the window is left.
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QPushButton>

using namespace kelvora;

namespace {

// The settings tab's unit buttons and the controls of the windows they open, by their designer names.
constexpr char kUnitSettingsGroups[] = "BitBtn128";
constexpr char kUnitSettingsRevenue[] = "BitBtn124";
constexpr char kUnitSettingsMonthlyTill[] = "BitBtn129";
constexpr char kUnitGroupsAddMember[] = "BitBtn3";
constexpr char kUnitGroupsExit[] = "BitBtn5";
constexpr char kUnitMembershipOk[] = "BitBtn1";
constexpr char kUnitMembershipCancel[] = "BitBtn2";
// Designer names repeat from window to window: BitBtn1 confirms the membership dialog but leaves
// the revenue and till windows, so a name has to be looked up together with its window.
constexpr char kUnitRevenueExit[] = "BitBtn1";
constexpr char kUnitMonthlyTillExit[] = "BitBtn1";

// An aggregate whose first nested brace fills the NamedCase base, so a case's values must follow
// the field order here. With `inner` null, `innerButton` and `innerConfirm` are not read.
struct UnitWindowCase : NamedCase {
    const char* button;  // on the settings tab
    const char* window;  // what it opens
    const char* inner;   // the dialog holding the unit list, opened by `innerButton`; null: the window
    const char* innerButton;
    const char* innerConfirm;  // closes the inner dialog
    const char* exitButton;    // "Kilépés" of the window
};

class UnitWindowsProgram : public kelvoratest::PreparedFrontDesk, public ::testing::WithParamInterface<UnitWindowCase> {
protected:
    void prepareDatabase() override {
        other = insert(QStringLiteral("EGYSEG"), {{"MEGNEV", "Uszoda büfé"},
                                                  {"AKTIV", "T"},
                                                  {"UZLETI", "T"},
                                                  {"RAKTARAZON", 1},
                                                  {"RAKTARAZON2", 1},
                                                  {"RAKTARAZON3", 1}});
        insert(QStringLiteral("EGYSEGCSOP"), {{"MEGNEV", "Büfék"}, {"AKTIV", "T"}});
    }
    void SetUp() override {
        PreparedFrontDesk::SetUp();
        closer.stop();
    }
    // Reads the key of the row the shared Egyseg dataset stands on; a window whose unit list moves
    // that dataset changes the program's unit until the row is put back.
    QVariant programUnit() { return program->dm().dataset(QStringLiteral("Egyseg")).field(QStringLiteral("AZON")); }
    void chooseOtherUnit(QWidget* in) {
        auto* list = widget<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1"), in);
        // findData gives -1 for a key the list lacks. The assertion then ends this helper alone,
        // and the caller still goes on to press the closing button.
        const int at = list->findData(other);
        ASSERT_GE(at, 0);
        list->setCurrentIndex(at);
        // Qt emits `activated` on a user's choice, not on setCurrentIndex, so the signal is sent
        // by hand to let the list react as it would to the operator.
        emit list->activated(at);
        // Shows that the choice did move the program's unit; without this the final comparison
        // could pass with nothing having been put back.
        EXPECT_EQ(programUnit(), QVariant(other));
    }
    int other = 0;
};

TEST_P(UnitWindowsProgram, OpensFromItsButtonAndLeavesTheProgramInItsOwnUnit) {
    const UnitWindowCase& c = GetParam();
    const QVariant unit = programUnit();
    // The unit noted before the window opens must exist and differ from `other`, or the comparison
    // at the end would prove nothing.
    ASSERT_FALSE(unit.isNull());
    ASSERT_NE(unit, QVariant(other));
    QWidget* window = program->windows().find(QString::fromLatin1(c.window));
    ASSERT_NE(window, nullptr) << c.window;
    bool shown = false;
    whileModal([&] { clickOnTab(TabBeallitasok, c.button); },
               [&] {
                   shown = window->isVisible();
                   if (!c.inner) {
                       chooseOtherUnit(window);
                   } else {
                       QWidget* inner = program->windows().find(QString::fromLatin1(c.inner));
                       ASSERT_NE(inner, nullptr);
                       // The unit list sits one dialog deeper here, so a second whileModal runs
                       // inside the first: the inner dialog is closed by its own button before the
                       // outer window's exit is pressed.
                       whileModal([&] { click(QString::fromLatin1(c.innerButton), window); },
                                  [&] {
                                      chooseOtherUnit(inner);
                                      click(QString::fromLatin1(c.innerConfirm), inner);
                                  });
                   }
                   click(QString::fromLatin1(c.exitButton), window);
               });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(programUnit(), unit);
}

// The two group cases differ in the button closing the inner dialog, OK or cancel; either way the
// program's unit must come back. The other two leave the inner fields null and choose straight in
// the window.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnitWindowsProgram,
    ::testing::Values(
        UnitWindowCase{{"UnitGroupMember"},
                       kUnitSettingsGroups,
                       "Egysegcsopmodosit",
                       "Egysegcsoptagsagfelvetel",
                       kUnitGroupsAddMember,
                       kUnitMembershipOk,
                       kUnitGroupsExit},
        UnitWindowCase{{"UnitGroupMemberCancelled"},
                       kUnitSettingsGroups,
                       "Egysegcsopmodosit",
                       "Egysegcsoptagsagfelvetel",
                       kUnitGroupsAddMember,
                       kUnitMembershipCancel,
                       kUnitGroupsExit},
        UnitWindowCase{
            {"UnitRevenue"}, kUnitSettingsRevenue, "Egysegbevetel", nullptr, nullptr, nullptr, kUnitRevenueExit},
        UnitWindowCase{
            {"MonthlyTill"}, kUnitSettingsMonthlyTill, "Havikassza", nullptr, nullptr, nullptr, kUnitMonthlyTillExit}),
    CaseName());

}  // namespace
