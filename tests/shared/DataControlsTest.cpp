#include "database/DbError.h"
#include "database/Query.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Controls.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <vector>

using db::Dataset;
using db::Query;

namespace {

struct ShownCase {
    const char* name;
    QVariant value;
    const char* shown;
};
class ShownText : public ::testing::TestWithParam<ShownCase> {};

// Grids show stored values as the desk reads them: amounts without the column's trailing
// zeros and with a decimal comma, dates in the Hungarian form.
TEST_P(ShownText, AsTheDeskReadsIt) {
    EXPECT_EQ(ui::DatasetModel::displayText(GetParam().value).toStdString(), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Values, ShownText,
                         ::testing::Values(ShownCase{"WholeAmount", QVariant::fromValue(db::Decimal(240000000, 4)),
                                                     "24000"},
                                           ShownCase{"Fraction", QVariant::fromValue(db::Decimal(125000, 4)), "12,5"},
                                           ShownCase{"Negative", QVariant::fromValue(db::Decimal(-1500, 2)), "-15"},
                                           ShownCase{"Zero", QVariant::fromValue(db::Decimal(0, 4)), "0"},
                                           ShownCase{"WholeScale", QVariant::fromValue(db::Decimal(1200, 0)), "1200"},
                                           ShownCase{"Date", QVariant(QDate(2026, 12, 14)), "2026.12.14."},
                                           ShownCase{"Null", QVariant(), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class DataControlsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ui::Messages::setTestMode(true);
        db().executeImmediate(
            "create table LISTA (AZON integer not null primary key, NEV varchar(40), AKTIV char(1), SZIN integer, NAP "
            "date)");
        db().executeImmediate("create generator GEN_LISTA_AZON");
        db().commit();
        db().startTransaction();
        exec("set generator GEN_LISTA_AZON to 10");
        exec("insert into LISTA values (1, 'Alma', 'T', 255, '2026-12-01')");
        exec("insert into LISTA values (2, '  Hosszú körte név  ', 'F', 0, null)");
        exec("insert into LISTA values (3, 'Szilva', 'T', 0, null)");
        db().commitRetaining();
        ds = std::make_unique<Dataset>(db(), "Lista", "select * from LISTA order by AZON");
        ds->open();
    }
    void TearDown() override {
        ds.reset();
        DatabaseTest::TearDown();
    }
    QVariant committed(const QString& sql) { return committedValue(sql); }
    std::unique_ptr<Dataset> ds;
};

TEST_F(DataControlsTest, GridFollowsAndMovesTheCurrentRow) {
    ui::TAutosizeDBGrid grid;
    grid.setDataset(ds.get());
    grid.show();
    ds->fetchAll();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    ds->setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(ds->recNo(), 2);
}

// A list read anew while its grid waits behind a dialog shows a screenful again, not only the
// rows a lookup happened to read.
TEST_F(DataControlsTest, GridReadAnewShowsAScreenful) {
    exec(
        "insert into LISTA (AZON, NEV) with recursive n (i) as (select 0 from rdb$database union all "
        "select i + 1 from n where i < 9) select 100 + i, 'Tag ' || i from n");
    db().commitRetaining();
    ui::TAutosizeDBGrid grid;
    grid.resize(400, 20 * grid.verticalHeader()->defaultSectionSize());
    grid.setDataset(ds.get());
    grid.show();
    QTRY_VERIFY(grid.model()->rowCount() >= 13);
    grid.hide();
    ds->reopenKeepPosition();
    EXPECT_LT(grid.model()->rowCount(), 13);
    grid.show();
    QTRY_COMPARE(grid.model()->rowCount(), 13);
}

TEST_F(DataControlsTest, GridOverALargeListOpensAtOnceAndScrollsToTheEnd) {
    exec(
        "insert into LISTA (AZON, NEV) with recursive n (i) as (select 0 from rdb$database union all "
        "select i + 1 from n where i < 99) select 100 + a.i * 100 + b.i, 'Tag ' || (100 + a.i * 100 + b.i) "
        "from n a, n b where a.i * 100 + b.i < 5000");
    db().commitRetaining();
    Dataset big(db(), "Nagy", "select * from LISTA order by AZON");
    big.open();
    ui::TAutosizeDBGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&big);
    grid.show();
    QCoreApplication::processEvents();
    auto* model = grid.datasetModel();
    EXPECT_GT(model->rowCount(), 10);                                     // a screenful ...
    EXPECT_LE(model->rowCount(), 1 + 2 * ui::DatasetModel::kFetchBlock);  // ... not the table
    EXPECT_TRUE(model->canFetchMore({}));

    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    const int before = model->rowCount();
    model->fetchMore({});
    ASSERT_EQ(inserted.count(), 1);  // one block, one notice
    EXPECT_EQ(model->rowCount(), before + ui::DatasetModel::kFetchBlock);

    for (int guard = 0; model->canFetchMore({}) && guard < 100; ++guard) {
        grid.scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(model->canFetchMore({}));
    ASSERT_EQ(model->rowCount(), 5003);
    EXPECT_EQ(model->index(5002, 1).data().toString(), "Tag 5099");
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(big.recNo(), 5003);
}

TEST_F(DataControlsTest, GridOpenedAtATypedNameScrollsUpIntoTheRowsAboveIt) {
    exec(
        "insert into LISTA (AZON, NEV) with recursive n (i) as (select 0 from rdb$database union all "
        "select i + 1 from n where i < 99) select 100 + a.i * 100 + b.i, 'Tag ' || (100 + a.i * 100 + b.i) "
        "from n a, n b where a.i * 100 + b.i < 3000");
    db().commitRetaining();
    db::DatasetOptions seeking;
    seeking.seek = db::SeekColumns::parse("NEV:NEV:AZON");
    Dataset list(db(), "Nevsor", "select * from LISTA where AZON >= 100 order by NEV", seeking);
    list.open();
    ui::TAutosizeDBGrid grid;
    grid.resize(400, 300);
    grid.setDataset(&list);
    grid.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list.locatePrefix("NEV", "Tag 2"));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.currentIndex().row(), 0);
    ASSERT_EQ(list.field("NEV").toString(), "Tag 200");
    // Up on the first row shown: the name before it, read from above the position.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(list.field("NEV").toString(), "Tag 1999");
    EXPECT_EQ(grid.currentIndex().row(), list.currentIndex());
    // The wheel at the top reads the next block above; the rows in view stay in view.
    grid.scrollToTop();
    const int rows = grid.model()->rowCount();
    QWheelEvent up(QPointF(20, 20), grid.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &up);
    EXPECT_EQ(grid.model()->rowCount(), rows + ui::DatasetModel::kFetchBlock);
    EXPECT_GT(grid.verticalScrollBar()->value(), ui::DatasetModel::kFetchBlock / 2);
    EXPECT_EQ(list.field("NEV").toString(), "Tag 1999");
}

// A short list found again at one of its last rows (its key sought through the index, as a list
// read anew after a dialog is) shows all its rows, not only those from the key down.
TEST_F(DataControlsTest, ShortListFoundAgainAtItsLastRowsShowsAllItsRows) {
    exec(
        "insert into LISTA (AZON, NEV) with recursive n (i) as (select 0 from rdb$database union all "
        "select i + 1 from n where i < 5) select 100 + i, 'Tag ' || i from n");
    db().commitRetaining();
    db::DatasetOptions seeking;
    seeking.seek = db::SeekColumns::parse("NEV:NEV:AZON");
    Dataset list(db(), "Nevsor", "select * from LISTA where AZON >= 100 order by NEV", seeking);
    list.open();
    ui::TAutosizeDBGrid grid;
    grid.resize(400, 20 * grid.verticalHeader()->defaultSectionSize());
    grid.setDataset(&list);
    grid.show();
    QTRY_COMPARE(grid.model()->rowCount(), 6);
    ASSERT_TRUE(list.locate("AZON", 104));
    list.reopenKeepPosition();
    EXPECT_EQ(list.field("NEV").toString(), "Tag 4");
    QTRY_COMPARE(grid.model()->rowCount(), 6);
    EXPECT_EQ(list.field("NEV").toString(), "Tag 4");
    EXPECT_EQ(grid.currentIndex().row(), list.currentIndex());
}

TEST_F(DataControlsTest, GridKeysFollowTheConventions) {
    ui::TAutosizeDBGrid grid;
    grid.setDataset(ds.get());
    grid.show();
    ds->fetchAll();
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);

