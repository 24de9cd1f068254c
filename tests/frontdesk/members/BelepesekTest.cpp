// The entries window and the locker-key log on a real database: today's count and list by
// filter, a member's history over current and archived rows, removed passes and their
// restore, the program's own rows left alone, and the key log across the archive.
#include "core/CodeFieldRegistry.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/Belepesek.h"
#include "frontdesk/members/Kulcs.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace kelvora;

namespace {

// The entry list's controls, by their designer names.
constexpr char kEntriesCode[] = "Edit1";
constexpr char kEntriesCount[] = "Panel1";
constexpr char kEntriesLeft[] = "RadioButton2";
constexpr char kEntriesAll[] = "RadioButton3";
constexpr char kEntriesByTime[] = "RadioButton5";
constexpr char kEntriesEver[] = "RadioButton7";
constexpr char kEntriesFaulty[] = "RadioButton9";
constexpr char kEntriesPutBack[] = "BitBtn1";
constexpr char kEntriesRefresh[] = "BitBtn4";
constexpr char kEntriesKeyLog[] = "BitBtn5";
constexpr char kEntriesExit[] = "BitBtn6";
// The key log's.
constexpr char kKeysFrom[] = "DateTimePicker1";
constexpr char kKeysKey[] = "Edit1";
constexpr char kKeysByName[] = "RadioButton1";
constexpr char kKeysByDate[] = "RadioButton2";
constexpr char kKeysRun[] = "BitBtn1";

// A small cast seeded once per test: three members, two pass types, three entries of today in
// BSTAT and two of yesterday in BSTATTOROL. The tests compare whole lists, so one more seeded
// entry or a shifted time changes the expected result of several of them.
class BelepesekTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Rita"}});
        frontdesktest::addWorkstation(harness(), 1);
        insert("BERLETEK", {{"AZON", 900}, {"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}});
        insert("BERLETEK", {{"AZON", 901}, {"MEGNEV", "Napijegy"}, {"NAPIJEGY", "T"}, {"AKTIV", "T"}});
        anna = member("Kovács Anna", "1000000001");
        bela = member("Nagy Béla", "1000000002");
        cili = member("Tóth Cili", "1000000003");
        // Anna and Cili are inside, Béla has left; Cili's pass was deleted after she came in.
        pass(7001, anna, "2000000001");
        pass(7002, bela, "2000000002");
        // Cili's pass exists only in BTOROL, while her entry below still points to key 7003. A
        // list that looked passes up in BTORZS alone would lose her or show her without a pass.
        removedPass(7003, cili, "2000000003", "T", 900);
        // The three times give an order by time (Béla 8:00, Anna 9:00, Cili 10:00) that differs
        // from the order by name (Anna, Béla, Cili), so a test can tell which one the list used.
        entry("BSTAT", 1, anna, 7001, QDateTime(today, QTime(9, 0)), false, "12");
        entry("BSTAT", 2, bela, 7002, QDateTime(today, QTime(8, 0)), true, "");
        entry("BSTAT", 3, cili, 7003, QDateTime(today, QTime(10, 0)), false, "7");
        // Yesterday's entries were archived.
        entry("BSTATTOROL", 4, anna, 7001, QDateTime(today.addDays(-1), QTime(18, 0)), true, "12");
        // Key 7 was Béla's yesterday and is Cili's today, and key 12 was Anna's on both days: a
        // search by key has to find rows in both tables.
        entry("BSTATTOROL", 5, bela, 7002, QDateTime(today.addDays(-1), QTime(17, 0)), true, "7");
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset("Tagok").open();
        // The dialog takes its member from the row Tagok stands on, so the cursor is placed before
        // the dialog is built; the history and the removed passes then start with Anna.
        dm->dataset("Tagok").locate("AZON", anna);
        dialog = std::make_unique<TBelepesek>(*dm, registry);
        // The click() and widget() calls that name no window work on this one.
        testedWindow = dialog.get();
    }
    // The dialog was built on a reference to the data module, so it goes first, then the module,
    // and the base fixture's own TearDown comes last. Left to the destructors, both would outlive
    // that TearDown.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    int member(const char* name, const char* code) {
        return insert("TAGOK", {{"NEV", QString::fromUtf8(name)}, {"EAN", code}, {"AKTIV", "T"}, {"ALKAZON", op}});
    }
    // The sale is dated today at 7:00, so a day ticket made here belongs to today's history. A
    // buyer left out is an invalid QVariant, which leaves NAPIJEGYTAGOKAZON null; with a buyer,
    // the ticket is held by one member and bought by another.
    void pass(int id, int who, const char* code, int type = 900, const QVariant& buyer = {}) {
        insert("BTORZS", {{"AZON", id},
                          {"TAGOKAZON", who},
                          {"BERLETEKAZON", type},
                          {"EAN", code},
                          {"ALKALOM", 10},
                          {"BERLETAR", 12000},
                          {"ALKAZON", op},
                          {"DATUM", QDateTime(today, QTime(7, 0))},
                          {"NAPIJEGYTAGOKAZON", buyer},
                          {"LEJARDATUM", today.addDays(30)}});
    }
    // Sold 20 days ago and removed today at 7:30. Many columns get a value, several unlike those
    // of pass() (4 occasions, 9000, key 33, instalment 2 of 3), so that a column forgotten when
    // the pass is put back shows up in the comparison. HIBAS takes "T" or "F" from the caller.
    void removedPass(int id, int who, const char* code, const char* faulty, int type, const QVariant& buyer = {}) {
        insert("BTOROL", {{"AZON", id},
                          {"TAGOKAZON", who},
                          {"BERLETEKAZON", type},
                          {"EAN", code},
                          {"ALKALOM", 4},
                          {"BERLETAR", 9000},
                          {"ALKAZON", op},
                          {"DATUM", QDateTime(today.addDays(-20), QTime(7, 0))},
                          {"HIBAS", faulty},
                          {"TOROLTEALKAZON", op},
                          {"TOROLVEDATUM", QDateTime(today, QTime(7, 30))},
                          {"NAPIJEGYTAGOKAZON", buyer},
                          {"NAPIJEGYESNEV", "Vendég"},
                          {"MEGJEGY", "teszt"},
                          {"LEJARDATUM", today.addDays(10)},
                          {"ERVDATUM", today.addDays(-20)},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"KULCS", "33"},
                          {"EGYSEGAZON", 1},
                          {"RESZLET", 2},
                          {"OSSZESRESZLET", 3}});
    }
    // One helper serves BSTAT and BSTATTOROL, which take the same columns here. A null REGIDOKI
    // means still inside; otherwise the member left an hour after coming in, so 8:00 gives 9:00.
    // The EAN is "E" plus the row's key, which lets the history tests name entries as E1 or E4.
    // Keep entries that have left before 23:00, since QTime wraps at midnight.
    void entry(const char* table, int id, int who, int passId, const QDateTime& at, bool left, const char* key) {
        insert(table, {{"AZON", id},
                       {"TAGOKAZON", who},
                       {"BERLETEKAZON", 900},
                       {"BTORZSAZON", passId},
                       {"ALKALOM", 1},
                       {"DATUM", at},
                       {"REGIDOBE", at.time()},
                       {"REGIDOKI", left ? QVariant(at.time().addSecs(3600)) : QVariant()},
                       {"EAN", QStringLiteral("E%1").arg(id)},
                       {"KULCS", key},
                       {"ALKAZON", op}});
    }
    // Gives one field of the grid's rows, in the order shown, as text; a null becomes an empty
    // string. It goes as far as recordCount(), so a long list needs fetchAll() first, as in the
    // busy-day test.
    QStringList column(ui::TAutosizeDBGrid* grid, const char* field) {
        QStringList out;
        db::Dataset& d = *grid->dataset();
        for (int r = 0; r < d.recordCount(); ++r)
            out << d.value(r, d.fieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }

    int op = 0, anna = 0, bela = 0, cili = 0;
    CodeFieldRegistry registry;
    // Declared before the dialog, as is the registry: members are destroyed in reverse order, so
    // both outlive the window that was given them.
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TBelepesek> dialog;
};

// The window opens on those still inside, ordered by name. The count and the list are checked side
// by side after a change of filter, because they must agree on who belongs to it.
TEST_F(BelepesekTest, CountAndListFollowTheFilterTogether) {
    dialog->show();
    // Cili's pass was deleted after she came in: she is still counted among those inside.
    EXPECT_EQ(dialog->EntryCount(), 2);
    EXPECT_EQ(widget<QLabel>(kEntriesCount, dialog.get())->text(), "2");
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Kovács Anna", "Tóth Cili"}));
    // "Vendég" is written by removedPass() alone, so seeing it beside Cili proves that her pass
    // was read from BTOROL. Anna's current pass has no such name and gives an empty text.
    EXPECT_EQ(column(dialog->entriesGrid(), "NAPIJEGYESNEV"), QStringList({"", "Vendég"}));
    click(kEntriesLeft);
    EXPECT_EQ(dialog->EntryCount(), 1);
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Nagy Béla"}));
    click(kEntriesAll);
    EXPECT_EQ(dialog->EntryCount(), 3);
    // Still under the filter for everyone: 8:00, 9:00, 10:00. By name Anna would stand before
    // Béla, so the button must have changed the order.
    click(kEntriesByTime);  // by time of entering
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Nagy Béla", "Kovács Anna", "Tóth Cili"}));
    dialog->close();
}

// A busy day's list is read a screenful at a time, not three rows, and the window still fits
// the front desk's screen.
TEST_F(BelepesekTest, TodaysListShowsAScreenfulOfEntriesOnTheDesksScreen) {
    // Thirty more members inside, with Anna and Cili 32 rows: more than the ten the window has to
    // show, so the grid is full down to its lower edge.
    for (int i = 0; i < 30; ++i) {
        const QByteArray n = QByteArray::number(10 + i);
        const int who = member(("Tag " + n).constData(), ("30000000" + n).constData());
        pass(8000 + i, who, ("40000000" + n).constData());
        entry("BSTAT", 100 + i, who, 8000 + i, QDateTime(today, QTime(11, i)), false, "");
    }
    // The window is laid out when shown; the heights below mean nothing before that.
    dialog->show();
    ui::TAutosizeDBGrid* list = dialog->entriesGrid();
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    EXPECT_GE(list->viewport()->height() / rowHeight, 10);
    // rowAt() counts from 0 and returns -1 where no row is drawn, so 9 at the last pixel means
    // that the tenth row really is there, not merely that there is room for it.
    EXPECT_GE(list->rowAt(list->viewport()->height() - 1), 9);
    // The frame's size is taken, not the window's, so the title bar and borders count towards the
    // limit too.
    EXPECT_LE(dialog->frameGeometry().width(), 1366);
    EXPECT_LE(dialog->frameGeometry().height(), 740);
    // CLUB_SCREENSHOT_DIR: where a look at the window is saved.
    if (const QString dir = qEnvironmentVariable("CLUB_SCREENSHOT_DIR"); !dir.isEmpty())
        dialog->grab().save(QDir(dir).filePath(dialog->objectName() + ".png"));
    dialog->close();
}

// The day's entries are counted apart and walked in the order shown, their passes named as
// they come: on a busy day the count, the order by name and every row's pass still hold, also
// when the passes' keys run against the names.
TEST_F(BelepesekTest, ABusyDaysListKeepsItsCountOrderAndPasses) {
    QStringList names{"Kovács Anna", "Tóth Cili"};
    for (int i = 0; i < 40; ++i) {
        const QByteArray n = QByteArray::number(10 + i);
        const QString name = QStringLiteral("Tag %1").arg(10 + i);
        const int who = member(name.toUtf8().constData(), ("30000000" + n).constData());
        // Pass keys fall from 8100 to 8061 while the names rise from "Tag 10" to "Tag 49". A list
        // walked in the order of the passes' keys would come out backwards.
        pass(8100 - i, who, ("40000000" + n).constData());
        entry("BSTAT", 200 + i, who, 8100 - i, QDateTime(today, QTime(12, i)), false, "");
        names << name;
    }
    // The sorted names put the forty "Tag" members between Kovács Anna and Tóth Cili, so the
    // seeded rows end up at the two ends of the list.
    names.sort();
    dialog->show();
    // 40 new entries plus Anna and Cili; Béla has left. It is asked before fetchAll(), so a count
    // taken from the rows read so far would fall short on a list read in parts.
    EXPECT_EQ(dialog->EntryCount(), 42);
    EXPECT_EQ(widget<QLabel>(kEntriesCount, dialog.get())->text(), "42");
    dialog->entriesGrid()->dataset()->fetchAll();
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), names);
    const QStringList passes = column(dialog->entriesGrid(), "BERLET");
    // 42 of 42: Cili's row counts here as well, though her pass is in BTOROL, so the type's name
    // has to be found for current and removed passes alike.
    EXPECT_EQ(passes.count(QStringLiteral("Havi bérlet")), 42);
    click(kEntriesByTime);  // by time: the 40 came in after Anna and Cili
    dialog->entriesGrid()->dataset()->fetchAll();
    // Entries at 9:00, 10:00 and 12:00. "Tag 10" is first of the forty by time as well as by name,
    // but Cili standing before it is possible only in the order by time.
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV").mid(0, 3), QStringList({"Kovács Anna", "Tóth Cili", "Tag 10"}));
    EXPECT_EQ(dialog->EntryCount(), 42);
    dialog->close();
}

