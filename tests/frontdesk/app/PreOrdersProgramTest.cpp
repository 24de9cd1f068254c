// The pre-order list as the started front desk connects it: "Poszt" prints through the
// point-of-sale screen's receipt, once per production post with its mark; "+" saves a new order
// with its deposit through the entry window's "&OK" and prints the deposit receipt; "&E" pays a
// deposit back through the program's deposit dialog; "SM" reaches the template save dialog;
// "&Keres" finds an order and the list stands on it.
#include "core/FrontDeskTabs.h"
#include "core/Keres.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendeleseloleg.h"
#include "frontdesk/preorders/Kajarendelesfelvetel.h"
#include "frontdesk/preorders/Kajarendelesgyartas.h"
#include "frontdesk/preorders/Kajarendelesgyartasmennyiseg.h"
#include "frontdesk/preorders/Kajarendelesmunkalap.h"
#include "frontdesk/preorders/Kajarendelespotegyseg.h"
#include "frontdesk/preorders/Kajasablonmentes.h"
#include "frontdesk/products/Kajaeladas2.h"
#include "shared/DBGrid.h"
#include "shared/RadioGroup.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;

namespace {

// The pre-order list's controls, by their designer names.
constexpr char kOrderListClose[] = "BitBtn1";
constexpr char kOrderListNew[] = "BitBtn2";
constexpr char kOrderListDeposit[] = "BitBtn5";
constexpr char kOrderListCounterList[] = "BitBtn12";
constexpr char kOrderListAllProducts[] = "BitBtn13";
constexpr char kOrderListPostReceipts[] = "BitBtn14";
constexpr char kOrderListWorkSheet[] = "BitBtn15";
constexpr char kOrderListProduction[] = "BitBtn16";
constexpr char kOrderListReceiving[] = "BitBtn17";
constexpr char kOrderListReturns[] = "BitBtn18";
constexpr char kOrderListSearch[] = "BitBtn19";
constexpr char kOrderListGrid[] = "DBGrid1";
constexpr char kOrderListTotal[] = "Panel2";

// The order entry's, its template saver's and the deposit dialog's.
constexpr char kOrderEntryName[] = "Edit1";
// Designer names repeat from window to window: "BitBtn1" closes the list, saves the entry and
// prints nothing by itself, and "Edit1" is a name here and an amount in the deposit dialog. A name
// therefore picks out a control only together with its window, which is why the lookups below pass
// the window as well.
constexpr char kOrderEntryDeposit[] = "Edit3";
constexpr char kOrderEntryTime[] = "MaskEdit3";
constexpr char kOrderEntryOk[] = "BitBtn1";
constexpr char kOrderEntryClose[] = "BitBtn2";
constexpr char kOrderEntrySaveTemplate[] = "BitBtn8";
constexpr char kOrderEntryKind[] = "BitBtn10";
constexpr char kOrderTemplateCancel[] = "BitBtn2";
constexpr char kOrderDepositAmount[] = "Edit1";
constexpr char kOrderDepositRefund[] = "RadioButton5";
constexpr char kOrderDepositOk[] = "BitBtn1";

// The search window's.
constexpr char kOrderSearchText[] = "Edit1";
constexpr char kOrderSearchTotal[] = "Edit2";
constexpr char kOrderSearchKey[] = "RadioGroup3";
constexpr char kOrderSearchRun[] = "BitBtn1";
constexpr char kOrderSearchJump[] = "BitBtn2";

// The work sheet's, the production window's, its quantity dialog's and the unit picker's.
constexpr char kOrderSheetExit[] = "BitBtn1";
constexpr char kOrderSheetPrint[] = "BitBtn2";
constexpr char kOrderProductionQuantity[] = "BitBtn1";
constexpr char kOrderProductionExit[] = "BitBtn6";
constexpr char kOrderQuantityOk[] = "BitBtn1";
constexpr char kOrderPickerCancel[] = "BitBtn2";

using productstest::receiptText;

// Fixture for driving the pre-order windows by their own buttons. It seeds three posts with one
// product each and two orders, then catches the text of what the point-of-sale screen would print
// in `printed`. The tests work inside the open list through inOrderList(), choose an order with
// standOn() and read the outcome from `printed`, the program's datasets or the database.
class PreOrdersProgram : public kelvoratest::PreparedFrontDesk {
protected:
    // Builds the data from the bottom up, because each step needs the keys of the one before: a
    // post, the product made at it, and at last the orders, whose lines look their products up in
    // `products`.
    void prepareDatabase() override {
        const char* const postNames[] = {"Cukrászat", "Konyha", "Pékség"};
        const char* const productNames[] = {"Dobostorta", "Rántott hús", "Kalács"};
        for (int i = 0; i < 3; ++i) {
            posts << insert(QStringLiteral("KAJAGYPOSZT"), {{"MEGNEV", QString::fromUtf8(postNames[i])},
                                                            {"AKTIV", "T"},
                                                            {"GYARTASNAL", "T"},
                                                            {"NYOMTATASBAN", "T"},
                                                            {"ALKAZON", 1}});
            // posts.last() is the post inserted just above, so products[i] belongs to posts[i].
            // The tests count on this pairing when they match a post's name to its item by index.
            products << insert(QStringLiteral("KAJA"), {{"MEGNEV", QString::fromUtf8(productNames[i])},
                                                        {"KAJACSOPAZON", 1},
                                                        {"AFAKULCSAZON", 6},
                                                        {"KAJAGYPOSZTAZON", posts.last()},
                                                        {"AKTIV", "T"}});
        }
        // The numbers are indexes into `products`, not keys. {0, 1, 2} gives three lines at three
        // posts, 3 × 1000 = 3000 in total; {1, 1} gives two lines of "Rántott hús", both at
        // "Konyha", 2 × 1000 = 2000. One order thus splits by post and the other does not.
        threePosts = order(QStringLiteral("Három Posta"), {0, 1, 2});
        onePost = order(QStringLiteral("Egy Posta"), {1, 1});
    }
    void SetUp() override {
        // The base has to be set up first: the lookups below ask the started program for its
        // windows.
        PreparedFrontDesk::SetUp();
        // The dialogs are driven here, not closed as they come up.
        closer.stop();
        screen = window<TKajaeladas2>(QStringLiteral("Kajaeladas2"));
        ASSERT_NE(screen, nullptr);
        // Keeps the text of each receipt in place of printing it, in the order the receipts come,
        // so a test can check both their number and their sequence.
        screen->setReceiptOutputs(
            [this](const report::PreparedReport& r, const QString&) { printed << receiptText(r); }, {});
        list = window<TKajarendeles>(QStringLiteral("Kajarendeles"));
        ASSERT_NE(list, nullptr);
    }
    // A customer order due today at noon with one line of each product given.
    int order(const QString& name, const QList<int>& lines) {
        // The order row goes in first because its lines carry its key in RENDJEGYAZON. ELOLEG
        // starts at 0, and a test that needs a deposit sets it on its own.
        const int key = insert(QStringLiteral("RENDJEGY"), {{"NEV", name},
                                                            {"HATDATUM", at(12, 0)},
                                                            {"DATUM", at(8, 0)},
                                                            {"EGYSEGAZON", 1},
                                                            {"FIZMODAZON", 1},
                                                            {"ALKAZON", 1},
                                                            {"ELOLEG", 0},
                                                            {"AKTIV", "T"},
                                                            {"HIBAS", "F"},
                                                            {"RENDELES", "T"},
                                                            {"SABLON", "F"},
                                                            {"UZLET", "F"},
                                                            {"STATUS", 0},
                                                            {"ELADASHONNAN", 2}});
        // An index given twice makes two separate lines, not one line with quantity 2. Each line
        // is 1 × 1000, so an order's total is 1000 times the number of its lines.
        for (int product : lines)
            insert(QStringLiteral("KMTORZS"), {{"KAJAAZON", products[product]},
                                               {"MENNYISEG", 1},
                                               {"KAJAAR", 1000},
                                               {"ASZTALSZAM", 0},
                                               {"PULTSZAM", 0},
                                               {"RENDJEGYAZON", key},
                                               {"EGYSEGAZON", 1},
                                               {"ALKAZON", 1},
                                               {"RENDELES", "T"},
                                               {"DATUM", at(8, 0)}});
        return key;
    }
    // The settings tab's "Rendelések": the production desk, with `inside` done in it.
    void inOrderList(const std::function<void()>& inside) {
        // The click does not return while the list is open, so `inside` runs within the list's
        // modal loop and has to end by closing the list. Windows opened from the list need a
        // further whileModal() nested in `inside`.
        whileModal([this] { clickOnTab(TabBeallitasok, "BitBtn156"); }, inside);
    }
    // Moves the cursor of the program's own Rendjegy dataset, the one the list works on, so the
    // next button pressed acts on this order. The assertion is fatal only to this helper: if the
    // order is not found, the caller still goes on.
    void standOn(int order) {
        ASSERT_TRUE(program->dm().dataset(QStringLiteral("Rendjegy")).locate(QStringLiteral("AZON"), order));
    }

