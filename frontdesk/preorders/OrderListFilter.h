#pragma once
// What the pre-order list (TKajarendeles) shows: the active orders that pass its filters, in
// the chosen order. The statement is built here from the filter; the values go as parameters.
#include "database/SeekSql.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariantMap>

namespace kelvora {

enum class OrderKind { All = 0, Customer = 1, Business = 2 };
// "Mind", "Kiadott", "Kiadatlan", "1 órás".
enum class OrderStatusFilter { All = 0, HandedOut = 1, NotHandedOut = 2, WithinAnHour = 3 };
// "&Sorszám <F5>", "&Név <F6>", "&Határidő <F7>".
enum class OrderSort { Number = 0, Name = 1, Deadline = 2 };

struct OrderListFilter {
    bool deadlineWindow = false;
    QDateTime from;  // the first date at the first time
    QDateTime to;    // the second date at the second time
    bool unitFilter = true;
    int unit = 0;  // the shop unit chosen in the drop-down
    OrderKind kind = OrderKind::All;
    OrderStatusFilter status = OrderStatusFilter::All;
    OrderSort sort = OrderSort::Name;
};

// The statement over RENDJEGY with its payment mode, operator and unit. They are outer-joined,
// so an order whose payment mode, operator or unit row is missing still shows. The joined
// columns keep the names the windows read: NEV1 the operator, MEGNEV1 and ROVIDMEGNEV1 the unit.
QString OrderListSql(const OrderListFilter& filter);
// How the list seeks: by the column it is first ordered by (past the unit's fixed columns), its
// key the order's. The list opens at an order through it, and type-ahead by name reads from the index.
db::SeekColumns OrderListSeek(const OrderListFilter& filter);
// The same orders counted, for the count panel.
QString OrderCountSql(const OrderListFilter& filter);
// The count panel's statement and its parameters. Without a deadline window or "1 órás" the
// counts the database keeps of the list (PROC_RENDJEGY_DARAB) are summed: counted row by row,
// the list of every open order of three years was read whole at each opening.
QString OrderPanelCountSql(const OrderListFilter& filter);
QVariantMap OrderPanelCountParams(const OrderListFilter& filter, const QDateTime& now);
// The parameters the statement names: Datumtol, Datumig, Egysegazon and, for "1 órás", Most
// (the time of day of `now`, the program's clock).
QVariantMap OrderListParams(const OrderListFilter& filter, const QDateTime& now);

// A deadline window's end from a date picker and a time field ("hh:mm"); an unreadable time
// counts as the start or the end of the day.
QDateTime WindowEdge(const QDate& date, const QString& time, bool end);

}  // namespace kelvora