// The list walks the entries in the order of the names they carry: a member renamed during the
// day moves with the new name, and the order by time stays the time's.
TEST_F(BelepesekTest, AMemberRenamedDuringTheDayMovesInTheListByName) {
    dialog->show();
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Kovács Anna", "Tóth Cili"}));
    // The name is changed behind the dialog's back, straight in the table, as another desk would
    // do it. The list learns of it from the refresh that follows.
    exec(QStringLiteral("update TAGOK set NEV = 'Zöld Anna' where AZON = %1").arg(anna));
    click(kEntriesRefresh);
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Tóth Cili", "Zöld Anna"}));
    click(kEntriesAll);
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Nagy Béla", "Tóth Cili", "Zöld Anna"}));
    click(kEntriesByTime);
    // Anna keeps her second place, between 8:00 and 10:00, whatever she is called.
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Nagy Béla", "Zöld Anna", "Tóth Cili"}));
    dialog->close();
}

TEST_F(BelepesekTest, HistoryTodayAndEverOverArchiveAndDayTickets) {
    // Anna bought a day ticket today, and one earlier that was removed since.
    pass(7010, 1, "123456", 901, anna);
    // Both tickets have member 1 as holder and Anna only as buyer, so the history has to look for
    // her in NAPIJEGYTAGOKAZON as well as in TAGOKAZON.
    removedPass(7011, 1, "654321", "F", 901, anna);
    dialog->show();
    // Today's part holds her entry and the day ticket. Her pass 7001 carries today's date too but
    // is no day ticket, and must not appear.
    EXPECT_EQ(column(dialog->historyGrid(), "EAN"), QStringList({"E1", "123456"}));
    EXPECT_EQ(column(dialog->historyGrid(), "ALKNEV").value(0), "Recepció Rita");
    click(kEntriesEver);
    // The archive and the removed tickets join in. The expected order is newest first: today 9:00,
    // today 7:00, yesterday 18:00, and the ticket sold 20 days ago.
    EXPECT_EQ(column(dialog->historyGrid(), "EAN"), QStringList({"E1", "123456", "E4", "654321"}));
    // Another member chosen by code: his history follows.
    widget<QLineEdit>(kEntriesCode, dialog.get())->setText("1000000002");
    dialog->ProcessCodeField();
    // The dialog moves the program's own Tagok cursor, not a copy, so the member chosen here is
    // the one the rest of the program sees.
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), bela);
    // The choice of the whole history stays in force for the new member: E2 is from today, E5 from
    // the archive.
    EXPECT_EQ(column(dialog->historyGrid(), "EAN"), QStringList({"E2", "E5"}));
    // The field is emptied after a hit, ready for the next code.
    EXPECT_TRUE(widget<QLineEdit>(kEntriesCode, dialog.get())->text().isEmpty());
    dialog->close();
}

