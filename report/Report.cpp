/*
 * Fills a template with rows from the data sources and lays the result out into pages of drawing
 * items. prepare() starts one Layout run, which walks the bands in template order, lets place()
 * compute texts and positions, and has put() turn them into items, starting a new page when a band
 * does not fit. The two classes share printingRow_: Layout sets the row being printed and
 * Report::value reads it. The setters change the loaded template itself, so they belong after
 * load() and before prepare() or in a before-print handler. Missing names and unencodable barcodes
 * are collected as warnings and do not stop the run.
 */
#include "report/Report.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>

// The templates live in this static library; referencing the resource keeps the linker
// from dropping it from the programs.
static void initReportTemplates() { Q_INIT_RESOURCE(report_templates); }

namespace report {

namespace {

const QChar kPagesMark(0xE000);  // stands for the page count until all pages are known

// Measures at 600 dpi, about 23.6 dots per mm, and converts back. The rectangle is practically
// endless downwards so the height is not limited, and at least one dot wide so that a box narrower
// than its padding still gives a valid one.
double textHeightMm(const QString& text, const ReportFont& font, double widthMm, bool wrap) {
    const double k = kMeasureDpi / kMmPerInch;
    const QFontMetricsF fm(makeFont(font), &measureDevice());
    const QRectF box = fm.boundingRect(QRectF(0, 0, std::max(1.0, widthMm * k), 1e7),
                                       Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), text);
    return box.height() / k;
}

// Size of the text unwrapped, in millimetres.
QSizeF textSizeMm(const QString& text, const ReportFont& font) {
    const double k = kMeasureDpi / kMmPerInch;
    const QFontMetricsF fm(makeFont(font), &measureDevice());
    // With this width only line breaks in the text itself start a new line.
    const QRectF box = fm.boundingRect(QRectF(0, 0, 1e7, 1e7), Qt::AlignLeft | Qt::AlignTop, text);
    return box.size() / k;
}

// A value longer than its box (a long name, a large amount) is printed smaller rather than cut:
// down to three quarters of its size. A box of one line fits the whole text, a box that wraps
// or grows its longest word; a word (an amount) that still does not fit goes down to 6 points.
ReportFont fittingFont(const QString& text, ReportFont font, const QSizeF& boxMm, bool grows) {
    // paintText leaves the same padding on both sides.
    const double width = boxMm.width() - 2 * kTextPadding;
    // A box counts as one line when two would not fit: text 4.5 mm high in a box of 8 mm needs 9
    // and must stay on one line, while a box of 10 mm may wrap.
    const bool oneLine = !grows && textSizeMm(text, font).height() * 2 > boxMm.height();
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
    // The font is captured by reference, so each turn of the loops below measures the size just
    // reduced.
    auto widest = [&](const QStringList& parts) {
        double w = 0;
        for (const QString& part : parts) w = std::max(w, textSizeMm(part, font).width());
        return w;
    };
    const QStringList parts = oneLine ? QStringList{text} : words;
    // Steps are half a point: 12 points may go down to 9 for the whole text, then to 6 for its
    // longest word. A font already under 6 points is left alone. The small tolerance absorbs
    // rounding in the comparison.
    const double smallest = std::max(6.0, font.size * 0.75);
    while (widest(parts) > width && font.size - 0.5 >= smallest - 1e-6) font.size -= 0.5;
    while (widest(words) > width && font.size - 0.5 >= 6.0 - 1e-6) font.size -= 0.5;
    return font;
}

// Other types, and bytes that are no readable image, give a null image; pictureOf then tries its
// next source.
QImage imageOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QImage: return v.value<QImage>();
    case QMetaType::QPixmap: return v.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(v.toByteArray());
    default: return {};
    }
}

}  // namespace

// Serves a single run. The band lists and Placed point into the report's template, so a
// before-print handler may change properties of bands and objects but must not load another
// template meanwhile.
class Layout {
public:
    Layout(Report& report, const QDateTime& now) : r_(report), page_(report.template_.page), now_(now) {}

