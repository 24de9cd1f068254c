#pragma once
// The report preview: the prepared pages one under the other, zoom, printing through the
// print dialog (set to the document's printer) and saving as PDF.
// Its pages are laid out in code from the prepared report; its buttons with them.
#include "report/PreparedReport.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QVBoxLayout;

class TReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TReportPreview(QWidget* parent = nullptr);

    void setReport(const report::PreparedReport& report, const QString& printerName);
    const report::PreparedReport& report() const { return report_; }
    const QString& printerName() const { return printerName_; }

    int zoomPercent() const { return zoom_; }
    void setZoomPercent(int percent);

private slots:
    void printClicked();
    void pdfClicked();

private:
    void renderPages();

    report::PreparedReport report_;
    QString printerName_;
    int zoom_ = 100;
    QScrollArea* scroll_ = nullptr;
    QWidget* pagesWidget_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
};
