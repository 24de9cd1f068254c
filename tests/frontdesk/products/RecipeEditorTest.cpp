// The recipe and the options in the product editor on a real database, driven through the
// editor's buttons and its dialogs: adding a line and its refusals, changing, deleting and
// moving lines (the moved line stays selected), jumping to a component and back, loading a
// recipe or options from another product, adding and changing an option, and the printed recipe.
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Kajararafizetbetoltes.h"
#include "frontdesk/products/Kajararafizetfelvetel.h"
#include "frontdesk/products/Kajararafizetmodosit.h"
#include "frontdesk/products/Kajaturmixfelvetel.h"
#include "frontdesk/products/Kajaturmixmodosit.h"
#include "frontdesk/products/SaleGridDelegates.h"

#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace kelvora;
using productstest::dec;
using settingstest::typeInto;

namespace {

// The product editor's controls (Kajamodosit), by their designer names.
constexpr char kEditorRecipe[] = "DBGrid1";
// A QLabel: a double click on it remembers the product shown and writes its name there, and the
// return button goes back to that product.
constexpr char kEditorRemember[] = "Panel1";
constexpr char kEditorPackaging[] = "DBEdit21";
constexpr char kEditorProductionLoss[] = "DBEdit22";
constexpr char kEditorExit[] = "BitBtn8";
constexpr char kEditorRefresh[] = "BitBtn9";
constexpr char kEditorAddOption[] = "BitBtn10";
constexpr char kEditorChangeOption[] = "BitBtn11";
constexpr char kEditorLoadOptions[] = "BitBtn13";
constexpr char kEditorAddLine[] = "BitBtn20";
constexpr char kEditorDeleteLine[] = "BitBtn21";
constexpr char kEditorChangeLine[] = "BitBtn22";
constexpr char kEditorLoadRecipe[] = "BitBtn23";
constexpr char kEditorMoveUp[] = "BitBtn24";
constexpr char kEditorMoveDown[] = "BitBtn25";
constexpr char kEditorPrintRecipe[] = "BitBtn26";
constexpr char kEditorReturn[] = "BitBtn27";

// Both recipe-line dialogs' (Kajaturmixfelvetel, Kajaturmixmodosit).
constexpr char kLineQuantity[] = "Edit1";
constexpr char kLineInProduction[] = "CheckBox1";
constexpr char kLineOnePiece[] = "CheckBox2";
// The dialogs reuse the same designer names, so BitBtn1 is the OK here and in the loading dialog
// too. A lookup therefore has to name the window it searches in, which is why the calls below pass
// the dialog beside the constant.
constexpr char kLineOk[] = "BitBtn1";
constexpr char kLineCancel[] = "BitBtn2";

// The recipe or options loading's (Kajararafizetbetoltes).
constexpr char kLoadReplace[] = "RadioButton1";
constexpr char kLoadKeep[] = "RadioButton2";
constexpr char kLoadOk[] = "BitBtn1";
constexpr char kLoadCancel[] = "BitBtn2";

// The new option's (Kajararafizetfelvetel).
constexpr char kOptionAddCandidate[] = "DBLookupComboBox1";
constexpr char kOptionAddQuantity[] = "Edit1";
constexpr char kOptionAddOk[] = "BitBtn1";

// The option change's (Kajararafizetmodosit).
constexpr char kOptionChangeName[] = "DBEdit1";
constexpr char kOptionChangeQuantity[] = "DBEdit2";
constexpr char kOptionChangeSurcharge[] = "DBEdit3";
constexpr char kOptionChangeExit[] = "BitBtn1";

// Holds the seeded products, the windows under test and what was printed. Tests write recipe lines
// straight into the tables, bring a product up with show(), press the editor's buttons, and then
// compare the grid, the stored rows and the messages separately, since each can go wrong alone.
class RecipeEditorTest : public productstest::ProductsTest {
protected:
    // The order matters: products first, then the lookup datasets and the product list, then the
    // windows that work on them. The editor comes last because its factory takes the five dialogs
    // from the same registry.
    void SetUp() override {
        ProductsTest::SetUp();
        for (const char* name : {"Pizza", "Tészta", "Liszt", "Só", "Szósz", "Paradicsom"})
            products[QString::fromUtf8(name)] = product(QString::fromUtf8(name));
        // Without a where clause this reaches the products created so far, so the option product
        // is created after it and keeps its own settings. The unit weight of 0.5 is what the
        // printed recipe is calculated from: 0.5 times quantity 2 gives 1.
        exec(QStringLiteral("update KAJA set KALKULACIONAL = 'T', MENNYSZORZO = 0.5"));
        cheese = product(QStringLiteral("Sajt feltét"));
        // The reverse of the six products above: offered as an option but not as a recipe
        // ingredient. The test that adds a line relies on this when it expects not to find it
        // among the offered products.
        exec(QStringLiteral("update KAJA set OPCIOKNAL = 'T', KALKULACIONAL = 'F' where AZON = :K"), {{"K", cheese}});
        // The price in warehouse 1 becomes the surcharge of a newly added option, read back as
        // 350.0000 in the options test.
        exec(QStringLiteral("update RAKTARKESZLET set AR = 350 where KAJAAZON = :K and RAKTARAZON = 1"),
             {{"K", cheese}});
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Kaja").open();
        // The factories capture the fixture and use dm, so the windows must not be used after the
        // base class has torn its data down.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajaturmixfelvetel"), [this] { return new TKajaturmixfelvetel(*dm); });
            w.add(QStringLiteral("Kajaturmixmodosit"), [this] { return new TKajaturmixmodosit(*dm); });
            w.add(QStringLiteral("Kajararafizetfelvetel"), [this] { return new TKajararafizetfelvetel(*dm); });
            w.add(QStringLiteral("Kajararafizetmodosit"), [this] { return new TKajararafizetmodosit(*dm); });
            w.add(QStringLiteral("Kajararafizetbetoltes"), [this] { return new TKajararafizetbetoltes(*dm); });
            // The registry is captured by reference because this factory uses it again, both as a
            // constructor argument and to fetch the dialogs.
            w.add(QStringLiteral("Kajamodosit"), [this, &w] {
                auto* window =
                    new TKajamodosit(*dm, w, [this](const report::PreparedReport& r, const QString& printer) {
                        // Printing ends here: the prepared report is kept as text and the
                        // printer's name beside it, one entry in each list for a printing, so the
                        // same index belongs to the same print.
                        printed << productstest::receiptText(r);
                        printers << printer;
                    });
                TKajamodosit::Dialogs dialogs;
                // The dialogs come from the registry under the names that dialog() uses, so a test
                // that looks one up works on the very window the editor opens.
                dialogs.addRecipeLine = w.get<TKajaturmixfelvetel>(QStringLiteral("Kajaturmixfelvetel"));
                dialogs.changeRecipeLine = w.get<TKajaturmixmodosit>(QStringLiteral("Kajaturmixmodosit"));
                dialogs.addOption = w.get<TKajararafizetfelvetel>(QStringLiteral("Kajararafizetfelvetel"));
                dialogs.changeOption = w.get<TKajararafizetmodosit>(QStringLiteral("Kajararafizetmodosit"));
                dialogs.loadFromProduct = w.get<TKajararafizetbetoltes>(QStringLiteral("Kajararafizetbetoltes"));
                window->setDialogs(dialogs);
                return window;
            });
        });
        editor = windows->get<TKajamodosit>(QStringLiteral("Kajamodosit"));
        editor->show();
    }
    // The pointer is still null if SetUp stopped before the editor was made, hence the check. The
    // editor is hidden while its data still exists, and is not deleted here.
    void TearDown() override {
        if (editor) editor->hide();
        ProductsTest::TearDown();
    }
    // The id of a seeded product. A name that was not seeded gives 0 rather than an error, and so
    // does the option product, whose id is in cheese instead.
    int p(const char* name) const { return products.value(QString::fromUtf8(name)); }
    // Stores a recipe line directly, past the editor's checks, with quantity 2 and marked for
    // production. The caller picks the position, so gaps and equal positions can be set up on
    // purpose. Returns the new line's id.
    int line(const char* recipe, const char* ingredient, int position) {
        return insert(QStringLiteral("KAJATURMIX"), {{"KAJAAZON", p(recipe)},
                                                     {"OSSZETEVOAZON", p(ingredient)},
                                                     {"MENNYISEG2", dec("2")},
                                                     {"MERTEKEAZON2", 1},
                                                     {"SORSZAM", position},
                                                     {"GYARTASNAL", "T"},
                                                     {"AKTIV", "T"}});
    }
    // The editor on the product, its recipe read.
    void show(const char* name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and may report further failures that follow from this one.
        ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), p(name)));
        click(kEditorRefresh, editor);
    }
    // The editor shows the current row of the shared product list. The dialogs move that same row
    // to choose a product, so tests ask this after a dialog has closed to see that the editor is
    // back on its own product.
    int shown() { return ds("Kaja").field(QStringLiteral("AZON")).toInt(); }
    // Asked from the grid at every call, so the caller gets the dataset the grid has at that
    // moment. Neither the grid nor its dataset is checked for null.
    db::Dataset& view() { return *editor->findChild<ui::TAutosizeDBGrid*>(kEditorRecipe)->dataset(); }
    // The names in the recipe grid, the total row included.
    QStringList grid() {
        // Rows are read by number instead of stepping through the dataset, so a test can call this
        // between selecting a line and checking the selection. A closed dataset gives an empty
        // list.
        QStringList names;
        db::Dataset& v = view();
        if (!v.isOpen()) return names;
        for (int r = 0; r < v.recordCount(); ++r)
            names << v.value(r, v.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        return names;
    }
    // Finds a row by its displayed name, the total row included, which is how tests put the editor
    // on "ÖSSZESEN:". Names within one test recipe are therefore kept different.
    void select(const char* name) {
        ASSERT_TRUE(view().locate(QStringLiteral("MEGNEV"), QString::fromUtf8(name))) << name;
    }
    QString selected() { return view().field(QStringLiteral("MEGNEV")).toString(); }
    // The ingredient names as the database holds them, in recipe order and without the total row.
    // Compared beside grid(), it tells a wrong store from a wrong display.
    QStringList storedRecipe(const char* product) { return recipeOf(p(product)); }
    QDialog* dialog(const char* name) { return windows->get<QDialog>(QString::fromLatin1(name)); }
    // A double click on the recipe grid's current row, as the operator makes it.
    void doubleClickRecipeRow() {
        auto* recipeGrid = widget<QAbstractItemView>(kEditorRecipe, editor);
        // The dataset's current index is used as the row of the grid's model, so select() decides
        // which row gets the click.
        const QModelIndex cell = recipeGrid->model()->index(view().currentIndex(), 0);
        // The row must be inside the viewport before its rectangle is taken, or the click would
        // land outside the visible area.
        recipeGrid->scrollTo(cell);
        const QPoint at = recipeGrid->visualRect(cell).center();
        // A real double click begins with a single one, so the row has had an ordinary click
        // before the double click arrives.
        QTest::mouseClick(recipeGrid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(recipeGrid->viewport(), Qt::LeftButton, {}, at);
    }

    // Product name to its id in KAJA.
    QHash<QString, int> products;
    int cheese = 0;
    QStringList printed;
    QStringList printers;
    TKajamodosit* editor = nullptr;
};

TEST_F(RecipeEditorTest, AddedLineGoesToTheEndAndTheEditorShowsItsProductAgain) {
    // The existing line stands at 4, not 1, so the expected 5 for the new line shows that it
    // follows the highest position. Counting the lines would have given 2.
    line("Pizza", "Liszt", 4);
    show("Pizza");
    QDialog* add = dialog("Kajaturmixfelvetel");
    // The first function opens the dialog and the second works it while it is open. Checks on the
    // dialog belong in the second, and those on the result come after the dialog has closed.
    whileModal([&] { click(kEditorAddLine, editor); },
               [&] {
                   // Only active products marked "Kalkulációnál" are offered.
                   db::Dataset& offered = ds("Kaja");
                   // All rows are loaded first, so that not finding the option product means it is
                   // not offered, rather than not read yet.
                   offered.fetchAll();
                   EXPECT_FALSE(offered.locate(QStringLiteral("AZON"), cheese));
                   ASSERT_TRUE(offered.locate(QStringLiteral("AZON"), p("Szósz")));
                   // A decimal comma is typed here and a decimal point in the test that changes a
                   // line; both must be taken.
                   typeInto(widget<QLineEdit>(kLineQuantity, add), QStringLiteral("0,75"));
                   widget<QCheckBox>(kLineOnePiece, add)->setChecked(true);
                   click(kLineOk, add);
                   EXPECT_FALSE(add->isVisible());
               });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // Choosing the ingredient moved the product list to Szósz, so this fails if the editor does
    // not go back to Pizza after the dialog.
    EXPECT_EQ(shown(), p("Pizza"));
    EXPECT_EQ(grid(), (QStringList{"Liszt", "Szósz", "ÖSSZESEN:"}));
    EXPECT_EQ(value(QStringLiteral("select SORSZAM from KAJATURMIX where OSSZETEVOAZON = :S"), {{"S", p("Szósz")}}), 5);
    EXPECT_EQ(value(QStringLiteral("select GYARTAS1DB from KAJATURMIX where OSSZETEVOAZON = :S"), {{"S", p("Szósz")}}),
              QStringLiteral("T"));
    // Leaving gives the list its usual query back, on the product shown.
    click(kEditorExit, editor);
    EXPECT_EQ(shown(), p("Pizza"));
}

TEST_F(RecipeEditorTest, ARefusedLineKeepsTheDialogOpenWithWhatWasTyped) {
    // Szósz holds Tészta and Tészta holds Pizza, so putting Szósz into Pizza would close a circle
    // two levels down. A check of Szósz's own lines alone would miss it, and the message names
    // Tészta, the product whose recipe holds Pizza.
    line("Tészta", "Pizza", 1);
    line("Szósz", "Tészta", 1);
    show("Pizza");
    QDialog* add = dialog("Kajaturmixfelvetel");
    whileModal([&] { click(kEditorAddLine, editor); },
               [&] {
                   ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), p("Szósz")));
                   typeInto(widget<QLineEdit>(kLineQuantity, add), QStringLiteral("3"));
                   click(kLineOk, add);
                   EXPECT_TRUE(add->isVisible());
                   EXPECT_EQ(widget<QLineEdit>(kLineQuantity, add)->text(), QStringLiteral("3"));
                   click(kLineCancel, add);
               });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral(
                                "Körkörös hivatkozás: a(z) \"Tészta\" receptúrájában már szerepel a(z) \"Pizza\"!")});
    EXPECT_TRUE(storedRecipe("Pizza").isEmpty());
}

