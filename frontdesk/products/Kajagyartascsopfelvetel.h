#pragma once
// TKajagyartascsopfelvetel: "Termékgyártás csoport felvétel", a new production group.
#include "core/LookupAddDialog.h"

#include <memory>

namespace Ui {
class Kajagyartascsopfelvetel;
}

namespace kelvora {

class TKajagyartascsopfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TKajagyartascsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajagyartascsopfelvetel() override;

private:
    std::unique_ptr<Ui::Kajagyartascsopfelvetel> ui_;
};

}  // namespace kelvora
