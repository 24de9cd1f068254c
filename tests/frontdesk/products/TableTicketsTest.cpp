// Table tickets on a real database: a partial ticket holds only the unprinted lines and marks
// exactly those it printed; a ticket that did not print marks nothing; "&Ny" turns one mark over.
#include "database/DataModule.h"
#include "frontdesk/products/TableTickets.h"
#include "tests/core/FrontDeskFixture.h"

namespace {

using kelvora::TicketKind;

constexpr int kTable = 5;

// The tests call the ticket functions without a window. The printer is a callback that notes what
// it was given and says whether it printed, which is enough to see which lines get marked.
class TableTicketsTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Pincér Péter"}});
        coffee = insert("KAJA", {{"MEGNEV", "Kávé"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
        cake = insert("KAJA", {{"MEGNEV", "Torta"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
        soup = insert("KAJA", {{"MEGNEV", "Leves"}, {"KAJACSOPAZON", 1}, {"AKTIV", "T"}});
        dm = frontdesktest::frontDeskModule(db());
    }
    void TearDown() override {
        // The data module works on the base fixture's database, so it goes first.
        dm.reset();
        ProcedureTest::TearDown();
    }
    // The row is inserted directly, without the sale procedure, so that a test can start with a
    // line already marked as printed.
    int line(int product, const char* printed = "F", int table = kTable) {
        return insert("KMTORZS", {{"KAJAAZON", product},
                                  {"MENNYISEG", 1},
                                  {"KAJAAR", 500},
                                  {"ASZTALSZAM", table},
                                  {"PULTSZAM", 0},
                                  {"EGYSEGAZON", 1},
                                  {"ALKAZON", op},
                                  {"NYOMTATVA", printed},
                                  {"RENDELES", "F"},
                                  {"DATUM", QDateTime(frontdesktest::testDay(), QTime(12, 0))}});
    }
    // The item list as the table view loads it for a ticket.
    void loadItems(TicketKind kind) {
        // This named dataset is shared: PrintTableTicket is given just the data module, and the
        // callback reads the items from the same dataset. It is closed first so that reopening
        // runs the query with the new parameters.
        db::Dataset& items = dm->dataset("KMTorzs_Lekerdez");
        items.close();
        items.setParam("Melyik", kelvora::TicketItemMode(kind));
        items.setParam("Asztalszam", kTable);
        for (const char* none : {"Rendjegyazon", "Datumtol", "Datumig"}) items.setParam(none, {});
        items.setParam("Egysegazon", 1);
        items.setParam("Alkazon", op);
        items.open();
        // All rows are fetched because the callback in ticket() counts on recordCount() to cover
        // the whole list.
        items.fetchAll();
    }
    // Prints the ticket from the list as loaded; what it held by name, or "not printed".
    QStringList ticket(TicketKind kind, bool prints = true, const std::function<void()>& meanwhile = {}) {
        // The list is loaded afresh for each ticket, so marks made by an earlier ticket in the
        // same test affect what this one holds.
        loadItems(kind);
        QStringList held;
        const bool printed =
            kelvora::PrintTableTicket(*dm, kind, QStringLiteral("5"), kTable, op, [&](const QString& title) {
                held << title;
                db::Dataset& items = dm->dataset("KMTorzs_Lekerdez");
                for (int r = 0; r < items.recordCount(); ++r)
                    held << items.value(r, items.fieldIndex("MEGNEV")).toString();
                // Runs after the list has been read but before printing is reported as done, the
                // moment when another desk could add a line.
                if (meanwhile) meanwhile();
                return prints;
            });
        if (!printed) held << QStringLiteral("not printed");
        return held;
    }
    QString mark(int key) {
        // A null mark is read as "F", that is, not printed.
        return value("select coalesce(NYOMTATVA, 'F') from KMTORZS where AZON = :K", {{"K", key}}).toString();
    }

    std::unique_ptr<db::DataModule> dm;
    int op = 0, coffee = 0, cake = 0, soup = 0;
};

TEST_F(TableTicketsTest, PartialTicketHoldsOnlyTheUnprintedLinesAndMarksThem) {
    const int printed = line(coffee, "T");
    const int fresh = line(cake);
    // The table differs but the line is just as unprinted, so it would show up if either the list
    // or the marking ignored the table.
    line(soup, "F", kTable + 1);  // another table's line
    EXPECT_EQ(ticket(TicketKind::Partial), (QStringList{"RÉSZ ASZTAL : 5", "Torta"}));
    EXPECT_EQ(mark(fresh), "T");
    EXPECT_EQ(mark(printed), "T");
    EXPECT_EQ(value("select NYOMTATVA from KMTORZS where ASZTALSZAM = :T", {{"T", kTable + 1}}).toString(), "F");
}

TEST_F(TableTicketsTest, FullThenPartialWithNothingNewThenOneNewLine) {
    line(coffee);
    line(cake, "T");
    // A full ticket lists the printed cake as well and marks the coffee, which leaves nothing for
    // the partial ticket after it.
    EXPECT_EQ(ticket(TicketKind::Full), (QStringList{"TELJES ASZTAL : 5", "Kávé", "Torta"}));
    // With nothing new the ticket holds its title alone and still counts as printed, as "not
    // printed" is not in the list.
    EXPECT_EQ(ticket(TicketKind::Partial), QStringList{"RÉSZ ASZTAL : 5"});
    const int added = line(soup);
    EXPECT_EQ(ticket(TicketKind::Partial), (QStringList{"RÉSZ ASZTAL : 5", "Leves"}));
    EXPECT_EQ(mark(added), "T");
    EXPECT_EQ(count("KMTORZS", "NYOMTATVA = 'T'"), 3);
}

TEST_F(TableTicketsTest, LineRecordedMeanwhileStaysForTheNextTicket) {
    line(coffee);
    int meanwhile = 0;
    // The cake is inserted from within the printing callback. Marking every open line of the table
    // afterwards would mark it too, and it would never reach a ticket.
    EXPECT_EQ(ticket(TicketKind::Full, true, [&] { meanwhile = line(cake); }),
              (QStringList{"TELJES ASZTAL : 5", "Kávé"}));
    EXPECT_EQ(mark(meanwhile), "F");
    EXPECT_EQ(ticket(TicketKind::Partial), (QStringList{"RÉSZ ASZTAL : 5", "Torta"}));
}

TEST_F(TableTicketsTest, TicketThatDidNotPrintMarksNothing) {
    const int open = line(coffee);
    EXPECT_EQ(ticket(TicketKind::Partial, false), (QStringList{"RÉSZ ASZTAL : 5", "Kávé", "not printed"}));
    EXPECT_EQ(mark(open), "F");
}

TEST_F(TableTicketsTest, OneLinesMarkTurnsOverWithItsOptions) {
    const int open = line(coffee);
    // The option starts unmarked like its line, so the first toggle has to change two tables.
    insert("KMOTORZS", {{"KMTORZSAZON", open},
                        {"MEGNEV", "Tej"},
                        {"MENNYISEG", 1},
                        {"OSSZEG", 100},
                        {"TEMP", "F"},
                        {"NYOMTATVA", "F"},
                        {"ASZTALSZAM", kTable}});
    kelvora::ToggleLinePrinted(*dm, open, kTable, op);
    EXPECT_EQ(mark(open), "T");
    EXPECT_EQ(value("select NYOMTATVA from KMOTORZS where KMTORZSAZON = :K", {{"K", open}}).toString(), "T");
    // The second call must undo the first. Toggling reads the present mark, so calling it twice is
    // not the same as calling it once.
    kelvora::ToggleLinePrinted(*dm, open, kTable, op);
    EXPECT_EQ(mark(open), "F");
}

}  // namespace
