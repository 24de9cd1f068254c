// What the "Beállítások" tab decides itself: the rights registration's question and caption,
// the declaration document, and the product and stock views around the pre-order list.
#include "frontdesk/settings/SettingsTabActions.h"
#include "report/PreparedReport.h"
#include "tests/frontdesk/settings/SettingsFixture.h"
#include "tests/report/ReportTestUtil.h"

#include <stdexcept>

using namespace kelvora;

namespace {

// Rows are written straight into the tables and then read back through the data module's datasets,
// so each test sees what the view's SQL lets through.
class SettingsTabActionsTest : public settingstest::SettingsTest {
protected:
    // A product with its stock row in warehouse 1.
    int stocked(const char* name, int group, const char* finished, const char* forSale) {
        // The flags are stored as the texts "T" and "F". The key that insert returns ties the
        // stock row below to this product.
        const int product = insert("KAJA", {{"MEGNEV", name},
                                            {"AFAKULCSAZON", 6},
                                            {"KAJAGYPOSZTAZON", 1},
                                            {"AKTIV", "T"},
                                            {"KAJACSOPAZON", group},
                                            {"KESZTERMEK", finished},
                                            {"ELADASNAL", forSale}});
        // Both rows are active and the warehouse is fixed, so when a product is missing from a
        // view the cause is its group or one of its two flags.
        insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", product}, {"AKTIV", "T"}});
        return product;
    }
    // Without fetchAll the loop would cover only the rows read so far, which for a freshly opened
    // view can be a single one.
    QStringList names(const char* dataset) {
        db::Dataset& d = ds(dataset);
        QStringList out;
        const int column = d.fieldIndex(QStringLiteral("MEGNEV"));
        d.fetchAll();
        for (int r = 0; r < d.recordCount(); ++r) out << d.value(r, column).toString();
        return out;
    }
};

// The answer has to be queued before the call that asks. On No the function returns false and
// never runs the callback.
TEST_F(SettingsTabActionsTest, RightsRegistrationAskedNoDoesNothing) {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Recepció - 1.0"));
    bool rebuilt = false;
    ui::Messages::queueAnswer(ui::Answer::No);
    EXPECT_FALSE(RegisterRightsCatalogue(mainWindow, [&] { rebuilt = true; }));
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban elindítja a jog feltöltést?")});
}

// The callback reads the window title while the registration is running, which is the only moment
// the temporary caption can be seen.
TEST_F(SettingsTabActionsTest, RightsRegistrationCaptionsTheMainWindowWhileItRunsAndPutsItsCaptionBack) {
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Recepció - 1.0"));
    QString during;
    ui::Messages::queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(RegisterRightsCatalogue(mainWindow, [&] { during = mainWindow.windowTitle(); }));
    EXPECT_EQ(during, QStringLiteral("Vellomar"));
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Recepció - 1.0"));

    // The second round needs an answer of its own. Here the work throws: the exception must reach
    // the caller, and the old caption must be back all the same.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    EXPECT_THROW(RegisterRightsCatalogue(mainWindow, [] { throw std::runtime_error("lost connection"); }),
                 std::runtime_error);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Recepció - 1.0"));
}

