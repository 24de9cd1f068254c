/*
 * Turns a prepared report into something a test can compare: it writes the PDF into a temporary
 * folder, runs a Poppler tool on it and returns the tool's output as text or as a size. A step
 * that fails is recorded as a test failure and the helper still returns, so the caller goes on
 * with an empty result. The rest builds small inputs and evens out text before it is searched.
 */
#include "ReportTestUtil.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace reporttest {

namespace {

QString runPoppler(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // waitForFinished is also false when the program could not be started, so a missing tool ends
    // here as well as one that runs over 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The file lives in the caller's folder, which must stay in scope until the tool has read it.
QString writePdf(const report::PreparedReport& prepared, const QTemporaryDir& dir) {
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    if (!prepared.writePdf(file, &error)) ADD_FAILURE() << "PDF not written: " << error.toStdString();
    return file;
}

}  // namespace

QString pdfText(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString file = writePdf(prepared, dir);
    return runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                    QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}

QSizeF pdfPageSizeMm(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {writePdf(prepared, dir)});
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (!m.hasMatch()) return {};
    // PDF points to millimetres: a width of 226.77 points gives 226.77 * 25.4 / 72 = 80 mm.
    const double k = 25.4 / 72;
    return QSizeF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k);
}

QByteArray logoPng() {
    QImage logo(360, 90, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setPen(QPen(Qt::black, 6));
    // The pen is 6 wide and centred on the line, so the frame covers pixels 0 to 360 by 0 to 90
    // and ends flush with the picture.
    p.drawRect(3, 3, 354, 84);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(60, 45), 28, 28);
    p.fillRect(120, 30, 200, 30, Qt::black);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return png;
}

std::unique_ptr<QStandardItemModel> makeModel(const QStringList& fields, const QList<QVariantList>& rows) {
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    model->setHorizontalHeaderLabels(fields);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) model->setData(model->index(r, c), rows[r][c]);
    return model;
}

QString squeeze(const QString& text) {
    // This normal form also turns no-break spaces into plain blanks, which the pattern then joins.
    // Line ends stay, so patterns can still match by line.
    QString s = text.normalized(QString::NormalizationForm_KC);
    s.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return s;
}

QString compact(const QString& text) {
    QString s = text.normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s;
}

}  // namespace reporttest
