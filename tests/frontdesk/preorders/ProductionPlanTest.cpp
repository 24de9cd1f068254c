// The production plan on the test's database, offscreen: the groups offered, planned
// quantities stored before the totals are calculated, the calculation windows' receipts
// counted on the workstation (A4 not), their prints read back as PDF text, and how the grids
// mark headings and totals.
#include "frontdesk/preorders/Kajagyartas.h"
#include "frontdesk/preorders/Kajagyartaskalk.h"
#include "frontdesk/preorders/Kajagyartasosszkalk.h"
#include "frontdesk/preorders/ProductionPlanGrids.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/report/ReportTestUtil.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace preorderstest;
using reporttest::compact;
using reporttest::pdfText;
using reporttest::squeeze;
using settingstest::typeInto;

namespace {

// The production plan's controls, by their designer names.
constexpr char kPlanGroup[] = "DBLookupComboBox1";
constexpr char kPlanProducts[] = "DBGrid1";
constexpr char kPlanCalculate[] = "BitBtn1";
constexpr char kPlanExit[] = "BitBtn2";

// The calculation's and the ingredient use's.
constexpr char kCalculationTotals[] = "DBGrid1";
constexpr char kCalculationReceipt[] = "BitBtn2";
constexpr char kCalculationExit[] = "BitBtn4";
// DBGrid1 is the products, the totals or the ingredient's use depending on the window, and BitBtn2
// is exit, receipt or A4, which is why lookups here name the window as well.
constexpr char kUseGrid[] = "DBGrid1";
constexpr char kUseReceipt[] = "BitBtn1";
constexpr char kUseA4[] = "BitBtn2";

// One captured print: the text read back from its PDF and the printer name the window asked for.
struct Printed {
    QString text;
    QString printer;
};

// Holds the plan, the calculation and the ingredient use wired together as in the program, with
// printing diverted into lists. The stored quantities start at 2 goulash and 0 bean soup, so
// before a test changes them the totals are onion 2 × 0.1 + 0 × 0.05 = 0.20 and beef 2 × 0.25 =
// 0.50.
class ProductionPlanTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        // The first counter starts at 7 and the second at null, so both counting on from a number
        // and starting from nothing are covered. The '-' for the A4 printer is expected to come
        // out as "Default".
        exec(
            QStringLiteral("update IBINI set NYOMTSZAML1 = 7, NYOMTSZAML2 = null, PRINTERBLOKK = 'Blokknyomtató', "
                           "PRINTERA4 = '-' where AZON = 5"));
        soups = insert(QStringLiteral("KAJAGYCSOP"),
                       {{"MEGNEV", "Levesek"}, {"AKTIV", "T"}, {"ALKAZON", anna}, {"RECEPT", "Lassú tűzön főzni."}});
        // An inactive group that must stay out of the chooser; its key is not needed later.
        insert(QStringLiteral("KAJAGYCSOP"), {{"MEGNEV", "Régi sültek"}, {"AKTIV", "F"}, {"ALKAZON", anna}});
        goulash = planned("Gulyásleves", "2");
        // A planned quantity of 0 still lists the soup on the totals receipt ("Bableves 0 db"),
        // but adds nothing to the ingredients.
        beanSoup = planned("Bableves", "0");
        beef = ingredient("Marhahús");
        onion = ingredient("Hagyma");
        // Recipe quantities are for one piece, and unit 2 is the one the receipts print as "g".
        recipeLine(goulash, beef, "0.25", 2);
        recipeLine(goulash, onion, "0.1", 2);
        recipeLine(beanSoup, onion, "0.05", 2);
        // The windows receive this clock, so the date on a receipt can be compared with a known
        // one.
        clock.setNow(todayAt(9, 30));
        // Registered from the innermost window outwards: a factory asks the registry for the
        // window it opens, so that one has to be known by then. The factories hold the registry by
        // reference and must not outlive it.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Kajagyartasosszkalk"), [this, &w] {
                auto* use = new TKajagyartasosszkalk(*dm, DeskSession(w), clock);
                // Receipts come first and A4 second. Both recorders have the same type, so
                // swapping them would still compile and would only show as prints landing in the
                // wrong list.
                use->setPrintOutputs(recorder(ingredientReceipts), recorder(ingredientA4));
                return use;
            });
            w.add(QStringLiteral("Kajagyartaskalk"), [this, &w] {
                auto* calculation = new TKajagyartaskalk(*dm, DeskSession(w), clock);
                calculation->setIngredientWindow(w.get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk")));
                calculation->setPrintOutputs(recorder(totalsReceipts), recorder(totalsA4));
                return calculation;
            });
            w.add(QStringLiteral("Kajagyartas"), [this, &w] {
                auto* plan = new TKajagyartas(*dm, DeskSession(w));
                plan->setCalculationWindow(w.get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk")));
                return plan;
            });
        });
        // The tests rely on these being the very windows wired together above: the plan opens its
        // calculation window, and the test then clicks in `calculation`.
        plan = windows->get<TKajagyartas>(QStringLiteral("Kajagyartas"));
        calculation = windows->get<TKajagyartaskalk>(QStringLiteral("Kajagyartaskalk"));
        use = windows->get<TKajagyartasosszkalk>(QStringLiteral("Kajagyartasosszkalk"));
    }

    // Stands in for a printer: the prepared report is rendered to PDF and its text is appended to
    // the list. The list is captured by reference, so it has to live as long as the window can
    // print; the fixture's members do for these tests.
    ReportOutput recorder(QList<Printed>& into) {
        return [&into](const report::PreparedReport& prepared, const QString& printer) {
            into.append({squeeze(pdfText(prepared)), printer});
        };
    }
    // The product is created first and then put into the soups with its planned quantity, so
    // `soups` must already hold the group's key. The price plays no part in the quantities tested.
    int planned(const char* name, const char* quantity) {
        const int key = product(name, "1000");
        exec(QStringLiteral("update KAJA set KAJAGYCSOPAZON = :G, GYARTMENNY = :Q where AZON = :A"),
             {{"G", soups}, {"Q", dec(quantity)}, {"A", key}});
        return key;
    }
    // An ingredient is a row in the same product table. It is not put into the soups, so it does
    // not turn up among the products to plan.
    int ingredient(const char* name) { return product(name, "1"); }
    // `of` is the product being made and `what` the ingredient in it. Both are product keys of the
    // same type, so mixing them up goes unnoticed by the compiler.
    void recipeLine(int of, int what, const char* quantity, int unit) {
        insert(QStringLiteral("KAJATURMIX"), {{"KAJAAZON", of},
                                              {"OSSZETEVOAZON", what},
                                              {"MENNYISEG2", dec(quantity)},
                                              {"MERTEKEAZON2", unit},
                                              {"AKTIV", "T"},
                                              {"ALKAZON", anna}});
    }
    // Reads the texts in the order the chooser shows them, so the expected list checks the order
    // as well as the content.
    QStringList offeredGroups() {
        auto* chooser = widget<ui::DBLookupComboBox>(kPlanGroup, plan);
        QStringList names;
        for (int i = 0; i < chooser->count(); ++i) names << chooser->itemText(i);
        return names;
    }
    // The grid's rows as "name=quantity" (the totals, an ingredient's use).
    static QStringList rowsOf(db::Dataset& rows) {
        // Keeps the dataset's own order, so an expected list also checks the sorting: Hagyma
        // before Marhahús, and the ÖSSZESEN row last.
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << QStringLiteral("%1=%2").arg(rows.value(i, rows.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                                               text2(rows.value(i, rows.fieldIndex(QStringLiteral("MENNYS")))));
        return out;
    }
    // Two decimals are needed here, because the whole-number text() would show both 0.20 and 0.40
    // as "0". The result has a decimal point, while the printed reports use a comma.
    static QString text2(const QVariant& amount) { return amount.value<db::Decimal>().rescaled(2).toString(); }
    // A counter that is still null reads as 0. The column name goes into the SQL text because a
    // column cannot be bound as a parameter.
    int counter(const char* column) {
        return committedValue(QStringLiteral("select coalesce(%1, 0) from IBINI where AZON = 5").arg(column)).toInt();
    }
    // The plan is shown first and then moved to the soups, whose products Kajagy is to hold.
    // Fetching its rows completely lets the tests locate a product straight afterwards.
    void showPlanOnSoups() {
        plan->show();
        ASSERT_TRUE(ds("Kajagycsop").locate(QStringLiteral("AZON"), soups));
        ds("Kajagy").fetchAll();
    }
    // The plan on the soups, the goulash's quantity cell open in its editor.
    void openGoulashQuantity(QLineEdit** editor) {
        // Hands the editor back through a pointer because gtest's fatal assertions only work in
        // functions that return void. Callers wrap it in ASSERT_NO_FATAL_FAILURE so that they do
        // not go on with a null editor.
        showPlanOnSoups();
        auto* grid = widget<ui::TAutosizeDBGrid>(kPlanProducts, plan);
        ASSERT_TRUE(ds("Kajagy").locate(QStringLiteral("AZON"), goulash));
        // The dataset's current index serves as the grid's row, so the product must be located
        // before the cell is formed. Column 0 is the quantity, column 1 the name.
        const QModelIndex cell = grid->model()->index(ds("Kajagy").currentIndex(), 0);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        *editor = qobject_cast<QLineEdit*>(grid->openEditor());
        ASSERT_NE(*editor, nullptr);
    }

    int soups = 0;
    int goulash = 0;
    int beanSoup = 0;
    int beef = 0;
    int onion = 0;
    TKajagyartas* plan = nullptr;
    TKajagyartaskalk* calculation = nullptr;
    TKajagyartasosszkalk* use = nullptr;
    // Kept apart by window and paper, so a print that goes to the wrong output changes two counts.
    QList<Printed> totalsReceipts, totalsA4, ingredientReceipts, ingredientA4;
};

