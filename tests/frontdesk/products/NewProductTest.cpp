// The new-product dialog on a real database: what "OK" writes, the box unit, what the
// dialog keeps between showings, the warnings of a name or barcode in use, the barcode's
// normalisation and the refusals that keep the dialog open.
#include "frontdesk/products/KajafelvetelUnit.h"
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

class NewProductTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajafelvetel"), [this, &w] { return new TKajafelvetel(*dm, w); });
        });
        dialog = windows->get<TKajafelvetel>(QStringLiteral("Kajafelvetel"));
    }
    // Shown as the program shows it, typed into, confirmed with "OK".
    int addProduct(const QString& name, const QString& barcode = {}) {
        dialog->show();
        typeInto(dialog->Edit1(), name);
        typeInto(dialog->Edit2(), barcode);
        dialog->BitBtn1()->click();
        return dialog->createdProduct();
    }
    testsupport::Row productRow(int key) {
        return row(QStringLiteral("select * from KAJA where AZON = :K"), {{"K", key}});
    }

    TKajafelvetel* dialog = nullptr;
};

TEST_F(NewProductTest, OkWritesAnActiveProductWithItsStockRowsAndTheListsStandOnIt) {
    ds("Raktarkeszlet").open();
    dialog->show();
    typeInto(dialog->Edit1(), QStringLiteral("Narancslé 0,5 l"));
    typeInto(dialog->Edit2(), QStringLiteral("5990000000017"));
    typeInto(dialog->Edit5(), QStringLiteral("0,5"));
    typeInto(dialog->Edit8(), QStringLiteral("450"));
    typeInto(dialog->Edit9(), QStringLiteral("210,5"));
    typeInto(dialog->Edit10(), QStringLiteral("hűtve"));
    dialog->CheckBox(2)->setChecked(true);    // "Alapanyag"
    dialog->CheckBox(10)->setChecked(false);  // "Kilósár"
    dialog->BitBtn1()->click();

    const int key = dialog->createdProduct();
    ASSERT_GT(key, 0);
    EXPECT_FALSE(dialog->isVisible());
    const auto made = productRow(key);
    EXPECT_EQ(made.value("MEGNEV").toString(), QStringLiteral("Narancslé 0,5 l"));
    EXPECT_EQ(made.value("EAN").toString(), QStringLiteral("5990000000017"));
    EXPECT_EQ(made.value("AKTIV").toString(), "T");
    EXPECT_EQ(made.value("MEGJEGY").toString(), QStringLiteral("hűtve"));
    EXPECT_EQ(made.value("MENNYISEG").value<db::Decimal>(), *db::Decimal::parse("0.5"));
    EXPECT_EQ(made.value("ALAPANYAG").toString(), "T");
    EXPECT_EQ(made.value("KILOSAR").toString(), "F");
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
    EXPECT_EQ(currentKey("Kaja"), key);
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), key);
}

TEST_F(NewProductTest, FirstShowingOffersTheFourthUnitAsTheBox) {
    dialog->show();
    ASSERT_EQ(dialog->ComboBox1()->count(), count(QStringLiteral("MERTEKE")));
    EXPECT_EQ(dialog->ComboBox1()->currentIndex(), 3);
    typeInto(dialog->Edit1(), QStringLiteral("Müzli"));
    dialog->BitBtn1()->click();
    EXPECT_EQ(productRow(dialog->createdProduct()).value("MERTEKEAZON2").toInt(), 4);
}

// The unit is stored by its key, not by its place in the list: units with gaps in their keys
// or listed out of key order still store the unit chosen.
TEST_F(NewProductTest, BoxUnitIsStoredAsTheChosenUnitsKey) {
    exec(QStringLiteral("insert into MERTEKE (AZON, MEGNEV, ROVIDMEGNEV) values (40, 'rekesz', 'rek')"));
    exec(QStringLiteral("delete from MERTEKE where AZON = 2"));
    dialog->show();
    const int at = dialog->ComboBox1()->findText(QStringLiteral("rekesz"));
    ASSERT_GE(at, 0);
    dialog->ComboBox1()->setCurrentIndex(at);
    typeInto(dialog->Edit1(), QStringLiteral("Ásványvíz"));
    dialog->BitBtn1()->click();
    EXPECT_EQ(productRow(dialog->createdProduct()).value("MERTEKEAZON2").toInt(), 40);
}

