#pragma once
// The template of a printed document: page, bands and the objects on them, as read from
// the XML files under templates/. Sizes and positions are millimetres.
//
// <report name="..." title="...">
//   <page width="72" roll="1" left="2" top="2" right="2" bottom="2" font="DejaVu Sans" size="9"/>
//   <title>, <pageHeader>, <data dataset="frxDBKassza">, <summary>, <pageFooter>: bands with
//   height="..." and objects; a <data> band holds its own <header>, <footer> and nested <data>
//   bands (printed after each of its rows) besides its objects.
//   Objects: <text>, <line>, <rect>, <picture>, <barcode>, each with name, x, y, w, h.
// </report>
// Text content may hold [frxDBX.FIELD] (also [frxDBX."FIELD"]), [Page#], [TotalPages#], [Date],
// [Time], [Now] and [Line#] (row number in its data band); field="frxDBX.FIELD" is short for
// a text of that one field. Text attributes: font, size, bold, italic, underline,
// align (left|center|right|justify), valign (top|middle|bottom), wrap, stretch, format
// ("#,##0 Ft"), dateFormat, color, fill, frame ("all" or some of "ltrb"), lineWidth, rotation
// (90, 180 or 270 degrees counter-clockwise: 90 reads upwards; the text is laid out along the
// turned box).
// Pictures take field= (a blob) or file= (a resource); barcodes type= ean13, code128,
// code128a, code128b or code128c, with field= or text content, and showText.
// A receipt roll (roll="1", or a page height of 0) is one page as long as its content.
#include "report/Barcode.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace report {

struct ReportFont {
    QString family;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ObjectKind { Text, Line, Rect, Picture, Barcode };

enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;  // within the band; a line runs from topLeft to bottomRight
    bool visible = true;

    // Text and barcode content: literal text with [expressions], or a text set from code
    // (literal: brackets in a name or a note are printed as they are).
    QString text;
    bool literal = false;
    QString format;      // number display format
    QString dateFormat;  // replaces the Hungarian date forms
    ReportFont font;     // empty family and zero size take the page's
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool stretch = false;  // the object and its band grow to fit the text
    QColor color = Qt::black;
    QColor fill;  // invalid: transparent
    int frame = 0;
    double lineWidth = 0.2;
    int rotation = 0;  // text only: degrees counter-clockwise, 0, 90, 180 or 270

    // Picture: from a field (blob or image), a file or resource, or set from code.
    QString field;
    QString file;
    QImage image;
    bool keepAspect = true;

    // Barcode
    BarcodeType barcodeType = BarcodeType::Code128;
    bool showText = true;
};

enum class BandKind { Title, PageHeader, Header, Data, Footer, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Data;
    QString name;
    double height = 0;
    bool visible = true;
    std::vector<ReportObject> objects;

    // Data bands
    QString dataset;             // empty: the band prints once
    bool newPage = false;        // each row after the first starts a new page
    bool printIfEmpty = false;   // header and footer print even without rows
    std::vector<Band> children;  // header, nested data bands, footer

    // Header bands
    bool repeatOnNewPage = false;
};

struct PageSetup {
    double width = 210;
    double height = 297;
    bool roll = false;  // one page as long as its content, at least `height`
    double left = 10, top = 10, right = 10, bottom = 10;
    ReportFont font{QStringLiteral("DejaVu Sans"), 10};
    bool endless() const { return roll || height <= 0; }
};

struct ReportTemplate {
    QString name;
    QString title;  // the print job's title
    PageSetup page;
    std::vector<Band> bands;

    // Nullopt with a message naming the line on malformed XML, unknown elements or
    // attributes, repeated object or band names.
    static std::optional<ReportTemplate> parse(const QByteArray& xml, QString* error = nullptr);
};

}  // namespace report
