// The new-product dialog on a real database: what "OK" writes, the box unit, what the
// dialog keeps between showings, the warnings of a name or barcode in use, the barcode's
// normalisation and the refusals that keep the dialog open.
#include "frontdesk/products/Kajafelvetel.h"
#include "tests/support/Controls.h"

#include "core/CodeFieldRegistry.h"
#include "core/ProductRoles.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The new product's controls, by their designer names.
constexpr char kNewName[] = "Edit1";
constexpr char kNewBarcode[] = "Edit2";
constexpr char kNewSaleQuantity[] = "Edit5";
constexpr char kNewSalePrice[] = "Edit8";
constexpr char kNewPurchasePrice[] = "Edit9";
constexpr char kNewRemark[] = "Edit10";
constexpr char kNewBoxUnit[] = "ComboBox1";
constexpr char kNewRawMaterial[] = "CheckBox2";
constexpr char kNewForOptions[] = "CheckBox9";
constexpr char kNewPricePerKilo[] = "CheckBox10";
constexpr char kNewOk[] = "BitBtn1";
constexpr char kNewCancel[] = "BitBtn2";

// Each test gets a dialog built on the test database. The tests type into its controls by name,
// press the buttons and then read the KAJA table, so they check both what the dialog shows and
// what it stored.
class NewProductTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        // The unit and warehouse datasets are opened before the dialog is fetched and shown. The
        // tests expect the box-unit list to match MERTEKE and a stock row for both warehouses.
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        makeWindows([this](ui::WindowRegistry& w) {
            // The factory takes the registry by reference, because the dialog reaches its
            // neighbouring windows through it. Only this one window is registered, which
            // AddButtonsWithoutTheirDialogsFailNamingThem relies on.
            w.add(QStringLiteral("Kajafelvetel"), [this, &w] { return new TKajafelvetel(*dm, w); });
        });
        dialog = windows->get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
    }
    // Shown as the program shows it, typed into, confirmed with "OK".
    int addProduct(const QString& name, const QString& barcode = {}) {
        dialog->show();
        typeInto(widget<QLineEdit>(kNewName, dialog), name);
        typeInto(widget<QLineEdit>(kNewBarcode, dialog), barcode);
        click(kNewOk, dialog);
        return dialog->createdProduct();
    }
    // Reads the whole KAJA row by key. Callers pass createdProduct(), which is 0 when nothing was
    // made, so a wrong key shows up as failed column checks.
    testsupport::Row productRow(int key) {
        return row(QStringLiteral("select * from KAJA where AZON = :K"), {{"K", key}});
    }

    TKajafelvetel* dialog = nullptr;
};

TEST_F(NewProductTest, OkWritesAnActiveProductWithItsStockRowsAndTheListsStandOnIt) {
    // SetUp does not open the stock dataset. It has to be open before "OK", since the last check
    // reads the row it stands on afterwards.
    ds("Raktarkeszlet").open();
    dialog->show();
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Narancslé 0,5 l"));
    typeInto(widget<QLineEdit>(kNewBarcode, dialog), QStringLiteral("5990000000017"));
    // Numbers are typed with a decimal comma, while Decimal::parse below takes a point: "0,5" on
    // screen is compared with 0.5 in the table.
    typeInto(widget<QLineEdit>(kNewSaleQuantity, dialog), QStringLiteral("0,5"));
    typeInto(widget<QLineEdit>(kNewSalePrice, dialog), QStringLiteral("450"));
    typeInto(widget<QLineEdit>(kNewPurchasePrice, dialog), QStringLiteral("210,5"));
    typeInto(widget<QLineEdit>(kNewRemark, dialog), QStringLiteral("hűtve"));
    widget<QCheckBox>(kNewRawMaterial, dialog)->setChecked(true);    // "Alapanyag"
    widget<QCheckBox>(kNewPricePerKilo, dialog)->setChecked(false);  // "Kilósár"
    click(kNewOk, dialog);

    const int key = dialog->createdProduct();
    // An assertion rather than an expectation, because the queries below look up this key and
    // would say nothing useful with 0.
    ASSERT_GT(key, 0);
    EXPECT_FALSE(dialog->isVisible());
    const auto made = productRow(key);
    EXPECT_EQ(made.value("MEGNEV").toString(), QStringLiteral("Narancslé 0,5 l"));
    EXPECT_EQ(made.value("EAN").toString(), QStringLiteral("5990000000017"));
    EXPECT_EQ(made.value("AKTIV").toString(), "T");
    EXPECT_EQ(made.value("MEGJEGY").toString(), QStringLiteral("hűtve"));
    // Compared as a decimal and not as text, so the check does not hang on how the column's value
    // would be printed.
    EXPECT_EQ(made.value("MENNYISEG").value<db::Decimal>(), *db::Decimal::parse("0.5"));
    EXPECT_EQ(made.value("ALAPANYAG").toString(), "T");
    EXPECT_EQ(made.value("KILOSAR").toString(), "F");
    // No control is touched for this flag in the test: 'T' is what a product gets when the user
    // leaves the dialog's own setting alone.
    EXPECT_EQ(made.value("KESZTERMEK").toString(), "T");
    EXPECT_EQ(made.value("ALKAZON").toInt(), anna);
    // A stock row in the current warehouse (and the others) at the typed prices, committed.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from RAKTARKESZLET where KAJAAZON = %1").arg(key)).toInt(),
              2);
    EXPECT_EQ(stockOf(key, 1, "AR"), "450");
    EXPECT_EQ(
        value(QStringLiteral("select BESZERAR from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1"), {{"K", key}})
            .value<db::Decimal>(),
        *db::Decimal::parse("210.5"));
    // After "OK" the product list and the stock list must both be positioned on the new product,
    // so a caller can go on with the current row.
    EXPECT_EQ(currentKey("Kaja"), key);
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), key);
}

