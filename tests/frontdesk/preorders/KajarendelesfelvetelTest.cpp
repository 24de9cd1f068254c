// The pre-order entry window on the test's database, offscreen: the payable of a new and of
// a changed order, business orders filled from the store and emptied again, leaving without
// saving, the member card and the postcode.
#include "core/CodeFieldRegistry.h"
#include "core/MemberLookup.h"
#include "core/StandIn.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/OrderListData.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using namespace preorderstest;

namespace {

class KajarendelesfelvetelTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        deskAtBuffet();
        entry = std::make_unique<TKajarendelesfelvetel>(*dm, deskSession());
        entry->setClock(clock);
        testedWindow = entry.get();
    }
    void TearDown() override {
        if (entry) entry->hide();
        PreOrdersTest::TearDown();
    }
    void open(int mode) {
        entry->SetOpenMode(mode);
        entry->show();
        entry->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([this] { return entry->isVisible(); }));
    }
    // The list's Rendjegy standing on an order, as "&M" finds it.
    void standOn(int order) {
        OrderListFilter all;
        all.unitFilter = false;
        OrderListData(*dm).reloadOrders(all, clock.now(), order);
        ASSERT_EQ(ds("Rendjegy").field(QStringLiteral("AZON")).toInt(), order);
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(QString::fromLatin1(name), entry.get()); }
    QString panel(const char* name) { return widget<QLabel>(QString::fromLatin1(name), entry.get())->text(); }
    void leave(const char* name, const QString& text) {
        settingstest::typeInto(field(name), text);
        emit field(name)->editingFinished();
    }
    QList<int> pattern(int op, int unitKey) { return linesOf(1, op, unitKey); }
    // A product orderable at the desk's store 1 for `price`.
    void orderable(int productKey, const char* price, bool orderableAtAll = true) {
        call(QStringLiteral("PROC_RAKTARKESZLET_SOR"),
             {{"KAJAAZON", productKey}, {"RAKTARAZON", 1}, {"ALKAZON", anna}});
        exec(QStringLiteral("update RAKTARKESZLET set AR = :P, AKTIV = 'T' where RAKTARAZON = 1 and KAJAAZON = :K"),
             {{"P", dec(price)}, {"K", productKey}});
        exec(QStringLiteral("update KAJA set RENDELESNEL = :R, KAJACSOPAZON = 1 where AZON = :K"),
             {{"R", orderableAtAll ? "T" : "F"}, {"K", productKey}});
    }

    std::unique_ptr<TKajarendelesfelvetel> entry;
};

// 10,000 of lines with a 2,000 deposit: typed as paid for a new order, stored negative for a
// changed one; "Fizetendő:" is 8,000 both ways.
TEST_F(KajarendelesfelvetelTest, PayableIsTotalLessTheDepositInBothModes) {
    patternLine(anna, buffet, cake, "2", "5000");
    open(TKajarendelesfelvetel::NewOrder);
    EXPECT_EQ(ds("Rendjegy").field(QStringLiteral("AZON")).toInt(), 1) << "the product dialogs add to the pattern row";
    EXPECT_EQ(panel(kEntryTotal), "10000");
    EXPECT_EQ(panel(kEntryPayable), "10000");
    settingstest::typeInto(field(kEntryDeposit), QStringLiteral("2000"));
    EXPECT_EQ(panel(kEntryPayable), "8000");
    entry->hide();

    const int saved = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(15), false, "-2000");
    standOn(saved);
    open(TKajarendelesfelvetel::ChangeOrder);
    EXPECT_EQ(field(kEntryDeposit)->text(), "-2000");
    EXPECT_TRUE(field(kEntryDeposit)->isReadOnly());
    EXPECT_EQ(field(kEntryName)->text(), "Kiss Éva");
    EXPECT_EQ(panel(kEntryTotal), "10000");
    EXPECT_EQ(panel(kEntryPayable), "8000");
}

TEST_F(KajarendelesfelvetelTest, StaffDiscountTakesTheWholeTotal) {
    patternLine(anna, buffet, cake, "2", "5000");
    open(TKajarendelesfelvetel::NewOrder);
    EXPECT_EQ(field(kEntryDiscount)->text(), "0");
    EXPECT_EQ(field(kEntryDiscounted)->text(), "10000");
    click(kEntryStaffRate, entry.get());
    EXPECT_EQ(field(kEntryDiscount)->text(), "10000");
    EXPECT_EQ(field(kEntryDiscounted)->text(), "0");
    EXPECT_EQ(panel(kEntryPayable), "10000") << "the discount does not change the payable";
}

