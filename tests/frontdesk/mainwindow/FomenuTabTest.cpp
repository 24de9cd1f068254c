// The "Főmenü" tab in the main window on a fixture of today's sales: type-ahead on its
// four lists, the keyboard guards of its five grids, the amount display and the cash
// totals of "B", "N" and "E", the two quick-query switches, and the double clicks.
#include "core/CodeFieldRegistry.h"
#include "core/PassChangeWriter.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace kelvora;
using namespace mainwindowtest;
using testsupport::Row;

namespace {

// Base of the tests on the tab. It puts one known day of sales into the database and builds the
// real tab in the real main window, while the pass entry and notice windows are replaced by
// recorders that write into calls. The expected numbers in the tests are worked out from the rows
// in prepareDatabase, so a row added or changed there moves several totals at once.
class FomenuTabTest : public mainwindowtest::MainWindowTest {
protected:
    void prepareDatabase() override {
        const QDateTime morning(today, QTime(7, 30));
        const QDateTime yesterday(today.addDays(-1), QTime(12, 0));
        // The names mix upper and lower case at the start on purpose of the checks: type-ahead has
        // to ignore the case, while the credit list sorts "Zala Zita" before "kovács Béla".
        anna = member("Kovács Anna", "10000000001");
        bela = member("kovács Béla", "10000000002");
        zita = member("Zala Zita", "10000000003");
        // NAPIJEGY separates the two kinds of type. Sales of an 'F' type are counted by the pass
        // totals, sales of a 'T' type by the day ticket totals, and the pass quick query takes
        // both.
        const int monthly = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
        const int daily = insert("BERLETEK", {{"MEGNEV", "Napijegy"}, {"NAPIJEGY", "T"}, {"AKTIV", "T"}});
        // Today's cash passes are this row and the next, 10000 + 5000 = 15000. The other rows of
        // the monthly type differ from them in one respect, payment mode or day, so a total that
        // forgets one of those conditions comes out different.
        pass(anna, monthly, "20000000001", 10000, 1, 1, morning);
        pass(bela, monthly, "20000000002", 5000, 1, 1, morning);
        pass(zita, monthly, "20000000003", 7000, 2, 1, morning);    // transfer: not cash
        pass(anna, monthly, "20000000004", 3000, 1, 1, yesterday);  // yesterday
        pass(1, daily, "3000001", 1500, 1, 1, morning);             // day tickets
        // Quantity 2 at 1500 shows how the totals differ. The day ticket button multiplies, 1500 +
        // 2 * 1500 = 4500, while the quick query's sum(BERLETAR) takes the price once per row.
        pass(1, daily, "3000002", 1500, 1, 2, morning);
        pass(1, daily, "3000003", 800, 4, 1, morning);  // on credit: not cash
        const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}, {"EAN", "5990000000001"}, {"AKTIV", "T"}});
        const int water = insert("KAJA", {{"MEGNEV", "Ásványvíz"}, {"EAN", "5990000000002"}, {"AKTIV", "T"}});
        const int tea = insert("KAJA", {{"MEGNEV", "Tea"}, {"EAN", "5990000000003"}, {"AKTIV", "T"}});
        // A sale is stored with a negative quantity, and a positive one is stock coming in.
        // Today's cash lines are 2 * 450 + 300 + 100 = 1300, made of this row, the water and the
        // tea in unit 2.
        product(coffee, -2, 450, 1, 1, morning);
        product(water, -1, 300, 1, 1, morning);
        product(coffee, -1, 450, 4, 1, morning);  // by card
        product(coffee, 10, 200, 1, 5, morning);  // goods received: not a sale
        product(tea, -1, 250, 1, 1, yesterday);
        product(tea, -1, 100, 1, 1, morning, 2);  // another unit still counts in "E"
        // Two open credit lines of 450 make Anna and Béla the debtors the credit list starts with.
        // Zita has none, so the tests can add her later as a new debtor.
        for (int m : {anna, bela}) creditLine(m, "Kávé", 450, morning);
        // SZELEKT fills the grid, and SZELEKT2 gives the count and the sum for the amount display.
        // FEJLEC and IGAZITAS hold one comma-separated entry for each of the three selected
        // columns, titles and alignments.
        passQuery = insert("LEKERDEZES",
                           {{"MEGNEV", "Napi bérletek"},
                            {"LEKERDEZESCSOPAZON", 2},
                            {"AKTIV", "T"},
                            {"BELSO", "T"},
                            {"SZELEKT",
                             "select T.NEV, BT.BERLETAR, F.MEGNEV from BTORZS BT, TAGOK T, FIZMOD F where "
                             "BT.TAGOKAZON = T.AZON and BT.FIZMODAZON = F.AZON and cast(BT.DATUM as date) between "
                             ":Datumtol and :Datumig order by BT.BERLETAR desc"},
                            {"SZELEKT2",
                             "select count(*), sum(BERLETAR) from BTORZS where cast(DATUM as date) between :Datumtol "
                             "and :Datumig"},
                            {"DATUMTOL", "T"},
                            {"DATUMIG", "T"},
                            {"FEJLEC", "NÉV,ÁR,FIZMÓD"},
                            {"IGAZITAS", "b,J,k"}});
        // This query has no FEJLEC or IGAZITAS, because the product grid has fixed columns of its
        // own. F.AZON is selected last and also sorts the payment modes within a product.
        productQuery =
            insert("LEKERDEZES",
                   {{"MEGNEV", "Napi termékek"},
                    {"LEKERDEZESCSOPAZON", 4},
                    {"AKTIV", "T"},
                    {"BELSO", "T"},
                    {"SZELEKT",
                     "select K.MEGNEV, -sum(KT.MENNYISEG), -sum(KT.MENNYISEG*KT.KAJAAR), F.MEGNEV as FIZETESMOD, "
                     "K.EAN, F.AZON from KTORZS KT, KAJA K, FIZMOD F where KT.KAJAAZON = K.AZON and "
                     "KT.FIZMODAZON = F.AZON and KT.MENNYISEG < 0 and cast(KT.DATUM as date) between :Datumtol "
                     "and :Datumig group by K.MEGNEV, F.MEGNEV, K.EAN, F.AZON order by K.MEGNEV, F.AZON"},
                    {"SZELEKT2",
                     "select count(*), -sum(MENNYISEG*KAJAAR) from KTORZS where MENNYISEG < 0 and "
                     "cast(DATUM as date) between :Datumtol and :Datumig"},
                    {"DATUMTOL", "T"},
                    {"DATUMIG", "T"}});
        // A saved query whose text is a delete. It would empty the two credit lines entered above,
        // so their number afterwards tells whether it ran.
        writingQuery = insert("LEKERDEZES", {{"MEGNEV", "Zz törlő"},
                                             {"LEKERDEZESCSOPAZON", 2},
                                             {"AKTIV", "T"},
                                             {"BELSO", "T"},
                                             {"SZELEKT", "delete from HTORZS"}});
    }
    void SetUp() override {
        // The base class has to run first, since dm, form and the database used by the lines below
        // come from it.
        MainWindowTest::SetUp();
        ui::Messages::clearShown();
        tab = new TFomenuTab(*dm, form->session());
        // The tab takes "today" from this clock, not from the computer, so a test can move the day
        // without touching the rows.
        tab->setClock(clock);
        form->setTabContent(TabFomenu, tab);
        form->setMainTab(*tab);
        // Only the pass entry gets a target, so the tests here route pass codes; the notice window
        // is handed over separately below.
        RoutingTargets targets;
        targets.passEntry = &passEntry;
        codes = new FomenuCodeHandling(*dm, *form, *tab, targets, &notice, registry);
        form->setCodeFieldProcessor(codes);
        form->show();
        // The tests click at positions taken from visualRect, which needs a window that is really
        // shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Cleared once more after the window is shown, because the tests compare the whole list of
        // messages and must find only those they caused themselves.
        ui::Messages::clearShown();
    }
    void TearDown() override {
        // The window is hidden while the form and the tab still exist, before the base class takes
        // the fixture down.
        form->hide();
        MainWindowTest::TearDown();
    }
    int member(const char* name, const char* ean) {
        return insert("TAGOK", {{"NEV", QString::fromUtf8(name)}, {"EAN", ean}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    }
    void pass(int who, int type, const char* ean, int price, int payMode, int quantity, const QDateTime& when) {
        insert("BTORZS", passRow(who, type, ean, price, payMode, quantity, when));
    }
    // Builds the row without inserting it, so that the same values can go through this desk's
    // insert or through another connection that leaves them uncommitted. Every call takes a new
    // key by raising the counter, so a row built twice gets two different AZON values. The
    // validity runs 30 days from the day of sale.
    Row passRow(int who, int type, const char* ean, int price, int payMode, int quantity, const QDateTime& when) {
        const QDate day = when.date();
        return Row{{"AZON", ++key},
                   {"TAGOKAZON", who},
                   {"BERLETEKAZON", type},
                   {"EAN", ean},
                   {"BERLETAR", price},
                   {"MENNYISEG", quantity},
                   {"FIZMODAZON", payMode},
                   {"VASMODAZON", 1},
                   {"ALKAZON", op},
                   {"ALKALOM", 8},
                   {"DATUM", when},
                   {"ERVDATUM", day},
                   {"ERVDATUMIG", day.addDays(30)},
                   {"LEJARDATUM", day.addDays(30)}};
    }
    void product(int kaja, int quantity, int price, int payMode, int purchaseMode, const QDateTime& when,
                 int unit = 1) {
        insert("KTORZS", productRow(kaja, quantity, price, payMode, purchaseMode, when, unit));
    }
    // Kept apart from the insert for the same reason as passRow. The quantity is passed as stored:
    // negative for a sale, positive for goods received.
    Row productRow(int kaja, int quantity, int price, int payMode, int purchaseMode, const QDateTime& when,
                   int unit = 1) {
        return Row{{"AZON", ++key},         {"KAJAAZON", kaja},           {"MENNYISEG", quantity}, {"KAJAAR", price},
                   {"FIZMODAZON", payMode}, {"VASMODAZON", purchaseMode}, {"ALKAZON", op},         {"MERTEKEAZON", 1},
                   {"SZEKRENYAZON", 1},     {"EGYSEGAZON", unit},         {"DATUM", when}};
    }
    // An open credit line of a member.
    int creditLine(int who, const char* what, int amount, const QDateTime& when) {
        return insert("HTORZS", creditRow(who, what, amount, when));
    }
    // Both HITELRENDEZVE and HITELRENDEZESALATT are 'F', which makes the line an open debt. No
    // AZON is given here, unlike in the pass and product rows, so the key of a credit line is
    // known only from what the insert returns.
    Row creditRow(int who, const char* what, int amount, const QDateTime& when) {
        return Row{{"TAGOKAZON", who},     {"MEGNEV", QString::fromUtf8(what)}, {"MENNYISEG", 1}, {"OSSZEG", amount},
                   {"HITELRENDEZVE", "F"}, {"HITELRENDEZESALATT", "F"},         {"ALKAZON", op},  {"DATUM", when}};
    }
    // The four texts in the order upper label, upper value, lower label, lower value.
    // SetAmountDisplay takes them in another order, both labels first and then both values, so the
    // lists compared here cannot be copied into its arguments.
    QStringList display() const {
        return {widget<QLabel>(kUpperLabel, tab)->text(), widget<QLabel>(kUpperValue, tab)->text(),
                widget<QLabel>(kLowerLabel, tab)->text(), widget<QLabel>(kLowerValue, tab)->text()};
    }
    QString header(ui::TAutosizeDBGrid* grid, int column) const {
        return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // A column's alignment as the grid's model hands it to the drawing (its first row's).
    static ColumnAlign alignment(ui::TAutosizeDBGrid* grid, int column) {
        // With no rows the index is invalid, its data is empty and the result is Left. A test that
        // expects Left proves something only when the grid has a row.
        const auto a = Qt::Alignment(grid->model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
        return a & Qt::AlignRight ? ColumnAlign::Right : a & Qt::AlignHCenter ? ColumnAlign::Centre : ColumnAlign::Left;
    }
    // Reads the dataset's current record rather than the grid's selection, so it also shows that
    // moving in the grid moved the dataset.
    QString current(ui::TAutosizeDBGrid* grid, const char* field) const {
        return grid->dataset()->field(QString::fromLatin1(field)).toString();
    }
    // As the operator does it: a click, then the second click of a double click.
    static void doubleClick(ui::TAutosizeDBGrid* g, const QPoint& at) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // Typed characters as key events, accented letters too (QTest::keyClicks takes ASCII only).
    static void type(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            // For Latin letters Qt's key codes equal the code of the capital, so 'á' (U+00E1) is
            // sent with the key of 'Á' (U+00C1) while the text stays 'á'. A backspace is sent with
            // empty text, as its meaning is in the key alone.
            const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            const QString t = c == QLatin1Char('\b') ? QString() : QString(c);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
            // sendEvent delivers at once and does not take ownership, which is why the events can
            // live on the stack.
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
    void click(const char* name) { GuiVerbs::click(QString::fromLatin1(name), tab); }

    int key = 1000;  // the sales tables take their keys from the desk's procedures
    int anna = 0, bela = 0, zita = 0, passQuery = 0, productQuery = 0, writingQuery = 0;
    TFomenuTab* tab = nullptr;
    FomenuCodeHandling* codes = nullptr;
    CodeFieldRegistry registry;
    // passEntry and notice below keep hold of this log, so it has to be declared before them:
    // members are built in the order of their declaration.
    frontdesktest::CallLog calls;
    frontdesktest::RecordingPassEntry passEntry{calls};
    frontdesktest::RecordingNotice notice{calls};
};

// ---- type-ahead ----

struct TypeAheadCase : NamedCase {
    // The object name of the grid to type into; the test looks the grid up by it.
    const char* list;
    bool productQuery;  // the product quick query is ticked first
    const char* typed;
    // The caption expected over the first column after typing, which is the text typed so far,
    // without what a backspace removed.
    const char* title;
    const char* field;
    const char* landsOn;  // null: the row stays where it was
};

class FomenuTypeAhead : public FomenuTabTest, public ::testing::WithParamInterface<TypeAheadCase> {
protected:
    ui::TAutosizeDBGrid* grid(const QString& name) { return tab->findChild<ui::TAutosizeDBGrid*>(name); }
};

// The caption of the first column doubles as the display of the typed text. The test checks it at
// rest, after typing and after a click, and between these it checks the row the dataset stands on.
TEST_P(FomenuTypeAhead, MovesToTheFirstRowStartingWithTheTextAndResetsOnAClick) {
    const TypeAheadCase& c = GetParam();
    // The product query grid is hidden until its switch is ticked, and the visibility check below
    // would fail without this.
    if (c.productQuery) widget<QCheckBox>(kProductQuery, tab)->setChecked(true);
    ui::TAutosizeDBGrid* g = grid(QString::fromLatin1(c.list));
    ASSERT_TRUE(g && g->isVisible());
    const QString resting = tab->typeAhead(g)->restingCaption();
    EXPECT_EQ(header(g, 0), resting);
    g->setFocus();
    // Starts on the last row, so a hit higher up can be found only if the search begins from the
    // top. Column 0 is needed too, since typing in another column does not search.
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
    const QString before = current(g, c.field);
    type(g, QString::fromUtf8(c.typed));
    EXPECT_EQ(header(g, 0), QString::fromUtf8(c.title));
    // Without a match the caption still shows the typed text, "qq", but the row must be the one
    // noted before typing.
    EXPECT_EQ(current(g, c.field), c.landsOn ? QString::fromUtf8(c.landsOn) : before);
    // A click on any cell brings back the resting caption.
    const QRect cell = g->visualRect(g->model()->index(0, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(header(g, 0), resting);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FomenuTypeAhead,
    ::testing::Values(TypeAheadCase{{"PassListIgnoresCase"}, kPassList, false, "kov", "kov", "NEV", "Kovács Anna"},
                      TypeAheadCase{
                          {"PassListLongerPrefix"}, kPassList, false, "KOVÁCS B", "KOVÁCS B", "NEV", "kovács Béla"},
                      TypeAheadCase{{"PassListNoMatchStays"}, kPassList, false, "qq", "qq", "NEV", nullptr},
                      TypeAheadCase{{"PassListBackspace"}, kPassList, false, "zx\b", "z", "NEV", "Zala Zita"},
                      TypeAheadCase{{"ProductList"}, kProductList, false, "ás", "ás", "MEGNEV", "Ásványvíz"},
                      TypeAheadCase{{"ProductQuickQuery"}, kProductQueryGrid, true, "K", "K", "MEGNEV", "Kávé"},
                      TypeAheadCase{{"CreditList"}, kCreditList, false, "kovács b", "kovács b", "NEV", "kovács Béla"}),
    CaseName());

TEST_F(FomenuTabTest, TypingInAnotherColumnDoesNotSearchAndArrowsResetTheCaption) {
    ui::TAutosizeDBGrid* g = tab->passList();
    g->setFocus();
    // Column 1 is current here, so the letters must change neither the caption nor the row. The
    // same letters in column 0 further down then find Zita, which shows that the column made the
    // difference.
    g->setCurrentIndex(g->model()->index(0, 1));
    const QString before = current(g, "NEV");
    type(g, "zal");
    EXPECT_EQ(header(g, 0), "NÉV :");
    EXPECT_EQ(current(g, "NEV"), before);
    g->setCurrentIndex(g->model()->index(0, 0));
    type(g, "zal");
    EXPECT_EQ(current(g, "NEV"), "Zala Zita");
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(header(g, 0), "NÉV :");
}

// ---- keyboard guards ----

TEST_F(FomenuTabTest, InsertAddsNoRowAndDownOnTheLastRowLeavesNoEmptyRow) {
    // Both switches are ticked because the quick-query grids have an open dataset with rows only
    // while their query is on.
    tab->passQueryBox()->setChecked(true);
    widget<QCheckBox>(kProductQuery, tab)->setChecked(true);
    for (ui::TAutosizeDBGrid* g :
         {tab->passList(), tab->productList(), widget<ui::TAutosizeDBGrid>(kPassQueryGrid, tab),
          widget<ui::TAutosizeDBGrid>(kProductQueryGrid, tab), tab->creditList()}) {
        db::Dataset& d = *g->dataset();
        ASSERT_TRUE(d.isOpen()) << g->objectName().toStdString();
        // The row count is compared before and after, so all rows are fetched first; otherwise
        // rows arriving later could look like added ones.
        d.fetchAll();
        const int rows = d.recordCount();
        ASSERT_GT(rows, 0) << g->objectName().toStdString();
        // The ticked switches have hidden the pass and product lists, and a hidden grid could not
        // take the focus for the keys.
        g->setVisible(true);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        // Down is the interesting key only on the last row, where a grid that allows appending
        // would open an empty one. Tab then leaves the cell as an operator would.
        d.last();
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(d.recordCount(), rows) << g->objectName().toStdString();
        // The state is checked besides the count, because a row begun but not yet posted would
        // show as a state other than Browse.
        EXPECT_EQ(d.state(), db::Dataset::State::Browse) << g->objectName().toStdString();
    }
}

// ---- amount display ----

// The list read anew on a pass while a dialog hides the tab (the member editor closing, a
// board booking) shows every row again, not the few from that pass on.
TEST_F(FomenuTabTest, ThePassListReadAgainOnAPassBehindADialogShowsAllItsRows) {
    ui::TAutosizeDBGrid* list = tab->passList();
    db::Dataset& passes = *list->dataset();
    passes.fetchAll();
    const int all = passes.recordCount();
    ASSERT_GE(all, 6);
    // The last pass is the hardest case: a list shown only from that pass on would have a single
    // row in view.
    passes.last();
    const int lastPass = passes.field("AZON").toInt();
    QDialog cover(form);
    cover.setModal(true);
    // exec blocks until the dialog closes, so the reading has to happen in the second function,
    // which runs while the dialog is open and ends it with accept.
    whileModal([&] { cover.exec(); },
               [&] {
                   ReloadPassListOn(*dm, lastPass);
                   cover.accept();
               });
    // Gives the events left over from the closed dialog time to run before the visible rows are
    // measured.
    QTest::qWait(50);
    EXPECT_EQ(list->model()->rowCount(), all);
    EXPECT_EQ(list->rowAt(0), 0);
    int shown = 0;
    for (int r = 0; r < all; ++r)
        if (list->viewport()->rect().intersects(list->visualRect(list->model()->index(r, 0)))) ++shown;
    // The number of full rows that fit in the view. Rows cut off at the edge are counted in shown
    // as well, hence "at least", and a short list can show no more than it has.
    const int room = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
    EXPECT_GE(shown, std::min(all, room)) << "room for " << room;
    EXPECT_EQ(passes.field("AZON").toInt(), lastPass);
}

TEST_F(FomenuTabTest, CashTotalsOfTodayAndTheClearButton) {
    click(kPassTotals);
    // The count is of rows, not of pieces: two tickets sold in one row still make "darab" 2 in the
    // next check, and three product lines make 3 although four pieces were sold.
    EXPECT_EQ(display(), QStringList({"darab", "2", "készpénz", "15000"}));
    click(kDayTicketTotals);
    EXPECT_EQ(display(), QStringList({"darab", "2", "készpénz", "4500"}));
    click(kProductTotals);
    EXPECT_EQ(display(), QStringList({"darab", "3", "készpénz", "1300"}));
    click(kClearDisplay);
    EXPECT_EQ(display(), QStringList({"egységár", "0", "ár", "0"}));
    // A day without cash sales: an empty sum and a count of 0.
    clock.setNow(QDateTime(clock.now().date().addDays(10), QTime(9, 0)));
    click(kPassTotals);
    // SQL gives null for the sum of no rows and 0 for their count, so the amount is an empty text.
    // The sale windows may later add to this empty value.
    EXPECT_EQ(display(), QStringList({"darab", "0", "készpénz", ""}));
    EXPECT_TRUE(tab->button(kPassTotals)->isEnabled());
}

TEST_F(FomenuTabTest, SalesAddWholeAmountsToTheRunningTotal) {
    // Decimal(12345, 1) is 12345 with one decimal place. The unit price is shown exactly, the
    // total rounded to a whole number, here 1234.5 to 1235.
    tab->AddSoldAmount(db::Decimal(12345, 1), true);  // 1234.5
    EXPECT_EQ(display(), QStringList({"egységár", "1234.5", "ár", "1235"}));
    // The upper value is replaced by the new price, while the lower one goes on from the last
    // sale: 1235 + 800 = 2035.
    tab->AddSoldAmount(db::Decimal::fromInt(800), false);
    EXPECT_EQ(display(), QStringList({"egységár", "800", "ár", "2035"}));
    // After "B" the total may be empty or carry decimals.
    tab->SetAmountDisplay("darab", "készpénz", "0", "");
    // An empty total counts as 0, so the result is 500. In the next case 99.6 and 1 make 100.6,
    // shown as 101.
    tab->AddSoldAmount(db::Decimal::fromInt(500), true);
    EXPECT_EQ(display(), QStringList({"egységár", "500", "ár", "500"}));
    tab->SetAmountDisplay("darab", "készpénz", "1", "99.6");
    tab->AddSoldAmount(db::Decimal::fromInt(1), false);
    EXPECT_EQ(widget<QLabel>(kLowerValue, tab)->text(), "101");
    // The sale windows find it through the main window.
    EXPECT_EQ(FindAmountDisplay(*windows), static_cast<AmountDisplay*>(tab));
}

// ---- quick-query switches ----

TEST_F(FomenuTabTest, PassQuickQueryReplacesTheListUntilUnticked) {
    // The items carry the key of their saved query as data. An unknown key would give index -1 and
    // leave nothing selected, so the query must be in the database before the tab fills the box.
    widget<QComboBox>(kPassQueries, tab)->setCurrentIndex(widget<QComboBox>(kPassQueries, tab)->findData(passQuery));
    tab->passQueryBox()->setChecked(true);
    EXPECT_FALSE(tab->passList()->isVisible());
    EXPECT_TRUE(widget<ui::TAutosizeDBGrid>(kPassQueryGrid, tab)->isVisible());
    for (const char* b : {kSellPass, kDeletePass, kPassHistory}) EXPECT_FALSE(tab->button(b)->isEnabled()) << b;
    EXPECT_TRUE(widget<QComboBox>(kPassQueries, tab)->isEnabled());
    EXPECT_TRUE(widget<QDateEdit>(kPassQueryDate, tab)->isEnabled());
    ui::TAutosizeDBGrid* g = widget<ui::TAutosizeDBGrid>(kPassQueryGrid, tab);
    EXPECT_EQ(header(g, 0), "NÉV");
    EXPECT_EQ(header(g, 1), "ÁR");
    EXPECT_EQ(header(g, 2), "FIZMÓD");
    // The entries "b,J,k" of IGAZITAS come out as left, right and centre, in the order of the
    // columns.
    EXPECT_EQ(alignment(g, 0), ColumnAlign::Left);
    EXPECT_EQ(alignment(g, 1), ColumnAlign::Right);
    EXPECT_EQ(alignment(g, 2), ColumnAlign::Centre);
    EXPECT_EQ(g->dataset()->field("NEV").toString(), "Kovács Anna");  // the dearest pass first
    // Today's six passes and tickets, with their total.
    EXPECT_EQ(display(), QStringList({"darab", "6", "összesen", "25800"}));
    // F2 is refused while the pass buttons are off.
    QTest::keyClick(tab->codeField(), Qt::Key_F2);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({QStringLiteral("Nincs joga ehhez a funkcióhoz!")}));
    // Another day runs the query again.
    widget<QDateEdit>(kPassQueryDate, tab)->setDate(clock.now().date().addDays(-1));
    // Yesterday has a single pass, Anna's at 3000. No button is pressed: changing the date is
    // enough to run the query and refresh the display.
    EXPECT_EQ(display(), QStringList({"darab", "1", "összesen", "3000"}));

    tab->passQueryBox()->setChecked(false);
    EXPECT_TRUE(tab->passList()->isVisible());
    EXPECT_FALSE(widget<ui::TAutosizeDBGrid>(kPassQueryGrid, tab)->isVisible());
    for (const char* b : {kSellPass, kDeletePass, kPassHistory}) EXPECT_TRUE(tab->button(b)->isEnabled()) << b;
    EXPECT_FALSE(widget<QComboBox>(kPassQueries, tab)->isEnabled());
    EXPECT_FALSE(widget<QDateEdit>(kPassQueryDate, tab)->isEnabled());
    // Unticking also puts the date back to today, so the next use does not start from the day
    // looked at last.
    EXPECT_EQ(widget<QDateEdit>(kPassQueryDate, tab)->date(), clock.now().date());
    EXPECT_EQ(display(), QStringList({"egységár", "0", "ár", "0"}));
    EXPECT_TRUE(tab->passList()->dataset()->isOpen());
}

TEST_F(FomenuTabTest, ProductQuickQueryShowsTheFixedColumnsAndTheTabTurnsItOff) {
    widget<QComboBox>(kProductQueries, tab)
        ->setCurrentIndex(widget<QComboBox>(kProductQueries, tab)->findData(productQuery));
    // The pass query is switched on as well, only so that the end of the test can show that it
    // survives the change of pages.
    tab->passQueryBox()->setChecked(true);
    widget<QCheckBox>(kProductQuery, tab)->setChecked(true);
    ui::TAutosizeDBGrid* g = widget<ui::TAutosizeDBGrid>(kProductQueryGrid, tab);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(tab->productList()->isVisible());
    for (const char* b : {kSellProduct, kDeleteProductLine, kProductLineCredit})
        EXPECT_FALSE(tab->button(b)->isEnabled()) << b;
    // The query returns six columns, but the payment mode's key in the last one is not shown.
    EXPECT_EQ(g->model()->columnCount(), 5);
    const QStringList titles = {"MEGNEVEZÉS :", "MENNY. :", "ÁR :", "FIZ.MÓD :", "VONALKÓD :"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(header(g, c), titles[c]);
    // Today's product sales of every unit, by name and payment mode.
    QStringList shown;
    g->dataset()->fetchAll();
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << FomenuCellText(g->model()->index(r, c));
        shown << cells.join('|');
    }
    // Coffee appears twice because the query groups by payment mode as well: 2 * 450 = 900 in cash
    // and 450 on "Hitel". The ten pieces received and yesterday's tea are absent. "Ásványvíz"
    // comes last since the database orders the accented capital after the plain letters.
    EXPECT_EQ(shown.join('\n').toStdString(),
              QStringList({"Kávé|2|900|Készpénz|5990000000001", "Kávé|1|450|Hitel|5990000000001",
                           "Tea|1|100|Készpénz|5990000000003", "Ásványvíz|1|300|Készpénz|5990000000002"})
                  .join('\n')
                  .toStdString());
    // The count is of sale lines, four, not of the five pieces; 900 + 450 + 100 + 300 = 1750.
    EXPECT_EQ(display(), QStringList({"darab", "4", "összesen", "1750"}));

    // Showing the tab again turns the product query off and leaves the pass query on.
    widget<QTabWidget>(kPages, form)->setCurrentIndex(TabPenzugy);
    widget<QTabWidget>(kPages, form)->setCurrentIndex(TabFomenu);
    EXPECT_FALSE(widget<QCheckBox>(kProductQuery, tab)->isChecked());
    EXPECT_TRUE(tab->productList()->isVisible());
    EXPECT_FALSE(g->isVisible());
    for (const char* b : {kSellProduct, kDeleteProductLine, kProductLineCredit})
        EXPECT_TRUE(tab->button(b)->isEnabled()) << b;
    EXPECT_TRUE(tab->passQueryBox()->isChecked());
}

TEST_F(FomenuTabTest, AScannedCodeTurnsThePassQueryOff) {
    tab->passQueryBox()->setChecked(true);
    tab->codeField()->setFocus();
    // This is the code of Anna's pass of today. Return sends it through the code handling, which
    // must bring the pass list back, open the pass entry and empty the field for the next code.
    tab->codeField()->setText("20000000001");
    QTest::keyClick(tab->codeField(), Qt::Key_Return);
    EXPECT_FALSE(tab->passQueryBox()->isChecked());
    EXPECT_TRUE(tab->passList()->isVisible());
    EXPECT_TRUE(calls.calls.contains("pass.ShowModal"));
    EXPECT_TRUE(tab->codeField()->text().isEmpty());
}

TEST_F(FomenuTabTest, ASavedQueryThatWritesIsRefusedAndNothingIsDeleted) {
    widget<QComboBox>(kPassQueries, tab)->setCurrentIndex(widget<QComboBox>(kPassQueries, tab)->findData(writingQuery));
    tab->passQueryBox()->setChecked(true);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList(
                  {QStringLiteral("A mentett lekérdezés csak adatokat kérdezhet le (select), ezért nem futtatható!")}));
    // The two lines entered by the fixture must still be there. The dataset being closed shows
    // besides that the refused query left nothing open behind it.
    EXPECT_EQ(value("select count(*) from HTORZS").toInt(), 2);
    EXPECT_FALSE(tab->BTorzsQuery2().isOpen());
}

// ---- double clicks ----

TEST_F(FomenuTabTest, DoubleClickingAPassRoutesItsCodeOrChecksOut) {
    ui::TAutosizeDBGrid* g = tab->passList();
    ASSERT_TRUE(g->dataset()->locate("EAN", "20000000002"));
    // The record's position in the dataset is also its row in the grid, so the click lands on the
    // pass just located.
    const QRect cell = g->visualRect(g->model()->index(g->dataset()->currentIndex(), 1));
    doubleClick(g, cell.center());
    EXPECT_TRUE(calls.calls.contains(
        QStringLiteral("pass.LoadValidPasses(0,20000000002,%1)").arg(clock.now().date().toString(Qt::ISODate))))
        << calls.calls.join('\n').toStdString();
    EXPECT_TRUE(tab->codeField()->text().isEmpty());
    // Emptied so that the checks below see only the second double click; the first one has already
    // recorded calls of the pass entry.
    calls.calls.clear();
    // With the check-out box ticked, the same double click must lead to the notice window and not
    // to the pass entry.
    tab->checkOutBox()->setChecked(true);
    doubleClick(g, cell.center());
    EXPECT_FALSE(calls.calls.contains("pass.ShowModal"));
    EXPECT_TRUE(calls.calls.contains("notice.ShowModal")) << calls.calls.join('\n').toStdString();
}

TEST_F(FomenuTabTest, DoubleClickingADebtorSettlesThroughMinusAndRefreshKeepsTheDebtor) {
    int settled = 0;
    // Puts a counter in place of the button's real action, so the test sees that the double click
    // goes through the button without opening the settlement.
    tab->setButtonAction(kSettleCredit, [&] { ++settled; });
    ui::TAutosizeDBGrid* g = tab->creditList();
    // AZON in this list is the key of the member, not of a credit line: the list has one row per
    // debtor, with the open lines added up in SUM.
    ASSERT_TRUE(g->dataset()->locate("AZON", bela));
    const QRect cell = g->visualRect(g->model()->index(g->dataset()->currentIndex(), 0));
    doubleClick(g, cell.center());
    EXPECT_EQ(settled, 1);
    // A debtor added meanwhile is listed after the refresh, in the list's order by name ("Z"
    // before "k"), above the debtor kept.
    creditLine(zita, "Tea", 250, clock.now());
    click(kCreditListButton);
    EXPECT_EQ(g->dataset()->field("AZON").toInt(), bela);
    db::Dataset& list = *g->dataset();
    list.first();
    QStringList names;
    for (; !list.eof(); list.next()) names << list.field("NEV").toString();
    EXPECT_EQ(names, QStringList({"Kovács Anna", "Zala Zita", "kovács Béla"}));
}

// A selling window closed: the credit list reads again the rows of the members whose credit
// lines changed since it last looked (a sale on credit, a settlement, at this desk or another),
// in place, standing on the debtor it stood on; it is read whole only the first time; after a
// sale that changed no credit it is left as it is.
TEST_F(FomenuTabTest, ASaleReadsAgainOnlyTheCreditRowsItChanged) {
    ui::TAutosizeDBGrid* g = tab->creditList();
    db::Dataset& list = *g->dataset();
    // opened is emitted when the dataset is read whole, not when rows are changed in place. That
    // makes the spy the measure of whether a refresh was a full one.
    QSignalSpy reads(&list, &db::Dataset::opened);
    const auto names = [&] {
        // Walking through the list moves its current record, so the helper returns to the debtor
        // it found there. Without that the checks of the kept position would look at the end of
        // the list.
        const int stood = list.field("AZON").toInt();
        QStringList out;
        for (list.first(); !list.eof(); list.next()) out << list.field("NEV").toString();
        list.locate("AZON", stood);
        return out;
    };
    ASSERT_TRUE(list.locate("AZON", bela));
    tab->salesChanged();  // the first close after the start reads it once
    const qsizetype afterFirst = reads.count();
    tab->salesChanged();
    EXPECT_EQ(reads.count(), afterFirst) << "no credit line changed, yet the list was read again";

    const int line = creditLine(zita, "Tea", 250, clock.now());
    creditLine(bela, "Tea", 100, clock.now());
    tab->salesChanged();
    EXPECT_EQ(reads.count(), afterFirst) << "two members' credit changed, yet the list was read whole";
    EXPECT_EQ(names(), QStringList({"Kovács Anna", "Zala Zita", "kovács Béla"}));
    EXPECT_EQ(list.field("AZON").toInt(), bela);
    // Béla's first coffee and the new tea: 450 + 100 = 550. His row was read anew although the
    // list was not opened again.
    EXPECT_EQ(list.field("SUM").value<db::Decimal>().toDouble(), 550.0);

    // Marks Zita's only line as settled. A debtor with no open line left must drop out of the
    // list, again without a full read.
    exec("update HTORZS set HITELRENDEZVE = 'T' where AZON = :A", {{"A", line}});
    tab->salesChanged();
    EXPECT_EQ(names(), QStringList({"Kovács Anna", "kovács Béla"}));
    EXPECT_EQ(list.field("AZON").toInt(), bela);
    tab->salesChanged();
    EXPECT_EQ(reads.count(), afterFirst);
}

// A selling window closed: the lists of today's passes and product lines are read again when a
// pass or a product line changed (at this desk or another), each only for its own table: a day
// ticket leaves the product lines as they are, a sale at the counter the passes.
TEST_F(FomenuTabTest, ASaleReadsAgainOnlyTheListsOfWhatItChanged) {
    db::Dataset& passes = *tab->passList()->dataset();
    db::Dataset& products = *tab->productList()->dataset();
    ASSERT_TRUE(passes.isOpen());
    ASSERT_TRUE(products.isOpen());
    // The spies are set up after the lists are open, so the first reading at start is not counted
    // and both begin at 0.
    QSignalSpy passReads(&passes, &db::Dataset::opened), productReads(&products, &db::Dataset::opened);
    tab->salesChanged();  // the first close after the start reads both
    EXPECT_EQ(passReads.count(), 1);
    EXPECT_EQ(productReads.count(), 1);
    // The expected numbers are running totals since the spies were made, not the reads of one
    // step. The steps therefore depend on their order: a change of a pass raises only the first
    // number, one of a product line only the second.
    const struct {
        const char* sale;
        const char* change;
        int passReads, productReads;
    } steps[] = {
        {"nothing sold", nullptr, 1, 1},
        {"a pass changed", "update BTORZS set MEGJEGY = 'napijegy' where AZON = (select min(AZON) from BTORZS)", 2, 1},
        {"a product line changed", "update KTORZS set MEGJEGY = 'pult' where AZON = (select min(AZON) from KTORZS)", 2,
         2},
        {"a product line deleted", "delete from KTORZS where AZON = (select max(AZON) from KTORZS)", 2, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.sale);
        if (step.change) exec(step.change);
        tab->salesChanged();
        EXPECT_EQ(passReads.count(), step.passReads);
        EXPECT_EQ(productReads.count(), step.productReads);
    }
    passes.first();
    // Finding the new remark shows that the list holds the changed data and was not merely opened
    // again.
    EXPECT_TRUE(passes.locate("MEGJEGY", "napijegy"));
}

// Another desk's sale reaches every list that follows a log however late it commits: it wrote
// its rows before this desk looked, and this desk saw a hundred later changes of each table
// committed and read its lists again before the sale committed.
TEST_F(FomenuTabTest, ASaleCommittedLateAtAnotherDeskReachesEveryList) {
    db::Dataset& passes = *tab->passList()->dataset();
    db::Dataset& products = *tab->productList()->dataset();
    db::Dataset& credit = *tab->creditList()->dataset();
    tab->salesChanged();  // the first close after the start reads them whole
    // The member is entered at this desk before the second connection opens, so that the other
    // desk's uncommitted rows can refer to him.
    const int newcomer = member("Zöld Zoltán", "10000000009");
    const QDateTime now(today, QTime(9, 0));
    auto otherDesk = connectAgain();
    testsupport::ProcedureHarness deskA(*otherDesk);
    const int monthly = value("select min(AZON) from BERLETEK").toInt();
    const int coffee = value("select AZON from KAJA where EAN = '5990000000001'").toInt();
    // insertPending leaves the row uncommitted in the other connection and returns its key, by
    // which the test looks for it later.
    const int passKey = deskA.insertPending("BTORZS", passRow(newcomer, monthly, "20000000009", 9000, 1, 1, now));
    const int lineKey = deskA.insertPending("KTORZS", productRow(coffee, -1, 450, 1, 1, now));
    deskA.insertPending("HTORZS", creditRow(newcomer, "Kávé", 700, now));
    // This desk looks while the sale is pending. From here on, the other desk's changes are older
    // than what this desk has already seen.
    tab->salesChanged();
    // Changes one old row of each table a hundred times, each time with a different text. Anything
    // that follows only the newest changes would by then be far past those of the pending sale.
    for (int i = 0; i < 100; ++i) {
        const Row text{{"V", QStringLiteral("máshol %1").arg(i)}};
        exec("update BTORZS set MEGJEGY = :V where AZON = (select min(AZON) from BTORZS)", text);
        exec("update KTORZS set MEGJEGY = :V where AZON = (select min(AZON) from KTORZS)", text);
        exec("update HTORZS set MEGNEV = :V where AZON = (select min(AZON) from HTORZS)", text);
    }
    tab->salesChanged();
    // The premise of the test: before the commit the pass must be invisible here. Were it already
    // listed, the checks after the commit would prove nothing.
    ASSERT_FALSE(passes.locate("AZON", passKey));
    otherDesk->commit();
    // One ordinary refresh after the commit has to be enough for all three lists.
    tab->salesChanged();
    EXPECT_TRUE(passes.locate("AZON", passKey)) << "the pass sold at the other desk is not listed";
    EXPECT_TRUE(products.locate("AZON", lineKey)) << "the product line sold at the other desk is not listed";
    EXPECT_TRUE(credit.locate("AZON", newcomer)) << "the member owing 700 Ft is not in the credit list";
    EXPECT_EQ(credit.field("SUM").value<db::Decimal>().toDouble(), 700.0);
}

// "+" and "T" of the pass list, and F2 and F3 through them, reach their windows while allowed.
class RecordingStarts : public PassSale, public NewMemberWizard {
public:
    void startPassSale() override { calls << "sale"; }
    // The returned value tells the tab whether a member was saved, and only after true does the
    // tab go on to the sale. It is false unless a test sets saves, so the two calls can be tested
    // apart.
    bool startNewMember() override {
        calls << "member";
        return saves;
    }
    QStringList calls;
    bool saves = false;
};

TEST_F(FomenuTabTest, PassSaleAndNewMemberWhileAllowed) {
    RecordingStarts starts;
    // The same recorder stands for both windows, which puts their calls into one list and so makes
    // the order checkable.
    tab->setPassSale(starts);
    tab->setNewMemberWizard(starts);
    click(kSellPass);
    click(kNewMember);
    tab->codeField()->setFocus();
    QTest::keyClick(tab->codeField(), Qt::Key_F2);
    QTest::keyClick(tab->codeField(), Qt::Key_F3);
    EXPECT_EQ(starts.calls, QStringList({"sale", "member", "sale", "member"}));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_TRUE(tab->button(kSellPass)->isEnabled());
    // A group box the rights switched off refuses both.
    widget<QGroupBox>(kPassBox, tab)->setEnabled(false);
    QTest::keyClick(tab->codeField(), Qt::Key_F2);
    QTest::keyClick(tab->codeField(), Qt::Key_F3);
    EXPECT_EQ(starts.calls.size(), 4);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({QStringLiteral("Nincs joga ehhez a funkcióhoz!"),
                                                       QStringLiteral("Nincs joga ehhez a funkcióhoz!")}));
}

// A saved new member goes on to the sale through "+": refused where "+" is.
TEST_F(FomenuTabTest, SavedNewMemberGoesOnThroughTheSaleButton) {
    RecordingStarts starts;
    starts.saves = true;
    tab->setPassSale(starts);
    tab->setNewMemberWizard(starts);
    click(kNewMember);
    EXPECT_EQ(starts.calls, QStringList({"member", "sale"}));
    // With "+" off, entering a new member is still allowed, but the step on to the sale is refused
    // with the message. The member is recorded a third time in the list, with no sale after it.
    tab->button(kSellPass)->setEnabled(false);
    click(kNewMember);
    EXPECT_EQ(starts.calls, QStringList({"member", "sale", "member"}));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({QStringLiteral("Nincs joga ehhez a funkcióhoz!")}));
    // Going through the button must not switch it on as a side effect.
    EXPECT_FALSE(tab->button(kSellPass)->isEnabled());
}

}  // namespace