    PreparedReport run() {
        // Fonts have to be there before the first text is measured, or the sizes would come from a
        // substitute.
        ensureReportFonts();
        out_.title = r_.template_.title;
        out_.background = r_.background_;
        // Page headers and footers are collected first because startPage() below already prints
        // the headers and reserves room for the footers.
        for (const Band& b : r_.template_.bands) {
            if (b.kind == BandKind::PageHeader)
                pageHeaders_.push_back(&b);
            else if (b.kind == BandKind::PageFooter)
                pageFooters_.push_back(&b);
        }
        startPage();
        for (const Band& b : r_.template_.bands) {
            if (b.kind == BandKind::Data)
                printData(b);
            else if (b.kind == BandKind::Title || b.kind == BandKind::Summary)
                printBand(b);
        }
        finishPage();
        // The count is final only after the last finishPage(); replacing the mark earlier would
        // print the number of pages so far.
        const QString count = QString::number(out_.pageCount());
        for (PreparedPage& p : out_.pages)
            for (DrawItem& item : p.items) item.text.replace(kPagesMark, count);
        return std::move(out_);
    }

private:
    struct Placed {
        const ReportObject* object;
        QString text;
        QRectF rect;
        ReportFont font;
    };

    double contentWidth() const { return page_.width - page_.left - page_.right; }
    // Lowest position for body bands: height 297, bottom margin 10 and footers of 12 give 275.
    double bottomLimit() const { return page_.height - page_.bottom - footerHeight_; }

    void startPage() {
        out_.pages.push_back(PreparedPage{QSizeF(page_.width, page_.height), {}, {}});
        y_ = page_.top;
        // Room for the footers is reserved from their template heights, before anything is printed
        // on the page.
        footerHeight_ = 0;
        for (const Band* f : pageFooters_)
            if (f->visible) footerHeight_ += f->height;
        // While this is set printBand() does not break the page; otherwise a tall header would
        // start another page, which prints the header again, without end.
        breaking_ = true;
        for (const Band* h : pageHeaders_) printBand(*h);
        for (const Band* h : openHeaders_)
            if (h->repeatOnNewPage) printBand(*h);
        breaking_ = false;
        // A band standing here has the whole body to itself, so moving it to another page would
        // gain nothing.
        bodyTop_ = y_;
    }

    void finishPage() {
        breaking_ = true;
        // On a fixed page the footers go to the bottom whatever the content; on an endless one
        // they follow it directly.
        if (!page_.endless()) y_ = page_.height - page_.bottom - footerHeight_;
        for (const Band* f : pageFooters_) printBand(*f);
        breaking_ = false;
        // The roll is cut to its content, but not below the template's height: content ending at
        // 180 with a bottom margin of 5 gives 185.
        if (page_.endless()) out_.pages.back().size.setHeight(std::max(page_.height, y_ + page_.bottom));
    }

    void newPage() {
        finishPage();
        startPage();
    }

