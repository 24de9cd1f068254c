#pragma once
// TMeroeszkoz: "Mérőeszközök", the measuring devices a recipe line may count in; device 1 (none) is never listed
// and a device a recipe line names is not deleted.
#include "core/LookupListEditor.h"
#include "frontdesk/products/ProductTables.h"

#include <memory>

namespace Ui {
class Meroeszkoz;
}

namespace kelvora {

class TMeroeszkoz : public LookupListEditor {
    Q_OBJECT
public:
    explicit TMeroeszkoz(db::DataModule& dm, QWidget* parent = nullptr);
    ~TMeroeszkoz() override;

protected:
    void bindFields(db::Dataset& list) override;
    std::optional<QString> refusal() override;
    QWidget* refusedField() override;

private:
    std::unique_ptr<Ui::Meroeszkoz> ui_;
    ProductTables tables_{dm_};
    ui::DBLookupComboBox* unitCombo_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;  // bound to the row too; checked before it is stored
};

}  // namespace kelvora