TEST_F(BelepesekTest, TheCardCodePictureSaysSoForAnUnknownCode) {
    dialog->show();
    widget<QLineEdit>(kEntriesCode, dialog.get())->setText("1000000009");
    click("Image1", dialog.get());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Nincs ilyen vonalkóddal rendelkező tag!"}));
    // A code that finds nobody must leave the cursor on Anna; otherwise the history would change
    // to a member no one asked for.
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), anna);
    dialog->close();
}

TEST_F(BelepesekTest, AFaultyRemovedPassIsListedApartAndComesBackWhole) {
    removedPass(7020, anna, "2000000020", "T", 900);
    removedPass(7021, anna, "2000000021", "F", 900);
    // These columns are read from BTOROL before and from BTORZS after, so each must exist in both
    // tables. HIBAS, TOROLTEALKAZON and TOROLVEDATUM tell of the removal and are left out. A new
    // column that a restored pass should keep belongs in this list.
    const QString columns = QStringLiteral(
        "AZON, MEGJEGY, NAPIJEGYESNEV, BERLETAR, MENNYISEG, EAN, SZAMLAVAN, SZAMLAAZON, BERLETEKAZON, FIZMODAZON, "
        "LEJARDATUM, ERVDATUM, TAGOKAZON, ALKALOM, VASMODAZON, TAGSAGIAZON, HITELTAGAZON, TAGOKCSOPAZON, "
        "KIJELENTKEZVE, ALKAZON, DATUM, ERVDATUMIG, ERVNAP, RESZLET, OSSZESRESZLET, HITELRENDEZVE, KAMATAZON, "
        "NAPIJEGYTAGOKAZON, TANFOLYAMAZON, EALK, EBERLETAR, AFAKULCSAZON, SZUNDATUMTOL, SZUNDATUMIG, EGYSEGAZON, "
        "KULCS");
    // Read while the row is still in BTOROL: putting the pass back deletes it from there.
    const auto before = row(QStringLiteral("select %1 from BTOROL where AZON = 7020").arg(columns));
    dialog->show();
    EXPECT_EQ(column(dialog->removedGrid(), "AZON"), QStringList({"7021"}));
    click(kEntriesFaulty);
    // Cili's pass 7003 is marked faulty as well, but is not listed: the removed passes shown are
    // those of the current member.
    EXPECT_EQ(column(dialog->removedGrid(), "AZON"), QStringList({"7020"}));
    EXPECT_EQ(column(dialog->removedGrid(), "HIBASSZOVEG"), QStringList({"Igen"}));
    EXPECT_EQ(column(dialog->removedGrid(), "TOROLTE"), QStringList({"Recepció Rita"}));
    // "No" leaves it where it is.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kEntriesPutBack, dialog.get());
    EXPECT_EQ(value("select count(*) from BTOROL where AZON = 7020").toInt(), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kEntriesPutBack, dialog.get());
    // The question is the last text shown, so a successful return brings no further message.
    EXPECT_EQ(ui::Messages::shownTexts().last(), "Valóban vissza helyezi az érvényes bérletek közé?");
    EXPECT_TRUE(column(dialog->removedGrid(), "AZON").isEmpty());
    EXPECT_EQ(value("select count(*) from BTOROL where AZON = 7020").toInt(), 0);
    // The pass returns under its old key 7020, which its entries refer to, and with the compared
    // columns unchanged.
    EXPECT_EQ(row(QStringLiteral("select %1 from BTORZS where AZON = 7020").arg(columns)), before);
    dialog->close();
}