    void printData(const Band& b) {
        if (!b.visible) return;
        ReportDataSource* source = nullptr;
        std::vector<int> rows;
        if (b.dataset.isEmpty()) {
            rows = {0};
        } else {
            source = r_.sources_.value(b.dataset);
            if (!source) {
                r_.warn(QStringLiteral("no data source '%1' for band '%2'").arg(b.dataset, b.name));
                return;
            }
            // Such a source contributes just the row it stands on; a negative row means it has
            // none.
            if (source->currentRowOnly()) {
                if (source->currentRow() >= 0) rows = {source->currentRow()};
            } else {
                for (int i = 0; i < source->rowCount(); ++i) rows.push_back(i);
            }
        }
        // With printIfEmpty the headers and footers still appear, but the band itself does not.
        if (rows.empty() && !b.printIfEmpty) return;

        // A nested band may run over the dataset its parent is printing. The parent's row is
        // remembered here and put back after the loop, so the parent carries on with its own
        // record.
        const bool hadRow = source && r_.printingRow_.contains(b.dataset);
        const int previousRow = hadRow ? r_.printingRow_.value(b.dataset) : -1;
        // A header does not stay alone at the foot of a page: it moves on with its first row.
        double headed = rows.empty() ? 0 : b.height;
        for (const Band& c : b.children)
            if (c.kind == BandKind::Header && c.visible) headed += c.height;
        // With the limit at 275, a header of 8 and a row of 6 at 265 would end at 279, so both
        // move on. Template heights are used here; growth of the texts is dealt with in
        // printBand().
        if (!page_.endless() && y_ + headed > bottomLimit() + 1e-6 && y_ > bodyTop_ + 1e-6) newPage();
        for (const Band& c : b.children)
            if (c.kind == BandKind::Header) {
                printBand(c);
                // Added only after printing. If the header itself causes a page break, startPage()
                // would otherwise print it once and this loop a second time.
                openHeaders_.push_back(&c);
            }
        for (size_t i = 0; i < rows.size(); ++i) {
            // Must precede printBand(), as fields and handlers read the row through the report.
            if (source) r_.printingRow_.insert(b.dataset, rows[i]);
            // A stack, so that a nested band counts from 1 and its parent's number returns when it
            // ends.
            lines_.push_back(int(i) + 1);
            if (b.newPage && i > 0 && !page_.endless()) newPage();
            printBand(b);
            for (const Band& c : b.children)
                if (c.kind == BandKind::Data) printData(c);
            lines_.pop_back();
        }
        // Removed before the footers print, so a footer that moves to a new page does not bring
        // the column headers along.
        for (const Band& c : b.children)
            if (c.kind == BandKind::Header) openHeaders_.pop_back();
        if (source) {
            if (hadRow)
                r_.printingRow_.insert(b.dataset, previousRow);
            else
                r_.printingRow_.remove(b.dataset);
        }
        // The row has been put back by now: a footer reads this dataset at the outer band's row
        // or, without one, at the source's current row.
        for (const Band& c : b.children)
            if (c.kind == BandKind::Footer) printBand(c);
    }

    void printBand(const Band& b) {
        if (!b.visible) return;
        // Runs before the texts are evaluated, so what it sets shows in this very band. It may
        // also hide the band, hence the second check. A hidden band does not call its handler, so
        // one hidden here stays so until something else shows it again.
        if (auto handler = r_.beforePrint_.value(b.name)) handler(r_);
        if (!b.visible) return;
        double height = 0;
        std::vector<Placed> placed = place(b, height);
        // Breaks only if the band does not fit and something already stands in the body. A band
        // taller than a page is thus printed at the top and runs over, instead of producing empty
        // pages forever.
        if (!breaking_ && !page_.endless() && y_ + height > bottomLimit() + 1e-6 && y_ > bodyTop_ + 1e-6) {
            newPage();
            placed = place(b, height);  // page numbers may have changed
        }
        const double left = page_.left;
        for (const Placed& p : placed) put(p, QPointF(left, y_));
        out_.pages.back().bands.push_back(QRectF(left, y_, contentWidth(), height));
        y_ += height;
    }

