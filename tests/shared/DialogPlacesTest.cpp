// Dialogs open again where and as large as they were left, also one that sizes and places
// itself when shown (as the window manager's frame and many windows' showing did).
#include "shared/DialogPlaces.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <memory>
#include <string>

namespace {

class SelfPlacingDialog : public QDialog {
protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        resize(200, 100);
        move(pos() + QPoint(0, 20));
    }
};

// Also a dialog left at the screen's top edge, which used to come back a title bar lower.
class DialogPlacesTest : public ::testing::TestWithParam<QPoint> {};

TEST_P(DialogPlacesTest, ADialogOpensWhereAndAsLargeAsItWasLeft) {
    std::unique_ptr<QObject> keeper(ui::keepDialogPlaces(*static_cast<QApplication*>(QCoreApplication::instance())));
    SelfPlacingDialog dialog;
    dialog.show();
    const QPoint top = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    dialog.move(top + GetParam());
    dialog.resize(420, 300);
    const QRect left = dialog.frameGeometry();
    for (int opening = 0; opening < 3; ++opening) {
        dialog.hide();
        dialog.show();
        EXPECT_EQ(dialog.frameGeometry(), left) << "opening " << opening;
    }
    dialog.hide();
}

INSTANTIATE_TEST_SUITE_P(Places, DialogPlacesTest, ::testing::Values(QPoint(150, 160), QPoint(0, 0), QPoint(300, 0)),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.x()) + "x" + std::to_string(info.param.y());
                         });

}  // namespace
