// The supplier windows on a real database: a new supplier becomes the editor's current one,
// a supplier that vouchers or products name is refused with the reason and one in no use
// goes, a product goes onto a supplier's list by its scanned barcode with a supplier
// quantity of 0, and "Auto bevételezés" switches the automatic line.
#include "core/CodeFieldRegistry.h"
#include "frontdesk/products/Beszallitokajafelvetel.h"
#include "frontdesk/products/Beszallitomodosit.h"
#include "frontdesk/products/Beszallitouj.h"
#include "shared/DBControls.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;

namespace {

// The supplier editor's controls, by their designer names.
constexpr char kSupplierAdd[] = "BitBtn1";
constexpr char kSupplierDelete[] = "BitBtn2";
constexpr char kSupplierName[] = "DBEdit1";
constexpr char kSupplierAddProduct[] = "BitBtn3";
constexpr char kSupplierAutoLine[] = "MyDBCheckBox1";
constexpr char kSupplierAutoProduct[] = "DBLookupComboBox2";
constexpr char kSupplierAutoQuantity[] = "DBEdit13";
constexpr char kSupplierExit[] = "BitBtn5";

// The new supplier's.
constexpr char kNewSupplierName[] = "Edit1";
constexpr char kNewSupplierTaxNumber[] = "Edit9";
constexpr char kNewSupplierOk[] = "BitBtn1";
constexpr char kNewSupplierCancel[] = "BitBtn2";

// The supplier's new product's.
constexpr char kSupplierProductCode[] = "Edit1";
constexpr char kSupplierProductPrice[] = "Edit2";
constexpr char kSupplierProductOk[] = "BitBtn1";
constexpr char kSupplierProductCancel[] = "BitBtn2";

// Each test gets its own set of the three windows, built over the database of the base fixture.
// The tests work through the editor's buttons and read the tables back with SQL, so a pass covers
// the windows and the stored rows together.
class SupplierEditorTest : public productstest::ProductsTest {
protected:
    // The base runs first because the product, the data module and the window registry used below
    // come from it.
    void SetUp() override {
        ProductsTest::SetUp();
        // The barcode set here is the one the scanning test types, so the two have to change
        // together.
        cola = product(QStringLiteral("Kóla"), QStringLiteral("5999000000035"), "400");
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Beszallitouj"), [this, &w] { return new TBeszallitouj(*dm, w); });
            w.add(QStringLiteral("Beszallitokajafelvetel"),
                  [this, &w] { return new TBeszallitokajafelvetel(*dm, w, codeFields); });
            // The editor opens the other two windows itself, so its factory fetches both from the
            // registry by name and hands them over. The names and the types given to get() have to
            // match the registrations above.
            w.add(QStringLiteral("Beszallitomodosit"), [this, &w] {
                auto* editor = new TBeszallitomodosit(*dm, w);
                editor->setDialogs(w.get<TBeszallitouj>(QStringLiteral("Beszallitouj")),
                                   w.get<TBeszallitokajafelvetel>(QStringLiteral("Beszallitokajafelvetel")));
                return editor;
            });
        });
        editor = windows->get<TBeszallitomodosit>(QStringLiteral("Beszallitomodosit"));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when the editor may still
        // be null. The window is hidden before the base takes down what it works on.
        if (editor) editor->hide();
        ProductsTest::TearDown();
    }
    // A supplier added through "+" with its name typed; its key.
    int addSupplier(const char* name) {
        // The click opens a modal dialog, so whatever is to happen in that dialog has to go in the
        // second function, which finds it as the active modal widget. Without the click on OK at
        // its end the dialog would stay up.
        whileModal([this] { click(kSupplierAdd, editor); },
                   [&] {
                       auto* dialog = QApplication::activeModalWidget();
                       settingstest::typeInto(widget<QLineEdit>(kNewSupplierName, dialog), QString::fromUtf8(name));
                       // Every supplier added here gets this same tax number; the first test reads
                       // it back from the table.
                       settingstest::typeInto(widget<QLineEdit>(kNewSupplierTaxNumber, dialog), "12345678-2-41");
                       click(kNewSupplierOk, dialog);
                   });
        // The key is looked up by name, not taken from the editor, so the current record can be
        // compared with it independently. A name must be used once per test for the lookup to be
        // unambiguous.
        return value(QStringLiteral("select AZON from BESZALLITO where MEGNEV = :N"), {{"N", QString::fromUtf8(name)}})
            .toInt();
    }
    // Deletes whichever supplier is current in the editor and returns the messages that followed
    // the question. An empty list means that no refusal was shown. Callers add the supplier just
    // before, which makes it the current one.
    QStringList deleteCurrentSupplier() {
        ui::Messages::clearShown();
        // The reply has to be set before the click, because the question comes up while the click
        // is being handled.
        answer(ui::Answer::Yes);
        click(kSupplierDelete, editor);
        // After the question, what the operator was told.
        QStringList told = ui::Messages::shownTexts();
        // value(0) gives an empty string for an empty list, so a question that never came fails
        // the comparison instead of reading out of range; mid(1) is then empty as well.
        EXPECT_EQ(told.value(0), QStringLiteral("Valóban törli?"));
        return told.mid(1);
    }

    int cola = 0;
    CodeFieldRegistry codeFields;
    TBeszallitomodosit* editor = nullptr;
};

