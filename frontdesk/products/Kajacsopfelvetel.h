#pragma once
// TKajacsopfelvetel: "Termékcsoport felvétel", a new product group.
#include "core/LookupAddDialog.h"

#include <memory>

namespace Ui {
class Kajacsopfelvetel;
}

namespace kelvora {

class TKajacsopfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TKajacsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajacsopfelvetel() override;

private:
    std::unique_ptr<Ui::Kajacsopfelvetel> ui_;
};

}  // namespace kelvora
