// Every column a person may change, in every grid of the three programs, typed into and left
// every way a cell can be left: a key that moves the current cell, a click on another cell or
// another control, the wheel, the window's "Kilépés" and its close. A text the column cannot
// hold is said once by the column's caption and stays in the cell, with the grid's current
// cell and the dataset's row on it, nothing written; Escape then brings back the stored value.
// A text it holds is stored exactly, read back from the database once the window is closed.
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "staff/FinancialYear.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/app/FreshPrograms.h"
#include "tests/frontdesk/app/GridTable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using kelvoratest::ProgramKind;

// One way of leaving a cell.
enum class Leave { Key, ClickCell, ClickControl, ClickChooser, Wheel, ExitButton, Close };

struct WayOut {
    const char* name;
    Leave leave;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// In this order: keypad Enter right after Shift+Tab, and so on down the list, on one open cell.
const WayOut kWaysOut[] = {
    {"Tab", Leave::Key, Qt::Key_Tab},
    {"Shift+Tab", Leave::Key, Qt::Key_Backtab, Qt::ShiftModifier},
    {"keypad Enter", Leave::Key, Qt::Key_Enter, Qt::KeypadModifier},
    {"Return", Leave::Key, Qt::Key_Return},
    {"Down", Leave::Key, Qt::Key_Down},
    {"Up", Leave::Key, Qt::Key_Up},
    {"PageDown", Leave::Key, Qt::Key_PageDown},
    {"PageUp", Leave::Key, Qt::Key_PageUp},
    {"Ctrl+Home", Leave::Key, Qt::Key_Home, Qt::ControlModifier},
    {"Ctrl+End", Leave::Key, Qt::Key_End, Qt::ControlModifier},
    {"a click on another cell", Leave::ClickCell},
    {"a click on another control", Leave::ClickControl},
    {"the wheel", Leave::Wheel},
    {"Kilépés", Leave::ExitButton},
    {"closing the window", Leave::Close},
};

// One changeable column of a grid. `accepted` is a text it holds, "%1" standing for a number of
// the way (10 up) so each way stores a new value, "|" between texts taken by turns; `stored`
// is the value read back, "%1" the same number. `readBack` selects it by the row's key (:K),
// when the column is not stored as its dataset field (a name chosen by its key).
struct WalkCell {
    ProgramKind program;
    const char* window;
    const char* grid;
    const char* caption;
    std::string refused;  // empty: five characters more than the column holds
    const char* accepted;
    const char* stored;
    std::string readBack = {};
    // What a person does first for the list to show rows.
    void (*prepare)(kelvoratest::FreshProgram& program) = nullptr;
};

// The tube-change log is opened from the sunbeds' editor, which lists the unit's sunbeds.
void openSunbedsFirst(kelvoratest::FreshProgram& program) {
    QWidget* sunbeds = program.windows().find(QStringLiteral("Szoligepek"));
    ASSERT_NE(sunbeds, nullptr);
    sunbeds->show();
    QCoreApplication::processEvents();
    sunbeds->hide();
}

// clang-format off
const std::vector<WalkCell> kOtherCells = {
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "NYITÓ", "12ab", "%10", "%10.0000"},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "ZÁRÓ", "1234567890", "%1,25", "%1.2500"},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "HIÁNY", "12ab", "-%1", "-%1.0000"},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "BANKNYITÓ", "12ab", "%1", "%1.0000"},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "BANKZÁRÓ", "12ab", "%1", "%1.0000"},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", "MEGJEGYZÉS", "", "honap %1", "honap %1"},
    {ProgramKind::FrontDesk, "Kajabevjegyek", "DBGrid1", "SZÁMLATELJ", "2026.13.45.", "2099.01.%1.", "2099-01-%1"},
    {ProgramKind::FrontDesk, "Kajagyartas", "DBGrid1", "MENNYISÉG", "12ab", "%1", "%1.0000"},
    {ProgramKind::FrontDesk, "Oktatokbertabla", "DBGrid1", "FŐTŐL", "12ab", "1|2", "1|2"},
    {ProgramKind::FrontDesk, "Oktatokbertabla", "DBGrid1", "FŐIG", "-3", "1%1", "1%1"},
    {ProgramKind::FrontDesk, "Oktatokbertabla", "DBGrid1", "FIX ÖSSZEG", "12,5", "%100", "%100.0000"},
    {ProgramKind::FrontDesk, "Szolicsocsere", "DBGrid1", "CSERE DÁTUMA", "2026.02.30.", "2026.10.%1.", "2026-10-%1", {},
     openSunbedsFirst},
    {ProgramKind::FrontDesk, "Szolicsocsere", "DBGrid1", "MEGJEGYZÉS", "", "csere %1", "csere %1", {},
     openSunbedsFirst},
    {ProgramKind::FrontDesk, "Tanfolyamtagok", "AutosizeDBGrid1", "MEGJEGYZÉS", "", "tag %1", "tag %1"},
    {ProgramKind::FrontDesk, "Tanfolyamtagok", "AutosizeDBGrid1", "LEMONDTA", "X", "T|F", "T|F"},
    {ProgramKind::Staff, "Evesnaptar", "DBGrid1", "NAP", "", "Szabadnap|Munkanap", "Szabadnap|Munkanap"},
    {ProgramKind::Staff, "Evfelvetel", "DBGrid1", "DÁTUM", "13.45.", "12.%1.", "12.%1."},
    {ProgramKind::Staff, "Evfelvetel", "DBGrid1", "MEGJEGYZÉS", "", "ünnep %1", "ünnep %1"},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid11", "TÓL", "12ab", "07:%1", "07:%1:00.0000"},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid11", "IG", "25:99", "16:%1", "16:%1:00.0000"},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid12", "TÓL", "8:7a", "09:%1", "09:%1:00.0000"},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid12", "IG", "12ab", "18:%1", "18:%1:00.0000"},
};
// clang-format on

