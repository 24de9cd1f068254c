// A window that sets its colours at each showing keeps its children's palettes when the
// colours are the same: a new palette makes the style paint and cache every control anew.
#include "shared/StyleSheets.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>

namespace {

struct Shown {
    QDialog dialog;
    QComboBox* combo = new QComboBox(&dialog);
    Shown() {
        dialog.setObjectName(QStringLiteral("Payment"));
        (new QVBoxLayout(&dialog))->addWidget(combo);
        dialog.show();
    }
};

const QString kYellow = QStringLiteral("background: black; color: yellow;");

TEST(StyleSheetsTest, TheSameSheetAgainLeavesThePalettesAlone) {
    Shown shown;
    ui::setStyleSheetKept(&shown.dialog, kYellow);
    const qint64 before = shown.combo->palette().cacheKey();
    for (int i = 0; i < 3; ++i) ui::setStyleSheetKept(&shown.dialog, kYellow);
    EXPECT_EQ(shown.combo->palette().cacheKey(), before);
    EXPECT_EQ(shown.dialog.styleSheet(), kYellow);
}

TEST(StyleSheetsTest, ADifferentSheetIsSetAndAnEmptyOneClears) {
    Shown shown;
    ui::setStyleSheetKept(&shown.dialog, kYellow);
    const QString red = QStringLiteral("QDialog#Payment { background: red; }");
    ui::setStyleSheetKept(&shown.dialog, red);
    EXPECT_EQ(shown.dialog.styleSheet(), red);
    ui::setStyleSheetKept(&shown.dialog, QString());
    EXPECT_TRUE(shown.dialog.styleSheet().isEmpty());
    ui::setStyleSheetKept(nullptr, red);  // no widget: nothing happens
}

// What the keeping is for: setting the same text again does make new palettes.
TEST(StyleSheetsTest, SettingTheSameSheetDirectlyMakesNewPalettes) {
    Shown shown;
    shown.dialog.setStyleSheet(kYellow);
    const qint64 before = shown.combo->palette().cacheKey();
    shown.dialog.setStyleSheet(kYellow);
    EXPECT_NE(shown.combo->palette().cacheKey(), before);
}

}  // namespace
