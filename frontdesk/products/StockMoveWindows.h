#pragma once
// The stock browser's move and stock change dialogs as its role, each dialog created on its
// first use.
#include "core/ProductRoles.h"

#include <QObject>

namespace ui {
class WindowRegistry;
}

namespace kelvora {

class StockMoveWindows : public QObject, public StockMoveDialogs {
public:
    StockMoveWindows(const ui::WindowRegistry& windows, QObject* parent) : QObject(parent), windows_(windows) {}
    void moveStock(const QString& view, const QString& sign, bool beyondStock) override;
    void changeStock() override;

private:
    const ui::WindowRegistry& windows_;
};

}  // namespace kelvora
