/*
 * Draws a prepared report as a column of page images in a scrolling dialog and sends the same
 * report to a printer or a PDF file. setReport() and setZoomPercent() store their values and both
 * end in renderPages(), which rebuilds the whole column from report_ and zoom_. Printing and PDF
 * work from report_ itself, so the zoom does not affect them.
 */
#include "report/ReportPreview.h"

#include "report/ReportPrinter.h"

#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The resolution that counts as 100 percent zoom.
constexpr int kScreenDpi = 96;
}

TReportPreview::TReportPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Előnézet"));
    resize(900, 700);

    auto* print = new QPushButton(QStringLiteral("Nyomtatás"), this);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* pdf = new QPushButton(QStringLiteral("PDF"), this);
    pdf->setObjectName(QStringLiteral("PdfButton"));
    auto* zoomIn = new QPushButton(QStringLiteral("+"), this);
    zoomIn->setObjectName(QStringLiteral("ZoomInButton"));
    auto* zoomOut = new QPushButton(QStringLiteral("-"), this);
    zoomOut->setObjectName(QStringLiteral("ZoomOutButton"));
    zoomLabel_ = new QLabel(this);
    auto* close = new QPushButton(QStringLiteral("Bezár"), this);
    close->setObjectName(QStringLiteral("CloseButton"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addSpacing(20);
    bar->addWidget(zoomOut);
    bar->addWidget(zoomLabel_);
    bar->addWidget(zoomIn);
    bar->addStretch();
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    pagesWidget_ = new QWidget;
    pagesLayout_ = new QVBoxLayout(pagesWidget_);
    pagesLayout_->setSpacing(12);
    scroll_->setWidget(pagesWidget_);
    scroll_->setWidgetResizable(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);

    ui::on(print, &QPushButton::clicked, this, &TReportPreview::printClicked);
    ui::on(pdf, &QPushButton::clicked, this, &TReportPreview::pdfClicked);
    ui::on(zoomIn, &QPushButton::clicked, this, [this] { setZoomPercent(zoom_ + 25); });
    ui::on(zoomOut, &QPushButton::clicked, this, [this] { setZoomPercent(zoom_ - 25); });
    ui::on(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TReportPreview::setReport(const report::PreparedReport& report, const QString& printerName) {
    report_ = report;
    printerName_ = printerName;
    setWindowTitle(QStringLiteral("Előnézet - ") + report.title);
    renderPages();
}

void TReportPreview::setZoomPercent(int percent) {
    // Holds the page images between 24 and 384 dpi, and keeps repeated clicks on the minus button
    // from reaching zero.
    zoom_ = std::clamp(percent, 25, 400);
    renderPages();
}

void TReportPreview::renderPages() {
    zoomLabel_->setText(QStringLiteral("%1%").arg(zoom_));
    // takeAt() gives up the item but leaves its widget alive, so both are deleted, the widget
    // first because it is reached through the item.
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Multiplied before dividing, as this is integer arithmetic: 125 percent gives 96 * 125 / 100
    // = 120, while 125 / 100 first would give 1 and leave 96.
    const int dpi = kScreenDpi * zoom_ / 100;
    for (int i = 0; i < report_.pageCount(); ++i) {
        auto* page = new QLabel(pagesWidget_);
        page->setPixmap(QPixmap::fromImage(report_.toImage(i, dpi)));
        page->setAlignment(Qt::AlignHCenter);
        pagesLayout_->addWidget(page);
    }
}

void TReportPreview::printClicked() {
    auto printer = report::printerByName(printerName_);
    if (!printer) {
        ui::Messages::warning(report::noPrinterText());
        return;
    }
    if (!ui::PrintDialogs::choosePrinter(*printer)) return;
    QString error;
    // The copy count goes in explicitly because printReport() sets it on the printer again, and
    // its default of 1 would replace the one the printer holds after the dialog.
    if (!report::printReport(report_, *printer, printer->copyCount(), &error))
        ui::Messages::error(QStringLiteral("A nyomtatás nem sikerült."), error);
}

void TReportPreview::pdfClicked() {
    const QString fileName = ui::FileDialogs::saveFileName(
        QStringLiteral("PDF mentése"), report_.title + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty()) return;
    QString error;
    if (!report::exportPdf(report_, fileName, &error))
        ui::Messages::error(QStringLiteral("A PDF mentése nem sikerült."), error);
}
