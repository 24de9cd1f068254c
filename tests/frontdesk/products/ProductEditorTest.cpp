// The product editor and its extra barcodes on a real database: what each filter lists, the
// code field finding a product by its own or an extra barcode, the warnings of a name or barcode
// in use after storing, deactivation, a store the database refuses, the stock quantity written
// as a correction with its movement, leaving, and the extra barcodes' lengths and owners.
#include "core/Keres.h"
#include "frontdesk/products/Kajaeanokfelvetel.h"
#include "frontdesk/products/Kajamodosit.h"

#include "shared/DBControls.h"
#include "shared/FieldRules.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

using namespace kelvora;
using productstest::dec;
using settingstest::typeInto;

namespace {

// The extra barcode's controls, by their designer names.
constexpr char kExtraName[] = "Edit1";
constexpr char kExtraCode[] = "Edit3";
constexpr char kExtraQuantity[] = "Edit4";
constexpr char kExtraPrice[] = "Edit5";
constexpr char kExtraOk[] = "BitBtn1";
constexpr char kExtraCancel[] = "BitBtn2";

// The product editor's (Kajamodosit).
constexpr char kEditorCode[] = "Edit1";
constexpr char kEditorChooser[] = "DBLookupComboBox1";
constexpr char kEditorKey[] = "DBEdit1";
constexpr char kEditorName[] = "DBEdit3";
constexpr char kEditorBarcode[] = "DBEdit2";
constexpr char kEditorRemark[] = "DBEdit8";
constexpr char kEditorSalePrice[] = "DBEdit12";
constexpr char kEditorPurchasePrice[] = "DBEdit13";
constexpr char kEditorQuantity[] = "DBEdit15";
constexpr char kEditorKiloPrice[] = "Edit2";
constexpr char kEditorPiecePrice[] = "Edit3";
constexpr char kEditorPieceWeight[] = "Edit4";
constexpr char kEditorTotalWeight[] = "Edit5";
constexpr char kEditorTotalPrice[] = "Edit6";
constexpr char kEditorActiveOnly[] = "RadioButton1";
constexpr char kEditorInactiveOnly[] = "RadioButton2";
constexpr char kEditorEveryKind[] = "RadioButton5";
constexpr char kEditorFinished[] = "RadioButton6";
constexpr char kEditorSemiFinished[] = "RadioButton7";
constexpr char kEditorRawMaterial[] = "RadioButton8";
constexpr char kEditorAgeWarning[] = "CheckBox1";
constexpr char kEditorGeneralMix[] = "CheckBox2";
constexpr char kEditorActive[] = "DBCheckBox1";
constexpr char kEditorDeactivate[] = "BitBtn2";
constexpr char kEditorExit[] = "BitBtn8";
constexpr char kEditorRefresh[] = "BitBtn9";
constexpr char kEditorDeleteOption[] = "BitBtn12";
constexpr char kEditorAddExtraBarcode[] = "BitBtn15";
constexpr char kEditorDeleteExtraBarcode[] = "BitBtn16";
constexpr char kEditorSearch[] = "BitBtn17";

// The search's (Keres).
constexpr char kSearchText[] = "Edit1";

// The base of the suites below: SetUp builds six products chosen so that the filter radios tell
// them apart, opens the editor on them, and the helpers drive the editor through its widgets as an
// operator would. Results are read back from the shared Kaja dataset or straight from the tables.
class ProductEditorTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        cola = product(QStringLiteral("Kóla"), QStringLiteral("5999000000011"), "400");
        sandwich = product(QStringLiteral("Szendvics"), QStringLiteral("5999000000028"), "900");
        dough = product(QStringLiteral("Tészta alap"), QStringLiteral("5999000000035"), "150");
        flour = product(QStringLiteral("Liszt"), QStringLiteral("5999000000042"), "80");
        oldTea = product(QStringLiteral("Régi tea"), QStringLiteral("5999000000059"), "300");
        hidden = product(QStringLiteral("Rejtett"), QStringLiteral("5999000000066"), "10");
        // All three kind flags are cleared first, so the updates that follow decide each product's
        // kind alone. Rejtett gets none of them and can therefore appear under "every kind" but
        // under no single kind.
        exec(QStringLiteral("update KAJA set KESZTERMEK = 'F', FELKESZTERMEK = 'F', ALAPANYAG = 'F'"));
        exec(QStringLiteral("update KAJA set KESZTERMEK = 'T' where AZON in (%1, %2, %3)")
                 .arg(cola)
                 .arg(sandwich)
                 .arg(oldTea));
        exec(QStringLiteral("update KAJA set FELKESZTERMEK = 'T' where AZON = %1").arg(dough));
        exec(QStringLiteral("update KAJA set ALAPANYAG = 'T' where AZON = %1").arg(flour));
        exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = %1").arg(oldTea));
        // This value sets Rejtett apart from the other active products: the editor's own filter
        // still lists it, while the list's usual query, back in force after leaving, does not.
        exec(QStringLiteral("update KAJA set KAJACSOPAZON = 3 where AZON = %1").arg(hidden));
        // An eight-character extra barcode of the sandwich. The code field must lead from it to
        // the sandwich, and storing it for another product must be refused.
        insert(QStringLiteral("KAJAEANOK"), {{"KAJAAZON", sandwich},
                                             {"EAN", "20000015"},
                                             {"MEGNEV", "Szendvics hatos"},
                                             {"MENNYISEG", dec("6")},
                                             {"AR", dec("850")},
                                             {"AKTIV", "T"}});
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        // The warehouse is set before the editor opens because the editor shows the stock row of
        // the current warehouse. Cases that call setStock(cola, 1, ...) and then read the quantity
        // field rely on this position.
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Kaja").open();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajaeanokfelvetel"), [this] { return new TKajaeanokfelvetel(*dm); });
            w.add(QStringLiteral("Keres"), [this, &w] { return new TKeres(*dm, kelvora::DeskSession(w)); });
            // The editor takes its two dialogs from the registry, so the instances it opens are
            // the ones the cases look up by the same names and operate while they are modal.
            w.add(QStringLiteral("Kajamodosit"), [this, &w] {
                auto* window = new TKajamodosit(*dm, w);
                TKajamodosit::Dialogs dialogs;
                dialogs.extraBarcode = w.get<TKajaeanokfelvetel>(QStringLiteral("Kajaeanokfelvetel"));
                dialogs.search = w.get<TKeres>(QStringLiteral("Keres"));
                window->setDialogs(dialogs);
                return window;
            });
        });
        editor = windows->get<TKajamodosit>(QStringLiteral("Kajamodosit"));
        editor->show();
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, when editor is still null. The
        // window is hidden before the base class takes its own part down.
        if (editor) editor->hide();
        ProductsTest::TearDown();
    }
    // The lookup is limited to the editor because designer names repeat between windows: "Edit1"
    // is the code field here, the name in the extra barcode dialog and the search text in Keres.
    QLineEdit* field(const char* name) { return widget<QLineEdit>(QString::fromLatin1(name), editor); }
    // The field left as the operator leaves it, to the next one.
    void leave(const char* name) {
        // The event goes straight to the widget, so the result does not depend on the window
        // really having the focus. sendEvent returns after the handlers have run, and the caller
        // can check the outcome at once.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field(name), &out);
    }
    void scan(const QString& code) {
        typeInto(field(kEditorCode), code);
        QTest::keyClick(field(kEditorCode), Qt::Key_Return);
    }
    // The key of the row the Kaja dataset stands on. It tells where the dataset is, not what the
    // editor's fields show; cases that care about both compare kEditorKey as well.
    int shown() { return ds("Kaja").field(QStringLiteral("AZON")).toInt(); }
    void choose(int product) {
        // Finds a product only in the list as currently filtered, so an inactive one needs "Csak
        // inaktív" first. A failed assertion here leaves this helper alone: the refresh is skipped
        // and the calling case goes on.
        ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), product));
        click(kEditorRefresh, editor);  // "F"
    }
    std::set<QString> listed() {
        db::Dataset& list = ds("Kaja");
        // All rows are fetched before counting so that the loop covers the whole list. The names
        // go into a set, which makes the comparison independent of order but also folds equal
        // names into one.
        list.fetchAll();
        std::set<QString> names;
        const int name = list.fieldIndex(QStringLiteral("MEGNEV"));
        for (int r = 0; r < list.recordCount(); ++r) names.insert(list.value(r, name).toString());
        return names;
    }
    // The extra barcodes of the current product in dataset order. Unlike listed() this keeps order
    // and repeats, so a code stored twice would show up in a comparison.
    QStringList extraCodes() {
        db::Dataset& list = ds("Kajaeanok");
        list.fetchAll();
        QStringList codes;
        for (int r = 0; r < list.recordCount(); ++r)
            codes << list.value(r, list.fieldIndex(QStringLiteral("EAN"))).toString();
        return codes;
    }

    int cola = 0, sandwich = 0, dough = 0, flour = 0, oldTea = 0, hidden = 0;
    TKajamodosit* editor = nullptr;
};

