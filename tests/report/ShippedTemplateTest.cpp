/*
 * Prints receipts and till rolls from small models, with the data sources, texts and row handler
 * set up in the test, and checks what comes out. The steps are the same throughout: load the
 * template, hand over the sources, fill the texts, then prepare with a fixed time. The result is
 * judged by the text read back from its PDF, by its draw items, or by its pixels against a stored
 * picture. Sources are passed to the report as plain pointers, so the models and sources in each
 * test must outlive the report's use of them.
 */
#include "ReportTestUtil.h"

#include "report/Report.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>

using namespace report;
using namespace reporttest;

namespace {

// Fixed so that the printed time and the reference picture come out the same on each run; the cash
// receipt shows it as 2024.05.06. 14:03:00.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 0));

std::unique_ptr<QStandardItemModel> sellerModel() {
    return makeModel(
        {"NEV", "CIM", "TEL", "WEB", "NAPIJEGYLOGOKEP"},
        {{"Vízpart Sport Kft.", "1117 Budapest, Őrház utca 12.", "+36 1 234 5678", "www.example.hu", logoPng()}});
}

// The order of the members matters. The models come first because the sources take their pointers
// while being built, and the report comes last so that it is destroyed before the sources it was
// given.
struct CashReceipt {
    std::unique_ptr<QStandardItemModel> ledgerModel = makeModel(
        {"AZON", "EGYEBMEGNEV", "OSSZEG"}, {{41, "Váltópénz", 5000.0}, {42, "Befizetés főkasszába", 20000.0}});
    std::unique_ptr<QStandardItemModel> seller = sellerModel();
    ModelDataSource ledger{QStringLiteral("frxDBTTorzs"), ledgerModel.get()};
    ModelDataSource elado{QStringLiteral("frxDBElado"), seller.get()};
    Report report;

    CashReceipt() {
        QString error;
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(report.load(QStringLiteral(":/reports/egyeb_befizetes.xml"), &error)) << error.toStdString();
        // Row 1 is the second entry, number 42. With the current row alone printed, entry 41 must
        // not show up although it is in the model.
        ledger.setCurrentRow(1);
        ledger.setCurrentRowOnly(true);
        report.setDataSource(&ledger);
        report.setDataSource(&elado);
        report.setText(QStringLiteral("Memo16"), QStringLiteral("Kovács Éva"));
        report.setText(QStringLiteral("Memo2"), QStringLiteral("Kovács Éva"));
        report.setText(QStringLiteral("Memo32"), QStringLiteral("Készpénz"));
        report.setText(QStringLiteral("Memo30"), QStringLiteral("KASSZA BETÉT"));
        report.setText(QStringLiteral("Memo6"), QStringLiteral("2024.05.06."));
        report.setText(QStringLiteral("Memo10"), QStringLiteral("Uszoda recepció"));
    }
};

TEST(ShippedTemplates, CashReceiptPrintsTheCurrentEntryOnly) {
    CashReceipt receipt;
    const PreparedReport p = receipt.report.prepare(kNow);
    // Read after prepare, so that warnings raised while the bands are filled are seen too.
    EXPECT_TRUE(receipt.report.warnings().isEmpty()) << receipt.report.warnings().join(u'\n').toStdString();
    const QString text = compact(pdfText(p));
    // The entry's name wraps in its column, so the PDF text has the quantity and the amounts of
    // the first line between its two halves: "Befizetés 1 20000 20000 főkasszába". Both sides are
    // compacted, which makes the gaps between columns irrelevant.
    for (const char* expected :
         {"1117 Budapest, Őrház utca 12.", "KASSZA BETÉT", "Sorszám : 42", "Dátum : 2024.05.06.", "Készpénz",
          "Uszoda recepció", "Befizetés 1 20000 20000 főkasszába", "Összesen : 20000", "Kezelő : Kovács Éva", "Aláírás",
          "2024.05.06. 14:03:00 Kovács Éva"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Váltópénz")));
}

// Fraction of pixels whose colour differs clearly; antialiasing noise stays under the threshold.
double differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            // The channel that differs most decides: a grey of 200 against 255 is 55 apart and
            // passes, black against white is 255 apart and counts.
            if (std::max(
                    {std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())}) > 64)
                ++differing;
        }
    return double(differing) / (a.width() * a.height());
}

