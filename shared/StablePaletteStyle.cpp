/*
 * Draws through the base style with a stored palette put in place of the option's own, so equal
 * colours reach the base style as one palette object. Each draw override builds a PaletteSwap,
 * which asks canonical() for the stored palette and restores the option's own when the call
 * returns. The list of stored palettes belongs to the style and grows as it draws.
 */
#include "shared/StablePaletteStyle.h"

#include <QApplication>
#include <QStyleOption>

namespace ui {

namespace {

// Covers the brushes of each group and role by colour and brush style only; a texture or gradient
// is left to the full comparison in canonical().
size_t coloursHash(const QPalette& palette) {
    size_t h = 0;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& b = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            h = h * 31 + b.color().rgba();
            h = h * 31 + static_cast<size_t>(b.style());
        }
    return h;
}

// The option drawn with the canonical palette, given back as it was afterwards: the caller's
// option is its own paint event's local copy.
class PaletteSwap {
public:
    PaletteSwap(const StablePaletteStyle& style, const QStyleOption* option)
        : option_(const_cast<QStyleOption*>(option)) {
        if (!option_) return;
        const QPalette& kept = style.canonical(option_->palette);
        // Equal cache keys mean the option already carries the stored palette; the null pointer
        // then tells the destructor there is nothing to restore.
        if (kept.cacheKey() == option_->palette.cacheKey()) {
            option_ = nullptr;
            return;
        }
        own_ = option_->palette;
        option_->palette = kept;
    }
    ~PaletteSwap() {
        if (option_) option_->palette = own_;
    }
    PaletteSwap(const PaletteSwap&) = delete;
    PaletteSwap& operator=(const PaletteSwap&) = delete;

private:
    QStyleOption* option_;
    QPalette own_;
};

}  // namespace

StablePaletteStyle::StablePaletteStyle() : QProxyStyle() {}

// The reference points into the vector, so it holds only until the next call that adds a palette;
// PaletteSwap copies it at once.
const QPalette& StablePaletteStyle::canonical(const QPalette& palette) const {
    const size_t h = coloursHash(palette);
    for (const auto& [hash, kept] : palettes_)
        if (hash == h && kept == palette) return kept;
    // Bounded: colours computed per row (a gradient of amounts) would otherwise grow the list.
    if (palettes_.size() >= 256) palettes_.erase(palettes_.begin());
    // With 256 entries held, the one stored longest ago has just been dropped, however often it
    // was used.
    palettes_.emplace_back(h, palette);
    return palettes_.back().second;
}

void StablePaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    PaletteSwap swap(*this, option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void StablePaletteStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    PaletteSwap swap(*this, option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void StablePaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
    PaletteSwap swap(*this, option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void InstallStablePaletteStyle() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setStyle(new StablePaletteStyle);
}

}  // namespace ui