TEST_F(SupplierEditorTest, ANewSupplierBecomesTheCurrentOneWithTheMaskedEmptyBankAccount) {
    editor->show();
    const int supplier = addSupplier("Nagyker Kft.");
    // Key 1 belongs to a supplier that is there before the test, the one the automatic line test
    // reads. An assertion stops the test here, since the checks below make no sense without a new
    // key.
    ASSERT_GT(supplier, 1);
    EXPECT_EQ(currentKey("Beszallito"), supplier);
    EXPECT_EQ(widget<ui::DBEdit>(kSupplierName, editor)->text(), QStringLiteral("Nagyker Kft."));
    EXPECT_EQ(value(QStringLiteral("select ADOSZAM from BESZALLITO where AZON = :A"), {{"A", supplier}}).toString(),
              "12345678-2-41");
    // Nothing was typed into the bank account, yet the stored text is not empty: it is three
    // groups of eight blanks joined by hyphens, 26 characters in all. Code that looks for
    // suppliers without an account can't compare with an empty string.
    EXPECT_EQ(
        value(QStringLiteral("select BANKSZAMLASZAM from BESZALLITO where AZON = :A"), {{"A", supplier}}).toString(),
        QStringLiteral("        -        -        "));
    EXPECT_EQ(value(QStringLiteral("select ALKAZON from BESZALLITO where AZON = :A"), {{"A", supplier}}).toInt(), anna);
}

TEST_F(SupplierEditorTest, ANewSupplierWithoutANameIsRefusedAndNothingIsStored) {
    editor->show();
    // The count is compared with its value before the click, so the test doesn't depend on how
    // many suppliers the database starts with.
    const int before = value(QStringLiteral("select count(*) from BESZALLITO")).toInt();
    QStringList said;
    whileModal([this] { click(kSupplierAdd, editor); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   settingstest::typeInto(widget<QLineEdit>(kNewSupplierName, dialog), QString());
                   // Clearing right before OK leaves just the messages of this click in the list,
                   // which is then read before Cancel can add to it.
                   ui::Messages::clearShown();
                   click(kNewSupplierOk, dialog);
                   said = ui::Messages::shownTexts();
                   // The refusal must leave the dialog open for correction. Cancel is what ends it
                   // here, and it must not store anything either.
                   EXPECT_TRUE(dialog->isVisible());
                   click(kNewSupplierCancel, dialog);
               });
    EXPECT_EQ(said, QStringList{ui::kRequiredMissingMessage});
    EXPECT_EQ(value(QStringLiteral("select count(*) from BESZALLITO")).toInt(), before);
}

// One way a supplier can be in use. The statement in `use` takes the supplier as :S and may take
// the product as :K; `refusal` is the full text expected after the question.
struct InUseCase : NamedCase {
    const char* use;  // what names the supplier
    const char* refusal;
};

// The fixture is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SupplierInUse : public SupplierEditorTest, public ::testing::WithParamInterface<InUseCase> {};

TEST_P(SupplierInUse, IsRefusedWithTheReasonAndStays) {
    editor->show();
    const int supplier = addSupplier("Pék Bt.");
    // Both values are passed for either statement, although the voucher insert uses :S alone. The
    // row is written behind the editor's back, so the refusal can't come from anything the editor
    // did itself.
    exec(QString::fromLatin1(GetParam().use), {{"S", supplier}, {"K", cola}});
    EXPECT_EQ(deleteCurrentSupplier(), QStringList{QString::fromUtf8(GetParam().refusal)});
    EXPECT_EQ(value(QStringLiteral("select count(*) from BESZALLITO where AZON = :S"), {{"S", supplier}}).toInt(), 1);
}

const InUseCase kUses[] = {
    {{"Voucher"},
     "insert into BEVJEGY (AZON, BESZALLITOAZON, RAKTARAZON, AKTIV) values (gen_id(GEN_BEVJEGY_AZON, 1), :S, 1, 'T')",
     "A szállítót nem lehet törölni, mert bevételezési jegy tartozik hozzá!"},
    {{"Product"},
     "update KAJA set BESZALLITOAZON = :S where AZON = :K",
     "A szállítót nem lehet törölni, mert termék tartozik hozzá!"},
};
INSTANTIATE_TEST_SUITE_P(Suppliers, SupplierInUse, ::testing::ValuesIn(kUses), CaseName());

