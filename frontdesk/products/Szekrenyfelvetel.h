#pragma once
// TSzekrenyfelvetel: "Szekrény felvétel", a new product cabinet, active or not.
#include "core/LookupAddDialog.h"

#include <memory>

class QCheckBox;

namespace Ui {
class Szekrenyfelvetel;
}

namespace kelvora {

class TSzekrenyfelvetel : public LookupAddDialog {
    Q_OBJECT
public:
    TSzekrenyfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TSzekrenyfelvetel() override;

protected:
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::Szekrenyfelvetel> ui_;
    QCheckBox* activeBox_ = nullptr;
};

}  // namespace kelvora
