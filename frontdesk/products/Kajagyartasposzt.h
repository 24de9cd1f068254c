#pragma once
// TKajagyartasposzt: "Termék gyártás poszt", the production posts (kitchen stations) with whether
// they are offered on the production screen and print at order entry; a post a product names
// is not deleted.
#include "core/LookupListEditor.h"

#include <memory>

namespace Ui {
class Kajagyartasposzt;
}

namespace kelvora {

class TKajagyartasposzt : public LookupListEditor {
    Q_OBJECT
public:
    explicit TKajagyartasposzt(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajagyartasposzt() override;

private:
    std::unique_ptr<Ui::Kajagyartasposzt> ui_;
};

}  // namespace kelvora
