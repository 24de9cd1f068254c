#pragma once
// TBerlethezkaja: "Bérlethez éleémiszer felvétel", a product that comes with the current pass
// type, its quantity and gross price. The texts stay from one use to the next.
#include "frontdesk/passes/PassTypeRowDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berlethezkaja;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TBerlethezkaja : public PassTypeRowDialog {
    Q_OBJECT
public:
    TBerlethezkaja(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerlethezkaja() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    void showUnit();
    std::unique_ptr<Ui::Berlethezkaja> ui_;
    ui::DBLookupComboBox* foodCombo_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* grossPriceEdit_ = nullptr;
    QLineEdit* unitEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
