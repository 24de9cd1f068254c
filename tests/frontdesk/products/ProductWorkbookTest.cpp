// The product workbook on real files and a real database: the export's sheets and cells, an
// export read back changing nothing, changed, new and faulty rows, a faulty cell anywhere
// writing nothing, and the key generator that only ever goes up.
#include "frontdesk/products/Kajaimport.h"
#include "frontdesk/products/ProductWorkbook.h"
#include "shared/Messages.h"
#include "shared/Workbook.h"
#include "tests/frontdesk/products/ProductsFixture.h"
#include "tests/support/GuiVerbs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QTemporaryDir>
#include <functional>

using namespace kelvora;
using productstest::dec;

namespace {

// The product workbook window's controls (Kajaimport), by their designer names.
constexpr char kWorkbookImport[] = "RadioButton1";
// The controls are looked up by these strings while the test runs, so the compiler can't catch a
// control renamed in the form; the window test at the end of the file fails instead.
constexpr char kWorkbookExportAll[] = "RadioButton3";
constexpr char kWorkbookFile[] = "Edit1";
constexpr char kWorkbookChooseFile[] = "BitBtn2";
constexpr char kWorkbookRun[] = "BitBtn3";
constexpr char kWorkbookExit[] = "BitBtn1";
constexpr char kWorkbookChanged[] = "Label6";
constexpr char kWorkbookLog[] = "Memo1";

class ProductWorkbookTest : public productstest::ProductsTest {
protected:
    // The base SetUp comes first, since product() and exec() need its database. The update has no
    // where clause and so reaches every row of KAJA. Tests lean on these start values:
    // ChangedRowsAreWrittenAndCounted moves the production post from 1 to 2 and KESZTERMEK from
    // 'T' to 'F', which would be no change from another start.
    void SetUp() override {
        ProductsTest::SetUp();
        cola = product(QStringLiteral("Cola"), QStringLiteral("5999001"), "350");
        water = product(QStringLiteral("Ásványvíz"), QStringLiteral("5999002"), "200");
        exec(QStringLiteral("update KAJA set KAJAGYPOSZTAZON = 1, KESZTERMEK = 'T', KILOSAR = null"));
        path = dir.filePath(QStringLiteral("termekek.xlsx"));
    }

    // The checks are EXPECT because gtest's ASSERT macros return without a value and can't stand
    // in a function that returns one. After a failed read the caller gets contents without sheets.
    // A second call in the same test writes to the same path again.
    xlsx::WorkbookContents exported(WorkbookSelection selection = WorkbookSelection::All) {
        ProductWorkbook book(*dm);
        QString error;
        const std::optional<int> written = book.exportTo(path, selection, 1, &error);
        EXPECT_TRUE(written) << error.toStdString();
        const auto contents = xlsx::ReadWorkbook(path, &error);
        EXPECT_TRUE(contents) << error.toStdString();
        return contents ? *contents : xlsx::WorkbookContents{};
    }

