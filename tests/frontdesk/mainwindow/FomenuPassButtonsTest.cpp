// The "Főmenü" tab's pass buttons: each opens its window of the selected pass through its role
// (recording doubles here) after its own refusals; "A" moves the first day of validity to
// today with its change-log row and keeps the list on the pass; "I" and "P" test their rights.
#include "database/Dataset.h"
#include "frontdesk/mainwindow/FomenuPassActions.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace kelvora;
using namespace mainwindowtest;
using testsupport::Row;

namespace {

// --- The refusals as tables ------------------------------------------------------------

struct InstalmentCase : NamedCase {
    bool pay;
    QVariant all, open;
    const char* refusal;  // "" when the dialog opens
};
class InstalmentRefusalTest : public ::testing::TestWithParam<InstalmentCase> {};

TEST_P(InstalmentRefusalTest, ByTheCountsOfThePass) {
    const auto& c = GetParam();
    const auto got = InstalmentChangeRefusal(c.pay, c.all, c.open);
    EXPECT_EQ(got.value_or(QString()), QString::fromUtf8(c.refusal));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InstalmentRefusalTest,
    ::testing::Values(
        InstalmentCase{{"PayNotInstalments"}, true, QVariant(), QVariant(), "Ezt a bérletet nem részletre vették!"},
        InstalmentCase{
            {"PayAllPaid"}, true, 6, 0, "Ezt a bérletet nem részletre vették vagy minden részlet be lett fizetve!"},
        InstalmentCase{{"PayOpenOnes"}, true, 6, 2, ""},
        InstalmentCase{{"RefundNotInstalments"}, false, QVariant(), QVariant(), "Ezt a bérletet nem részletre vették!"},
        InstalmentCase{{"RefundOnlyTheFirstPaid"},
                       false,
                       6,
                       5,
                       "Ezt a bérletet nem részletre vették vagy minden részlet be lett fizetve!"},
        InstalmentCase{{"RefundLaterOnes"}, false, 6, 2, ""}),
    CaseName());

TEST(ValidityButtons, RefuseAPassSoldInInstalments) {
    EXPECT_EQ(ValidityChangeRefusal(6).value_or(QString()), "Ezt a bérletet részletre vették!");
    EXPECT_FALSE(ValidityChangeRefusal(QVariant()));
}

struct GiveBackCase : NamedCase {
    int today;  // day of the month, the suspension running from the 10th to the 19th
    int days;
};
class SuspensionGiveBackTest : public ::testing::TestWithParam<GiveBackCase> {};

TEST_P(SuspensionGiveBackTest, DaysStillToComeBothEndsCounted) {
    EXPECT_EQ(SuspensionDaysToGiveBack(QDate(2026, 12, GetParam().today), QDate(2026, 12, 10), QDate(2026, 12, 19)),
              GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(Rows, SuspensionGiveBackTest,
                         ::testing::Values(GiveBackCase{{"Begun"}, 15, 5}, GiveBackCase{{"NotBegun"}, 5, 10},
                                           GiveBackCase{{"FirstDay"}, 10, 10}, GiveBackCase{{"LastDay"}, 19, 1}),
                         CaseName());

TEST(SuspensionButton, CurrentSuspensionAndLimit) {
    const QDate today(2026, 12, 14);
    EXPECT_FALSE(CurrentSuspensionRefusal(today, QDate(), QDate()));
    EXPECT_FALSE(CurrentSuspensionRefusal(today, today.addDays(-9), today.addDays(-1)));
    EXPECT_EQ(CurrentSuspensionRefusal(today, today.addDays(7), today.addDays(13)).value_or(QString()),
              "Van jelenleg a bérletre megadva érvényes szüneteltetés (2026.12.21. -> 2026.12.27.) , ezért ezt előbb "
              "törölni kell (<Sz-> gomb)!");
    EXPECT_EQ(SuspensionLimitRefusal("T", 2, 2).value_or(QString()),
              "Maximum : 2x szüneteltethető a bérlet és ezt már túlléptük!");
    EXPECT_FALSE(SuspensionLimitRefusal("T", 2, 1));
    EXPECT_FALSE(SuspensionLimitRefusal("F", 2, 5));
    EXPECT_TRUE(SuspensionLimitRefusal(QVariant(), 2, 2));
    // A limit never set refuses every suspension, the first one too, unless 'F' frees the operator.
    for (const QVariant& applies : {QVariant(), QVariant("T")})
        for (int earlier : {0, 5})
            EXPECT_EQ(SuspensionLimitRefusal(applies, QVariant(), earlier).value_or(QString()),
                      "Maximum : x szüneteltethető a bérlet és ezt már túlléptük!")
                << earlier;
    EXPECT_FALSE(SuspensionLimitRefusal("F", QVariant(), 5));
}

// The delete button's rules, in their order: own sales, used up or expired, course, the
// type's pass groups (a notice only), a board's day ticket.
struct DeletionCase : NamedCase {
    PassDeletionFacts facts;
    const char* notice;
    const char* refusal;
};
class DeletionRuleTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(DeletionRuleTest, RefusesOrGoesOn) {
    const auto& c = GetParam();
    const PassDeletionDecision d = DecidePassDeletion(c.facts);
    EXPECT_EQ(d.notice.value_or(QString()), QString::fromUtf8(c.notice));
    EXPECT_EQ(d.refusal.value_or(QString()), QString::fromUtf8(c.refusal));
}

PassDeletionFacts deletable() {
    PassDeletionFacts f;
    f.operatorId = 5;
    f.operatorName = QStringLiteral("Recepciós Rita");
    f.soldBy = 5;
    f.now = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    f.expiry = QDate(2026, 12, 20);
    f.occasions = 4;
    f.groups = {1};
    return f;
}
template <class Change>
PassDeletionFacts with(Change change) {
    PassDeletionFacts f = deletable();
    change(f);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeletionRuleTest,
    ::testing::Values(DeletionCase{{"GymPass"}, deletable(), "", ""},
                      DeletionCase{{"ColleaguesSaleForOwnOnly"},
                                   with([](auto& f) {
                                       f.onlyOwnSales = true;
                                       f.soldBy = 9;
                                   }),
                                   "",
                                   "Csak a Recepciós Rita által eladott termékeket törölheted!"},
                      DeletionCase{{"OwnSaleForOwnOnly"}, with([](auto& f) { f.onlyOwnSales = true; }), "", ""},
                      DeletionCase{{"ColleaguesSaleForAnyone"}, with([](auto& f) { f.soldBy = 9; }), "", ""},
                      DeletionCase{{"UsedUpPass"},
                                   with([](auto& f) { f.occasions = 0; }),
                                   "",
                                   "Lejárt bérletet nem lehet törölni, majd a gép automatikusan törli!"},
                      DeletionCase{{"ExpiredPass"},
                                   with([](auto& f) { f.expiry = QDate(2026, 12, 13); }),
                                   "",
                                   "Lejárt bérletet nem lehet törölni, majd a gép automatikusan törli!"},
                      DeletionCase{{"UsedUpDayTicket"},
                                   with([](auto& f) {
                                       f.occasions = 0;
                                       f.dayTicket = true;
                                   }),
                                   "",
                                   ""},
                      DeletionCase{{"CoursePass"},
                                   with([](auto& f) { f.coursePass = true; }),
                                   "",
                                   "Tanfolyami bérletet és napijegyet nem lehet törölni!"},
                      DeletionCase{{"TypeWithoutGroup"},
                                   with([](auto& f) { f.groups.clear(); }),
                                   "Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!",
                                   ""},
                      DeletionCase{{"SaunaDayTicket"},
                                   with([](auto& f) {
                                       f.dayTicket = true;
                                       f.groups = {1, 3};
                                   }),
                                   "",
                                   "Ezt a bérletet vagy napijegyet a Főmenüben nem lehet törölni!"},
                      DeletionCase{{"SaunaPass"}, with([](auto& f) { f.groups = {3}; }), "", ""}),
    CaseName());

TEST(Activation, DaysBackToTodayOnlyBeforeTheFirstDay) {
    const QDate today(2026, 12, 14);
    EXPECT_EQ(ActivationDays(today, today.addDays(7)), std::optional<int>(7));
    EXPECT_FALSE(ActivationDays(today, today));
    EXPECT_FALSE(ActivationDays(today, today.addDays(-3)));
    EXPECT_EQ(ActivationNote(QDate(2026, 12, 21), today), "2026.12.21.->2026.12.14.");
}

// --- The buttons in the main window ----------------------------------------------------

class RecordingPassWindows : public SoldPassChange, public PassHistory, public PassReprint, public PassDeletion {
public:
    QStringList calls;
    void deleteSelectedPass() override { calls << QStringLiteral("delete"); }
    void changeSelectedPass(const QString& sign) override { calls << QStringLiteral("change ") + sign; }
    void showPassHistory(int source) override { calls << QStringLiteral("history %1").arg(source); }
    void showPassReprint() override { calls << QStringLiteral("reprint"); }
};

class FomenuPassButtons : public mainwindowtest::MainWindowTest {
protected:
    testsupport::Row operatorColumns() const override { return {{"BERLETSZUNVAN", "T"}, {"BERLETSZUNSZER", 2}}; }
    void prepareDatabase() override {
        type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
        const int anna = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "11111"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        const int bela = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"EAN", "22222"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        plain = pass(7001, anna, today.addDays(7), {});
        instalments = pass(7002, bela, today.addDays(-1), {{"OSSZESRESZLET", 6}, {"RESZLET", 2}});
        insert("JOGOK", {{"MEGNEV", "A"}, {"FORMNAME", "Form1"}, {"KOMPNAME", "BitBtn143"}, {"EXE", "KELVORA.EXE"}});
        suspensionRight = insert(
            "JOGOK", {{"MEGNEV", "Sz+"}, {"FORMNAME", "Form1"}, {"KOMPNAME", "BitBtn125"}, {"EXE", "KELVORA.EXE"}});
    }
    int pass(int key, int who, const QDate& from, const Row& extra) {
        Row r{{"AZON", key},
              {"TAGOKAZON", who},
              {"BERLETEKAZON", type},
              {"EAN", QString::number(key)},
              {"BERLETAR", 10000},
              {"MENNYISEG", 1},
              {"FIZMODAZON", 1},
              {"VASMODAZON", 1},
              {"ALKAZON", op},
              {"ALKALOM", 8},
              {"DATUM", clock.now()},
              {"ERVDATUM", from},
              {"ERVDATUMIG", from.addDays(30)},
              {"LEJARDATUM", from.addDays(30)}};
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) r.insert(it.key(), it.value());
        insert("BTORZS", r);
        return key;
    }
    void SetUp() override {
        MainWindowTest::SetUp();
        tab = new TFomenuTab(*dm, form->session());
        tab->setClock(clock);
        PassWindows roles;
        roles.expiry = roles.validity = roles.occasions = roles.instalments = roles.suspension = &windowsDouble;
        roles.history = &windowsDouble;
        roles.reprint = &windowsDouble;
        roles.deletion = &windowsDouble;
        tab->setPassWindows(roles);
        form->setTabContent(TabFomenu, tab);
        form->setMainTab(*tab);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ui::Messages::clearShown();
    }
    void TearDown() override {
        form->hide();
        MainWindowTest::TearDown();
    }
    void select(int key) {
        db::Dataset& list = dm->dataset("BTorzsQuery1");
        if (!list.isOpen()) list.open();
        ASSERT_TRUE(list.locate("AZON", key));
    }
    // A button of the tab, as the receptionist clicks it.
    void click(const char* name) { GuiVerbs::click(QString::fromLatin1(name), tab); }

    int type = 0, plain = 0, instalments = 0, suspensionRight = 0;
    TFomenuTab* tab = nullptr;
    RecordingPassWindows windowsDouble;
};

TEST_F(FomenuPassButtons, ChangeButtonsOpenTheirDialogInTheirDirection) {
    select(plain);
    for (const char* b : {kExpiryUp, kExpiryDown, kValidityUp, kValidityDown, kOccasionsUp, kOccasionsDown}) click(b);
    EXPECT_EQ(windowsDouble.calls,
              (QStringList{"change +", "change -", "change +", "change -", "change +", "change -"}));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(FomenuPassButtons, ValidityButtonsRefuseAnInstalmentPass) {
    select(instalments);
    click(kValidityUp);
    click(kValidityDown);
    EXPECT_TRUE(windowsDouble.calls.isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts(),
              (QStringList{"Ezt a bérletet részletre vették!", "Ezt a bérletet részletre vették!"}));
    // The instalment buttons take it.
    click(kInstalmentsUp);
    click(kInstalmentsDown);
    EXPECT_EQ(windowsDouble.calls, (QStringList{"change +", "change -"}));
}

TEST_F(FomenuPassButtons, ActivationMovesTheFirstDayToTodayAndKeepsThePass) {
    select(plain);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kValidFromToday);
    const Row p = row("select ERVDATUM, ERVDATUMIG, LEJARDATUM from BTORZS where AZON = :A", {{"A", plain}});
    EXPECT_EQ(p["ERVDATUM"].toDate(), today);
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(37));
    const Row log =
        row("select M.ERTEK, M.MEGJEGY, M.ALKAZON, J.MEGNEV from MODOSITASOK M left join JOGOK J on "
            "J.AZON = M.JOGOKAZON where M.BTORZSAZON = :A",
            {{"A", plain}});
    EXPECT_EQ(log["ERTEK"].toInt(), -7);
    EXPECT_EQ(log["MEGNEV"].toString(), "A");
    EXPECT_EQ(log["ALKAZON"].toInt(), op);
    EXPECT_EQ(log["MEGJEGY"].toString(), ActivationNote(today.addDays(7), today));
    EXPECT_EQ(dm->dataset("BTorzsQuery1").field("AZON").toInt(), plain);
    // Now valid: refused.
    click(kValidFromToday);
    EXPECT_EQ(ui::Messages::shownTexts().last(), "Ez a bérlet már érvényes!");
    EXPECT_EQ(count("MODOSITASOK"), 1);
}

TEST_F(FomenuPassButtons, ActivationAnsweredNoWritesNothing) {
    select(plain);
    click(kValidFromToday);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kActivationQuestion});
    EXPECT_EQ(count("MODOSITASOK"), 0);
}

