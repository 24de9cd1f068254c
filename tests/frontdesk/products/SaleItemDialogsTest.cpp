// The quantity dialog of a sale line with its option picker and option quantity, on a real
// database: a new line with two options, a cancelled line that leaves nothing behind, two
// desks composing lines at once, a changed quantity with an option added at once, the
// refused and proposed quantities.
#include "core/Session.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/SaleItemFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvora;
using saleitemtest::ModalScript;

namespace {

// Drives the quantity dialog and the two dialogs nested in it with scripted keys and clicks, then
// compares the stored rows with what was entered. Such a test positions the datasets, calls
// SetItemMode, queues its steps in a ModalScript and starts it before showItemQuantity, which
// returns only once the dialog has closed. While a new line is being composed its options sit in
// KMOTORZS with TEMP 'T'; accepting the line turns them to 'F' and ties them to it, cancelling
// removes them. The parameterised cases at the end call TypedQuantity directly, without dialog or
// database.
class SaleItemDialogsTest : public saleitemtest::SaleItemTest {};

TEST_F(SaleItemDialogsTest, NewCounterLineTakesTwoOptionsWithTheirQuantities) {
    onStock(coffee);
    // The last argument comes back below as PULTSZAM 2. This mode shows the new-line group, hides
    // the change group and proposes a quantity of 1.
    quantity->SetItemMode(CounterView, 1, 0, false, false, 1, 2);
    EXPECT_FALSE(widget<QGroupBox>(kQuantityNewLine, quantity)->isHidden());
    EXPECT_TRUE(widget<QGroupBox>(kQuantityChangeLine, quantity)->isHidden());
    EXPECT_EQ(widget<QLineEdit>(kQuantityNew, quantity)->text(), QStringLiteral("1"));

    ModalScript script;
    QString foamProposed, cinnamonProposed;
    int optionsWhileOpen = -1;
    // The 2 has to be in the field before the first option is picked, since the proposals are
    // worked out from the quantity standing there at that moment.
    script.then(quantity, [this] { widget<QLineEdit>(kQuantityNew, quantity)->setText(QStringLiteral("2")); });
    addOption(script, QStringLiteral("Tejhab"), &foamProposed);
    // A typed option quantity replaces the proposal: 0.5 per item times 2 items proposes 1, but
    // the typed 3 is what KMOTORZS keeps.
    addOption(script, QStringLiteral("Fahéj"), &cinnamonProposed, QStringLiteral("3"));
    script.then(quantity, [&] {
        // Counted inside the step, because both options must already show in the dataset before
        // Return accepts the line.
        optionsWhileOpen = ds("KMOTorzs").recordCount();
        QTest::keyClick(widget<QLineEdit>(kQuantityNew, quantity), Qt::Key_Return);
    });
    // Must come before showItemQuantity: the script's timer turns run in the event loop of the
    // open dialog.
    script.start();
    EXPECT_TRUE(quantity->showItemQuantity());
    EXPECT_TRUE(script.finished());

    EXPECT_EQ(foamProposed, QStringLiteral("2"));      // 1 per item, 2 items
    EXPECT_EQ(cinnamonProposed, QStringLiteral("1"));  // 0.5 per item
    EXPECT_EQ(optionsWhileOpen, 2);
    const int line = quantity->lastLine();
    const auto l = row(QStringLiteral("select * from KMTORZS where AZON = :A"), {{"A", line}});
    EXPECT_EQ(l["KAJAAZON"].toInt(), coffee);
    EXPECT_EQ(decimalText(l["MENNYISEG"]), QStringLiteral("2.0000"));
    EXPECT_EQ(decimalText(l["KAJAAR"]), QStringLiteral("450.0000"));
    EXPECT_EQ(l["PULTSZAM"].toInt(), 2);
    EXPECT_EQ(l["ASZTALSZAM"].toInt(), 0);
    // A line without RENDJEGYAZON is still open, tied to neither an order nor a receipt.
    EXPECT_TRUE(l["RENDJEGYAZON"].isNull());
    EXPECT_EQ(l["RENDELES"].toString(), QStringLiteral("F"));
    EXPECT_EQ(l["ALKAZON"].toInt(), anna);
    // The inner select sorts by name, so the expected text does not depend on the order in which
    // the options were added.
    EXPECT_EQ(value(QStringLiteral("select list(MEGNEV || '=' || cast(MENNYISEG as varchar(20)), ',') from "
                                   "(select MEGNEV, MENNYISEG from KMOTORZS where KMTORZSAZON = :L and TEMP = 'F' "
                                   "and RENDJEGYAZON is null order by MEGNEV)"),
                    {{"L", line}})
                  .toString(),
              QStringLiteral("Fahéj=3.0000,Tejhab=2.0000"));
    EXPECT_EQ(count(QStringLiteral("KMOTORZS"), QStringLiteral("TEMP = 'T'")), 0);
}

TEST_F(SaleItemDialogsTest, CancellingANewLineLeavesNoOptionBehind) {
    onStock(coffee);
    quantity->SetItemMode(TableView, 1, 7, false, false, 1, 0);
    ModalScript script;
    addOption(script, QStringLiteral("Tejhab"));
    addOption(script, QStringLiteral("Fahéj"));
    // Both options are already recorded as temporary by now, so Escape has rows to remove and does
    // more than close the dialog.
    script.then(quantity, [this] { QTest::keyClick(widget<QLineEdit>(kQuantityNew, quantity), Qt::Key_Escape); });
    script.start();
    EXPECT_FALSE(quantity->showItemQuantity());
    EXPECT_TRUE(script.finished());
    // Counted without a filter, so neither a temporary nor a final option may remain.
    EXPECT_EQ(count(QStringLiteral("KMOTORZS")), 0);
    EXPECT_EQ(count(QStringLiteral("KMTORZS")), 0);
}

TEST_F(SaleItemDialogsTest, OptionQuantityLeftWithEscapeChoosesNothing) {
    onStock(coffee);
    quantity->SetItemMode(CounterView, 1, 0, false, false, 1, 1);
    ModalScript script;
    // The steps are spelled out because addOption would confirm the option quantity with Return,
    // and this test has to leave it with Escape.
    script.then(quantity, [this] { click(kQuantityAddOption, quantity); });
    script.then(picker, [this] { QTest::keyClick(widget<QWidget>(kPickerOptions, picker), Qt::Key_F12); });
    script.then(optionQuantity,
                [this] { QTest::keyClick(widget<QLineEdit>(kOptionQuantity, optionQuantity), Qt::Key_Escape); });
    // The picker stays up for another choice.
    script.then(picker, [this] { QTest::keyClick(widget<QWidget>(kPickerOptions, picker), Qt::Key_Escape); });
    // Backing out of an option costs only the option: the line itself is still accepted, leaving
    // one KMTORZS row and no KMOTORZS row.
    script.then(quantity, [this] { click(kQuantityOk, quantity); });
    script.start();
    EXPECT_TRUE(quantity->showItemQuantity());
    EXPECT_EQ(count(QStringLiteral("KMOTORZS")), 0);
    EXPECT_EQ(count(QStringLiteral("KMTORZS")), 1);
}

// Two desks record lines at the same moment, each on its own connection: operator Béla at
// workstation 6, and Anna herself at workstation 6 earlier.
TEST_F(SaleItemDialogsTest, TwoDesksNeverSeeAttachOrDropEachOthersOptions) {
    // With its own connection and data module, the second desk's rows can reach this desk only
    // through the database, not through shared datasets.
    auto otherConnection = connectAgain();
    auto otherModule = frontdesktest::frontDeskModule(*otherConnection);
    // Records an option the way a half-composed line leaves it; the pair of operator and
    // workstation at the end marks whose it is.
    const auto temporary = [&](const QString& name, int op) {
        ChosenOption o;
        o.name = name;
        o.price = productstest::dec("100");
        o.quantity = db::Decimal::fromInt(1);
        o.definition = foam;
        o.optionProduct = milk;
        o.unit = 1;
        o.counter = 1;
        RecordOption(*otherModule, o, {op, 6});
    };
    temporary(QStringLiteral("Béla habja"), bela);
    temporary(QStringLiteral("Anna másik gépen"), anna);

    onStock(coffee);
    quantity->SetItemMode(CounterView, 1, 0, false, false, 1, 1);
    ModalScript script;
    QStringList seen;
    addOption(script, QStringLiteral("Tejhab"));
    script.then(quantity, [&] {
        // Walks the rows the open dialog works with; a row of the other desk would land in `seen`
        // and fail the comparison.
        db::Dataset& options = ds("KMOTorzs");
        for (options.first(); !options.eof(); options.next())
            seen << options.field(QStringLiteral("MEGNEV")).toString();
        click(kQuantityOk, quantity);
    });
    script.start();
    EXPECT_TRUE(quantity->showItemQuantity());
    EXPECT_EQ(seen, QStringList{QStringLiteral("Tejhab")});
    EXPECT_EQ(count(QStringLiteral("KMOTORZS"), QStringLiteral("KMTORZSAZON = :L"), {{"L", quantity->lastLine()}}), 1);
    // The two rows still temporary are the ones recorded through the other connection: accepting
    // the line took this desk's option alone.
    EXPECT_EQ(count(QStringLiteral("KMOTORZS"), QStringLiteral("TEMP = 'T'")), 2);

    // This desk cancels its next line: the other desk's options stay; that desk's own
    // cancel takes only Béla's.
    onStock(coffee);
    quantity->SetItemMode(CounterView, 1, 0, false, false, 1, 1);
    ModalScript cancel;
    addOption(cancel, QStringLiteral("Fahéj"));
    cancel.then(quantity, [this] { click(kQuantityExit, quantity); });
    cancel.start();
    quantity->showItemQuantity();
    // Still 2 after the cancel, so Fahéj is gone and the two foreign rows are not.
    EXPECT_EQ(count(QStringLiteral("KMOTORZS"), QStringLiteral("TEMP = 'T'")), 2);
    // Both remaining rows carry workstation 6 and differ only in the operator, so dropping for
    // {bela, 6} has to compare both parts of the key to spare Anna's row.
    DropTemporaryOptions(*otherModule, {bela, 6});
    EXPECT_EQ(value(QStringLiteral("select list(MEGNEV) from KMOTORZS where TEMP = 'T'")).toString(),
              QStringLiteral("Anna másik gépen"));
}

TEST_F(SaleItemDialogsTest, ChangedQuantityIsKeptToFourDecimalsAndOptionsJoinTheLineAtOnce) {
    const int order = insert(QStringLiteral("RENDJEGY"), {{"NEV", "Kiss Éva"},
                                                          {"RENDELES", "T"},
                                                          {"AKTIV", "T"},
                                                          {"HIBAS", "F"},
                                                          {"SABLON", "F"},
                                                          {"FIZMODAZON", 1},
                                                          {"ALKAZON", anna},
                                                          {"EGYSEGAZON", 1}});
    const int line = call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"KAJAAZON", coffee},
                                                                    {"MENNYISEG", productstest::dec("1")},
                                                                    {"KAJAAR", productstest::dec("450")},
                                                                    {"RENDJEGYAZON", order},
                                                                    {"RENDELES", "T"},
                                                                    {"EGYSEGAZON", 1},
                                                                    {"ALKAZON", anna}})
                         .value(QStringLiteral("AZONOSITO"))
                         .toInt();
    // Changing works on the current rows of these datasets, so the order and its line are located
    // before SetItemMode is called.
    ds("Rendjegy").open();
    ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), order));
    ds("KMTorzs").open();
    ASSERT_TRUE(ds("KMTorzs").locate(QStringLiteral("AZON"), line));

    // With 2 in second place the groups swap: the change field appears, filled with the line's
    // stored quantity and without trailing zeros.
    quantity->SetItemMode(PreOrderView, 2, 0, true, true, 1, 0);
    EXPECT_TRUE(widget<QGroupBox>(kQuantityNewLine, quantity)->isHidden());
    EXPECT_EQ(widget<QLineEdit>(kQuantityChanged, quantity)->text(), QStringLiteral("1"));
    ModalScript script;
    addOption(script, QStringLiteral("Tejhab"));
    script.then(quantity, [this] {
        // Typed only after the option was added, so its proposal still came from the quantity 1.
        // The fifth decimal of 1.23456 is a 6, which takes the stored value up to 1.2346.
        widget<QLineEdit>(kQuantityChanged, quantity)->setText(QStringLiteral("1.23456"));
        click(kQuantityOk, quantity);
    });
    script.start();
    EXPECT_TRUE(quantity->showItemQuantity());
    EXPECT_EQ(decimalText(value(QStringLiteral("select MENNYISEG from KMTORZS where AZON = :A"), {{"A", line}})),
              QStringLiteral("1.2346"));
    const auto o = row(QStringLiteral("select * from KMOTORZS where KMTORZSAZON = :L"), {{"L", line}});
    // On a line that already exists the option ends up final and carries the line's order.
    EXPECT_EQ(o["TEMP"].toString(), QStringLiteral("F"));
    EXPECT_EQ(o["RENDJEGYAZON"].toInt(), order);
    // The option was proposed for the line's quantity when it was chosen.
    EXPECT_EQ(decimalText(o["MENNYISEG"]), QStringLiteral("1.0000"));
    // Saving must leave the dataset on the changed line, so that whatever shows it keeps its
    // place.
    EXPECT_EQ(ds("KMTorzs").field(QStringLiteral("AZON")).toInt(), line);
}