// Group 1 is itself active: it can be found again once the list's query is back to its plain form.
// Its absence from the chooser is therefore the plan's own narrowing, while "Régi sültek" is
// missing because it is inactive.
TEST_F(ProductionPlanTest, OffersTheActiveGroupsButGroupOneAndLeavingGivesTheListBack) {
    plan->show();
    EXPECT_EQ(offeredGroups(), QStringList{QStringLiteral("Levesek")});
    click(kPlanExit, plan);
    EXPECT_FALSE(plan->isVisible());
    // The group dataset belongs to the data module and not to the plan, so a narrowed query left
    // behind would still hide group 1 after the window has closed.
    EXPECT_EQ(ds("Kajagycsop").sql(), QStringLiteral("select * from KAJAGYCSOP where Aktiv='T' order by Megnev"));
    EXPECT_TRUE(ds("Kajagycsop").locate(QStringLiteral("AZON"), 1));
}

// The quantity typed last and not yet stored counts in the totals and stays on the product.
TEST_F(ProductionPlanTest, APendingQuantityIsStoredBeforeTheTotalsAreCalculated) {
    showPlanOnSoups();
    db::Dataset& products = ds("Kajagy");
    ASSERT_TRUE(products.locate(QStringLiteral("AZON"), beanSoup));
    // Left in edit state without a post, as when the operator has changed the quantity but not
    // left the row. F1 has to post it before calculating.
    products.edit();
    products.setField(QStringLiteral("GYARTMENNY"), dec("4"));
    QStringList totals;
    // The calculation is modal, so the key press returns only after the second function has closed
    // it. The totals are copied before that, while the window still shows them.
    whileModal([&] { QTest::keyClick(plan, Qt::Key_F1); },
               [&] {
                   totals = rowsOf(*widget<ui::TAutosizeDBGrid>(kCalculationTotals, calculation)->dataset());
                   click(kCalculationExit, calculation);
               });
    // Onion: 2 × 0.1 + 4 × 0.05; beef: 2 × 0.25.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("Hagyma=0.40"), QStringLiteral("Marhahús=0.50")}));
    EXPECT_EQ(committedValue(QStringLiteral("select GYARTMENNY from KAJA where AZON = %1").arg(beanSoup))
                  .value<db::Decimal>(),
              db::Decimal::fromInt(4));
}

