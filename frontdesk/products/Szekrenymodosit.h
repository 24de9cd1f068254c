#pragma once
// TSzekrenymodosit: "Szekrényt módosít", the product cabinets edited in place, inactive ones
// included; "-" deletes only a cabinet that holds nothing.
#include "core/LookupListEditor.h"

#include <memory>

namespace Ui {
class Szekrenymodosit;
}

namespace kelvora {

class TSzekrenymodosit : public LookupListEditor {
    Q_OBJECT
public:
    explicit TSzekrenymodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzekrenymodosit() override;

    void onDeleteClicked() override;

private:
    std::unique_ptr<Ui::Szekrenymodosit> ui_;
    QPushButton* deleteButton_ = nullptr;
};

}  // namespace kelvora