// Both refusals come as plain messages before any dialog opens, so the clicks need no whileModal.
// The list also fixes their order: deletion first, then change.
TEST_F(RecipeEditorTest, TheTotalRowIsNeitherDeletedNorChanged) {
    line("Pizza", "Liszt", 1);
    show("Pizza");
    select("ÖSSZESEN:");
    click(kEditorDeleteLine, editor);
    click(kEditorChangeLine, editor);
    EXPECT_EQ(shownTexts(),
              (QStringList{"Az összesen sort nem lehet törölni !", "Az összesen sort nem lehet módósítani !"}));
    EXPECT_EQ(storedRecipe("Pizza"), QStringList{"Liszt"});
}

TEST_F(RecipeEditorTest, DeleteAsksFirst) {
    line("Pizza", "Liszt", 1);
    line("Pizza", "Só", 2);
    show("Pizza");
    select("Liszt");
    // The reply is set before the click because the question comes up during it.
    answer(ui::Answer::No);
    click(kEditorDeleteLine, editor);
    EXPECT_EQ(storedRecipe("Pizza"), (QStringList{"Liszt", "Só"}));
    // Selected again, so the second deletion does not depend on where the refused one left the
    // current row.
    select("Liszt");
    answer(ui::Answer::Yes);
    click(kEditorDeleteLine, editor);
    EXPECT_EQ(storedRecipe("Pizza"), QStringList{"Só"});
    EXPECT_EQ(grid(), (QStringList{"Só", "ÖSSZESEN:"}));
}