TEST_F(SupplierEditorTest, ASupplierInNoUseGoesWithItsProductList) {
    editor->show();
    const int supplier = addSupplier("Pék Bt.");
    // A line on the supplier's own list does not count as use, unlike a product whose
    // BESZALLITOAZON names the supplier. The line is put there so that the deletion has something
    // to take along.
    call(QStringLiteral("PROC_KAJABESZALLITO_BESZURAS"),
         {{"BESZALLITOAZON", supplier}, {"KAJAAZON", cola}, {"BESZERAR", productstest::dec("90")}, {"ALKAZON", anna}});
    EXPECT_TRUE(deleteCurrentSupplier().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BESZALLITO where AZON = :S"), {{"S", supplier}}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from KAJABESZALLITO where BESZALLITOAZON = :S"), {{"S", supplier}})
                  .toInt(),
              0);
}

TEST_F(SupplierEditorTest, AScannedProductGoesOnTheListWithItsPriceAndNoQuantity) {
    editor->show();
    const int supplier = addSupplier("Pék Bt.");
    whileModal([this] { click(kSupplierAddProduct, editor); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   auto* code = widget<QLineEdit>(kSupplierProductCode, dialog);
                   // The three Ö have to be read as zeros: 5999ÖÖÖ000035 becomes 5999000000035,
                   // the barcode of the product made in SetUp.
                   settingstest::typeInto(code, QStringLiteral("5999ÖÖÖ000035"));
                   // Return ends the code. The field emptying is the sign that the product was
                   // accepted, and only then is the price entered.
                   QTest::keyClick(code, Qt::Key_Return);
                   EXPECT_TRUE(code->text().isEmpty());
                   // The price is typed with a decimal comma and is expected in the table as
                   // 123.5. The quantity is never typed, which is why 0 is expected for it.
                   settingstest::typeInto(widget<QLineEdit>(kSupplierProductPrice, dialog), "123,5");
                   click(kSupplierProductOk, dialog);
               });
    const testsupport::Row line = row(QStringLiteral("select KAJAAZON, BESZERAR, BESZERMENNY from KAJABESZALLITO "
                                                     "where BESZALLITOAZON = :S"),
                                      {{"S", supplier}});
    EXPECT_EQ(line.value("KAJAAZON").toInt(), cola);
    // Rescaling to a fixed number of decimals makes the text comparison independent of the scale
    // the column keeps.
    EXPECT_EQ(line.value("BESZERAR").value<db::Decimal>().rescaled(1).toString(), "123.5");
    EXPECT_EQ(line.value("BESZERMENNY").value<db::Decimal>().rescaled(0).toString(), "0");
    // The editor's own dataset must show the line too, so the list on screen has followed the
    // insert.
    EXPECT_EQ(ds("Kajabeszallito").recordCount(), 1);
}

TEST_F(SupplierEditorTest, AnUnknownBarcodeIsRefusedAndKeepsTheProduct) {
    editor->show();
    addSupplier("Pék Bt.");
    QStringList said;
    whileModal([this] { click(kSupplierAddProduct, editor); },
               [&] {
                   auto* dialog = QApplication::activeModalWidget();
                   auto* code = widget<QLineEdit>(kSupplierProductCode, dialog);
                   // The fixture's product has another barcode, so this one finds nothing.
                   settingstest::typeInto(code, QStringLiteral("1111111111111"));
                   ui::Messages::clearShown();
                   QTest::keyClick(code, Qt::Key_Return);
                   said = ui::Messages::shownTexts();
                   // Return with an unknown code leaves the dialog open, so it has to be cancelled
                   // for the opening click to come back.
                   click(kSupplierProductCancel, dialog);
               });
    EXPECT_EQ(said, QStringList{QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!")});
}

TEST_F(SupplierEditorTest, AutoBevetelezesSwitchesTheAutomaticLine) {
    editor->show();
    auto* product = widget<ui::DBLookupComboBox>(kSupplierAutoProduct, editor);
    // No supplier is added in this test, so the editor stands on supplier 1, whose automatic line
    // starts switched off.
    EXPECT_FALSE(product->isEnabled());
    click(kSupplierAutoLine, editor);
    EXPECT_TRUE(product->isEnabled());
    EXPECT_TRUE(widget<ui::DBEdit>(kSupplierAutoQuantity, editor)->isEnabled());
    click(kSupplierExit, editor);
    // The flag is read from the table after the editor is left, so this checks the stored value
    // and not just the state of the box.
    EXPECT_EQ(value(QStringLiteral("select AUTOBEVETELEZKAJA from BESZALLITO where AZON = 1")).toString(), "T");
}

}  // namespace