    // Evaluates the band's objects and grows stretching texts; objects under a grown one
    // move down with it.
    std::vector<Placed> place(const Band& b, double& height) {
        std::vector<Placed> placed;
        for (const ReportObject& o : b.objects) {
            if (!o.visible) continue;
            const bool hasText = o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode;
            placed.push_back({&o, hasText ? evaluate(o) : QString(), o.rect, fontOf(o)});
        }
        std::vector<double> growth(placed.size(), 0);
        for (size_t i = 0; i < placed.size(); ++i) {
            const ReportObject& o = *placed[i].object;
            // Only unturned text is fitted and can grow; everything else keeps its size and at
            // most moves down.
            if (o.kind != ObjectKind::Text || o.rotation != 0 || placed[i].text.isEmpty()) continue;
            placed[i].font = fittingFont(placed[i].text, placed[i].font, o.rect.size(), o.stretch);
            const double need =
                textHeightMm(placed[i].text, placed[i].font, o.rect.width() - 2 * kTextPadding, o.wordWrap);
            // A box of fixed size grows too when its text takes more lines than it shows, rather
            // than cutting them off.
            const double line = textSizeMm(QStringLiteral("X"), placed[i].font).height();
            // The 1.5 lines keep a single line slightly taller than its box from pushing its
            // neighbours down. Two lines needing 9 mm at 4.5 each in a box of 5 grow it by 9 + 0.2
            // - 5 = 4.2. A stretching box never shrinks.
            if (o.stretch || (need > o.rect.height() + 0.05 && need > line * 1.5))
                growth[i] = std::max(0.0, need + 0.2 - o.rect.height());
        }
        // An object moved down takes the ones under it along, so a text beside a grown one's
        // neighbour does not stay behind under the moved text.
        std::vector<double> shift(placed.size(), 0);
        // Repeats until nothing moves. If A grows by 4 and B under it by 3, B moves down 4 and C
        // under B moves 7.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < placed.size(); ++i) {
                const QRectF& r = placed[i].object->rect;
                for (size_t s = 0; s < placed.size(); ++s) {
                    const QRectF& g = placed[s].object->rect;
                    const double moved = shift[s] + growth[s];
                    // Positions are compared as the template has them, not as moved. An object
                    // counts as under another if it starts at or below its bottom edge and they
                    // overlap sideways.
                    if (s != i && moved > shift[i] + 1e-9 && r.top() >= g.bottom() - 1e-6 && r.left() < g.right() &&
                        g.left() < r.right()) {
                        shift[i] = moved;
                        changed = true;
                    }
                }
            }
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            placed[i].rect.translate(0, shift[i]);
            placed[i].rect.setHeight(placed[i].rect.height() + growth[i]);
        }
        // The band keeps at least its template height and reaches down to its lowest object. A
        // line may run upwards, so both its ends are looked at.
        height = b.height;
        for (const Placed& p : placed)
            height = std::max(
                height, p.object->kind == ObjectKind::Line ? std::max(p.rect.top(), p.rect.bottom()) : p.rect.bottom());
        return placed;
    }

    // The object's own settings win; the page font fills in a missing family or size, each on its
    // own.
    ReportFont fontOf(const ReportObject& o) const {
        ReportFont f = o.font;
        if (f.family.isEmpty()) f.family = page_.font.family;
        if (f.size <= 0) f.size = page_.font.size;
        return f;
    }

    void put(const Placed& p, const QPointF& origin) {
        const ReportObject& o = *p.object;
        DrawItem item;
        item.kind = o.kind;
        item.rect = p.rect.translated(origin);
        item.text = p.text;
        item.font = p.font;
        item.align = o.align;
        item.wordWrap = o.wordWrap;
        // A stretching box was sized to its text, so there is nothing to cut off.
        item.clip = !o.stretch;
        item.color = o.color;
        item.fill = o.fill;
        item.frame = o.frame;
        item.lineWidth = o.lineWidth;
        item.rotation = o.rotation;
        item.keepAspect = o.keepAspect;
        item.showText = o.showText;
        if (o.kind == ObjectKind::Picture) {
            item.image = pictureOf(o);
            // Without image and frame there is nothing to draw; a framed picture keeps its empty
            // frame.
            if (item.image.isNull() && !o.frame) return;
        } else if (o.kind == ObjectKind::Barcode) {
            // An empty code prints nothing and is not worth a warning.
            if (p.text.isEmpty()) return;
            item.barcode = encodeBarcode(o.barcodeType, p.text);
            if (!item.barcode) {
                // The code cannot be drawn in this symbology: print it as text so it is not lost.
                r_.warn(QStringLiteral("'%1' cannot be encoded by barcode '%2'").arg(p.text, o.name));
                item.kind = ObjectKind::Text;
                item.align = Qt::AlignHCenter | Qt::AlignBottom;
            }
        }
        out_.pages.back().items.push_back(std::move(item));
    }

    // The field comes first, then the object's own image, then the file. An image set with
    // setPicture() therefore shows only if the field delivers none.
    QImage pictureOf(const ReportObject& o) {
        if (!o.field.isEmpty()) {
            const qsizetype dot = o.field.indexOf(u'.');
            if (dot > 0) {
                const QImage image = imageOf(r_.value(o.field.left(dot), o.field.mid(dot + 1)));
                if (!image.isNull()) return image;
            }
        }
        if (!o.image.isNull()) return o.image;
        if (!o.file.isEmpty()) {
            auto it = files_.find(o.file);
            // A file that cannot be read is stored as a null image too, so each path is tried once
            // per run.
            if (it == files_.end()) it = files_.insert(o.file, QImage(o.file));
            return *it;
        }
        return {};
    }

    QString evaluate(const ReportObject& o) {
        // Text set by the program is printed as it is, even if it contains square brackets.
        if (o.literal) return o.text;
        const QString& t = o.text;
        QString out;
        qsizetype i = 0;
        while (i < t.size()) {
            if (t[i] != u'[') {
                out += t[i++];
                continue;
            }
            const qsizetype end = t.indexOf(u']', i + 1);
            if (end < 0) {
                // An opening bracket without a closing one is ordinary text, and so is all that
                // follows it.
                out += t.mid(i);
                break;
            }
            bool known = true;
            const QString value = expression(t.mid(i + 1, end - i - 1).trimmed(), o, known);
            // Brackets that hold no known expression are printed unchanged, so a remark such as
            // [copy] survives.
            out += known ? value : t.mid(i, end - i + 1);
            i = end + 1;
        }
        return out;
    }

    QString expression(const QString& e, const ReportObject& o, bool& known) {
        // The page being printed is already in the list, so its size is the current page number.
        if (e == u"Page" || e == u"Page#") return QString::number(out_.pageCount());
        if (e == u"Pages" || e == u"TotalPages" || e == u"TotalPages#") return QString(kPagesMark);
        if (e == u"Date") return now_.date().toString(QString::fromLatin1(kDateFormat));
        if (e == u"Time") return now_.time().toString(QString::fromLatin1(kTimeFormat));
        if (e == u"Now") return now_.toString(QString::fromLatin1(kDateTimeFormat));
        // Outside any data band the line number is 1.
        if (e == u"Line" || e == u"Line#") return QString::number(lines_.empty() ? 1 : lines_.back());
        const qsizetype dot = e.indexOf(u'.');
        // A field needs a dataset name before the dot. Spaces without quotes mean plain words, as
        // in [see p. 3], which stays as text.
        if (dot <= 0 || (e.contains(u' ') && !e.contains(u'"'))) {
            known = false;
            return {};
        }
        QString field = e.mid(dot + 1);
        // Quotes allow names with spaces: orders."unit price" reads the field unit price. A
        // missing source or field still counts as known, so it leads to a warning rather than to
        // bracketed text on the page.
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"')) field = field.mid(1, field.size() - 2);
        return displayText(r_.value(e.left(dot), field), o.format, o.dateFormat, r_.style_);
    }

    Report& r_;
    const PageSetup& page_;
    QDateTime now_;
    PreparedReport out_;
    std::vector<const Band*> pageHeaders_, pageFooters_, openHeaders_;
    std::vector<int> lines_;
    QHash<QString, QImage> files_;
    double y_ = 0, bodyTop_ = 0, footerHeight_ = 0;
    bool breaking_ = false;
};

