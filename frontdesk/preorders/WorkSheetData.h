#pragma once
// The kitchen's work sheet: the production posts it is printed for, the workstation's five
// business units, the sheet's rows from PROC_KMTORZS_GYARTAS_MUNKALAP and the A4 report.
#include "frontdesk/preorders/OrderReceipts.h"
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <array>

namespace db {
class DataModule;
}

namespace kelvora {

using WorkSheetUnits = std::array<int, 5>;
// The units when the workstation names none.
inline constexpr WorkSheetUnits kDefaultWorkSheetUnits{2, 10, 24, 25, 26};

struct WorkSheetHeading {
    QString window;        // Memo3: "2026.12.15. 00:00 -> 2026.12.15. 23:59"
    QString firstWeekday;  // Memo2
    QString lastWeekday;   // Memo4
    QString operatorName;  // Memo16
};

class WorkSheetData {
public:
    explicit WorkSheetData(db::DataModule& dm) : dm_(dm) {}

    // The active posts that make at a post, by name.
    QList<ReceiptPost> posts();
    // IBINI MUNKALAPEGYSEG1-5 of the workstation; an empty column takes its default unit.
    WorkSheetUnits units(int workstation);
    // One row per product of the post due in the window, figures as text.
    QList<QVariantMap> rows(int post, const WorkSheetUnits& units, const QDateTime& from, const QDateTime& to);
    // The workstation's A4 printer; empty or "-" is "Default".
    QString a4Printer(int workstation);

private:
    db::DataModule& dm_;
};

report::PreparedReport PrepareWorkSheet(const QList<QVariantMap>& rows, const WorkSheetHeading& heading,
                                        const QDateTime& now);

}  // namespace kelvora
