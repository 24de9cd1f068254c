#pragma once
// Qt's own file dialog as the programs show it. Its list takes the dates and sizes it shows from
// the machine's locale, not from the program's ("17 Dec 2026" on a machine that has only C): a
// proxy in front of the list writes them as every other date of the program is written.
#include <QIdentityProxyModel>

class QFileDialog;

namespace ui {

class FileListInHungarian : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The file system model's columns: name, size, kind, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kModifiedColumn = 3;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The dialog's list through FileListInHungarian (before it is shown).
void ShowFileListInHungarian(QFileDialog& dialog);

}  // namespace ui