TEST_F(RecipeEditorTest, ChangeShowsTheLineAndStoresTheNewValues) {
    line("Pizza", "Liszt", 1);
    // The id is kept so that the checks below read this very row, whatever the grid shows.
    const int salt = line("Pizza", "Só", 2);
    show("Pizza");
    select("Só");
    QDialog* change = dialog("Kajaturmixmodosit");
    whileModal([&] { click(kEditorChangeLine, editor); },
               [&] {
                   // The field shows the quantity without trailing zeros, although the column
                   // reads back with four decimals, as 1.5000 does below.
                   EXPECT_EQ(widget<QLineEdit>(kLineQuantity, change)->text(), QStringLiteral("2"));
                   EXPECT_TRUE(widget<QCheckBox>(kLineInProduction, change)->isChecked());
                   typeInto(widget<QLineEdit>(kLineQuantity, change), QStringLiteral("1.5"));
                   widget<QCheckBox>(kLineInProduction, change)->setChecked(false);
                   click(kLineOk, change);
               });
    EXPECT_EQ(value(QStringLiteral("select MENNYISEG2 from KAJATURMIX where AZON = :K"), {{"K", salt}})
                  .value<db::Decimal>()
                  .toString(),
              QStringLiteral("1.5000"));
    EXPECT_EQ(value(QStringLiteral("select GYARTASNAL from KAJATURMIX where AZON = :K"), {{"K", salt}}),
              QStringLiteral("F"));
    // A change must leave the line in its place: position 2 before and after.
    EXPECT_EQ(value(QStringLiteral("select SORSZAM from KAJATURMIX where AZON = :K"), {{"K", salt}}), 2);
    EXPECT_EQ(selected(), QStringLiteral("Só"));
}