struct FilterCase : NamedCase {
    const char* activity;  // "Csak aktív" or "Csak inaktív"
    const char* kind;      // every kind, finished, semi-finished or raw material
    std::set<QString> names;
};

class ProductEditorFilters : public ProductEditorTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ProductEditorFilters, ListTheProductsOfTheTickedRadios) {
    // Two separate clicks: the kind has to narrow the list without losing the activity picked
    // before it. With active and finished, Kóla, Szendvics and Régi tea carry KESZTERMEK = 'T',
    // and AKTIV = 'F' then drops Régi tea, leaving two.
    click(QString::fromLatin1(GetParam().activity), editor);
    click(QString::fromLatin1(GetParam().kind), editor);
    EXPECT_EQ(listed(), GetParam().names);
    // The chooser must show one of the listed names, so a filter change may not leave a product on
    // display that has dropped out of the list. Which of them it shows is left open.
    EXPECT_TRUE(GetParam().names.count(widget<ui::DBLookupComboBox>(kEditorChooser, editor)->currentText()));
}

INSTANTIATE_TEST_SUITE_P(
    Radios, ProductEditorFilters,
    ::testing::Values(FilterCase{{"ActiveEvery"},
                                 kEditorActiveOnly,
                                 kEditorEveryKind,
                                 {"Kóla", "Szendvics", "Tészta alap", "Liszt", "Rejtett"}},
                      FilterCase{{"ActiveFinished"}, kEditorActiveOnly, kEditorFinished, {"Kóla", "Szendvics"}},
                      FilterCase{{"ActiveSemiFinished"}, kEditorActiveOnly, kEditorSemiFinished, {"Tészta alap"}},
                      FilterCase{{"ActiveRawMaterial"}, kEditorActiveOnly, kEditorRawMaterial, {"Liszt"}},
                      FilterCase{{"InactiveEvery"}, kEditorInactiveOnly, kEditorEveryKind, {"Régi tea"}},
                      FilterCase{{"InactiveFinished"}, kEditorInactiveOnly, kEditorFinished, {"Régi tea"}}),
    CaseName());