// Sold on a day whose till is closed, the pass would come back into its seller's till of today;
// with that till closed too, the operator is told why and the pass stays removed.
TEST_F(BelepesekTest, APassWhoseTillsAreClosedStaysRemovedAndTheOperatorIsToldWhy) {
    removedPass(7020, anna, "2000000020", "T", 900);
    // Both tills are closed: that of the day of sale, 20 days ago as removedPass() sets it, and
    // today's, the one the pass would otherwise fall back to. With only the first closed, this
    // refusal would not be due.
    for (const QDate& day : {today.addDays(-20), today})
        insert("ASTAT", {{"ALKAZON", op}, {"BELEPDATUM", day}, {"KASSZANYITVA", "F"}, {"KASSZAZARVA", "T"}});
    dialog->show();
    click(kEntriesFaulty);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kEntriesPutBack, dialog.get());
    // The question was shown first and answered with yes; the refusal comes after it, hence
    // last().
    EXPECT_EQ(ui::Messages::shownTexts().last(),
              "A bérlet eladójának mai kasszája már zárva van, ezért a törölt bérlet nem helyezhető vissza!");
    EXPECT_EQ(column(dialog->removedGrid(), "AZON"), QStringList({"7020"}));
    // Both tables are checked, so a pass copied to BTORZS but not deleted, or deleted but not
    // copied, would be noticed.
    EXPECT_EQ(value("select count(*) from BTOROL where AZON = 7020").toInt(), 1);
    EXPECT_EQ(value("select count(*) from BTORZS where AZON = 7020").toInt(), 0);
    dialog->close();
}

