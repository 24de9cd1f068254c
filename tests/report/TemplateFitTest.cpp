// Every shipped template printed from club-like data (the demo club's seller, products and
// members, three rows per list) and read back from the PDF word by word: a word that leaves
// its page, its band or its text box was cut on paper, two words on top of each other are
// unreadable.
#include "ReportTestUtil.h"

#include "report/Report.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

using namespace report;

namespace {

const QDateTime kNow(QDate(2026, 12, 15), QTime(14, 3, 27));
// Used in two ways: a box may stick out of its surroundings by this much, and two boxes must share
// more than this in both directions to count as overlapping.
constexpr double kTolerance = 0.15;  // mm: rounding of the PDF's glyph boxes

// Compares whole names, unlike the contains tests in demoValue: "IDO" here does not match
// "FIZETESIHATARIDO".
bool any(const QString& field, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (field == QLatin1String(n)) return true;
    return false;
}

// Values as long as the demo club's: its seller, address and tax number, its products and members.
QVariant demoValue(const QString& dataset, const QString& field, int row) {
    // The texts in these two lists are repeated in longestValue, which recognises them to put
    // longer ones in their place. A text changed here alone would silently keep its short form
    // there.
    static const QStringList products{QStringLiteral("Izotóniás ital 0,5 l"), QStringLiteral("Fehérjeszelet"),
                                      QStringLiteral("Ásványvíz 6 darab")};
    static const QStringList people{QStringLiteral("Varga Zoltán"), QStringLiteral("Kiss Anna"),
                                    QStringLiteral("Szabó Katalin")};
    // The tests below run from the special to the general and the first match wins, so their order
    // is part of the result. Field names are compared in upper case, dataset names as they are
    // written.
    const QString f = field.toUpper();
    const bool seller = dataset.contains(QLatin1String("Elado"));
    if (f.contains(QLatin1String("KEP")) || f.contains(QLatin1String("LOGO"))) return reporttest::logoPng();
    if (f.contains(QLatin1String("ADOSZAM")) || f == u"ADOAZONOSITO")
        return f.contains(QLatin1String("EU")) ? QStringLiteral("HU87654321") : QStringLiteral("87654321-2-41");
    if (f.contains(QLatin1String("IBAN")) || f.contains(QLatin1String("SWIFT"))) return QString();  // none in the demo
    if (f.contains(QLatin1String("BANKSZAMLASZAM"))) return QStringLiteral("11700000-20000000");
    // DATUM itself carries a time of day, the other date fields a date alone, so both types of
    // value reach the templates' formats.
    if (f.contains(QLatin1String("DATUM")) || any(f, {"SZAMLAKELTE", "FIZETESIHATARIDO", "HATDATUM", "KISZIDO"}))
        return f == u"DATUM" ? QVariant(QDateTime(QDate(2026, 12, 15), QTime(9, 30))) : QVariant(QDate(2026, 12, 15));
    if (any(f, {"IDO", "IDOTOL", "IDOIG", "TELJESITESIDO", "EBEDIDO"})) return QTime(14, 0);
    if (f.contains(QLatin1String("CIM")) && !f.contains(QLatin1String("EMAIL")))
        return QStringLiteral("1011 Budapest, Iskola utca 5.");
    if (f == u"EMAIL") return QStringLiteral("info@sportklub.example");
    if (f == u"WEB") return QStringLiteral("www.sportklub.example");
    if (f.startsWith(QLatin1String("TEL")) || f == u"MOBIL") return QStringLiteral("(1)555-0100");
    if (f == u"EAN" || f == u"KEDVEAN") return QStringLiteral("5990000000013");
    if (f == u"TAJ") return QStringLiteral("123 456 789");
    if (any(f, {"SZULHELY", "NAP"})) return QStringLiteral("Budapest");
    if (f == u"SZEMIGSZAM") return QStringLiteral("123456AB");
    // Padded to six digits: row 0 gives 2026/000120.
    if (any(f, {"SZAMLASZAM", "SORSZAM"})) return QStringLiteral("2026/%1").arg(120 + row, 6, 10, QLatin1Char('0'));
    if (any(f, {"INTRENDSZAM", "RENDELESSZAM", "BEVJEGYSZAM", "MNYPSZAM"})) return 120 + row;
    // A number and not a text, like the numbers above, so that a numeric format in the template
    // applies to it.
    if (f == u"AZON") return 1040 + row;
    // Must come before the general MEGNEV test, as a field such as MERTEKEROVIDMEGNEV contains
    // both words and would otherwise print a product's name.
    if (f.contains(QLatin1String("ROVID")) || any(f, {"MER", "MERTEK", "MERTEKEROVIDMEGNEV"}))
        return QStringLiteral("db");
    // In frxDBDataset3 the plain MEGNEV is a tax rate, so this too has to be decided before MEGNEV
    // is taken for a product.
    if (f == u"AFAMEGNEV" || (dataset == u"frxDBDataset3" && f == u"MEGNEV")) return QStringLiteral("27%");
    // The second and third names of a row are its unit's or its payment mode's.
    if (f == u"MEGNEV1") return dataset == u"frxDBRendjegy" ? QStringLiteral("Büfé") : QStringLiteral("Készpénz");
    if (f == u"MEGNEV2" || (dataset == u"frxDBRendjegy" && f == u"MEGNEV")) return QStringLiteral("Készpénz");
    // "MEGNEV" ends in "NEV", so it is excluded here and left to the product test below. What
    // remains is the seller's name or, by row, a person's.
    if (f.contains(QLatin1String("NEV")) && !f.contains(QLatin1String("MEGNEV"))) {
        if (seller || f.contains(QLatin1String("ELADO"))) return QStringLiteral("Demó Sportklub Kft.");
        return people[row % people.size()];
    }
    if (f.contains(QLatin1String("MEGNEV")) || any(f, {"MEGNEVEZES", "SZAMLAVEVO", "SZAMLAELADO"}))
        return products[row % products.size()];
    if (f == u"MEGJEGY") return QStringLiteral("Átvétel a recepción");
    if (f.startsWith(QLatin1String("BLOKKSZOVEG")) || f.startsWith(QLatin1String("FELIRAT")))
        return QStringLiteral("Köszönjük a vásárlást!");
    // The third row has 1.5, so a fraction is printed as well as whole numbers. These stay far
    // below the amounts at the end, which longestValue uses to tell the two apart.
    if (f.contains(QLatin1String("MENNY")) || any(f, {"LETSZAM", "ALKALOM", "NYOMTATVADB", "MENNYS", "GYERMEK"}))
        return QList<double>{3, 12, 1.5}.at(row % 3);
    if (f.contains(QLatin1String("SZAZALEK")) || f == u"AFA") return 27;
    if (f.contains(QLatin1String("OSULY")) || f.contains(QLatin1String("ESULY"))) return 2;
    if (any(f, {"SULIKAR", "SULIEVF", "SULISZAK", "SULISPORTAG", "SULIEHAKOD", "VEGZETTSEG", "MUNKAKOR"}))
        return QStringLiteral("Testnevelés");
    if (any(f, {"FIZMODSZ", "FIZETESIMOD", "VASARLASIMOD"})) return QStringLiteral("Készpénz");
    if (any(f, {"JEL", "KI", "BE", "NYOMTATNI", "STORNOOKA", "SZAMLA"})) return QStringLiteral("T");
    if (f == u"HONAP") return 12;
    // Everything else on the printouts is an amount of forints.
    return QList<double>{125000, 1800, 350}.at(row % 3);
}

// The longest values the fields hold: names as long as the shorter name columns take (they
// wrap), seven-digit numbers and codes, nine-digit amounts; the rest as the demo club's.
QVariant longestValue(const QString& dataset, const QString& field, int row) {
    // Starts from the demo value, so a field treated specially in demoValue keeps its kind here
    // and just its length changes.
    const QVariant demo = demoValue(dataset, field, row);
    const QString f = field.toUpper();
    if (f.contains(QLatin1String("KEP")) || f.contains(QLatin1String("LOGO"))) return demo;
    // Row 0 gives 2026/1234560, one digit more than the padded demo number.
    if (any(f, {"SZAMLASZAM", "SORSZAM"})) return QStringLiteral("2026/%1").arg(1234560 + row);
    // Decided by name, before the type tests: these are whole numbers, which would otherwise be
    // returned unchanged below.
    if (any(f, {"INTRENDSZAM", "RENDELESSZAM", "BEVJEGYSZAM", "MNYPSZAM", "AZON"})) return 1234560 + row;
    // Amounts become 123456789, 123456788 and 123456787. Quantities are doubles too, but 3, 12 and
    // 1.5 are under the limit and stay.
    if (demo.typeId() == QMetaType::Double && demo.toDouble() >= 350) return 123456789.0 - row;
    // Dates, times, percentages and small quantities have no longer form, so they are returned as
    // they are. From here on the value is a text.
    if (demo.typeId() != QMetaType::QString) return demo;
    const QString text = demo.toString();
    // From here the demo text decides and not the field, so one comparison covers the fields that
    // got this text from demoValue.
    if (text == u"Demó Sportklub Kft.") return QStringLiteral("Szabadidő és Sport Egyesület Kft.");
    if (text == u"1011 Budapest, Iskola utca 5.") return QStringLiteral("9999 Balatonfüred, Szent István tér 112.");
    if (QStringList{QStringLiteral("Varga Zoltán"), QStringLiteral("Kiss Anna"), QStringLiteral("Szabó Katalin")}
            .contains(text))
        return QStringLiteral("Kovácsné Szentgyörgyi Erzsébet");
    if (QStringList{QStringLiteral("Izotóniás ital 0,5 l"), QStringLiteral("Fehérjeszelet"),
                    QStringLiteral("Ásványvíz 6 darab")}
            .contains(text))
        return QStringLiteral("Konditerem és szauna napijegy");
    return demo;
}

using ValueOf = QVariant (*)(const QString& dataset, const QString& field, int row);

// Answers every field its template asks for.
class DemoSource : public ReportDataSource {
public:
    DemoSource(const QString& name, ValueOf valueOf) : ReportDataSource(name), valueOf_(valueOf) {}
    // Three rows give each entry of the three-item lists in demoValue one turn.
    int rowCount() const override { return 3; }
    int currentRow() const override { return 0; }
    // No field counts as missing, so a template can be filled without listing its fields; a name
    // without a rule of its own prints as an amount.
    bool hasField(const QString&) const override { return true; }
    // The source's own name goes along as the dataset, because the same field can mean different
    // things: NEV is the club in a seller's source and a person elsewhere.
    QVariant value(int row, const QString& field) const override { return valueOf_(name(), field, row); }

private:
    ValueOf valueOf_;
};

// The data sources a template names: its bands' datasets, its [source.FIELD]s and field=s.
QStringList sourcesOf(const QByteArray& xml) {
    // A set, because a template names the same source many times and one DemoSource per name is
    // enough. The order of the result is not defined.
    QSet<QString> names;
    // A name is taken where a dot follows it: [frxDBElado.NEV] and field="frxDBElado.NEV" both
    // give frxDBElado.
    static const QRegularExpression ref(QStringLiteral("(frx[A-Za-z0-9_]+)\\."));
    for (auto it = ref.globalMatch(QString::fromUtf8(xml)); it.hasNext();) names.insert(it.next().captured(1));
    return QStringList(names.begin(), names.end());
}

// What the windows' code puts into the texts a template leaves empty, as long as it is there.
const QHash<QString, QList<std::pair<const char*, const char*>>>& codeFills() {
    // Keyed by the template's file name without ".xml". The pairs are the object's name and its
    // text; prepareShipped expects each object to exist, so an entry has to follow when an object
    // is renamed.
    static const QHash<QString, QList<std::pair<const char*, const char*>>> fills{
        {QStringLiteral("gyartas_szallito"),
         {{"Memo13", "Varga Zoltán  Kedd 14:00"}, {"Memo11", "Összes egység"}, {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("gyartas_lista"),
         {{"Memo13", "Összes poszt"}, {"Memo11", "Összes egység"}, {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("visszaru"), {{"Memo13", "1042"}, {"Memo11", "Büfé"}, {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("gyartas_osszesito"),
         {{"Memo30", "Büfé"},
          {"Memo11", "2026.12.15. 00:00 - 2026.12.15. 23:59"},
          {"Memo9", "ÖSSZESÍTŐ"},
          {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("pult_rendeleslista"),
         {{"Memo30", "RENDELÉSLISTA"},
          {"Memo11", "2026.12.15. 00:00 - 2026.12.15. 23:59"},
          {"Memo25", "Büfé"},
          {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("raktarkeszlet"),
         {{"Memo2", "Főraktár"}, {"Memo6", "Minden termék"}, {"Memo12", "Büfé"}, {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("termek_gyartas_blokk"),
         {{"Memo1", "Italok"}, {"Memo2", "Fehérjeszelet"}, {"Memo16", "Kovács Éva"}, {"Memo17", "1"}}},
        {QStringLiteral("termek_gyartas_a4"),
         {{"Memo1", "Italok"}, {"Memo2", "Fehérjeszelet"}, {"Memo5", "Kovács Éva"}}},
        {QStringLiteral("munkalap"),
         {{"Memo2", "Hétfő"}, {"Memo3", "2026.12.14. - 2026.12.20."}, {"Memo4", "Vasárnap"}, {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("kassza_blokk80"),
         {{"Memo2", "Összes"},
          {"Memo6", "2026.12.01."},
          {"Memo7", "2026.12.15."},
          {"Memo12", "Uszoda"},
          {"Memo32", "Készpénz"},
          {"Memo16", "Kovács Éva"},
          {"Memo21", "1 250 000"},
          {"Memo27", "20 000"},
          {"Memo28", "1 270 000"},
          {"Memo26", "0"}}},
        {QStringLiteral("kassza_rendjegy"),
         {{"Memo2", "Összes"},
          {"Memo6", "2026.12.01."},
          {"Memo7", "2026.12.15."},
          {"Memo12", "Uszoda"},
          {"Memo16", "Kovács Éva"}}},
        {QStringLiteral("egyeb_befizetes"),
         {{"Memo2", "Kovács Éva"},
          {"Memo16", "Kovács Éva"},
          {"Memo6", "2026.12.15."},
          {"Memo10", "Uszoda recepció"},
          {"Memo30", "KASSZA BETÉT"},
          {"Memo32", "Készpénz"}}},
        {QStringLiteral("hitel_rendezes"),
         {{"Memo16", "Kovács Éva"}, {"Memo26", "Kovács Éva"}, {"Memo32", "Készpénz"}, {"Memo21", "12 500"}}},
        {QStringLiteral("kaja_eladas"), {{"Memo16", "Kovács Éva"}, {"Memo2", "Varga Zoltán"}, {"Memo5", "(1042)"}}},
        {QStringLiteral("napijegy_blokk"), {{"Memo16", "Kovács Éva"}, {"Memo5", "(1042)"}}},
        {QStringLiteral("belepes_blokk"), {{"Memo16", "Kovács Éva"}}},
        {QStringLiteral("berlet_eladas"), {{"Memo16", "Kovács Éva"}}},
        {QStringLiteral("bevetelezes"), {{"Memo16", "Kovács Éva"}}},
        {QStringLiteral("pult_eloleg"),
         {{"Memo16", "Kovács Éva"}, {"Memo21", "12 500"}, {"Memo34", "2 657"}, {"Memo32", "Kedd"}}},
        {QStringLiteral("tanfolyam_befizetes"), {{"Memo3", "2026.12.15."}, {"Memo12", "45 000"}}},
    };
    // Built once, on the first call, from a copy of the table above. Both are static, so the
    // reference returned stays valid.
    static const auto withItems = [] {
        auto all = fills;
        // The narrow roll gets the same texts as the wide one, which tests them in less width.
        all.insert(QStringLiteral("kassza_blokk56"), fills.value(QStringLiteral("kassza_blokk80")));
        // These three templates share one list, so each of them must have the eight objects named
        // in it.
        for (const char* name : {"hitel_blokk", "hitel_felvetel", "tagsagi_blokk"})
            all.insert(QString::fromLatin1(name), {{"Memo16", "Kovács Éva"},
                                                   {"Memo26", "Kovács Éva"},
                                                   {"Memo32", "Készpénz"},
                                                   {"Memo3", "Izotóniás ital 0,5 l"},
                                                   {"Memo20", "3"},
                                                   {"Memo8", "1 800"},
                                                   {"Memo24", "5 400"},
                                                   {"Memo21", "5 400"}});
        return all;
    }();
    return withItems;
}

// One printed word. The page counts from 0 and is an index into both the page sizes and the
// prepared pages; messages add 1.
struct Word {
    int page = 0;
    QRectF box;  // mm
    QString text;
};

// The words of a PDF with their boxes, as `pdftotext -bbox` reads them.
std::vector<Word> pdfWords(const QString& file, std::vector<QSizeF>* pageSizes) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Also false when pdftotext could not be started. The failure is recorded and no words are
    // returned, so the caller sees no page sizes either.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The boxes come in PDF points, 72 to the inch; 595 points are about 209.9 mm.
    const double k = kMmPerInch / 72;
    // One pattern for two kinds of tag, so that pages and words are met in the order of the
    // output. Groups 1 and 2 are set for a page, 3 to 7 for a word.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page's tag stands before its words, so the last size added belongs to the page of the
        // words that follow.
        if (!m.captured(1).isEmpty()) {
            pageSizes->push_back(QSizeF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k));
            continue;
        }
        const QPointF topLeft(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k);
        const QPointF bottomRight(m.captured(5).toDouble() * k, m.captured(6).toDouble() * k);
        // The text is still escaped as HTML, and going through a fragment gives back the plain
        // characters: "&amp;" becomes "&", which itemOf can then find in an item's text.
        words.push_back({int(pageSizes->size()) - 1, QRectF(topLeft, bottomRight),
                         QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText()});
    }
    return words;
}

// Lets each edge stick out by the tolerance: on a page 80 mm wide a right edge at 80.1 is inside,
// one at 80.2 is not.
bool inside(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - kTolerance && inner.right() <= outer.right() + kTolerance &&
           inner.top() >= outer.top() - kTolerance && inner.bottom() <= outer.bottom() + kTolerance;
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4 mm)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// The text item a word was printed from: one whose text holds the word, overlapping it most.
const DrawItem* itemOf(const PreparedPage& page, const Word& w) {
    const DrawItem* best = nullptr;
    // Below zero, so that an item that holds the word but does not touch it, with a common area of
    // 0, is still found. faultsOf can then say that the word left its box, and not that it belongs
    // to no object.
    double bestArea = -1;
    const QString word = reporttest::compact(w.text);
    for (const DrawItem& item : page.items) {
        if (item.kind != ObjectKind::Text && item.kind != ObjectKind::Barcode) continue;
        // Whitespace is removed on both sides, since the item may hold a longer text that was
        // wrapped on paper. The same word can be in several items, such as a name printed twice;
        // the shared area then picks the right one.
        if (!reporttest::compact(item.text).contains(word)) continue;
        const QRectF common = item.rect.intersected(w.box);
        const double area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = &item;
        }
    }
    // Null when no item's text holds the word. Otherwise it points into page.items and is valid as
    // long as the page is.
    return best;
}

// Judges the finished PDF, so the placing of glyphs by the PDF writer counts as well. Returns one
// line per fault, and an empty list when there is none.
QStringList faultsOf(const PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    if (!prepared.writePdf(file, &error)) return {QStringLiteral("PDF not written: ") + error};
    std::vector<QSizeF> sizes;
    const std::vector<Word> words = pdfWords(file, &sizes);
    QStringList faults;
    // Has to come before the loop, which uses a word's page as an index into both lists.
    if (sizes.size() != prepared.pages.size()) return {QStringLiteral("the PDF has another number of pages")};
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        const PreparedPage& page = prepared.pages[size_t(w.page)];
        // The word and its box go in with a single arg call, so a word that itself contains
        // something like "%3" is not filled in by mistake.
        const QString where = QStringLiteral("page %1: \"%2\" %3").arg(w.page + 1).arg(w.text, describe(w.box));
        if (!inside(w.box, QRectF(QPointF(0, 0), sizes[size_t(w.page)])))
            faults << where + QStringLiteral(" leaves the page");
        // Being inside one band is enough, whichever it is. A word that straddles two bands is
        // inside neither and is reported.
        if (std::none_of(page.bands.begin(), page.bands.end(), [&](const QRectF& b) { return inside(w.box, b); }))
            faults << where + QStringLiteral(" leaves its band");
        // Two texts that touch are read as one word: "12" next to "350" becomes "12350", which no
        // item holds. That is how texts running into each other are noticed even when their boxes
        // do not overlap.
        const DrawItem* item = itemOf(page, w);
        if (!item)
            faults << where + QStringLiteral(" is no object's text (texts run into each other)");
        else if (item->rotation == 0 && !inside(w.box, item->rect))
            faults << where + QStringLiteral(" leaves its box ") + describe(item->rect);
        // Starts after i, so each pair is looked at once and a word is not compared with itself.
        for (size_t j = i + 1; j < words.size(); ++j) {
            // Both directions must exceed the tolerance, so lines set close together or words that
            // share an edge do not count.
            const QRectF common = w.box.intersected(words[j].box);
            if (words[j].page == w.page && common.width() > kTolerance && common.height() > kTolerance)
                faults << where + QStringLiteral(" overlaps \"%1\"").arg(words[j].text);
        }
    }
    return faults;
}

// The template filled from `valueOf`, with what the windows' code fills in.
PreparedReport prepareShipped(const QString& name, ValueOf valueOf, QStringList* warnings = nullptr) {
    const QString path = QStringLiteral(":/reports/") + name + QStringLiteral(".xml");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << path.toStdString();
        return {};
    }
    // The raw XML is needed just to find the names of the sources; the report loads the template
    // by itself from the same path.
    const QByteArray xml = file.readAll();
    Report r;
    QString error;
    // Not fatal here: the failure is recorded and the function goes on to return whatever the
    // report prepares.
    if (!r.load(path, &error)) ADD_FAILURE() << error.toStdString();
    // The report is given plain pointers, so the sources must live until prepare is done. Each is
    // allocated on its own, as a growing vector would otherwise move them and leave those pointers
    // dangling.
    std::vector<std::unique_ptr<DemoSource>> sources;
    for (const QString& source : sourcesOf(xml)) {
        sources.push_back(std::make_unique<DemoSource>(source, valueOf));
        r.setDataSource(sources.back().get());
    }
    // A template without an entry gives an empty list and is printed with its own texts. The texts
    // must be in place before prepare lays out the pages.
    for (const auto& [object, value] : codeFills().value(name))
        EXPECT_TRUE(r.setText(QString::fromLatin1(object), QString::fromUtf8(value))) << object;
    PreparedReport prepared = r.prepare(kNow);
    if (warnings) *warnings = r.warnings();
    // CLUB_REPORT_WRITE_PDF=<folder> keeps the printouts for a look.
    const QByteArray keepIn = qgetenv("CLUB_REPORT_WRITE_PDF");
    // The two tests print the same template with different values, so the function passed in
    // decides the name: visszaru.pdf for the demo values, visszaru-longest.pdf for the others.
    if (!keepIn.isEmpty())
        prepared.writePdf(QDir(QString::fromLocal8Bit(keepIn))
                              .filePath(name + (valueOf == demoValue ? QString() : QStringLiteral("-longest")) +
                                        QStringLiteral(".pdf")));
    return prepared;
}

// Where an item's text lands on its page (mm), laid out as painting lays it out: its lines
// within the rectangle less the padding, by the alignment, as wide and as tall as they are
// (so beyond the rectangle when the text does not fit). A turned text or a barcode: its
// rectangle.
QRectF textBox(const DrawItem& item) {
    // The measuring below works for upright text alone, so a turned text and a barcode are taken
    // to fill their rectangle.
    if (item.kind != ObjectKind::Text || item.rotation != 0) return item.rect;
    if (item.text.isEmpty()) return {};
    // Pixels of the measuring device per millimetre. The metrics below work in its pixels, so the
    // rectangle is scaled up by k and the result scaled back down.
    const double k = kMeasureDpi / kMmPerInch;
    // The padding is taken off at the left and right; the height is used in full.
    const QRectF inner = item.rect.adjusted(kTextPadding, 0, -kTextPadding, 0);
    const QRectF scaled(inner.x() * k, inner.y() * k, inner.width() * k, inner.height() * k);
    const QFontMetricsF fm(makeFont(item.font), &measureDevice());
    // The alignment and wrap flags must match those used for painting, or the box would describe
    // another layout. With wrapping, a name too wide for its column gives a taller box and not a
    // wider one.
    const QRectF box = fm.boundingRect(scaled, int(item.align) | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
    return QRectF(box.x() / k, box.y() / k, box.width() / k, box.height() / k);
}

// The layout's own text boxes: each text whole within its box (a box that grows may not
// hold it), on its page and in its band, and no two texts or codes on top of each other.
QStringList layoutFaultsOf(const PreparedReport& prepared) {
    QStringList faults;
    for (size_t p = 0; p < prepared.pages.size(); ++p) {
        const PreparedPage& page = prepared.pages[p];
        // The boxes met so far on this page. It starts empty for each page, so texts on different
        // pages are not compared.
        std::vector<std::pair<QRectF, QString>> boxes;
        for (const DrawItem& item : page.items) {
            // An item without visible text covers nothing and cannot be cut.
            if ((item.kind != ObjectKind::Text && item.kind != ObjectKind::Barcode) || item.text.trimmed().isEmpty())
                continue;
            const QRectF box = textBox(item);
            const QString where =
                QStringLiteral("page %1: \"%2\" %3").arg(p + 1).arg(item.text.simplified(), describe(box));
            // Just an item that clips loses what sticks out of its rectangle; for the others the
            // page, band and overlap tests below still apply.
            if (item.clip && !inside(box, item.rect))
                faults << where + QStringLiteral(" is cut by its box ") + describe(item.rect);
            if (!inside(box, QRectF(QPointF(0, 0), page.size))) faults << where + QStringLiteral(" leaves the page");
            if (std::none_of(page.bands.begin(), page.bands.end(), [&](const QRectF& b) { return inside(box, b); }))
                faults << where + QStringLiteral(" leaves its band");
            for (const auto& [other, text] : boxes) {
                const QRectF common = box.intersected(other);
                if (common.width() > kTolerance && common.height() > kTolerance)
                    faults << where + QStringLiteral(" overlaps \"%1\" %2").arg(text, describe(other));
            }
            // Added after the comparison, so an item meets the earlier ones and not itself. The
            // text is put on one line to keep each message on one line.
            boxes.emplace_back(box, item.text.simplified());
        }
    }
    return faults;
}

// The parameter is a template's file name without ".xml", the same key that codeFills uses.
class TemplateFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TemplateFit, NoTextIsCutOrCovered) {
    // Goes by way of a real PDF and pdftotext, so this one needs the tool to be installed.
    const QStringList faults = faultsOf(prepareShipped(QString::fromStdString(GetParam()), demoValue));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Laid out with the longest values, no text is cut and none covers another.
TEST_P(TemplateFit, TheLongestValuesStayClear) {
    // Works from the prepared items without reading a PDF. Whole texts are measured here, so a
    // long name that wraps past the bottom of its box shows up as a single fault.
    const QStringList faults = layoutFaultsOf(prepareShipped(QString::fromStdString(GetParam()), longestValue));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Called while the tests are being registered, before any of them runs, so a template added to the
// resources gets both tests without a change here.
std::vector<std::string> shippedTemplates() {
    Report().load(QStringLiteral(":/reports/belepes_blokk.xml"));  // makes the resource known
    std::vector<std::string> names;
    // The last four characters are ".xml", so kassza_blokk56.xml becomes kassza_blokk56.
    for (const QString& f : QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.xml")}, QDir::Files))
        names.push_back(f.chopped(4).toStdString());
    return names;
}

// The file name serves as the test's name as it stands, so a template's name may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, TemplateFit, ::testing::ValuesIn(shippedTemplates()),
                         [](const auto& info) { return info.param; });

}  // namespace
