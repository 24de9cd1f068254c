#pragma once
// TFuggoberletfelvetel: "Függőbérlet felvétel", a pass type the buyer of the current type must
// already hold. Choosing moves the shared type list; the edited type stays the owner.
#include "frontdesk/passes/PassTypeRowDialog.h"

#include <QVariant>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Fuggoberletfelvetel;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TFuggoberletfelvetel : public PassTypeRowDialog {
    Q_OBJECT
public:
    TFuggoberletfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TFuggoberletfelvetel() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    QVariant editedType_;
    std::unique_ptr<Ui::Fuggoberletfelvetel> ui_;
    ui::DBLookupComboBox* dependentPassCombo_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
