#pragma once
// TKajagyartascsop: "Termékgyártás csoportok", the production groups with their recipe text; a group a product
// names is not deleted.
#include "core/LookupListEditor.h"

#include <memory>

namespace Ui {
class Kajagyartascsop;
}

namespace kelvora {

class TKajagyartascsop : public LookupListEditor {
    Q_OBJECT
public:
    explicit TKajagyartascsop(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajagyartascsop() override;

private:
    std::unique_ptr<Ui::Kajagyartascsop> ui_;
};

}  // namespace kelvora