    // The workbook written again with the texts of `contents`, after `change`.
    QString rewritten(xlsx::WorkbookContents contents,
                      const std::function<void(xlsx::WorkbookContents&)>& change = {}) {
        // `contents` is taken by value, so the change stays out of the caller's book.
        // LookupSheetsChangeFoundRowsAndAddTheOthers relies on this when it reads a key from its
        // own book after the import.
        if (change) change(contents);
        const QString out = dir.filePath(QStringLiteral("vissza.xlsx"));
        xlsx::Workbook book(out);
        // Only texts are carried over, numbers included; bold type and column widths are dropped.
        // A cell with empty text is not written at all, so blanking a cell here is the same as
        // leaving it out of the file.
        for (const xlsx::SheetContents& sheet : contents.sheets) {
            xlsx::Sheet& target = book.addSheet(sheet.name);
            for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it)
                if (!it.value().text.isEmpty()) target.setText(rowOf(it.key()), columnOf(it.key()), it.value().text);
        }
        // The workbook is closed before its name goes back, because the caller reads the file at
        // once. The name is the same on each call, so one result has to be imported before the
        // next is written.
        EXPECT_TRUE(book.close());
        return out;
    }
    // Reads the letters as a number in base 26 with A as 1 and Z as 26, then takes 1 off to count
    // from 0. "U1" gives 21 - 1 = 20; "AB3" gives 1 * 26 + 2 = 28, so 27. Capital letters only.
    static int columnOf(const QString& cell) {
        int c = 0;
        for (const QChar ch : cell) {
            if (!ch.isLetter()) break;
            c = c * 26 + (ch.unicode() - 'A' + 1);
        }
        return c - 1;
    }
    // Skips the letters and turns the sheet's row number into one counted from 0: "U12" gives 12 -
    // 1 = 11. The name must hold a digit after its letters, since that is what ends the loop.
    static int rowOf(const QString& cell) {
        int i = 0;
        while (cell[i].isLetter()) ++i;
        return cell.mid(i).toInt() - 1;
    }
    // The sheet row (from 0) of a product on the product sheet.
    static int rowOfProduct(const xlsx::SheetContents& sheet, int key) {
        // Starts under the heading row, because A1 holds the key generator's value and that may
        // equal a product's key. The result -1 means the product is not on the sheet, which the
        // selection test checks for.
        for (int r = 1; r <= sheet.lastRow(); ++r)
            if (sheet.text(r, 0) == QString::number(key)) return r;
        return -1;
    }
    // Row and column count from 0, so row 1, column 1 is cell "B2". A cell not there yet is
    // created, which is how tests append rows; the sheet itself must exist already.
    static void setCell(xlsx::WorkbookContents& book, int sheet, int row, int column, const QString& text) {
        book.sheets[size_t(sheet)].cells[xlsx::CellName(row, column)].text = text;
    }

    WorkbookImportResult imported(const QString& file) { return ProductWorkbook(*dm).importFrom(file, 1, anna); }

    // Everything the import may touch, as text.
    QString snapshot() {
        // Two snapshots are compared as plain text, so each select has a fixed order. The left
        // join keeps a product without a stock row in the list, with an empty price. A null and an
        // empty text look alike here.
        QStringList rows;
        db::Query q(dm->connection());
        q.setSql(QStringLiteral(
            "select K.AZON, K.MEGNEV, K.EAN, K.AFAKULCSAZON, K.MERTEKEAZON, K.KAJACSOPAZON, K.KAJAGYPOSZTAZON, "
            "K.KESZTERMEK, K.FELKESZTERMEK, K.ALAPANYAG, K.BEVETELEZESNEL, K.KALKULACIONAL, K.GYARTASNAL, "
            "K.ELADASNAL, K.OPCIOKNAL, K.KILOSAR, RK.AR from KAJA K left join RAKTARKESZLET RK on "
            "RK.KAJAAZON = K.AZON and RK.RAKTARAZON = 1 order by K.AZON"));
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) cells << q.field(i).toString();
            rows << cells.join(u'|');
        }
        for (const char* table : {"KAJACSOP", "KAJAGYPOSZT"}) {
            q.close();
            q.setSql(QStringLiteral("select AZON, MEGNEV, MEGJEGY from %1 order by AZON").arg(QLatin1String(table)));
            for (q.open(); !q.eof(); q.next())
                rows << q.field(0).toString() + u'|' + q.field(1).toString() + u'|' + q.field(2).toString();
        }
        // The generator's value closes the text, so an import that leaves all the rows alone but
        // moves the generator still shows as a difference.
        return rows.join(u'\n') + u'\n' + QString::number(generator());
    }
    qint64 generator() {
        // A step of 0 reads the generator without moving it, and rdb$database supplies the single
        // row the select needs. Firebird keeps generators outside transactions, so a rollback
        // would not hide a raised value from this check.
        return value(QStringLiteral("select gen_id(GEN_KAJA_AZON, 0) from rdb$database")).toLongLong();
    }

    // gtest builds a new fixture for each test, so each one starts with an empty directory, which
    // is removed with its files afterwards.
    QTemporaryDir dir;
    QString path;
    int cola = 0;
    int water = 0;
};