// The revenue book's two grids: the upper with the turnover, both with the VAT rates typed by name.
std::vector<WalkCell> revenueBookCells() {
    std::vector<WalkCell> cells;
    for (const char* grid : {"DBGrid1", "DBGrid2"}) {
        const bool turnover = QLatin1String(grid) == QLatin1String("DBGrid1");
        const auto add = [&](const char* caption, std::string refused, const char* accepted, const char* stored,
                             std::string readBack = {}) {
            cells.push_back({ProgramKind::FrontDesk, "Egysegbevetel", grid, caption, std::move(refused), accepted,
                             stored, std::move(readBack)});
        };
        add("KASSZA1_18%", "12ab", "%10", "%10.0000");
        add("KASSZA1_25%", "1234567890", "%1,5", "%1.5000");
        if (turnover) add("FORGALOM1", "1,23456", "%1", "%1.0000");
        add("KASSZA2_18%", "12ab", "%1", "%1.0000");
        add("KASSZA2_25%", "-", "%1", "%1.0000");
        if (turnover) add("FORGALOM2", "12ab", "%1", "%1.0000");
        add("AU_18%", "12ab", "%1", "%1.0000");
        add("AU_25%", "1e5", "%1", "%1.0000");
        add("MEGJEGYZÉS", "", "nap %1", "nap %1");
        const struct {
            const char* caption;
            const char* column;
        } rates[] = {{"KASSZA1ÁFA1", "KASSZA1AFAKULCS"}, {"KASSZA1ÁFA2", "KASSZA2AFAKULCS"},
                     {"KASSZA2ÁFA1", "KASSZA3AFAKULCS"}, {"KASSZA2ÁFA2", "KASSZA4AFAKULCS"},
                     {"AUÁFA1", "AU1AFAKULCS"},          {"AUÁFA2", "AU2AFAKULCS"}};
        for (const auto& rate : rates)
            add(rate.caption, "12ab", "27%|18%", "27%|18%",
                std::string("select K.MEGNEV from EGYSEGBEVETEL B join AFAKULCS K on K.AZON = B.") + rate.column +
                    " where B.AZON = :K");
    }
    return cells;
}