    ds->last();
    QTest::keyClick(&grid, Qt::Key_Down);  // Down on the last row starts a new one
    ASSERT_EQ(ds->state(), Dataset::State::Insert);
    EXPECT_EQ(ds->field("AZON").toInt(), 11);
    QTest::keyClick(&grid, Qt::Key_Down);  // ... which is dropped while still empty
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->recNo(), 3);

    ds->setRecNo(1);
    ds->edit();
    ds->setField("NEV", "Alma2");
    QTest::keyClick(&grid, Qt::Key_Return);  // Enter posts
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    db().commitRetaining();
    EXPECT_EQ(committed("select NEV from LISTA where AZON = 1").toString(), "Alma2");
}

// The row Down appends on the last row: given up without a word when nothing was typed into
// it, whichever way it is left; typed into but lacking a value its column needs, refused by
// that column's title and kept, the window's store held back; written once it is complete.
TEST_F(DataControlsTest, AnAppendedRowIsDroppedWhenUntypedAndRefusedByTitleWhenIncomplete) {
    db().executeImmediate(
        "create table UJSOR (AZON integer not null primary key, NEV varchar(20) not null, MEGJEGY varchar(20))");
    db().executeImmediate("create generator GEN_UJSOR_AZON");
    db().commit();
    db().startTransaction();
    exec("insert into UJSOR values (1, 'Első', null)");
    db().commitRetaining();
    Dataset rows(db(), "Ujsor", "select AZON, NEV, MEGJEGY from UJSOR order by AZON");
    rows.open();
    QDialog window;
    auto* grid = new ui::TAutosizeDBGrid(&window);
    grid->setDataset(&rows);
    auto* exit = new QPushButton(QStringLiteral("Kilépés"), &window);
    // The window's store, as the windows' "Kilépés" does it.
    QObject::connect(exit, &QPushButton::clicked, &window, [&] {
        if (ui::runGuarded([&] { rows.post(); })) window.accept();
    });
    grid->setGeometry(0, 0, 400, 200);
    exit->setGeometry(0, 210, 100, 30);
    window.resize(400, 250);
    // What the test's connection reads, its own writes included.
    const auto read = [&](const char* sql) {
        Query q(db(), QStringLiteral("Olvas"));
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0);
    };
    const auto count = [&] { return read("select count(*) from UJSOR").toInt(); };
    const auto appendRow = [&] {
        window.show();
        QCoreApplication::processEvents();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 2));
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(rows.state(), Dataset::State::Insert);
    };
    const auto clickExit = [&] { QTest::mouseClick(exit, Qt::LeftButton); };

    // Untyped: Up, a click on the window's button, its close, Escape.
    for (const auto& leave :
         std::vector<std::function<void()>>{[&] { QTest::keyClick(grid, Qt::Key_Up); }, clickExit,
                                            [&] { window.close(); }, [&] { QTest::keyClick(grid, Qt::Key_Escape); }}) {
        ui::Messages::clearShown();
        ASSERT_NO_FATAL_FAILURE(appendRow());
        leave();
        window.hide();
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(rows.state(), Dataset::State::Browse);
        EXPECT_EQ(rows.recordCount(), 1);
        EXPECT_EQ(count(), 1);
    }

    // A remark typed, no name: each way out refused by "NEV", the row kept, nothing written.
    ASSERT_NO_FATAL_FAILURE(appendRow());
    const QModelIndex remark = grid->model()->index(1, 2);
    ASSERT_TRUE(grid->model()->setData(remark, QStringLiteral("megjegyzés"), Qt::EditRole));
    for (const auto& leave : std::vector<std::function<void()>>{[&] { QTest::keyClick(grid, Qt::Key_Up); },
                                                                [&] { QTest::keyClick(grid, Qt::Key_Down); }, clickExit,
                                                                [&] { window.close(); }}) {
        ui::Messages::clearShown();
        leave();
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("\"NEV\" nincs kitöltve!")});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(rows.state(), Dataset::State::Insert);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(rows.field("MEGJEGY").toString(), QStringLiteral("megjegyzés"));
        EXPECT_EQ(count(), 1);
    }
    // Completed, it is stored by the window's "Kilépés".
    ui::Messages::clearShown();
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("Második"), Qt::EditRole));
    clickExit();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(read("select NEV from UJSOR where MEGJEGY = 'megjegyzés'").toString(), QStringLiteral("Második"));
}