// "Üzlet" adds one 0-quantity line per orderable stock product at its stock price, keeping what
// was there; back to "Vevő" drops every line of the order under entry, another desk's stay.
TEST_F(KajarendelesfelvetelTest, BusinessSwitchFillsOrderableProductsAndSwitchingBackEmptiesThem) {
    exec(QStringLiteral("update KAJA set RENDELESNEL = 'F'"));
    orderable(cake, "4000");
    orderable(bread, "450");
    const int coffee = product("Kávé", "300");
    orderable(coffee, "300", false);
    const int earlier = patternLine(anna, buffet, bread, "1", "500");
    const int belas = patternLine(bela, buffet, cake, "1", "5000");

    open(TKajarendelesfelvetel::NewOrder);
    click(kEntryKind, entry.get());
    EXPECT_EQ(widget<QPushButton>(kEntryKind, entry.get())->text(), "Üzlet");
    const auto added = rows(QStringLiteral("select KAJAAZON, MENNYISEG, KAJAAR from KMTORZS where RENDJEGYAZON = 1 "
                                           "and ALKAZON = :O and EGYSEGAZON = :E and AZON <> :X order by KAJAAZON"),
                            {{"O", anna}, {"E", buffet}, {"X", earlier}});
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0].value(QStringLiteral("KAJAAZON")).toInt(), std::min(cake, bread));
    for (const auto& line : added) {
        EXPECT_EQ(text(line.value(QStringLiteral("MENNYISEG"))), "0");
        EXPECT_EQ(text(line.value(QStringLiteral("KAJAAR"))),
                  line.value(QStringLiteral("KAJAAZON")).toInt() == cake ? "4000" : "450");
    }
    EXPECT_TRUE(pattern(anna, buffet).contains(earlier)) << "lines entered before the switch stay";
    EXPECT_EQ(ds("KMTorzs_Lekerdez").recordCount(), 3);
    EXPECT_FALSE(widget<QLabel>(kEntryPayable, entry.get())->isVisible()) << "no totals for a business";
    EXPECT_TRUE(field(kEntryName)->text().startsWith(QStringLiteral("Üzlet Büfé")));

    click(kEntryKind, entry.get());
    EXPECT_EQ(pattern(anna, buffet), QList<int>{});
    EXPECT_EQ(pattern(bela, buffet), QList<int>{belas});
    EXPECT_EQ(ds("KMTorzs_Lekerdez").recordCount(), 0);
    EXPECT_EQ(field(kEntryName)->text(), "");
}

// "&Kilépés" and Yes drops this operator's order under entry at this unit only; No stays.
TEST_F(KajarendelesfelvetelTest, LeavingDropsOnlyThisDesksLines) {
    patternLine(anna, buffet, cake, "1", "5000");
    const int annaSouth = patternLine(anna, south, bread, "1", "500");
    const int belas = patternLine(bela, buffet, bread, "1", "500");
    open(TKajarendelesfelvetel::NewOrder);
    answer(ui::Answer::No);
    click(kEntryClose, entry.get());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(pattern(anna, buffet).size(), 1);
    answer(ui::Answer::Yes);
    click(kEntryClose, entry.get());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(pattern(anna, buffet), QList<int>{});
    EXPECT_EQ(pattern(anna, south), QList<int>{annaSouth});
    EXPECT_EQ(pattern(bela, buffet), QList<int>{belas});
}

// The card reader's stray 'é' goes before the member is looked up; only its first one.
TEST_F(KajarendelesfelvetelTest, CardCodeWithAStrayCharacterFindsTheMember) {
    const int member =
        insert(QStringLiteral("TAGOK"), {{"NEV", "Tag Teréz"}, {"EAN", "2000000000123"}, {"AKTIV", "T"}});
    ASSERT_GT(member, 2);
    patternLine(anna, buffet, cake, "1", "5000");
    open(TKajarendelesfelvetel::NewOrder);
    settingstest::typeInto(field(kEntryCard), QStringLiteral("200000é0000123"));
    QTest::keyClick(field(kEntryCard), Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList{}) << "found without a message";
    EXPECT_EQ(field(kEntryMember)->text(), "Tag Teréz");
    EXPECT_TRUE(widget<QRadioButton>(kEntryMemberRate, entry.get())->isChecked());
    EXPECT_EQ(field(kEntryCard)->text(), "");

    settingstest::typeInto(field(kEntryCard), QStringLiteral("200é0é00000123"));
    QTest::keyClick(field(kEntryCard), Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList{kNoMemberWithCode}) << "a second stray character stays";
}