struct CodeCase : NamedCase {
    const char* typed;
    const char* found;  // the product's name; empty: "Nincs ilyen …" and the product stays
};

class ProductEditorCodeField : public ProductEditorTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ProductEditorCodeField, FindsAListedProductByItsOwnOrExtraBarcode) {
    // The start is the flour, which none of the codes belongs to. A find therefore has to move the
    // dataset, and a miss has to leave it where it was.
    choose(flour);
    scan(QString::fromUtf8(GetParam().typed));
    const QString found = QString::fromUtf8(GetParam().found);
    if (found.isEmpty()) {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Nincs ilyen vonalkóddal rendelkező termék !")});
        EXPECT_EQ(shown(), flour);
    } else {
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(ds("Kaja").field(QStringLiteral("MEGNEV")).toString(), found);
        // The key field must agree with the dataset, which shows that the editor followed the jump
        // and not just the row underneath it.
        EXPECT_EQ(field(kEditorKey)->text(), QString::number(shown()));
    }
    // The field is emptied after a hit and after a miss alike, so the next scan is not appended to
    // the previous code.
    EXPECT_TRUE(field(kEditorCode)->text().isEmpty());
}

// Ö and ö count as zeros: "5999ÖÖÖöö0011" becomes 5999, five zeros and 0011, which is Kóla's
// 5999000000011. The inactive code exists in the table but not in the active list. The
// twenty-character code begins with Kóla's thirteen digits, so cutting it to barcode length would
// wrongly find Kóla.
INSTANTIATE_TEST_SUITE_P(Codes, ProductEditorCodeField,
                         ::testing::Values(CodeCase{{"OwnBarcode"}, "5999000000011", "Kóla"},
                                           CodeCase{{"NormalisedOs"}, "5999ÖÖÖöö0011", "Kóla"},
                                           CodeCase{{"ExtraBarcode"}, "20000015", "Szendvics"},
                                           CodeCase{{"InactiveUnderActiveOnly"}, "5999000000059", ""},
                                           CodeCase{{"Unknown"}, "5999999999999", ""},
                                           CodeCase{{"LongerThanAnyBarcode"}, "59990000000110000001", ""}),
                         CaseName());

TEST_F(ProductEditorTest, CodeFieldLeavesTheRecipeTotalsUntilF) {
    // Sandwich: one slice of dough in it.
    call(QStringLiteral("PROC_KAJATURMIX_BESZURAS"), {{"KAJAAZON", sandwich},
                                                      {"OSSZETEVOAZON", dough},
                                                      {"MENNYISEG2", dec("1")},
                                                      {"MERTEKEAZON2", 1},
                                                      {"ALKAZON", anna}});
    // choose() ends with the refresh button, and that is what works out the recipe totals for the
    // sandwich.
    choose(sandwich);
    EXPECT_FALSE(field(kEditorTotalWeight)->text().isEmpty());
    // The scan moves the product without a refresh, so the totals on display still belong to the
    // product shown before.
    scan(QStringLiteral("5999000000011"));
    EXPECT_EQ(shown(), cola);
    EXPECT_FALSE(field(kEditorTotalWeight)->text().isEmpty());  // still the sandwich's
    click(kEditorRefresh, editor);
    // Kóla has no ingredients, so once refreshed all five totals have to be blank rather than zero
    // or left over from the sandwich.
    for (const char* total :
         {kEditorKiloPrice, kEditorPiecePrice, kEditorPieceWeight, kEditorTotalWeight, kEditorTotalPrice})
        EXPECT_TRUE(field(total)->text().isEmpty());
}

TEST_F(ProductEditorTest, EnterInAnEmptyCodeFieldDoesNothing) {
    choose(dough);
    QTest::keyClick(field(kEditorCode), Qt::Key_Return);
    // An empty field is not an unknown code, so the "Nincs ilyen" message must not come. The
    // scanner's Enter must not close the editor either, which the visibility check below covers.
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(shown(), dough);
    EXPECT_TRUE(editor->isVisible());
}