TEST_F(ProductWorkbookTest, ExportWritesFiveSheetsInTheirPlacesWithTheProductColumns) {
    // Gives Cola the three states a flag can have: 'T' from SetUp, 'F' and null. The sheet shows
    // 'T' as X and both others as a dash.
    exec(QStringLiteral("update KAJA set FELKESZTERMEK = 'F', ALAPANYAG = null where AZON = %1").arg(cola));
    const xlsx::WorkbookContents book = exported();
    ASSERT_EQ(book.sheetNames(), (QStringList{"Termékek", "ÁFA", "Mértéke", "Termékcsoport", "Gyártásposzt"}));
    const xlsx::SheetContents& products = book.sheets[0];
    // A1 carries the generator's current value in place of a heading. The import reads it back, as
    // TheGeneratorNeverGoesDown shows, so this cell is data although it stands in the heading row.
    EXPECT_EQ(products.text("A1"), QString::number(generator()));
    EXPECT_EQ(products.text("B1"), u"MEGNEVEZÉS");
    EXPECT_EQ(products.text("U1"), u"VONALKÓD");
    EXPECT_TRUE(products.cells.value("K1").bold);
    EXPECT_NEAR(products.columnWidths.value(1), 60, 1);  // Excel adds its padding
    EXPECT_NEAR(products.columnWidths.value(20), 15, 1);
    // Name order: "Ásványvíz" before "Cola".
    const int colaRow = rowOfProduct(products, cola);
    ASSERT_GT(colaRow, 0);
    EXPECT_EQ(products.text(colaRow, 1), u"Cola");
    EXPECT_EQ(products.text(colaRow, 2), u"350");
    EXPECT_EQ(products.text(colaRow, 4), u"6");
    EXPECT_EQ(products.text(colaRow, 11), u"X");  // KESZTERMEK 'T'
    EXPECT_EQ(products.text(colaRow, 12), u"-");  // 'F'
    EXPECT_EQ(products.text(colaRow, 13), u"-");  // null
    EXPECT_EQ(products.text(colaRow, 20), u"5999001");
    // The VAT sheet has no remark column but column C keeps its width.
    const xlsx::SheetContents& vat = book.sheets[1];
    EXPECT_EQ(vat.text("A1"), u"AZON");
    EXPECT_TRUE(vat.text("C1").isEmpty());
    EXPECT_NEAR(vat.columnWidths.value(2), 60, 1);
}

TEST_F(ProductWorkbookTest, ExportSelectionsTakeTheirProducts) {
    const int inactive = product(QStringLiteral("Régi"));
    const int hidden = product(QStringLiteral("Rejtett"));
    exec(QStringLiteral("update KAJA set AKTIV = 'F' where AZON = %1").arg(inactive));
    // The product in group 3 with a web number is the telling one: the active selection leaves it
    // out, while the full and the web selections take it.
    exec(QStringLiteral("update KAJA set KAJACSOPAZON = 3, WEBCIKKSZAM = 'W1' where AZON = %1").arg(hidden));
    struct Case {
        WorkbookSelection selection;
        std::vector<int> in;
        std::vector<int> out;
    };
    for (const Case& c : {Case{WorkbookSelection::Active, {cola, water}, {inactive, hidden}},
                          Case{WorkbookSelection::All, {cola, water, inactive, hidden}, {}},
                          Case{WorkbookSelection::Web, {hidden}, {cola, inactive}}}) {
        const xlsx::WorkbookContents book = exported(c.selection);
        for (int key : c.in) EXPECT_GT(rowOfProduct(book.sheets[0], key), 0) << int(c.selection) << " " << key;
        for (int key : c.out) EXPECT_EQ(rowOfProduct(book.sheets[0], key), -1) << int(c.selection) << " " << key;
    }
}

