// Dialogs open again where and as large as they were left, also one that sizes and places
// itself when shown (as the window manager's frame and many windows' showing did).
#include "shared/DialogPlaces.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <memory>

namespace {

class SelfPlacingDialog : public QDialog {
protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        resize(200, 100);
        move(pos() + QPoint(0, 20));
    }
};

TEST(DialogPlacesTest, ADialogOpensWhereAndAsLargeAsItWasLeft) {
    std::unique_ptr<QObject> keeper(ui::keepDialogPlaces(*static_cast<QApplication*>(QCoreApplication::instance())));
    SelfPlacingDialog dialog;
    dialog.show();
    dialog.setGeometry(150, 160, 420, 300);
    const QRect left = dialog.geometry();
    for (int opening = 0; opening < 3; ++opening) {
        dialog.hide();
        dialog.show();
        EXPECT_EQ(dialog.geometry(), left) << "opening " << opening;
    }
    dialog.hide();
}

}  // namespace