// Two grids over one list, as the revenue book shows its days twice: the row Down appends in
// one is given up in both, and the other grid moving off it as it goes stores nothing.
TEST_F(DataControlsTest, AnAppendedRowGivenUpIsNotStoredByAnotherGridOverTheSameList) {
    db().executeImmediate("create table KETRACS (AZON integer not null primary key, MEGJEGY varchar(20))");
    db().executeImmediate("create generator GEN_KETRACS_AZON");
    db().executeImmediate("set generator GEN_KETRACS_AZON to 2");
    db().commit();
    db().startTransaction();
    exec("insert into KETRACS values (1, 'Első')");
    exec("insert into KETRACS values (2, 'Második')");
    db().commitRetaining();
    Dataset rows(db(), "Ketracs", "select AZON, MEGJEGY from KETRACS order by AZON");
    rows.open();
    QDialog window;
    auto* upper = new ui::TAutosizeDBGrid(&window);
    auto* lower = new ui::TAutosizeDBGrid(&window);
    upper->setDataset(&rows);
    lower->setDataset(&rows);
    upper->setGeometry(0, 0, 400, 150);
    lower->setGeometry(0, 160, 400, 150);
    window.resize(400, 320);
    window.show();
    QCoreApplication::processEvents();
    for (ui::TAutosizeDBGrid* grid : {upper, lower}) {
        SCOPED_TRACE(grid == upper ? "upper" : "lower");
        ui::Messages::clearShown();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(rows.state(), Dataset::State::Insert);
        ASSERT_EQ(lower->model()->rowCount(), 3);
        QTest::keyClick(grid, Qt::Key_Up);
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(rows.state(), Dataset::State::Browse);
        EXPECT_EQ(rows.recordCount(), 2);
        for (ui::TAutosizeDBGrid* each : {upper, lower}) EXPECT_EQ(each->currentIndex().row(), rows.currentIndex());
        Query q(db(), QStringLiteral("Olvas"));
        q.setSql(QStringLiteral("select count(*) from KETRACS"));
        q.open();
        EXPECT_EQ(q.field(0).toInt(), 2);
    }
}