// The rooms' and the pools' weekly timetables, one grid over their own tables: the times, the
// instructor and the class type by name, the remark.
std::vector<WalkCell> timetableCells() {
    std::vector<WalkCell> cells;
    const struct {
        const char* window;
        const char* table;
        const char* captions[5];
    } timetables[] = {{"Aerobictermek", "ORAREND", {"TÓL", "IG", "OKTATÓ", "EDZÉS", "MEGJEGYZÉS"}},
                      {"Medencek", "UORAREND", {"TÓL", "IG", "OKTATÓ", "EDZÉS", "MEGJEGYZÉS"}}};
    for (const auto& t : timetables) {
        const auto add = [&](int column, std::string refused, const char* accepted, const char* stored,
                             std::string readBack = {}) {
            cells.push_back({ProgramKind::FrontDesk, t.window, "DBGrid1", t.captions[column], std::move(refused),
                             accepted, stored, std::move(readBack)});
        };
        add(0, "12ab", "08:%1", "08:%1:00.0000");
        add(1, "25:99", "20:%1", "20:%1:00.0000");
        add(2, "12ab", "Balogh Réka|Fodor Gábor", "Balogh Réka|Fodor Gábor",
            std::string("select O.NEV from ") + t.table +
                " R join OKTATOK O on O.AZON = R.OKTATOKAZON where R.AZON = :K");
        add(3, "Zumba", "Jóga|Úszásoktatás", "Jóga|Úszásoktatás",
            std::string("select T.MEGNEV from ") + t.table +
                " R join EDZESTIPUS T on T.AZON = R.EDZESTIPUSAZON where R.AZON = :K");
        add(4, "", "sáv %1", "sáv %1");
    }
    return cells;
}

const std::vector<WalkCell> kCells = [] {
    std::vector<WalkCell> cells = revenueBookCells();
    const std::vector<WalkCell> timetables = timetableCells();
    cells.insert(cells.end(), timetables.begin(), timetables.end());
    cells.insert(cells.end(), kOtherCells.begin(), kOtherCells.end());
    return cells;
}();

// The schedule's columns for the group's third to eighth member are the same grid as the first
// two, shown only for a group that large.
bool sameAsWalked(const kelvoratest::GridRow& grid) {
    return grid.program == ProgramKind::Staff && QLatin1String(grid.window) == QLatin1String("Zovozamodosit") &&
           QByteArray(grid.grid) >= QByteArray("DBGrid13") && QByteArray(grid.grid) <= QByteArray("DBGrid18");
}

QString numbered(const char* pattern, int way) {
    const QStringList turns = QString::fromUtf8(pattern).split(QLatin1Char('|'));
    return QString(turns.at(way % turns.size())).replace(QStringLiteral("%1"), QString::number(10 + way));
}

int columnCaptioned(const QTableView* grid, const QString& caption) {
    for (int c = 0; grid->model() && c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
}

ui::TAutosizeDBGrid* gridNamed(QWidget* window, const char* name) {
    for (QWidget* c : ui::ownedComponents(window))
        if (c->objectName() == QLatin1String(name)) return qobject_cast<ui::TAutosizeDBGrid*>(c);
    return nullptr;
}

QString editorText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    if (auto* box = qobject_cast<QComboBox*>(editor)) return box->currentText();
    return {};
}

// Where keys typed into the open cell go.
QWidget* keyTarget(QWidget* editor) {
    if (auto* box = qobject_cast<QComboBox*>(editor); box && box->lineEdit()) return box->lineEdit();
    return editor;
}

