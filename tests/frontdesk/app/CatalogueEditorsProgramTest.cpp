// The catalogue's lookup editors in the started front desk: the settings tab's "Raktár" keeps
// the program's current warehouse by its key whatever the list did meanwhile, and the
// new-product dialog's "+" buttons reach the real add dialogs.
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "frontdesk/products/Kajacsopfelvetel.h"
#include "frontdesk/products/Kajafelvetel.h"
#include "frontdesk/products/Kajagyarto.h"
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Kajaraktarkeszlet.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"
#include "tests/frontdesk/settings/SettingsFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The warehouse list's controls, by their designer names.
constexpr char kWarehouseActive[] = "DBCheckBox1";
constexpr char kWarehouseExit[] = "BitBtn2";

// The new product's "+" buttons, and the name and "OK" of the add dialogs they open.
constexpr char kNewProductAddGroup[] = "BitBtn3";
constexpr char kNewProductAddManufacturer[] = "BitBtn4";
constexpr char kAddName[] = "Edit1";
constexpr char kAddOk[] = "BitBtn1";

// The product editor's.
constexpr char kEditorNewProduct[] = "BitBtn1";
// Designer names repeat between windows: "BitBtn3" is the group "+" both here and in the
// new-product dialog, and "BitBtn1" is an add dialog's "OK" but the editor's new-product button. A
// click or lookup therefore has to be given the window it is meant for.
constexpr char kEditorAddGroup[] = "BitBtn3";
constexpr char kEditorAddManufacturer[] = "BitBtn4";
constexpr char kEditorAddProductionGroup[] = "BitBtn5";
constexpr char kEditorAddProductionPost[] = "BitBtn6";
constexpr char kEditorDevices[] = "BitBtn19";
constexpr char kEditorSearch[] = "BitBtn17";
constexpr char kEditorAddExtraBarcode[] = "BitBtn15";
constexpr char kEditorAddRecipeLine[] = "BitBtn20";
constexpr char kEditorLoadRecipe[] = "BitBtn23";
constexpr char kEditorAddOption[] = "BitBtn10";
constexpr char kEditorChangeOption[] = "BitBtn11";
constexpr char kEditorLoadOptions[] = "BitBtn13";
constexpr char kEditorChangeRecipeLine[] = "BitBtn22";
constexpr char kEditorNutrients[] = "BitBtn30";
constexpr char kEditorWorkbook[] = "BitBtn18";
constexpr char kEditorRecipe[] = "DBGrid1";
constexpr char kEditorExit[] = "BitBtn8";

// The warehouses serve the first test, the product with its recipe line and option the last one.
// The program's windows are taken from its own registry, so a test holds the same window object
// that a button brings up.
class CatalogueEditorsProgram : public kelvoratest::PreparedFrontDesk {
protected:
    void prepareDatabase() override {
        // "Büfé" goes in first because the first test switches it off and needs it to stand above
        // "Terasz" in the list.
        for (const char* name : {"Büfé", "Terasz", "Udvar"})
            warehouses[QString::fromUtf8(name)] =
                insert(QStringLiteral("RAKTAR"), {{"MEGNEV", QString::fromUtf8(name)}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        // The product editor's extra barcodes belong to a product.
        call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Kóla"},
                                    {"EAN", "5999000000017"},
                                    {"AFAKULCSAZON", 6},
                                    {"KAJACSOPAZON", 1},
                                    {"MERTEKEAZON", 1},
                                    {"AR", 500},
                                    {"BESZERAR", 300},
                                    {"ALKAZON", 1}});
        // Kóla's recipe line and option for the editor's change dialogs.
        const int syrup = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Szirup"},
                                                      {"AFAKULCSAZON", 6},
                                                      {"KAJACSOPAZON", 1},
                                                      {"MERTEKEAZON", 1},
                                                      {"AR", 100},
                                                      {"BESZERAR", 50},
                                                      {"ALKAZON", 1}})["AZONOSITO"]
                              .toInt();
        // The syrup's key came back from its own insert; Kóla's result was not kept, so its key is
        // read back by name. The recipe line and the option below need both keys.
        const int cola = value("select AZON from KAJA where MEGNEV = 'Kóla'").toInt();
        call("PROC_KAJATURMIX_BESZURAS",
             {{"KAJAAZON", cola}, {"OSSZETEVOAZON", syrup}, {"MENNYISEG2", 1}, {"MERTEKEAZON2", 1}, {"ALKAZON", 1}});
        // Here KAJAAZON is the product the option belongs to and KAJAAZON2 the product it adds, so
        // swapping them would hang the option on the syrup and leave Kóla without one to change.
        call("PROC_KAJARARAFIZET_BESZURAS", {{"MEGNEV", "Szirup"},
                                             {"KAJAAZON", cola},
                                             {"MENNYISEG", 1},
                                             {"OSSZEG", 100},
                                             {"KAJAAZON2", syrup},
                                             {"ALKAZON", 1}});
    }
    void SetUp() override {
        PreparedFrontDesk::SetUp();
        // The dialogs are driven here, not closed as they come up.
        closer.stop();
    }
    // Keys by warehouse name, filled in prepareDatabase. A misspelt name gives 0 from value(),
    // which then fails the locate that uses it.
    QMap<QString, int> warehouses;
};

