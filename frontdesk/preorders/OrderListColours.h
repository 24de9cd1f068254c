#pragma once
// Colours of the pre-order list (TKajarendeles): the order rows by production status, deadline
// and kind, the site codes of the "EGY" column, the deadline's weekday, and the order's lines
// by origin and production. Plain rules, so the window only asks.
#include "database/Decimal.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace kelvora {

// The light red of status 1 and of a line produced in part ($8787FD).
inline const QColor kLightRed = QColor(0xFD, 0x87, 0x87);

struct OrderCellLook {
    QColor text;
    QColor background;
};

// What an order row is coloured by.
struct OrderRowState {
    int status = 0;    // STATUS
    QString business;  // UZLET
    QDate deadline;    // date of HATDATUM
    QString siteCode;  // ROVIDMEGNEV1
};

enum class OrderColumn { Other, Deadline, Site };

// A cell of the order list; `selected` only changes the site cell (its code's colour behind
// black text).
OrderCellLook OrderCellColours(const OrderRowState& row, OrderColumn column, const QDate& today, bool selected);
QColor StatusColour(int status);
// The six site codes with colours of their own; none for any other code.
std::optional<QColor> SiteColour(const QString& code);

struct WeekdayLook {
    QString name;  // "Vasárnap" … "Szombat"; empty without a deadline
    QColor colour;
};
// The deadline's weekday beside "Határidő:": 7 or more days from today red when past, silver
// when ahead; closer yellow.
WeekdayLook DeadlineWeekday(const QDate& deadline, const QDate& today);

// What a row of the line list (Proc_KMTorzs_Lekerdez) is coloured by.
struct OrderLineState {
    QString option;  // OPCIO
    int origin = 0;  // HONNAN
    db::Decimal ordered;
    db::Decimal produced;
    db::Decimal received;
    QString orderedLine;  // RENDELES
};
struct LineCellLook {
    QColor text;
    std::optional<QColor> background;  // none: the grid's black
};
// A cell of the line list; `receivedColumn` is the "ÁTVETT" cell. Quantities compare exactly.
LineCellLook OrderLineColours(const OrderLineState& line, bool receivedColumn);

}  // namespace kelvora
