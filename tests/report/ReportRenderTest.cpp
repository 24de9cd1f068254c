/*
 * Runs report templates from XML to finished pages and checks what was printed. The usual path is
 * fromXml, then setDataSource with a model wrapped under the name that the template uses, then
 * optional changes by object name, then prepare, which gives a PreparedReport. That result is
 * examined as PDF text, as draw items with positions in millimetres, or as an image. Models and
 * sources are locals that the report refers to, so they are declared ahead of it and outlive it.
 */
#include "ReportTestUtil.h"

#include "report/Report.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QItemSelectionModel>
#include <QRegularExpression>

using namespace report;
using namespace reporttest;

namespace {

// A fixed clock keeps the output the same on each run.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 0));

// A template that does not parse fails the test with the parser's message, but the test goes on
// with an empty template, so no empty optional is dereferenced.
Report fromXml(const char* xml) {
    QString error;
    auto t = ReportTemplate::parse(xml, &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    return Report(t.value_or(ReportTemplate{}));
}

// Shared by many tests, which rely on its names and sizes. Memo16 is empty so that code can fill
// it, Memo3 and Memo4 show the two ways to write a field, with and without quotes, and Header1 has
// repeat set so that it comes back on each page. The page is just 60 mm high, so a handful of 5 mm
// rows is enough to force a break.
const char* kListXml = R"(<report name="List" title="Lista">
  <page width="100" height="60" margins="5" size="9"/>
  <pageHeader name="PageHeader1" height="6"><text name="Memo1" w="90" h="5">Fej [Page]/[Pages]</text></pageHeader>
  <data name="MasterData1" dataset="frxDBTagok" height="5">
    <header name="Header1" height="5" repeat="1"><text name="Memo9" w="90" h="5" bold="1">NEV OSSZEG</text></header>
    <text name="Memo2" w="10" h="5">[Line#].</text>
    <text name="Memo3" x="10" w="50" h="5">[frxDBTagok.NEV]</text>
    <text name="Memo4" x="60" w="30" h="5" align="right" format="#,##0 Ft">[frxDBTagok."OSSZEG"]</text>
    <footer name="Footer1" height="5"><text name="Memo5" w="90" h="5">Vége</text></footer>
  </data>
  <pageFooter name="PageFooter1" height="5"><text name="Memo16" w="90" h="5"/></pageFooter>
</report>)";

TEST(ReportRender, NamedObjectsFilledByCodePrintAsGiven) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1500}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    // The text contains something that looks like a field on purpose; if it were evaluated, the
    // member's name would appear in its place.
    ASSERT_TRUE(r.setText(QStringLiteral("Memo16"), QStringLiteral("Kezelő: [frxDBTagok.NEV] Nagy Péter")));
    const QString text = pdfText(r.prepare(kNow));
    // Text from code is not evaluated: brackets in a name or a note stay as typed.
    EXPECT_TRUE(text.contains(QStringLiteral("Kezelő: [frxDBTagok.NEV] Nagy Péter"))) << text.toStdString();
    EXPECT_TRUE(r.warnings().isEmpty()) << r.warnings().join(u'\n').toStdString();
}

TEST(ReportRender, UnknownNamesAreReportedNotIgnored) {
    Report r = fromXml(kListXml);
    EXPECT_FALSE(r.setText(QStringLiteral("Memo99"), QStringLiteral("x")));
    EXPECT_FALSE(r.setBandVisible(QStringLiteral("MasterData9"), false));
    r.prepare(kNow);  // no source for frxDBTagok
    // One warning for each refused name and one for the missing source. The first two were raised
    // before prepare, so prepare must not clear them.
    EXPECT_EQ(r.warnings().size(), 3) << r.warnings().join(u'\n').toStdString();
}