// The warehouse in force is the row the "Raktar" dataset stands on. The test puts it on "Terasz",
// lets the list move that cursor and drop a row, and then expects the cursor back on the same key
// at another position.
TEST_F(CatalogueEditorsProgram, TheWarehouseInForceStaysThoughTheListLostARowAboveIt) {
    db::Dataset& current = program->dm().dataset(QStringLiteral("Raktar"));
    // Reopening reads the rows afresh before the cursor is placed, so the record number taken
    // below belongs to the present list.
    current.close();
    current.open();
    ASSERT_TRUE(current.locate(QStringLiteral("AZON"), warehouses.value(QStringLiteral("Terasz"))));
    const int rowBefore = current.recNo();
    auto* list = program->windows().get<TKajaraktarkeszlet>(QStringLiteral("Kajaraktarkeszlet"));
    ASSERT_NE(list, nullptr);
    // The click does not return until the list is left, so the operator's part is passed as the
    // second function, which runs while the list is up.
    whileModal([this] { clickOnTab(TabBeallitasok, "BitBtn66"); },
               [&] {
                   // The operator moves to "Büfé" and switches it off, then leaves.
                   db::Dataset& rows = program->dm().dataset(QStringLiteral("Raktar"));
                   // This is the dataset that current refers to, so moving to "Büfé" also moves
                   // the program's warehouse until the list is left. A failed ASSERT in here
                   // returns from the lambda only, not from the test.
                   ASSERT_TRUE(rows.locate(QStringLiteral("AZON"), warehouses.value(QStringLiteral("Büfé"))));
                   widget<QCheckBox>(kWarehouseActive, list)->click();
                   click(kWarehouseExit, list);
               });
    EXPECT_FALSE(list->isVisible());
    // Read from the committed data, so a tick that changed only on the screen would not pass; the
    // row was inserted with 'T'.
    EXPECT_EQ(
        committedValue(
            QStringLiteral("select AKTIV from RAKTAR where AZON = %1").arg(warehouses.value(QStringLiteral("Büfé"))))
            .toString(),
        "F");
    EXPECT_EQ(current.field(QStringLiteral("AZON")).toInt(), warehouses.value(QStringLiteral("Terasz")));
    // Shows that the case really arose. If "Terasz" was row 3 and "Büfé" above it went, "Terasz"
    // is now row 2, and returning to row 3 would have put another warehouse in force. With an
    // unchanged number the key check above would prove nothing.
    EXPECT_NE(current.recNo(), rowBefore);
}

TEST_F(CatalogueEditorsProgram, TheNewProductDialogsPlusButtonsOpenTheRealAddDialogs) {
    auto* product = program->windows().get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
    ASSERT_NE(product, nullptr);
    product->show();
    // Each case names the button, the dialog it has to bring up and the table where the new row
    // must arrive.
    const struct {
        const char* button;
        const char* dialog;
        const char* table;
    } cases[] = {{kNewProductAddGroup, "Kajacsopfelvetel", "KAJACSOP"},
                 {kNewProductAddManufacturer, "Kajagyarto", "KAJAGYARTO"}};
    for (const auto& c : cases) {
        // Messages are cleared for each case, so that one left by the first dialog is not counted
        // against the second.
        ui::Messages::clearShown();
        whileModal([&] { click(QString::fromLatin1(c.button), product); },
                   [&] {
                       QWidget* dialog = program->windows().find(QString::fromLatin1(c.dialog));
                       ASSERT_NE(dialog, nullptr);
                       EXPECT_TRUE(dialog->isVisible()) << c.dialog;
                       // Both add dialogs call their name field "Edit1" and their confirming
                       // button "BitBtn1", which is what lets one loop drive them.
                       typeInto(widget<QLineEdit>(kAddName, dialog), QStringLiteral("Új sor"));
                       click(kAddOk, dialog);
                   });
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        // The same name is used in both cases, yet exactly one row is expected, since each case
        // counts in its own table.
        EXPECT_EQ(
            committedValue(QStringLiteral("select count(*) from %1 where MEGNEV = 'Új sor'").arg(c.table)).toInt(), 1)
            << c.table;
    }
    product->hide();
}