// Sold on credit and deleted as sold in error by the version that dropped its open credit line:
// the operator is told why it cannot come back, and it stays removed.
TEST_F(BelepesekTest, APassWhoseCreditAnEarlierDeletionDroppedStaysRemovedAndTheOperatorIsToldWhy) {
    removedPass(7021, anna, "2000000021", "T", 900);
    // removedPass() writes payment mode 1 and no credit member; this turns the row into one sold
    // on credit to Anna.
    exec("update BTOROL set FIZMODAZON = 4, HITELTAGAZON = :A where AZON = 7021", {{"A", anna}});
    // The pass's key in BTOROLREGI is what marks it as deleted by the earlier version. Without
    // this row the refusal below would have no ground.
    exec("insert into BTOROLREGI (AZON) values (7021)");
    dialog->show();
    click(kEntriesFaulty);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kEntriesPutBack, dialog.get());
    EXPECT_EQ(ui::Messages::shownTexts().last(),
              "Ezt a bérletet a program egy korábbi változata törölte, és a vele eladott termékeket, hitelt nem őrizte "
              "meg, ezért a bérlet nem helyezhető vissza!");
    EXPECT_EQ(column(dialog->removedGrid(), "AZON"), QStringList({"7021"}));
    EXPECT_EQ(value("select count(*) from BTORZS where AZON = 7021").toInt(), 0);
    // No debt may be booked by the refused attempt. A sum over nulls alone is null, which coalesce
    // turns into 0.
    EXPECT_EQ(value("select coalesce(sum(HITELOSSZEG), 0) from TAGOK").toInt(), 0);
    dialog->close();
}