// A list read anew under a cell being typed checks the cell first, whichever row the list lands
// on: a text its column holds is stored before the rows go; one it cannot hold is said once by
// the column's title and stays in the cell's editor on its own row, the row as it was stored.
struct RereadCase {
    const char* name;
    const char* field;
    const char* typed;
    bool fromTheTop;      // read anew from its first row, else kept on the row
    const char* refusal;  // empty: stored
};

class RereadUnderAnOpenCell : public DataControlsTest, public ::testing::WithParamInterface<RereadCase> {};

TEST_P(RereadUnderAnOpenCell, StoresTheCellOrRefusesItByNameAndKeepsItOnItsRow) {
    const RereadCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    const QString select = QStringLiteral("select %1 from LISTA where AZON = 3").arg(field);
    const QVariant before = committed(select);
    QWidget window;
    auto* grid = new ui::TAutosizeDBGrid(&window);
    grid->setDataset(ds.get());
    window.resize(500, 300);
    grid->resize(500, 300);
    window.show();
    ds->fetchAll();
    const QModelIndex cell = grid->model()->index(2, ds->fieldIndex(field));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    ui::Messages::clearShown();
    if (c.fromTheTop) {
        ds->close();
        ds->open();
    } else {
        ds->reopenKeepPosition();
    }
    QCoreApplication::processEvents();
    if (QString::fromLatin1(c.refusal).isEmpty()) {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(grid->openEditor(), nullptr);
        db().commitRetaining();
        EXPECT_EQ(committed(select).toString(), QString::fromLatin1(c.typed));
        return;
    }
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.refusal)});
    auto* kept = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(ds->field("AZON").toInt(), 3);
    EXPECT_EQ(grid->currentIndex().row(), ds->currentIndex());
    EXPECT_EQ(grid->currentIndex().column(), cell.column());
    // Read anew again without a new try: kept, not said again.
    ui::Messages::clearShown();
    ds->close();
    ds->open();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->openEditor())->text(), QString::fromLatin1(c.typed));
    // Escape gives it up: the stored value again, nothing written.
    QTest::keyClick(grid->openEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->openEditor(), nullptr);
    db().commitRetaining();
    EXPECT_EQ(committed(select), before);
    EXPECT_EQ(ds->field(field), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RereadUnderAnOpenCell,
    ::testing::Values(RereadCase{"TextFromTheTop", "NEV", "Szilvafa", true, ""},
                      RereadCase{"TextOnItsRow", "NEV", "Szilvafa", false, ""},
                      RereadCase{"NumberFromTheTop", "SZIN", "42", true, ""},
                      RereadCase{"LettersFromTheTop", "SZIN", "12ab", true, "\"SZIN\": \"12ab\" nem érvényes szám!"},
                      RereadCase{"LettersOnItsRow", "SZIN", "12ab", false, "\"SZIN\": \"12ab\" nem érvényes szám!"},
                      RereadCase{"TooLongFromTheTop", "NEV", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true,
                                 "\"NEV\" legfeljebb 40 karakter lehet!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataControlsTest, AutoSizeFitsTheTitleAndTrimmedValuesAndKeepsTheRow) {
    ui::TAutosizeDBGrid grid;
    grid.setDataset(ds.get());
    grid.datasetModel()->setColumnTitle(0, "Egy nagyon hosszú oszlopcím");
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    grid.horizontalHeader()->setFont(bold);
    ds->setRecNo(2);
    grid.AutoSizeColumns();
    const QFontMetrics fm(grid.font());
    const QFontMetrics header(bold);
    // The whole title shows, in the header's own font.
    EXPECT_GE(grid.columnWidth(0), header.horizontalAdvance("Egy nagyon hosszú oszlopcím"));
    EXPECT_EQ(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(grid.columnWidth(1),
              std::max(fm.horizontalAdvance("Hosszú körte név") + 10, grid.horizontalHeader()->sectionSizeHint(1)));
    EXPECT_EQ(ds->recNo(), 2);

    Dataset empty(db(), "Ures", "select * from LISTA where AZON < 0");
    empty.open();
    grid.setDataset(&empty);
    grid.AutoSizeColumns();
    EXPECT_GE(grid.columnWidth(1), fm.horizontalAdvance("NEV") + 10);
    EXPECT_GE(grid.columnWidth(1), header.horizontalAdvance("NEV"));
}

TEST_F(DataControlsTest, CellsAreDrawnOwnerStyle) {
    ui::TAutosizeDBGrid grid;
    grid.setDataset(ds.get());
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 20);
    option.palette = grid.palette();
    option.font = grid.font();
    option.state = QStyle::State_Selected;
    ui::GridCellDelegate delegate;
    delegate.paint(&painter, option, grid.model()->index(0, 1));  // "Alma", selected
    option.rect = QRect(100, 0, 100, 20);
    option.state = {};
    delegate.paint(&painter, option, grid.model()->index(0, 2));  // 'T' flag
    painter.end();
    bool fuchsia = false;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y) fuchsia |= image.pixelColor(x, y) == QColor(Qt::magenta);
    EXPECT_TRUE(fuchsia);
    EXPECT_EQ(image.pixelColor(0, 0), grid.palette().highlight().color());
    EXPECT_EQ(image.pixelColor(146, 2), QColor(Qt::black));  // the 14×14 box's top edge, centred in the cell
    EXPECT_EQ(image.pixelColor(142, 10), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(141, 10), QColor(Qt::black));
    auto blackIn = [&](int x0) {
        int n = 0;
        for (int x = x0 + 43; x < x0 + 56; ++x)
            for (int y = 3; y < 16; ++y) n += image.pixelColor(x, y) == QColor(Qt::black);
        return n;
    };
    QPainter again(&image);
    option.rect = QRect(0, 20, 100, 20);
    delegate.paint(&again, option, grid.model()->index(1, 2));  // 'F' flag: an empty box
    again.end();
    int emptyBox = 0;
    for (int x = 43; x < 56; ++x)
        for (int y = 23; y < 36; ++y) emptyBox += image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(blackIn(100), emptyBox);  // the tick
}

TEST_F(DataControlsTest, CheckBoxStoresATickAtOnce) {
    ui::TMyDBCheckBox box;
    box.bind(ds.get(), "AKTIV");
    ds->setRecNo(2);
    EXPECT_FALSE(box.isChecked());
    box.click();
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(ds->state(), Dataset::State::Browse);  // posted without leaving the row
    db().commitRetaining();
    EXPECT_EQ(committed("select AKTIV from LISTA where AZON = 2").toString(), "T");

    db::DatasetOptions ro;
    ro.readOnly = true;
    Dataset readOnly(db(), "ListaQuery1", "select * from LISTA order by AZON", ro);
    readOnly.open();
    ui::TMyDBCheckBox roBox;
    roBox.bind(&readOnly, "AKTIV");
    roBox.click();
    EXPECT_TRUE(roBox.isChecked());  // row 1 is 'T' and stays so
    EXPECT_EQ(readOnly.state(), Dataset::State::Browse);
}

TEST_F(DataControlsTest, LookupComboMovesTheListAndWritesTheKey) {
    Dataset list(db(), "Lista2", "select * from LISTA order by NEV");
    list.open();
    Dataset target(db(), "Lista3", "select * from LISTA where AZON = 1");
    target.open();
    ui::DBLookupComboBox combo;
    combo.bind(&target, "SZIN", &list, "AZON", "NEV");
    EXPECT_EQ(combo.count(), 3);
    const int szilva = combo.findText("Szilva");
    combo.setCurrentIndex(szilva);
    emit combo.activated(szilva);
    EXPECT_EQ(list.field("NEV").toString(), "Szilva");
    EXPECT_EQ(target.field("SZIN").toInt(), 3);
    EXPECT_EQ(target.state(), Dataset::State::Edit);
}

TEST_F(DataControlsTest, DatePickerLeavesAFieldItCannotEdit) {
    db::DatasetOptions ro;
    ro.readOnly = true;
    Dataset readOnly(db(), "ListaQuery1", "select * from LISTA order by AZON", ro);
    readOnly.open();
    ui::TDBDateTimePicker picker;
    picker.bind(&readOnly, "NAP");
    EXPECT_EQ(picker.date(), QDate(2026, 12, 1));
    picker.setDate(QDate(2027, 1, 1));
    EXPECT_EQ(readOnly.field("NAP").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(picker.date(), QDate(2026, 12, 1));

    ui::TDBDateTimePicker editable;
    editable.bind(ds.get(), "NAP");
    editable.setDate(QDate(2027, 1, 2));
    EXPECT_EQ(ds->field("NAP").toDate(), QDate(2027, 1, 2));
}

// A read-only detail field shows a date as the grids do, not in the engine's ISO form.
TEST_F(DataControlsTest, ReadOnlyEditShowsDatesAsTheGridsDo) {
    db::DatasetOptions ro;
    ro.readOnly = true;
    Dataset readOnly(db(), "ListaQuery1", "select NAP, cast(NAP as timestamp) + 0.5 as IDO from LISTA order by AZON",
                     ro);
    readOnly.open();
    ui::DBEdit day, time;
    day.bind(&readOnly, "NAP");
    time.bind(&readOnly, "IDO");
    EXPECT_EQ(day.text(), "2026.12.01.");
    EXPECT_EQ(time.text(), "2026.12.01. 12:00:00");
    readOnly.setRecNo(2);
    EXPECT_EQ(day.text(), "");
}

// A field the window shows only for reading stays read-only on a dataset that could take a
// change, and shows its value as the grids do.
TEST_F(DataControlsTest, DisplayOnlyEditOfAnEditableDatasetStaysReadOnly) {
    ui::DBEdit day;
    day.setDisplayOnly(true);
    day.bind(ds.get(), "NAP");
    EXPECT_EQ(day.text(), "2026.12.01.");
    EXPECT_TRUE(day.isReadOnly());
    ui::DBEdit editable;
    editable.bind(ds.get(), "NAP");
    EXPECT_FALSE(editable.isReadOnly());
}

// A view asks for the next block from its own timer: a block that cannot be read is shown as
// an error there, never thrown into the event loop, and is not asked for again and again.
TEST_F(DataControlsTest, ABlockThatFailsIsShownAndNotFetchedAgain) {
    exec(
        "insert into LISTA (AZON, NEV, SZIN) with recursive n (i) as (select 0 from rdb$database union all "
        "select i + 1 from n where i < 199) select 100 + i, 'Tag', 100 - i from n");
    db().commitRetaining();
    Dataset failing(db(), "Hibas", "select AZON, 1000 / SZIN as ARANY from LISTA where AZON >= 100 order by AZON");
    failing.open();
    ui::DatasetModel model(&failing);
    ui::Messages::clearShown();
    int rounds = 0;
    while (model.canFetchMore({}) && rounds < 10) {
        EXPECT_NO_THROW(model.fetchMore({}));
        ++rounds;
    }
    EXPECT_LT(rounds, 10);
    EXPECT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_LT(model.rowCount(), 101);
    // Read anew, the list may be fetched again.
    failing.close();
    failing.open();
    EXPECT_TRUE(model.canFetchMore({}));
}

// A data-aware field writes what was typed when it is left: a value its column cannot hold
// is refused by the field's name, the text stays and nothing reaches the row.
struct TypedCase {
    const char* name;
    const char* field;  // LISTA column
    QString typed;
    QString refusal;  // empty: stored
    QVariant stored;  // the row's value afterwards
};

class TypedIntoField : public DataControlsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedIntoField, IsRefusedByNameOrStoredAsShown) {
    const TypedCase& c = GetParam();
    ui::DBEdit edit;
    edit.setAccessibleName(QString::fromLatin1(c.field) == "SZIN" ? QStringLiteral("Szín") : QStringLiteral("Név"));
    edit.bind(ds.get(), QString::fromLatin1(c.field));
    const QVariant before = ds->field(QString::fromLatin1(c.field));
    edit.clear();
    QTest::keyClicks(&edit, c.typed);
    // Nothing is written per key.
    EXPECT_EQ(ds->field(QString::fromLatin1(c.field)), before);
    EXPECT_EQ(edit.text(), c.typed);
    const bool taken = edit.commitText();
    if (c.refusal.isEmpty()) {
        EXPECT_TRUE(taken);
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
        EXPECT_EQ(ds->field(QString::fromLatin1(c.field)).toString(), c.stored.toString());
        ds->post();
        db().commitRetaining();
        EXPECT_EQ(
            committed(QStringLiteral("select %1 from LISTA where AZON = 1").arg(QLatin1String(c.field))).toString(),
            c.stored.toString());
        return;
    }
    EXPECT_FALSE(taken);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{c.refusal});
    EXPECT_EQ(edit.text(), c.typed);
    // Storing the row refuses it again and writes nothing, not even a part of it.
    ui::Messages::clearShown();
    EXPECT_FALSE(ui::runGuarded([&] { ds->post(); }));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{c.refusal});
    EXPECT_EQ(committed(QStringLiteral("select %1 from LISTA where AZON = 1").arg(QLatin1String(c.field))), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedIntoField,
    ::testing::Values(
        TypedCase{"Number", "SZIN", "15000", "", 15000},
        TypedCase{"Letters", "SZIN", "12ab3", "\"Szín\": \"12ab3\" nem érvényes szám!", {}},
        TypedCase{"Exponent", "SZIN", "1e5", "\"Szín\": \"1e5\" nem érvényes szám!", {}},
        TypedCase{"Barcode", "SZIN", "5999000000028", "\"Szín\" legfeljebb 999999999 lehet!", {}},
        TypedCase{"TwentyDigits", "SZIN", "99999999999999999999", "\"Szín\" legfeljebb 999999999 lehet!", {}},
        TypedCase{"Negative", "SZIN", "-5", "\"Szín\" nem lehet negatív!", {}},
        TypedCase{"DecimalComma", "SZIN", "12,5", "\"Szín\" csak egész szám lehet!", {}},
        TypedCase{"Text", "NEV", "Korte 2", "", "Korte 2"},
        TypedCase{"TextTooLong", "NEV", QString(2000, u'x'), "\"Név\" legfeljebb 40 karakter lehet!", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter in a number field writes the figure or refuses it and stays in the window: a
// scanner's Enter never reaches the window's default button.
TEST_F(DataControlsTest, EnterInANumberFieldStaysInTheField) {
    QDialog window;
    auto* edit = new ui::DBEdit(&window);
    bool accepted = false;
    QObject::connect(&window, &QDialog::accepted, [&] { accepted = true; });
    edit->setAccessibleName(QStringLiteral("Szín"));
    edit->bind(ds.get(), "SZIN");
    window.show();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "5999000000028");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"\"Szín\" legfeljebb 999999999 lehet!"});
    EXPECT_EQ(ds->field("SZIN").toInt(), 255);
}

