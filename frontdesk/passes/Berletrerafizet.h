#pragma once
// TBerletrerafizet: "Bérletre ráfizet", the surcharge an entry with the current pass type pays
// for a training type; paid in cash.
#include "frontdesk/passes/PassTypeRowDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletrerafizet;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TBerletrerafizet : public PassTypeRowDialog {
    Q_OBJECT
public:
    TBerletrerafizet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletrerafizet() override;

protected:
    void prepare() override;
    std::optional<ProcInputs> rowInputs() override;

private:
    std::unique_ptr<Ui::Berletrerafizet> ui_;
    ui::DBLookupComboBox* lessonTypeCombo_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QRadioButton* cashRadio_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace kelvora