// typed and stored are separate because a barcode is normalised on its way to the database, while
// a name is stored as it was typed.
struct DuplicateCase : NamedCase {
    const char* field;
    const char* typed;
    const char* column;
    const char* stored;
    const char* warning;
};

class ProductEditorDuplicates : public ProductEditorTest, public ::testing::WithParamInterface<DuplicateCase> {};

// The warning does not block anything: leaving the field stores the value first, and the duplicate
// is then in the table although the operator was told to choose another.
TEST_P(ProductEditorDuplicates, AreStoredAndThenWarnedOf) {
    choose(cola);
    typeInto(field(GetParam().field), QString::fromUtf8(GetParam().typed));
    leave(GetParam().field);
    EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(GetParam().warning)});
    // The committed value is read, not the dataset's, so an edit that was merely pending would
    // fail here.
    EXPECT_EQ(
        committedValue(
            QStringLiteral("select %1 from KAJA where AZON = %2").arg(QString::fromLatin1(GetParam().column)).arg(cola))
            .toString(),
        QString::fromUtf8(GetParam().stored));
}

// The name belongs to an inactive product, so the check looks beyond the list on screen. The
// barcode "5999ÖÖ0000028" matches the sandwich's 5999000000028 only once its two Ö have become
// zeros, so the comparison has to use the normalised form.
INSTANTIATE_TEST_SUITE_P(
    Fields, ProductEditorDuplicates,
    ::testing::Values(DuplicateCase{{"NameOfAnInactiveProduct"},
                                    kEditorName,
                                    "Régi tea",
                                    "MEGNEV",
                                    "Régi tea",
                                    "Már van ilyen nevű termék, ezért válassz másik megnevezést!"},
                      DuplicateCase{{"BarcodeOfAnotherProduct"},
                                    kEditorBarcode,
                                    "5999ÖÖ0000028",
                                    "EAN",
                                    "5999000000028",
                                    "Már van ilyen vonalkóddal rendelkező termék, ezért válassz másik vonalkódot!"}),
    CaseName());

TEST_F(ProductEditorTest, AFreeNameIsStoredWithoutWarning) {
    choose(cola);
    typeInto(field(kEditorName), QStringLiteral("Kóla zero"));
    // Leaving the field is enough to store it; neither the refresh nor the exit button is pressed
    // before the value is read back.
    leave(kEditorName);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from KAJA where AZON = %1").arg(cola)).toString(),
              "Kóla zero");
}

TEST_F(ProductEditorTest, DeactivatingUnderActiveOnlyShowsTheFirstListedProduct) {
    choose(sandwich);
    // The reply is set before the click because the question is asked and answered inside it.
    // After No the row must still be active.
    answer(ui::Answer::No);
    click(kEditorDeactivate, editor);
    EXPECT_EQ(value(QStringLiteral("select AKTIV from KAJA where AZON = %1").arg(sandwich)).toString(), "T");
    answer(ui::Answer::Yes);
    click(kEditorDeactivate, editor);
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from KAJA where AZON = %1").arg(sandwich)).toString(), "F");
    // The deactivated row drops out of the active list, so the editor needs another product to
    // stand on. Kóla comes before Liszt, Rejtett and Tészta alap.
    EXPECT_EQ(ds("Kaja").field(QStringLiteral("MEGNEV")).toString(), "Kóla");  // first by name
    EXPECT_FALSE(listed().count(QStringLiteral("Szendvics")));
    // Reactivated from "Csak inaktív" with "Aktív".
    click(kEditorInactiveOnly, editor);
    // The sandwich can be located again because the list now holds the inactive products.
    ASSERT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), sandwich));
    widget<QCheckBox>(kEditorActive, editor)->click();
    // Leaving stores the row being edited, so the tick is looked for in the table only after this
    // click.
    click(kEditorExit, editor);
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from KAJA where AZON = %1").arg(sandwich)).toString(), "T");
}

TEST_F(ProductEditorTest, AStoreTheDatabaseRefusesKeepsTheEditorAndTheEdit) {
    choose(cola);
    // Another desk has the row locked: the post waits for nothing and fails.
    db::Connection other;
    // A second connection to the same database, with its own transaction. Its update stays
    // uncommitted and so keeps the row locked until the rollback below.
    other.attach(dm->connection().params());
    other.executeImmediate(QStringLiteral("update KAJA set MEGJEGY = 'zárolva' where AZON = %1").arg(cola));
    typeInto(field(kEditorRemark), QStringLiteral("új megjegyzés"));
    click(kEditorExit, editor);
    EXPECT_EQ(shownTexts().size(), 1);
    // A failed store must not close the window, and the typed remark must survive, since closing
    // or reloading here would lose the operator's work.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(field(kEditorRemark)->text(), "új megjegyzés");
    // The rollback releases the lock and discards 'zárolva', so the second exit can store the same
    // edit without anything being typed again.
    other.rollback();
    other.detach();
    // The first refusal is cleared so that the empty list checked next speaks for the second exit
    // alone.
    ui::Messages::clearShown();
    click(kEditorExit, editor);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(committedValue(QStringLiteral("select MEGJEGY from KAJA where AZON = %1").arg(cola)).toString(),
              "új megjegyzés");
}