// An edited timestamp shows in the Hungarian form, not the engine's ISO text; an empty date
// picker shows nothing, not the zero date.
TEST_F(DataControlsTest, DatesShowInTheHungarianFormAndAnEmptyPickerIsBlank) {
    Dataset moments(db(), "Pillanat", "select AZON, NAP, cast(NAP as timestamp) + 0.5 as IDO from LISTA order by AZON");
    moments.open();
    ui::DBEdit time;
    time.bind(&moments, "IDO");
    EXPECT_EQ(time.text(), "2026.12.01. 12:00:00");
    ui::TDBDateTimePicker picker;
    picker.setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    picker.bind(ds.get(), "NAP");
    EXPECT_EQ(picker.text(), "2026.12.01.");
    ds->setRecNo(2);
    EXPECT_EQ(picker.text().trimmed(), "");
    EXPECT_FALSE(picker.text().contains("1899"));
}

TEST_F(DataControlsTest, ColourWaitsForTheRowUnlessAutoUpdate) {
    ui::TDBColor colour;
    colour.bind(ds.get(), "SZIN");
    EXPECT_EQ(colour.color(), QColor(255, 0, 0));  // 255 is pure red in the stored byte order
    colour.setColor(QColor(0, 0, 255));
    EXPECT_EQ(ds->field("SZIN").toInt(), 255);  // not yet written
    ds->post();
    EXPECT_EQ(ds->field("SZIN").toInt(), 0xFF0000);

    colour.AutoUpdate = true;
    colour.setColor(QColor(Qt::green));
    EXPECT_EQ(ds->field("SZIN").toInt(), 0x00FF00);
    ds->post();
}

