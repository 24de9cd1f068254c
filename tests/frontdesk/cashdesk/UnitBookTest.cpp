// The business unit groups, the unit revenue book and the monthly till on a real database:
// groups and memberships added and removed, the month's days in order and coloured by their
// type, rows reloaded by unit, year and month, figures typed into the grids stored on leaving,
// a name that cannot be left empty, a store the database refuses keeping the window open, and
// the program's current unit put back by key after every window.
#include "frontdesk/cashdesk/Egysegbevetel.h"
#include "frontdesk/cashdesk/Egysegcsopfelvetel.h"
#include "frontdesk/cashdesk/Egysegcsopmodosit.h"
#include "frontdesk/cashdesk/Egysegcsoptagsagfelvetel.h"
#include "frontdesk/cashdesk/Havikassza.h"
#include "frontdesk/cashdesk/UnitBookGrid.h"
#include "frontdesk/cashdesk/UnitBookRules.h"

#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "tests/frontdesk/settings/SettingsFixture.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <deque>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The weekday and colour expectations are worked out for this year: 1 March 2027 is a Monday, so
// the 6th is a Saturday and the 15th falls on a working weekday. Another year needs those tests
// worked out again.
constexpr int kYear = 2027;

// The unit groups editor's controls, by their designer names.
constexpr char kGroupsList[] = "DBLookupComboBox1";
constexpr char kGroupsName[] = "DBEdit1";
// Designer names repeat from window to window: BitBtn1 adds a group here, is OK in both dialogs
// and leaves the book and the monthly till. A constant therefore finds the right control only
// together with the window passed to click or widget.
constexpr char kGroupsAdd[] = "BitBtn1";
constexpr char kGroupsDelete[] = "BitBtn2";
constexpr char kGroupsMembers[] = "DBGrid1";
constexpr char kGroupsAddMember[] = "BitBtn3";
constexpr char kGroupsRemoveMember[] = "BitBtn4";
constexpr char kGroupsExit[] = "BitBtn5";

// The new group dialog's.
constexpr char kNewGroupName[] = "Edit1";
// The numbers do not follow the order of use: Edit3 takes the short name and Edit2 the remark.
constexpr char kNewGroupShortName[] = "Edit3";
constexpr char kNewGroupRemark[] = "Edit2";
constexpr char kNewGroupOk[] = "BitBtn1";
constexpr char kNewGroupCancel[] = "BitBtn2";

// The new membership dialog's.
constexpr char kNewMemberUnits[] = "DBLookupComboBox1";
constexpr char kNewMemberOk[] = "BitBtn1";
constexpr char kNewMemberCancel[] = "BitBtn2";

// The book's full grid and the monthly till's grid share their designer name.
constexpr char kFigureGrid[] = "DBGrid1";

// The unit revenue book's.
constexpr char kBookUnits[] = "DBLookupComboBox1";
constexpr char kBookYears[] = "DBLookupComboBox2";
constexpr char kBookMonths[] = "DBLookupComboBox3";
// The second grid shows the same days as the full one but has no FORGALOM1 column, which is how
// the tests tell the two apart.
constexpr char kBookPart[] = "DBGrid2";
constexpr char kBookChecked[] = "MyDBCheckBox1";
constexpr char kBookExit[] = "BitBtn1";

// The monthly till's.
constexpr char kMonthlyUnits[] = "DBLookupComboBox1";
constexpr char kMonthlyYears[] = "DBLookupComboBox2";
constexpr char kMonthlyExit[] = "BitBtn1";