TEST(ReportRender, DataBandRepeatsPerRowWithHeaderAndFooter) {
    // The amounts try the format #,##0 Ft: 1500 gets a thousands gap, 23000.5 is rounded up to 23
    // 001, and -700 keeps its sign without a gap.
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1500}, {"Nagy Béla", 23000.5}, {"Őry Űrsula", -700}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    const QString text = squeeze(pdfText(r.prepare(kNow)));
    // Header and footer stand once around the rows, not around each one, and Line# counts from 1.
    const QRegularExpression order(
        QStringLiteral("NEV OSSZEG\\s+1\\. Kiss Anna 1 500 Ft\\s+2\\. Nagy Béla 23 001 Ft\\s+"
                       "3\\. Őry Űrsula -700 Ft\\s+Vége"));
    EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
}

TEST(ReportRender, CurrentRowOnlySourcePrintsOneRow) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1}, {"Nagy Béla", 2}, {"Tóth Csaba", 3}});
    QItemSelectionModel selection(model.get());
    // Row 1 is the middle one, so printing the first row or the last one by mistake would be
    // noticed. NoUpdate moves the current index without selecting anything, which shows that the
    // current row counts and not the selection.
    selection.setCurrentIndex(model->index(1, 0), QItemSelectionModel::NoUpdate);
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get(), &selection);
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    {
        // Limits the source to its current row for this block and lifts the limit when the block
        // ends. The checks after it confirm that, and that the same report can be prepared again
        // with its full data.
        CurrentRowOnlyScope scope(tagok);
        const QString text = pdfText(r.prepare(kNow));
        EXPECT_TRUE(text.contains(QStringLiteral("Nagy Béla")));
        EXPECT_FALSE(text.contains(QStringLiteral("Kiss Anna")));
        EXPECT_FALSE(text.contains(QStringLiteral("Tóth Csaba")));
    }
    EXPECT_FALSE(tagok.currentRowOnly());
    EXPECT_TRUE(pdfText(r.prepare(kNow)).contains(QStringLiteral("Tóth Csaba")));
}