// One press of a move button. The positions go to the three ingredients in the order noted, and
// order is the expected recipe afterwards, both stored and in the grid.
struct MoveButtonCase : NamedCase {
    std::vector<int> positions;  // Liszt, Só, Szósz
    const char* moved;
    const char* button;  // BitBtn24 up, BitBtn25 down
    QStringList order;
};

class RecipeEditorMoves : public RecipeEditorTest, public ::testing::WithParamInterface<MoveButtonCase> {};

TEST_P(RecipeEditorMoves, MoveTheSelectedLineWhichStaysSelected) {
    const char* names[] = {"Liszt", "Só", "Szósz"};
    for (std::size_t i = 0; i < GetParam().positions.size(); ++i) line("Pizza", names[i], GetParam().positions[i]);
    show("Pizza");
    select(GetParam().moved);
    click(QString::fromLatin1(GetParam().button), editor);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(storedRecipe("Pizza"), GetParam().order);
    // The first three rows only, which leaves out the total row at the end.
    EXPECT_EQ(grid().mid(0, 3), GetParam().order);
    EXPECT_EQ(selected(), QString::fromUtf8(GetParam().moved));
}

// The first line up and the last line down change nothing and give no message. In the Equal cases
// lines share a position, where exchanging the two numbers would have no effect: with 1, 2, 2
// moving Szósz up must still put it before Só, and with 2, 2, 2 Liszt moves down by one place, not
// to the end.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RecipeEditorMoves,
    ::testing::Values(MoveButtonCase{{"Up"}, {1, 2, 3}, "Só", kEditorMoveUp, {"Só", "Liszt", "Szósz"}},
                      MoveButtonCase{{"Down"}, {1, 2, 3}, "Só", kEditorMoveDown, {"Liszt", "Szósz", "Só"}},
                      MoveButtonCase{{"FirstUp"}, {1, 2, 3}, "Liszt", kEditorMoveUp, {"Liszt", "Só", "Szósz"}},
                      MoveButtonCase{{"LastDown"}, {1, 2, 3}, "Szósz", kEditorMoveDown, {"Liszt", "Só", "Szósz"}},
                      MoveButtonCase{{"EqualUp"}, {1, 2, 2}, "Szósz", kEditorMoveUp, {"Liszt", "Szósz", "Só"}},
                      MoveButtonCase{{"EqualDown"}, {2, 2, 2}, "Liszt", kEditorMoveDown, {"Só", "Liszt", "Szósz"}}),
    CaseName());

