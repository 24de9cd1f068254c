// The goods receipt and the supplier editor in the started front desk: the main window's "B"
// clears what this operator left pending and opens the receipt, "Beszállító" opens the
// supplier editor, the stock window's "Bevételez" and the receipt's "M" reach theirs, and "M"
// follows the rights of "Beszállító"; the product tools "+", "M" and "K" reach theirs, "+" and "M"
// following the rights of "Termékek".
#include "core/CodeFieldRegistry.h"
#include "core/FrontDeskTabs.h"
#include "database/Dataset.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "frontdesk/products/Kajabevetelezes.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;

namespace {

// The goods receipt's controls, by their designer names.
constexpr char kReceiptSupplierEditor[] = "BitBtn5";
constexpr char kReceiptNewProduct[] = "BitBtn6";
constexpr char kReceiptChangeProduct[] = "BitBtn7";
constexpr char kReceiptSearch[] = "BitBtn8";
constexpr char kReceiptCode[] = "Edit6";
constexpr char kReceiptExit[] = "BitBtn2";

// The stock window's "Bevételez".
constexpr char kStockReceive[] = "BitBtn3";

// The settings tab's "Beszállító".
constexpr char kSettingsSuppliers[] = "BitBtn72";

// Gives each test two products and a second operator, so that one row can be acted on while
// another shows what must stay untouched. Tests click through the real windows and read the
// outcome from closedDialogs, the shown messages and the database.
class GoodsReceiptProgram : public kelvoratest::PreparedFrontDesk {
protected:
    void prepareDatabase() override {
        // Owner of the pending line that the first test expects to survive.
        other = frontdesktest::addOperator(harness(), {{"NEV", "Másik Márta"}});
        // The procedure's AZONOSITO result is the new product's key, which the later statements
        // use as KAJAAZON or AZON. The barcode given here is the one the last test feeds to the
        // code field.
        product = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Kóla"},
                                              {"EAN", "5999000000017"},
                                              {"AFAKULCSAZON", 6},
                                              {"KAJACSOPAZON", 1},
                                              {"MERTEKEAZON", 1},
                                              {"AR", 500},
                                              {"BESZERAR", 300},
                                              {"ALKAZON", 1}})["AZONOSITO"]
                      .toInt();
        // No test marks this product with BEVETELEZESNEL, which makes it the one the receipt's
        // list must leave out.
        second = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Víz"},
                                             {"EAN", "5999000000024"},
                                             {"AFAKULCSAZON", 6},
                                             {"KAJACSOPAZON", 1},
                                             {"MERTEKEAZON", 1},
                                             {"AR", 200},
                                             {"BESZERAR", 100},
                                             {"ALKAZON", 1}})["AZONOSITO"]
                     .toInt();
    }
    // Rescaling to no decimals makes the text independent of the column's scale: a stored 7.00
    // compares equal to "7".
    QString pending(int kaja) {
        return value("select BESZERMENNY from RAKTARKESZLET where RAKTARAZON = 1 and KAJAAZON = :K", {{"K", kaja}})
            .value<db::Decimal>()
            .rescaled(0)
            .toString();
    }
    int other = 0, product = 0, second = 0;
};

// Both products need a RAKTARKESZLET row under RAKTARAZON 1 before the updates, since an update
// without a match changes nothing. Reading 7 back for the second product confirms that its row was
// there.
TEST_F(GoodsReceiptProgram, MainWindowsBClearsThisOperatorsPendingLinesAndOpensTheReceipt) {
    exec("update RAKTARKESZLET set BESZERMENNY = 4, BESZERALKAZON = :O where RAKTARAZON = 1 and KAJAAZON = :K",
         {{"O", op}, {"K", product}});
    // A different operator and a different quantity tell clearing by operator from clearing
    // everything: 4 must become 0 while 7 stays 7.
    exec("update RAKTARKESZLET set BESZERMENNY = 7, BESZERALKAZON = :O where RAKTARAZON = 1 and KAJAAZON = :K",
         {{"O", other}, {"K", second}});
    clickOnTab(TabFomenu, "BitBtn62");
    // Comparing with a one-name list checks the window and also that no second dialog came up.
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Kajabevetelezes")});
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(pending(product), "0");
    EXPECT_EQ(pending(second), "7");
}

// The same button carries the right that the receipt's "M" depends on, as a later test shows by
// disabling it.
TEST_F(GoodsReceiptProgram, SettingsTabsBeszallitoOpensTheSupplierEditor) {
    clickOnTab(TabBeallitasok, kSettingsSuppliers);
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Beszallitomodosit")});
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
}

// The stock window is shown directly, not through the main window, so the receipt is the only name
// expected in closedDialogs.
TEST_F(GoodsReceiptProgram, StockWindowsBevetelezOpensTheReceipt) {
    auto* stock = window<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
    stock->SetStockView(QStringLiteral("Raktár"));
    stock->show();
    click(kStockReceive, stock);
    stock->hide();
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Kajabevetelezes")});
}

