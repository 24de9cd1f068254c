#pragma once
// The till report printed from the till window: on the 80 mm or the 56 mm roll, or on A4
// with the day's denomination counts. The window gathers what its boxes show; these
// functions only fill the templates, so every figure can be checked in the printed text.
#include "database/Decimal.h"
#include "frontdesk/cashdesk/TillCounts.h"
#include "report/PreparedReport.h"
#include "report/ReportDataSource.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace kelvora {

// One till's figures as the A4 report prints them.
struct TillBlock {
    db::Decimal openingTotal;
    db::Decimal closingTotal;
    QString discrepancy;  // the till's "Kassza eltérés :" box
    QString takings;      // the till's "Kassza bevétel :" box
    std::array<int, kTillSlots> openingCounts{};
    std::array<int, kTillSlots> closingCounts{};
};

struct TillPrintFigures {
    QString unitName;           // the current business unit
    QString paymentModeName;    // the payment-mode filter's choice
    QString viewedOperator;     // NEV of the operator being viewed
    bool allOperators = false;  // "Összes kezelő"
    QDate from;
    QDate to;
    QString machineRevenue;   // "Gépi bevétel :"
    QString machineQuantity;  // its hidden quantity box
    // The main till's figures of the till day, whichever till is chosen.
    db::Decimal mainOpening;
    db::Decimal mainClosing;
    db::Decimal mainDiscrepancy;
    // A4: which till's group is shown, both tills' blocks and the slot names.
    bool mainTillShown = true;
    TillBlock mainTill;
    TillBlock changeTill;
    std::array<QString, kTillSlots> slotNames;
};

enum class TillRoll { Mm80, Mm56 };

// `rows` are the till report's rows as "frxDBKassza" (MEGNEV, MENNYISEG, OSSZEG, VASMODAZON,
// VASARLASIMOD), `seller` the seller row the header prints. Throws when a template cannot be read.
report::PreparedReport prepareTillRoll(TillRoll roll, const TillPrintFigures& figures, report::ReportDataSource& rows,
                                       const QVariantMap& seller, const QDateTime& now,
                                       QStringList* warnings = nullptr);
report::PreparedReport prepareTillA4(const TillPrintFigures& figures, report::ReportDataSource& rows,
                                     const QDateTime& now, QStringList* warnings = nullptr);

// The count blocks print only for one day of one operator.
inline bool TillA4ShowsCounts(const TillPrintFigures& f) { return f.from == f.to && !f.allOperators; }

}  // namespace kelvora
