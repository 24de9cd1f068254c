// A field recoloured red and back is drawn with the same palette object each time, so the
// style finds its cached pictures again instead of caching (and keeping a key for) each one.
#include "shared/StablePaletteStyle.h"

#include "shared/RequiredFields.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QSpinBox>
#include <QStyleFactory>
#include <memory>

namespace {

QPalette coloured(const QColor& base) {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Base, base);
    return p;
}

TEST(StablePaletteStyleTest, PalettesOfTheSameColoursShareOneAndOthersDoNot) {
    ui::StablePaletteStyle style;
    const QPalette red1 = coloured(Qt::red), red2 = coloured(Qt::red), green = coloured(Qt::green);
    ASSERT_NE(red1.cacheKey(), red2.cacheKey());
    const qint64 kept = style.canonical(red1).cacheKey();
    EXPECT_EQ(style.canonical(red2).cacheKey(), kept);
    EXPECT_NE(style.canonical(green).cacheKey(), kept);
    // Recoloured back and forth: still the first palette of each colour.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(style.canonical(coloured(Qt::red)).cacheKey(), kept);
        EXPECT_EQ(style.canonical(coloured(Qt::green)).cacheKey(), style.canonical(green).cacheKey());
    }
}

QImage drawn(QStyle* style, const QColor& base) {
    QSpinBox box;
    box.setStyle(style);
    box.resize(120, 30);
    box.setValue(12);
    ui::setFieldColour(&box, base);
    return box.grab().toImage();
}

TEST(StablePaletteStyleTest, AFieldLooksAsFusionDrawsIt) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ui::StablePaletteStyle stable;
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::white)})
        EXPECT_EQ(drawn(&stable, colour), drawn(fusion.get(), colour)) << colour.name().toStdString();
}

}  // namespace
