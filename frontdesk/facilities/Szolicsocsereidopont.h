#pragma once
// TSzolicsocsereidopont: "Csőcsere időpontja", a tube change of the current sunbed: the date
// (today on every opening) and a remark (kept from the previous entry, at most 30 characters,
// as the column holds).
#include "core/ListRowAddDialog.h"
#include "shared/Clock.h"

#include <memory>

class QDateEdit;

namespace Ui {
class Szolicsocsereidopont;
}

namespace kelvora {

class TSzolicsocsereidopont : public ListRowAddDialog {
    Q_OBJECT
public:
    TSzolicsocsereidopont(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock = Clock::system(),
                          QWidget* parent = nullptr);
    ~TSzolicsocsereidopont() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    const Clock& clock_;
    std::unique_ptr<Ui::Szolicsocsereidopont> ui_;
    QDateEdit* date_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

}  // namespace kelvora