TEST_F(NewProductTest, FirstShowingOffersTheFourthUnitAsTheBox) {
    dialog->show();
    // The list has to be complete before a position in it means anything, hence the assertion
    // ahead of the index check.
    ASSERT_EQ(widget<QComboBox>(kNewBoxUnit, dialog)->count(), count(QStringLiteral("MERTEKE")));
    // The index counts from 0, so 3 is the fourth unit. With the units as the database delivers
    // them, that entry has key 4, which the last line expects in MERTEKEAZON2.
    EXPECT_EQ(widget<QComboBox>(kNewBoxUnit, dialog)->currentIndex(), 3);
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Müzli"));
    click(kNewOk, dialog);
    EXPECT_EQ(productRow(dialog->createdProduct()).value("MERTEKEAZON2").toInt(), 4);
}

// The unit is stored by its key, not by its place in the list: units with gaps in their keys
// or listed out of key order still store the unit chosen.
TEST_F(NewProductTest, BoxUnitIsStoredAsTheChosenUnitsKey) {
    // The unit table is changed before the first showing, so that the list is filled with the new
    // unit and the gap. Storing a list position, or a position plus one, would then not give the
    // expected 40.
    exec(QStringLiteral("insert into MERTEKE (AZON, MEGNEV, ROVIDMEGNEV) values (40, 'rekesz', 'rek')"));
    exec(QStringLiteral("delete from MERTEKE where AZON = 2"));
    dialog->show();
    const int at = widget<QComboBox>(kNewBoxUnit, dialog)->findText(QStringLiteral("rekesz"));
    // findText gives -1 for a missing text, and setting that index would merely clear the
    // selection, so the test stops here instead.
    ASSERT_GE(at, 0);
    widget<QComboBox>(kNewBoxUnit, dialog)->setCurrentIndex(at);
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Ásványvíz"));
    click(kNewOk, dialog);
    EXPECT_EQ(productRow(dialog->createdProduct()).value("MERTEKEAZON2").toInt(), 40);
}