    // Parallel lists: the same index gives a post and the product made there.
    QList<int> posts, products;
    int threePosts = 0, onePost = 0;
    TKajaeladas2* screen = nullptr;
    TKajarendeles* list = nullptr;
    QStringList printed;
};

// One post: one plain receipt. Three posts: the whole order marked "3", then each post's
// lines marked 3/1 … 3/3 with the post's name, all with the whole order's total.
TEST_F(PreOrdersProgram, PostReceiptsOnePerProductionPostWithTheirMarks) {
    inOrderList([&] {
        standOn(onePost);
        // Both lines of this order are made at "Konyha", so there is nothing to split. A single
        // receipt without the post's name tells the plain form from the per-post one.
        click(kOrderListPostReceipts, list);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_TRUE(printed[0].contains(QStringLiteral("ELÖRENDELÉS"))) << printed[0].toStdString();
        EXPECT_FALSE(printed[0].contains(QStringLiteral("Konyha"))) << printed[0].toStdString();

        // Drops the first order's receipt, so the four counted after the list closes all belong to
        // the second order.
        printed.clear();
        standOn(threePosts);
        click(kOrderListPostReceipts, list);
        click(kOrderListClose, list);
    });
    ASSERT_EQ(printed.size(), 4);
    const QStringList names{QStringLiteral("Cukrászat"), QStringLiteral("Konyha"), QStringLiteral("Pékség")};
    const QStringList items{QStringLiteral("Dobostorta"), QStringLiteral("Rántott hús"), QStringLiteral("Kalács")};
    for (const QString& item : items) EXPECT_TRUE(printed[0].contains(item)) << printed[0].toStdString();
    // The mark "3/1" belongs to the first post's receipt; finding it here would mean the whole
    // order's receipt was missing or out of place.
    EXPECT_FALSE(printed[0].contains(QStringLiteral("3/1"))) << printed[0].toStdString();
    for (int post = 0; post < 3; ++post) {
        // Skips the whole order's receipt at index 0: post 0 is printed[1] with "3/1", post 2 is
        // printed[3] with "3/3".
        const QString& text = printed[post + 1];
        EXPECT_TRUE(text.contains(QStringLiteral("3/%1").arg(post + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(names[post])) << text.toStdString();
        // Checks both directions at once: the post's own item has to be there and the other two
        // have to be absent. For post 1 only "Rántott hús" may appear.
        for (int item = 0; item < 3; ++item) EXPECT_EQ(text.contains(items[item]), item == post) << text.toStdString();
        // The post's own line is only 1000, so 3000 can come only from the total of all three
        // lines.
        EXPECT_TRUE(text.contains(QStringLiteral("3000"))) << "the whole order's total: " << text.toStdString();
    }
}

// "+" and the entry's "&OK": the order is saved with its deposit booked, the list stands on it
// and the deposit receipt is printed because the workstation asks for it.
TEST_F(PreOrdersProgram, NewOrderSavedWithItsDepositAndItsDepositReceipt) {
    // Of these two prints only the deposit's is switched on, so the one receipt expected at the
    // end is the deposit receipt and not the order's.
    exec(QStringLiteral("update IBINI set NYOMTATELOLEG = 'T', NYOMTATRENDELES = 'F'"));
    Session& session = form->session();
    // The session holds its own copy of the workstation's settings. Without this second read, the
    // new order would be saved under the settings from before the update.
    session.setSettings(WorkstationSettings::read(program->dm().connection(), session.workstation()));
    auto* entry = window<TKajarendelesfelvetel>(QStringLiteral("Kajarendelesfelvetel"));
    inOrderList([&] {
        whileModal([&] { click(kOrderListNew, list); },
                   [&] {
                       widget<QLineEdit>(kOrderEntryName, entry)->setText(QStringLiteral("Új Vevő"));
                       widget<QLineEdit>(kOrderEntryTime, entry)->setText(QStringLiteral("17:00"));
                       widget<QLineEdit>(kOrderEntryDeposit, entry)->setText(QStringLiteral("3000"));
                       // Answers are readied before the click that raises the questions, because
                       // that click does not return until they are answered. Saving asks twice
                       // here, so two are needed.
                       answer(ui::Answer::Yes);
                       answer(ui::Answer::Yes);  // a deposit above the order's total (no lines yet) is kept
                       click(kOrderEntryOk, entry);
                   });
        // Read after the entry has closed but with the list still open: the current record has to
        // be the new order, not the one the list stood on before.
        EXPECT_EQ(program->dm().dataset(QStringLiteral("Rendjegy")).field(QStringLiteral("NEV")).toString(), "Új Vevő");
        click(kOrderListClose, list);
    });
    const int saved = committedValue(QStringLiteral("select max(AZON) from RENDJEGY where NEV = 'Új Vevő'")).toInt();
    // If nothing was saved, the maximum is null and turns into 0, which stops the test here before
    // the queries below run with a useless key.
    ASSERT_GT(saved, 1);
    // The order keeps a paid deposit as a negative amount, while the money row in TTORZS carries
    // it as a positive one: 3000 typed gives ELOLEG -3000 and OSSZEG 3000.
    EXPECT_EQ(committedValue(QStringLiteral("select cast(ELOLEG as integer) from RENDJEGY where AZON = %1").arg(saved))
                  .toInt(),
              -3000);
    EXPECT_EQ(committedValue(QStringLiteral("select cast(sum(OSSZEG) as integer) from TTORZS where RENDJEGYAZON = %1 "
                                            "and BEKIFIZMODAZON = 8")
                                 .arg(saved))
                  .toInt(),
              3000);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("3000"))) << printed[0].toStdString();
}

// "&E" of the list opens the program's deposit dialog: a refund of the whole deposit.
TEST_F(PreOrdersProgram, DepositButtonRefundsThroughTheDepositDialog) {
    // A deposit of 5000 already paid, negative as the order stores it. No TTORZS row is added for
    // it, so whatever that table holds for this order at the end comes from the refund alone.
    exec(QStringLiteral("update RENDJEGY set ELOLEG = -5000 where AZON = %1").arg(onePost));
    exec(QStringLiteral("update IBINI set NYOMTATELOLEG = 'F'"));
    auto* deposit = window<TKajarendeleseloleg>(QStringLiteral("Kajarendeleseloleg"));
    inOrderList([&] {
        standOn(onePost);
        whileModal([&] { click(kOrderListDeposit, list); },
                   [&] {
                       // The dialog comes up with the whole deposit filled in and its sign turned,
                       // -5000 shown as 5000. The test types no amount and so refunds all of it.
                       EXPECT_EQ(widget<QLineEdit>(kOrderDepositAmount, deposit)->text(), "5000");
                       click(kOrderDepositRefund, deposit);
                       click(kOrderDepositOk, deposit);
                   });
        click(kOrderListClose, list);
    });
    EXPECT_EQ(
        committedValue(QStringLiteral("select cast(ELOLEG as integer) from RENDJEGY where AZON = %1").arg(onePost))
            .toInt(),
        0);
    // Money paid back is booked as a negative amount. The refund of 5000 brings ELOLEG from -5000
    // to 0 and leaves a sum of -5000 here.
    EXPECT_EQ(
        committedValue(
            QStringLiteral("select cast(sum(OSSZEG) as integer) from TTORZS where RENDJEGYAZON = %1").arg(onePost))
            .toInt(),
        -5000);
    EXPECT_TRUE(printed.isEmpty());
}

// "SM" of a new business order opens the program's template save dialog; "Mégse" saves nothing.
TEST_F(PreOrdersProgram, TemplateSaveButtonReachesTheTemplateDialog) {
    auto* entry = window<TKajarendelesfelvetel>(QStringLiteral("Kajarendelesfelvetel"));
    auto* saver = window<TKajasablonmentes>(QStringLiteral("Kajasablonmentes"));
    inOrderList([&] {
        whileModal([&] { click(kOrderListNew, list); },
                   [&] {
                       // The new order is switched to the business kind first, since the template
                       // button is tried on an order of that kind.
                       click(kOrderEntryKind, entry);  // "Üzlet"
                       // The third modal level: list, entry and template dialog. Each has to be
                       // closed from the inside out before the click that opened it returns.
                       whileModal([&] { click(kOrderEntrySaveTemplate, entry); },
                                  [&] {
                                      EXPECT_TRUE(saver->isVisible());
                                      click(kOrderTemplateCancel, saver);
                                  });
                       // Readied for the question raised on leaving the entry without saving; it
                       // has to be in place before the click.
                       answer(ui::Answer::Yes);
                       click(kOrderEntryClose, entry);
                   });
        click(kOrderListClose, list);
    });
    // Both seeded orders have SABLON 'F', so a single row with 'T' could come only from the
    // cancelled dialog.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from RENDJEGY where SABLON = 'T'")).toInt(), 0);
}

}  // namespace