TEST_F(SaleItemDialogsTest, EmptyQuantityIsRefusedAndResetToOne) {
    onStock(coffee);
    quantity->SetItemMode(CounterView, 1, 0, false, false, 1, 1);
    ModalScript script;
    bool stayed = false;
    script.then(quantity, [&] {
        widget<QLineEdit>(kQuantityNew, quantity)->clear();
        // Clearing first makes the comparison exact: the key press alone must cause one message,
        // and this one.
        ui::Messages::clearShown();
        QTest::keyClick(widget<QLineEdit>(kQuantityNew, quantity), Qt::Key_Return);
        // Noted while the step runs, since the dialog is closed by the time showItemQuantity
        // returns.
        stayed = quantity->isVisible();
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Mennyiség nem lehet semmi!")});
        EXPECT_EQ(widget<QLineEdit>(kQuantityNew, quantity)->text(), QStringLiteral("1"));
        // Unlike the empty field, which falls back to 1, a text that is no number stays as typed
        // so that it can be corrected.
        widget<QLineEdit>(kQuantityNew, quantity)->setText(QStringLiteral("2x"));
        ui::Messages::clearShown();
        click(kQuantityOk, quantity);
        // What is no number is refused naming the field.
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("\"Mennyiség\": \"2x\" nem érvényes szám!")});
        EXPECT_EQ(widget<QLineEdit>(kQuantityNew, quantity)->text(), QStringLiteral("2x"));
        // Both refusals leave the dialog open, so the step rejects it; showItemQuantity then
        // returns false and no line is stored.
        quantity->reject();
    });
    script.start();
    EXPECT_FALSE(quantity->showItemQuantity());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(count(QStringLiteral("KMTORZS")), 0);
}

