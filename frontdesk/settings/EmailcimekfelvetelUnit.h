#pragma once
// TEmailcimekfelvetel: adds one address to the e-mail list ("Email címek felvétel").
#include "frontdesk/settings/FieldsDialog.h"

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TEmailcimekfelvetel : public FieldsDialog {
    Q_OBJECT
public:
    TEmailcimekfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);

    void FormShow() override;
    void BitBtn1Click() override;

    QLineEdit* Edit1() const { return name_; }    // "Név :"
    QLineEdit* Edit2() const { return email_; }   // "E-mail :"
    QLineEdit* Edit3() const { return remark_; }  // "Megjegyzés :"

private:
    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QLineEdit* name_;
    QLineEdit* email_;
    QLineEdit* remark_;
};

}  // namespace kelvora