// "&Keres" opens the program's search dialog in its pre-order mode, the button disabled while it
// is open; the order found by name or by number shows its figures, and "Ugrás" puts the list, its
// totals and its lines on it.
TEST_F(PreOrdersProgram, SearchFindsAnOrderAndTheListStandsOnIt) {
    auto* search = window<TKeres>(QStringLiteral("Keres"));
    ASSERT_NE(search, nullptr);
    // `key` is the item index in the search's radio group. "egy pos" is a lower-case fragment of
    // "Egy Posta", so the search by name has to ignore case and accept part of a name, yet leave
    // out "Három Posta". The totals are 2 × 1000 and 3 × 1000.
    const struct {
        const char* name;
        int key;  // "Név" or "Sorszám"
        QString text;
        int found;
        const char* total;
    } cases[] = {
        {"by name", 0, QStringLiteral("egy pos"), onePost, "2000"},
        {"by number", 1, QString::number(threePosts), threePosts, "3000"},
    };
    inOrderList([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Starts from the other order, so the checks after the jump hold only if the jump
            // really moved the list.
            standOn(c.found == onePost ? threePosts : onePost);
            whileModal([&] { click(kOrderListSearch, list); },
                       [&] {
                           EXPECT_EQ(search->SearchModeValue(), SearchPreOrders);
                           EXPECT_FALSE(widget<QPushButton>(kOrderListSearch, list)->isEnabled());
                           widget<ui::TRadioGroup>(kOrderSearchKey, search)->setItemIndex(c.key);
                           widget<QLineEdit>(kOrderSearchText, search)->setText(c.text);
                           click(kOrderSearchRun, search);
                           // Exactly one hit is required before its fields are read; with more,
                           // the current record could be the right order by chance.
                           ASSERT_EQ(search->Query1().recordCount(), 1);
                           EXPECT_EQ(search->Query1().field(QStringLiteral("AZON")).toInt(), c.found);
                           EXPECT_EQ(widget<QLineEdit>(kOrderSearchTotal, search)->text(), c.total);
                           click(kOrderSearchJump, search);
                       });
            // "Ugrás" also closes the search, which is what lets the whileModal() above return;
            // the button of the list is then enabled again.
            EXPECT_FALSE(search->isVisible());
            EXPECT_TRUE(widget<QPushButton>(kOrderListSearch, list)->isEnabled());
            EXPECT_EQ(program->dm().dataset(QStringLiteral("Rendjegy")).field(QStringLiteral("AZON")).toInt(), c.found);
            auto* grid = widget<ui::TAutosizeDBGrid>(kOrderListGrid, list);
            // Column 0 of the grid's current row holds the order's key. It is checked besides the
            // dataset, because the selected row on screen has to follow the dataset's cursor.
            EXPECT_EQ(grid->model()->data(grid->model()->index(grid->currentIndex().row(), 0)).toInt(), c.found);
            EXPECT_EQ(widget<QLabel>(kOrderListTotal, list)->text(), QString::fromLatin1(c.total));
            // The lines shown have to belong to the order found: 2 for "Egy Posta", 3 for "Három
            // Posta". Leftover lines of the order the list stood on before would give the other
            // number.
            EXPECT_EQ(program->dm().dataset(QStringLiteral("KMTorzs_Lekerdez")).recordCount(),
                      c.found == onePost ? 2 : 3);
        }
        click(kOrderListClose, list);
    });
}

