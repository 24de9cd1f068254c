// The discount rules window and its entry dialog against a real database: the rules listed
// per group with the group's columns and tick boxes, a rule recorded in the dialog changing
// the price the discount engine computes (and deleting it giving the list price back), a
// percentage without its rate row refused, and a flag the database refuses on leaving shown.
#include "frontdesk/passes/Dijszabas.h"
#include "frontdesk/passes/Dijszabasfelvetel.h"
#include "frontdesk/passes/DiscountRuleForm.h"

#include "core/DiscountEngine.h"
#include "core/Session.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimeEdit>

using namespace kelvora;
using testsupport::Row;

namespace {

// The discount rules' controls (Dijszabas), by their designer names.
constexpr char kRulesFromSale[] = "DBCheckBox2";
constexpr char kRulesPermanent[] = "DBCheckBox3";
constexpr char kRulesGrid[] = "AutosizeDBGrid1";

// The rule entry's (Dijszabasfelvetel).
constexpr char kEntryFromTime[] = "MaskEdit1";
constexpr char kEntryToTime[] = "MaskEdit2";
constexpr char kEntryPassDiscountKind[] = "ComboBox1";
constexpr char kEntryName[] = "Edit4";
constexpr char kEntryMemberCode[] = "Edit5";
constexpr char kEntryMembersSection[] = "GroupBox3";
constexpr char kEntryDaysSection[] = "GroupBox5";

// The parse result is dereferenced unchecked, so only well-formed literals may be passed in.
db::Decimal money(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// The expected name is kept as UTF-8 bytes because of its accented letters and is converted with
// fromUtf8 for the comparison; fromLatin1 would garble it.
struct NameCase : NamedCase {
    int group;
    const char* expected;
};
class RuleNameTest : public ::testing::TestWithParam<NameCase> {};
// The member, the pass type and the product are handed over in each row, so the group alone
// decides which of them appear. Groups 7 and 8 join two of them with " - ", and group 4 uses none
// and takes a fixed word.
TEST_P(RuleNameTest, IsBuiltFromTheItemsTheGroupAsks) {
    EXPECT_EQ(RuleName(GetParam().group, QStringLiteral("Kiss Anna"), QStringLiteral("Havi bérlet"),
                       QStringLiteral("Fehérje szelet")),
              QString::fromUtf8(GetParam().expected));
}
INSTANTIATE_TEST_SUITE_P(
    Rows, RuleNameTest,
    ::testing::Values(NameCase{{"TimeOfDay"}, 1, "Havi bérlet"}, NameCase{{"Holders"}, 2, "Havi bérlet"},
                      NameCase{{"Member"}, 3, "Kiss Anna"}, NameCase{{"Turnover"}, 4, "Fogyasztás"},
                      NameCase{{"FixedAmount"}, 5, "Havi bérlet"}, NameCase{{"PassCoupons"}, 6, "Havi bérlet"},
                      NameCase{{"MemberOnType"}, 7, "Kiss Anna - Havi bérlet"},
                      NameCase{{"ProductCoupons"}, 8, "Fehérje szelet - Havi bérlet"}),
    CaseName());

TEST(RuleForm, ColumnsAndPercentagesFollowTheGroup) {
    EXPECT_TRUE(RuleGridColumns(4).titles.contains(QStringLiteral("NAPSZÁM")));
    EXPECT_TRUE(RuleGridColumns(6).titles.contains(QStringLiteral("ÉRVÉNYES")));
    EXPECT_TRUE(RuleGridColumns(1).fields.contains(QStringLiteral("NAPOKSZ")));
    EXPECT_FALSE(RuleGridColumns(1).fields.contains(QStringLiteral("ALLANDO")));
    EXPECT_TRUE(RuleGridColumns(5).fields.contains(QStringLiteral("KAJAKEDVOSSZEG")));
    // A group without tick boxes returns an empty list, so the window has to hide boxes a previous
    // group showed. The order of the names matters in the next line, as the lists are compared
    // element by element.
    EXPECT_EQ(RuleFlagBoxes(1), QStringList{});
    EXPECT_EQ(RuleFlagBoxes(8), (QStringList{"ELADASTOL", "KUPONCSAKALKALOM"}));
    EXPECT_TRUE(LayoutOfRuleKind(5).amounts);
    EXPECT_EQ(LayoutOfRuleKind(4).days, QStringLiteral("180"));
    EXPECT_EQ(LayoutOfRuleKind(6).days, QStringLiteral("60"));
    const QStringList offered = RulePercentages();
    // Both ends are offered, 0% and 100%, which makes 101 entries and not 100.
    EXPECT_EQ(offered.size(), 101);
    EXPECT_EQ(offered.first(), QStringLiteral("0%"));
    EXPECT_EQ(offered.last(), QStringLiteral("100%"));
    const std::map<QString, int> rates{{"0%", 1}, {"10%", 3}};
    // The text is looked up among the rate rows and gives the row's key, not the percentage: "10%"
    // would give 3 here. A percentage that has no row gives no value, which a caller must tell
    // apart from a key.
    EXPECT_EQ(RateRowFor(QStringLiteral("0%"), rates), 1);
    EXPECT_FALSE(RateRowFor(QStringLiteral("7%"), rates));
}

// Connects the rules window, its entry dialog and the discount engine through one database and one
// clock, so that a rule recorded in the dialog can be checked by the price the engine then
// computes.
class DiscountRulesWindowTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // Monday 30 March 2026, 17:30.
        clock.setNow(QDateTime(QDate(2026, 3, 30), QTime(17, 30)));
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"},
                                   {"AR", 10000},
                                   {"ALKALOM", 10},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"BERLETFOCSOPAZON", 1},
                                   {"ALKAZON", 1}});
        anna = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        // The operator is put into the session by hand, while the Alk dataset above is placed on
        // the same key; the recorded rule is later expected to carry that key in ALKAZON.
        session.setOperator(op, QStringLiteral("Recepciós Rita"), clock.now());
        rulesWindow = std::make_unique<TDijszabas>(*dm);
        entry = std::make_unique<TDijszabasfelvetel>(*dm, session);
        entry->setClock(clock);
        rulesWindow->setEntryDialog(entry.get());
    }
    // The rules window holds a plain pointer to the entry dialog, so it is released first. Both
    // were built on the data module and therefore go before it.
    void TearDown() override {
        rulesWindow.reset();
        entry.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Moves the group list and then reports the choice by hand, as a click in the list would. The
    // group dataset has to be open by then; the tests call the window's FormShow first.
    void pickGroup(int group) {
        ASSERT_TRUE(dm->dataset("Dijszabascsop").locate("AZON", group));
        rulesWindow->GroupPicked();
    }
    // The entry dialog for a time-of-day rule on the type, all Monday, at the percentage.
    void fillTimeOfDayRule(const QString& percentage) {
        // Showing the form comes first and the type and the day are selected afterwards, then
        // ItemPicked lets the dialog build the rule's name from them. Times and percentage are set
        // last, directly in their controls.
        entry->FormShow();
        ASSERT_TRUE(dm->dataset("Berletek").locate("AZON", type));
        ASSERT_TRUE(dm->dataset("Napok").locate("AZON", 2));  // Monday
        entry->ItemPicked();
        widget<QTimeEdit>(kEntryFromTime, entry.get())->setTime(QTime(0, 0));
        widget<QTimeEdit>(kEntryToTime, entry.get())->setTime(QTime(23, 59));
        widget<QComboBox>(kEntryPassDiscountKind, entry.get())->setCurrentText(percentage);
    }
    // Despite the name of the method it calls, this returns the price after discount and not a
    // rate: 10000 without a rule, 9000 with 10% off. A new engine is built for each call, so
    // nothing an earlier instance held can hide a rule just added or deleted, and the clock passed
    // in decides which day and time apply.
    db::Decimal enginePrice() {
        DiscountEngine engine(db(), &clock);
        SaleContext context;
        context.passTypeId = type;
        context.passTypeOccasions = 10;
        return engine.ComputeDiscountRate(SaleKind::PassOrDayTicket, 10, money("10000"), RuleGroups::all(), false,
                                          context);
    }

    Session session;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TDijszabas> rulesWindow;
    std::unique_ptr<TDijszabasfelvetel> entry;
    int op = 0, type = 0, anna = 0;
};