// Fixture for the window tests: seeds two units, two years, their calendar days and till months,
// puts the program in unit 1 and builds the five windows. Tests then drive the real controls and
// read the result back from the database. What they expect leans on the exact figures seeded here,
// so a changed seed changes expectations far below.
class UnitBookTest : public settingstest::SettingsTest {
protected:
    // The base set-up comes first, since everything after it inserts through the fixture. The rows
    // come next and the windows last.
    void SetUp() override {
        SettingsTest::SetUp();
        // The book opens on the month of this day: tests that choose no month expect March's 31
        // rows. The day can still be changed after set-up, as long as it is before a window is
        // shown.
        setDay(QDate(kYear, 3, 10));
        // The second unit beside unit 1. Tests switch to it to see the rows follow and to check
        // that the program's own unit comes back afterwards.
        shop = insert(QStringLiteral("EGYSEG"), {{"MEGNEV", "Uszoda büfé"},
                                                 {"AKTIV", "T"},
                                                 {"UZLETI", "T"},
                                                 {"RAKTARAZON", 1},
                                                 {"RAKTARAZON2", 1},
                                                 {"RAKTARAZON3", 1}});
        year = insert(QStringLiteral("EVEK"), {{"MEGNEV", QString::number(kYear)}});
        lastYear = insert(QStringLiteral("EVEK"), {{"MEGNEV", QString::number(kYear - 1)}});
        // February and March of this year, March of the last; 15 March is a public holiday.
        for (const auto& [y, key] : {std::pair{kYear, year}, {kYear - 1, lastYear}})
            for (int month : {2, 3})
                for (QDate d(y, month, 1); d.month() == month; d = d.addDays(1)) {
                    // Last year gets March only. That makes 28 + 31 days for this year and 31 for
                    // the last, 90 calendar rows in all, so a test must be back in March before it
                    // chooses last year.
                    if (y != kYear && month != 3) continue;
                    // QDate counts Monday as 1 and Sunday as 7, so 6 and above is the weekend.
                    const bool weekend = d.dayOfWeek() >= 6;
                    // The holiday is tested before the weekend, so 15 March 2026, a Sunday, is
                    // still stored as a holiday. Only the day number is looked at, which gives 15
                    // February 2027 the same type.
                    const QString type = d.day() == 15 ? kPublicHoliday
                                         : weekend     ? QStringLiteral("Hétvége")
                                                       : kWorkingDay;
                    // NAPOKAZON numbers the week from Sunday: Monday 1 becomes 2, Saturday 6
                    // becomes 7 and Sunday 7 becomes 1.
                    insert(QStringLiteral("EVESNAPTAR"), {{"EVEKAZON", key},
                                                          {"HONAPOKAZON", month},
                                                          {"HANYADIKA", d.day()},
                                                          {"NAPOKAZON", d.dayOfWeek() % 7 + 1},
                                                          {"MEGJEGY", type}});
                }
        // Run once for each year, after that year's calendar is in place. The tests never insert
        // EGYSEGBEVETEL rows themselves; they update and read the ones present after set-up. The
        // key 5 passed as IBINIAZON is the IBINI row whose tax name the book test looks up.
        for (int key : {year, lastYear})
            call(QStringLiteral("PROC_EGYSEGBEVETEL_BESZURAS"),
                 {{"MELYIK", 2}, {"EVEKAZON", key}, {"IBINIAZON", 5}, {"ALKAZON", anna}});
        // Each opening amount tells its unit and month: unit 1 in March opens with 1 * 1000 + 3 =
        // 1003. A grid showing the wrong unit or month is caught by the figure alone. Last year
        // gets no till rows here.
        for (int unit : {1, shop})
            for (int month = 1; month <= 12; ++month)
                insert(QStringLiteral("KASSZAHAVI"), {{"EGYSEGAZON", unit},
                                                      {"EVEKAZON", year},
                                                      {"HONAPOKAZON", month},
                                                      {"NYITO", unit * 1000 + month},
                                                      {"AKTIV", "T"}});
        // The program works in unit 1.
        for (const char* name : {"Egyseg", "Raktar"}) ds(name).open();
        // The starting point of the "unit put back" checks: tests pick other units in the windows
        // and expect the Egyseg dataset on key 1 again afterwards.
        EXPECT_TRUE(ds("Egyseg").locate(QStringLiteral("AZON"), 1));
        // Four of the five factories keep the registry by reference, so it must live for as long
        // as any of them can still be called.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Egysegcsopmodosit"), [this] { return new TEgysegcsopmodosit(*dm); });
            w.add(QStringLiteral("Egysegcsopfelvetel"), [this, &w] { return new TEgysegcsopfelvetel(*dm, w); });
            w.add(QStringLiteral("Egysegcsoptagsagfelvetel"),
                  [this, &w] { return new TEgysegcsoptagsagfelvetel(*dm, w); });
            w.add(QStringLiteral("Egysegbevetel"), [this, &w] { return new TEgysegbevetel(*dm, w, clock); });
            w.add(QStringLiteral("Havikassza"), [this, &w] { return new THavikassza(*dm, w, clock); });
        });
        groups = windows->get<TEgysegcsopmodosit>(QStringLiteral("Egysegcsopmodosit"));
        addGroup = windows->get<TEgysegcsopfelvetel>(QStringLiteral("Egysegcsopfelvetel"));
        addMember = windows->get<TEgysegcsoptagsagfelvetel>(QStringLiteral("Egysegcsoptagsagfelvetel"));
        // The editor gets the same two dialog objects the tests hold, so what a test types into
        // addGroup or addMember while the editor waits reaches the dialog the editor opened.
        groups->setDialogs(addGroup, addMember);
        book = windows->get<TEgysegbevetel>(QStringLiteral("Egysegbevetel"));
        till = windows->get<THavikassza>(QStringLiteral("Havikassza"));
    }
    // Chooses a key in a lookup as the operator would. Setting the index from code does not raise
    // activated, which a combo box keeps for the user's own choice, so it is emitted by hand. The
    // focus moves first, so the control left behind sees itself being left. A key missing from the
    // list fails the test but returns from this helper only.
    void pick(ui::DBLookupComboBox* lookup, const QVariant& key) {
        const int at = lookup->findData(key);
        ASSERT_GE(at, 0) << key.toString().toStdString();
        lookup->setFocus();
        lookup->setCurrentIndex(at);
        emit lookup->activated(at);
    }
    // What a grid shows in a column, row by row.
    static QStringList column(ui::TAutosizeDBGrid* grid, const QString& title) {
        QAbstractItemModel* model = grid->model();
        int c = 0;
        while (c < model->columnCount() && model->headerData(c, Qt::Horizontal).toString() != title) ++c;
        QStringList values;
        // A title the grid does not have gives an empty list, not a failure. Callers compare with
        // expected values, so a renamed column shows up there as a mismatch.
        if (c == model->columnCount()) return values;
        for (int r = 0; r < model->rowCount(); ++r) values << model->index(r, c).data().toString();
        return values;
    }
    // Position of a column by its heading, or -1 when the grid lacks it. Some tests use the -1 to
    // prove a column absent; an index made from it is invalid.
    static int columnOf(ui::TAutosizeDBGrid* grid, const QString& title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title) return c;
        return -1;
    }
    // Types into a grid cell as the operator does: the cell's editor, the text, Enter.
    static void typeIntoCell(ui::TAutosizeDBGrid* grid, int row, const QString& title, const QString& text) {
        const QModelIndex index = grid->model()->index(row, columnOf(grid, title));
        grid->setFocus();
        grid->setCurrentIndex(index);
        // Closed editors are deleted later through a posted event. Flushing those events here
        // keeps the editor of an earlier cell from being found as this cell's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->edit(index);
        QLineEdit* editor = nullptr;
        // The cell's editor is picked out by place: a visible line edit in the viewport that
        // overlaps the cell's rectangle. Hidden ones left from other cells are passed over.
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (!open->isHidden() && open->geometry().intersects(grid->visualRect(index))) editor = open;
        ASSERT_NE(editor, nullptr);
        typeInto(editor, text);
        // What Enter does in the cell: the typed text through the grid's delegate, the editor closed.
        emit grid->itemDelegate()->commitData(editor);
        // The hint asks the grid to submit, not to go on to a neighbour, so the current cell stays
        // where it was. Moving on with Enter has its own test, which uses real keys.
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Adds a group through the dialog. The first function opens it from the editor; the second
    // fills it in and presses OK while it is open. Only the name varies: the short name is UC and
    // the remark "a medencék" each time, and the caller checks for both.
    void addGroupNamed(const QString& name) {
        whileModal([this] { click(kGroupsAdd, groups); },
                   [this, name] {
                       typeInto(widget<QLineEdit>(kNewGroupName, addGroup), name);
                       typeInto(widget<QLineEdit>(kNewGroupShortName, addGroup), QStringLiteral("UC"));
                       typeInto(widget<QLineEdit>(kNewGroupRemark, addGroup), QStringLiteral("a medencék"));
                       click(kNewGroupOk, addGroup);
                   });
    }

    // Database keys, given by the inserts in SetUp and zero until then. They are not fixed
    // numbers, so expectations are worked out from them, as in shop * 1000 + 3.
    int shop = 0, year = 0, lastYear = 0;
    // The window pointers are borrowed from the registry; the fixture deletes none of them.
    TEgysegcsopmodosit* groups = nullptr;
    TEgysegcsopfelvetel* addGroup = nullptr;
    TEgysegcsoptagsagfelvetel* addMember = nullptr;
    TEgysegbevetel* book = nullptr;
    THavikassza* till = nullptr;
};

