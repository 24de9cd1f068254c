/*
 * Turns rooms and their slots into pages ready for preview or printing. ReadTimetablePrint queries
 * the slots room by room, and PrepareTimetablePrint lays each room out on one page: framed name,
 * lines in columns, footer. The two meet in TimetablePrintRoom, and the layout relies on the slots
 * coming sorted by day, as the query delivers them.
 */
#include "frontdesk/facilities/TimetablePrint.h"

#include "report/Report.h"

#include <algorithm>

namespace kelvora {

namespace {

constexpr double kPageWidth = 297;
constexpr double kPageHeight = 210;
constexpr double kMargin = 10;
constexpr int kColumns = 6;
constexpr double kLineHeight = 5;

report::DrawItem text(const QRectF& rect, const QString& content, double size, bool bold = false,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    report::DrawItem item;
    item.kind = report::ObjectKind::Text;
    item.rect = rect;
    item.text = content;
    item.font.family = QStringLiteral("DejaVu Sans");
    item.font.size = size;
    item.font.bold = bold;
    item.align = align;
    item.wordWrap = false;
    return item;
}

// An invalid time, such as one read from a null field, prints as nothing.
QString timeText(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

}  // namespace

report::PreparedReport PrepareTimetablePrint(const QString& title, const QList<TimetablePrintRoom>& rooms,
                                             const QImage& background) {
    report::ensureReportFonts();
    report::PreparedReport out;
    out.title = title;
    out.background = background;
    const double columnWidth = (kPageWidth - 2 * kMargin) / kColumns;
    const double top = kMargin + 18;
    // top is 28, so (210 - 28 - 10 - 10) / 5 = 32.4 gives 32 lines. They end at 28 + 160 = 188,
    // above the footer, which starts at 194.
    const int roomOnPage = int((kPageHeight - top - kMargin - 10) / kLineHeight);
    for (const TimetablePrintRoom& room : rooms) {
        report::PreparedPage page;
        page.size = QSizeF(kPageWidth, kPageHeight);
        report::DrawItem head =
            text(QRectF(kMargin, kMargin, kPageWidth - 2 * kMargin, 12), room.name, 16, true, Qt::AlignCenter);
        head.frame = report::FrameAll;
        head.lineWidth = 0.5;
        page.items.push_back(head);
        // A day's name stands on a line of its own where it changes; the slots follow it.
        QList<std::pair<QString, bool>> lines;
        QString lastDay;
        for (const TimetablePrintSlot& s : room.classes) {
            // Only neighbouring slots are compared, so unsorted slots would repeat a day's
            // heading. lastDay starts empty, so leading slots without a day get no heading.
            if (s.day != lastDay) lines.append({s.day, true});
            lastDay = s.day;
            lines.append({QStringLiteral("%1 - %2  %3  %4")
                              .arg(timeText(s.from), timeText(s.to), s.classType.trimmed(), s.instructor.trimmed()),
                          false});
        }
        // Spread over the six columns, as far as the page takes them.
        const int rowsPerColumn = std::max(1, std::min(roomOnPage, int((lines.size() + kColumns - 1) / kColumns)));
        for (int i = 0; i < lines.size(); ++i) {
            const int column = std::min(kColumns - 1, i / rowsPerColumn);
            const double x = kMargin + column * columnWidth;
            const double y = top + (i - column * rowsPerColumn) * kLineHeight;
            page.items.push_back(text(QRectF(x, y, columnWidth - 1, kLineHeight), lines.at(i).first,
                                      lines.at(i).second ? 9 : 7, lines.at(i).second));
        }
        page.items.push_back(text(QRectF(kMargin, kPageHeight - kMargin - 6, kPageWidth - 2 * kMargin, 6),
                                  kTimetableFooter, 8, false, Qt::AlignCenter));
        out.pages.push_back(std::move(page));
    }
    return out;
}

}  // namespace kelvora

#include "core/ReportRows.h"
#include "frontdesk/facilities/FacilityLists.h"

namespace kelvora {

QList<TimetablePrintRoom> ReadTimetablePrint(db::Connection& connection, const RoomKind& kind,
                                             const QList<std::pair<QVariant, QString>>& rooms) {
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // kind, while the room's key is bound as :A. The left joins keep a slot that has no type or
    // instructor.
    const QString sql =
        QStringLiteral(
            "select N.MEGNEV as NAP, O.TOL, O.IG, E.MEGNEV as EDZES, K.NEV as OKTATO from %1 O "
            "left join NAPOK N on N.AZON = O.NAPOKAZON left join EDZESTIPUS E on E.AZON = O.EDZESTIPUSAZON "
            "left join OKTATOK K on K.AZON = O.OKTATOKAZON where O.%2 = :A order by O.NAPOKAZON, O.SORSZAM")
            .arg(QString::fromLatin1(kind.timetableTable), QString::fromLatin1(kind.roomColumn));
    QList<TimetablePrintRoom> out;
    // The rooms keep the order given, and one without slots is still added, so it gets a page with
    // its name and footer.
    for (const auto& [key, name] : rooms) {
        TimetablePrintRoom room;
        room.name = name;
        for (const QVariantMap& row : AllRows(connection, sql, key))
            room.classes.append({row.value(QStringLiteral("NAP")).toString().trimmed(),
                                 row.value(QStringLiteral("TOL")).toTime(), row.value(QStringLiteral("IG")).toTime(),
                                 row.value(QStringLiteral("EDZES")).toString(),
                                 row.value(QStringLiteral("OKTATO")).toString()});
        out.append(room);
    }
    return out;
}

}  // namespace kelvora
