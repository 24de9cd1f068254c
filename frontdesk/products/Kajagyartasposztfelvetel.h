#pragma once
// TKajagyartasposztfelvetel: "Kajagyártás poszt felvétel", a new production post (kitchen station).
#include "core/LookupAddDialog.h"

#include <memory>

namespace Ui {
class Kajagyartasposztfelvetel;
}

namespace kelvora {

class TKajagyartasposztfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TKajagyartasposztfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajagyartasposztfelvetel() override;

private:
    std::unique_ptr<Ui::Kajagyartasposztfelvetel> ui_;
};

}  // namespace kelvora