TEST_F(FomenuPassButtons, HistoryIsSilentAndReprintSaysWithoutTheRight) {
    select(plain);
    widget<QGroupBox>(kPassBox, tab)->setEnabled(false);
    tab->onPassHistoryClicked();
    tab->onReprintPassClicked();
    EXPECT_TRUE(windowsDouble.calls.isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs joga ehhez a funkcióhoz!"});
    widget<QGroupBox>(kPassBox, tab)->setEnabled(true);
    click(kPassHistory);
    click(kReprintPass);
    EXPECT_EQ(windowsDouble.calls, (QStringList{"history 1", "reprint"}));
}

// An operator held to the limit whose limit was never set may not suspend at all.
class FomenuPassButtonsWithoutLimit : public FomenuPassButtons {
protected:
    testsupport::Row operatorColumns() const override { return {{"BERLETSZUNVAN", "T"}}; }
};

TEST_F(FomenuPassButtonsWithoutLimit, SuspensionIsRefusedFromTheFirstOne) {
    select(plain);
    click(kSuspensionUp);
    EXPECT_TRUE(windowsDouble.calls.isEmpty());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Maximum : x szüneteltethető a bérlet és ezt már túlléptük!"});
}

TEST_F(FomenuPassButtons, SuspensionRefusedWhileOneRunsOrOverTheLimit) {
    select(plain);
    click(kSuspensionUp);
    EXPECT_EQ(windowsDouble.calls, QStringList{"change +"});
    for (int i = 0; i < 2; ++i)
        insert(
            "MODOSITASOK",
            {{"AZON", 900 + i}, {"BTORZSAZON", plain}, {"JOGOKAZON", suspensionRight}, {"ERTEK", 7}, {"ALKAZON", op}});
    click(kSuspensionUp);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Maximum : 2x szüneteltethető a bérlet és ezt már túlléptük!"});
    exec("update BTORZS set SZUNDATUMTOL = :F, SZUNDATUMIG = :U where AZON = :A",
         {{"F", today.addDays(7)}, {"U", today.addDays(13)}, {"A", instalments}});
    dm->dataset("BTorzsQuery1").close();
    select(instalments);
    ui::Messages::clearShown();
    click(kSuspensionUp);
    EXPECT_TRUE(ui::Messages::shownTexts().value(0).startsWith("Van jelenleg a bérletre megadva érvényes"));
    EXPECT_EQ(windowsDouble.calls, QStringList{"change +"});
}

TEST_F(FomenuPassButtons, SuspensionRemovedGivesBackTheDaysToCome) {
    exec("update BTORZS set SZUNDATUMTOL = :F, SZUNDATUMIG = :U where AZON = :A",
         {{"F", today.addDays(-5)}, {"U", today.addDays(4)}, {"A", plain}});
    dm->dataset("BTorzsQuery1").close();
    select(plain);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kSuspensionDown);
    const Row p = row("select SZUNDATUMTOL, LEJARDATUM, ERVDATUMIG from BTORZS where AZON = :A", {{"A", plain}});
    EXPECT_TRUE(p["SZUNDATUMTOL"].isNull());
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(37 - 5));
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(37 - 5));
    EXPECT_EQ(value("select ERTEK from MODOSITASOK where BTORZSAZON = :A", {{"A", plain}}).toInt(), 5);
    EXPECT_EQ(dm->dataset("BTorzsQuery1").field("AZON").toInt(), plain);
}