// Typed into the grid's cell and F1 pressed with the editor still open.
TEST_F(ProductionPlanTest, AQuantityStillInTheCellsEditorCountsToo) {
    QLineEdit* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openGoulashQuantity(&editor));
    typeInto(editor, QStringLiteral("3"));
    QStringList totals;
    // The key goes to the cell's editor and not to the window, as it would with the cursor still
    // in the cell. The dataset does not know the 3 yet, so F1 must first take the value out of the
    // editor.
    whileModal([&] { QTest::keyClick(editor, Qt::Key_F1); },
               [&] {
                   totals = rowsOf(*widget<ui::TAutosizeDBGrid>(kCalculationTotals, calculation)->dataset());
                   click(kCalculationExit, calculation);
               });
    // Onion: 3 × 0.1 + 0 × 0.05 = 0.30; beef: 3 × 0.25 = 0.75. The old quantity of 2 would give
    // 0.20 and 0.50.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("Hagyma=0.30"), QStringLiteral("Marhahús=0.75")}));
    EXPECT_EQ(
        committedValue(QStringLiteral("select GYARTMENNY from KAJA where AZON = %1").arg(goulash)).value<db::Decimal>(),
        db::Decimal::fromInt(3));
}

// F1 with a quantity the cell's editor holds that the column cannot hold: said once by the
// column's caption, kept in the cell, and nothing is calculated or stored.
TEST_F(ProductionPlanTest, ARefusedQuantityStillInTheCellsEditorStopsTheCalculation) {
    QLineEdit* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openGoulashQuantity(&editor));
    auto* grid = widget<ui::TAutosizeDBGrid>(kPlanProducts, plan);
    typeInto(editor, QStringLiteral("sok"));
    ui::Messages::clearShown();
    bool calculated = false;
    // Queued before the key press: should the calculation open after all, its event loop runs
    // this, notes it and closes the window, so the test fails instead of hanging. The plan itself
    // is not counted as such a window.
    QTimer::singleShot(0, [&] {
        if (QWidget* shown = QApplication::activeModalWidget(); shown && shown != plan) {
            calculated = true;
            shown->close();
        }
    });
    QTest::keyClick(editor, Qt::Key_F1);
    // When no window opened, the queued check has not run yet; this gives it its turn before the
    // flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(calculated);
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_TRUE(ui::Messages::shownTexts().first().contains(QStringLiteral("MENNYISÉG")));
    // It must be the same editor object, not one opened anew, so that the operator can correct the
    // text where it stands.
    EXPECT_EQ(grid->openEditor(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("sok"));
    EXPECT_EQ(
        committedValue(QStringLiteral("select GYARTMENNY from KAJA where AZON = %1").arg(goulash)).value<db::Decimal>(),
        db::Decimal::fromInt(2));
}