TEST_F(NewProductTest, SecondShowingKeepsWhatWasTypedAndTheUnitChosen) {
    dialog->show();
    typeInto(dialog->Edit1(), QStringLiteral("Fehérjeszelet"));
    typeInto(dialog->Edit8(), QStringLiteral("690"));
    dialog->CheckBox(9)->setChecked(true);
    dialog->ComboBox1()->setCurrentIndex(dialog->ComboBox1()->findText(QStringLiteral("liter")));
    dialog->BitBtn2()->click();  // "Mégse": nothing written
    EXPECT_EQ(count(QStringLiteral("KAJA")), 0);

    dialog->show();
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("Fehérjeszelet"));
    EXPECT_EQ(dialog->Edit8()->text(), QStringLiteral("690"));
    EXPECT_TRUE(dialog->CheckBox(9)->isChecked());
    EXPECT_EQ(dialog->ComboBox1()->count(), count(QStringLiteral("MERTEKE")));  // each unit once
    EXPECT_EQ(dialog->ComboBox1()->currentText(), QStringLiteral("liter"));
    EXPECT_EQ(dialog->createdProduct(), 0);
}

TEST_F(NewProductTest, NameOrBarcodeInUseIsWarnedOfButStored) {
    product(QStringLiteral("Kóla 0,33"), QStringLiteral("5449000000996"));
    dialog->show();
    typeInto(dialog->Edit1(), QStringLiteral("KÓLA 0,33"));
    dialog->Edit1Exit();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Már van ilyen nevű termék!")});
    ui::Messages::clearShown();
    typeInto(dialog->Edit2(), QStringLiteral("5449000000996"));
    dialog->Edit2Exit();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Kóla 0,33 terméknek ugyanez a vonalkódja!")});
    dialog->BitBtn1()->click();
    EXPECT_EQ(count(QStringLiteral("KAJA"), QStringLiteral("EAN = '5449000000996'")), 2);
}

TEST_F(NewProductTest, InactiveProductsRaiseNoWarning) {
    const int old = product(QStringLiteral("Régi szelet"), QStringLiteral("12345678"));
    exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = :K"), {{"K", old}});
    dialog->show();
    typeInto(dialog->Edit1(), QStringLiteral("Régi szelet"));
    dialog->Edit1Exit();
    typeInto(dialog->Edit2(), QStringLiteral("12345678"));
    dialog->Edit2Exit();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

struct CodeCase : NamedCase {
    const char* typed;
    const char* stored;
    enum Way { EnterKey, F10Key, CardReader, OkAtOnce } way;
};

class BarcodeNormalisationTest : public NewProductTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(BarcodeNormalisationTest, StoresZeroForEveryOWithDiaeresis) {
    const CodeCase& c = GetParam();
    dialog->show();
    typeInto(dialog->Edit1(), QStringLiteral("Termék"));
    typeInto(dialog->Edit2(), QString::fromUtf8(c.typed));
    switch (c.way) {
    case CodeCase::EnterKey: QTest::keyClick(dialog->Edit2(), Qt::Key_Return); break;
    case CodeCase::F10Key: QTest::keyClick(dialog->Edit2(), Qt::Key_F10); break;
    case CodeCase::CardReader: CodeFieldRegistry::shared().dispatch(dialog->Edit2()); break;
    case CodeCase::OkAtOnce: break;
    }
    if (c.way != CodeCase::OkAtOnce) {
        EXPECT_EQ(dialog->Edit2()->text(), QString::fromUtf8(c.stored));
        EXPECT_TRUE(dialog->isVisible()) << "the code key must not confirm the dialog";
    }
    dialog->BitBtn1()->click();
    EXPECT_EQ(productRow(dialog->createdProduct()).value("EAN").toString(), QString::fromUtf8(c.stored));
}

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
    typeInto(dialog->Edit1(), QString());
    dialog->BitBtn1()->click();
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nincs kitöltve minden kötelezendően kitöltendő adat !")});
    EXPECT_TRUE(dialog->isVisible());

    ui::Messages::clearShown();
    typeInto(dialog->Edit1(), QStringLiteral("Banán"));
    typeInto(dialog->Edit8(), QStringLiteral("12a"));
    dialog->BitBtn1()->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("\"12a\" nem érvényes szám!")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Edit1()->text(), QStringLiteral("Banán"));
    EXPECT_EQ(count(QStringLiteral("KAJA")), 0);
}

TEST_F(NewProductTest, AddButtonsWithoutTheirDialogsSayTheyAreNotAvailable) {
    dialog->show();
    for (const char* plus : {"BitBtn3", "BitBtn4"}) {
        ui::Messages::clearShown();
        testsupport::clickButton(dialog, QString::fromLatin1(plus));
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Ez a funkció még nem érhető el.")}) << plus;
    }
}

// The role the product editor and the goods receipt reach: the key of the product made.
TEST_F(NewProductTest, RoleAnswersTheNewProductsKey) {
    NewProductDialog* role = dialog;
    QTimer::singleShot(0, dialog, [this] {
        typeInto(dialog->Edit1(), QStringLiteral("Zabkása"));
        dialog->BitBtn1()->click();
    });
    const int key = role->showNewProduct();
    EXPECT_GT(key, 0);
    EXPECT_EQ(productRow(key).value("MEGNEV").toString(), QStringLiteral("Zabkása"));
}

}  // namespace