// "&P" and "&G" print through the list; "Munkalap" opens the program's work sheet window, whose
// "Nyomtat" with "Mind" prints one A4 sheet per post with orders due today.
TEST_F(PreOrdersProgram, CounterListSummaryAndWorkSheetPrintFromTheList) {
    // Two separate collectors show which window printed what: the list's own prints land in
    // `rolls`, the work sheet's in `sheets`.
    QStringList rolls;
    QStringList sheets;
    list->setPrintOutput([&](const report::PreparedReport& r, const QString&) { rolls << receiptText(r); });
    auto* sheet = window<TKajarendelesmunkalap>(QStringLiteral("Kajarendelesmunkalap"));
    sheet->setPrintOutput([&](const report::PreparedReport& r, const QString&) { sheets << receiptText(r); });
    inOrderList([&] {
        // Each of the two list prints gets its own answer, readied just before its click.
        answer(ui::Answer::Yes);
        click(kOrderListCounterList, list);
        answer(ui::Answer::Yes);
        click(kOrderListAllProducts, list);
        whileModal([&] { click(kOrderListWorkSheet, list); },
                   [&] {
                       // Nothing is chosen in the window first, so the print runs with the
                       // selection the window opens with.
                       click(kOrderSheetPrint, sheet);
                       click(kOrderSheetExit, sheet);
                   });
        click(kOrderListClose, list);
    });
    ASSERT_EQ(rolls.size(), 2);
    EXPECT_TRUE(rolls[0].contains(QStringLiteral("Három Posta")) && rolls[0].contains(QStringLiteral("Egy Posta")))
        << rolls[0].toStdString();
    EXPECT_TRUE(rolls[1].contains(QStringLiteral("MIND (Összes megrendelt)"))) << rolls[1].toStdString();
    // The two orders have five lines between them, but the sheets go by post: "Konyha" gathers one
    // line of "Három Posta" and two of "Egy Posta" on one sheet, which leaves three sheets.
    ASSERT_EQ(sheets.size(), 3);
    const QStringList items{QStringLiteral("Dobostorta"), QStringLiteral("Rántott hús"), QStringLiteral("Kalács")};
    // The sheets come in the order the posts were inserted, so sheet i has to contain product i.
    for (int post = 0; post < 3; ++post) EXPECT_TRUE(sheets[post].contains(items[post])) << sheets[post].toStdString();
}