// With no row to print, the band's own header and footer stay away as well, so the page does not
// show column titles over nothing.
TEST(ReportRender, CurrentRowOnlyWithoutCurrentRowPrintsNoRow) {
    auto model = makeModel({"NEV", "OSSZEG"}, {});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    tagok.setCurrentRowOnly(true);
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    const QString text = pdfText(r.prepare(kNow));
    EXPECT_FALSE(text.contains(QStringLiteral("NEV OSSZEG")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vége")));
}

TEST(ReportRender, HungarianAccentedLettersPrint) {
    Report r = fromXml(R"(<report><page width="120" height="40"/>
        <title height="10"><text name="Memo1" w="100" h="6">ő ű Ő Ű á é í ó ö ú ü Á É Í Ó Ö Ú Ü</text>
        <text name="Memo2" y="5" w="100" h="6" bold="1">Árvíztűrő tükörfúrógép</text></title></report>)");
    // The expected strings have no blanks, because the gaps that text extraction finds between
    // letters are not what is tested. The second line is bold, so the bold face has to have these
    // letters too.
    const QString text = compact(pdfText(r.prepare(kNow)));
    EXPECT_TRUE(text.contains(QStringLiteral("őűŐŰáéíóöúüÁÉÍÓÖÚÜ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Árvíztűrőtükörfúrógép"))) << text.toStdString();
}

TEST(ReportRender, PagesBreakWithHeadersFootersAndPageCount) {
    QList<QVariantList> rows;
    // Zero padding gives each row a text of equal length, such as "Tag 07". Twenty rows of 5 mm
    // need 100 mm and cannot fit on a 60 mm page.
    for (int i = 1; i <= 20; ++i) rows.append({QStringLiteral("Tag %1").arg(i, 2, 10, QChar(u'0')), i});
    auto model = makeModel({"NEV", "OSSZEG"}, rows);
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    r.setText(QStringLiteral("Memo16"), QStringLiteral("Lábléc"));
    const PreparedReport prepared = r.prepare(kNow);
    ASSERT_GT(prepared.pageCount(), 1);
    const QStringList pages = pdfText(prepared).split(u'\f', Qt::SkipEmptyParts);
    // Guards the indexing below: fewer pieces of text than pages would read past the end of the
    // list.
    ASSERT_GE(pages.size(), prepared.pageCount());
    int printedRows = 0;
    for (int p = 0; p < prepared.pageCount(); ++p) {
        const QString& page = pages[p];
        // The total is expected on the first page already, although it is known only when the last
        // page has been laid out.
        EXPECT_TRUE(page.contains(QStringLiteral("Fej %1/%2").arg(p + 1).arg(prepared.pageCount()))) << p;
        EXPECT_TRUE(page.contains(QStringLiteral("NEV OSSZEG"))) << "header repeated on page " << p;
        EXPECT_TRUE(page.contains(QStringLiteral("Lábléc"))) << p;
        printedRows += int(page.count(QStringLiteral("Tag ")));
    }
    EXPECT_EQ(printedRows, 20);
    // The row number runs on across page breaks and does not start again on each page.
    EXPECT_TRUE(squeeze(pages[prepared.pageCount() - 1]).contains(QStringLiteral("20. Tag 20")));
}

// The inner band goes through its whole source again for each outer row, so that source has to be
// rewound each time. Nothing links the two sources, hence both lines appear under SZ-1 and again
// under SZ-2.
TEST(ReportRender, NestedDataBandPrintsAfterEachMasterRow) {
    auto heads = makeModel({"SORSZAM"}, {{"SZ-1"}, {"SZ-2"}});
    auto lines = makeModel({"MEGNEV"}, {{"Bérlet"}, {"Napijegy"}});
    ModelDataSource head(QStringLiteral("frxDBDataset1"), heads.get());
    ModelDataSource line(QStringLiteral("frxDBDataset2"), lines.get());
    Report r = fromXml(R"(<report><page width="100" height="100"/>
        <data name="MasterData1" dataset="frxDBDataset1" height="5"><text name="M1" w="50" h="5">[frxDBDataset1.SORSZAM]</text>
          <data name="DetailData1" dataset="frxDBDataset2" height="5"><text name="M2" x="10" w="50" h="5">- [frxDBDataset2.MEGNEV]</text></data>
        </data></report>)");
    r.setDataSource(&head);
    r.setDataSource(&line);
    const QString text = squeeze(pdfText(r.prepare(kNow)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("SZ-1\\s+- Bérlet\\s+- Napijegy\\s+SZ-2\\s+- Bérlet\\s+- Napijegy"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST(ReportRender, HiddenBandsAndObjectsDoNotPrint) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    r.setVisible(QStringLiteral("Memo4"), false);
    QString text = pdfText(r.prepare(kNow));
    EXPECT_TRUE(text.contains(QStringLiteral("Kiss Anna")));
    EXPECT_FALSE(text.contains(QStringLiteral("1 Ft")));
    // Hiding a data band takes its nested footer with it. The report is the one already prepared
    // above, so visibility can be changed between two runs.
    r.setBandVisible(QStringLiteral("MasterData1"), false);
    text = pdfText(r.prepare(kNow));
    EXPECT_FALSE(text.contains(QStringLiteral("Kiss Anna")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vége")));
}

TEST(ReportRender, FormatSetByCodeAppliesToFieldValues) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1234.5}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    // Replaces the format given in the template. The pattern uses a comma and a point, while the
    // output follows Hungarian habit: 1234.5 prints as 1 234,50 €.
    r.setFormat(QStringLiteral("Memo4"), QStringLiteral("#,##0.00 €"));
    EXPECT_TRUE(pdfText(r.prepare(kNow)).contains(QStringLiteral("1 234,50 €")));
}

TEST(ReportRender, RowHandlerSeesEachRow) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 0}, {"Nagy Béla", 5}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kListXml);
    r.setDataSource(&tagok);
    // As the till report does: a zero amount prints the name only.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](Report& rep) {
        // Sets visibility both ways, because it stays as it was left. If the handler just hid the
        // memo at zero, the second row's amount of 5 would be missing as well.
        rep.setVisible(QStringLiteral("Memo4"),
                       rep.value(QStringLiteral("frxDBTagok"), QStringLiteral("OSSZEG")).toInt() != 0);
    });
    const QString text = pdfText(r.prepare(kNow));
    EXPECT_FALSE(text.contains(QStringLiteral("0 Ft")));
    EXPECT_TRUE(text.contains(QStringLiteral("5 Ft")));
}