TEST_F(ProductEditorTest, AChangedStockQuantityIsWrittenAsACorrectionWithItsMovement) {
    setStock(cola, 1, "10", "400");
    choose(cola);
    EXPECT_EQ(field(kEditorQuantity)->text(), "10");
    // From 10 to 12 the correction is a movement of 2: MENNYISEG = 2, MENNYISEGBOL = 10 and
    // MENNYISEGBE = 12. The stock row and the movement must both be there once the field is left.
    typeInto(field(kEditorQuantity), QStringLiteral("12"));
    leave(kEditorQuantity);
    EXPECT_EQ(stockOf(cola, 1), "12");
    EXPECT_EQ(count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = %1 and MENNYISEG = 2 and MENNYISEGBOL = 10 "
                                                             "and MENNYISEGBE = 12")
                                                  .arg(cola)),
              1);
    // A price alone moves no stock.
    typeInto(field(kEditorSalePrice), QStringLiteral("450"));
    leave(kEditorSalePrice);
    EXPECT_EQ(stockOf(cola, 1, "AR"), "450");
    // The count has no quantity conditions this time, so a movement of any size written by the
    // price change would raise it above the one from the correction.
    EXPECT_EQ(count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = %1").arg(cola)), 1);
}

TEST_F(ProductEditorTest, AStockFieldThatIsNoNumberIsRefusedByNameAndNothingIsWritten) {
    setStock(cola, 1, "10", "400");
    choose(cola);
    // An empty text counts as no number; it is not taken as a price of zero.
    typeInto(field(kEditorSalePrice), QString());
    leave(kEditorSalePrice);
    // This has to be an ASSERT, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("B.eladási ár"))) << shownTexts().first().toStdString();
    EXPECT_EQ(stockOf(cola, 1, "AR"), "400");
    ui::Messages::clearShown();
    // Exit checks the stock fields again, so a refused value cannot be dropped unnoticed by
    // closing the window.
    click(kEditorExit, editor);  // "Kilépés" refuses too
    EXPECT_TRUE(editor->isVisible());
}

// What a scanner or a slip of the hand puts into a stock field is refused by the field's name,
// the text stays, nothing is written, and the scanner's Enter keeps the editor open.
struct StockFieldCase : NamedCase {
    const char* field;
    const char* typed;
    // True presses Enter in the field, as a scanner does after its digits; false leaves the field
    // with the focus event.
    bool enter;
    const char* said;  // a part of the refusal
};

class ProductEditorStockFields : public ProductEditorTest, public ::testing::WithParamInterface<StockFieldCase> {};

TEST_P(ProductEditorStockFields, RefuseWhatNoSaleOrStockHoldsAndStayOpen) {
    const StockFieldCase& c = GetParam();
    setStock(cola, 1, "10", "400");
    choose(cola);
    // Anything said while the product was being set up is cleared, so exactly one message has to
    // come from the input itself.
    ui::Messages::clearShown();
    typeInto(field(c.field), QString::fromLatin1(c.typed));
    if (c.enter)
        QTest::keyClick(field(c.field), Qt::Key_Return);
    else
        leave(c.field);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().contains(QString::fromUtf8(c.said))) << shownTexts().first().toStdString();
    // The refused text stays in the field for the operator to correct; it is neither cut nor
    // replaced by the stored value.
    EXPECT_EQ(field(c.field)->text(), QString::fromLatin1(c.typed));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(stockOf(cola, 1), "10");
    EXPECT_EQ(stockOf(cola, 1, "AR"), "400");
    // Quantity, price and movements are all checked whichever field was typed into, because a
    // partial write could touch any of them. setStock leaves no movement of its own, so the
    // expected count is zero.
    EXPECT_EQ(count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = %1").arg(cola)), 0);
}

// The fragments pick out the reason for the refusal: too large, no number, or negative. A negative
// quantity gets its own wording, pointing to "Hiány", unlike a negative price. Only parts of the
// texts are compared, so the exact limit is not fixed here.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ProductEditorStockFields,
    ::testing::Values(
        StockFieldCase{{"BarcodeIntoThePrice"}, kEditorSalePrice, "5990000000013", true, "\"B.eladási ár\" legfeljebb"},
        StockFieldCase{{"TwentyDigitsIntoThePrice"}, kEditorSalePrice, "99999999999999999999", false, "legfeljebb"},
        StockFieldCase{{"LettersIntoThePrice"}, kEditorSalePrice, "abc", false, "nem érvényes szám"},
        StockFieldCase{{"NegativePrice"}, kEditorPurchasePrice, "-100", false, "nem lehet negatív"},
        StockFieldCase{{"NegativeStock"}, kEditorQuantity, "-5", false, "\"Hiány\""}),
    CaseName());

