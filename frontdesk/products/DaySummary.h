#pragma once
// The point-of-sale day summary as data: the statement of its receipt list (receipts of both
// receipt tables, order deposits and, on request, main-till movements) and of its totals by
// the filters, and which receipt head a listed row stands for.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace kelvora {

// The origin of a summary row (ELADASHONNAN); the filter "Mind" lists them all.
enum SummaryOrigin { OriginCounter = 0, OriginTable = 1, OriginPreOrder = 2, OriginAll = 3 };
inline constexpr int kDepositRow = 3;
inline constexpr int kTillRow = 4;

// How the list is sorted ("Sorszám", "Név", "Fizetve").
enum SummarySort { SortByNumber = 0, SortByName = 1, SortByPaid = 2 };

struct DaySummaryFilter {
    int origin = OriginAll;
    bool employees = false;      // "Dolgozó": employees' own consumption instead of the operator's takings
    bool byPerson = true;        // CheckBox1: only that operator's (or employee's) rows
    bool byUnit = true;          // CheckBox2
    bool byPaymentMode = false;  // CheckBox4
    bool tillMoves = false;      // CheckBox3 "Kassza"
    int sort = SortByPaid;
};

// The list (totals = false) or its one totals row: sum of OSSZEG, count, sum of KEDV, sum of
// OSSZESEN and sum of ELOLEG. Parameters: Datumtol, Datumig, and Alkazon, Egysegazon,
// Fizmodazon when their box is ticked.
QString DaySummarySql(const DaySummaryFilter& filter, bool totals);

// The four totals as the panels show them ("Fizetve", "Darab", "Kedvezmény", "Összesen"):
// "Összesen" is the receipts' totals with the order deposits (negative) taken off.
struct DaySummaryTotals {
    QString paid = QStringLiteral("0");
    QString count = QStringLiteral("0");
    QString discount = QStringLiteral("0");
    QString total = QStringLiteral("0");
};
DaySummaryTotals SummaryTotalsText(const QVariant& paid, const QVariant& count, const QVariant& discount,
                                   const QVariant& total, const QVariant& deposits);

// The receipt head a row stands for: a receipt's own key, or for a deposit the order's;
// a till movement (or an unknown origin) stands for none.
std::optional<int> ReceiptHeadOfRow(const QVariant& origin, const QVariant& key);

// The weekday of an order's deadline as the summary and the receipts write it.
QString OrderWeekdayName(const QDate& day);

}  // namespace kelvora
