/*
 * Paints laid-out pages onto a painter and sends them to an image, a PDF or a printer. Every
 * output ends in paintPage, which takes its scale from the painter's device and draws the items in
 * list order, so later ones cover earlier ones. The device therefore needs its resolution set
 * before painting starts, as toImage and writePdf do. makeFont and measureDevice also serve the
 * layout, so that texts are measured with the fonts they are painted in.
 */
#include "report/PreparedReport.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace report {

namespace {

class Mapper {
public:
    // The two axes have their own factor because a device may have different resolutions across
    // and down. At 600 dpi, 25.4 mm become 600 dots.
    explicit Mapper(const QPaintDevice* device)
        : kx_(device->logicalDpiX() / kMmPerInch), ky_(device->logicalDpiY() / kMmPerInch) {}
    double x(double mm) const { return mm * kx_; }
    double y(double mm) const { return mm * ky_; }
    QRectF rect(const QRectF& r) const { return QRectF(x(r.x()), y(r.y()), x(r.width()), y(r.height())); }
    QPointF point(const QPointF& p) const { return QPointF(x(p.x()), y(p.y())); }

private:
    double kx_, ky_;
};

QPen penOf(const Mapper& m, const QColor& color, double widthMm) {
    QPen pen(color);
    // No line gets thinner than one dot: 0.2 mm at 96 dpi would be 0.76 dots and is drawn as 1.
    pen.setWidthF(std::max(1.0, m.x(widthMm)));
    // Qt's default cap would lengthen a line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintFrame(QPainter& p, const Mapper& m, const DrawItem& item) {
    if (!item.frame) return;
    const QRectF r = m.rect(item.rect);
    p.setPen(penOf(m, item.color, item.lineWidth));
    // The frame is a set of bits, so sides combine freely. Each line is centred on the edge, with
    // half its width outside the rectangle.
    if (item.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (item.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (item.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintText(QPainter& p, const Mapper& m, const DrawItem& item) {
    const QRectF r = m.rect(item.rect);
    if (item.fill.isValid()) p.fillRect(r, item.fill);
    if (!item.text.isEmpty()) {
        p.save();
        // Set before the rotation below, so the clip is the box as it lies on the page, not the
        // turned one.
        if (item.clip) p.setClipRect(r, Qt::IntersectClip);
        p.setFont(makeFont(item.font));
        p.setPen(item.color);
        QRectF box = r;
        if (item.rotation != 0) {
            // Turned about the box's centre; a quarter turn lays the text along the box's height.
            p.translate(r.center());
            // QPainter turns clockwise for positive angles while the item counts
            // counter-clockwise, hence the minus.
            p.rotate(-item.rotation);
            const bool quarter = item.rotation == 90 || item.rotation == 270;
            // A box 10 wide and 40 high turned by 90 degrees gives a text area 40 wide and 10
            // high, from (-20, -5) around the new origin. Other angles keep the box's own width
            // and height.
            const QSizeF size = quarter ? QSizeF(r.height(), r.width()) : r.size();
            box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
        }
        // The layout subtracts the same padding when it measures, so lines wrap here where it
        // expected them to.
        const QRectF inner = box.adjusted(m.x(kTextPadding), 0, -m.x(kTextPadding), 0);
        p.drawText(inner, int(item.align) | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
        p.restore();
    }
    // Drawn after restore(), so neither the clip nor the rotation applies to the frame, and it
    // lies over the fill.
    paintFrame(p, m, item);
}

void paintPicture(QPainter& p, const Mapper& m, const DrawItem& item) {
    const QRectF r = m.rect(item.rect);
    if (!item.image.isNull()) {
        QRectF target = r;
        // A 200 x 100 image in a box of 40 x 40 dots becomes 40 x 20, placed 10 dots below the
        // top. Without keepAspect it is stretched to the whole box.
        if (item.keepAspect) {
            QSizeF s = item.image.size();
            s.scale(r.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2), s);
        }
        p.drawImage(target, item.image);
    }
    paintFrame(p, m, item);
}

// Bars are a whole number of device dots wide, so a thermal printer draws every module alike
// and the code scans.
void paintBarcode(QPainter& p, const Mapper& m, const DrawItem& item) {
    const QRectF r = m.rect(item.rect);
    const BarcodeSymbol& s = *item.barcode;
    const int total = s.quietLeft + int(s.modules.size()) + s.quietRight;
    // With 113 modules in 945 dots the module is 8 dots and the symbol 904; the 41 spare dots are
    // split between both sides. In a box with fewer dots than modules the one-dot minimum makes
    // the symbol wider than the box.
    const double module = std::max(1.0, std::floor(r.width() / total));
    const double left = std::round(r.x() + (r.width() - module * total) / 2 + module * s.quietLeft);

    const QFont font = makeFont(item.font);
    // Measured on the painter's own device, because the bars are shortened by this height in its
    // dots.
    const double textHeight = item.showText ? QFontMetricsF(font, p.device()).height() : 0;
    const double barsBottom = r.bottom() - textHeight;
    const bool ean = s.type == BarcodeType::Ean13;
    // EAN-13 has 95 modules: guards at 0-2, 45-49 and 92-94, with 42 modules for six digits
    // between them. The guard bars reach half the text height lower than the rest.
    auto isGuard = [&](int i) { return ean && (i < 3 || (i >= 45 && i < 50) || i >= 92); };

    for (int i = 0; i < int(s.modules.size());) {
        if (!s.modules[i]) {
            ++i;
            continue;
        }
        // Neighbouring dark modules become one rectangle, so no gap can show between them. A run
        // also ends where guard and digit bars meet, as their lengths differ.
        int j = i;
        while (j < int(s.modules.size()) && s.modules[j] && isGuard(j) == isGuard(i)) ++j;
        const double bottom = isGuard(i) ? barsBottom + textHeight / 2 : barsBottom;
        p.fillRect(QRectF(left + i * module, r.y(), (j - i) * module, bottom - r.y()), item.color);
        i = j;
    }
    if (!item.showText) return;
    p.setFont(font);
    p.setPen(item.color);
    const QRectF textRow(r.x(), barsBottom, r.width(), textHeight);
    if (!ean) {
        p.drawText(textRow, Qt::AlignHCenter | Qt::AlignTop, s.text);
        return;
    }
    // First digit left of the bars, then six digits under each half.
    p.drawText(QRectF(left - module * s.quietLeft, barsBottom, module * (s.quietLeft - 1), textHeight),
               Qt::AlignRight | Qt::AlignTop, s.text.left(1));
    // The left half starts after the 3-module guard, the right one at 3 + 42 + 5 = 50.
    p.drawText(QRectF(left + 3 * module, barsBottom, 42 * module, textHeight), Qt::AlignHCenter | Qt::AlignTop,
               s.text.mid(1, 6));
    p.drawText(QRectF(left + 50 * module, barsBottom, 42 * module, textHeight), Qt::AlignHCenter | Qt::AlignTop,
               s.text.mid(7, 6));
}

// A wide page is a standard sheet turned, so a printer gets A4 landscape rather than an odd size.
QPageLayout layoutOf(const PreparedPage& page) {
    const bool wide = page.size.width() > page.size.height();
    // A page of 297 x 210 becomes a 210 x 297 sheet in landscape; a square page stays portrait.
    // The margins are zero because the item positions already include the template's own.
    const QSizeF sheet = wide ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(sheet, QPageSize::Millimeter), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

QFont makeFont(const ReportFont& f) {
    QFont font(f.family);
    // Qt does not accept a point size of zero or less, so such a font falls back to 10.
    font.setPointSizeF(f.size > 0 ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Unhinted outlines measure the same at every resolution, so the layout made once
    // fits the printer, the PDF and the preview alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A single pixel is enough, since only its resolution is used: 600 / 0.0254 gives 23622 dots per
// metre. It is built at the first call and shared from then on.
const QImage& measureDevice() {
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kMeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return reference;
}

// An index outside the pages throws from at(). The save and restore leave the caller's painter
// state as it was.
void PreparedReport::paintPage(QPainter& painter, int index) const {
    const PreparedPage& page = pages.at(index);
    const Mapper m(painter.device());
    painter.save();
    // Lines and bars keep hard edges; only text is smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!background.isNull()) painter.drawImage(m.rect(QRectF(QPointF(0, 0), page.size)), background);
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
        case ObjectKind::Text: paintText(painter, m, item); break;
        case ObjectKind::Picture: paintPicture(painter, m, item); break;
        case ObjectKind::Barcode:
            // paintBarcode dereferences the optional, so an item without a symbol has to be
            // skipped here.
            if (item.barcode) paintBarcode(painter, m, item);
            break;
        case ObjectKind::Line:
            painter.setPen(penOf(m, item.color, item.lineWidth));
            // The corners are used as they are, so a negative width or height gives a line running
            // left or up.
            painter.drawLine(m.point(item.rect.topLeft()), m.point(item.rect.bottomRight()));
            break;
        case ObjectKind::Rect:
            if (item.fill.isValid()) painter.fillRect(m.rect(item.rect), item.fill);
            painter.setPen(penOf(m, item.color, item.lineWidth));
            // The fill is already painted; a brush left in the painter would cover it.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(m.rect(item.rect));
            break;
        }
    }
    painter.restore();
}

QImage PreparedReport::toImage(int index, int dpi) const {
    const PreparedPage& page = pages.at(index);
    const double k = dpi / kMmPerInch;
    // Rounded up so the last part of a pixel is not lost: 210 mm at 96 dpi is 793.7 and gives 794.
    QImage image(QSize(int(std::ceil(page.size.width() * k)), int(std::ceil(page.size.height() * k))),
                 QImage::Format_RGB32);
    // Must come before painting, because the scale and the font sizes are read from the image's
    // resolution.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index);
    return image;
}

bool PreparedReport::paintAll(QPagedPaintDevice& device, QString* error) const {
    if (pages.empty()) {
        if (error) *error = QStringLiteral("A nyomtatványnak nincs oldala.");
        return false;
    }
    // Set before begin(), which opens the first page with the layout in force.
    device.setPageLayout(layoutOf(pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("A nyomtató vagy a fájl nem nyitható meg.");
        return false;
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            // A changed layout applies from the next page on, so it is set before newPage().
            device.setPageLayout(layoutOf(pages[i]));
            device.newPage();
        }
        paintPage(painter, i);
    }
    return painter.end();
}

bool PreparedReport::writePdf(QIODevice* device, QString* error) const {
    QPdfWriter writer(device);
    writer.setTitle(title);
    writer.setResolution(600);
    return paintAll(writer, error);
}

bool PreparedReport::writePdf(const QString& fileName, QString* error) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("A fájl nem írható: %1 (%2)").arg(fileName, file.errorString());
        return false;
    }
    // Buffered bytes may fail to reach the disk only when flushed, for example when it is full, so
    // the flush counts towards the result.
    return writePdf(&file, error) && file.flush();
}

}  // namespace report
