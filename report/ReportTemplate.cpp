/*
 * Reads a report template from XML in one forward pass and gives back either the complete
 * ReportTemplate or nothing but a message with a line number. readReport() walks the top-level
 * elements, readBand() calls itself for bands nested in a data band, and readObject() handles what
 * else lies inside a band. Errors do not throw: fail() keeps the first message and puts the reader
 * into its error state, which ends the loops. Each element reader must leave the stream at the end
 * tag of its own element, or the caller's loop would lose its place.
 */
#include "report/ReportTemplate.h"

#include <QSet>
#include <QXmlStreamReader>

namespace report {

namespace {

class Parser {
public:
    explicit Parser(const QByteArray& xml) : xml_(xml) {}

    std::optional<ReportTemplate> run(QString* error) {
        ReportTemplate t;
        if (xml_.readNextStartElement()) {
            if (xml_.name() != u"report")
                fail(QStringLiteral("the root element must be <report>"));
            else
                readReport(t);
        } else {
            fail(QStringLiteral("no <report> element"));
        }
        // Malformed XML is found by the reader itself and arrives here without a message from
        // fail(); a message that fail() has stored stands, as it already has its line.
        if (error_.isEmpty() && xml_.hasError())
            error_ = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString());
        if (!error_.isEmpty()) {
            if (error) *error = error_;
            return std::nullopt;
        }
        return t;
    }

private:
    void fail(const QString& message) {
        // Later failures often follow from the first, so only that one is kept. The method returns
        // normally, so callers carry on with a fallback value until the next ok() check.
        if (error_.isEmpty()) error_ = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(message);
        xml_.raiseError(message);
    }

    bool ok() const { return error_.isEmpty() && !xml_.hasError(); }

    // Every attribute must be one the element knows, so a misspelt one is caught.
    void checkAttributes(std::initializer_list<const char*> known) {
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            bool found = false;
            for (const char* k : known) found = found || a.name() == QLatin1String(k);
            if (!found) fail(QStringLiteral("unknown attribute '%1' of <%2>").arg(a.name(), xml_.name()));
        }
    }

    // The fallback stands in for a missing attribute only; one written as an empty string comes
    // back empty. number(), flag() and color() treat both the same and use their fallback.
    QString attr(const char* name, const QString& fallback = {}) const {
        const auto a = xml_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }

    double number(const char* name, double fallback) {
        const QString s = attr(name);
        if (s.isEmpty()) return fallback;
        bool okNumber = false;
        const double v = s.toDouble(&okNumber);
        if (!okNumber) fail(QStringLiteral("'%1' is not a number in %2").arg(s, QLatin1String(name)));
        return v;
    }

    bool flag(const char* name, bool fallback) {
        const QString s = attr(name).toLower();
        if (s.isEmpty()) return fallback;
        if (s == u"1" || s == u"true") return true;
        if (s == u"0" || s == u"false") return false;
        fail(QStringLiteral("'%1' is not a yes/no value in %2").arg(s, QLatin1String(name)));
        return fallback;
    }

    QColor color(const char* name, const QColor& fallback) {
        const QString s = attr(name);
        if (s.isEmpty()) return fallback;
        QColor c(s);
        if (!c.isValid()) fail(QStringLiteral("'%1' is not a colour").arg(s));
        return c;
    }

    // The font's present values serve as fallbacks, so attributes left out keep what the caller's
    // font holds.
    void readFont(ReportFont& f) {
        f.family = attr("font", f.family);
        f.size = number("size", f.size);
        f.bold = flag("bold", f.bold);
        f.italic = flag("italic", f.italic);
        f.underline = flag("underline", f.underline);
    }

    void claimName(const QString& name) {
        if (name.isEmpty()) return;
        // One set serves bands and objects together, so a band and an object cannot share a name;
        // unnamed ones are not entered.
        if (names_.contains(name)) fail(QStringLiteral("the name '%1' is used twice").arg(name));
        names_.insert(name);
    }