TEST_F(RecipeEditorTest, MovingOnTheTotalRowChangesNothing) {
    line("Pizza", "Liszt", 1);
    line("Pizza", "Só", 2);
    show("Pizza");
    select("ÖSSZESEN:");
    // Unlike deleting or changing the total row, moving it is ignored without a message.
    click(kEditorMoveUp, editor);
    EXPECT_EQ(storedRecipe("Pizza"), (QStringList{"Liszt", "Só"}));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(RecipeEditorTest, JumpToAComponentAndReturnToTheRememberedProduct) {
    line("Pizza", "Tészta", 1);
    show("Pizza");
    auto* panel = widget<QLabel>(kEditorRemember, editor);
    // Nothing remembered: the return does nothing.
    click(kEditorReturn, editor);
    EXPECT_EQ(shown(), p("Pizza"));
    // Remembering is a step of its own: a jump does not do it, so the product has to be remembered
    // before leaving it.
    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_EQ(panel->text(), QStringLiteral("Pizza"));
    select("Tészta");
    doubleClickRecipeRow();
    EXPECT_EQ(shown(), p("Tészta"));
    click(kEditorReturn, editor);
    EXPECT_EQ(shown(), p("Pizza"));
    // An inactive component cannot be shown.
    exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = :K"), {{"K", p("Tészta")}});
    // The product was made inactive behind the editor's back, so the recipe is read again. The
    // line is still listed, as the select below needs, and only the jump is refused.
    click(kEditorRefresh, editor);
    select("Tészta");
    doubleClickRecipeRow();
    EXPECT_EQ(shownTexts(), QStringList{"Nem találom a terméket,valószínűleg inaktív állapotban van! "});
    EXPECT_EQ(shown(), p("Pizza"));
}

TEST_F(RecipeEditorTest, LoadingARecipeKeepsOrReplacesAndRefusesACircle) {
    line("Pizza", "Só", 1);
    line("Tészta", "Liszt", 1);
    // Pizza is in Paradicsom and Paradicsom is in Szósz, so Szósz's lines cannot be loaded into
    // Pizza, while Tészta, which holds only Liszt, can.
    line("Paradicsom", "Pizza", 1);
    line("Szósz", "Paradicsom", 1);
    show("Pizza");
    QDialog* load = dialog("Kajararafizetbetoltes");
    // One loading from source with the given choice. The staysOpen argument says whether a refusal
    // is expected; a dialog left open is then cancelled, so the next loading starts from a closed
    // one.
    const auto loadFrom = [&](const char* source, const char* radio, bool staysOpen) {
        whileModal([&] { click(kEditorLoadRecipe, editor); },
                   [&] {
                       EXPECT_EQ(load->windowTitle(), QStringLiteral("Termék receptúra betöltés"));
                       EXPECT_EQ(widget<QRadioButton>(kLoadKeep, load)->text(),
                                 QStringLiteral("Megtartjuk a meglévő receptúrát"));
                       // Replacing is preselected at each opening, including the one that follows
                       // the loading where keeping was chosen.
                       EXPECT_TRUE(widget<QRadioButton>(kLoadReplace, load)->isChecked());
                       ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), p(source)));
                       widget<QRadioButton>(QString::fromLatin1(radio), load)->setChecked(true);
                       click(kLoadOk, load);
                       EXPECT_EQ(load->isVisible(), staysOpen);
                       if (load->isVisible()) click(kLoadCancel, load);
                   });
        EXPECT_EQ(shown(), p("Pizza"));
    };
    loadFrom("Tészta", kLoadKeep, false);
    // Both lines were seeded at position 1 in their own recipes, yet the loaded one comes after
    // the line that was kept.
    EXPECT_EQ(storedRecipe("Pizza"), (QStringList{"Só", "Liszt"}));
    EXPECT_EQ(grid(), (QStringList{"Só", "Liszt", "ÖSSZESEN:"}));
    // Paradicsom in Szósz's recipe holds Pizza: it cannot come into Pizza's.
    loadFrom("Szósz", kLoadReplace, true);
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral(
                  "Körkörös hivatkozás: a(z) \"Paradicsom\" receptúrájában már szerepel a(z) \"Pizza\"!")});
    // The refused loading had asked to replace, so this also shows that the old lines are still
    // there after a refusal.
    EXPECT_EQ(storedRecipe("Pizza"), (QStringList{"Só", "Liszt"}));
    loadFrom("Tészta", kLoadReplace, false);
    // Replacing removes Só and the Liszt of the first loading, so Liszt is there once, not twice.
    EXPECT_EQ(storedRecipe("Pizza"), QStringList{"Liszt"});
}

