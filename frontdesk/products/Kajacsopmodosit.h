#pragma once
// TKajacsopmodosit: "Termékcsoportot módosít", the product groups edited in place; the system's groups 1 to 3 are
// never listed.
#include "core/LookupListEditor.h"

#include <memory>

namespace Ui {
class Kajacsopmodosit;
}

namespace kelvora {

class TKajacsopmodosit : public LookupListEditor {
    Q_OBJECT
public:
    explicit TKajacsopmodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajacsopmodosit() override;

private:
    std::unique_ptr<Ui::Kajacsopmodosit> ui_;
};

}  // namespace kelvora