bool Report::load(const QString& path, QString* error) {
    // Must run before the file is opened, as the path may name a built-in template.
    initReportTemplates();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString message;
    auto t = ReportTemplate::parse(file.readAll(), &message);
    if (!t) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, message);
        return false;
    }
    // Replaced only after a successful parse, so a failed load keeps the previous template. A
    // successful one discards the changes made through the setters.
    template_ = std::move(*t);
    return true;
}

void Report::setDataSource(ReportDataSource* source) {
    // Only the pointer is kept, so the source must outlive the printing. A second source of the
    // same name takes the first one's place.
    if (source) sources_.insert(source->name(), source);
}

namespace {

// Visits each band before its children and stops at the first call that returns true.
template <typename F>
bool visitBands(std::vector<Band>& bands, F&& f) {
    for (Band& b : bands)
        if (f(b) || visitBands(b.children, f)) return true;
    return false;
}

}  // namespace

// If names repeat, the first band containing one decides, and within that band the last such
// object. The pointer leads into the template and ends with the next load().
ReportObject* Report::object(const QString& name) {
    ReportObject* found = nullptr;
    visitBands(template_.bands, [&](Band& b) {
        for (ReportObject& o : b.objects)
            if (o.name == name) found = &o;
        return found != nullptr;
    });
    return found;
}