// The same dialog object is shown twice. Cancelling must leave its controls as they were, and the
// second showing must not reset the unit to the fourth one, as the first showing does.
TEST_F(NewProductTest, SecondShowingKeepsWhatWasTypedAndTheUnitChosen) {
    dialog->show();
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Fehérjeszelet"));
    typeInto(widget<QLineEdit>(kNewSalePrice, dialog), QStringLiteral("690"));
    widget<QCheckBox>(kNewForOptions, dialog)->setChecked(true);
    widget<QComboBox>(kNewBoxUnit, dialog)
        ->setCurrentIndex(widget<QComboBox>(kNewBoxUnit, dialog)->findText(QStringLiteral("liter")));
    click(kNewCancel, dialog);  // "Mégse": nothing written
    EXPECT_EQ(count(QStringLiteral("KAJA")), 0);

    dialog->show();
    EXPECT_EQ(widget<QLineEdit>(kNewName, dialog)->text(), QStringLiteral("Fehérjeszelet"));
    EXPECT_EQ(widget<QLineEdit>(kNewSalePrice, dialog)->text(), QStringLiteral("690"));
    EXPECT_TRUE(widget<QCheckBox>(kNewForOptions, dialog)->isChecked());
    // Filling the list again without clearing it would double the entries, and the count would
    // then exceed the table's.
    EXPECT_EQ(widget<QComboBox>(kNewBoxUnit, dialog)->count(),
              count(QStringLiteral("MERTEKE")));  // each unit once
    EXPECT_EQ(widget<QComboBox>(kNewBoxUnit, dialog)->currentText(), QStringLiteral("liter"));
    // A cancelled showing has made nothing, and the key answers 0 for that.
    EXPECT_EQ(dialog->createdProduct(), 0);
}

TEST_F(NewProductTest, NameOrBarcodeInUseIsWarnedOfButStored) {
    product(QStringLiteral("Kóla 0,33"), QStringLiteral("5449000000996"));
    dialog->show();
    // The typed name differs from the stored one in case, accented letter included: "KÓLA" must be
    // found equal to "Kóla".
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("KÓLA 0,33"));
    // The handler is called directly, so the test does not depend on where the focus goes in a
    // test window.
    dialog->onNameLeft();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Már van ilyen nevű termék!")});
    // The shown texts accumulate. Without clearing them, the barcode check below would find the
    // name warning in the list too.
    ui::Messages::clearShown();
    typeInto(widget<QLineEdit>(kNewBarcode, dialog), QStringLiteral("5449000000996"));
    dialog->onBarcodeLeft();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Kóla 0,33 terméknek ugyanez a vonalkódja!")});
    click(kNewOk, dialog);
    // The existing product and the new one share the barcode: the warning informs the user and
    // does not block "OK".
    EXPECT_EQ(count(QStringLiteral("KAJA"), QStringLiteral("EAN = '5449000000996'")), 2);
}

TEST_F(NewProductTest, InactiveProductsRaiseNoWarning) {
    const int old = product(QStringLiteral("Régi szelet"), QStringLiteral("12345678"));
    // Name and barcode typed below match this product exactly, so the inactive flag is what keeps
    // the warnings away.
    exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = :K"), {{"K", old}});
    dialog->show();
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Régi szelet"));
    dialog->onNameLeft();
    typeInto(widget<QLineEdit>(kNewBarcode, dialog), QStringLiteral("12345678"));
    dialog->onBarcodeLeft();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// One barcode as typed, the form expected in the field and in the EAN column, and the way the
// field is finished. The base holds the case's name, which is why the initialisers below start
// with an inner pair of braces.
struct CodeCase : NamedCase {
    const char* typed;
    const char* stored;
    enum Way { EnterKey, F10Key, CardReader, OkAtOnce } way;
};

// The fixture is already a test class, so it is combined with the parameter interface rather than
// with TestWithParam, which would bring in a second test base.
class BarcodeNormalisationTest : public NewProductTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(BarcodeNormalisationTest, StoresZeroForEveryOWithDiaeresis) {
    const CodeCase& c = GetParam();
    dialog->show();
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Termék"));
    typeInto(widget<QLineEdit>(kNewBarcode, dialog), QString::fromUtf8(c.typed));
    switch (c.way) {
    case CodeCase::EnterKey: QTest::keyClick(widget<QLineEdit>(kNewBarcode, dialog), Qt::Key_Return); break;
    case CodeCase::F10Key: QTest::keyClick(widget<QLineEdit>(kNewBarcode, dialog), Qt::Key_F10); break;
    // Goes through the shared registry that hands a read code to its field, with no key press
    // involved.
    case CodeCase::CardReader: CodeFieldRegistry::shared().dispatch(widget<QLineEdit>(kNewBarcode, dialog)); break;
    // Nothing happens between typing and "OK", so here the confirmation itself has to normalise
    // the code.
    case CodeCase::OkAtOnce: break;
    }
    // For the other three ways the field must show the normalised code before "OK" is pressed.
    // With OkAtOnce there has been no occasion to change it yet.
    if (c.way != CodeCase::OkAtOnce) {
        EXPECT_EQ(widget<QLineEdit>(kNewBarcode, dialog)->text(), QString::fromUtf8(c.stored));
        EXPECT_TRUE(dialog->isVisible()) << "the code key must not confirm the dialog";
    }
    click(kNewOk, dialog);
    EXPECT_EQ(productRow(dialog->createdProduct()).value("EAN").toString(), QString::fromUtf8(c.stored));
}

// Both capital and small letters are replaced, at the start, middle or end: "12ö4" becomes "1204"
// and "4Ö0ö" becomes "4000". The length never changes, and a code without the letter is stored as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Ways, BarcodeNormalisationTest,
    ::testing::Values(CodeCase{{"EnterOnTyped"}, "599Ö123Ö5678ö", "5990123056780", CodeCase::EnterKey},
                      CodeCase{{"F10OnScanned"}, "ÖÖ12345678", "0012345678", CodeCase::F10Key},
                      CodeCase{{"CardReader"}, "12ö4", "1204", CodeCase::CardReader},
                      CodeCase{{"OkWithoutLeaving"}, "4Ö0ö", "4000", CodeCase::OkAtOnce},
                      CodeCase{{"TenCharactersKept"}, "1234567890", "1234567890", CodeCase::OkAtOnce}),
    CaseName());