    void readReport(ReportTemplate& t) {
        checkAttributes({"name", "title"});
        t.name = attr("name");
        t.title = attr("title", t.name);
        while (ok() && xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == u"page") {
                readPage(t.page);
            } else if (n == u"title" || n == u"pageHeader" || n == u"data" || n == u"summary" || n == u"pageFooter") {
                t.bands.push_back(readBand());
            } else {
                fail(QStringLiteral("unexpected <%1> in <report>").arg(n));
            }
        }
    }

    void readPage(PageSetup& p) {
        checkAttributes({"width", "height", "roll", "margins", "left", "top", "right", "bottom", "font", "size"});
        p.width = number("width", p.width);
        p.roll = flag("roll", false);
        // roll has to be read first, since it decides the default height: 0 for a roll, the page's
        // preset otherwise. A height written out wins in both cases.
        p.height = number("height", p.roll ? 0 : p.height);
        // -1 marks a missing attribute, so 0 remains a valid margin. The single sides come after
        // and override: margins="10" left="5" gives 5 on the left and 10 on the other three.
        const double m = number("margins", -1);
        if (m >= 0) p.left = p.top = p.right = p.bottom = m;
        p.left = number("left", p.left);
        p.top = number("top", p.top);
        p.right = number("right", p.right);
        p.bottom = number("bottom", p.bottom);
        p.font.family = attr("font", p.font.family);
        p.font.size = number("size", p.font.size);
        if (p.width <= p.left + p.right) fail(QStringLiteral("the page has no room between its margins"));
        xml_.skipCurrentElement();
    }

    Band readBand() {
        Band b;
        const auto n = xml_.name();
        // Header and footer reach this point only through the recursion below, as readReport()
        // does not accept them at the top level. What matches no name here is a data band, the one
        // name left.
        b.kind = n == u"title"        ? BandKind::Title
                 : n == u"pageHeader" ? BandKind::PageHeader
                 : n == u"header"     ? BandKind::Header
                 : n == u"footer"     ? BandKind::Footer
                 : n == u"summary"    ? BandKind::Summary
                 : n == u"pageFooter" ? BandKind::PageFooter
                                      : BandKind::Data;
        if (b.kind == BandKind::Data)
            checkAttributes({"name", "height", "visible", "dataset", "newPage", "printIfEmpty"});
        else if (b.kind == BandKind::Header)
            checkAttributes({"name", "height", "visible", "repeat"});
        else
            checkAttributes({"name", "height", "visible"});
        b.name = attr("name");
        claimName(b.name);
        b.height = number("height", 0);
        b.visible = flag("visible", true);
        // checkAttributes() has refused these where the kind does not allow them, so other bands
        // get the defaults.
        b.dataset = attr("dataset");
        b.newPage = flag("newPage", false);
        b.printIfEmpty = flag("printIfEmpty", false);
        b.repeatOnNewPage = flag("repeat", false);

        while (ok() && xml_.readNextStartElement()) {
            const auto c = xml_.name();
            // Elsewhere a nested band name falls through to readObject(), which rejects it as an
            // unknown object.
            if (b.kind == BandKind::Data && (c == u"header" || c == u"footer" || c == u"data"))
                b.children.push_back(readBand());
            else
                b.objects.push_back(readObject());
        }
        return b;
    }

    ReportObject readObject() {
        ReportObject o;
        const auto n = xml_.name();
        if (n == u"text") {
            o.kind = ObjectKind::Text;
            checkAttributes({"name",       "x",       "y",     "w",    "h",      "visible",   "field",   "format",
                             "dateFormat", "font",    "size",  "bold", "italic", "underline", "align",   "valign",
                             "wrap",       "stretch", "color", "fill", "frame",  "lineWidth", "rotation"});
        } else if (n == u"line") {
            o.kind = ObjectKind::Line;
            checkAttributes({"name", "x", "y", "w", "h", "x1", "y1", "x2", "y2", "visible", "lineWidth", "color"});
        } else if (n == u"rect") {
            o.kind = ObjectKind::Rect;
            checkAttributes({"name", "x", "y", "w", "h", "visible", "lineWidth", "color", "fill"});
        } else if (n == u"picture") {
            o.kind = ObjectKind::Picture;
            checkAttributes({"name", "x", "y", "w", "h", "visible", "field", "file", "keepAspect"});
        } else if (n == u"barcode") {
            o.kind = ObjectKind::Barcode;
            checkAttributes(
                {"name", "x", "y", "w", "h", "visible", "type", "field", "showText", "font", "size", "bold"});
        } else {
            fail(QStringLiteral("unknown object <%1>").arg(n));
            xml_.skipCurrentElement();
            return o;
        }
        // The attributes are read for all kinds alike, since the ones a kind does not know are
        // already refused. All of this must come before the element's content is read, because
        // attributes belong to the start tag.
        o.name = attr("name");
        claimName(o.name);
        o.visible = flag("visible", true);
        o.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
        // A line may be given by its end points instead; the rectangle keeps the direction as a
        // signed size: from (10, 20) to (4, 25) the width is -6 and the height 5.
        if (o.kind == ObjectKind::Line && (xml_.attributes().hasAttribute(QLatin1String("x1")))) {
            const QPointF a(number("x1", 0), number("y1", 0));
            const QPointF b(number("x2", 0), number("y2", 0));
            o.rect = QRectF(a, b);
        }
        o.lineWidth = number("lineWidth", o.lineWidth);
        o.rotation = int(number("rotation", 0));
        if (o.rotation != 0 && o.rotation != 90 && o.rotation != 180 && o.rotation != 270)
            fail(QStringLiteral("rotation must be 0, 90, 180 or 270, not %1").arg(attr("rotation")));
        o.color = color("color", o.color);
        o.fill = color("fill", o.fill);
        o.format = attr("format");
        o.dateFormat = attr("dateFormat");
        readFont(o.font);
        o.wordWrap = flag("wrap", true);
        o.stretch = flag("stretch", false);
        o.keepAspect = flag("keepAspect", true);
        o.showText = flag("showText", true);
        o.file = attr("file");
        readAlignment(o);
        readFrame(o);
        if (o.kind == ObjectKind::Barcode) {
            const auto type = barcodeTypeFromName(attr("type", QStringLiteral("code128")));
            if (!type)
                fail(QStringLiteral("unknown barcode type '%1'").arg(attr("type")));
            else
                o.barcodeType = *type;
        }
        const QString field = attr("field");
        if (o.kind == ObjectKind::Picture) {
            o.field = field;
            xml_.skipCurrentElement();
        } else {
            // Reads on to the end tag, as the caller's loop needs, and raises an error on a child
            // element.
            const QString content = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            // field is a short form for an expression: field="NEV" gives the text "[NEV]", and the
            // element's own content is dropped.
            o.text = field.isEmpty() ? content : u'[' + field + u']';
        }
        return o;
    }

    void readAlignment(ReportObject& o) {
        const QString h = attr("align", QStringLiteral("left"));
        const QString v = attr("valign", QStringLiteral("top"));
        Qt::Alignment a;
        if (h == u"left")
            a |= Qt::AlignLeft;
        else if (h == u"center")
            a |= Qt::AlignHCenter;
        else if (h == u"right")
            a |= Qt::AlignRight;
        else if (h == u"justify")
            a |= Qt::AlignJustify;
        else
            fail(QStringLiteral("unknown align '%1'").arg(h));
        if (v == u"top")
            a |= Qt::AlignTop;
        else if (v == u"middle")
            a |= Qt::AlignVCenter;
        else if (v == u"bottom")
            a |= Qt::AlignBottom;
        else
            fail(QStringLiteral("unknown valign '%1'").arg(v));
        o.align = a;
    }

    void readFrame(ReportObject& o) {
        const QString f = attr("frame");
        // Tested before the letters, since 'a' is not a side. Otherwise the letters may come in
        // any order: "lt" sets left and top.
        if (f == u"all") {
            o.frame = FrameAll;
            return;
        }
        for (QChar c : f) {
            switch (c.unicode()) {
            case u'l': o.frame |= FrameLeft; break;
            case u't': o.frame |= FrameTop; break;
            case u'r': o.frame |= FrameRight; break;
            case u'b': o.frame |= FrameBottom; break;
            default: fail(QStringLiteral("unknown frame side '%1'").arg(c));
            }
        }
    }

    QXmlStreamReader xml_;
    QString error_;
    QSet<QString> names_;
};

}  // namespace

std::optional<ReportTemplate> ReportTemplate::parse(const QByteArray& xml, QString* error) {
    // A new Parser for each document, as the stored error and the used names must start empty.
    return Parser(xml).run(error);
}

}  // namespace report