// "GY" and "&Á" of the list open the program's production screen on the selected order, in
// production and in receiving; "M" there records the production through the program's
// quantity dialog; "&V" opens the return-store picker.
TEST_F(PreOrdersProgram, ProductionReceivingAndReturnsOpenFromTheList) {
    exec(QStringLiteral("update ALK set GYARTASNAL = 'T', ATVETELNEL = 'T' where AZON = 1"));
    auto* production = window<TKajarendelesgyartas>(QStringLiteral("Kajarendelesgyartas"));
    auto* quantity = window<TKajarendelesgyartasmennyiseg>(QStringLiteral("Kajarendelesgyartasmennyiseg"));
    auto* picker = window<TKajarendelespotegyseg>(QStringLiteral("Kajarendelespotegyseg"));
    // Each window's title is noted while it is open and all are compared after the list closes,
    // which proves both that the right windows came up and in what order.
    QStringList titles;
    inOrderList([&] {
        standOn(onePost);
        whileModal([&] { click(kOrderListProduction, list); },
                   [&] {
                       titles << production->windowTitle();
                       // No quantity is typed: "OK" accepts what the dialog opens with, for the
                       // line the production screen stands on.
                       whileModal([&] { click(kOrderProductionQuantity, production); },
                                  [&] { click(kOrderQuantityOk, quantity); });
                       click(kOrderProductionExit, production);
                   });
        // Chosen again so that receiving starts from the same order, wherever the production
        // screen left the list.
        standOn(onePost);
        whileModal([&] { click(kOrderListReceiving, list); },
                   [&] {
                       titles << production->windowTitle();
                       click(kOrderProductionExit, production);
                   });
        whileModal([&] { click(kOrderListReturns, list); },
                   [&] {
                       titles << picker->windowTitle();
                       click(kOrderPickerCancel, picker);
                   });
        click(kOrderListClose, list);
    });
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Gyártás rendelés"), QStringLiteral("Rendelés átvétel"),
                                   QStringLiteral("Visszáru raktár")}));
    // The order has two lines and "M" was used once, so only one line may have a production date.
    // A count of 2 would mean the whole order was marked, 0 that the quantity dialog recorded
    // nothing.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from KMTORZS where RENDJEGYAZON = %1 and GYARTASDATUM is "
                                            "not null")
                                 .arg(onePost))
                  .toInt(),
              1);
}