TEST_F(RecipeEditorTest, OptionsAreAddedChangedAndLoaded) {
    show("Pizza");
    QDialog* add = dialog("Kajararafizetfelvetel");
    // The candidates are counted in warehouse 1 whatever warehouse is current.
    ds("Raktar").locate(QStringLiteral("AZON"), counter);
    whileModal([&] { click(kEditorAddOption, editor); },
               [&] {
                   ASSERT_TRUE(ds("Kajaopciok").locate(QStringLiteral("AZON"), cheese));
                   // The candidate is chosen on the dataset, and the combo box is reloaded
                   // afterwards to follow it.
                   widget<ui::DBLookupComboBox>(kOptionAddCandidate, add)->reload();
                   typeInto(widget<QLineEdit>(kOptionAddQuantity, add), QStringLiteral("2"));
                   click(kOptionAddOk, add);
               });
    db::Dataset& options = ds("Kajararafizet");
    ASSERT_EQ(options.recordCount(), 1);
    EXPECT_EQ(options.field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Sajt feltét"));
    // No surcharge was typed: 350 is the product's price in warehouse 1, although another
    // warehouse was made current above.
    EXPECT_EQ(options.field(QStringLiteral("OSSZEG")).value<db::Decimal>().toString(), QStringLiteral("350.0000"));
    EXPECT_EQ(options.field(QStringLiteral("MENNYISEG")).value<db::Decimal>().toString(), QStringLiteral("2.0000"));
    QDialog* change = dialog("Kajararafizetmodosit");
    whileModal([&] { click(kEditorChangeOption, editor); },
               [&] {
                   EXPECT_EQ(widget<QLineEdit>(kOptionChangeName, change)->text(), QStringLiteral("Sajt feltét"));
                   typeInto(widget<QLineEdit>(kOptionChangeSurcharge, change), QStringLiteral("400"));
                   // This dialog is left by its exit button, and the new surcharge must be stored
                   // by then.
                   click(kOptionChangeExit, change);
               });
    EXPECT_EQ(ds("Kajararafizet").field(QStringLiteral("OSSZEG")).value<db::Decimal>().toString(),
              QStringLiteral("400.0000"));
    // Tészta takes Pizza's options beside its own none.
    show("Tészta");
    QDialog* load = dialog("Kajararafizetbetoltes");
    whileModal([&] { click(kEditorLoadOptions, editor); },
               [&] {
                   // Recipes and options are loaded through the same dialog; the title shows which
                   // of the two it was opened for.
                   EXPECT_EQ(load->windowTitle(), QStringLiteral("Termék opció betöltés"));
                   ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), p("Pizza")));
                   click(kLoadOk, load);
               });
    EXPECT_EQ(shown(), p("Tészta"));
    EXPECT_EQ(ds("Kajararafizet").recordCount(), 1);
    // The surcharge is 400, not the product's price of 350, so the option is copied as it stands
    // at Pizza and not made anew from the price.
    EXPECT_EQ(ds("Kajararafizet").field(QStringLiteral("OSSZEG")).value<db::Decimal>().toString(),
              QStringLiteral("400.0000"));
}

// A quantity left empty in the recipe-line and option dialogs is refused by the field's caption
// (OK from the keyboard leaves the field empty: no fallback is put in), the dialog stays open
// with the field still empty, and the recipe and the options read back as they were.
struct EmptyQuantityCase : NamedCase {
    const char* button;    // the editor's button opening the dialog
    const char* dialog;    // its window name
    const char* quantity;  // the dialog's quantity field
    const char* ok;        // its OK or "Kilépés"
};

// Runs the same refusal through four dialogs, and compares recipe and options together, so a
// dialog that wrote to the wrong one of the two tables would show as well.
class RecipeEditorEmptyQuantity : public RecipeEditorTest, public ::testing::WithParamInterface<EmptyQuantityCase> {
protected:
    // The product's recipe lines and options with their quantities, as stored.
    QStringList stored() {
        QStringList rows;
        // A query of its own on the connection, so the comparison rests on the stored rows and not
        // on what the editor's datasets hold.
        db::Query q(dm->connection());
        // The letter keeps lines and options apart, and the fixed sorting makes two readings
        // comparable as lists. An ingredient with id 12 and quantity 2 reads as "L:12=2.0000".
        q.setSql(
            QStringLiteral("select 'L', OSSZETEVOAZON, MENNYISEG2 from KAJATURMIX where KAJAAZON = :P union all "
                           "select 'O', KAJAAZON2, MENNYISEG from KAJARARAFIZET where KAJAAZON = :P order by 1, 2"));
        q.setParam(QStringLiteral("P"), p("Pizza"));
        for (q.open(); !q.eof(); q.next())
            rows << q.field(0).toString() + QLatin1Char(':') + q.field(1).toString() + QLatin1Char('=') +
                        q.field(2).value<db::Decimal>().toString();
        return rows;
    }
};

