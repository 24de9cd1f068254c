// The business-unit editor and its add dialog on a real database: the unit made with its
// warehouses, the full address rebuilt from the postcode table, the program's unit that
// cannot be deleted, edits that cannot be stored keeping the editor open, and the
// program's current unit and warehouse put back by key however the windows are left.
#include "frontdesk/cashdesk/Egysegfelvetel.h"
#include "frontdesk/cashdesk/Egysegmodosit.h"
#include "frontdesk/cashdesk/UnitAddress.h"

#include "core/SettingsRoles.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The unit editor's controls, by their designer names.
constexpr char kUnitEditorList[] = "DBLookupComboBox1";
constexpr char kUnitEditorName[] = "DBEdit1";
constexpr char kUnitEditorShopFlag[] = "MyDBCheckBox1";
constexpr char kUnitEditorShopStore[] = "DBLookupComboBox2";
constexpr char kUnitEditorPostcode[] = "DBEdit4";
constexpr char kUnitEditorTown[] = "DBEdit5";
constexpr char kUnitEditorAddress[] = "DBEdit6";
constexpr char kUnitEditorFullAddress[] = "DBEdit9";
constexpr char kUnitEditorAdd[] = "BitBtn1";
constexpr char kUnitEditorDelete[] = "BitBtn2";
constexpr char kUnitEditorExit[] = "BitBtn3";

// The new unit dialog's.
constexpr char kNewUnitName[] = "Edit1";
constexpr char kNewUnitShortName[] = "Edit3";
constexpr char kNewUnitRemark[] = "Edit2";
constexpr char kNewUnitShopFlag[] = "CheckBox1";
// DBLookupComboBox1 is the shop warehouse here but the unit list in the editor, and BitBtn1 is OK
// here but "+" there, so the tests pass the window along with the name.
constexpr char kNewUnitShopStore[] = "DBLookupComboBox1";
constexpr char kNewUnitCustomerStore[] = "DBLookupComboBox2";
constexpr char kNewUnitReturnStore[] = "DBLookupComboBox3";
constexpr char kNewUnitOk[] = "BitBtn1";
constexpr char kNewUnitCancel[] = "BitBtn2";

// A test on this fixture starts with the program in unit 1 and warehouse 1, a second unit `shop`
// to edit, and both windows created and linked. Choosing in the windows' lists moves the shared
// Egyseg and Raktar datasets, so several tests compare their current keys with 1 once a window has
// been left.
class BusinessUnitsTest : public settingstest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Three separate warehouses, so a key stored in the wrong one of the unit's three
        // warehouse columns shows up.
        shopStore = insert(QStringLiteral("RAKTAR"), {{"MEGNEV", "Bolt raktár"}, {"AKTIV", "T"}});
        customers = insert(QStringLiteral("RAKTAR"), {{"MEGNEV", "Vevői raktár"}, {"AKTIV", "T"}});
        returns = insert(QStringLiteral("RAKTAR"), {{"MEGNEV", "Visszáru"}, {"AKTIV", "T"}});
        shop = insert(QStringLiteral("EGYSEG"), {{"MEGNEV", "Uszoda büfé"},
                                                 {"AKTIV", "T"},
                                                 {"UZLETI", "T"},
                                                 {"RAKTARAZON", shopStore},
                                                 {"RAKTARAZON2", customers},
                                                 {"RAKTARAZON3", returns}});
        // 1117 is an active postcode; 9999 is in the table too, but with AKTIV 'F', so its town
        // "Régi" must not reach the unit.
        insert(QStringLiteral("IRANYITOSZAM"),
               {{"AZON", 9001}, {"KOD", "1117"}, {"VAROS", "Budapest"}, {"AKTIV", "T"}});
        insert(QStringLiteral("IRANYITOSZAM"), {{"AZON", 9002}, {"KOD", "9999"}, {"VAROS", "Régi"}, {"AKTIV", "F"}});
        // The program works in unit 1 with its warehouse 1.
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        ASSERT_TRUE(ds("Egyseg").locate(QStringLiteral("AZON"), 1));
        ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Egysegmodosit"), [this, &w] { return new TEgysegmodosit(*dm, w); });
            w.add(QStringLiteral("Egysegfelvetel"), [this, &w] { return new TEgysegfelvetel(*dm, w); });
        });
        editor = windows->get<TEgysegmodosit>(QStringLiteral("Egysegmodosit"));
        add = windows->get<TEgysegfelvetel>(QStringLiteral("Egysegfelvetel"));
        // The editor's "+" opens this dialog, so the link has to be set before a test presses it.
        editor->setAddDialog(add);
    }
    // Chooses the row with `key` as the operator would: setCurrentIndex alone does not emit
    // `activated`, so it is emitted by hand. A key not in the list gives index -1 and ends this
    // helper.
    void pick(ui::DBLookupComboBox* lookup, int key) {
        const int at = lookup->findData(key);
        ASSERT_GE(at, 0) << key;
        lookup->setCurrentIndex(at);
        emit lookup->activated(at);
    }
    testsupport::Row unit(int key) { return row(QStringLiteral("select * from EGYSEG where AZON = :K"), {{"K", key}}); }

    int shopStore = 0, customers = 0, returns = 0, shop = 0;
    TEgysegmodosit* editor = nullptr;
    TEgysegfelvetel* add = nullptr;
};