void typeInto(QWidget* editor, const QString& text) {
    QWidget* target = keyTarget(editor);
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
    // Letters beyond ASCII as a keyboard with them sends them: a key with its text.
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(target, char(ch.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A control of the window outside the grid that takes a click without acting: an input line,
// a spin or date box, another grid, else a chooser (its list closed again).
QWidget* otherControl(QWidget* window, QWidget* grid) {
    QWidget* found = nullptr;
    int rank = 4;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w == grid || grid->isAncestorOf(w) || w->isAncestorOf(grid)) continue;
        const int kind = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) ? 0
                         : qobject_cast<QAbstractSpinBox*>(w)                                        ? 1
                         : qobject_cast<QTableView*>(w)                                              ? 2
                         : qobject_cast<QComboBox*>(w)                                               ? 3
                                                                                                     : 4;
        if (kind >= rank) continue;
        rank = kind;
        found = kind == 2 ? static_cast<QTableView*>(w)->viewport() : w;
    }
    return found;
}

// A chooser of the window outside the grid (a unit, year or month list), if it has one.
QComboBox* windowChooser(QWidget* window, QWidget* grid) {
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (box->isVisible() && box->isEnabled() && !grid->isAncestorOf(box)) return box;
    return nullptr;
}

QAbstractButton* windowExitButton(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')).trimmed() == QStringLiteral("Kilépés")) return b;
    return nullptr;
}