TEST_F(SaleItemDialogsTest, StockQuantityModeProposesTheWholeStockAndKeypadSignsDisappear) {
    setStock(coffee, 1, "12.5");
    // SetUp opened this dataset with 40 on stock, so it is reopened to read the 12.5.
    ds("Raktarkeszlet").close();
    ds("Raktarkeszlet").open();
    onStock(coffee);
    // With 3 in second place the proposal is the stock quantity, 12.5, instead of the usual 1.
    quantity->SetItemMode(PreOrderView, 3, 0, true, true, 1, 0);
    EXPECT_EQ(widget<QLineEdit>(kQuantityNew, quantity)->text(), QStringLiteral("12.5"));
    // The keypad's "+" and "-" pressed in the field stay out of it.
    auto* field = widget<QLineEdit>(kQuantityNew, quantity);
    field->setText(QStringLiteral("1"));
    field->setFocus();
    // Puts the cursor behind the 1 with nothing selected, so the digits are appended: 1, then 12,
    // then 123.
    field->end(false);
    QTest::keyClick(field, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(field, Qt::Key_2);
    QTest::keyClick(field, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(field, Qt::Key_3);
    EXPECT_EQ(field->text(), QStringLiteral("123"));
}

struct RoundingCase : NamedCase {
    const char* typed;
    const char* kept;
};

class TypedQuantityRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(TypedQuantityRounding, KeepsFourDecimalsHalfToEven) {
    const auto q = TypedQuantity(QString::fromLatin1(GetParam().typed));
    // Stops here when the text was not accepted as a number, so that the next line does not read
    // an empty optional.
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->toString(), QString::fromLatin1(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Quantities, TypedQuantityRounding,
                         ::testing::Values(RoundingCase{{"MoreDecimals"}, "1.23456", "1.2346"},
                                           RoundingCase{{"HalfToEvenDown"}, "1.23465", "1.2346"},
                                           RoundingCase{{"HalfToEvenUp"}, "1.23475", "1.2348"},
                                           RoundingCase{{"Whole"}, "3", "3.0000"},
                                           RoundingCase{{"DecimalComma"}, "0,5", "0.5000"},
                                           RoundingCase{{"NegativeHalf"}, "-0.00005", "0.0000"}),
                         CaseName());

}  // namespace
