#include "shared/HungarianFileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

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

void ShowFileListInHungarian(QFileDialog& dialog) { dialog.setProxyModel(new FileListInHungarian(&dialog)); }

}  // namespace ui