// The right is represented by the enabled state of the settings tab's button. The receipt stays
// open while that state changes, so the check has to happen at each click and not once at opening.
TEST_F(GoodsReceiptProgram, ReceiptsMOpensTheSupplierEditorWhileBeszallitoIsAllowed) {
    auto* receipt = window<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"));
    receipt->show();
    click(kReceiptSupplierEditor, receipt);
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Beszallitomodosit")});
    frontdesktest::TabPage(form, TabBeallitasok)->findChild<QPushButton*>(kSettingsSuppliers)->setEnabled(false);
    // Without this, a message from the first click could be mistaken for the refusal expected from
    // the second.
    ui::Messages::clearShown();
    click(kReceiptSupplierEditor, receipt);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kNoRightMessage});
    // The list was not cleared after the first click, so a size still at 1 means the refused click
    // opened nothing.
    EXPECT_EQ(closedDialogs.size(), 1);
    receipt->hide();
}

// One product tool of the receipt: the window it opens while "Termékek" is allowed, and whether
// it is refused without that right.
struct ProductToolCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* button;
    const char* opens;
    // When false, the tool must open the same window again after the right is taken away.
    bool followsProductRight;
};

// Keeping the parameter in a subclass lets the plain tests of the base fixture run once instead of
// once for each tool.
class GoodsReceiptProductTools : public GoodsReceiptProgram, public ::testing::WithParamInterface<ProductToolCase> {};

TEST_P(GoodsReceiptProductTools, OpenTheirWindowAndFollowTheProductRight) {
    const ProductToolCase& c = GetParam();
    // The receipt lists products marked 'T', and prepareDatabase sets no mark, so this gives the
    // tools a product row to work on.
    exec("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K", {{"K", product}});
    auto* receipt = window<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"));
    receipt->show();
    click(QString::fromLatin1(c.button), receipt);
    EXPECT_EQ(closedDialogs, QStringList{QString::fromLatin1(c.opens)});
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    frontdesktest::TabPage(form, TabBeallitasok)
        ->findChild<QPushButton*>(QStringLiteral("BitBtn65"))
        ->setEnabled(false);
    // Emptied so that the second click is judged alone. The messages need no such step, having
    // just been checked to be empty.
    closedDialogs.clear();
    click(QString::fromLatin1(c.button), receipt);
    if (c.followsProductRight) {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kNoRightMessage});
        EXPECT_TRUE(closedDialogs.isEmpty());
    } else {
        // For "Search" the expected list is Keres after both clicks, with the product button
        // enabled and then disabled.
        EXPECT_EQ(closedDialogs, QStringList{QString::fromLatin1(c.opens)});
    }
    // The window's product list is still the goods receipt's own.
    EXPECT_TRUE(
        program->dm().dataset(QStringLiteral("Raktarkeszlet")).sql().contains(QStringLiteral("Bevetelezesnel")));
    receipt->hide();
}

// Each row runs as its own test on a newly prepared fixture, so the button disabled in one case
// does not affect the next.
const ProductToolCase kProductTools[] = {
    {"NewProduct", kReceiptNewProduct, "Kajafelvetel", true},
    {"ChangeProduct", kReceiptChangeProduct, "Kajamodosit", true},
    {"Search", kReceiptSearch, "Keres", false},
};
INSTANTIATE_TEST_SUITE_P(GoodsReceipt, GoodsReceiptProductTools, ::testing::ValuesIn(kProductTools),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoodsReceiptProgram, TheReceiptOffersOnlyProductsMarkedForItAndGivesTheListBackOnLeaving) {
    exec("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K", {{"K", product}});
    // The data module's own dataset, which the receipt also uses: its statement is replaced while
    // the receipt is open and must be back afterwards for other windows.
    db::Dataset& stock = program->dm().dataset(QStringLiteral("Raktarkeszlet"));
    // Has to be taken before show(); afterwards it would hold the receipt's statement and the last
    // comparison would prove nothing.
    const QString before = stock.sql();
    auto* receipt = window<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"));
    receipt->show();
    // Finding the marked product first shows that the list has rows, so the failed search for the
    // other one is not merely due to an empty list.
    EXPECT_TRUE(stock.locate(QStringLiteral("KAJAAZON"), product));
    EXPECT_FALSE(stock.locate(QStringLiteral("KAJAAZON"), second));
    // Leaves through the exit button instead of hide(), because giving the list back is part of
    // what leaving is expected to do.
    click(kReceiptExit, receipt);
    EXPECT_FALSE(receipt->isVisible());
    EXPECT_EQ(stock.sql(), before);
}

TEST_F(GoodsReceiptProgram, ABarcodeReadIntoTheReceiptsCodeFieldOpensTheLineDialog) {
    // The scanned product must be among those the receipt offers for its barcode to lead to a
    // line.
    exec("update KAJA set BEVETELEZESNEL = 'T' where AZON = :K", {{"K", product}});
    auto* receipt = window<TKajabevetelezes>(QStringLiteral("Kajabevetelezes"));
    receipt->show();
    auto* code = widget<QLineEdit>(kReceiptCode, receipt);
    // The barcode goes to whichever code field has the focus, so the window is activated, the
    // field focused and the events processed before anything is delivered.
    receipt->activateWindow();
    code->setFocus();
    QCoreApplication::processEvents();
    // A false result means no focused field took the barcode, and the checks below would then say
    // nothing about the receipt.
    ASSERT_TRUE(CodeFieldRegistry::shared().deliverToFocused(QStringLiteral("5999000000017")));
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Kajabevetmennyiseg")});
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    // The field must be empty again, or the next barcode could be joined to this one.
    EXPECT_TRUE(code->text().isEmpty());
    receipt->hide();
}

}  // namespace