// The 80 mm receipt as a thermal printer of 203 dpi gets it, against the reviewed picture.
TEST(ShippedTemplates, CashReceiptLooksLikeTheReviewedReference) {
    CashReceipt receipt;
    const QImage actual = receipt.report.prepare(kNow).toImage(0, 203).convertToFormat(QImage::Format_RGB32);
    // With this variable set to a folder, the new picture is saved there before the comparison, so
    // a changed layout can be looked at and taken over as the reference even though the test then
    // fails.
    const QByteArray writeTo = qgetenv("CLUB_REPORT_WRITE_REFERENCE");
    if (!writeTo.isEmpty())
        actual.save(QDir(QString::fromLocal8Bit(writeTo)).filePath(QStringLiteral("egyeb_befizetes_ref.png")));

    const QImage reference =
        QImage(QStringLiteral(":/testdata/egyeb_befizetes_ref.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    // Fatal, because the comparison below relies on equal sizes.
    ASSERT_EQ(actual.size(), reference.size());
    const double differing = differingPixels(actual, reference);
    // At most 2 pixels in 1000 may differ. The picture is kept just when the test is about to
    // fail, and the message below gives its path.
    if (differing > 0.002) actual.save(QDir::temp().filePath(QStringLiteral("egyeb_befizetes_actual.png")));
    EXPECT_LE(differing, 0.002) << "see "
                                << QDir::temp().filePath(QStringLiteral("egyeb_befizetes_actual.png")).toStdString();
}

// The till report rolls with the row handler the till window installs: headings bold and
// larger, a heading without quantity prints its name only.
class TillRoll : public ::testing::TestWithParam<const char*> {};

TEST_P(TillRoll, PrintsRowsAndFilledFooter) {
    // The rows cover the three cases of the handler below: a heading without quantity, two plain
    // items, and a total that has VASMODAZON 0 like a heading but a quantity of 15.
    auto rows = makeModel(
        {"MEGNEV", "MENNYISEG", "OSSZEG", "VASMODAZON"},
        {{"BÉRLETEK", 0, 0, 0}, {"Havi bérlet", 3, 45000, 1}, {"Napijegy", 12, 30000, 1}, {"Összesen", 15, 75000, 0}});
    auto seller = sellerModel();
    ModelDataSource kassza(QStringLiteral("frxDBKassza"), rows.get());
    ModelDataSource elado(QStringLiteral("frxDBElado"), seller.get());
    Report r;
    ASSERT_TRUE(r.load(QString::fromLatin1(GetParam())));
    r.setDataSource(&kassza);
    r.setDataSource(&elado);
    const std::pair<const char*, const char*> fills[] = {
        {"Memo16", "Kovács Éva"}, {"Memo32", "Készpénz"}, {"Memo6", "2024.05.01."}, {"Memo7", "2024.05.06."},
        {"Memo21", "75000"},      {"Memo27", "20000"},    {"Memo28", "95000"},      {"Memo26", "0"},
        {"Memo12", "Uszoda"},     {"Memo2", "Összes"}};
    // A name the template does not have makes setText return false, so an object renamed in one of
    // the two rolls is caught here.
    for (const auto& [name, value] : fills)
        EXPECT_TRUE(r.setText(QString::fromLatin1(name), QString::fromUtf8(value))) << name;
    // Runs before the band is printed for a row, so rep.value gives that row's cells and changes
    // to the objects take effect on it.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](Report& rep) {
        const bool heading = rep.value(QStringLiteral("frxDBKassza"), QStringLiteral("VASMODAZON")).toInt() == 0;
        const bool noQuantity = rep.value(QStringLiteral("frxDBKassza"), QStringLiteral("MENNYISEG")).toInt() == 0;
        for (const char* name : {"MemoNev", "MemoUres", "MemoMenny", "MemoOsszeg"}) {
            ReportObject* o = rep.object(QString::fromLatin1(name));
            // Bold, size and visibility are set for both cases, so that a plain row does not keep
            // what a heading left behind.
            o->font.bold = heading;
            o->font.size = heading ? 12 : 10;
            // For "BÉRLETEK" both flags are true and just MemoNev stays visible. For "Összesen"
            // noQuantity is false, so its four objects print, bold and at size 12.
            o->visible = !(heading && noQuantity) || o->name == u"MemoNev";
        }
    });
    const PreparedReport p = r.prepare(kNow);
    EXPECT_TRUE(r.warnings().isEmpty()) << r.warnings().join(u'\n').toStdString();
    ASSERT_EQ(p.pageCount(), 1);
    const QString lines = squeeze(pdfText(p));
    const QString text = compact(lines);
    for (const char* expected : {"KASSZA", "Uszoda Készpénz", "Kezelö : Összes", "Idöszak : 2024.05.01. - 2024.05.06.",
                                 "Havi bérlet 3 45000", "Napijegy 12 30000", "Összesen 15 75000", "Összesen : 75000",
                                 "Kassza nyitó : 20000", "Kassza záró : 95000", "Eltérés : 0", "Kovács Éva"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << lines.toStdString();
    // Needs the squeezed text, where line ends are kept: nothing but blanks may follow the heading
    // on its line, so a printed 0 would break the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("BÉRLETEK *\\n")).match(lines).hasMatch()) << lines.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rolls, TillRoll,
                         ::testing::Values(":/reports/kassza_blokk80.xml", ":/reports/kassza_blokk56.xml"),
                         [](const auto& info) {
                             // The parameter is a resource path, whose slashes and dots are not
                             // allowed in a test name.
                             return QString::fromLatin1(info.param).contains(u"80") ? std::string("Roll80")
                                                                                    : std::string("Roll56");
                         });

TEST(ShippedTemplates, EntryReceiptCarriesThePassCode) {
    auto passes = makeModel({"NEV", "EAN"}, {{"Kiss Anna", "1234567"}, {"Nagy Béla", "7654321"}});
    auto seller = sellerModel();
    ModelDataSource pass(QStringLiteral("frxDBBTorzsQuery1"), passes.get());
    // Selects the second member, so the name and the code expected below are those of Nagy Béla.
    pass.setCurrentRow(1);
    ModelDataSource elado(QStringLiteral("frxDBElado"), seller.get());
    Report r;
    ASSERT_TRUE(r.load(QStringLiteral(":/reports/belepes_blokk.xml")));
    r.setDataSource(&pass);
    r.setDataSource(&elado);
    r.setText(QStringLiteral("Memo16"), QStringLiteral("Kovács Éva"));
    const PreparedReport p = r.prepare(kNow);
    EXPECT_TRUE(r.warnings().isEmpty()) << r.warnings().join(u'\n').toStdString();
    EXPECT_NEAR(p.pages[0].size.height(), 125, 0.01);  // the minimum length of this receipt
    const auto barcode = std::find_if(p.pages[0].items.begin(), p.pages[0].items.end(),
                                      [](const DrawItem& i) { return i.kind == ObjectKind::Barcode; });
    // Fatal, since the iterator is dereferenced next.
    ASSERT_NE(barcode, p.pages[0].items.end());
    ASSERT_TRUE(barcode->barcode.has_value());
    // Checks the value given to the barcode itself; the PDF text below can show just the readable
    // digits.
    EXPECT_EQ(barcode->barcode->text, QStringLiteral("7654321"));
    const QString text = compact(pdfText(p));
    for (const char* expected : {"Nagy Béla", "7654321", "(7654321)", "www.example.hu", "Kovács Éva"})
        EXPECT_TRUE(text.contains(compact(QString::fromUtf8(expected)))) << expected << "\n" << text.toStdString();
}

}  // namespace