TEST_F(ProductEditorTest, LeavingGivesTheListItsUsualQueryAndTheWarehouseOfTheOpening) {
    db::Dataset& warehouses = ds("Raktar");
    warehouses.close();
    warehouses.open();
    warehouses.fetchAll();
    ASSERT_TRUE(warehouses.locate(QStringLiteral("AZON"), 1));
    // The editor remembers the warehouse that is current when it is shown. SetUp already showed it
    // once, so it is hidden and shown again after the warehouses were reopened and set to 1.
    editor->hide();
    editor->show();
    click(kEditorInactiveOnly, editor);
    click(kEditorFinished, editor);
    // The warehouse is moved while the editor is open, so finding 1 again afterwards proves that
    // leaving put it back.
    ASSERT_TRUE(warehouses.locate(QStringLiteral("AZON"), counter));
    click(kEditorExit, editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(currentKey("Raktar"), 1);
    // The filter was inactive and finished, yet the list is back to its usual rows: four of the
    // six products, without the inactive Régi tea and without Rejtett.
    EXPECT_EQ(listed(), (std::set<QString>{"Kóla", "Szendvics", "Tészta alap", "Liszt"}));
    // The filter stays as it was left for the next showing.
    editor->show();
    EXPECT_EQ(listed(), (std::set<QString>{"Régi tea"}));
}

TEST_F(ProductEditorTest, ChoosingAWarehouseShowsItsStockRow) {
    setStock(cola, 1, "10", "400");
    // Both the quantity and the price differ between the two warehouses, so a field still showing
    // the first one's row cannot pass.
    setStock(cola, counter, "3", "420");
    choose(cola);
    EXPECT_EQ(field(kEditorQuantity)->text(), "10");
    // locate() only moves the warehouse dataset. The handler is then called directly, in place of
    // a choice made in the control, and it is what loads the other stock row into the fields.
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), counter));
    editor->onWarehouseChosen();
    EXPECT_EQ(field(kEditorQuantity)->text(), "3");
    EXPECT_EQ(field(kEditorSalePrice)->text(), "420");
}

// "Keres" searches the products of the editor's activity radio; its jump ticks "Mind" and shows
// the product found.
TEST_F(ProductEditorTest, SearchJumpsToTheFoundProductUnderMind) {
    // Kóla is not semi-finished, so it is outside the list at this point. Finding it shows that
    // the search ignores the kind radio, and showing it requires the jump to tick "Mind".
    click(kEditorSemiFinished, editor);  // "Félkésztermék"
    auto* search = windows->get<TKeres>(QStringLiteral("Keres"));
    QStringList found;
    // The click blocks for as long as the search is open, so the second function does its work
    // during that time, inside the modal dialog.
    whileModal([&] { click(kEditorSearch, editor); },
               [&] {
                   widget<QLineEdit>(kSearchText, search)->setText(QStringLiteral("Kóla"));
                   search->RunSearch();
                   search->Jump();
                   // If the jump has not closed the window it is closed here, since the blocked
                   // click returns only when the dialog ends.
                   if (search->isVisible()) search->reject();
               });
    EXPECT_TRUE(widget<QRadioButton>(kEditorEveryKind, editor)->isChecked());
    EXPECT_EQ(shown(), cola);
    EXPECT_EQ(field(kEditorKey)->text(), QString::number(cola));
    // Under "Csak inaktív" only the inactive products are searched.
    click(kEditorInactiveOnly, editor);
    whileModal([&] { click(kEditorSearch, editor); },
               [&] {
                   // A single "a" also occurs in the active names Kóla and Tészta alap, so getting
                   // Régi tea alone shows that the activity radio limits the search.
                   widget<QLineEdit>(kSearchText, search)->setText(QStringLiteral("a"));
                   search->RunSearch();
                   db::Dataset& rows = search->Query1();
                   rows.fetchAll();
                   for (int r = 0; r < rows.recordCount(); ++r) found << rows.value(r, 0).toString();
                   search->Jump();
                   if (search->isVisible()) search->reject();
               });
    EXPECT_EQ(found, QStringList{QStringLiteral("Régi tea")});
    EXPECT_EQ(shown(), oldTea);
}

TEST_F(ProductEditorTest, OptionsAreDeletedAfterTheQuestion) {
    choose(cola);
    // The option is inserted directly into the table, so the editor's open list does not know of
    // it until the refresh below.
    insert(QStringLiteral("KAJARARAFIZET"),
           {{"KAJAAZON", cola}, {"MEGNEV", "Citrom"}, {"MENNYISEG", dec("1")}, {"OSSZEG", dec("50")}});
    click(kEditorRefresh, editor);  // "F" reads the lists again
    answer(ui::Answer::No);
    click(kEditorDeleteOption, editor);
    EXPECT_EQ(count(QStringLiteral("KAJARARAFIZET"), QStringLiteral("KAJAAZON = %1").arg(cola)), 1);
    answer(ui::Answer::Yes);
    click(kEditorDeleteOption, editor);
    EXPECT_EQ(count(QStringLiteral("KAJARARAFIZET"), QStringLiteral("KAJAAZON = %1").arg(cola)), 0);
    // The open list must be empty too, without another refresh; otherwise the next click would try
    // to delete a row that no longer exists.
    EXPECT_TRUE(ds("Kajararafizet").isEmpty());
    ui::Messages::clearShown();
    click(kEditorDeleteOption, editor);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Nincs tétel amit törölni tudnék!")});
}

