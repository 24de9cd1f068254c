#pragma once
// TMeroeszkozfelvetel: "Mérőeszköz felvétel", a new measuring device: how much of which unit
// it holds.
#include "core/LookupAddDialog.h"
#include "frontdesk/products/ProductTables.h"

#include <memory>

namespace Ui {
class Meroeszkozfelvetel;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TMeroeszkozfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TMeroeszkozfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TMeroeszkozfelvetel() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::Meroeszkozfelvetel> ui_;
    ProductTables tables_{dm_};
    QLineEdit* amountEdit_ = nullptr;
    ui::DBLookupComboBox* unitBox_ = nullptr;
};

}  // namespace kelvora