// A quantity KAJA.GYARTMENNY cannot hold (or no number at all) is refused by the column's name
// and the stored one stays.
TEST_F(ProductionPlanTest, AQuantityTheColumnCannotHoldIsRefusedAndNothingChanges) {
    showPlanOnSoups();
    auto* grid = widget<ui::TAutosizeDBGrid>(kPlanProducts, plan);
    ASSERT_TRUE(ds("Kajagy").locate(QStringLiteral("AZON"), goulash));
    const QModelIndex cell = grid->model()->index(ds("Kajagy").currentIndex(), 0);
    // Six whole digits, five decimals, and a text that is no number: three different reasons for
    // refusal that must lead to the same message and leave the same stored value.
    for (const QString& bad : {QStringLiteral("123456"), QStringLiteral("1,23456"), QStringLiteral("sok")}) {
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->openEditor());
        ASSERT_NE(editor, nullptr) << bad.toStdString();
        editor->setText(bad);  // past the validator, as a paste might come
        ui::Messages::clearShown();
        // A false result means the value was not taken; the editor stays open with its text, which
        // the checks below rely on.
        EXPECT_FALSE(grid->takeOpenCell()) << bad.toStdString();
        EXPECT_EQ(ui::Messages::shownTexts().size(), 1) << bad.toStdString();
        EXPECT_TRUE(ui::Messages::shownTexts().value(0).contains(QStringLiteral("MENNYISÉG"))) << bad.toStdString();
        EXPECT_EQ(editor->text(), bad);
        // Escape gives up the refused text, so the next value starts in a newly opened editor and
        // not in the one still holding this text.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(grid->openEditor(), nullptr) << bad.toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("select GYARTMENNY from KAJA where AZON = %1").arg(goulash)).value<db::Decimal>(),
              db::Decimal::fromInt(2));
}