TEST_P(RecipeEditorEmptyQuantity, IsRefusedByTheFieldsCaptionAndNothingIsStored) {
    const EmptyQuantityCase& c = GetParam();
    line("Pizza", "Liszt", 1);
    // The option is stored by the procedure and not through a dialog, so the option dialogs are
    // first used in the step under test.
    call(QStringLiteral("PROC_KAJARARAFIZET_BESZURAS"), {{"MEGNEV", "Sajt feltét"},
                                                         {"KAJAAZON", p("Pizza")},
                                                         {"MENNYISEG", dec("2")},
                                                         {"OSSZEG", dec("350")},
                                                         {"FIZMODAZON", 1},
                                                         {"KAJAAZON2", cheese},
                                                         {"ALKAZON", anna}});
    show("Pizza");
    // The change button needs an ingredient line as the current row; on the total row it would
    // give its own refusal instead of opening.
    select("Liszt");
    const QStringList before = stored();
    // One line and one option must be there. Otherwise the change dialogs would have nothing to
    // work on, and two empty lists would compare as equal.
    ASSERT_EQ(before.size(), 2);
    QDialog* opened = dialog(c.dialog);
    bool stillOpen = false;
    // Starts as a text no field would hold, so a dialog that was never worked cannot pass for one
    // whose field stayed empty.
    QString kept = QStringLiteral("?");
    whileModal([&] { click(c.button, editor); },
               [&] {
                   // A new line has its ingredient chosen: only the quantity is missing.
                   if (QString::fromLatin1(c.dialog) == QStringLiteral("Kajaturmixfelvetel")) {
                       ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), p("Só")));
                   }
                   auto* quantity = widget<QLineEdit>(c.quantity, opened);
                   typeInto(quantity, QString());
                   click(c.ok, opened);
                   // Taken while the dialog is open, since it is closed a few steps later, and
                   // checked after whileModal.
                   stillOpen = opened->isVisible();
                   kept = quantity->text();
                   // Closes any of the four dialogs in the same way, without having to know a
                   // cancel button for each.
                   if (opened->isVisible()) opened->done(QDialog::Rejected);
               });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("\"Mennyiség\" nincs kitöltve!")});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, QString());
    EXPECT_EQ(stored(), before);
}

// The last case presses the exit button of the option change, which must refuse an empty quantity
// just as the OK buttons do.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RecipeEditorEmptyQuantity,
    ::testing::Values(
        EmptyQuantityCase{{"RecipeLineAdded"}, kEditorAddLine, "Kajaturmixfelvetel", kLineQuantity, kLineOk},
        EmptyQuantityCase{{"RecipeLineChanged"}, kEditorChangeLine, "Kajaturmixmodosit", kLineQuantity, kLineOk},
        EmptyQuantityCase{{"OptionAdded"}, kEditorAddOption, "Kajararafizetfelvetel", kOptionAddQuantity, kOptionAddOk},
        EmptyQuantityCase{
            {"OptionChanged"}, kEditorChangeOption, "Kajararafizetmodosit", kOptionChangeQuantity, kOptionChangeExit}),
    CaseName());

// One value typed into a product field, the KAJA column it belongs to, and the whole number
// expected there after the field is left.
struct PackagingCase : NamedCase {
    const char* field;  // DBEdit21 "Kiszerelés:", DBEdit22 "Gy.veszt:"
    const char* column;
    const char* typed;
    const char* stored;
};

class RecipeEditorPackaging : public RecipeEditorTest, public ::testing::WithParamInterface<PackagingCase> {};

TEST_P(RecipeEditorPackaging, LeavingTheFieldStoresAUsableValue) {
    line("Pizza", "Liszt", 1);
    show("Pizza");
    auto* field = widget<QLineEdit>(QString::fromLatin1(GetParam().field), editor);
    typeInto(field, QString::fromUtf8(GetParam().typed));
    // The event is sent to the field directly, so the test does not depend on the window really
    // having the keyboard focus. sendEvent returns after it is handled, so the stored value can be
    // read at once.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // The column name goes into the text because a query parameter can stand for a value but not
    // for a column. It comes from the case table below.
    const QVariant stored =
        value(QStringLiteral("select %1 from KAJA where AZON = :K").arg(QString::fromLatin1(GetParam().column)),
              {{"K", p("Pizza")}});
    // Compared without decimals, so the scale of the column does not matter.
    EXPECT_EQ(stored.value<db::Decimal>().rescaled(0).toString(), QString::fromLatin1(GetParam().stored));
    // The totals were counted again with the product's new value.
    EXPECT_EQ(grid(), (QStringList{"Liszt", "ÖSSZESEN:"}));
}

