/*
 * Pure functions that turn rows and values into colours, texts and box states, with nothing kept
 * between calls. A board applies what ShowGroupItems returns to its boxes, then passes their
 * resulting visibility to FirstShownItem.
 */
#include "frontdesk/mainwindow/ResourceGroupRules.h"

#include "shared/DatasetModel.h"

#include <QTime>
#include <limits>

namespace kelvora {

QColor ResourceBookingColour(const BookingRowState& row, bool selected) {
    if (selected) return QColor(255, 0, 255);
    // Position 0 against the largest int can never lie past the capacity, so the timetable colours
    // apply without their capacity case.
    BookingRowState unlisted = row;
    unlisted.position = 0;
    return BookingRowColour(unlisted, std::numeric_limits<int>::max());
}

QString BookingCellText(const QString& field, const QVariant& value) {
    const bool time = field.compare(QLatin1String("TOL"), Qt::CaseInsensitive) == 0 ||
                      field.compare(QLatin1String("IG"), Qt::CaseInsensitive) == 0;
    return time ? SlotTimeText(value) : ui::DatasetModel::displayText(value);
}

QString TokenText(const QVariant& tokens) { return QStringLiteral("Zseton: ") + tokens.toString(); }

QString HeadCountText(int rows) { return QStringLiteral("Létszám: ") + QString::number(rows); }

GroupItemsShown ShowGroupItems(const std::vector<GroupItem>& items, int maxItems) {
    GroupItemsShown shown;
    for (int i = 1; i <= std::min(maxItems, 4); ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        if (at < items.size()) {
            // An inactive item is hidden but still hands over its name. With a maximum of 2 and
            // one row, box 2 is hidden and blanked, while boxes 3 and 4 stay unset.
            shown.visible[at] = items[at].active;
            shown.names[at] = items[at].name;
            shown.anyActive |= items[at].active;
        } else {
            shown.visible[at] = false;
            shown.names[at] = QString();
        }
    }
    return shown;
}

int FirstShownItem(const std::array<bool, 4>& visible) {
    for (int i = 0; i < 3; ++i)
        if (visible[static_cast<std::size_t>(i)]) return i + 1;
    return 4;
}

}  // namespace kelvora
