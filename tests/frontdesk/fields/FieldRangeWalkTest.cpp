// The count fields of the product and stock windows given what a desk meets where a count
// belongs: a product barcode scanned with its Enter, an EAN-8 code, one piece past the highest
// count. Each is refused by the field's caption, once, with the text kept and neither the stock
// row, the products, the stock movements, the recipe nor the extra barcodes touched; a count in
// range is stored exactly as shown.
#include "database/Decimal.h"
#include "frontdesk/products/Kajamodosit.h"
#include "frontdesk/products/Szekrenybeki.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/products/Szekrenykeszletmodosit.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/fields/WalkProducts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

using namespace kelvora;
using testsupport::NamedCase;

namespace {

// The product editor's controls, by their designer names.
constexpr char kWalkEditorRecipeRefresh[] = "BitBtn9";
constexpr char kWalkEditorNewProduct[] = "BitBtn1";
constexpr char kWalkEditorAddRecipeLine[] = "BitBtn20";
constexpr char kWalkEditorAddBarcode[] = "BitBtn15";
constexpr char kWalkEditorQuantity[] = "DBEdit15";
constexpr char kWalkEditorCounted[] = "DBEdit17";
constexpr char kWalkEditorOpened[] = "DBEdit18";
constexpr char kWalkEditorMinimum[] = "DBEdit20";
constexpr char kWalkEditorBoxContent[] = "DBEdit6";
constexpr char kWalkEditorPackaging[] = "DBEdit21";

// Its new product, recipe line and extra barcode dialogs share their OK and cancel buttons' names.
constexpr char kWalkAddOk[] = "BitBtn1";
constexpr char kWalkAddCancel[] = "BitBtn2";
constexpr char kWalkNewProductName[] = "Edit1";
constexpr char kWalkNewProductSaleQuantity[] = "Edit5";
constexpr char kWalkNewProductBox[] = "Edit6";
constexpr char kWalkNewProductWeight[] = "Edit7";
constexpr char kWalkRecipeLineQuantity[] = "Edit1";
constexpr char kWalkBarcodeName[] = "Edit1";
constexpr char kWalkBarcodeCode[] = "Edit3";
constexpr char kWalkBarcodeQuantity[] = "Edit4";

// The stock browser's, and its correction and move dialogs' (named alike).
constexpr char kWalkStockMoveEmptyToo[] = "CheckBox1";
constexpr char kWalkStockChange[] = "BitBtn8";
constexpr char kWalkStockMove[] = "BitBtn1";
constexpr char kWalkCountQuantity[] = "Edit1";
constexpr char kWalkCountOk[] = "BitBtn1";

// Where the count is typed: the product editor's stock fields, its new product, recipe line or
// extra barcode, the stock correction dialog or the move dialog (both opened from the stock
// browser).
enum class CountWindow { ProductEditor, NewProduct, RecipeLine, ExtraBarcode, StockCorrection, StockMove };

struct CountCase : NamedCase {
    CountWindow window;
    const char* field;
    const char* typed;
    bool enter;           // a scanner ends the code with Enter; otherwise the field is left or OK pressed
    const char* caption;  // empty: taken
    const char* stock;    // taken: warehouse 1's stock afterwards, as the field shows it
};

// The front desk's own windows, declared and connected as the program does it, on a desk with
// a second warehouse ("Pult") and Kóla, 10 pieces in warehouse 1 and 2 at the counter.
class FieldRangeWalk : public frontdesktest::FrontDeskGuiTest, public ::testing::WithParamInterface<CountCase> {
protected:
    void prepareDatabase() override {
        counter = insert(QStringLiteral("RAKTAR"), {{"MEGNEV", "Pult"}, {"AKTIV", "T"}});
        cola = fieldstest::addProduct(harness(), op, QStringLiteral("Kóla"), QStringLiteral("5999000000011"), 400, 50);
        // Kóla is offered as a recipe's ingredient too.
        exec(QStringLiteral("update KAJA set KALKULACIONAL = 'T' where AZON = :K"), {{"K", cola}});
        exec(QStringLiteral("update RAKTARKESZLET set MENNYISEG = iif(RAKTARAZON = 1, 10, 2), AR = 400 "
                            "where KAJAAZON = :K"),
             {{"K", cola}});
    }
    void SetUp() override {
        FrontDeskGuiTest::SetUp();
        for (const char* name : {"Egyseg", "Raktar", "Raktar2", "Kaja"}) ds(name).open();
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Raktar2").locate(QStringLiteral("AZON"), counter);
    }
    db::Dataset& ds(const char* name) { return dm->dataset(QString::fromLatin1(name)); }
    QString stockOf(int warehouse) {
        return value(QStringLiteral("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R"),
                     {{"K", cola}, {"R", warehouse}})
            .value<db::Decimal>()
            .rescaled(0)
            .toString();
    }
    // A person's typing: key events carrying the text.
    static void typeCountInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Kóla's row and stock rows, every product, stock movement, recipe line and extra barcode, as
    // the database holds them.
    QString held() {
        QStringList parts;
        for (const testsupport::Row& r :
             rows(QStringLiteral("select * from RAKTARKESZLET where KAJAAZON = :K order by AZON"), {{"K", cola}}) +
                 rows(QStringLiteral("select * from KAJA where AZON = :K"), {{"K", cola}}))
            for (auto it = r.constBegin(); it != r.constEnd(); ++it)
                parts << it.key() + QLatin1Char('=') +
                             (it.value().userType() == qMetaTypeId<db::Decimal>()
                                  ? it.value().value<db::Decimal>().toString()
                                  : it.value().toString());
        parts << QStringLiteral("KTORZS=%1").arg(count(QStringLiteral("KTORZS")));
        parts << QStringLiteral("KAJATURMIX=%1").arg(count(QStringLiteral("KAJATURMIX")));
        parts << QStringLiteral("KAJAEANOK=%1").arg(count(QStringLiteral("KAJAEANOK")));
        parts << QStringLiteral("KAJA=%1").arg(count(QStringLiteral("KAJA")));
        return parts.join(QLatin1Char(' '));
    }