TEST_F(BelepesekTest, TheProgramsOwnRowsStayWhereTheyWere) {
    // These datasets are shared with the rest of the program. They are put on their last row,
    // because a dataset reopened or searched by the dialog would most likely stand somewhere else
    // afterwards.
    for (const char* list : {"Alk", "Berletek", "Elado", "Egyseg"}) {
        db::Dataset& d = dm->dataset(QString::fromLatin1(list));
        if (!d.isOpen()) d.open();
        d.last();
    }
    // The state is the SQL text, the row count and the key of the current row, so a changed query,
    // a filter left behind and a moved cursor each show as a difference.
    auto state = [&] {
        QStringList out;
        for (const char* list : {"Alk", "Berletek", "Elado", "Egyseg"}) {
            db::Dataset& d = dm->dataset(QString::fromLatin1(list));
            out << d.sql() << QString::number(d.recordCount()) << d.field("AZON").toString();
        }
        return out;
    };
    const QStringList before = state();
    dialog->show();
    click(kEntriesEver);
    click(kEntriesFaulty);
    click(kEntriesAll);
    click(kEntriesExit, dialog.get());
    EXPECT_EQ(state(), before);
}

TEST_F(BelepesekTest, TheKeyLogClosedLeavesEveryCurrentEntryByNameUntilTheNextRefresh) {
    TKulcs keys(db(), clock);
    dialog->setKeyLog(&keys);
    dialog->show();
    // Must be queued before the click: the key log holds the click until it is closed, and the
    // timer fires inside that wait. Placed after the click, it would never be reached.
    QTimer::singleShot(0, &keys, [&] { keys.accept(); });
    click(kEntriesKeyLog, dialog.get());
    // The list now has Béla too, who has left, while the count of 2 still follows the filter for
    // those inside. The refresh brings the two together again.
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Kovács Anna", "Nagy Béla", "Tóth Cili"}));
    EXPECT_EQ(dialog->EntryCount(), 2);
    click(kEntriesRefresh, dialog.get());
    EXPECT_EQ(column(dialog->entriesGrid(), "NEV"), QStringList({"Kovács Anna", "Tóth Cili"}));
    dialog->close();
}

