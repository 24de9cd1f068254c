// The point-of-sale screen as the program connects it: F2 reaches the program's own table
// picker, the ticket buttons of the table view print the table's tickets and keep the lines'
// printed marks, "&Ny" turns one mark over, and the function keys switch the views.
#include "frontdesk/products/Kajaeladas2.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/support/Printers.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace kelvora;

namespace {

// The point-of-sale screen's controls, by their designer names.
constexpr char kSaleScreenBarcode[] = "Edit1";
constexpr char kSaleScreenProducts[] = "DBGrid1";
constexpr char kSaleScreenLines[] = "GroupBox1";
constexpr char kSaleScreenReceipt[] = "BitBtn6";
constexpr char kSaleScreenFullTicket[] = "BitBtn8";
constexpr char kSaleScreenTable[] = "BitBtn9";
constexpr char kSaleScreenPartTicket[] = "BitBtn10";
constexpr char kSaleScreenPrintedMark[] = "BitBtn11";
constexpr char kSaleScreenExit[] = "BitBtn1";

// The table picker's.
constexpr char kTablePickerNumber[] = "Edit1";
constexpr char kTablePickerExit[] = "BitBtn2";

class PointOfSaleProgramTest : public frontdesktest::FrontDeskGuiTest {
protected:
    void prepareDatabase() override {
        coffee = insert("KAJA", {{"MEGNEV", "Kávé"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
        cake = insert("KAJA", {{"MEGNEV", "Torta"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
    }
    void SetUp() override {
        FrontDeskGuiTest::SetUp();
        screen = window<TKajaeladas2>("Kajaeladas2");
        ASSERT_NE(screen, nullptr);
        // The tickets are counted here instead of going to the kitchen's printer.
        if (countsTickets())
            screen->setReceiptOutputs([this](const report::PreparedReport&, const QString&) { ++tickets; }, {}, &clock);
    }
    virtual bool countsTickets() const { return true; }
    // An open line of a table as another desk recorded it.
    int line(int product, int table) {
        return insert("KMTORZS", {{"KAJAAZON", product},
                                  {"MENNYISEG", 1},
                                  {"KAJAAR", 500},
                                  {"ASZTALSZAM", table},
                                  {"PULTSZAM", 0},
                                  {"EGYSEGAZON", 1},
                                  {"ALKAZON", op},
                                  {"NYOMTATVA", "F"},
                                  {"RENDELES", "F"},
                                  {"DATUM", at(12, 0)}});
    }
    QString mark(int key) {
        return value("select coalesce(NYOMTATVA, 'F') from KMTORZS where AZON = :K", {{"K", key}}).toString();
    }
    // F2 on the screen, table `table` typed into the program's table picker and taken.
    void chooseTable(const QString& table) {
        whileModal([this] { QTest::keyClick(screen, Qt::Key_F2); },
                   [&] {
                       widget<QLineEdit>(kTablePickerNumber)->setText(table);
                       click(kTablePickerExit);
                   });
    }

    TKajaeladas2* screen = nullptr;
    int coffee = 0, cake = 0, tickets = 0;
};

TEST_F(PointOfSaleProgramTest, TableTicketsAndThePrintedMarkFromTheTableView) {
    const int first = line(coffee, 3);
    const int other = line(coffee, 4);
    whileModal([this] { screen->showPointOfSale(); },
               [&] {
                   chooseTable(QStringLiteral("3"));
                   EXPECT_EQ(screen->view(), TKajaeladas2::Table);
                   EXPECT_EQ(screen->currentTable(), 3);
                   click(kSaleScreenFullTicket, screen);  // "&Teljes"
                   EXPECT_EQ(tickets, 1);
                   EXPECT_EQ(mark(first), QStringLiteral("T"));
                   EXPECT_EQ(mark(other), QStringLiteral("F"));

                   const int added = line(cake, 3);
                   click(kSaleScreenPartTicket, screen);  // "&Rész"
                   EXPECT_EQ(tickets, 2);
                   EXPECT_EQ(mark(added), QStringLiteral("T"));

                   db::Dataset& items = dm->dataset(QStringLiteral("KMTorzs_Lekerdez"));
                   ASSERT_TRUE(items.locate(QStringLiteral("KMTORZSAZON"), added));
                   click(kSaleScreenPrintedMark, screen);  // "&Ny"
                   EXPECT_EQ(mark(added), QStringLiteral("F"));
                   EXPECT_EQ(items.field(QStringLiteral("KMTORZSAZON")).toInt(), added);

                   // "&Asztal": the picker again, for another table.
                   whileModal([this] { click(kSaleScreenTable, screen); },
                              [&] {
                                  widget<QLineEdit>(kTablePickerNumber)->setText(QStringLiteral("4"));
                                  click(kTablePickerExit);
                              });
                   EXPECT_EQ(screen->currentTable(), 4);
                   click(kSaleScreenExit, screen);
               });
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(PointOfSaleProgramTest, FunctionKeysSwitchTheViewsAndTheTicketButtonsFollow) {
    whileModal([this] { screen->showPointOfSale(); },
               [&] {
                   EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
                   EXPECT_TRUE(widget<QPushButton>(kSaleScreenFullTicket, screen)->isHidden());
                   QTest::keyClick(widget<QLineEdit>(kSaleScreenBarcode, screen), Qt::Key_F4);
                   EXPECT_EQ(screen->view(), TKajaeladas2::Summary);
                   EXPECT_TRUE(widget<QGroupBox>(kSaleScreenLines, screen)->isHidden());
                   EXPECT_FALSE(widget<QPushButton>(kSaleScreenReceipt, screen)->isHidden());
                   QTest::keyClick(screen, Qt::Key_F1);
                   EXPECT_EQ(screen->view(), TKajaeladas2::Counter);
                   EXPECT_TRUE(widget<QPushButton>(kSaleScreenReceipt, screen)->isHidden());
                   // The keypad "+" switches the counter wherever the focus is.
                   QTest::keyClick(widget<QWidget>(kSaleScreenProducts, screen), Qt::Key_Plus, Qt::KeypadModifier);
                   EXPECT_EQ(screen->counterNumber(), 2);
                   chooseTable(QStringLiteral("5"));
                   EXPECT_FALSE(widget<QPushButton>(kSaleScreenFullTicket, screen)->isHidden());
                   click(kSaleScreenExit, screen);
               });
    EXPECT_FALSE(screen->isVisible());
}

// The program's own printer output, on a desk with no printer: "&Teljes" says the ticket did not
// print and marks nothing, so "&Rész" still sends every line.
class PointOfSaleWithoutPrinterTest : public PointOfSaleProgramTest {
protected:
    bool countsTickets() const override { return false; }
    // "&Teljes" on table 3's view with the screen open, then what `then` checks.
    void printTableThree(const std::function<void()>& then) {
        whileModal([this] { screen->showPointOfSale(); },
                   [&] {
                       chooseTable(QStringLiteral("3"));
                       ui::Messages::clearShown();
                       click(kSaleScreenFullTicket, screen);  // "&Teljes"
                       then();
                       click(kSaleScreenExit, screen);
                   });
        EXPECT_FALSE(screen->isVisible());
    }
};

TEST_F(PointOfSaleWithoutPrinterTest, ATicketThatDidNotPrintMarksNoLine) {
    const testsupport::Printers none({});
    const int first = line(coffee, 3);
    printTableThree([&] {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("A blokkot nem sikerült kinyomtatni.")});
        EXPECT_EQ(mark(first), QStringLiteral("F"));
        ui::Messages::clearShown();
        click(kSaleScreenPartTicket, screen);  // "&Rész"
        EXPECT_EQ(shownTexts().size(), 1);
        EXPECT_EQ(mark(first), QStringLiteral("F"));
        EXPECT_TRUE(screen->isVisible());
    });
}

// The same on a desk whose printer works: the ticket goes to the printer and marks its lines.
TEST_F(PointOfSaleWithoutPrinterTest, ATicketThatPrintedMarksItsLines) {
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/printer-XXXXXX"));
    const QString file = dir.filePath(QStringLiteral("blokk.pdf"));
    const testsupport::Printers printers({{QStringLiteral("Blokk"), file}});
    const int first = line(coffee, 3);
    printTableThree([&] {
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'|').toStdString();
        EXPECT_EQ(mark(first), QStringLiteral("T"));
    });
    EXPECT_GT(QFileInfo(file).size(), 0);
}

}  // namespace