    // The count typed into its window as a person does it; what the field then shows and
    // whether its window stayed open.
    struct Typed {
        QString text;
        bool open = false;
    };
    Typed typeCount(const CountCase& c) {
        Typed out;
        const QString typed = QString::fromLatin1(c.typed);
        if (c.window != CountWindow::StockCorrection && c.window != CountWindow::StockMove) {
            auto* editor = windows->get<TKajamodosit>(QStringLiteral("Kajamodosit"));
            editor->show();
            EXPECT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), cola));
            click(kWalkEditorRecipeRefresh, editor);  // "F"
            ui::Messages::clearShown();
            if (c.window != CountWindow::ProductEditor) {
                // "+" of the products, of the recipe or of the extra barcodes: the new row's dialog.
                const bool product = c.window == CountWindow::NewProduct;
                const bool recipe = c.window == CountWindow::RecipeLine;
                auto* add = windows->get<QDialog>(QString::fromLatin1(
                    product ? "Kajafelvetel" : (recipe ? "Kajaturmixfelvetel" : "Kajaeanokfelvetel")));
                const QString opener = QString::fromLatin1(
                    product ? kWalkEditorNewProduct : (recipe ? kWalkEditorAddRecipeLine : kWalkEditorAddBarcode));
                whileModal([&] { click(opener, editor); },
                           [&] {
                               if (recipe) {
                                   EXPECT_TRUE(ds("Kaja").locate(QStringLiteral("AZON"), cola));
                               } else if (product) {
                                   widget<QLineEdit>(kWalkNewProductName, add)->setText(QStringLiteral("Banán"));
                               } else {
                                   widget<QLineEdit>(kWalkBarcodeName, add)->setText(QStringLiteral("Kóla hatos"));
                                   widget<QLineEdit>(kWalkBarcodeCode, add)->setText(QStringLiteral("20000015"));
                               }
                               auto* field = widget<QLineEdit>(QString::fromLatin1(c.field), add);
                               typeCountInto(field, typed);
                               click(kWalkAddOk, add);
                               out = {field->text(), add->isVisible()};
                               if (add->isVisible()) click(kWalkAddCancel, add);
                           });
                editor->hide();
                return out;
            }
            auto* field = widget<QLineEdit>(QString::fromLatin1(c.field), editor);
            typeCountInto(field, typed);
            if (c.enter) {
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(field, &left);
            }
            out = {field->text(), editor->isVisible()};
            editor->hide();
            return out;
        }
        auto* browser = windows->get<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
        browser->SetStockView(QStringLiteral("Raktár"));
        browser->show();
        // "0 és -": a move past the stock is let through, so that only the count's room refuses.
        widget<QCheckBox>(kWalkStockMoveEmptyToo, browser)->setChecked(true);
        EXPECT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
        EXPECT_TRUE(ds("Raktarkeszlet2").locate(QStringLiteral("KAJAAZON"), cola));
        ui::Messages::clearShown();
        const bool correction = c.window == CountWindow::StockCorrection;
        whileModal([&] { click(QString::fromLatin1(correction ? kWalkStockChange : kWalkStockMove), browser); },
                   [&] {
                       QDialog* dialog = correction ? static_cast<QDialog*>(windows->get<TSzekrenykeszletmodosit>(
                                                          QStringLiteral("Szekrenykeszletmodosit")))
                                                    : windows->get<TSzekrenybeki>(QStringLiteral("Szekrenybeki"));
                       auto* field = widget<QLineEdit>(QString::fromLatin1(c.field), dialog);
                       typeCountInto(field, typed);
                       if (c.enter)
                           QTest::keyClick(field, Qt::Key_Return);
                       else
                           click(kWalkCountOk, dialog);
                       out = {field->text(), dialog->isVisible()};
                       if (dialog->isVisible()) dialog->reject();
                   });
        browser->hide();
        return out;
    }

    int cola = 0, counter = 0;
};