TEST_F(NewProductTest, MissingNameOrABadNumberKeepsTheDialogOpenAndWritesNothing) {
    dialog->show();
    typeInto(widget<QLineEdit>(kNewName, dialog), QString());
    click(kNewOk, dialog);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !")});
    EXPECT_TRUE(dialog->isVisible());

    ui::Messages::clearShown();
    typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Banán"));
    // The name is valid now, so the refusal can come from the price alone. The name must also
    // survive it, as checked below.
    typeInto(widget<QLineEdit>(kNewSalePrice, dialog), QStringLiteral("12a"));
    click(kNewOk, dialog);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("\"B.eladási ár\": \"12a\" nem érvényes szám!")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(widget<QLineEdit>(kNewName, dialog)->text(), QStringLiteral("Banán"));
    EXPECT_EQ(count(QStringLiteral("KAJA")), 0);

    // A price below zero or beyond what a sale takes is refused by name as well.
    for (const auto& [typed, said] :
         {std::pair{"-100", "\"B.eladási ár\" nem lehet negatív!"},
          std::pair{"5990000000013", "\"B.eladási ár\" legfeljebb 999999999,9999 lehet!"}}) {
        // Each round starts with an empty message list, so exactly one refusal is expected per
        // price: -100 falls below zero, and 5990000000013 exceeds the limit of 999999999,9999.
        ui::Messages::clearShown();
        typeInto(widget<QLineEdit>(kNewSalePrice, dialog), QString::fromLatin1(typed));
        click(kNewOk, dialog);
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(said)});
        EXPECT_EQ(count(QStringLiteral("KAJA")), 0);
    }
}

TEST_F(NewProductTest, AddButtonsWithoutTheirDialogsFailNamingThem) {
    dialog->show();
    // The fixture's registry has no group or manufacturer window. The buttons must report that
    // with an exception and not with a message to the user.
    EXPECT_THROW(dialog->onAddGroupClicked(), std::logic_error);
    EXPECT_THROW(dialog->onAddManufacturerClicked(), std::logic_error);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// The role the product editor and the goods receipt reach: the key of the product made.
TEST_F(NewProductTest, RoleAnswersTheNewProductsKey) {
    NewProductDialog* role = dialog;
    // The call below blocks until the dialog closes, so the typing is queued first with a zero
    // timer and runs inside the dialog's event loop. Queued after the call, it would never get to
    // run.
    QTimer::singleShot(0, dialog, [this] {
        typeInto(widget<QLineEdit>(kNewName, dialog), QStringLiteral("Zabkása"));
        click(kNewOk, dialog);
    });
    const int key = role->showNewProduct();
    EXPECT_GT(key, 0);
    EXPECT_EQ(productRow(key).value("MEGNEV").toString(), QStringLiteral("Zabkása"));
}

}  // namespace
