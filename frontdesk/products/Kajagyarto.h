/*
 * Declares a LookupAddDialog subclass that adds only its own form.
 */
#pragma once
// TKajagyarto: "Termékgyartó felvétel", a new manufacturer.
#include "core/LookupAddDialog.h"

#include <memory>

namespace Ui {
class Kajagyarto;
}

namespace kelvora {

class TKajagyarto : public LookupAddDialog {
    Q_OBJECT
public:
    TKajagyarto(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    // Defined in the source file, where Ui::Kajagyarto is complete and unique_ptr can delete it.
    ~TKajagyarto() override;

private:
    std::unique_ptr<Ui::Kajagyarto> ui_;
};

}  // namespace kelvora
