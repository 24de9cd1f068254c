#pragma once
// TKajagyartomodosit: "Termék gyártó módosít", the manufacturers edited in place.
#include "core/LookupListEditor.h"

#include <memory>

namespace Ui {
class Kajagyartomodosit;
}

namespace kelvora {

class TKajagyartomodosit : public LookupListEditor {
    Q_OBJECT
public:
    explicit TKajagyartomodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajagyartomodosit() override;

private:
    std::unique_ptr<Ui::Kajagyartomodosit> ui_;
};

}  // namespace kelvora