TEST_F(SettingsTabActionsTest, DeclarationIsOneA4PageOfFixedText) {
    QStringList warnings;
    const report::PreparedReport declaration = PrepareDeclaration(&warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    ASSERT_EQ(declaration.pageCount(), 1);
    // A4 is 210 by 297 mm. PDF sizes are commonly whole points, where 595 by 842 gives about 209.9
    // by 297.0 mm, hence the tolerance of 1 mm.
    const QSizeF size = reporttest::pdfPageSizeMm(declaration);
    EXPECT_NEAR(size.width(), 210, 1);
    EXPECT_NEAR(size.height(), 297, 1);
    const QString text = reporttest::squeeze(reporttest::pdfText(declaration));
    EXPECT_TRUE(text.contains(QStringLiteral("NYILATKOZAT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nemzeti Adó- és Vámhivatal részére"))) << text.toStdString();
    EXPECT_TRUE(reporttest::compact(text).contains(QStringLiteral("sorszámmal"))) << text.toStdString();
}

// While the pre-order list is shown the stock holds only finished products offered for sale;
// once it is closed, every active product of the warehouse outside group 3 again.
TEST_F(SettingsTabActionsTest, PreOrderListWorksOnFinishedProductsForSaleAndLeavesTheWholeStockAfter) {
    // One product passes every condition and the others fail by different ones: Liszt is neither
    // finished nor for sale, the sandwich is finished but not for sale, and the hidden box has
    // both flags but sits in group 3.
    stocked("Dobostorta", 1, "T", "T");
    stocked("Liszt", 1, "F", "F");
    stocked("Szendvics gyártáshoz", 1, "T", "F");
    stocked("Rejtett doboz", 3, "T", "T");
    ds("Raktar").open();
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
    QStringList during, productsDuring;
    // The names are collected inside the callback because the stock view gets another SQL as soon
    // as it returns.
    ShowWithPreOrderViews(*dm, [&] {
        during = names("Raktarkeszlet");
        productsDuring = names("Kaja");
    });
    EXPECT_TRUE(during.contains(QStringLiteral("Dobostorta")));
    for (const char* hidden : {"Liszt", "Szendvics gyártáshoz", "Rejtett doboz"})
        EXPECT_FALSE(during.contains(QString::fromUtf8(hidden))) << hidden;
    // The product view is wider than the stock view: Liszt is listed although it is neither
    // finished nor for sale, and only group 3 is kept out.
    EXPECT_TRUE(productsDuring.contains(QStringLiteral("Liszt")));
    EXPECT_FALSE(productsDuring.contains(QStringLiteral("Rejtett doboz")));

    const QStringList after = names("Raktarkeszlet");
    for (const char* shown : {"Dobostorta", "Liszt", "Szendvics gyártáshoz"})
        EXPECT_TRUE(after.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(after.contains(QStringLiteral("Rejtett doboz")));
    // Only the stock goes back to a wider query; the product view stays on its pre-order SQL.
    EXPECT_EQ(ds("Raktarkeszlet").sql(), AfterPreOrderStockSql());
    EXPECT_EQ(ds("Kaja").sql(), PreOrderProductSql());
}

// The views are opened, not read whole: the lists showing them read as they scroll.
TEST_F(SettingsTabActionsTest, PreOrderViewsReadNoRowBeyondTheFirst) {
    for (const char* name : {"Dobostorta", "Rétes", "Pogácsa", "Kifli"}) stocked(name, 1, "T", "T");
    ds("Raktar").open();
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
    // Starting from -1 keeps a callback that never ran from passing as a count.
    int productsDuring = -1, stockDuring = -1;
    ShowWithPreOrderViews(*dm, [&] {
        productsDuring = ds("Kaja").recordCount();
        stockDuring = ds("Raktarkeszlet").recordCount();
    });
    EXPECT_EQ(productsDuring, 1);
    EXPECT_EQ(stockDuring, 1);
    EXPECT_EQ(ds("Kaja").recordCount(), 1);
    EXPECT_EQ(ds("Raktarkeszlet").recordCount(), 1);
    // names() fetches the rest, which shows that the count of 1 meant rows not yet read and not
    // rows filtered out.
    EXPECT_TRUE(names("Kaja").contains(QStringLiteral("Kifli")));
}

// Liszt is neither finished nor for sale, so finding it after the exception proves that the stock
// view was widened again and can be read.
TEST_F(SettingsTabActionsTest, PreOrderListThatFailsStillLeavesTheWholeStock) {
    stocked("Liszt", 1, "F", "F");
    ds("Raktar").open();
    ASSERT_TRUE(ds("Raktar").locate(QStringLiteral("AZON"), 1));
    EXPECT_THROW(ShowWithPreOrderViews(*dm, [] { throw std::runtime_error("window failed"); }), std::runtime_error);
    EXPECT_EQ(ds("Raktarkeszlet").sql(), AfterPreOrderStockSql());
    EXPECT_TRUE(names("Raktarkeszlet").contains(QStringLiteral("Liszt")));
}

}  // namespace
