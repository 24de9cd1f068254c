#pragma once
// A report laid out into pages: what to draw where, in millimetres, independent of the
// device. Painting converts to the device's resolution, so the same pages go to a printer,
// a PDF file, the preview or an image.
#include "report/ReportTemplate.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;
class QPainter;
class QPagedPaintDevice;

namespace report {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTextPadding = 0.3;  // mm left and right inside a text object
inline constexpr int kMeasureDpi = 600;      // texts are measured at this resolution

// The device texts are measured on, the same for the layout and its checks.
const QImage& measureDevice();

struct DrawItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;  // on the page; a line runs from topLeft to bottomRight
    QString text;
    ReportFont font;  // resolved: family and size always set
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool clip = true;
    QColor color = Qt::black;
    QColor fill;
    int frame = 0;
    double lineWidth = 0.2;
    int rotation = 0;  // text: degrees counter-clockwise
    QImage image;
    bool keepAspect = true;
    bool showText = true;
    std::optional<BarcodeSymbol> barcode;
};

struct PreparedPage {
    QSizeF size;  // millimetres
    std::vector<DrawItem> items;
    std::vector<QRectF> bands;  // where each printed band lies, for checks of the layout
};

class PreparedReport {
public:
    QString title;
    QImage background;  // stretched over every page
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }

    // Paints one page with the painter's origin at the paper's top left corner, in the
    // device's own resolution.
    void paintPage(QPainter& painter, int index) const;
    QImage toImage(int index, int dpi) const;

    // Each page keeps its own size (a receipt roll is as long as its content).
    bool writePdf(QIODevice* device, QString* error = nullptr) const;
    bool writePdf(const QString& fileName, QString* error = nullptr) const;
    bool paintAll(QPagedPaintDevice& device, QString* error = nullptr) const;
};

// Fonts of the family resolved at the given resolution, the same way for layout and painting.
QFont makeFont(const ReportFont& f);

}  // namespace report