// The age warning is stored with the product's next store, not at the tick.
TEST_F(ProductEditorTest, AgeWarningIsStoredWithTheNextStore) {
    choose(cola);
    EXPECT_FALSE(widget<QCheckBox>(kEditorGeneralMix, editor)->isVisible());  // "Általános turmix"
    widget<QCheckBox>(kEditorAgeWarning, editor)->click();
    // The check is for anything but 'T', because the fixture never sets this column and its
    // untouched value does not matter here.
    EXPECT_NE(
        committedValue(QStringLiteral("select TIZENNYOLCEVFELETT from KAJA where AZON = %1").arg(cola)).toString(),
        "T");
    click(kEditorRefresh, editor);  // "F" stores the product
    EXPECT_EQ(
        committedValue(QStringLiteral("select TIZENNYOLCEVFELETT from KAJA where AZON = %1").arg(cola)).toString(),
        "T");
}

struct LengthCase : NamedCase {
    const char* code;
    bool accepted;
};

class ExtraBarcodeLengths : public ProductEditorTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ExtraBarcodeLengths, AreEightTwelveOrThirteen) {
    choose(cola);
    // The dialog serves as the parent for the lookups below, since "Edit1" and "Edit3" also exist
    // in the editor with other meanings.
    QWidget* dialog = windows->find(QStringLiteral("Kajaeanokfelvetel"));
    whileModal([&] { click(kEditorAddExtraBarcode, editor); },
               [&] {
                   typeInto(widget<QLineEdit>(kExtraName, dialog), QStringLiteral("Kóla karton"));
                   typeInto(widget<QLineEdit>(kExtraCode, dialog), QString::fromLatin1(GetParam().code));
                   click(kExtraOk, dialog);
                   // An accepted code closes the dialog with OK, a refused one keeps it open. It
                   // then has to be cancelled, or the blocked click on the add button would never
                   // return.
                   if (dialog->isVisible()) click(kExtraCancel, dialog);
               });
    if (GetParam().accepted) {
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // Only the current product's codes are listed: the sandwich's 20000015 is in the same
        // table and must not appear for Kóla.
        EXPECT_EQ(extraCodes(), QStringList{QString::fromLatin1(GetParam().code)});
    } else {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("A vonalkód hossza 8 vagy 12 vagy 13 karakter lehet!")});
        // The table is counted as well as the message compared, so a code that was refused in
        // words but stored all the same would be caught.
        EXPECT_EQ(count(QStringLiteral("KAJAEANOK"), QStringLiteral("KAJAAZON = %1").arg(cola)), 0);
    }
}

// The refused lengths sit next to the accepted ones: 7 and 9 on either side of 8, and 11 just
// below 12. That shows the rule is a set of lengths and not a range from 8 to 13.
INSTANTIATE_TEST_SUITE_P(
    Codes, ExtraBarcodeLengths,
    ::testing::Values(LengthCase{{"Eight"}, "12345670", true}, LengthCase{{"Twelve"}, "123456789012", true},
                      LengthCase{{"Thirteen"}, "1234567890128", true}, LengthCase{{"Seven"}, "1234567", false},
                      LengthCase{{"Nine"}, "123456789", false}, LengthCase{{"Eleven"}, "12345678901", false}),
    CaseName());

// Thirteen characters at most, said rather than cut: the field keeps what was typed.
TEST_F(ProductEditorTest, ExtraBarcodeFieldTakesThirteenCharactersAtMost) {
    auto* code = widget<QLineEdit>(kExtraCode, windows->find(QStringLiteral("Kajaeanokfelvetel")));
    // The rule is an optional, so its presence is asserted before it is dereferenced on the next
    // line.
    ASSERT_TRUE(ui::fieldRule(code).has_value());
    EXPECT_EQ(ui::fieldRule(code)->length, 13);
    // Fourteen characters, one more than the rule allows. A maximum length set on the QLineEdit
    // itself would cut the text here, so reading all fourteen back shows that the limit lives in
    // checkField.
    code->setText(QStringLiteral("59990000000110"));
    EXPECT_EQ(code->text(), QStringLiteral("59990000000110"));
    EXPECT_FALSE(ui::checkField(code));
}

struct HolderCase : NamedCase {
    const char* code;
    const char* holder;
};

class ExtraBarcodeHolders : public ProductEditorTest, public ::testing::WithParamInterface<HolderCase> {};