TEST_F(FomenuPassButtons, EndedSuspensionIsOnlyCleared) {
    exec("update BTORZS set SZUNDATUMTOL = :F, SZUNDATUMIG = :U where AZON = :A",
         {{"F", today.addDays(-9)}, {"U", today.addDays(-1)}, {"A", plain}});
    dm->dataset("BTorzsQuery1").close();
    select(plain);
    click(kSuspensionDown);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kEndedSuspensionCleared});
    const Row p = row("select SZUNDATUMTOL, LEJARDATUM from BTORZS where AZON = :A", {{"A", plain}});
    EXPECT_TRUE(p["SZUNDATUMTOL"].isNull());
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(37));
    EXPECT_EQ(value("select ERTEK from MODOSITASOK where BTORZSAZON = :A", {{"A", plain}}).toInt(), 0);
    // Nothing suspended now.
    click(kSuspensionDown);
    EXPECT_EQ(ui::Messages::shownTexts().last(), kNoSuspension);
}

TEST_F(FomenuPassButtons, DeleteOpensTheReasonDialogUnlessRefused) {
    select(plain);
    click(kDeletePass);
    // The pass type is in no pass group: said, and the deletion goes on.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kTypeWithoutGroup});
    EXPECT_EQ(windowsDouble.calls, QStringList{"delete"});
    exec("update BTORZS set ALKALOM = 0 where AZON = :A", {{"A", instalments}});
    dm->dataset("BTorzsQuery1").close();
    select(instalments);  // used up
    ui::Messages::clearShown();
    click(kDeletePass);
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{kExpiredPassNotDeleted}));
    EXPECT_EQ(windowsDouble.calls, QStringList{"delete"});
    EXPECT_TRUE(tab->button(kDeletePass)->isEnabled());
}

TEST_F(FomenuPassButtons, ButtonsThatNeedAPassSayThereIsNone) {
    exec("delete from BTORZS");
    dm->dataset("BTorzsQuery1").close();
    dm->dataset("BTorzsQuery1").open();
    for (const char* b : {kValidityUp, kInstalmentsUp, kValidFromToday}) click(b);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList(3, QStringLiteral("Nincs kiválasztott bérlet!")));
    EXPECT_TRUE(windowsDouble.calls.isEmpty());
}

}  // namespace
