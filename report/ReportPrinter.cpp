#include "report/ReportPrinter.h"

#include "report/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

QString& currentPrinter() {
    static QString name;
    return name;
}

}  // namespace

bool meansDefaultPrinter(const QString& configured) {
    const QString t = configured.trimmed();
    return t.isEmpty() || t == u"-";
}

QString resolvePrinterName(const QString& configured, const QStringList& installed, const QString& defaultName) {
    const QString fallback = !defaultName.isEmpty() ? defaultName : installed.value(0);
    if (meansDefaultPrinter(configured)) return fallback;
    const QString wanted = configured.trimmed();
    if (installed.contains(wanted)) return wanted;
    for (const QString& name : installed)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    return fallback;
}

QStringList installedPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<QPrinter> printerByName(const QString& configured) {
    const QString name = resolvePrinterName(configured, installedPrinterNames(), defaultPrinterName());
    if (name.isEmpty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer->setFullPage(true);  // the templates' margins are measured from the paper's edge
    return printer;
}

QString currentPrinterName() { return currentPrinter(); }

void setCurrentPrinterName(const QString& name) { currentPrinter() = name; }

bool printReport(const PreparedReport& report, QPrinter& printer, int copies, QString* error) {
    printer.setDocName(report.title);
    printer.setFullPage(true);
    printer.setCopyCount(std::max(1, copies));
    return report.paintAll(printer, error);
}

bool printReport(const PreparedReport& report, const QString& printerName, int copies, QString* error) {
    auto printer = printerByName(printerName);
    if (!printer) {
        if (error) *error = QStringLiteral("Nincs telepített nyomtató.");
        return false;
    }
    return printReport(report, *printer, copies, error);
}

bool exportPdf(const PreparedReport& report, const QString& fileName, QString* error) {
    return report.writePdf(fileName, error);
}

void previewReport(const PreparedReport& report, const QString& printerName, QWidget* parent) {
    TReportPreview preview(parent);
    preview.setReport(report, printerName);
    preview.exec();
}

}  // namespace report