// Follows one group from creation to deletion, through the editor and both dialogs, checking the
// database after each change as well as the grid.
TEST_F(UnitBookTest, AGroupIsAddedAUnitJoinsItAndLeavesItAgain) {
    groups->show();
    addGroupNamed(QStringLiteral("Uszodák"));
    const auto made = row(QStringLiteral("select * from EGYSEGCSOP where MEGNEV = 'Uszodák'"));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(made.value("ROVIDMEGNEV").toString(), "UC");
    EXPECT_EQ(made.value("MEGJEGY").toString(), QStringLiteral("a medencék"));
    // Nobody typed this: the new row has to carry the key of the worker signed in.
    EXPECT_EQ(made.value("ALKAZON").toInt(), anna);
    auto* groupList = widget<ui::DBLookupComboBox>(kGroupsList, groups);
    // The new group must already be in the list, or pick fails. Choosing it makes the members grid
    // follow, still empty for a group just made.
    pick(groupList, made.value("AZON"));
    auto* members = widget<ui::TAutosizeDBGrid>(kGroupsMembers, groups);
    EXPECT_EQ(members->model()->rowCount(), 0);

    // Each unit goes through its own run of the dialog. While it is open the shared Egyseg dataset
    // follows the choice, which is why it has to be put back on closing.
    for (int unit : {shop, 1})
        whileModal([this] { click(kGroupsAddMember, groups); },
                   [this, unit] {
                       pick(widget<ui::DBLookupComboBox>(kNewMemberUnits, addMember), unit);
                       EXPECT_EQ(currentKey("Egyseg"), unit);
                       click(kNewMemberOk, addMember);
                   });
    EXPECT_EQ(currentKey("Egyseg"), 1);  // the program's unit, whatever was chosen in the dialog
    EXPECT_EQ(
        count(QStringLiteral("EGYSEGCSOPTAGSAG"), QStringLiteral("EGYSEGCSOPAZON = :G"), {{"G", made.value("AZON")}}),
        2);
    // The names are sorted because the order of the grid is not what is tested here.
    QStringList names = column(members, QStringLiteral("EGYSÉG"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Központ"), QStringLiteral("Uszoda büfé")}))
        << names.join('|').toStdString();

    // "-" asks first; Yes removes only that membership.
    const int at = column(members, QStringLiteral("EGYSÉG")).indexOf(QStringLiteral("Uszoda büfé"));
    // The button acts on the grid's current row, so the row is found by name first, wherever the
    // grid's order has put it.
    members->setCurrentIndex(members->model()->index(at, 0));
    // The same click is tried with both answers: No must leave both rows, Yes must leave one.
    answer(ui::Answer::No);
    click(kGroupsRemoveMember, groups);
    EXPECT_EQ(members->model()->rowCount(), 2);
    answer(ui::Answer::Yes);
    click(kGroupsRemoveMember, groups);
    EXPECT_EQ(column(members, QStringLiteral("EGYSÉG")), QStringList{QStringLiteral("Központ")});
    EXPECT_EQ(
        committedValue(QStringLiteral("select count(*) from EGYSEGCSOPTAGSAG where EGYSEGAZON = %1").arg(shop)).toInt(),
        0);

    // The group goes with its memberships once confirmed.
    answer(ui::Answer::Yes);
    // The group still holds the Központ membership at this point, so the count of zero below shows
    // that deleting the group took its memberships along.
    click(kGroupsDelete, groups);
    EXPECT_EQ(count(QStringLiteral("EGYSEGCSOP"), QStringLiteral("AZON = :G"), {{"G", made.value("AZON")}}), 0);
    EXPECT_EQ(
        count(QStringLiteral("EGYSEGCSOPTAGSAG"), QStringLiteral("EGYSEGCSOPAZON = :G"), {{"G", made.value("AZON")}}),
        0);
    // findData gives -1 for a key that is no longer listed.
    EXPECT_LT(groupList->findData(made.value("AZON")), 0);
    click(kGroupsExit, groups);
    EXPECT_FALSE(groups->isVisible());
    EXPECT_EQ(currentKey("Egyseg"), 1);
}

// Picking a unit in the dialog moves the program's dataset to it. Cancelling must undo that move
// and also write no membership.
TEST_F(UnitBookTest, TheMemberDialogPutsTheProgramsUnitBackWhenCancelled) {
    insert(QStringLiteral("EGYSEGCSOP"), {{"MEGNEV", "Büfék"}, {"AKTIV", "T"}});
    groups->show();
    whileModal([this] { click(kGroupsAddMember, groups); },
               [this] {
                   pick(widget<ui::DBLookupComboBox>(kNewMemberUnits, addMember), shop);
                   click(kNewMemberCancel, addMember);  // "Mégse"
               });
    EXPECT_EQ(currentKey("Egyseg"), 1);
    EXPECT_EQ(count(QStringLiteral("EGYSEGCSOPTAGSAG")), 0);
}

// The same rule in two places: the new group dialog refuses OK, and the editor refuses to be left,
// while the name is empty.
TEST_F(UnitBookTest, AGroupNameIsRequiredInTheDialogAndOnLeavingTheEditor) {
    const int group = insert(QStringLiteral("EGYSEGCSOP"), {{"MEGNEV", "Büfék"}, {"AKTIV", "T"}});
    groups->show();
    whileModal([this] { click(kGroupsAdd, groups); },
               [this] {
                   typeInto(widget<QLineEdit>(kNewGroupName, addGroup), QString());
                   typeInto(widget<QLineEdit>(kNewGroupRemark, addGroup), QStringLiteral("megjegyzés"));
                   click(kNewGroupOk, addGroup);
                   // The refusal must cost the operator nothing: one message, the dialog still
                   // open and the remark already typed still there.
                   EXPECT_EQ(shownTexts(), QStringList{ui::kRequiredMissingMessage});
                   EXPECT_TRUE(addGroup->isVisible());
                   EXPECT_EQ(widget<QLineEdit>(kNewGroupRemark, addGroup)->text(), QStringLiteral("megjegyzés"));
                   click(kNewGroupCancel, addGroup);
               });
    // Only the group inserted at the start; neither the refused OK nor the cancel made another.
    EXPECT_EQ(count(QStringLiteral("EGYSEGCSOP")), 1);

    // Shown messages pile up. Without this the dialog's message would still be in the list and the
    // exact comparison below would fail.
    ui::Messages::clearShown();
    pick(widget<ui::DBLookupComboBox>(kGroupsList, groups), group);
    typeInto(widget<ui::DBEdit>(kGroupsName, groups), QString());
    click(kGroupsExit, groups);
    EXPECT_EQ(shownTexts(), QStringList{kGroupNameMissing});
    EXPECT_TRUE(groups->isVisible());
    // Read from what is committed: the emptied name stays in the control and does not reach the
    // table.
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from EGYSEGCSOP where AZON = %1").arg(group)).toString(),
              QStringLiteral("Büfék"));
    typeInto(widget<ui::DBEdit>(kGroupsName, groups), QStringLiteral("Büfék és bárok"));
    click(kGroupsExit, groups);
    EXPECT_FALSE(groups->isVisible());
    EXPECT_EQ(committedValue(QStringLiteral("select MEGNEV from EGYSEGCSOP where AZON = %1").arg(group)).toString(),
              QStringLiteral("Büfék és bárok"));
}

// A refusal that comes from the database, not from the program's own checks, must hold the window
// open too, with the typed name still in the control.
TEST_F(UnitBookTest, AGroupEditTheDatabaseRefusesKeepsTheEditorOpen) {
    const int group = insert(QStringLiteral("EGYSEGCSOP"), {{"MEGNEV", "Büfék"}, {"AKTIV", "T"}});
    // The exception is created first because the trigger names it. The trigger turns down a single
    // value, so other updates of the table go through.
    ddl(QStringLiteral("create exception E_TESZT_CSOP 'A név nem lehet TILOS!'"));
    ddl(
        QStringLiteral("create trigger TR_TESZT_CSOP for EGYSEGCSOP before update as begin "
                       "if (new.MEGNEV = 'TILOS') then exception E_TESZT_CSOP; end"));
    groups->show();
    pick(widget<ui::DBLookupComboBox>(kGroupsList, groups), group);
    typeInto(widget<ui::DBEdit>(kGroupsName, groups), QStringLiteral("TILOS"));
    // Escape is another way out of the editor and has to store the name just as the exit button
    // does, so it meets the trigger here.
    QTest::keyClick(groups, Qt::Key_Escape);
    EXPECT_TRUE(groups->isVisible());
    ASSERT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_EQ(widget<ui::DBEdit>(kGroupsName, groups)->text(), QStringLiteral("TILOS"));
}

// Needs no database, so it runs without the fixture.
TEST(UnitBookRules, DayTypeColours) {
    const struct {
        // Only the two exact texts have colours of their own. Anything else gets the weekend's,
        // including an empty type and a lower-case "munkanap", so the comparison is
        // case-sensitive.
        QString type;
        QColor colour;
    } cases[] = {{QStringLiteral("Munkanap"), Qt::white},
                 {QStringLiteral("Ünnepnap"), Qt::red},
                 {QStringLiteral("Hétvége"), QColor(0xFD, 0x87, 0x87)},
                 {QString(), QColor(0xFD, 0x87, 0x87)},
                 {QStringLiteral("munkanap"), QColor(0xFD, 0x87, 0x87)}};
    for (const auto& c : cases) EXPECT_EQ(DayTypeColour(c.type), c.colour) << c.type.toStdString();
    EXPECT_EQ(YearMissingMessage(2031),
              QStringLiteral("2031. év még nem lett létrehozva (Kezelők->Beállítások-->Új év)! "));
}

// No month or unit is chosen here: the day set in SetUp alone must bring up March 2027, without a
// message.
TEST_F(UnitBookTest, TheBookShowsTheMonthsDaysInOrderColouredByTheirType) {
    book->show();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    auto* full = widget<ui::TAutosizeDBGrid>(kFigureGrid, book);
    auto* part = widget<ui::TAutosizeDBGrid>(kBookPart, book);
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    EXPECT_EQ(column(full, QStringLiteral("H")), days);
    EXPECT_EQ(column(part, QStringLiteral("H")), days);
    // 1 March 2027 is a Monday.
    EXPECT_EQ(column(full, QStringLiteral("NAPOK")).mid(0, 7),
              (QStringList{"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"}));
    EXPECT_GE(columnOf(full, QStringLiteral("FORGALOM1")), 0);
    EXPECT_LT(columnOf(part, QStringLiteral("FORGALOM1")), 0);
    // The first row's tax column must show a name, not a key. The expected name is read through
    // IBINI row 5, the one SetUp passed to the procedure.
    EXPECT_EQ(
        column(full, QStringLiteral("KASSZA1ÁFA1")).value(0),
        rows(QStringLiteral(
                 "select A.MEGNEV from IBINI I left join AFAKULCS A on A.AZON = I.KASSZA1AFAKULCS where I.AZON = 5"))
            .value(0)
            .value("MEGNEV")
            .toString());

    // Each day's colour, read off the drawn grid away from the selected first row.
    full->resize(1200, 900);
    // One picture of the whole grid, taken after it was made large enough to draw the rows and the
    // remark column sampled below.
    const QImage drawn = full->grab().toImage();
    // One day of each kind: the 2nd is a Tuesday, the 6th a Saturday, the 15th the holiday. The
    // 16th shows that the red does not run on into the next row.
    const struct {
        int day;
        QColor colour;
    } cases[] = {{2, Qt::white}, {6, QColor(0xFD, 0x87, 0x87)}, {15, Qt::red}, {16, Qt::white}};
    const int remark = columnOf(full, QStringLiteral("MEGJEGYZÉS"));
    for (const auto& c : cases) {
        // Day d sits in row d - 1, the month being complete and in order.
        const QRect cell = full->visualRect(full->model()->index(c.day - 1, remark));
        ASSERT_TRUE(cell.isValid());
        // The point lies three pixels in from the cell's lower right corner, clear of the border
        // and of the text. visualRect counts from the viewport while the picture covers the whole
        // grid, hence the mapping.
        const QPoint at = full->viewport()->mapTo(full, cell.bottomRight() - QPoint(3, 3));
        // The picture is in device pixels, so on a display scaled to 2 the point (100, 50) is read
        // at (200, 100).
        EXPECT_EQ(drawn.pixelColor(at * drawn.devicePixelRatio()), c.colour) << "day " << c.day;
    }
}

TEST_F(UnitBookTest, TheBookReloadsByMonthYearAndUnitAndPutsTheProgramsUnitBack) {
    // The remarks mark where a row comes from. The order of the two updates matters: the first
    // also marks the shop's rows of last year, and the second writes "tavaly" over them.
    exec(QStringLiteral("update EGYSEGBEVETEL set MEGJEGY = 'bolt ' || HONAPOKAZON where EGYSEGAZON = :S"),
         {{"S", shop}});
    exec(QStringLiteral("update EGYSEGBEVETEL set MEGJEGY = 'tavaly' where EVEKAZON = :Y"), {{"Y", lastYear}});
    book->show();
    auto* full = widget<ui::TAutosizeDBGrid>(kFigureGrid, book);
    pick(widget<ui::DBLookupComboBox>(kBookMonths, book), 2);
    EXPECT_EQ(full->model()->rowCount(), 28);
    pick(widget<ui::DBLookupComboBox>(kBookUnits, book), shop);
    // February was chosen before the unit. "bolt 2" with 28 rows shows that the new unit kept the
    // month.
    EXPECT_EQ(column(full, QStringLiteral("MEGJEGYZÉS")).value(0), QStringLiteral("bolt 2"));
    EXPECT_EQ(full->model()->rowCount(), 28);
    pick(widget<ui::DBLookupComboBox>(kBookMonths, book), 3);
    // Row 30 is the 31st, so the last day of the month has been reloaded too, not only the first
    // rows.
    EXPECT_EQ(column(full, QStringLiteral("MEGJEGYZÉS")).value(30), QStringLiteral("bolt 3"));
    pick(widget<ui::DBLookupComboBox>(kBookYears, book), lastYear);
    EXPECT_EQ(full->model()->rowCount(), 31);
    // The shop's rows of last year would read "bolt 3" but for the second update, so this text
    // proves the year was followed.
    EXPECT_EQ(column(full, QStringLiteral("MEGJEGYZÉS")).value(0), QStringLiteral("tavaly"));
    click(kBookExit, book);
    EXPECT_FALSE(book->isVisible());
    EXPECT_EQ(currentKey("Egyseg"), 1);
}

TEST_F(UnitBookTest, FiguresTypedIntoTheBookAreStoredOnLeavingAndAnotherUnitKeepsThem) {
    book->show();
    auto* full = widget<ui::TAutosizeDBGrid>(kFigureGrid, book);
    // Row 4 is 5 March. The amount is typed with a decimal comma and reads back from the database
    // as 12500.5.
    typeIntoCell(full, 4, QStringLiteral("KASSZA1_18%"), QStringLiteral("12500,5"));
    typeIntoCell(full, 4, QStringLiteral("MEGJEGYZÉS"), QStringLiteral("leltár"));
    // Letters are not taken by an amount cell.
    typeIntoCell(full, 5, QStringLiteral("AU_18%"), QStringLiteral("abc"));
    // Choosing another unit stores what was typed before the rows follow it.
    pick(widget<ui::DBLookupComboBox>(kBookUnits, book), shop);
    // Going back to unit 1 reloads its rows before the window is left, so the figures have to
    // survive a reload as well as the exit.
    pick(widget<ui::DBLookupComboBox>(kBookUnits, book), 1);
    click(kBookChecked, book);  // "Jó" of the current row
    QTest::keyClick(book, Qt::Key_Escape);
    EXPECT_FALSE(book->isVisible());
    const auto day5 = row(QStringLiteral("select * from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = :Y and "
                                         "HONAPOKAZON = 3 and HANYADIKA = 5"),
                          {{"Y", year}});
    EXPECT_EQ(ui::ValueText(day5.value("KASSZA1")), QStringLiteral("12500.5"));
    EXPECT_EQ(day5.value("MEGJEGY").toString(), QStringLiteral("leltár"));
    // 6 March, where "abc" was typed: the amount is still zero.
    EXPECT_EQ(ui::ValueText(committedValue(
                  QStringLiteral("select AU from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                 "HONAPOKAZON = 3 and HANYADIKA = 6")
                      .arg(year))),
              QStringLiteral("0"));
    // Counted over the whole table, all units and years together, so the box must have marked one
    // row and no other.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from EGYSEGBEVETEL where KASSZAJO = 'T'")).toInt(), 1);
    EXPECT_EQ(currentKey("Egyseg"), 1);
}

// A figure no till takes (twenty digits, letters, an exponent, more than a thousand million)
// is refused naming its column, in the book and in the monthly till; the cell keeps its value.
TEST_F(UnitBookTest, AFigureNoTillTakesIsRefusedByItsColumnAndTheCellKeepsItsValue) {
    // The same attempts in both windows: row 4 of the book is 5 March and row 3 of the till is
    // April.
    const struct {
        QWidget* window;
        int row;
        const char* title;
    } cells[] = {{book, 4, "KASSZA1_18%"}, {till, 3, "ZÁRÓ"}};
    for (const auto& cell : cells) {
        cell.window->show();
        auto* grid = widget<ui::TAutosizeDBGrid>(kFigureGrid, cell.window);
        const QString title = QString::fromUtf8(cell.title);
        const QModelIndex index = grid->model()->index(cell.row, columnOf(grid, title));
        const QVariant before = index.data(Qt::EditRole);
        // 1000000000 itself is refused, so the largest figure a cell takes lies below it.
        for (const char* bad : {"99999999999999999999", "abc", "1e5", "1000000000"}) {
            // Emptied before each attempt, so the single message expected below belongs to this
            // figure.
            ui::Messages::clearShown();
            typeIntoCell(grid, cell.row, title, QString::fromLatin1(bad));
            ASSERT_EQ(ui::Messages::shownTexts().size(), 1) << bad;
            EXPECT_TRUE(ui::Messages::shownTexts().first().contains(title))
                << bad << ": " << ui::Messages::shownTexts().first().toStdString();
            // The index is made afresh, because one taken before the edit need not outlive a
            // reload of the model.
            EXPECT_EQ(grid->model()->index(cell.row, columnOf(grid, title)).data(Qt::EditRole), before) << bad;
        }
        cell.window->hide();
    }
}

// Enter pressed on a figure cell's editor from the keyboard stores the cell and moves on to the
// next cell, where the next figure is typed the same way; both reach the book.
TEST_F(UnitBookTest, EnterFromTheKeyboardStoresTheFigureAndMovesToTheNextCell) {
    // What is typed stands beside what the database must give back: "300,25" is stored as 300.25,
    // and a negative figure is taken.
    struct Case {
        int day;
        Qt::Key enter;
        const char* first;
        const char* second;
        const char* stored1;
        const char* stored2;
    };
    // The two keys differ: Key_Return is the main keyboard's, Key_Enter the keypad's. Each gets
    // its own day, so the rows cannot hide one another's faults.
    const Case cases[] = {{3, Qt::Key_Return, "12500", "300,25", "12500", "300.25"},
                          {7, Qt::Key_Enter, "7", "-41", "7", "-41"}};
    book->show();
    auto* full = widget<ui::TAutosizeDBGrid>(kFigureGrid, book);
    const int first = columnOf(full, QStringLiteral("KASSZA1_18%"));
    // Enter moves one column to the right, so the second figure lands in KASSZA2 only while these
    // two columns are neighbours.
    ASSERT_EQ(columnOf(full, QStringLiteral("KASSZA1_25%")), first + 1);
    // The open editor of the grid's current cell, or none.
    auto openEditor = [full]() -> QLineEdit* {
        // An editor just closed is still waiting to be deleted; without this flush it could be
        // taken for the open one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* open : full->viewport()->findChildren<QLineEdit*>())
            if (!open->isHidden() && open->geometry().intersects(full->visualRect(full->currentIndex()))) return open;
        return nullptr;
    };
    // Keys as the operator types them: the first one on the grid opens the cell's editor.
    auto typeKeys = [&](const QString& text, Qt::Key enter) {
        // After Enter the next cell may have its editor open already, and then the whole text goes
        // into it. Otherwise the first key goes to the grid, which opens the editor with it:
        // "12500" is sent as "1" to the grid and "2500" to the editor.
        QLineEdit* editor = openEditor();
        QString rest = text;
        if (!editor) {
            QTest::keyClick(full, text.at(0).toLatin1());
            editor = openEditor();
            rest = text.mid(1);
        }
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, rest);
        QTest::keyClick(editor, enter);
        // Lets the work that Enter has queued finish before the caller looks at the current cell.
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        full->setFocus();
        full->setCurrentIndex(full->model()->index(c.day - 1, first));
        typeKeys(QString::fromUtf8(c.first), c.enter);
        // One step right after the first figure and two after the second, still on the same day's
        // row.
        EXPECT_EQ(full->currentIndex(), full->model()->index(c.day - 1, first + 1));
        typeKeys(QString::fromUtf8(c.second), c.enter);
        EXPECT_EQ(full->currentIndex(), full->model()->index(c.day - 1, first + 2));
    }
    QTest::keyClick(book, Qt::Key_Escape);
    EXPECT_FALSE(book->isVisible());
    // Read only after the window has been left, so both figures must have reached the table and
    // not just the grid.
    for (const Case& c : cases) {
        const auto day = row(QStringLiteral("select * from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = :Y and "
                                            "HONAPOKAZON = 3 and HANYADIKA = :D"),
                             {{"Y", year}, {"D", c.day}});
        EXPECT_EQ(ui::ValueText(day.value("KASSZA1")), QString::fromUtf8(c.stored1)) << c.day;
        EXPECT_EQ(ui::ValueText(day.value("KASSZA2")), QString::fromUtf8(c.stored2)) << c.day;
    }
}

// A click away from a cell holding a figure no till takes is one more way of leaving it: on
// another cell of its grid, on the book's other grid, or away to another window and back. The
// refusal is said once by the column's title; the text, the focus and the grid's current cell
// stay with the cell's editor; and nothing is stored: the row read back as another
// workstation sees it, after the cell is given up and the window left.
enum class Away { OtherCell, OtherGrid, OtherWindow };

// A note longer than the till's MEGJEGY (100 characters) holds.
const std::string kLongNote(120, 'x');

// One way of leaving a cell with a refused text in it. The texts are borrowed pointers, so what
// they point to, kLongNote included, must live as long as the tests run.
struct ClickAwayCase : NamedCase {
    bool book;  // the unit revenue book, else the monthly till
    // Counted from zero: row 3 of the till is April and row 4 of the book is the 5th.
    int row;
    const char* title;
    const char* typed;
    Away away;
    const char* stored;       // the row's figure as the database holds it (%1: the year's key)
    bool afterEnter = false;  // the cell reached by Enter from the one before it, a figure stored there
};

class UnitBookClickAway : public UnitBookTest, public ::testing::WithParamInterface<ClickAwayCase> {
protected:
    // The visible line edit over the given cell, or null. The cell is passed in, not taken from
    // the grid's current one, so a test can ask whether the refused cell still has its editor
    // after a click elsewhere.
    static QLineEdit* openEditor(ui::TAutosizeDBGrid* grid, const QModelIndex& cell) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (!open->isHidden() && open->geometry().intersects(grid->visualRect(cell))) return open;
        return nullptr;
    }
    // A real press and release, through the application, where `cell` is shown.
    static void clickOn(ui::TAutosizeDBGrid* grid, const QModelIndex& cell) {
        // A cell out of view has no usable rectangle, so it is scrolled in first. The click goes
        // to the viewport, the widget the cells are drawn on.
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        ASSERT_TRUE(grid->viewport()->rect().contains(at));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void activate(QWidget* window) {
        // The window system grants activation in its own time, so the result is waited for, up to
        // five seconds.
        window->activateWindow();
        ASSERT_EVENTUALLY(window->isActiveWindow(), 5000);
    }
};

// Types a refused text, leaves the cell in the case's way, and checks the message, the editor, the
// focus and the current cell. Then it gives the cell up, leaves the window and compares the table
// with what it held before.
TEST_P(UnitBookClickAway, SaysItOnceAndKeepsTheTextAndTheFocusInTheCell) {
    const ClickAwayCase& c = GetParam();
    QDialog* window = c.book ? static_cast<QDialog*>(book) : static_cast<QDialog*>(till);
    const QString stored = QString::fromLatin1(c.stored).arg(year);
    const QVariant before = committedValue(stored);
    window->show();
    activate(window);
    auto* grid = widget<ui::TAutosizeDBGrid>(kFigureGrid, window);
    const QString title = QString::fromUtf8(c.title);
    const QModelIndex cell = grid->model()->index(c.row, columnOf(grid, title));
    ASSERT_TRUE(cell.isValid());
    // The grid's own value, kept apart from the committed one: the refused text must reach
    // neither.
    const QVariant shown = cell.data(Qt::EditRole);
    grid->setFocus();
    // Here the cell is entered by Enter from its left neighbour, not directly. The 100 typed there
    // is a good figure and is kept; the case's query reads the next column, so it does not disturb
    // the comparison.
    if (c.afterEnter) {
        const QModelIndex before = cell.siblingAtColumn(cell.column() - 1);
        grid->setCurrentIndex(before);
        grid->edit(before);
        QLineEdit* first = openEditor(grid, before);
        ASSERT_NE(first, nullptr);
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("100"));
        QTest::keyClick(first, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Without this check the refused text could be typed into some other cell and the rest of
        // the test would prove nothing.
        ASSERT_EQ(grid->currentIndex(), cell);
    } else {
        grid->setCurrentIndex(cell);
        grid->edit(cell);
    }
    QLineEdit* editor = openEditor(grid, cell);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    // Cleared after the typing, so only messages raised by leaving the cell are counted.
    ui::Messages::clearShown();
    switch (c.away) {
    // Two rows down in the same column, so the click lands on a different cell and clear of the
    // editor.
    case Away::OtherCell: clickOn(grid, grid->model()->index(c.row + 2, cell.column())); break;
    case Away::OtherGrid: {
        auto* part = widget<ui::TAutosizeDBGrid>(kBookPart, book);
        clickOn(part, part->model()->index(c.row + 2, cell.column()));
        break;
    }
    // A bare window takes the activation and then gives it back. It lives until the end of this
    // block, so the return is a real change of window and not the effect of its closing.
    case Away::OtherWindow: {
        QWidget other;
        other.show();
        activate(&other);
        activate(window);
        break;
    }
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().first().contains(title)) << shownTexts().first().toStdString();
    // The same object, not one like it: the editor must never have been closed and opened again.
    EXPECT_EQ(openEditor(grid, cell), editor);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
    // Asked of the window, so what counts is which of its widgets holds the focus within it.
    EXPECT_EQ(window->focusWidget(), editor);
    EXPECT_EQ(grid->currentIndex(), cell);
    EXPECT_EQ(grid->model()->index(c.row, cell.column()).data(Qt::EditRole), shown);
    // The operator gives the cell up and leaves: the row holds what it held.
    if (QLineEdit* still = openEditor(grid, cell))
        emit grid->itemDelegate()->closeEditor(still, QAbstractItemDelegate::RevertModelCache);
    click(c.book ? kBookExit : kMonthlyExit, window);
    EXPECT_FALSE(window->isVisible()) << shownTexts().join('|').toStdString();
    // Compared as text, so two readings of the same amount, or two nulls, match whatever type the
    // variant carries.
    EXPECT_EQ(ui::ValueText(committedValue(stored)), ui::ValueText(before));
}

// Both windows are tried with refused figures, and the till with an overlong note too. The other
// grid is tried for the book alone, since only that window has one.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnitBookClickAway,
    ::testing::Values(ClickAwayCase{{"TillOtherCell"},
                                    false,
                                    3,
                                    "ZÁRÓ",
                                    "12ab",
                                    Away::OtherCell,
                                    "select ZARO from KASSZAHAVI where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 4"},
                      ClickAwayCase{{"TillNoteOtherCell"},
                                    false,
                                    3,
                                    "MEGJEGYZÉS",
                                    kLongNote.c_str(),
                                    Away::OtherCell,
                                    "select MEGJEGY from KASSZAHAVI where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 4"},
                      ClickAwayCase{{"TillOtherWindow"},
                                    false,
                                    3,
                                    "ZÁRÓ",
                                    "99999999999999999999",
                                    Away::OtherWindow,
                                    "select ZARO from KASSZAHAVI where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 4"},
                      ClickAwayCase{{"BookOtherCell"},
                                    true,
                                    4,
                                    "KASSZA1_18%",
                                    "5990000000013",
                                    Away::OtherCell,
                                    "select KASSZA1 from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 3 and HANYADIKA = 5"},
                      ClickAwayCase{{"BookOtherGrid"},
                                    true,
                                    4,
                                    "KASSZA1_18%",
                                    "12ab",
                                    Away::OtherGrid,
                                    "select KASSZA1 from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 3 and HANYADIKA = 5"},
                      ClickAwayCase{{"BookOtherCellAfterEnter"},
                                    true,
                                    4,
                                    "KASSZA1_25%",
                                    "12ab",
                                    Away::OtherCell,
                                    "select KASSZA2 from EGYSEGBEVETEL where EGYSEGAZON = 1 and EVEKAZON = %1 and "
                                    "HONAPOKAZON = 3 and HANYADIKA = 5",
                                    true}),
    CaseName());

