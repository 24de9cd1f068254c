// The programs' file chooser: its list writes a file's date as the program writes dates, and
// its date column is wide enough to show the whole of it.
#include "shared/HungarianFileDialog.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

TEST(FileDialog, TheDateColumnShowsAWholeDate) {
    // The programs write dates in Hungarian ("2026. 12. 18. 15:31").
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{before};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("mentes.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("Mentés"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    ui::ShowFileListInHungarian(dialog);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>();
    ASSERT_NE(list, nullptr);
    QModelIndex date;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r) {
                const QModelIndex name = list->model()->index(r, 0, root);
                if (name.data().toString() == QLatin1String("mentes.zip"))
                    date = name.siblingAtColumn(ui::FileListInHungarian::kModifiedColumn);
            }
            return date.isValid();
        }(),
        5000);
    const QString shown = date.data().toString();
    EXPECT_FALSE(shown.isEmpty());
    // The column gives the cell its whole text, with the cell's margins.
    EXPECT_GE(list->header()->sectionSize(ui::FileListInHungarian::kModifiedColumn),
              list->fontMetrics().horizontalAdvance(shown) + 8)
        << shown.toStdString();
}

}  // namespace
