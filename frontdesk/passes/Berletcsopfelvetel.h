#pragma once
// TBerletcsopfelvetel: "Bérletcsoport felvétel", a new own pass group with its name and remark.
#include "frontdesk/passes/PassTypeRowDialog.h"

#include <memory>

class QLineEdit;

class QPushButton;

namespace Ui {
class Berletcsopfelvetel;
}

namespace kelvora {

class TBerletcsopfelvetel : public PassTypeRowDialog {
    Q_OBJECT
public:
    TBerletcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletcsopfelvetel() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::Berletcsopfelvetel> ui_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