// Every key that moves the grid's current cell is one more way of leaving a cell: the figure or
// note it refuses is said once by the column's title and kept in the cell's editor, with the
// grid's current cell and the dataset's row on it; nothing is stored. Escape then gives the cell
// up and the stored value shows again.
struct KeyAwayCase : NamedCase {
    // Picks the window and, with it, the exit button to press.
    bool book;  // the unit revenue book, else the monthly till
    int row;
    const char* title;
    const char* typed;
    // Sent together with the modifiers below, because some moves are combinations: Ctrl with Home
    // goes to a different place than Home alone.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Adds nothing to the fixture; it only ties it to this parameter type.
class UnitBookKeyAway : public UnitBookTest, public ::testing::WithParamInterface<KeyAwayCase> {};

// A note longer than the book's MEGJEGY (30 characters).
const std::string kLongBookNote(35, 'n');

// Presses the key inside the editor, then tries the window's exit, then Escape. The first two must
// be refused with one message each, and the third must let the window go without any.
TEST_P(UnitBookKeyAway, SaysItOnceAndKeepsTheTextTheCellAndTheRow) {
    const KeyAwayCase& c = GetParam();
    QDialog* window = c.book ? static_cast<QDialog*>(book) : static_cast<QDialog*>(till);
    window->show();
    window->activateWindow();
    ASSERT_EVENTUALLY(window->isActiveWindow(), 5000);
    auto* grid = widget<ui::TAutosizeDBGrid>(kFigureGrid, window);
    const QString title = QString::fromUtf8(c.title);
    const QModelIndex cell = grid->model()->index(c.row, columnOf(grid, title));
    ASSERT_TRUE(cell.isValid());
    const QVariant shown = cell.data(Qt::EditRole);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The grid is asked for its editor here. The cast gives null for anything but a line edit,
    // which the next check turns into a failure.
    auto* editor = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    ui::Messages::clearShown();
    QTest::keyClick(editor, c.key, c.modifiers);
    QCoreApplication::processEvents();
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().first().contains(title)) << shownTexts().first().toStdString();
    EXPECT_EQ(grid->openEditor(), editor);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(grid->currentIndex(), cell);
    // The grid and its dataset each keep a current row. Both must stay put, or the editor would
    // stand on one row while the data stood on another.
    EXPECT_EQ(grid->dataset()->currentIndex(), c.row);
    EXPECT_EQ(cell.data(Qt::EditRole), shown);
    // The window's own exit says it again and stays open with the text.
    ui::Messages::clearShown();
    // The exit goes through the same check as the keys, so the refused text blocks the window as
    // well and is reported again.
    click(c.book ? kBookExit : kMonthlyExit, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
    // Escape gives it up: the stored value again, the window leaves with nothing written.
    ui::Messages::clearShown();
    // Sent to the editor and not to the window, where Escape would mean leaving.
    QTest::keyClick(editor, Qt::Key_Escape);
    // The closed editor goes only with its deferred deletion, so this runs before the grid is
    // asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->model()->index(c.row, cell.column()).data(Qt::EditRole), shown);
    click(c.book ? kBookExit : kMonthlyExit, window);
    EXPECT_FALSE(window->isVisible()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

// Crosses every cell with every key: 3 cells by 10 keys give 30 cases, each run as a test of its
// own.
std::vector<KeyAwayCase> KeyAwayCases() {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
                {"Return", Qt::Key_Return, Qt::NoModifier},
                {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Down", Qt::Key_Down, Qt::NoModifier},
                {"Up", Qt::Key_Up, Qt::NoModifier},
                {"PageDown", Qt::Key_PageDown, Qt::NoModifier},
                {"PageUp", Qt::Key_PageUp, Qt::NoModifier},
                {"CtrlHome", Qt::Key_Home, Qt::ControlModifier},
                {"CtrlEnd", Qt::Key_End, Qt::ControlModifier}};
    const struct {
        const char* name;
        bool book;
        int row;
        const char* title;
        const char* typed;
    } cells[] = {{"TillFigure", false, 3, "ZÁRÓ", "12ab"},
                 {"BookFigure", true, 4, "KASSZA1_18%", "12ab"},
                 {"BookNote", true, 4, "MEGJEGYZÉS", kLongBookNote.c_str()}};
    // The cases keep only pointers into these names. A deque does not move its elements when it
    // grows at the end, as a vector would, and being static it outlives the call.
    static std::deque<std::string> names;
    std::vector<KeyAwayCase> cases;
    for (const auto& cell : cells)
        for (const auto& key : keys) {
            KeyAwayCase c;
            // Cell and key joined make the test's name, such as TillFigureTab, so the pairs have
            // to stay unique.
            names.push_back(std::string(cell.name) + key.name);
            c.name = names.back().c_str();
            c.book = cell.book;
            c.row = cell.row;
            c.title = cell.title;
            c.typed = cell.typed;
            c.key = key.key;
            c.modifiers = key.modifiers;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, UnitBookKeyAway, ::testing::ValuesIn(KeyAwayCases()), CaseName());

// No EVEK row exists for 2031. The clock is moved after SetUp but before either window is shown,
// so both look the year up on opening, and each says so exactly once.
TEST_F(UnitBookTest, AYearNeverCreatedIsSaid) {
    setDay(QDate(2031, 5, 2));
    book->show();
    EXPECT_EQ(shownTexts(), QStringList{YearMissingMessage(2031)});
    ui::Messages::clearShown();
    till->show();
    EXPECT_EQ(shownTexts(), QStringList{YearMissingMessage(2031)});
}

TEST_F(UnitBookTest, TheMonthlyTillShowsTheYearsMonthsByUnitAndYearAndStoresWhatIsTyped) {
    // The only till row of last year. Choosing that year must therefore leave a single row with 77
    // in it, which no seeded opening amount could be mistaken for.
    exec(QStringLiteral("insert into KASSZAHAVI (AZON, EGYSEGAZON, EVEKAZON, HONAPOKAZON, NYITO) values "
                        "(900, :S, :Y, 1, 77)"),
         {{"S", shop}, {"Y", lastYear}});
    till->show();
    auto* grid = widget<ui::TAutosizeDBGrid>(kFigureGrid, till);
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    EXPECT_EQ(column(grid, QStringLiteral("H")), months);
    // The year in view at once: every month and every column, no scroll bar.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << till->width() << "x" << till->height();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << till->width() << "x" << till->height();
    // Row 2 is March of unit 1: 1 * 1000 + 3.
    EXPECT_EQ(column(grid, QStringLiteral("NYITÓ")).value(2), QStringLiteral("1003"));
    // The month number identifies the row and must not be open to typing.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, columnOf(grid, QStringLiteral("H")))) &
                 Qt::ItemIsEditable);
    pick(widget<ui::DBLookupComboBox>(kMonthlyUnits, till), shop);
    EXPECT_EQ(column(grid, QStringLiteral("NYITÓ")).value(2), QString::number(shop * 1000 + 3));
    pick(widget<ui::DBLookupComboBox>(kMonthlyYears, till), lastYear);
    EXPECT_EQ(column(grid, QStringLiteral("NYITÓ")), QStringList{QStringLiteral("77")});
    // Back to this year with the shop still chosen, so the figures below go into the shop's rows.
    pick(widget<ui::DBLookupComboBox>(kMonthlyYears, till), year);
    // A closing amount under the opening is stored as typed; nothing is computed.
    typeIntoCell(grid, 3, QStringLiteral("ZÁRÓ"), QStringLiteral("5"));
    typeIntoCell(grid, 3, QStringLiteral("MEGJEGYZÉS"), QStringLiteral("hiány"));
    click(kMonthlyExit, till);
    EXPECT_FALSE(till->isVisible());
    const auto april =
        row(QStringLiteral("select * from KASSZAHAVI where EGYSEGAZON = :S and EVEKAZON = :Y and HONAPOKAZON = 4"),
            {{"S", shop}, {"Y", year}});
    EXPECT_EQ(ui::ValueText(april.value("ZARO")), QStringLiteral("5"));
    EXPECT_EQ(april.value("MEGJEGY").toString(), QStringLiteral("hiány"));
    // April opens with shop * 1000 + 4 and closes with 5, yet the shortage stays null: the window
    // leaves it to the operator.
    EXPECT_TRUE(april.value("HIANY").isNull());
    EXPECT_EQ(currentKey("Egyseg"), 1);
}

// The till's counterpart of the refused group name: -1 is a figure the cell accepts, so the
// refusal comes from the trigger when the row is stored.
TEST_F(UnitBookTest, ATillRowTheDatabaseRefusesKeepsTheWindowOpen) {
    ddl(QStringLiteral("create exception E_TESZT_KASSZA 'Negatív nyitó!'"));
    ddl(
        QStringLiteral("create trigger TR_TESZT_KASSZA for KASSZAHAVI before update as begin "
                       "if (new.NYITO < 0) then exception E_TESZT_KASSZA; end"));
    till->show();
    auto* grid = widget<ui::TAutosizeDBGrid>(kFigureGrid, till);
    typeIntoCell(grid, 0, QStringLiteral("NYITÓ"), QStringLiteral("-1"));
    click(kMonthlyExit, till);
    // The window stays with the -1 still in the grid, so the operator can correct it.
    EXPECT_TRUE(till->isVisible());
    ASSERT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_EQ(column(grid, QStringLiteral("NYITÓ")).value(0), QStringLiteral("-1"));
}

}  // namespace
