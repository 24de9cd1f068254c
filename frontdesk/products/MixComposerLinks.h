#pragma once
// The windows the mix composer opens, each created on its first use: the single product sale
// selling the mix, the box opening and the product editor.
#include "frontdesk/products/Kajaturmix.h"

#include <QObject>

namespace ui {
class WindowRegistry;
}

namespace kelvora {

class MixComposerLinks : public QObject, public MixComposerWindows {
public:
    MixComposerLinks(const ui::WindowRegistry& windows, QObject* parent) : QObject(parent), windows_(windows) {}
    bool sellMix(int product, const db::Decimal& total) override;
    void openBoxes(int product) override;
    void editProducts() override;

private:
    const ui::WindowRegistry& windows_;
};

}  // namespace kelvora
