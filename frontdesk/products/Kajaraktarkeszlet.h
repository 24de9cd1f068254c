#pragma once
// TKajaraktarkeszlet: "Raktárak", the warehouses edited in place; the program's current warehouse is the list's
// current row.
#include "frontdesk/products/LookupListEditor.h"

#include <memory>

namespace Ui {
class Kajaraktarkeszlet;
}

namespace kelvora {

class TKajaraktarkeszlet : public LookupListEditor {
    Q_OBJECT
public:
    explicit TKajaraktarkeszlet(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajaraktarkeszlet() override;

private:
    std::unique_ptr<Ui::Kajaraktarkeszlet> ui_;
};

}  // namespace kelvora
