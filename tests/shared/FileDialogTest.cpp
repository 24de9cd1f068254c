// The programs' file chooser: its list writes a file's date as the program writes dates, and
// its date column is wide enough to show the whole of it.
#include "shared/HungarianFileDialog.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Qt's dialog keeps its list's column widths in the user's settings: a desk's first dialog
// takes Qt's own widths, each later one those the one before was closed with.
struct DateColumnCase {
    const char* name;
    int lastClosedWidth;  // the date column's width the last dialog was closed with; 0: none before
};

void PrintTo(const DateColumnCase& c, std::ostream* os) { *os << c.name; }

class FileDialogDateColumn : public ::testing::TestWithParam<DateColumnCase> {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }
    void TearDown() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QLocale::setDefault(before_);
    }

    const QLocale before_;
    QTemporaryDir settings_;
};

void openDetailed(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
}

TEST_P(FileDialogDateColumn, ShowsAWholeDate) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("mentes.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    if (const int width = GetParam().lastClosedWidth) {
        QFileDialog last(nullptr, QStringLiteral("Mentés"), folder.path());
        openDetailed(last);
        auto* list = last.findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        list->header()->resizeSection(ui::FileListInHungarian::kModifiedColumn, width);
    }
    QFileDialog dialog(nullptr, QStringLiteral("Mentés"), folder.path());
    openDetailed(dialog);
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
    // The file's own date, and an afternoon's as the programs write it ("2026. 12. 18. 15:31").
    const QString afternoon = QLocale().toString(QDateTime(QDate(2026, 12, 18), QTime(15, 31)), QLocale::ShortFormat);
    ASSERT_TRUE(afternoon.startsWith(QLatin1String("2026. 12. 18."))) << afternoon.toStdString();
    const int column = list->header()->sectionSize(ui::FileListInHungarian::kModifiedColumn);
    // The column gives the cell its whole text, with the cell's margins.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (const QString& shown : {date.data().toString(), afternoon}) {
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_GE(column, list->fontMetrics().horizontalAdvance(shown) + margins) << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Desks, FileDialogDateColumn,
                         ::testing::Values(DateColumnCase{"FirstDialog", 0}, DateColumnCase{"LastClosedNarrow", 100}),
                         [](const ::testing::TestParamInfo<DateColumnCase>& info) { return info.param.name; });

}  // namespace