TEST_F(ProductWorkbookTest, NoSelectedProductWritesNoFile) {
    exec(QStringLiteral("update KAJA set WEBCIKKSZAM = null"));
    // The result is an optional count. Zero means nothing was selected; an empty optional, the
    // sign of a failed export, does not equal 0 and would fail this check.
    EXPECT_EQ(ProductWorkbook(*dm).exportTo(path, WorkbookSelection::Web, 1), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProductWorkbookTest, FailedLookupsWriteEmptyCellsNotAnotherProductsValues) {
    // Keys 999 and 998 stand for rows that don't exist in the VAT and group tables. Column 4 shows
    // the product's own VAT key and so still reads 999, while column 3 is looked up through that
    // key and stays empty.
    exec(QStringLiteral("update KAJA set AFAKULCSAZON = 999, KAJACSOPAZON = 998 where AZON = %1").arg(water));
    exec(QStringLiteral("delete from RAKTARKESZLET where KAJAAZON = %1 and RAKTARAZON = 1").arg(water));
    const xlsx::SheetContents products = exported().sheets[0];
    const int row = rowOfProduct(products, water);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(products.text(row, 2).isEmpty());  // no stock row: no price
    EXPECT_TRUE(products.text(row, 3).isEmpty());  // no VAT row
    EXPECT_EQ(products.text(row, 4), u"999");
    EXPECT_TRUE(products.text(row, 7).isEmpty());  // no group row
    // Cola's VAT cell is filled in the same export, so water's empty one comes from the failed
    // lookup and not from a column that is never written.
    EXPECT_FALSE(products.text(rowOfProduct(products, cola), 3).isEmpty());
}

TEST_F(ProductWorkbookTest, ExportThenImportOfTheSameFileChangesNothing) {
    const QString before = snapshot();
    // The file read back holds text in all its cells, so prices, keys and flags must survive the
    // way from database to text and back without counting as a change.
    const WorkbookImportResult result = imported(rewritten(exported()));
    ASSERT_TRUE(result.done) << result.error.toStdString();
    EXPECT_EQ(result.changed, 0);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.faulty, 0);
    EXPECT_TRUE(result.log.isEmpty()) << result.log.join(u'\n').toStdString();
    EXPECT_EQ(snapshot(), before);
}

// `column` is a place on the sheet and `column_` a name in the database. "AR" is a special case:
// the price is read from the product's stock row in RAKTARKESZLET, not from KAJA.
struct RowCase {
    const char* what;
    int column;  // on Cola's row
    const char* text;
    const char* column_;  // KAJA column expected, or "AR"
    const char* stored;
};

TEST_F(ProductWorkbookTest, ChangedRowsAreWrittenAndCounted) {
    // 360.00005 lies halfway between 360.0000 and 360.0001; the last kept digit, 0, is even, so it
    // stays 360.0000, where rounding half up would give 360.0001. For flags a small x counts as
    // true, but "t", the letter the database itself stores for true, counts as false.
    const RowCase cases[] = {
        {"name letter case", 1, "COLA", "MEGNEV", "COLA"},         {"barcode alone", 20, "5999111", "EAN", "5999111"},
        {"price, half to even", 2, "360.00005", "AR", "360.0000"}, {"flag x", 12, "x", "FELKESZTERMEK", "T"},
        {"flag t is false", 11, "t", "KESZTERMEK", "F"},           {"production post", 10, "2", "KAJAGYPOSZTAZON", "2"},
    };
    for (const RowCase& c : cases) {
        // Exported anew for each case, because the changes stay in the database: after the first
        // case the product is called COLA. With a fresh export only the cell under test differs
        // from what is stored.
        const xlsx::WorkbookContents book = exported();
        const int row = rowOfProduct(book.sheets[0], cola);
        const WorkbookImportResult result = imported(rewritten(
            book, [&](xlsx::WorkbookContents& b) { setCell(b, 0, row, c.column, QString::fromUtf8(c.text)); }));
        ASSERT_TRUE(result.done) << c.what << result.error.toStdString();
        EXPECT_EQ(result.changed, 1) << c.what;
        // ASSERT, not EXPECT, since the next lines index the first log entry.
        ASSERT_EQ(result.log.size(), 1) << c.what;
        EXPECT_TRUE(result.log[0].startsWith(QStringLiteral("%1 ").arg(cola))) << c.what;
        EXPECT_TRUE(result.log[0].endsWith(QStringLiteral(" MÓDOSÍTVA!"))) << c.what;
        const QString column = QString::fromLatin1(c.column_);
        const QVariant stored =
            column == u"AR"
                ? value(QStringLiteral("select AR from RAKTARKESZLET where KAJAAZON = %1 and RAKTARAZON = 1").arg(cola))
                : value(QStringLiteral("select %1 from KAJA where AZON = %2").arg(column).arg(cola));
        const QString text = column == u"AR" ? stored.value<db::Decimal>().toString() : stored.toString();
        EXPECT_EQ(text, QString::fromUtf8(c.stored)) << c.what;
    }
}