// A roll page has no height in the template; it comes from the content. The stretch attribute lets
// the text, and with it the row, grow beyond 5 mm.
const char* kRollXml = R"(<report><page width="72" roll="1" margins="2"/>
  <data name="MasterData1" dataset="frxDBTagok" height="5"><text name="M1" w="68" h="5" stretch="1">[frxDBTagok.NEV]</text></data>
  <pageFooter name="PF" height="5"><text name="M2" w="68" h="5">Vége</text></pageFooter></report>)";

TEST(ReportRender, RollPageIsAsLongAsItsContent) {
    auto few = makeModel({"NEV"}, {{"a"}, {"b"}});
    QList<QVariantList> manyRows;
    for (int i = 0; i < 40; ++i) manyRows.append({QStringLiteral("sor %1").arg(i)});
    auto many = makeModel({"NEV"}, manyRows);

    ModelDataSource fewSource(QStringLiteral("frxDBTagok"), few.get());
    Report r1 = fromXml(kRollXml);
    r1.setDataSource(&fewSource);
    const PreparedReport shortRoll = r1.prepare(kNow);
    ModelDataSource manySource(QStringLiteral("frxDBTagok"), many.get());
    Report r2 = fromXml(kRollXml);
    r2.setDataSource(&manySource);
    const PreparedReport longRoll = r2.prepare(kNow);

    ASSERT_EQ(shortRoll.pageCount(), 1);
    ASSERT_EQ(longRoll.pageCount(), 1);
    // Top margin, two rows, footer and bottom margin: 2 + 10 + 5 + 2 = 19 mm. With forty rows it
    // is 209 mm, still on a single page.
    EXPECT_NEAR(shortRoll.pages[0].size.height(), 2 + 2 * 5 + 5 + 2, 0.01);
    EXPECT_NEAR(longRoll.pages[0].size.height(), 2 + 40 * 5 + 5 + 2, 0.01);
    const QSizeF pdf = pdfPageSizeMm(longRoll);
    // The tolerance is wider here because PDF sizes are counted in points, about 0.35 mm each.
    EXPECT_NEAR(pdf.width(), 72, 0.5);
    EXPECT_NEAR(pdf.height(), 209, 0.5);
    EXPECT_TRUE(pdfText(longRoll).contains(QStringLiteral("sor 39")));
}

// The sheet must keep 297 by 210 and not be turned into an upright page with the sides swapped.
TEST(ReportRender, WidePageIsWrittenAsALandscapeSheet) {
    Report r = fromXml(
        R"(<report><page width="297" height="210"/><title height="10"><text name="M1" w="50" h="5">Fekvő</text></title></report>)");
    const QSizeF size = pdfPageSizeMm(r.prepare(kNow));
    EXPECT_NEAR(size.width(), 297, 0.5);
    EXPECT_NEAR(size.height(), 210, 0.5);
}

