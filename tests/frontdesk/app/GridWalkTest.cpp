// Every grid of the programs' windows, each held to what its window is for: a table row names
// the columns a person may change there, and no other column takes typing. A grid found in a
// window without its row in the table fails the walk, so a new grid is one row more.
#include "database/DataModule.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Rights.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/app/FreshPrograms.h"
#include "tests/frontdesk/app/GridTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

namespace {

using kelvoratest::GridRow;
using kelvoratest::kGrids;
using kelvoratest::ProgramKind;

QString captionOf(const QTableView* grid, int column) {
    const QString title = grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return title.isEmpty() ? QString::number(column + 1) : title;
}

// Whether typing reaches a cell of the column: an edit trigger and an editable cell among the
// first rows (or, for a list with no row, a column its model lets change).
bool takesTyping(const QTableView* grid, int column) {
    if (grid->editTriggers() == QAbstractItemView::NoEditTriggers || !grid->model()) return false;
    const QAbstractItemModel* model = grid->model();
    const int rows = std::min(model->rowCount(), 64);
    for (int r = 0; r < rows; ++r)
        if (model->flags(model->index(r, column)) & Qt::ItemIsEditable) return true;
    if (rows > 0) return false;
    if (const auto* data = qobject_cast<const ui::DatasetModel*>(model)) return data->columnTakesTyping(column);
    return false;
}

// Whether the grid's columns say what they take: rows to look at, or a list read once.
bool canTell(const QTableView* grid) {
    if (!grid->model()) return false;
    if (grid->model()->rowCount() > 0) return true;
    const auto* data = qobject_cast<const ui::DatasetModel*>(grid->model());
    return data && !data->dataset()->fields().empty();
}

// The grids a window owns itself (not those of windows it opens, nor Qt's own inner views).
QList<QTableView*> gridsOf(QWidget* window) {
    QList<QTableView*> grids;
    for (QWidget* c : ui::ownedComponents(window))
        if (auto* grid = qobject_cast<QTableView*>(c); grid && !grid->objectName().startsWith(QLatin1String("qt_")))
            grids << grid;
    return grids;
}

QString gridName(QTableView* grid) {
    return grid->objectName().isEmpty() ? QString::fromLatin1(grid->metaObject()->className()) : grid->objectName();
}

const GridRow* rowOf(ProgramKind program, const QString& window, const QString& grid) {
    for (const GridRow& r : kGrids)
        if (r.program == program && window == QLatin1String(r.window) && grid == QLatin1String(r.grid)) return &r;
    return nullptr;
}

class GridWalkTest : public frontdesktest::FrontDeskGuiTest {
protected:
    // The demo's rows, so the lists have rows to type into.
    void prepareDatabase() override {
        db().commitRetaining();
        const QString failed = kelvoratest::addDemoRows(databasePath());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    std::unique_ptr<kelvoratest::FreshProgram> fresh(ProgramKind program) {
        auto started = kelvoratest::freshProgram(program, db(), op, clock, databasePath(), folder.path());
        EXPECT_TRUE(started->started()) << ui::Messages::shownTexts().join('|').toStdString();
        return started;
    }
    QTemporaryDir folder;
};

class EveryGridOfAProgram : public GridWalkTest, public ::testing::WithParamInterface<kelvoratest::ProgramPart> {};

// Each window shown on its own program just started, each of its grids found in the table, and
// the columns that take typing exactly those its row names.
TEST_P(EveryGridOfAProgram, TakesTypingOnlyWhereItsWindowLetsOneChange) {
    const kelvoratest::ProgramPart& c = GetParam();
    QStringList names;
    {
        auto counted = fresh(c.program);
        names = kelvoratest::windowNames(*counted);
    }
    for (int i = c.part; i < names.size(); i += c.parts) {
        const QString& name = names[i];
        auto started = fresh(c.program);
        QWidget* window = started->windows().find(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        kelvoratest::OtherDialogsCloser closer(window);
        window->show();
        QCoreApplication::processEvents();
        std::set<QString> found;
        for (QTableView* grid : gridsOf(window)) {
            const QString gname = gridName(grid);
            found.insert(gname);
            const GridRow* row = rowOf(c.program, name, gname);
            EXPECT_TRUE(row) << "not in the table: " << kelvoratest::programName(c.program) << " " << name.toStdString()
                             << " " << gname.toStdString();
            // A list never read holds no columns yet: its row is checked where it has rows.
            if (!canTell(grid)) continue;
            QStringList typed;
            for (int col = 0; grid->model() && col < grid->model()->columnCount(); ++col)
                if (!grid->isColumnHidden(col) && takesTyping(grid, col)) typed << captionOf(grid, col);
            QStringList listed;
            if (row)
                for (const char* caption : row->changeable) listed << QString::fromUtf8(caption);
            EXPECT_EQ(typed.join(QStringLiteral(", ")).toStdString(), listed.join(QStringLiteral(", ")).toStdString())
                << name.toStdString() << " " << gname.toStdString();
        }
        for (const GridRow& r : kGrids) {
            if (r.program != c.program || name != QLatin1String(r.window)) continue;
            EXPECT_TRUE(found.count(QString::fromLatin1(r.grid))) << "no such grid: " << r.window << " " << r.grid;
        }
        window->hide();
        QCoreApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryGridOfAProgram, ::testing::ValuesIn(kelvoratest::programParts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