// The card reader's code reaches the focused card field like the other code fields and finds
// the member, the reader's stray 'é' removed.
TEST_F(KajarendelesfelvetelTest, CardReaderFeedsTheCardField) {
    insert(QStringLiteral("TAGOK"), {{"NEV", "Tag Teréz"}, {"EAN", "2000000000123"}, {"AKTIV", "T"}});
    CodeFieldRegistry registry;
    entry->registerCodeField(registry);
    open(TKajarendelesfelvetel::NewOrder);
    field(kEntryCard)->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([this] { return QApplication::focusWidget() == field(kEntryCard); }));
    ASSERT_TRUE(registry.deliverToFocused(QStringLiteral("200000é0000123")));
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(field(kEntryMember)->text(), "Tag Teréz");
    EXPECT_EQ(field(kEntryCard)->text(), "");
}

// A known postcode brings its town; an unknown one leaves the town empty, never another town.
TEST_F(KajarendelesfelvetelTest, PostcodeFindsItsTownOrLeavesTheTownEmpty) {
    insert(QStringLiteral("IRANYITOSZAM"), {{"AZON", 901}, {"KOD", "1111"}, {"VAROS", "Budapest"}, {"AKTIV", "T"}});
    insert(QStringLiteral("IRANYITOSZAM"), {{"AZON", 902}, {"KOD", "2222"}, {"VAROS", "Szentendre"}, {"AKTIV", "F"}});
    open(TKajarendelesfelvetel::NewOrder);
    leave(kEntryPostcode, QStringLiteral("1111"));
    EXPECT_EQ(field(kEntryTown)->text(), "Budapest");
    leave(kEntryPostcode, QStringLiteral("9999"));
    EXPECT_EQ(field(kEntryTown)->text(), "");
    leave(kEntryPostcode, QStringLiteral("2222"));
    EXPECT_EQ(field(kEntryTown)->text(), "") << "an inactive postcode finds nothing";
}

// The deadline fields in the window: leaving normalises, the weekday follows, the arrows step.
TEST_F(KajarendelesfelvetelTest, DeadlineFieldsNormaliseShowTheWeekdayAndStep) {
    open(TKajarendelesfelvetel::NewOrder);
    EXPECT_EQ(field(kEntryYear)->text(), QString::number(today.year()));
    EXPECT_EQ(field(kEntryWeekday)->text(), "") << "a new order's weekday waits for a field to be left";
    leave(kEntryMonth, QStringLiteral("13"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("A hónap megadása hibás!")});
    EXPECT_EQ(field(kEntryMonth)->text(), today.toString(QStringLiteral("MM")));
    leave(kEntryDay, QStringLiteral("40"));
    EXPECT_EQ(field(kEntryDay)->text(), QString::number(today.daysInMonth()));
    EXPECT_FALSE(field(kEntryWeekday)->text().isEmpty());
    field(kEntryMonth)->setText(QStringLiteral("12"));
    QTest::keyClick(field(kEntryMonth), Qt::Key_Up);
    EXPECT_EQ(field(kEntryMonth)->text(), "12");
    QTest::keyClick(field(kEntryMonth), Qt::Key_Down);
    EXPECT_EQ(field(kEntryMonth)->text(), "11");
}

// The list's "+" opens the entry in its new-order mode under its caption, then comes back
// to the order it stood on.
TEST_F(KajarendelesfelvetelTest, ListOpensTheEntryAndReturnsToItsOrder) {
    order(QStringLiteral("Anita"), todayAt(9), buffet);
    const int cecil = order(QStringLiteral("Cecil"), todayAt(11), buffet);
    struct RecordingEntry : PreOrderEntry {
        void SetOpenMode(int mode) override { modes << mode; }
        void showEntry(const QString& caption) override { captions << caption; }
        int savedOrder() const override { return 0; }
        QList<int> modes;
        QStringList captions;
    } recording;
    TKajarendeles list(*dm, deskSession());
    list.setClock(clock);
    list.setEntryWindow(&recording);
    list.SetOpenMode(TKajarendeles::PickForSale);
    list.show();
    ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), cecil));
    click(kListNewOrder, &list);
    click(kListChangeOrder, &list);
    EXPECT_EQ(recording.modes, (QList<int>{1, 2}));
    EXPECT_EQ(recording.captions,
              (QStringList{QStringLiteral("Előrendelés felvétel"), QStringLiteral("Előrendelés módosítás")}));
    EXPECT_EQ(ds("Rendjegy").field(QStringLiteral("AZON")).toInt(), cecil);
    list.hide();
}

}  // namespace