// The lower margin begins at 55 mm and the title ends at 47, leaving 8 mm. The 5 mm header would
// fit there alone, but header and first row need 10, so both have to move; otherwise the titles
// would stand at the foot of a page with no row under them.
TEST(ReportRender, HeaderMovesToTheNextPageWithItsFirstRow) {
    auto model = makeModel({"NEV", "OSSZEG"}, {{"Kiss Anna", 1}});
    ModelDataSource tagok(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(R"(<report><page width="100" height="60" margins="5"/>
        <title height="42"><text name="M0" w="50" h="5">Cím</text></title>
        <data name="MasterData1" dataset="frxDBTagok" height="5">
          <header name="Header1" height="5"><text name="M1" w="50" h="5">Fejléc</text></header>
          <text name="M2" w="50" h="5">[frxDBTagok.NEV]</text></data></report>)");
    r.setDataSource(&tagok);
    const QStringList pages = pdfText(r.prepare(kNow)).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Fejléc")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Fejléc")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Kiss Anna")));
}

TEST(ReportRender, StretchingTextGrowsItsBand) {
    auto model = makeModel({"NEV"}, {{QStringLiteral("Nagyon hosszú termék megnevezés, ami a 72 mm széles blokkon "
                                                     "több sorba tördelődik és a sávot megnöveli")},
                                     {"rövid"}});
    ModelDataSource source(QStringLiteral("frxDBTagok"), model.get());
    Report r = fromXml(kRollXml);
    r.setDataSource(&source);
    const PreparedReport p = r.prepare(kNow);
    // Two rows and the page footer, in the order they were laid out; the indexes below rely on
    // that order.
    ASSERT_EQ(p.pages[0].items.size(), 3u);
    const QRectF first = p.pages[0].items[0].rect;
    const QRectF second = p.pages[0].items[1].rect;
    EXPECT_GT(first.height(), 9);  // at least two lines
    // The second row has to start below the grown first one and not at its planned 5 mm. The small
    // allowance covers rounding.
    EXPECT_GE(second.top(), first.bottom() - 0.01);
    const QString text = squeeze(pdfText(p));
    // This is the last word of the long text, so finding it shows that the end was not cut off.
    EXPECT_TRUE(text.contains(QStringLiteral("megnöveli"))) << text.toStdString();
}

// Set A has no lowercase letters, so abc123 cannot be drawn as bars. The report still prints, with
// the plain text in place of the symbol and one warning for the caller.
TEST(ReportRender, BarcodeThatCannotBeEncodedPrintsItsText) {
    auto model = makeModel({"EAN"}, {{"abc123"}});
    ModelDataSource source(QStringLiteral("frxDBBTorzsQuery1"), model.get());
    source.setCurrentRow(0);
    Report r = fromXml(R"(<report><page width="72" roll="1"/>
        <title height="20"><barcode name="BarCode1" type="code128a" w="60" h="15" field="frxDBBTorzsQuery1.EAN"/></title></report>)");
    r.setDataSource(&source);
    const PreparedReport p = r.prepare(kNow);
    EXPECT_TRUE(pdfText(p).contains(QStringLiteral("abc123")));
    EXPECT_EQ(r.warnings().size(), 1);
}

TEST(ReportRender, PictureFromBlobField) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps colours exactly, which the pixel comparison at the end needs. The bytes must be
    // complete before the model is built from them.
    logo.save(&buffer, "PNG");
    auto model = makeModel({"NAPIJEGYLOGOKEP"}, {{png}});
    ModelDataSource elado(QStringLiteral("frxDBElado"), model.get());
    // The picture box is 40 by 20 mm, the same proportions as the 40 by 20 pixel image, so the red
    // fills it without a border.
    Report r = fromXml(R"(<report><page width="50" height="30" margins="0"/>
        <title height="20"><picture name="Picture1" w="40" h="20" field="frxDBElado.NAPIJEGYLOGOKEP"/></title></report>)");
    r.setDataSource(&elado);
    const QImage image = r.prepare(kNow).toImage(0, 254);  // 10 dots per mm
    // At that scale the page is 500 by 300 pixels and the picture covers 400 by 200 from the
    // corner. The first point is its centre; the second lies to the right of it and below, on bare
    // paper.
    EXPECT_EQ(image.pixelColor(200, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(450, 250), QColor(Qt::white));
}

}  // namespace