TEST_F(ProductWorkbookTest, NewAndFaultyRows) {
    const int noStock = product(QStringLiteral("Raktáron kívül"));
    // Without a stock row the product is exported with an empty price. Its row then counts as
    // faulty and is logged as HIBÁS, yet the import is done and the other rows go in, unlike an
    // unreadable cell, which refuses the whole file.
    exec(QStringLiteral("delete from RAKTARKESZLET where KAJAAZON = %1 and RAKTARAZON = 1").arg(noStock));
    xlsx::WorkbookContents book = exported();
    const int nextRow = book.sheets[0].lastRow() + 1;
    const qint64 before = generator();
    const WorkbookImportResult result = imported(rewritten(book, [&](xlsx::WorkbookContents& b) {
        const int colaRow = rowOfProduct(b.sheets[0], cola);
        // Both new rows start as copies of Cola's 21 columns, so their other cells hold values the
        // import accepts, and only the cells set below make them differ.
        for (int c = 0; c <= 20; ++c) {
            setCell(b, 0, nextRow, c, b.sheets[0].text(colaRow, c));
            setCell(b, 0, nextRow + 1, c, b.sheets[0].text(colaRow, c));
        }
        // Key 0 asks for a key from the generator, so the row is looked up below by its name and a
        // key above `before`. A key no product has, such as 777, is kept as it stands.
        setCell(b, 0, nextRow, 0, QStringLiteral("0"));
        setCell(b, 0, nextRow, 1, QStringLiteral("Új termék"));
        setCell(b, 0, nextRow + 1, 0, QStringLiteral("777"));
        setCell(b, 0, nextRow + 1, 1, QStringLiteral("Saját kulcs"));
        setCell(b, 0, nextRow + 1, 10, QStringLiteral("5"));
    }));
    ASSERT_TRUE(result.done) << result.error.toStdString();
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.faulty, 1);
    EXPECT_EQ(result.changed, 0);
    // The log repeats the key from the sheet, so a product added with key 0 is listed under 0 and
    // not under the key it was given.
    EXPECT_TRUE(result.log.contains(QStringLiteral("0 Új termék FELVÉVE!")));
    EXPECT_TRUE(result.log.contains(QStringLiteral("777 Saját kulcs FELVÉVE!")));
    EXPECT_TRUE(result.log.contains(QStringLiteral("%1 Raktáron kívül HIBÁS!").arg(noStock)));
    EXPECT_EQ(value(QStringLiteral("select count(*) from KAJA where MEGNEV = 'Új termék' and AZON > %1").arg(before)),
              1);
    // A new product takes production post 1 whatever the sheet holds.
    EXPECT_EQ(value(QStringLiteral("select KAJAGYPOSZTAZON from KAJA where AZON = 777")).toInt(), 1);
    // A new product gets a stock row with the sheet's price as well. The price is rescaled to no
    // decimals so that its text is "350" and not one with trailing zeros.
    EXPECT_EQ(value(QStringLiteral("select AR from RAKTARKESZLET where KAJAAZON = 777 and RAKTARAZON = 1"))
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              u"350");
    // The generator ends at or above every key.
    EXPECT_GE(generator(), 777);
}

// The rows end at the first without a key: an empty row, or a row whose column A is empty,
// and nothing under it is read.
TEST_F(ProductWorkbookTest, RowsBelowTheFirstEmptyKeyAreNotRead) {
    for (const bool wholeRowEmpty : {true, false}) {
        xlsx::WorkbookContents book = exported();
        const int last = book.sheets[0].lastRow();
        const int before = value(QStringLiteral("select count(*) from KAJA")).toInt();
        const WorkbookImportResult result = imported(rewritten(book, [&](xlsx::WorkbookContents& b) {
            // Row last + 1 is the gap: either missing from the file altogether, or holding a name
            // without a key. Row last + 2 has key 0, which asks for a new product, so it shows
            // whether reading went on past the gap.
            if (!wholeRowEmpty) setCell(b, 0, last + 1, 1, QStringLiteral("Kulcs nélkül"));
            setCell(b, 0, last + 2, 0, QStringLiteral("0"));
            setCell(b, 0, last + 2, 1, QStringLiteral("Hézag után"));
        }));
        ASSERT_TRUE(result.done) << result.error.toStdString();
        EXPECT_EQ(result.added, 0) << wholeRowEmpty;
        EXPECT_EQ(value(QStringLiteral("select count(*) from KAJA")).toInt(), before) << wholeRowEmpty;
    }
}

