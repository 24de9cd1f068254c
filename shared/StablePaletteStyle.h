#pragma once
// The application's style (Fusion) drawn with one palette object per set of colours.
// Fusion caches the picture of each button, combo and spin box under a key that holds the
// palette's identity, not its colours; a field recoloured red and back gets a new palette
// each time, so the cache grew a key per recolouring and Qt keeps the key of every picture
// it has thrown out. Drawn with the same palette object for the same colours, the pictures
// are found again and no key piles up over a day at the desk.
#include <QPalette>
#include <QProxyStyle>
#include <vector>

namespace ui {

class StablePaletteStyle : public QProxyStyle {
public:
    StablePaletteStyle();

    // The one palette kept for these colours; the first one seen becomes it.
    const QPalette& canonical(const QPalette& palette) const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // Few sets of colours ever appear at a desk (the plain one, required red and green, a
    // handful of status colours): a short list searched by a hash of the colours.
    mutable std::vector<std::pair<size_t, QPalette>> palettes_;
};

// The program's style, installed before its first window.
void InstallStablePaletteStyle();

}  // namespace ui
