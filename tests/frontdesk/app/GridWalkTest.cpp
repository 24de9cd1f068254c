// Every grid of the programs' windows, each held to what its window is for: a table row names
// the columns a person may change there, and no other column takes typing. A grid found in a
// window without its row in the table fails the walk, so a new grid is one row more.
#include "database/DataModule.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Rights.h"
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/app/FreshPrograms.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

namespace {

using kelvoratest::ProgramKind;

// One grid: its program, window and objectName, and the captions of the columns a person may
// change in it, by what the window is for.
struct GridRow {
    ProgramKind program;
    const char* window;
    const char* grid;
    std::vector<const char*> changeable;
};

// clang-format off
const std::vector<GridRow> kGrids = {
    {ProgramKind::FrontDesk, "Aerobictermek", "DBGrid1", {"TÓL", "IG", "OKTATÓ", "EDZÉS", "MEGJEGYZÉS"}},
    {ProgramKind::FrontDesk, "Belepesek", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Belepesek", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Belepesek", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Berletcsopmodosit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Berletekmodosit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Berletekmodosit", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Berletekmodosit", "AutosizeDBGrid3", {}},
    {ProgramKind::FrontDesk, "Berletekmodosit", "AutosizeDBGrid4", {}},
    {ProgramKind::FrontDesk, "Berletekmodosit", "AutosizeDBGrid5", {}},
    {ProgramKind::FrontDesk, "Berletepulet", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Berletepulet", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Beszallitomodosit", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Dijszabas", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Edzestipus", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Egyebfizetes", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Egysegbevetel", "DBGrid1", {"KASSZA1_18%", "KASSZA1_25%", "FORGALOM1", "KASSZA2_18%", "KASSZA2_25%", "FORGALOM2", "AU_18%", "AU_25%", "MEGJEGYZÉS", "KASSZA1ÁFA1", "KASSZA1ÁFA2", "KASSZA2ÁFA1", "KASSZA2ÁFA2", "AUÁFA1", "AUÁFA2"}},
    {ProgramKind::FrontDesk, "Egysegbevetel", "DBGrid2", {"KASSZA1_18%", "KASSZA1_25%", "KASSZA2_18%", "KASSZA2_25%", "AU_18%", "AU_25%", "MEGJEGYZÉS", "KASSZA1ÁFA1", "KASSZA1ÁFA2", "KASSZA2ÁFA1", "KASSZA2ÁFA2", "AUÁFA1", "AUÁFA2"}},
    {ProgramKind::FrontDesk, "Egysegcsopmodosit", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Emailcimek", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Emailkibeolvas", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid10", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid11", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid12", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid13", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid14", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid15", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid16", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid17", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid18", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid19", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid20", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid21", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid22", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid23", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid24", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid25", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid26", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid27", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid28", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid29", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid3", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid30", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid31", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid32", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid4", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid5", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid6", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid7", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid8", {}},
    {ProgramKind::FrontDesk, "Form1", "AutosizeDBGrid9", {}},
    {ProgramKind::FrontDesk, "Havikassza", "DBGrid1", {"NYITÓ", "ZÁRÓ", "HIÁNY", "BANKNYITÓ", "BANKZÁRÓ", "MEGJEGYZÉS"}},
    {ProgramKind::FrontDesk, "Hitelosszeg", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Hitelosszeg", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajaasztal", "StringGrid1", {}},
    {ProgramKind::FrontDesk, "Kajabevetelezes", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajabevetelezes", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajabevetelezes", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Kajabevjegyek", "DBGrid1", {"SZÁMLATELJ"}},
    {ProgramKind::FrontDesk, "Kajabevjegytetelek", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajaeladas2", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajaeladas2", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajaeladas2", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Kajaeladas2", "DBGrid4", {}},
    {ProgramKind::FrontDesk, "Kajaeladas2", "DBGrid5", {}},
    {ProgramKind::FrontDesk, "Kajagyartas", "DBGrid1", {"MENNYISÉG"}},
    {ProgramKind::FrontDesk, "Kajagyartaskalk", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajagyartaskalk", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajagyartaskalk", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Kajagyartasosszkalk", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajagyartasosszkalk", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajagyartasosszkalk", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Kajamennyiseg", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajamennyisegopcio", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajamodosit", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajamodosit", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajamodosit", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Kajarendeles", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajarendeles", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajarendelesfelvetel", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajarendelesgyartas", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajarendelesgyartasnyomtatas", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajarendelespottetelek", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajarendelespottetelek", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajarendelestetelek", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajarendelestetelek", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Kajaturmix", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Kajaturmix", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Kapumodosit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Kapumodosit", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Kassza", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kasszakaja", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kasszarendjegy", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Keres", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Keres", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Kulcs", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Kuponok", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Medencek", "DBGrid1", {"TOL", "IG", "OKTATOSZ", "EDZESTIPUSSZ", "MEGJEGY"}},
    {ProgramKind::FrontDesk, "Modositasok", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Modositasok", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Modositasok", "AutosizeDBGrid3", {}},
    {ProgramKind::FrontDesk, "Oktatok", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Oktatok", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Oktatok", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Oktatok", "DBGrid4", {}},
    {ProgramKind::FrontDesk, "Oktatokber", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Oktatokbertabla", "DBGrid1", {"FŐTŐL", "FŐIG", "FIX ÖSSZEG"}},
    {ProgramKind::FrontDesk, "Szamlak", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Szamlatelkeszit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Szamlatelkeszit", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Szamlatetel", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Szekrenykeszlet", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Szekrenykeszlet", "DBGrid2", {}},
    {ProgramKind::FrontDesk, "Szekrenykeszlet", "DBGrid3", {}},
    {ProgramKind::FrontDesk, "Szekrenykeszlet", "DBGrid4", {}},
    {ProgramKind::FrontDesk, "Szolicsocsere", "DBGrid1", {"CSERE DÁTUMA", "MEGJEGYZÉS"}},
    {ProgramKind::FrontDesk, "Tagokcsopbelepes", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Tagokcsopmodosit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Tagokmodosit", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Tagokmodosit", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Tagokpaciens", "DBGrid1", {}},
    {ProgramKind::FrontDesk, "Tanfolyamemail", "AutosizeDBGrid1", {}},
    {ProgramKind::FrontDesk, "Tanfolyamtagok", "AutosizeDBGrid1", {"MEGJEGYZÉS", "LEMONDTA"}},
    {ProgramKind::FrontDesk, "Tanfolyamtagok", "AutosizeDBGrid2", {}},
    {ProgramKind::FrontDesk, "Tesi", "DBGrid1", {}},
    {ProgramKind::Query, "Lekerdezes", "DBGrid1", {}},
    {ProgramKind::Staff, "Evesnaptar", "DBGrid1", {"NAP"}},
    {ProgramKind::Staff, "Evfelvetel", "DBGrid1", {"DÁTUM", "MEGJEGYZÉS"}},
    {ProgramKind::Staff, "Zovozacsopmodosit", "DBGrid1", {}},
    {ProgramKind::Staff, "Zovozacsopmodosit", "DBGrid2", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid1", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid11", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid12", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid13", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid14", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid15", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid16", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid17", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid18", {"TÓL", "IG"}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid2", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid3", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid4", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid5", {}},
    {ProgramKind::Staff, "Zovozamodosit", "DBGrid6", {}},
};
// clang-format on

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