TEST_F(ProductWorkbookTest, LookupSheetsChangeFoundRowsAndAddTheOthers) {
    xlsx::WorkbookContents book = exported();
    const int groups = book.sheets[3].lastRow();
    const WorkbookImportResult result = imported(rewritten(book, [&](xlsx::WorkbookContents& b) {
        setCell(b, 3, 1, 1, QStringLiteral("Italok"));
        // Sheet 3 holds the product groups. The new row goes directly under the last one, so there
        // is no gap between them, and its key 0 asks for a new group.
        setCell(b, 3, groups + 1, 0, QStringLiteral("0"));
        setCell(b, 3, groups + 1, 1, QStringLiteral("Sütemények"));
    }));
    ASSERT_TRUE(result.done) << result.error.toStdString();
    EXPECT_EQ(
        value(QStringLiteral("select MEGNEV from KAJACSOP where AZON = %1").arg(book.sheets[3].text(1, 0))).toString(),
        u"Italok");
    EXPECT_EQ(value(QStringLiteral("select count(*) from KAJACSOP where MEGNEV = 'Sütemények'")).toInt(), 1);
}

// With column -1 the text goes to A1 of the product sheet, whatever `sheet` says. The expected
// messages count as the sheet does: the first data row is row 2, and column 4 is E.
struct FaultyCell {
    int sheet;
    int column;  // on the first data row; -1: A1
    const char* text;
    const char* named;  // what the message says
};

TEST_F(ProductWorkbookTest, AFaultyCellAnywhereWritesNothingAndNamesIt) {
    // Both A1 texts begin with a digit, so a check that stops after the leading number would let
    // them pass. The last two cases put the fault on later sheets, where it must still keep the
    // product sheet's rename from being written.
    const FaultyCell cases[] = {
        {0, 0, "abc", "„Termékek” lapon: 2. sor, A oszlop"},
        {0, 4, "1.5", "„Termékek” lapon: 2. sor, E oszlop"},
        {0, 2, "sok", "„Termékek” lapon: 2. sor, C oszlop"},
        {0, 20, "123456789012345", "„Termékek” lapon: 2. sor, U oszlop"},
        {0, -1, "1; drop table KAJA", "„Termékek” lapon: 1. sor, A oszlop"},
        {0, -1, "9 rdb$database", "„Termékek” lapon: 1. sor, A oszlop"},
        {3, 0, "x1", "„Termékcsoport” lapon: 2. sor, A oszlop"},
        {4, 0, "-", "„Gyártásposzt” lapon: 2. sor, A oszlop"},
    };
    for (const FaultyCell& c : cases) {
        xlsx::WorkbookContents book = exported();
        const QString before = snapshot();
        const WorkbookImportResult result = imported(rewritten(book, [&](xlsx::WorkbookContents& b) {
            setCell(b, 0, 1, 1, QStringLiteral("Átnevezve"));  // would be written if the check came late
            setCell(b, 3, 1, 1, QStringLiteral("Átnevezve"));
            if (c.column < 0)
                setCell(b, 0, 0, 0, QString::fromUtf8(c.text));
            else
                setCell(b, c.sheet, 1, c.column, QString::fromUtf8(c.text));
        }));
        EXPECT_FALSE(result.done) << c.text;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.named))) << c.text << " " << result.error.toStdString();
        EXPECT_EQ(snapshot(), before) << c.text;
        // The two products are those from SetUp. That the select runs at all also shows that KAJA
        // is still there after the A1 texts.
        EXPECT_EQ(value(QStringLiteral("select count(*) from KAJA")).toInt(), 2) << c.text;
    }
}

