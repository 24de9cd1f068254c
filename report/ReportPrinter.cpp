/*
 * Turns a configured printer name into a QPrinter and sends prepared reports to it, to a PDF file
 * or to the preview window. A print by name runs through printerByName(), which takes the
 * installed names and the default and lets resolvePrinterName() pick one. The installed names and
 * the default come from CLUB_PRINTERS when it is set, else from Qt, and the variable is read again
 * on each call.
 */
#include "report/ReportPrinter.h"

#include "report/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace report {

namespace {

// One value for the whole process, empty at the start and not saved by this code.
QString& currentPrinter() {
    static QString name;
    return name;
}

struct ListedPrinter {
    QString name;
    QString file;
};

// The printers CLUB_PRINTERS lists; nullopt when it is not set.
std::optional<QList<ListedPrinter>> listedPrinters() {
    if (!qEnvironmentVariableIsSet("CLUB_PRINTERS")) return std::nullopt;
    QList<ListedPrinter> printers;
    // Empty parts are skipped, so a closing ';' adds no nameless printer.
    for (const QString& entry : qEnvironmentVariable("CLUB_PRINTERS").split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        // Without '=' the position is -1 and left(-1) returns the whole entry; otherwise only the
        // first '=' divides, so "A=b=c.pdf" gives printer "A" and file "b=c.pdf".
        printers.push_back({entry.left(equals).trimmed(), equals < 0 ? QString() : entry.mid(equals + 1)});
    }
    return printers;
}

}  // namespace

bool meansDefaultPrinter(const QString& configured) {
    const QString t = configured.trimmed();
    return t.isEmpty() || t == u"-";
}

QString resolvePrinterName(const QString& configured, const QStringList& installed, const QString& defaultName) {
    // value(0) gives an empty string on an empty list, which printerByName() takes as no printer.
    const QString fallback = !defaultName.isEmpty() ? defaultName : installed.value(0);
    if (meansDefaultPrinter(configured)) return fallback;
    const QString wanted = configured.trimmed();
    // Exact match first, for names that differ only in case: with "Pult" and "pult" installed,
    // "pult" must not end at "Pult".
    if (installed.contains(wanted)) return wanted;
    for (const QString& name : installed)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    return fallback;
}

QStringList installedPrinterNames() {
    const auto listed = listedPrinters();
    if (!listed) return QPrinterInfo::availablePrinterNames();
    QStringList names;
    for (const ListedPrinter& p : *listed) names << p.name;
    return names;
}

QString defaultPrinterName() {
    const auto listed = listedPrinters();
    if (!listed) return QPrinterInfo::defaultPrinterName();
    return listed->isEmpty() ? QString() : listed->front().name;
}

QString noPrinterText() { return QStringLiteral("Nincs telepített nyomtató."); }

std::unique_ptr<QPrinter> printerByName(const QString& configured) {
    const QString name = resolvePrinterName(configured, installedPrinterNames(), defaultPrinterName());
    if (name.isEmpty()) return nullptr;
    if (const auto listed = listedPrinters()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        for (const ListedPrinter& p : *listed)
            if (p.name == name) printer->setOutputFileName(p.file);
        printer->setFullPage(true);
        return printer;
    }
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer->setFullPage(true);  // the templates' margins are measured from the paper's edge
    return printer;
}

QString currentPrinterName() { return currentPrinter(); }

void setCurrentPrinterName(const QString& name) { currentPrinter() = name; }

bool printReport(const PreparedReport& report, QPrinter& printer, int copies, QString* error) {
    printer.setDocName(report.title);
    printer.setFullPage(true);
    // A count of zero or less still prints one copy.
    printer.setCopyCount(std::max(1, copies));
    return report.paintAll(printer, error);
}

bool printReport(const PreparedReport& report, const QString& printerName, int copies, QString* error) {
    auto printer = printerByName(printerName);
    if (!printer) {
        if (error) *error = noPrinterText();
        return false;
    }
    return printReport(report, *printer, copies, error);
}

bool exportPdf(const PreparedReport& report, const QString& fileName, QString* error) {
    return report.writePdf(fileName, error);
}

void previewReport(const PreparedReport& report, const QString& printerName, QWidget* parent) {
    // exec() returns once the window is closed, so the dialog can live on the stack.
    TReportPreview preview(parent);
    preview.setReport(report, printerName);
    preview.exec();
}

}  // namespace report