// Typed into the cell's own editor and left with Tab, as the operator leaves it: what the column
// cannot hold is said by its name, never dropped without a word, and the stored one stays.
TEST_F(ProductionPlanTest, AQuantityTypedIntoTheCellIsRefusedByNameWhenTheCellIsLeft) {
    showPlanOnSoups();
    auto* grid = widget<ui::TAutosizeDBGrid>(kPlanProducts, plan);
    ASSERT_TRUE(ds("Kajagy").locate(QStringLiteral("AZON"), goulash));
    const QModelIndex cell = grid->model()->index(ds("Kajagy").currentIndex(), 0);
    // Goes through selection, typing and Tab instead of calling takeOpenCell, so it covers the
    // path on which the grid's delegate commits the cell by itself.
    const auto typeAndLeave = [&](const QString& text) {
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // Qt removes closed editors with a deferred delete. Carrying that out now keeps the
        // previous round's editor from being found among the viewport's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (!open->isHidden()) editor = open;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Replaces the selected text and passes the result through the editor's validator, as
        // typing does; setText would skip the validator.
        editor->insert(text);
        ui::Messages::clearShown();
        QTest::keyClick(editor, Qt::Key_Tab);
        // Lets anything the Tab key queued finish, so a second message would already be there when
        // they are counted.
        QCoreApplication::processEvents();
    };
    for (const QString& bad : {QStringLiteral("123456"), QStringLiteral("sok")}) {
        typeAndLeave(bad);
        ASSERT_EQ(ui::Messages::shownTexts().size(), 1) << bad.toStdString();
        EXPECT_TRUE(ui::Messages::shownTexts().first().contains(QStringLiteral("MENNYISÉG"))) << bad.toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("select GYARTMENNY from KAJA where AZON = %1").arg(goulash)).value<db::Decimal>(),
              db::Decimal::fromInt(2));
}

// The product's name belongs to the catalogue: its cell opens no editor for a key, a double
// click or a call, "7" and Enter leave the name as it is, and a post of the products writes the
// quantity alone. Letters typed into the quantity are refused by the quantity's caption.
TEST_F(ProductionPlanTest, TheNameCannotBeTypedIntoAndTheQuantityIsRefusedByItsOwnCaption) {
    showPlanOnSoups();
    auto* grid = widget<ui::TAutosizeDBGrid>(kPlanProducts, plan);
    ASSERT_TRUE(ds("Kajagy").locate(QStringLiteral("AZON"), goulash));
    // The row is remembered once because both cells of the goulash, name and quantity, are formed
    // from it further down.
    const int row = ds("Kajagy").currentIndex();
    const QModelIndex nameCell = grid->model()->index(row, 1);
    ASSERT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("MEGNEVEZÉS"));
    EXPECT_FALSE(grid->model()->flags(nameCell) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(row, 0)) & Qt::ItemIsEditable);
    // Counts the line edits visible in the grid's viewport, after the deferred deletes have run so
    // that closed ones are gone. A count of 0 means no cell is being edited.
    const auto openEditors = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int open = 0;
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (!editor->isHidden()) ++open;
        return open;
    };
    grid->setFocus();
    grid->setCurrentIndex(nameCell);
    ui::Messages::clearShown();
    // A character key on the current cell is a usual way to start editing in a Qt view, so this
    // checks more than the item flag does.
    QTest::keyClick(grid, Qt::Key_7);
    EXPECT_EQ(openEditors(), 0);
    QTest::keyClick(grid, Qt::Key_Return);
    grid->edit(nameCell);
    EXPECT_EQ(openEditors(), 0);
    // A row changed in memory is posted with its quantity only.
    db::Dataset& products = ds("Kajagy");
    // Works on the dataset beneath the grid: even in edit state the name field reports that it
    // cannot be modified, and the post must leave it alone.
    products.edit();
    products.setField(QStringLiteral("GYARTMENNY"), dec("5"));
    EXPECT_FALSE(products.canModify(QStringLiteral("MEGNEV")));
    products.post();
    // Commits the post, because the next check reads the committed value. The retaining form keeps
    // the transaction's context, so the dataset stays usable for the rest of the test.
    db().commitRetaining();
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from KAJA where AZON = %1").arg(goulash)).toString(),
              QStringLiteral("Gulyásleves"));
    // Messages were last cleared before the "7", so this covers the keys, the edit call and the
    // post together: a read-only name is ignored quietly, without a complaint.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();

    const QModelIndex quantityCell = grid->model()->index(row, 0);
    grid->setCurrentIndex(quantityCell);
    grid->edit(quantityCell);
    auto* letters = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(letters, nullptr);
    letters->setText(QStringLiteral("Sonkás szendvics"));
    EXPECT_FALSE(grid->takeOpenCell());
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
    // The message has to open with the quantity's quoted caption; the name column's caption there
    // would mean the refusal was put down to the wrong field.
    EXPECT_TRUE(ui::Messages::shownTexts().first().startsWith(QStringLiteral("\"MENNYISÉG\"")))
        << ui::Messages::shownTexts().first().toStdString();
    ui::Messages::clearShown();
    QTest::keyClick(letters, Qt::Key_Escape);
    QLineEdit name;
    name.setText(QStringLiteral("Sonkás szendvics"));
    // Calls the delegate directly with an editor the grid did not open, the one way left for text
    // to reach the name cell. It must neither write nor show a message.
    grid->itemDelegate()->setModelData(&name, grid->model(), nameCell);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from KAJA where AZON = %1").arg(goulash)).toString(),
              QStringLiteral("Gulyásleves"));
    // The refused attempts must not leave the dataset in edit state, where a later post could
    // still write something.
    EXPECT_EQ(products.state(), db::Dataset::State::Browse);
}