TEST_F(ProductWorkbookTest, AFileThatIsNoWorkbookOrLacksSheetsWritesNothing) {
    EXPECT_EQ(imported(QString()).error, kWorkbookCannotOpen);
    QFile junk(dir.filePath(QStringLiteral("nem.xlsx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("nem munkafüzet");
    // Closed before the import so that the text is on disk and the file is refused for its
    // content.
    junk.close();
    EXPECT_TRUE(imported(junk.fileName()).error.startsWith(kWorkbookCannotOpen));
    xlsx::WorkbookContents book = exported();
    // Drops the last sheet, the production posts. The four that remain are as exported, so the
    // missing sheet is the only reason for the refusal, and the message must say that five are
    // needed.
    book.sheets.resize(4);
    const WorkbookImportResult short4 = imported(rewritten(book));
    EXPECT_FALSE(short4.done);
    EXPECT_TRUE(short4.error.contains(QStringLiteral("öt lap")));
}

TEST_F(ProductWorkbookTest, TheGeneratorNeverGoesDown) {
    const qint64 start = generator();
    struct Case {
        qint64 a1;
        qint64 expected;
    };
    // The cases build on each other, because the generator keeps its value between imports. 0 and
    // start - 1 leave it alone, start + 50 raises it, and 10 then lies below it and can't bring it
    // back.
    for (const Case& c : {Case{0, start}, Case{start - 1, start}, Case{start + 50, start + 50}, Case{10, start + 50}}) {
        const WorkbookImportResult result = imported(
            rewritten(exported(), [&](xlsx::WorkbookContents& b) { setCell(b, 0, 0, 0, QString::number(c.a1)); }));
        ASSERT_TRUE(result.done) << result.error.toStdString();
        EXPECT_EQ(generator(), c.expected) << c.a1;
    }
    // Below the highest key the generator rises to it.
    exec(QStringLiteral("insert into KAJA (AZON, MEGNEV, AKTIV) values (%1, 'Kézi', 'T')").arg(start + 500));
    // The import gets A1 just as the export wrote it, so it is the inserted product's key, start +
    // 500, that the generator has to reach.
    ASSERT_TRUE(imported(rewritten(exported())).done);
    EXPECT_EQ(generator(), start + 500);
}

}  // namespace

namespace {

// The window: the mode decides the action button and whether the file row shows; an import
// chosen through "..." fills the log and the counters; a faulty file is refused whole.
TEST_F(ProductWorkbookTest, TheWindowImportsTheChosenFileAndShowsItsCounters) {
    TKajaimport window(*dm);
    // The file is made before the window opens. It differs from the database in Cola's name alone,
    // hence the counter of 1 and the single log line expected below.
    const QString good = rewritten(exported(), [&](xlsx::WorkbookContents& b) {
        setCell(b, 0, rowOfProduct(b.sheets[0], cola), 1, QStringLiteral("Cola Zero"));
    });
    // showImportExport holds the test until the window closes, so the second function does the
    // clicking meanwhile. Its last click, on the exit button, lets the first one return; without
    // it the test would hang.
    whileModal([&] { window.showImportExport(1, anna); },
               [&] {
                   auto* run = widget<QPushButton>(kWorkbookRun, &window);
                   widget<QRadioButton>(kWorkbookExportAll, &window)->click();
                   EXPECT_EQ(run->text(), u"Export");
                   EXPECT_FALSE(widget<QLineEdit>(kWorkbookFile, &window)->isVisible());
                   widget<QRadioButton>(kWorkbookImport, &window)->click();
                   EXPECT_EQ(run->text(), u"Import");

                   // Must come before the click: the "..." button asks for a file at once, and
                   // this name is the answer it gets in place of a user's choice.
                   ui::FileDialogs::setNextFileName(good);
                   click(kWorkbookChooseFile, &window);
                   EXPECT_EQ(widget<QLineEdit>(kWorkbookFile, &window)->text(), good);
                   // Forgets the messages shown so far, so the list compared after the run holds
                   // only what the import itself showed.
                   ui::Messages::clearShown();
                   click(kWorkbookRun, &window);
                   EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Kész!")});
                   EXPECT_EQ(widget<QLabel>(kWorkbookChanged, &window)->text(), u"1");
                   EXPECT_EQ(widget<QPlainTextEdit>(kWorkbookLog, &window)->toPlainText(),
                             QStringLiteral("%1 Cola Zero MÓDOSÍTVA!").arg(cola));
                   EXPECT_TRUE(run->isEnabled());
                   click(kWorkbookExit, &window);
               });
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
