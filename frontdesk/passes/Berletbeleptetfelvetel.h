#pragma once
// TBerletbeleptetfelvetel: "Engedélyezett beléptetési időpont", a weekday window in which the
// current pass type admits. The times stay from one use to the next.
#include "frontdesk/passes/PassTypeRowDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletbeleptetfelvetel;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TBerletbeleptetfelvetel : public PassTypeRowDialog {
    Q_OBJECT
public:
    TBerletbeleptetfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletbeleptetfelvetel() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::Berletbeleptetfelvetel> ui_;
    ui::DBLookupComboBox* dayCombo_ = nullptr;
    QLineEdit* fromEdit_ = nullptr;
    QLineEdit* toEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
