#pragma once
// The road of every export: the operator chooses where the workbook goes (the file dialog
// behind the message seam), it is written whole, a failure is shown, and the file is opened
// with the desktop's viewer where one exists.
#include <QString>
#include <functional>

namespace ui {

using WorkbookWriter = std::function<bool(const QString& path, QString* error)>;

// The path written; empty when the operator chose none or the workbook could not be written.
QString ExportWorkbook(const QString& suggestedName, const WorkbookWriter& write);

inline const QString kWorkbookNotWritten = QStringLiteral("Az Excel munkafüzet nem készült el!");

}  // namespace ui