TEST(Messages, TestSeamAnswersQuestionsAndRecordsTexts) {
    ui::Messages::setTestMode(true);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(ui::Messages::confirmDelete());
    EXPECT_FALSE(ui::Messages::question("Még egyszer?"));  // an empty queue answers No
    ui::Messages::info("Kész.");
    EXPECT_EQ(ui::Messages::shownTexts(), (QStringList{"Valóban törli?", "Még egyszer?", "Kész."}));
}

TEST(Messages, GuardShowsTheErrorAndStopsTheAction) {
    ui::Messages::setTestMode(true);
    // The failing step is a call, as in a handler: what follows it must not run.
    const auto failingStep = [] {
        throw db::DbError("lock conflict on no wait transaction", -913, 335544345L, "Proc_X");
    };
    bool after = false;
    EXPECT_FALSE(ui::runGuarded([&] {
        failingStep();
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].kind, ui::ShownMessage::Error);
    // The engine's own text is logged, not shown: the details say where and the codes.
    EXPECT_FALSE(ui::Messages::shown()[0].details.contains("lock conflict"));
    EXPECT_EQ(ui::Messages::shown()[0].details, "Művelet: Proc_X\nHibakód: -913 / 335544345");
    EXPECT_TRUE(ui::runGuarded([] {}));
}

// Escape in a real question box answers "Nem", whatever button has the focus.
TEST(Messages, EscapeAnswersNo) {
    ui::Messages::setTestMode(false);
    int boxes = 0;
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++boxes;
        // The operator first moves to "Igen", then changes their mind.
        box->button(QMessageBox::Yes)->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    escape.start(10);
    const bool answer = ui::Messages::question(QStringLiteral("Valóban elindítja a jog feltöltést?"));
    escape.stop();
    ui::Messages::setTestMode(true);
    EXPECT_FALSE(answer);
    EXPECT_EQ(boxes, 1);
}

// A field refused while its row is stored stops the storing without a second message.
TEST(Messages, RefusedFieldSaysNothingMore) {
    ui::Messages::setTestMode(true);
    EXPECT_FALSE(ui::runGuarded([] { throw ui::FieldRefused(); }));
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

// A window whose handler checks its own button, as every handler reachable from elsewhere does.
class SampleWindow : public QWidget {
public:
    SampleWindow() {
        box = new QGroupBox(this);
        box->setObjectName("GroupBox1");
        button = new QPushButton("Töröl", box);
        button->setObjectName("BitBtn17");
        connect(button, &QPushButton::clicked, this, [this] {
            if (!ui::buttonAllowed(button)) return;
            ++runs;
        });
    }
    QGroupBox* box;
    QPushButton* button;
    int runs = 0;
};

TEST(WindowRegistry, CreatesInOrderFindsByNameAndClicksThroughTheHandler) {
    ui::Messages::setTestMode(true);
    ui::WindowRegistry registry;
    QStringList order;
    registry.add("Form1", [&] {
        order << "Form1";
        return new SampleWindow;
    });
    registry.add("Kassza", [&] {
        order << "Kassza";
        return new SampleWindow;
    });
    QList<int> progress;
    registry.createAll([&](int done, int total) { progress << done * 10 + total; });
    EXPECT_EQ(order, (QStringList{"Form1", "Kassza"}));
    EXPECT_EQ(progress, (QList<int>{12, 22}));
    auto* w = static_cast<SampleWindow*>(registry.find("Kassza"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(registry.find("Nincs"), nullptr);

    EXPECT_TRUE(testsupport::clickButton(w, "BitBtn17"));
    EXPECT_EQ(w->runs, 1);
    w->box->setEnabled(false);  // rights disabled the group box
    EXPECT_TRUE(testsupport::clickButton(w, "BitBtn17"));
    EXPECT_EQ(w->runs, 1);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Nincs joga ehhez a funkcióhoz!")});
    w->box->setEnabled(true);
    w->button->setEnabled(false);
    testsupport::clickButton(w, "BitBtn17");
    EXPECT_EQ(w->runs, 1);
}

// A window is created when it is first asked for, connected then (and at once when it
// already exists), and every creation passes the hook; the catalogue asks for all of them.
TEST(WindowRegistry, CreatesAWindowOnFirstUseAndConnectsItThen) {
    ui::WindowRegistry registry;
    QStringList order, connected, hooked;
    registry.add("Form1", [&] {
        order << "Form1";
        return new SampleWindow;
    });
    registry.add("Kassza", [&] {
        order << "Kassza";
        // A factory asking for its own window gets null instead of a loop.
        EXPECT_EQ(registry.find("Kassza"), nullptr);
        return new SampleWindow;
    });
    registry.add("Tesi", [&] {
        order << "Tesi";
        registry.find("Kassza");
        return new SampleWindow;
    });
    registry.setCreationHook([&](QWidget* w) { hooked << w->objectName(); });
    registry.whenCreated("Kassza", [&](QWidget* w) { connected << w->objectName(); });
    EXPECT_EQ(registry.createdCount(), 0);
    EXPECT_FALSE(registry.isCreated("Kassza"));

    QWidget* tesi = registry.find("Tesi");
    ASSERT_NE(tesi, nullptr);
    EXPECT_EQ(order, (QStringList{"Tesi", "Kassza"}));
    EXPECT_EQ(connected, QStringList{"Kassza"});
    EXPECT_EQ(hooked, (QStringList{"Kassza", "Tesi"}));
    EXPECT_EQ(registry.find("Tesi"), tesi);
    EXPECT_EQ(registry.find("Nincs"), nullptr);
    EXPECT_EQ(registry.createdCount(), 2);

    registry.whenCreated("Tesi", [&](QWidget* w) { connected << w->objectName(); });
    EXPECT_EQ(connected, (QStringList{"Kassza", "Tesi"}));
    EXPECT_EQ(registry.everyWindow().size(), 3);
    EXPECT_EQ(order, (QStringList{"Tesi", "Kassza", "Form1"}));
    EXPECT_EQ(connected.size(), 2);
}

// A window closed gives back its native window and the picture of its pixels, which it kept
// while waiting for its next opening; opened again it is painted as before. One that still shows
// a window of its own keeps its native window.
TEST(WindowRegistry, AHiddenWindowGivesBackItsNativeWindowAndOpensAgain) {
    ui::WindowRegistry registry;
    registry.add("Kassza", [] {
        auto* w = new QDialog;
        w->resize(400, 300);
        new QPushButton(QStringLiteral("Lekérdez"), w);
        return w;
    });
    registry.add("Tesi", [] { return new QDialog; });
    auto* till = registry.get<QDialog>("Kassza");
    for (int round = 0; round < 2; ++round) {
        till->show();
        QCoreApplication::processEvents();
        ASSERT_NE(till->windowHandle(), nullptr);
        const QImage painted = till->grab().toImage();
        EXPECT_EQ(painted.size(), QSize(400, 300));
        till->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(till->windowHandle(), nullptr) << "round " << round;
        EXPECT_FALSE(till->isVisible());
    }

    auto* pe = registry.get<QDialog>("Tesi");
    pe->setParent(till, pe->windowFlags());
    till->show();
    pe->show();
    QCoreApplication::processEvents();
    till->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pe->isVisible());
    EXPECT_NE(till->windowHandle(), nullptr);
    EXPECT_NE(pe->windowHandle(), nullptr);
    pe->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(pe->windowHandle(), nullptr);
}

// Windows reach the main window only through the roles the program names: asking for a role
// creates the window that plays it, a role no window plays is null, and so is a named window
// that does not play it.
class Greeting {
public:
    virtual ~Greeting() = default;
    virtual QString greet() const = 0;
};
class Farewell {
public:
    virtual ~Farewell() = default;
};
class GreetingWindow : public QWidget, public Greeting {
public:
    QString greet() const override { return QStringLiteral("Jó napot!"); }
};

TEST(WindowRegistry, FindsARoleThroughTheWindowTheProgramNames) {
    ui::WindowRegistry registry;
    registry.add("Form1", [] { return new GreetingWindow; });
    EXPECT_EQ(registry.role<Greeting>(), nullptr);
    EXPECT_EQ(registry.createdCount(), 0);

    registry.provide<Greeting>("Form1");
    registry.provide<Farewell>("Form1");
    Greeting* greeting = registry.role<Greeting>();
    ASSERT_NE(greeting, nullptr);
    EXPECT_TRUE(registry.isCreated("Form1"));
    EXPECT_EQ(greeting->greet(), QStringLiteral("Jó napot!"));
    EXPECT_EQ(dynamic_cast<QWidget*>(greeting), registry.find("Form1"));
    EXPECT_EQ(registry.role<Farewell>(), nullptr);
}

}  // namespace
