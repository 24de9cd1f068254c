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

    ui::DBLookupComboBox* DBLookupComboBox1() const;  // "Élelmiszer :"
    QLineEdit* Edit1() const;                         // "Mennyiség :"
    QLineEdit* Edit2() const;                         // "Bruttó ár :"
    QLineEdit* Edit3() const;                         // the product's unit of measure

    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    void showUnit();
    std::unique_ptr<Ui::Berlethezkaja> ui_;
};

}  // namespace kelvora