// The replacement depends on the field: packaging becomes 1 when it is zero or empty, production
// loss becomes 0 when it is empty. Usable values, 6 and 3 here, are stored as typed.
INSTANTIATE_TEST_SUITE_P(Fields, RecipeEditorPackaging,
                         ::testing::Values(PackagingCase{{"PackagingZero"}, kEditorPackaging, "KISZERELES", "0", "1"},
                                           PackagingCase{{"PackagingEmpty"}, kEditorPackaging, "KISZERELES", "", "1"},
                                           PackagingCase{{"PackagingSix"}, kEditorPackaging, "KISZERELES", "6", "6"},
                                           PackagingCase{{"LossEmpty"}, kEditorProductionLoss, "GYARTVESZT", "", "0"},
                                           PackagingCase{{"LossTyped"}, kEditorProductionLoss, "GYARTVESZT", "3", "3"}),
                         CaseName());

// A count of pieces is never negative: "-2" is refused by the field's name, not stored as 2.
TEST_F(RecipeEditorTest, APackagingWithASignIsRefusedByNameAndNotStored) {
    line("Pizza", "Liszt", 1);
    show("Pizza");
    const QVariant before = value(QStringLiteral("select KISZERELES from KAJA where AZON = :K"), {{"K", p("Pizza")}});
    auto* field = widget<QLineEdit>(kEditorPackaging, editor);
    typeInto(field, QStringLiteral("-2"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    // An ASSERT, because first() on the next line must not be called on an empty list.
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().first().contains(QString::fromUtf8("Kiszerelés"))) << shownTexts().first().toStdString();
    // The refused text stays in the field, so the operator can correct it.
    EXPECT_EQ(field->text(), QStringLiteral("-2"));
    EXPECT_EQ(value(QStringLiteral("select KISZERELES from KAJA where AZON = :K"), {{"K", p("Pizza")}}), before);
}

TEST_F(RecipeEditorTest, PrintedRecipeHoldsTheProductEveryLineAndTheTotal) {
    line("Pizza", "Liszt", 1);
    line("Pizza", "Só", 2);
    // The setting is written to the table and the dataset is then reopened, because the editor
    // would otherwise still see the printer read before.
    const auto printerSet = [this](const char* printer) {
        exec(QStringLiteral("update IBINI set PRINTERA4 = :P"), {{"P", printer}});
        ds("Ibini").reopenKeepPosition();
    };
    printerSet("Irodai");
    show("Pizza");
    click(kEditorPrintRecipe, editor);
    // "-" names no printer: the default one.
    printerSet("-");
    click(kEditorPrintRecipe, editor);
    // Both prints must have arrived before the first is taken from the list. The second differs in
    // its printer, which is checked at the end.
    ASSERT_EQ(printed.size(), 2);
    const QString text = printed.first();
    EXPECT_TRUE(text.contains(QStringLiteral("Pizza"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MEGNEVEZÉS M ESÚLY MENNY ÖSÚLY"))) << text.toStdString();
    // Unit weight 0.5, quantity 2: one kilogram per line, two in all.
    for (const char* name : {"Liszt", "Só"}) {
        // The pattern allows an empty unit and either decimal sign, so "Liszt kg 0,500 2,000
        // 1,000" matches. The multiline option makes ^ and $ stand for the ends of each printed
        // row instead of the whole text.
        const QRegularExpression row(
            QStringLiteral("^%1 \\S* ?0[.,]500 2[.,]000 1[.,]000$").arg(QString::fromUtf8(name)),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(text).hasMatch()) << name << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("ÖSSZESEN:"))) << text.toStdString();
    EXPECT_EQ(printers, (QStringList{"Irodai", ""}));
}

}  // namespace

namespace {

// The total's name decides before the raw material flag, so it is red with either flag. The name
// must match exactly: "Összesen" is an ordinary line and black with "T". An empty flag counts as
// not raw material and gives blue.
TEST(RecipeLineTextColour, TotalRedOtherThanRawMaterialBlue) {
    const struct {
        const char* name;
        const char* raw;
        QColor colour;
    } cases[] = {{"ÖSSZESEN:", "", Qt::red}, {"ÖSSZESEN:", "T", Qt::red}, {"Liszt", "T", Qt::black},
                 {"Tészta", "F", Qt::blue},  {"Tészta", "", Qt::blue},    {"Összesen", "T", Qt::black}};
    for (const auto& c : cases)
        EXPECT_EQ(RecipeLineTextColour(QString::fromUtf8(c.name), QString::fromLatin1(c.raw)), c.colour) << c.name;
}

}  // namespace
