/*
 * Judges an address by the characters around its first '@' and turns that, with the row's active
 * flag and the selection, into the look of one list cell.
 */
#include "frontdesk/settings/EmailAddress.h"

namespace kelvora {
namespace {

// Compares plain ranges, so an accented letter such as 'á' ends a run.
bool plain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
           u == '_';
}

}  // namespace

// Both scans stop at the ends of the text, so an '@' at either end just leaves an empty run. "a@b"
// fails for want of a dot, "@b.c" for want of a name.
bool IsValidAddress(const QString& address) {
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0) return false;
    qsizetype start = at;
    while (start > 0 && plain(address[start - 1])) --start;
    qsizetype end = at + 1;
    while (end < address.size() && plain(address[end])) ++end;
    const QStringView domain = QStringView(address).mid(at + 1, end - at - 1);
    return start < at && !domain.isEmpty() && domain.contains(QLatin1Char('.'));
}

EmailCellLook emailCellLook(const QString& column, const QString& text, const QString& active, const QString& email,
                            bool selected) {
    EmailCellLook look;
    const bool flagColumn = column == QLatin1String("KASSZA") || column == QLatin1String("AKTIV");
    if (flagColumn && (text == QLatin1String("T") || text == QLatin1String("F"))) {
        look.checkBox = true;
        look.ticked = text == QLatin1String("T");
        return look;
    }
    // The text colour follows the row's address in every column, while the yellow background
    // judges the cell's own text.
    if (active.trimmed() == QLatin1String("F"))
        look.text = QColor(192, 192, 192);
    else
        look.text = IsValidAddress(email) ? QColor(0, 0, 255) : QColor(255, 0, 0);
    // Comes after the other colours so that selection overrides them.
    if (selected) look.text = QColor(255, 0, 255);
    if (column == QLatin1String("EMAIL") && !IsValidAddress(text)) look.background = QColor(255, 255, 0);
    return look;
}

}  // namespace kelvora
