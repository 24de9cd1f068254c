#pragma once
// A printed document: a template from templates/ (compiled in as ":/reports/<file>.xml"),
// the data sources it reads, and what the window's code fills in before printing.
//
//   report::Report r;
//   r.load(QStringLiteral(":/reports/kassza_blokk80.xml"));
//   r.setDataSource(&dm.frxDBKassza);
//   r.setText("Memo16", operatorName);
//   report::printReport(r.prepare(), ibini.PRINTERBLOKK);
#include "report/PreparedReport.h"
#include "report/ReportDataSource.h"
#include "report/ReportTemplate.h"
#include "report/ValueFormat.h"
#include "shared/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>

namespace report {

class Report {
public:
    Report() = default;
    explicit Report(ReportTemplate t) : template_(std::move(t)) {}

    // From a resource (":/reports/...") or a file; false with a message when unreadable or malformed.
    bool load(const QString& path, QString* error = nullptr);

    // Sources are found by their names; not owned, they must outlive prepare().
    void setDataSource(ReportDataSource* source);

    // Objects and bands by their template names; nullptr when the template has none.
    ReportObject* object(const QString& name);
    Band* band(const QString& name);

    // The setters answer false, and note a warning, when the template has no such name.
    bool setText(const QString& name, const QString& text);  // printed as given, no [expressions]
    bool setVisible(const QString& name, bool visible);
    bool setFormat(const QString& name, const QString& format);
    bool setPicture(const QString& name, const QImage& image);
    bool setBandVisible(const QString& name, bool visible);
    void setBackground(const QImage& image) { background_ = image; }
    void setTitle(const QString& title) { template_.title = title; }

    // Runs before the band prints, for every row of a data band: the place for row-dependent
    // fonts and visibility. Changes stay on the objects, as with every setter.
    using BeforePrint = std::function<void(Report&)>;
    void setBeforePrint(const QString& bandName, BeforePrint handler);

    // A field of a source's row: the row being printed inside its data band, else its current row.
    QVariant value(const QString& dataset, const QString& field);
    // That row's number; -1 when the source is unknown or stands on no row.
    int row(const QString& dataset) const;

    PreparedReport prepare(const QDateTime& now = kelvora::Clock::system().now());

    // Unknown sources, fields and names met so far: a template and its window's code that
    // do not match. Tests expect none.
    const QStringList& warnings() const { return warnings_; }

private:
    friend class Layout;
    void warn(const QString& message);
    template <typename F>
    bool changeObject(const QString& name, F&& change);

    ReportTemplate template_;
    QHash<QString, ReportDataSource*> sources_;
    QHash<QString, BeforePrint> beforePrint_;
    QHash<QString, int> printingRow_;  // dataset -> row while its data band prints
    QImage background_;
    NumberStyle style_;
    QStringList warnings_;
};

// Makes sure the DejaVu families are known to Qt, registering the files of the Debian
// package when the platform's font list lacks them.
void ensureReportFonts();

}  // namespace report