class GridKeyWalkTest : public frontdesktest::FrontDeskGuiTest, public ::testing::WithParamInterface<WalkCell> {
protected:
    void prepareDatabase() override {
        // Two employees of a group, so the staff schedule shows two columns of days; made before
        // the demo's year, which lays out their schedule.
        const int group = insert(
            "ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}, {"IDOTOL", QTime(7, 0)}, {"IDOIG", QTime(15, 0)}});
        for (const char* name : {"Anna Első", "Béla Második"}) {
            const int who = frontdesktest::addOperator(harness(), {{"NEV", name}, {"SZULDATUM", QDate(1990, 1, 1)}});
            insert("ALKCSOPTAGSAG", {{"ALKAZON", who}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
            insert("ALKKIBELEPES", {{"ALKAZON", who}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        }
        db().commitRetaining();
        const QString failed = kelvoratest::addDemoRows(databasePath());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // The demo's year gets its schedule days as the staff program's "Új év" completes it.
        {
            static const db::Catalogue catalogue = db::Catalogue::load();
            db::DataModule staff(db(), QStringLiteral("Zovoza"), catalogue);
            zovoza::CreateOrCompleteYear(staff, QString::number(QDate::currentDate().year()), {}, {op, 1});
        }
        // Two holidays, and two tube changes of each solarium.
        for (const char* day : {"05.01.", "12.25."})
            insert("NAPOK", {{"MEGNEV", day}, {"MEGJEGY", "ünnep"}, {"AKTIV", "T"}});
        for (const char* day : {"2026-01-10", "2026-06-10"})
            exec(QStringLiteral("insert into SZOLICSO (AZON, CSEREDATUM, GEPEKAZON, MEGJEGY, ALKAZON, DATUM) "
                                "select gen_id(GEN_SZOLICSO_AZON, 1), '%1', AZON, 'csere', 1, current_timestamp "
                                "from GEPEK")
                     .arg(QLatin1String(day)));
    }

    void TearDown() override {
        program_.reset();
        FrontDeskGuiTest::TearDown();
    }

    // The cell's window shown on its program just started, the cell found on its second row.
    void showWindow() {
        const WalkCell& c = GetParam();
        program_.reset();
        program_ = kelvoratest::freshProgram(c.program, db(), op, clock, databasePath(), folder_.path());
        ASSERT_TRUE(program_->started()) << ui::Messages::shownTexts().join('|').toStdString();
        if (c.prepare) {
            ASSERT_NO_FATAL_FAILURE(c.prepare(*program_));
        }
        window_ = program_->windows().find(QString::fromLatin1(c.window));
        ASSERT_NE(window_, nullptr) << c.window;
        if (c.program == ProgramKind::Staff && QLatin1String(c.window) == QLatin1String("Zovozamodosit")) {
            auto* pages = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_NE(pages, nullptr);
            window_->show();
            pages->setCurrentWidget(window_->findChild<QWidget*>(QStringLiteral("TabSheet2")));
        }
        window_->show();
        window_->activateWindow();
        ASSERT_EVENTUALLY(window_->isActiveWindow(), 5000);
        QCoreApplication::processEvents();
        grid_ = gridNamed(window_, c.grid);
        ASSERT_NE(grid_, nullptr) << c.grid;
        ASSERT_TRUE(grid_->isVisible()) << c.grid;
        const int column = columnCaptioned(grid_, QString::fromUtf8(c.caption));
        ASSERT_GE(column, 0) << c.caption;
        ASSERT_GT(grid_->model()->rowCount(), 0) << "no row to type into";
        row_ = std::min(1, grid_->model()->rowCount() - 1);
        cell_ = grid_->model()->index(row_, column);
        key_ = cell_.data(ui::DatasetModel::KeyRole);
        ASSERT_FALSE(key_.isNull());
        ASSERT_NO_FATAL_FAILURE(findStoredColumn());
        ui::Messages::clearShown();
    }

    QWidget* openCell() {
        if (grid_->openEditor() && grid_->currentIndex() == cell_) return grid_->openEditor();
        grid_->setFocus();
        grid_->setCurrentIndex(cell_);
        grid_->edit(cell_);
        return grid_->openEditor();
    }

    // The column's stored value on the cell's row, as text.
    QString storedValue() { return value(readBack_, {{"K", key_}}).toString().trimmed(); }

    // Where the column is stored and what it holds, found while the list is open.
    void findStoredColumn() {
        const WalkCell& c = GetParam();
        db::Dataset* ds = grid_->dataset();
        const QString field = grid_->datasetModel()->columnField(cell_.column());
        const int at = ds->fieldIndex(field);
        ASSERT_GE(at, 0) << "no field " << field.toStdString() << " in " << ds->fieldNames().join(',').toStdString();
        const db::FieldInfo& f = ds->fields()[std::size_t(at)];
        refused_ = c.refused.empty() ? QString(f.length + 5, QLatin1Char('n')) : QString::fromStdString(c.refused);
        if (!c.readBack.empty()) {
            readBack_ = QString::fromStdString(c.readBack);
            return;
        }
        ASSERT_FALSE(f.relation.isEmpty()) << field.toStdString() << " is no stored column";
        readBack_ = QStringLiteral("select cast(%1 as varchar(400)) from %2 where %3 = :K")
                        .arg(f.column, f.relation, ds->options().keyField);
    }

    // A click as the window gets it from the screen, not handed to the widget itself.
    void clickAt(QWidget* widget, QPoint at) {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window_, at));
    }

    void leave(const WayOut& way, QWidget* editor) {
        switch (way.leave) {
        case Leave::Key: QTest::keyClick(keyTarget(editor), way.key, way.modifiers); break;
        case Leave::ClickCell: {
            const int rows = grid_->model()->rowCount();
            const QModelIndex cell = cell_;
            const QModelIndex other = rows > 3   ? cell.siblingAtRow(row_ + 2)
                                      : rows > 1 ? cell.siblingAtRow(1 - row_)
                                                 : cell.siblingAtColumn(cell.column() == 0 ? 1 : 0);
            clickAt(grid_->viewport(), grid_->visualRect(other).center());
            break;
        }
        case Leave::ClickControl: {
            QWidget* control = otherControl(window_, grid_);
            ASSERT_NE(control, nullptr) << "no other control";
            clickAt(control, control->rect().center());
            QCoreApplication::processEvents();
            if (auto* box = qobject_cast<QComboBox*>(control)) box->hidePopup();
            break;
        }
        case Leave::ClickChooser: {
            QComboBox* chooser = windowChooser(window_, grid_);
            ASSERT_NE(chooser, nullptr) << "no chooser";
            clickAt(chooser, chooser->rect().center());
            QCoreApplication::processEvents();
            chooser->hidePopup();
            break;
        }
        case Leave::Wheel: {
            const QPointF at = grid_->visualRect(cell_).center();
            QWheelEvent wheel(at, grid_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid_->viewport(), &wheel);
            break;
        }
        case Leave::ExitButton: {
            QAbstractButton* exit = windowExitButton(window_);
            if (!exit) {
                window_->close();
                break;
            }
            clickAt(exit, exit->rect().center());
            break;
        }
        case Leave::Close: window_->close(); break;
        }
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder_;
    std::unique_ptr<kelvoratest::FreshProgram> program_;
    QWidget* window_ = nullptr;
    ui::TAutosizeDBGrid* grid_ = nullptr;
    int row_ = 0;
    QPersistentModelIndex cell_;
    QVariant key_;
    QString readBack_;
    QString refused_;
};

TEST_P(GridKeyWalkTest, ARefusedTextIsSaidOnceAndKeptWhicheverWayTheCellIsLeft) {
    const WalkCell& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(showWindow());
    const QString stored = storedValue();
    const QVariant shown = cell_.data(Qt::EditRole);
    const QString refused = refused_;
    QWidget* editor = openCell();
    ASSERT_NE(editor, nullptr);
    typeInto(editor, refused);
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        ui::Messages::clearShown();
        ASSERT_NO_FATAL_FAILURE(leave(way, editor));
        const QStringList said = ui::Messages::shownTexts();
        if (way.leave == Leave::Wheel) {
            // Scrolling the grid leaves no cell.
            EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        } else {
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(said.first().contains(QString::fromUtf8(c.caption))) << said.first().toStdString();
        }
        ASSERT_TRUE(window_->isVisible());
        ASSERT_EQ(grid_->openEditor(), editor);
        EXPECT_EQ(editorText(editor), refused);
        EXPECT_EQ(grid_->currentIndex(), QModelIndex(cell_));
        EXPECT_EQ(grid_->dataset()->currentIndex(), row_);
        EXPECT_EQ(storedValue().toStdString(), stored.toStdString());
    }
    // Escape gives the text up: the stored value again, and the window leaves without a word.
    ui::Messages::clearShown();
    QTest::keyClick(keyTarget(editor), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid_->openEditor(), nullptr);
    EXPECT_EQ(cell_.data(Qt::EditRole), shown);
    ASSERT_NO_FATAL_FAILURE(leave(kWaysOut[std::size(kWaysOut) - 2], nullptr));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(storedValue().toStdString(), stored.toStdString());
}

TEST_P(GridKeyWalkTest, AnAcceptedTextIsStoredExactlyWhicheverWayTheCellIsLeft) {
    const WalkCell& c = GetParam();
    for (int w = 0; w < int(std::size(kWaysOut)); ++w) {
        const WayOut& way = kWaysOut[w];
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(showWindow());
        QWidget* editor = openCell();
        ASSERT_NE(editor, nullptr);
        const QString typed = numbered(c.accepted, w);
        typeInto(editor, typed);
        ASSERT_EQ(editorText(editor), typed);
        ASSERT_NO_FATAL_FAILURE(leave(way, editor));
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        if (way.leave == Leave::Wheel) {
            EXPECT_EQ(grid_->openEditor(), editor);
        }
        // The window closed; what the cell took is in the database.
        if (window_->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(leave(kWaysOut[std::size(kWaysOut) - 2], nullptr));
        }
        EXPECT_FALSE(window_->isVisible());
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(storedValue().toStdString(), numbered(c.stored, w).toStdString());
    }
}

// Down on the last row of a grid that takes typing appends a row; left with nothing typed into
// it, whichever way, it is given up without a word and its table has the rows it had.
const WayOut kNewRowWaysOut[] = {
    {"Down", Leave::Key, Qt::Key_Down},
    {"Up", Leave::Key, Qt::Key_Up},
    {"a click on another cell", Leave::ClickCell},
    {"a click on another control", Leave::ClickControl},
    // A window that stores its rows as a list of it takes the focus: the focus comes before the press.
    {"a click on a chooser", Leave::ClickChooser},
    {"Kilépés", Leave::ExitButton},
    {"closing the window", Leave::Close},
};

class GridNewRowTest : public GridKeyWalkTest {};

TEST_P(GridNewRowTest, AnAppendedRowWithNothingTypedIsDroppedWhicheverWayItIsLeft) {
    for (const WayOut& way : kNewRowWaysOut) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(showWindow());
        if (way.leave == Leave::ClickChooser && !windowChooser(window_, grid_)) continue;
        db::Dataset* ds = grid_->dataset();
        const QString table = ds->table();
        const int stored = value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
        ds->fetchAll();
        const int rows = grid_->model()->rowCount();
        grid_->setFocus();
        grid_->setCurrentIndex(QModelIndex(cell_).siblingAtRow(rows - 1));
        QTest::keyClick(grid_, Qt::Key_Down);
        // A list its window keeps from growing appends nothing: the ways out are walked all the same.
        const bool appended = ds->state() == db::Dataset::State::Insert;
        ASSERT_EQ(grid_->model()->rowCount(), rows + (appended ? 1 : 0));
        if (way.leave == Leave::ClickCell) {
            // The row above the new one.
            const QModelIndex other = QModelIndex(cell_).siblingAtRow(rows - 1);
            grid_->scrollTo(other);
            clickAt(grid_->viewport(), grid_->visualRect(other).center());
            QCoreApplication::processEvents();
        } else {
            ASSERT_NO_FATAL_FAILURE(leave(way, grid_));
        }
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        if (window_->isVisible()) {
            EXPECT_EQ(grid_->model()->rowCount(), rows);
            ASSERT_NO_FATAL_FAILURE(leave(kWaysOut[std::size(kWaysOut) - 2], nullptr));
        }
        EXPECT_FALSE(window_->isVisible());
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(table)).toInt(), stored);
    }
}

