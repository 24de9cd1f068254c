/*
 * Turns the till window's figures into a printable report by filling a template, once for the two
 * roll widths and once for A4. Both entry points follow one path: load the template, attach the
 * row source, set the memo texts, then prepare and hand back any warnings. The roll also registers
 * a hook that styles its rows during preparation, while the A4 page hides its count part when the
 * figures are not for one day of one operator. Everything set on the report must therefore come
 * before prepare.
 */
#include "frontdesk/cashdesk/TillPrint.h"

#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/TillReport.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ValueFormat.h"

#include <stdexcept>

namespace kelvora {
namespace {

// An invalid date gives an empty text.
QString shortDate(const QDate& d) { return d.toString(QString::fromLatin1(report::kDateFormat)); }

void load(report::Report& r, const QString& path) {
    QString error;
    if (!r.load(path, &error)) throw std::runtime_error(error.toStdString());
}

// Headings and totals (kind 0) print bold and larger; a heading without quantity prints its name only.
void styleRollRows(report::Report& r, double headingSize) {
    // The hook runs while the report is being prepared, after this function has returned, so the
    // size is captured by value.
    r.setBeforePrint(QStringLiteral("MasterData1"), [headingSize](report::Report& rep) {
        const QVariant kind = rep.value(QStringLiteral("frxDBKassza"), QStringLiteral("VASMODAZON"));
        // A null kind would convert to 0 and pass for a heading, hence the null test first.
        const bool heading = !kind.isNull() && kind.toInt() == procmode::purchase::kHeading;
        const bool noQuantity = rep.value(QStringLiteral("frxDBKassza"), QStringLiteral("MENNYISEG")).toDouble() == 0;
        for (const char* name : {"MemoNev", "MemoUres", "MemoMenny", "MemoOsszeg"}) {
            report::ReportObject* o = rep.object(QString::fromLatin1(name));
            // Both states are assigned for every row, because the same four objects serve all rows
            // and would otherwise keep a heading's look. A heading with quantity 0 leaves only
            // MemoNev visible.
            o->font.bold = heading;
            o->font.size = heading ? headingSize : 10;
            o->visible = !(heading && noQuantity) || o->name == u"MemoNev";
        }
    });
}

QString countLine(const QString& slotName, int count) {
    return slotName + QStringLiteral(": ") + QString::number(count);
}

}  // namespace

report::PreparedReport prepareTillRoll(TillRoll roll, const TillPrintFigures& f, report::ReportDataSource& kassza,
                                       const QVariantMap& seller, const QDateTime& now, QStringList* warnings) {
    // The report is given this local's address, so it has to live until prepare is done.
    RowSource elado(QStringLiteral("frxDBElado"), seller);
    report::Report r;
    load(r, roll == TillRoll::Mm80 ? QStringLiteral(":/reports/kassza_blokk80.xml")
                                   : QStringLiteral(":/reports/kassza_blokk56.xml"));
    r.setDataSource(&kassza);
    r.setDataSource(&elado);
    // Names the viewed operator even when the report covers all of them; Memo2 is the one that
    // switches to "Összes".
    r.setText(QStringLiteral("Memo16"), f.viewedOperator);
    r.setText(QStringLiteral("Memo32"), f.paymentModeName);
    r.setText(QStringLiteral("Memo6"), shortDate(f.from));
    r.setText(QStringLiteral("Memo7"), shortDate(f.to));
    r.setText(QStringLiteral("Memo21"), f.machineRevenue);
    r.setText(QStringLiteral("Memo27"), PlainAmount(f.mainOpening));
    r.setText(QStringLiteral("Memo28"), PlainAmount(f.mainClosing));
    r.setText(QStringLiteral("Memo26"), PlainAmount(f.mainDiscrepancy));
    r.setText(QStringLiteral("Memo12"), f.unitName);
    r.setText(QStringLiteral("Memo2"), f.allOperators ? QStringLiteral("Összes") : f.viewedOperator);
    // On the 56 mm roll headings get size 10 like other rows, so there only the bold type sets
    // them apart.
    styleRollRows(r, roll == TillRoll::Mm80 ? 12 : 10);
    report::PreparedReport prepared = r.prepare(now);
    if (warnings) *warnings = r.warnings();
    return prepared;
}

report::PreparedReport prepareTillA4(const TillPrintFigures& f, report::ReportDataSource& kassza, const QDateTime& now,
                                     QStringList* warnings) {
    report::Report r;
    load(r, QStringLiteral(":/reports/kassza_a4.xml"));
    r.setDataSource(&kassza);
    r.setText(QStringLiteral("Memo2"), f.machineRevenue);
    r.setText(QStringLiteral("Memo3"), f.machineQuantity);
    r.setText(QStringLiteral("Memo4"),
              QStringLiteral("Kezelő: ") + (f.allOperators ? QStringLiteral("Összes") : f.viewedOperator));
    r.setText(QStringLiteral("Memo6"),
              QStringLiteral("Időszak: ") + shortDate(f.from) + QStringLiteral(" ----> ") + shortDate(f.to));
    r.setText(QStringLiteral("Memo30"),
              QStringLiteral("Nyomtatva: ") + now.toString(QString::fromLatin1(report::kDateTimeFormat)));

    const bool counts = TillA4ShowsCounts(f);
    // Memo29 and Memo30 are skipped: they lie between the opening and closing blocks, and Memo30
    // carries the print time, which is shown on every A4 report.
    for (int m = 8; m <= 47; ++m)
        if (m <= 28 || m >= 31) r.setVisible(QStringLiteral("Memo%1").arg(m), counts);
    for (const char* name : {"Line1", "Line2", "Shape1", "Shape2"}) r.setVisible(QString::fromLatin1(name), counts);

    const TillBlock& till = f.mainTillShown ? f.mainTill : f.changeTill;
    r.setText(QStringLiteral("Memo1"), f.mainTillShown ? QStringLiteral("FŐKASSZA") : QStringLiteral("VÁLTÓKASSZA"));
    r.setText(QStringLiteral("Memo8"), PlainAmount(till.openingTotal));
    r.setText(QStringLiteral("Memo9"), PlainAmount(till.closingTotal));
    r.setText(QStringLiteral("Memo10"), QStringLiteral("Eltérés: ") + till.discrepancy);
    r.setText(QStringLiteral("Memo11"), QStringLiteral("Bevétel: ") + till.takings);
    for (int s = 0; s < kTillSlots; ++s) {
        // Slot 0 goes to Memo12 and Memo31; a slot 16 would go to Memo28 and Memo47, the last
        // memos of the two ranges switched above.
        r.setText(QStringLiteral("Memo%1").arg(12 + s), countLine(f.slotNames[s], till.openingCounts[s]));
        r.setText(QStringLiteral("Memo%1").arg(31 + s), countLine(f.slotNames[s], till.closingCounts[s]));
    }
    report::PreparedReport prepared = r.prepare(now);
    // The caller's list is replaced, not added to.
    if (warnings) *warnings = r.warnings();
    return prepared;
}

}  // namespace kelvora