TEST_F(DiscountRulesWindowTest, ListsTheRulesOfEachGroupWithItsColumnsAndBoxes) {
    insert("DIJSZABAS", {{"DIJSZABASCSOPAZON", 1},
                         {"MEGNEV", "Havi bérlet"},
                         {"BERLETEKAZON", type},
                         {"NAPOKAZON", 2},
                         {"BERLETKEDVKAMATAZON", 3},
                         {"AKTIV", "T"},
                         {"ALKAZON", op}});
    // A member's rule names no pass type and no day: it is listed all the same.
    insert("DIJSZABAS", {{"DIJSZABASCSOPAZON", 3},
                         {"MEGNEV", "Kiss Anna"},
                         {"TAGOKAZON", anna},
                         {"BERLETKEDVKAMATAZON", 2},
                         {"AKTIV", "T"},
                         {"ALKAZON", op}});
    rulesWindow->FormShow();
    pickGroup(1);
    // The reference is taken once and stays in use after the next group is picked: the window
    // reloads the same dataset, and only fetchAll has to be repeated.
    db::Dataset& rules = rulesWindow->rules();
    rules.fetchAll();
    ASSERT_EQ(rules.recordCount(), 1);
    EXPECT_EQ(rules.field("NAPOKSZ").toString(), QStringLiteral("Hétfő"));
    EXPECT_EQ(rules.field("BERLETEKKEDVSZ").toString(), QStringLiteral("10%"));
    // The test calls FormShow without showing the window itself, so isVisible would be false for
    // any control. isVisibleTo asks whether the box would appear once its window did, which is
    // what the group decides.
    EXPECT_FALSE(widget<ui::TMyDBCheckBox>(kRulesPermanent, rulesWindow.get())->isVisibleTo(rulesWindow.get()));
    pickGroup(3);
    rules.fetchAll();
    ASSERT_EQ(rules.recordCount(), 1);
    EXPECT_EQ(rules.field("MEGNEV").toString(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(rules.field("ALKSZ").toString(), QStringLiteral("Recepciós Rita"));
    EXPECT_TRUE(widget<ui::TMyDBCheckBox>(kRulesPermanent, rulesWindow.get())->isVisibleTo(rulesWindow.get()));
    EXPECT_FALSE(widget<ui::TMyDBCheckBox>(kRulesFromSale, rulesWindow.get())->isVisibleTo(rulesWindow.get()));
    const auto* model = widget<ui::TAutosizeDBGrid>(kRulesGrid, rulesWindow.get())->datasetModel();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("BÉRLET KEDV."));
}

// Takes one rule through its whole life. Monday 17:30 lies between 00:00 and 23:59 of the rule's
// day, so 10% off 10000 gives 9000; the engine's price is the proof that the stored row means what
// the dialog showed.
TEST_F(DiscountRulesWindowTest, ARuleMadeInTheWindowChangesTheEnginesPriceUntilDeleted) {
    EXPECT_EQ(enginePrice(), money("10000"));
    rulesWindow->FormShow();
    pickGroup(1);
    fillTimeOfDayRule(QStringLiteral("10%"));
    EXPECT_EQ(widget<QLineEdit>(kEntryName, entry.get())->text(), QStringLiteral("Havi bérlet"));
    EXPECT_TRUE(entry->box(kEntryDaysSection)->isVisibleTo(entry.get()));
    EXPECT_FALSE(entry->box(kEntryMembersSection)->isVisibleTo(entry.get()));
    entry->onOkClicked();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const Row rule = row("select * from DIJSZABAS");
    EXPECT_EQ(rule["DIJSZABASCSOPAZON"].toInt(), 1);
    EXPECT_EQ(rule["BERLETKEDVKAMATAZON"].toInt(), 3);
    EXPECT_EQ(rule["NAPOKAZON"].toInt(), 2);
    EXPECT_EQ(rule["ALKAZON"].toInt(), op);
    EXPECT_EQ(enginePrice(), money("9000"));
    // After 23:59 the rule no longer applies.
    clock.setNow(QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
    // 31 March 2026 is a Tuesday. 10:00 would still lie within the rule's hours, so it is the day
    // that no longer matches and brings the list price back.
    EXPECT_EQ(enginePrice(), money("10000"));
    // Back to the Monday on which the rule applies. Otherwise the list price expected at the end
    // would come from the wrong day and would say nothing about the deletion.
    clock.setNow(QDateTime(QDate(2026, 3, 30), QTime(17, 30)));

    // "+" reads the list again after its dialog (here already filled above).
    struct Filled : RuleEntryDialog {
        int shown = 0;
        void showRuleEntry() override { ++shown; }
    } filled;
    rulesWindow->setEntryDialog(&filled);
    rulesWindow->onAddRuleClicked();
    EXPECT_EQ(filled.shown, 1);
    db::Dataset& rules = rulesWindow->rules();
    rules.fetchAll();
    ASSERT_EQ(rules.recordCount(), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    rulesWindow->onRemoveRuleClicked();
    EXPECT_EQ(count("DIJSZABAS"), 0);
    EXPECT_EQ(enginePrice(), money("10000"));
}

// The percentage is chosen as text but stored as the key of a KAMAT row. With that row deleted
// there is no key to store, so the dialog has to name the missing percentage and write no rule.
TEST_F(DiscountRulesWindowTest, APercentageWithoutItsRateRowIsRefused) {
    exec("delete from KAMAT where MEGNEV = '7%'");
    rulesWindow->FormShow();
    pickGroup(1);
    fillTimeOfDayRule(QStringLiteral("7%"));
    entry->onOkClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{MissingRateMessage(QStringLiteral("7%"))});
    EXPECT_EQ(count("DIJSZABAS"), 0);
}

TEST_F(DiscountRulesWindowTest, MemberRulesAreNamedFromTheMemberCode) {
    dm->dataset("Tagok").open();
    rulesWindow->FormShow();
    pickGroup(7);
    entry->FormShow();
    ASSERT_TRUE(dm->dataset("Berletek").locate("AZON", type));
    widget<QLineEdit>(kEntryMemberCode, entry.get())->setText(QStringLiteral("12345"));
    // No ItemPicked call is needed here: handling the code finds the member by it, joins the name
    // with the selected pass type and empties the field for the next code.
    entry->ProcessCodeField();
    EXPECT_EQ(widget<QLineEdit>(kEntryName, entry.get())->text(), QStringLiteral("Kiss Anna - Havi bérlet"));
    EXPECT_TRUE(widget<QLineEdit>(kEntryMemberCode, entry.get())->text().isEmpty());
    widget<QComboBox>(kEntryPassDiscountKind, entry.get())->setCurrentText(QStringLiteral("5%"));
    entry->onOkClicked();
    const Row rule = row("select * from DIJSZABAS");
    EXPECT_EQ(rule["TAGOKAZON"].toInt(), anna);
    EXPECT_EQ(rule["MEGNEV"].toString(), QStringLiteral("Kiss Anna - Havi bérlet"));
    EXPECT_EQ(rule["BERLETKEDVKAMATAZON"].toInt(), 2);
}

// The value goes into the edit buffer without complaint and is refused only when leaving the
// window tries to write it. The window then has to stay open with the edit still pending, or the
// user's change would be lost behind the message.
TEST_F(DiscountRulesWindowTest, AFlagTheDatabaseRefusesOnLeavingIsShownAndKept) {
    insert(
        "DIJSZABAS",
        {{"DIJSZABASCSOPAZON", 2}, {"MEGNEV", "Havi bérlet"}, {"BERLETEKAZON", type}, {"AKTIV", "T"}, {"ALKAZON", op}});
    rulesWindow->FormShow();
    pickGroup(2);
    db::Dataset& rules = rulesWindow->rules();
    // Editing needs a current row, so the test stops here if the group's list came back without
    // one.
    ASSERT_GE(rules.currentIndex(), 0);
    rules.edit();
    rules.setField("ELADASTOL", QStringLiteral("TOO LONG"));
    rulesWindow->onExitClicked();
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_NE(rulesWindow->result(), QDialog::Accepted);
    EXPECT_NE(rules.state(), db::Dataset::State::Browse);
}

}  // namespace