Band* Report::band(const QString& name) {
    Band* found = nullptr;
    visitBands(template_.bands, [&](Band& b) {
        if (b.name == name) found = &b;
        return found != nullptr;
    });
    return found;
}

template <typename F>
bool Report::changeObject(const QString& name, F&& change) {
    ReportObject* o = object(name);
    if (!o) {
        warn(QStringLiteral("no object '%1'").arg(name));
        return false;
    }
    change(*o);
    return true;
}

bool Report::setText(const QString& name, const QString& text) {
    return changeObject(name, [&](ReportObject& o) {
        o.text = text;
        // Keeps evaluate() from treating brackets in the given text as fields.
        o.literal = true;
    });
}

bool Report::setVisible(const QString& name, bool visible) {
    return changeObject(name, [&](ReportObject& o) { o.visible = visible; });
}

bool Report::setFormat(const QString& name, const QString& format) {
    return changeObject(name, [&](ReportObject& o) { o.format = format; });
}

bool Report::setPicture(const QString& name, const QImage& image) {
    return changeObject(name, [&](ReportObject& o) { o.image = image; });
}

bool Report::setBandVisible(const QString& name, bool visible) {
    Band* b = band(name);
    if (!b) {
        warn(QStringLiteral("no band '%1'").arg(name));
        return false;
    }
    b->visible = visible;
    return true;
}

void Report::setBeforePrint(const QString& bandName, BeforePrint handler) {
    // An unknown name is only reported; the handler is stored all the same. A later handler for
    // the same band replaces the earlier one.
    if (!band(bandName)) warn(QStringLiteral("no band '%1'").arg(bandName));
    beforePrint_.insert(bandName, std::move(handler));
}

QVariant Report::value(const QString& dataset, const QString& field) {
    ReportDataSource* source = sources_.value(dataset);
    if (!source) {
        warn(QStringLiteral("no data source '%1'").arg(dataset));
        return {};
    }
    if (!source->hasField(field)) {
        warn(QStringLiteral("no field '%1' in '%2'").arg(field, dataset));
        return {};
    }
    // The row being printed takes precedence; outside its band the source's current row is used. A
    // negative row gives an empty value.
    const int row = printingRow_.value(dataset, source->currentRow());
    return row >= 0 ? source->value(row, field) : QVariant();
}

// Follows the same choice of row as value(), but an unknown dataset gives -1 without a warning.
int Report::row(const QString& dataset) const {
    const ReportDataSource* source = sources_.value(dataset);
    return source ? printingRow_.value(dataset, source->currentRow()) : -1;
}

// Works on the template itself, so what handlers change during one run is still in force in the
// next.
PreparedReport Report::prepare(const QDateTime& now) {
    printingRow_.clear();
    return Layout(*this, now).run();
}

void Report::warn(const QString& message) {
    // A field missing in a table of 500 rows is reported once, not 500 times.
    if (!warnings_.contains(message)) warnings_.append(message);
}

void ensureReportFonts() {
    // Runs once per program and needs the GUI application to exist. The files are loaded only when
    // the system does not list the family already.
    static const bool done = [] {
        const QStringList families = QFontDatabase::families();
        if (!families.contains(QStringLiteral("DejaVu Sans"))) {
            for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                     "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"})
                QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                                  QLatin1String(file));
        }
        return true;
    }();
    (void)done;
}

}  // namespace report