TEST_F(BusinessUnitsTest, AddDialogMakesAnActiveUnitWithTheChosenWarehouses) {
    editor->show();
    // The press on "+" below does not return until the dialog closes, so the filling-in is queued
    // first; the zero timer fires in the dialog's own event loop, and OK there lets the press
    // return.
    QTimer::singleShot(0, add, [this] {
        ASSERT_TRUE(add->isVisible());
        // Nothing in this test ticks the box, so the 'T' expected in UZLETI below comes from this
        // starting state.
        EXPECT_TRUE(widget<QCheckBox>(kNewUnitShopFlag, add)->isChecked());  // "Üzleti" at the first showing
        typeInto(widget<QLineEdit>(kNewUnitName, add), QStringLiteral("Szauna bár"));
        typeInto(widget<QLineEdit>(kNewUnitShortName, add), QStringLiteral("SB"));
        typeInto(widget<QLineEdit>(kNewUnitRemark, add), QStringLiteral("emelet"));
        pick(widget<ui::DBLookupComboBox>(kNewUnitShopStore, add), shopStore);
        pick(widget<ui::DBLookupComboBox>(kNewUnitCustomerStore, add), customers);
        pick(widget<ui::DBLookupComboBox>(kNewUnitReturnStore, add), returns);
        click(kNewUnitOk, add);
    });
    click(kUnitEditorAdd, editor);  // "+"
    const auto made = row(QStringLiteral("select * from EGYSEG where MEGNEV = 'Szauna bár'"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(made.value("ROVIDMEGNEV").toString(), "SB");
    EXPECT_EQ(made.value("MEGJEGY").toString(), QStringLiteral("emelet"));
    EXPECT_EQ(made.value("AKTIV").toString(), "T");
    EXPECT_EQ(made.value("UZLETI").toString(), "T");
    EXPECT_EQ(made.value("RAKTARAZON").toInt(), shopStore);
    EXPECT_EQ(made.value("RAKTARAZON2").toInt(), customers);
    EXPECT_EQ(made.value("RAKTARAZON3").toInt(), returns);
    // No control was given this value; `anna` has to be recorded without being typed or chosen.
    EXPECT_EQ(made.value("ALKAZON").toInt(), anna);
    // The new unit is listed; the program's unit and warehouse are as they were.
    EXPECT_GE(widget<ui::DBLookupComboBox>(kUnitEditorList, editor)->findData(made.value("AZON")), 0);
    EXPECT_EQ(currentKey("Egyseg"), 1);
    EXPECT_EQ(currentKey("Raktar"), 1);
}

TEST_F(BusinessUnitsTest, AddDialogRefusesAnEmptyNameAndPutsTheWarehouseBackWhenCancelled) {
    add->show();
    typeInto(widget<QLineEdit>(kNewUnitName, add), QString());
    pick(widget<ui::DBLookupComboBox>(kNewUnitShopStore, add), shopStore);
    click(kNewUnitOk, add);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !")});
    EXPECT_TRUE(add->isVisible());
    click(kNewUnitCancel, add);  // "Mégse"
    // The two are unit 1 and `shop`; a third would mean the refused or cancelled unit had been
    // stored.
    EXPECT_EQ(count(QStringLiteral("EGYSEG")), 2);
    EXPECT_EQ(currentKey("Raktar"), 1);
}

TEST_F(BusinessUnitsTest, PostcodeFillsTheTownAndTheFullAddressIsRebuilt) {
    editor->show();
    pick(widget<ui::DBLookupComboBox>(kUnitEditorList, editor), shop);
    typeInto(widget<ui::DBEdit>(kUnitEditorAddress, editor), QStringLiteral("Október 23. u. 8."));  // "Cím :"
    typeInto(widget<ui::DBEdit>(kUnitEditorPostcode, editor), QStringLiteral("1117"));
    // Called directly in place of leaving the field. It finds 1117 in the table, fills in
    // Budapest, then joins postcode, town and address as "1117" + " " + "Budapest" + ", " + the
    // address.
    editor->postcodeLeft();
    EXPECT_EQ(widget<ui::DBEdit>(kUnitEditorTown, editor)->text(), QStringLiteral("Budapest"));
    EXPECT_EQ(widget<ui::DBEdit>(kUnitEditorFullAddress, editor)->text(),
              QStringLiteral("1117 Budapest, Október 23. u. 8."));
    EXPECT_TRUE(widget<ui::DBEdit>(kUnitEditorFullAddress, editor)->isReadOnly());

    // An unknown (or withdrawn) postcode leaves the town as typed; the address still follows.
    typeInto(widget<ui::DBEdit>(kUnitEditorPostcode, editor), QStringLiteral("9999"));
    // The 9999 row is inactive, so the town keeps Budapest from the step before and does not turn
    // into "Régi".
    editor->postcodeLeft();
    EXPECT_EQ(widget<ui::DBEdit>(kUnitEditorTown, editor)->text(), QStringLiteral("Budapest"));
    typeInto(widget<ui::DBEdit>(kUnitEditorTown, editor), QStringLiteral("Kisváros"));
    editor->addressLeft();
    EXPECT_EQ(widget<ui::DBEdit>(kUnitEditorFullAddress, editor)->text(),
              QStringLiteral("9999 Kisváros, Október 23. u. 8."));

    click(kUnitEditorExit, editor);  // "Kilépés" stores and commits
    EXPECT_EQ(committedValue(QStringLiteral("select TELJESCIM from EGYSEG where AZON = %1").arg(shop)).toString(),
              QStringLiteral("9999 Kisváros, Október 23. u. 8."));
}

TEST(UnitAddress, FullWidthPartsAreCutToTheColumn) {
    // Whole, this would be 4 + 1 + 50 + 2 + 80 = 137 characters, counting the space and the comma
    // with its space. The result is cut at the end to kFullAddressLength, so the postcode stays in
    // front.
    const QString full =
        FullUnitAddress(QStringLiteral("1234"), QString(50, QLatin1Char('v')), QString(80, QLatin1Char('c')));
    EXPECT_EQ(full.size(), kFullAddressLength);
    EXPECT_TRUE(full.startsWith(QStringLiteral("1234 vvv")));
    // The separators are kept even around empty parts: one space, then a comma and a space, three
    // characters in all.
    EXPECT_EQ(FullUnitAddress(QString(), QString(), QString()), QStringLiteral(" , "));
}

TEST_F(BusinessUnitsTest, TheProgramsOwnUnitCannotBeDeletedAnotherOneOnlyWhenConfirmed) {
    editor->show();
    // The freshly shown editor stands on the program's unit, which makes the next press the
    // refused case.
    ASSERT_EQ(currentKey("Egyseg"), 1);
    click(kUnitEditorDelete, editor);  // "-"
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Az aktuális egységet nem lehet törölni!")});
    EXPECT_EQ(count(QStringLiteral("EGYSEG"), QStringLiteral("AZON = 1")), 1);

    ui::Messages::clearShown();
    pick(widget<ui::DBLookupComboBox>(kUnitEditorList, editor), shop);
    // The answer is queued before the press because the confirmation is asked during it; No must
    // leave the row in place.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kUnitEditorDelete, editor);
    EXPECT_EQ(count(QStringLiteral("EGYSEG"), QStringLiteral("AZON = :K"), {{"K", shop}}), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kUnitEditorDelete, editor);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from EGYSEG where AZON = %1").arg(shop)).toInt(), 0);
    EXPECT_LT(widget<ui::DBLookupComboBox>(kUnitEditorList, editor)->findData(shop), 0);
    EXPECT_TRUE(widget<QPushButton>(kUnitEditorDelete, editor)->isEnabled());
}

TEST_F(BusinessUnitsTest, LeavingPutsTheProgramsUnitAndWarehouseBackByKey) {
    editor->show();
    pick(widget<ui::DBLookupComboBox>(kUnitEditorList, editor), shop);
    ASSERT_EQ(currentKey("Egyseg"), shop);
    // Another shop warehouse for the unit edited moves the warehouse list as it is chosen.
    pick(widget<ui::DBLookupComboBox>(kUnitEditorShopStore, editor), customers);
    // Both shared datasets are now off the program's rows: Egyseg on `shop`, Raktar on
    // `customers`. Leaving has to put each back by key.
    ASSERT_EQ(currentKey("Raktar"), customers);
    click(kUnitEditorShopFlag, editor);  // "Üzleti" off, stored at once
    click(kUnitEditorExit, editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(currentKey("Egyseg"), 1);
    EXPECT_EQ(currentKey("Raktar"), 1);
    // The edits must remain on `shop` although the datasets have gone back to unit 1 and warehouse
    // 1: restoring the position must not undo them.
    const auto edited = unit(shop);
    EXPECT_EQ(edited.value("RAKTARAZON").toInt(), customers);
    EXPECT_EQ(edited.value("UZLETI").toString(), "F");
    EXPECT_EQ(committedValue(QStringLiteral("select RAKTARAZON from EGYSEG where AZON = %1").arg(shop)).toInt(),
              customers);
}

TEST_F(BusinessUnitsTest, EscapeLeavesAsKilepesDoes) {
    editor->show();
    pick(widget<ui::DBLookupComboBox>(kUnitEditorList, editor), shop);
    // Escape is sent while Egyseg stands on `shop`, so closing without the put-back would leave
    // the program in the wrong unit.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(currentKey("Egyseg"), 1);
}

// A unit edit the database refuses is shown and the editor stays open with the edit.
TEST_F(BusinessUnitsTest, EditsThatCannotBeStoredKeepTheEditorOpen) {
    // The exception is created first because the trigger names it. The trigger refuses an update
    // that sets MEGNEV to 'TILOS' and lets other names through, so the second attempt below can
    // succeed with it still in place.
    ddl(QStringLiteral("create exception E_TESZT_EGYSEG 'A név nem lehet TILOS!'"));
    ddl(
        QStringLiteral("create trigger TR_TESZT_EGYSEG for EGYSEG before update as begin "
                       "if (new.MEGNEV = 'TILOS') then exception E_TESZT_EGYSEG; end"));
    editor->show();
    pick(widget<ui::DBLookupComboBox>(kUnitEditorList, editor), shop);
    typeInto(widget<ui::DBEdit>(kUnitEditorName, editor), QStringLiteral("TILOS"));
    click(kUnitEditorExit, editor);
    // A refused store shows in several places: the editor stays up with a message, the typed name
    // is still in its control, and the committed row keeps the old name.
    EXPECT_TRUE(editor->isVisible());
    ASSERT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_EQ(widget<ui::DBEdit>(kUnitEditorName, editor)->text(), QStringLiteral("TILOS"));
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from EGYSEG where AZON = %1").arg(shop)).toString(),
              QStringLiteral("Uszoda büfé"));

    ui::Messages::clearShown();
    typeInto(widget<ui::DBEdit>(kUnitEditorName, editor), QStringLiteral("Uszoda büfé 2"));
    click(kUnitEditorExit, editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from EGYSEG where AZON = %1").arg(shop)).toString(),
              QStringLiteral("Uszoda büfé 2"));
}

TEST_F(BusinessUnitsTest, SettingsTabButtonOpensTheEditorThroughItsRole) {
    QPushButton button(QStringLiteral("Egység"));
    // OpenUnitEditor returns once the editor is closed, so the checks made while it is open are
    // queued beforehand. The button is disabled during that time and enabled again afterwards.
    QTimer::singleShot(0, editor, [this, &button] {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(button.isEnabled());
        click(kUnitEditorExit, editor);
    });
    OpenUnitEditor(&button, editor);
    EXPECT_TRUE(button.isEnabled());
    // With no editor behind the role the operator gets a message. The list compared holds that one
    // text, so the ordinary opening above must have shown none.
    OpenUnitEditor(&button, nullptr);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Ez a funkció még nem érhető el.")});
}

}  // namespace
