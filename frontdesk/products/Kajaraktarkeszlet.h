#pragma once
// TKajaraktarkeszlet: "Raktárak", the warehouses edited in place; the program's current warehouse is the list's
// current row.
#include "core/LookupListEditor.h"
#include "core/SettingsRoles.h"

#include <memory>

namespace Ui {
class Kajaraktarkeszlet;
}

namespace kelvora {

class TKajaraktarkeszlet : public LookupListEditor, public WarehouseList {
    Q_OBJECT
public:
    explicit TKajaraktarkeszlet(db::DataModule& dm, QWidget* parent = nullptr);
    ~TKajaraktarkeszlet() override;
    void showWarehouses() override { exec(); }

private:
    std::unique_ptr<Ui::Kajaraktarkeszlet> ui_;
};

}  // namespace kelvora
