/*
 * Asks for a target path, lets the caller's writer fill it, shows the writer's error if it fails,
 * and otherwise opens the result in the desktop's viewer.
 */
#include "shared/WorkbookExport.h"

#include "shared/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace ui {

QString ExportWorkbook(const QString& suggestedName, const WorkbookWriter& write) {
    QString suggested = suggestedName.isEmpty() ? QStringLiteral("Export") : suggestedName;
    // A slash in the name would be taken as a folder: "A/B" is offered as "A_B.xlsx".
    suggested.replace(u'/', u'_').replace(u'\\', u'_');
    const QString path = FileDialogs::saveFileName(QStringLiteral("Excel"),
                                                   QDir::home().absoluteFilePath(suggested + QStringLiteral(".xlsx")),
                                                   QStringLiteral("Excel munkafüzet (*.xlsx)"));
    if (path.isEmpty()) return {};
    QString error;
    if (!write(path, &error)) {
        Messages::error(kWorkbookNotWritten, error);
        return {};
    }
    // Test mode starts no viewer; the path is returned whether or not one opens.
    if (!Messages::testMode()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return path;
}

}  // namespace ui