// "Termékek" of the settings tab shows the product editor, whose buttons reach the real windows.
TEST_F(CatalogueEditorsProgram, TheProductEditorOpensFromTheSettingsTabAndReachesItsWindows) {
    auto* editor = program->windows().get<TKajamodosit>(QStringLiteral("Kajamodosit"));
    ASSERT_NE(editor, nullptr);
    const struct {
        const char* button;
        const char* window;
    } cases[] = {{kEditorNewProduct, "Kajafelvetel"},
                 {kEditorAddGroup, "Kajacsopfelvetel"},
                 {kEditorAddManufacturer, "Kajagyarto"},
                 {kEditorAddProductionGroup, "Kajagyartascsopfelvetel"},
                 {kEditorAddProductionPost, "Kajagyartasposztfelvetel"},
                 {kEditorDevices, "Meroeszkoz"},
                 {kEditorSearch, "Keres"},
                 {kEditorAddExtraBarcode, "Kajaeanokfelvetel"},
                 {kEditorAddRecipeLine, "Kajaturmixfelvetel"},
                 {kEditorLoadRecipe, "Kajararafizetbetoltes"},
                 {kEditorAddOption, "Kajararafizetfelvetel"},
                 {kEditorChangeOption, "Kajararafizetmodosit"},
                 {kEditorLoadOptions, "Kajararafizetbetoltes"},
                 // On the recipe's first line, not on its total row.
                 {kEditorChangeRecipeLine, "Kajaturmixmodosit"},
                 {kEditorNutrients, "Kajatapanyag"},
                 {kEditorWorkbook, "Kajaimport"}};
    // Two modal levels are nested here: the editor stays up for the whole loop, and each button
    // opens its window on top of it. The inner window must be closed before the next button can be
    // clicked.
    whileModal([this] { clickOnTab(TabBeallitasok, "BitBtn65"); },
               [&] {
                   EXPECT_TRUE(editor->isVisible());
                   for (const auto& c : cases) {
                       // The names are compared as text through QLatin1String; comparing the bare
                       // char pointers would compare addresses.
                       if (QLatin1String(c.button) == QLatin1String(kEditorChangeRecipeLine))
                           widget<ui::TAutosizeDBGrid>(kEditorRecipe, editor)->dataset()->first();
                       // The window is looked up before the click, so the inner function can ask
                       // this very object whether it came up.
                       QWidget* window = program->windows().find(QString::fromLatin1(c.window));
                       ASSERT_NE(window, nullptr) << c.window;
                       // Visibility is noted while the window is up, because after reject() it is
                       // hidden again. Starting from false makes a button that opened nothing
                       // fail.
                       bool shown = false;
                       whileModal([&] { click(QString::fromLatin1(c.button), editor); },
                                  [&] {
                                      shown = window->isVisible();
                                      // Each window in the table has to be a QDialog: for another
                                      // kind of widget the cast gives null. Rejecting leaves the
                                      // window without confirming it, so the next case starts from
                                      // the same rows.
                                      qobject_cast<QDialog*>(window)->reject();
                                  });
                       EXPECT_TRUE(shown) << c.window;
                   }
                   // Checked once after the sixteen cases and not cleared between them, so a
                   // message from any of these windows fails the test and its text is printed.
                   EXPECT_TRUE(ui::Messages::shownTexts().isEmpty())
                       << ui::Messages::shownTexts().join('|').toStdString();
                   // Leaving through the editor's own exit ends the outer modal level; until then
                   // the click on the settings tab has not returned.
                   click(kEditorExit, editor);
               });
    EXPECT_FALSE(editor->isVisible());
}

}  // namespace