// One cell of each grid that takes typing.
std::vector<WalkCell> gridsThatAppend() {
    std::vector<WalkCell> grids;
    for (const WalkCell& c : kCells) {
        bool seen = false;
        for (const WalkCell& g : grids)
            seen = seen || (g.program == c.program && QLatin1String(g.window) == QLatin1String(c.window) &&
                            QLatin1String(g.grid) == QLatin1String(c.grid));
        if (!seen) grids.push_back(c);
    }
    return grids;
}

void PrintTo(const WalkCell& c, std::ostream* os) { *os << c.window << " " << c.grid << " " << c.caption; }

std::string cellName(const ::testing::TestParamInfo<WalkCell>& info) {
    std::string name = std::string(info.param.window) + "_" + info.param.grid + "_";
    for (const QChar ch : QString::fromUtf8(info.param.caption).normalized(QString::NormalizationForm_D))
        if (ch.isLetterOrNumber() && ch.unicode() < 128) name += char(ch.unicode());
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridKeyWalkTest, ::testing::ValuesIn(kCells), cellName);
INSTANTIATE_TEST_SUITE_P(Grids, GridNewRowTest, ::testing::ValuesIn(gridsThatAppend()), cellName);

// Every column the grid walk lets a person change is walked here.
TEST(GridKeyWalkCells, HoldEveryChangeableColumn) {
    for (const kelvoratest::GridRow& grid : kelvoratest::kGrids) {
        if (sameAsWalked(grid)) continue;
        for (const char* caption : grid.changeable) {
            bool walked = false;
            for (const WalkCell& c : kCells)
                walked =
                    walked || (c.program == grid.program && QLatin1String(c.window) == QLatin1String(grid.window) &&
                               QLatin1String(c.grid) == QLatin1String(grid.grid) &&
                               QString::fromUtf8(c.caption) == QString::fromUtf8(caption));
            EXPECT_TRUE(walked) << grid.window << " " << grid.grid << " " << caption;
        }
    }
}

}  // namespace