TEST_P(FieldRangeWalk, ACountBeyondItsRoomIsRefusedByNameAndOneInRangeStoredAsShown) {
    const CountCase& c = GetParam();
    const QString before = held();
    const Typed typed = typeCount(c);
    if (*c.caption) {
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(shownTexts().first().contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.caption))))
            << shownTexts().first().toStdString() << " of " << shownTexts().size();
        EXPECT_EQ(typed.text, QString::fromLatin1(c.typed));
        EXPECT_TRUE(typed.open);
        EXPECT_EQ(held(), before);
    } else {
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
        EXPECT_EQ(stockOf(1), QString::fromLatin1(c.stock));
        // What is stored reads back as it was shown.
        if (c.window == CountWindow::ProductEditor) {
            EXPECT_EQ(typed.text, QString::fromLatin1(c.stock));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FieldRangeWalk,
    ::testing::Values(
        CountCase{{"EditorStockScanned"},
                  CountWindow::ProductEditor,
                  kWalkEditorQuantity,
                  "5990000000013",
                  true,
                  "Mennyiség",
                  ""},
        CountCase{{"EditorStockOnePastTheMost"},
                  CountWindow::ProductEditor,
                  kWalkEditorQuantity,
                  "1000000",
                  false,
                  "Mennyiség",
                  ""},
        CountCase{
            {"EditorStockHighest"}, CountWindow::ProductEditor, kWalkEditorQuantity, "999999", true, "", "999999"},
        CountCase{{"EditorCountedScanned"},
                  CountWindow::ProductEditor,
                  kWalkEditorCounted,
                  "5990000000013",
                  true,
                  "Leltárkor",
                  ""},
        CountCase{
            {"EditorOpenedEan8"}, CountWindow::ProductEditor, kWalkEditorOpened, "59900013", false, "Kibontva", ""},
        CountCase{{"EditorMinimumScanned"},
                  CountWindow::ProductEditor,
                  kWalkEditorMinimum,
                  "5990000000013",
                  true,
                  "Min.készlet",
                  ""},
        CountCase{{"RecipeLineScanned"},
                  CountWindow::RecipeLine,
                  kWalkRecipeLineQuantity,
                  "5990000000013",
                  false,
                  "Mennyiség",
                  ""},
        CountCase{
            {"EditorBoxEan8"}, CountWindow::ProductEditor, kWalkEditorBoxContent, "59900013", true, "Dobozban", ""},
        CountCase{{"EditorPackagingEan8"},
                  CountWindow::ProductEditor,
                  kWalkEditorPackaging,
                  "59900013",
                  true,
                  "Kiszerelés",
                  ""},
        CountCase{
            {"NewProductBoxEan8"}, CountWindow::NewProduct, kWalkNewProductBox, "59900013", false, "Dobozban", ""},
        CountCase{{"NewProductWeightOnePastTheMost"},
                  CountWindow::NewProduct,
                  kWalkNewProductWeight,
                  "1000000",
                  false,
                  "Súly",
                  ""},
        CountCase{{"NewProductSaleUnitEan8"},
                  CountWindow::NewProduct,
                  kWalkNewProductSaleQuantity,
                  "59900013",
                  false,
                  "Eladási mennyiség",
                  ""},
        CountCase{{"PackEan8"}, CountWindow::ExtraBarcode, kWalkBarcodeQuantity, "59900013", false, "Mennyiség", ""},
        CountCase{
            {"CorrectionEan8"}, CountWindow::StockCorrection, kWalkCountQuantity, "59900013", false, "Mennyiség", ""},
        CountCase{
            {"CorrectionHighest"}, CountWindow::StockCorrection, kWalkCountQuantity, "999999", false, "", "999999"},
        CountCase{{"MoveEan8"}, CountWindow::StockMove, kWalkCountQuantity, "59900013", false, "Mennyiség", ""},
        CountCase{{"MoveInRange"}, CountWindow::StockMove, kWalkCountQuantity, "3", false, "", "7"}),
    testsupport::CaseName());

}  // namespace