// Each receipt raises its own counter by one and prints that count; the A4 lists count nothing.
TEST_F(ProductionPlanTest, ReceiptsAreCountedPerWindowAndTheA4ListsAreNot) {
    showPlanOnSoups();
    whileModal([&] { click(kPlanCalculate, plan); },
               [&] {
                   // F3 and the button both print the receipt, taking the counter from 7 to 8 and
                   // then to 9. F4 prints the A4 list, and the check after it shows that the
                   // counter stayed at 9.
                   QTest::keyClick(calculation, Qt::Key_F3);
                   click(kCalculationReceipt, calculation);
                   QTest::keyClick(calculation, Qt::Key_F4);
                   EXPECT_EQ(counter("NYOMTSZAML1"), 9);
                   auto* totals = widget<ui::TAutosizeDBGrid>(kCalculationTotals, calculation);
                   // The current row of the totals decides which ingredient F1 opens, so the onion
                   // is located first.
                   ASSERT_TRUE(totals->dataset()->locate(QStringLiteral("KAJAAZON"), onion));
                   whileModal([&] { QTest::keyClick(calculation, Qt::Key_F1); },
                              [&] {
                                  // Goulash needs 2 × 0.1 = 0.20 onion. The bean soup contains
                                  // onion too, but with 0 planned it gets no row, so the total is
                                  // 0.20 as well.
                                  EXPECT_EQ(rowsOf(*widget<ui::TAutosizeDBGrid>(kUseGrid, use)->dataset()),
                                            (QStringList{QStringLiteral("Gulyásleves=0.20"),
                                                         QStringLiteral("ÖSSZESEN=0.20")}));
                                  click(kUseReceipt, use);
                                  click(kUseA4, use);
                                  QTest::keyClick(use, Qt::Key_Escape);
                              });
                   QTest::keyClick(calculation, Qt::Key_Escape);
               });
    EXPECT_FALSE(calculation->isVisible());
    // Read again after the inner window has printed: its receipt raised the second counter from
    // null to 1 and left this one alone.
    EXPECT_EQ(counter("NYOMTSZAML1"), 9);
    EXPECT_EQ(counter("NYOMTSZAML2"), 1);
    ASSERT_EQ(totalsReceipts.size(), 2);
    ASSERT_EQ(totalsA4.size(), 1);
    ASSERT_EQ(ingredientReceipts.size(), 1);
    ASSERT_EQ(ingredientA4.size(), 1);
    // The receipt goes to the printer named in PRINTERBLOKK, while the '-' stored for A4 arrives
    // as "Default".
    EXPECT_EQ(totalsReceipts[0].printer, "Blokknyomtató");
    EXPECT_EQ(totalsA4[0].printer, "Default");

    // The totals receipt: the group, its planned products in pieces, the totals, the recipes.
    const QString first = totalsReceipts[0].text;
    const QString second = totalsReceipts[1].text;
    // Quantities are matched with a decimal comma and as substrings, so "0,2" also matches "0,20".
    // The recipe part gives amounts for one piece: 0,25 g of beef, not the 0,5 g needed for two.
    for (const char* expected : {"Levesek", "Gulyásleves 2 db", "Bableves 0 db", "Rendelt mennyiség", "Hagyma g 0,2",
                                 "Marhahús g 0,5", "Recept 1 darabra", "0,25 g Marhahús", "0,05 g Hagyma", "Anna"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected << "\n" << first.toStdString();
    EXPECT_TRUE(compact(first).contains(QStringLiteral("8"))) << first.toStdString();
    // The count is the last thing on a receipt, so the second one must end with 9.
    EXPECT_TRUE(compact(second).endsWith(QStringLiteral("9"))) << second.toStdString();
    EXPECT_TRUE(first.contains(clock.now().toString(QStringLiteral("yyyy.MM.dd.")))) << first.toStdString();

    // The A4 totals: the column heads and the rows, the operator.
    const QString a4 = totalsA4[0].text;
    // The heads are matched as one run of text, which checks their order across the page too.
    for (const char* expected : {"Levesek", "MEGNEVEZÉS M MENNY", "Hagyma g 0,2", "Marhahús g 0,5", "Anna"})
        EXPECT_TRUE(a4.contains(QString::fromUtf8(expected))) << expected << "\n" << a4.toStdString();

    // One ingredient's use: its name under the group, the products and the total row.
    const QString onionReceipt = ingredientReceipts[0].text;
    for (const char* expected : {"Levesek", "Hagyma", "Gulyásleves g 0,2", "ÖSSZESEN", "Recept 1 darabra"})
        EXPECT_TRUE(onionReceipt.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                        << onionReceipt.toStdString();
    // The second counter was null before this print, so the first receipt carries the number 1.
    EXPECT_TRUE(compact(onionReceipt).endsWith(QStringLiteral("1"))) << onionReceipt.toStdString();
    const QString onionA4 = ingredientA4[0].text;
    for (const char* expected : {"Levesek", "Hagyma", "MEGNEVEZÉS M MENNY", "Gulyásleves", "ÖSSZESEN"})
        EXPECT_TRUE(onionA4.contains(QString::fromUtf8(expected))) << expected << "\n" << onionA4.toStdString();
}

// A productKey of 0 stands for a heading row and another key for an ingredient. `name` becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct LookCase {
    const char* name;
    bool nameColumn;
    QVariant productKey;
    QColor colour;
    bool bold;
};

// Needs no database or window: the look is worked out from the two arguments alone, so this does
// not derive from the plan's fixture.
class RecipeLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(RecipeLooks, OnlyAHeadingsNameIsBlackAndBold) {
    const PlanCellLook look = RecipeCellLook(GetParam().nameColumn, GetParam().productKey);
    EXPECT_EQ(look.colour, GetParam().colour);
    EXPECT_EQ(look.bold, GetParam().bold);
}

// The four cases cross heading or ingredient with name column or other column. Black and bold
// needs both the name column and key 0; a heading's quantity cell stays gray although its key is 0
// too.
INSTANTIATE_TEST_SUITE_P(Cells, RecipeLooks,
                         ::testing::Values(LookCase{"HeadingName", true, 0, QColor(Qt::black), true},
                                           LookCase{"HeadingQuantity", false, 0, QColor(Qt::gray), false},
                                           LookCase{"IngredientName", true, 12, QColor(Qt::gray), false},
                                           LookCase{"IngredientUnit", false, 12, QColor(Qt::gray), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The row's name alone decides the look, so the text compared here has to stay the same as the one
// the total row carries in the dataset.
TEST(IngredientUseLooks, TheTotalRowIsRedAndBoldTheOthersBlack) {
    EXPECT_EQ(IngredientUseLook(QStringLiteral("ÖSSZESEN")).colour, QColor(Qt::red));
    EXPECT_TRUE(IngredientUseLook(QStringLiteral("ÖSSZESEN")).bold);
    EXPECT_EQ(IngredientUseLook(QStringLiteral("Gulyásleves")).colour, QColor(Qt::black));
    EXPECT_FALSE(IngredientUseLook(QStringLiteral("Gulyásleves")).bold);
}

}  // namespace
