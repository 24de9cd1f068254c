#include "shared/HungarianFileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace ui {

QVariant FileListInHungarian::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // The program's default locale (Hungarian), where the list would take the machine's.
    if (index.column() == kModifiedColumn) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    if (index.column() == kSizeColumn && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
    return QIdentityProxyModel::data(index, role);
}

void ShowFileListInHungarian(QFileDialog& dialog) {
    dialog.setProxyModel(new FileListInHungarian(&dialog));
    // The list takes its columns anew with the proxy: the date column as wide as the longest
    // date and time it writes, where the default cut it in the middle.
    // Its one tree: the detailed list.
    auto* list = dialog.findChild<QTreeView*>();
    if (!list) return;
    const QString longest = QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
    const int wanted = list->fontMetrics().horizontalAdvance(longest) + 24;  // with the cell's margins
    if (list->header()->sectionSize(FileListInHungarian::kModifiedColumn) < wanted)
        list->header()->resizeSection(FileListInHungarian::kModifiedColumn, wanted);
}

}  // namespace ui
