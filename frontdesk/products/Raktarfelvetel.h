#pragma once
// TRaktarfelvetel: "Raktárfelvétel", a new warehouse with its address; it gets a stock row of every product.
#include "core/LookupAddDialog.h"

#include <memory>

namespace Ui {
class Raktarfelvetel;
}

namespace kelvora {

class TRaktarfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TRaktarfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TRaktarfelvetel() override;

private:
    std::unique_ptr<Ui::Raktarfelvetel> ui_;
};

}  // namespace kelvora
