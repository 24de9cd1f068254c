#pragma once
// Where prepared reports go: a printer named in the workstation's settings, the preview
// window, or a PDF file.
#include "report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

namespace report {

// Empty or "-" in a printer column means the system's default printer.
bool meansDefaultPrinter(const QString& configured);

// The printer to use for a configured name: the installed printer of that name (exact
// first, then ignoring case); the default printer for "-", an empty name or a printer that
// is not installed here. Empty when there is no printer at all.
QString resolvePrinterName(const QString& configured, const QStringList& installed, const QString& defaultName);

// The installed printers and the default one, as the system knows them. CLUB_PRINTERS, when
// set, stands for the system's printers: "name=file.pdf;…", each printing into its PDF file
// (a file that cannot be written makes a printer that fails), the first the default; set and
// empty, there is no printer. Tests make the printers they need this way, whatever the machine has.
QStringList installedPrinterNames();
QString defaultPrinterName();

// What the operator reads when there is no printer to print on.
QString noPrinterText();

// A high-resolution printer for the configured name; nullptr when no printer is installed.
std::unique_ptr<QPrinter> printerByName(const QString& configured);

// The printer chosen last in the grid print dialog; empty means the default printer.
QString currentPrinterName();
void setCurrentPrinterName(const QString& name);

// Prints directly, without a dialog, as receipts are printed.
bool printReport(const PreparedReport& report, QPrinter& printer, int copies = 1, QString* error = nullptr);
bool printReport(const PreparedReport& report, const QString& printerName, int copies = 1, QString* error = nullptr);

bool exportPdf(const PreparedReport& report, const QString& fileName, QString* error = nullptr);

// Shows the report in the preview window, from which the operator prints to the named printer.
void previewReport(const PreparedReport& report, const QString& printerName, QWidget* parent = nullptr);

}  // namespace report