// All codes are offered to Kóla while belonging to another product. The refusal has to keep the
// dialog open with the code still in it, so the operator can correct it instead of starting again.
TEST_P(ExtraBarcodeHolders, ACodeAnotherProductCarriesIsRefusedNamingIt) {
    choose(cola);
    QWidget* dialog = windows->find(QStringLiteral("Kajaeanokfelvetel"));
    whileModal([&] { click(kEditorAddExtraBarcode, editor); },
               [&] {
                   typeInto(widget<QLineEdit>(kExtraName, dialog), QStringLiteral("Kóla karton"));
                   typeInto(widget<QLineEdit>(kExtraCode, dialog), QString::fromLatin1(GetParam().code));
                   click(kExtraOk, dialog);
                   EXPECT_TRUE(dialog->isVisible());
                   EXPECT_EQ(widget<QLineEdit>(kExtraCode, dialog)->text(), QString::fromLatin1(GetParam().code));
                   click(kExtraCancel, dialog);
               });
    // The message names the product and not the extra barcode's own name: 20000015 is stored as
    // "Szendvics hatos", but the holder reported is "Szendvics".
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ez a vonalkód már a(z) \"%1\" termékhez tartozik!")
                                            .arg(QString::fromUtf8(GetParam().holder))});
    EXPECT_EQ(count(QStringLiteral("KAJAEANOK"), QStringLiteral("KAJAAZON = %1").arg(cola)), 0);
}

// A code is taken whether it is the other product's own barcode or an extra one, and also when
// that product is inactive, although the code field would not find it under "Csak aktív".
INSTANTIATE_TEST_SUITE_P(Owners, ExtraBarcodeHolders,
                         ::testing::Values(HolderCase{{"OwnBarcodeOfAnother"}, "5999000000028", "Szendvics"},
                                           HolderCase{{"ExtraBarcodeOfAnother"}, "20000015", "Szendvics"},
                                           HolderCase{{"InactiveProductsBarcode"}, "5999000000059", "Régi tea"}),
                         CaseName());

TEST_F(ProductEditorTest, ExtraBarcodeStoresQuantityAndProposedPriceAndIsDeleted) {
    setStock(cola, 1, "10", "400");
    choose(cola);
    QWidget* dialog = windows->find(QStringLiteral("Kajaeanokfelvetel"));
    whileModal([&] { click(kEditorAddExtraBarcode, editor); },
               [&] {
                   // The price is proposed from the product's stock row, here the 400 from
                   // setStock. It is not typed in this dialog, so the 400 read back from the table
                   // below is the proposal itself.
                   EXPECT_EQ(widget<QLineEdit>(kExtraPrice, dialog)->text(), "400");
                   typeInto(widget<QLineEdit>(kExtraName, dialog), QStringLiteral("Kóla hatos"));
                   typeInto(widget<QLineEdit>(kExtraCode, dialog), QStringLiteral("5999000000967"));
                   typeInto(widget<QLineEdit>(kExtraQuantity, dialog), QStringLiteral("6"));
                   click(kExtraOk, dialog);
               });
    const testsupport::Row stored =
        row(QStringLiteral("select MEGNEV, MENNYISEG, AR, ALKAZON, AKTIV from KAJAEANOK where EAN = '5999000000967'"));
    EXPECT_EQ(stored.value(QStringLiteral("MEGNEV")).toString(), "Kóla hatos");
    EXPECT_EQ(stored.value(QStringLiteral("MENNYISEG")).value<db::Decimal>().toWhole(), 6);
    EXPECT_EQ(stored.value(QStringLiteral("AR")).value<db::Decimal>().toWhole(), 400);
    EXPECT_EQ(stored.value(QStringLiteral("ALKAZON")).toInt(), anna);
    EXPECT_EQ(extraCodes(), QStringList{QStringLiteral("5999000000967")});
    // A quantity that is no whole number keeps the dialog.
    whileModal([&] { click(kEditorAddExtraBarcode, editor); },
               [&] {
                   // The dialog still holds the quantity 6 from the previous entry when it opens
                   // again, so the quantity has to be typed over for a different value.
                   EXPECT_EQ(widget<QLineEdit>(kExtraQuantity, dialog)->text(), "6");
                   typeInto(widget<QLineEdit>(kExtraName, dialog), QStringLiteral("Fél"));
                   // Eight characters and not in use, so neither the length nor the holder check
                   // can refuse it. That leaves the quantity "0,5" as the reason the dialog stays
                   // open.
                   typeInto(widget<QLineEdit>(kExtraCode, dialog), QStringLiteral("59990009"));
                   typeInto(widget<QLineEdit>(kExtraQuantity, dialog), QStringLiteral("0,5"));
                   click(kExtraOk, dialog);
                   EXPECT_TRUE(dialog->isVisible());
                   click(kExtraCancel, dialog);
               });
    EXPECT_EQ(count(QStringLiteral("KAJAEANOK"), QStringLiteral("EAN = '59990009'")), 0);
    // Deletion asks first, so the reply is prepared before the click. The list then empties, and a
    // further click has nothing to delete and says so.
    answer(ui::Answer::Yes);
    click(kEditorDeleteExtraBarcode, editor);
    EXPECT_TRUE(extraCodes().isEmpty());
    ui::Messages::clearShown();
    click(kEditorDeleteExtraBarcode, editor);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Nincs tétel amit törölni tudnék!")});
}

}  // namespace