class KulcsTest : public BelepesekTest {
protected:
    // Columns are taken by position: 0 the name, 1 the key, 3 the time of entry, cut to month and
    // day. A row reads like "Kovács Anna/12/05.09"; changing the order of columns in the log's
    // query breaks it.
    QStringList rowsOf(TKulcs& keys) {
        QStringList out;
        db::Dataset& d = keys.rows();
        for (int r = 0; r < d.recordCount(); ++r)
            out << d.value(r, 0).toString() + "/" + d.value(r, 1).toString() + "/" +
                       d.value(r, 3).toDateTime().date().toString("MM.dd");
        return out;
    }
};

TEST_F(KulcsTest, TheLogSearchesCurrentAndArchivedEntriesOnce) {
    // The same visit in both tables (archived while still current) is one row.
    entry("BSTATTOROL", 6, anna, 7001, QDateTime(today, QTime(9, 0)), true, "12");
    TKulcs keys(db(), clock);
    keys.show();
    EXPECT_EQ(widget<QDateEdit>(kKeysFrom, &keys)->date(), today);
    EXPECT_TRUE(widget<QLineEdit>(kKeysKey, &keys)->text().isEmpty());
    const QString t = today.toString("MM.dd"), y = today.addDays(-1).toString("MM.dd");
    click(kKeysRun, &keys);
    // Béla's entry of today is missing because it has no key: an empty search field means any key,
    // not entries without one.
    EXPECT_EQ(rowsOf(keys), QStringList({"Kovács Anna/12/" + t, "Tóth Cili/7/" + t}));
    widget<QDateEdit>(kKeysFrom, &keys)->setDate(today.addDays(-1));
    click(kKeysRun, &keys);
    // Two of today and two of yesterday. The repeated visit would make it five.
    EXPECT_EQ(rowsOf(keys).size(), 4);
    widget<QLineEdit>(kKeysKey, &keys)->setText("12");
    // The search is not started again by its button: choosing an order alone also takes up the key
    // just typed.
    click(kKeysByDate, &keys);  // newest first
    EXPECT_EQ(rowsOf(keys), QStringList({"Kovács Anna/12/" + t, "Kovács Anna/12/" + y}));
    widget<QLineEdit>(kKeysKey, &keys)->setText("7");
    click(kKeysByName, &keys);
    // By name Béla comes first although his row is the older one; newest first would put Cili
    // before him.
    EXPECT_EQ(rowsOf(keys), QStringList({"Nagy Béla/7/" + y, "Tóth Cili/7/" + t}));
}

}  // namespace
