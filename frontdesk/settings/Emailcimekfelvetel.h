/*
 * Declares the dialog that OK and each show drive through the two overridden handlers of the base
 * class.
 */
#pragma once
// TEmailcimekfelvetel: adds one address to the e-mail list ("Email címek felvétel").
#include "frontdesk/settings/FieldsDialog.h"
#include "frontdesk/settings/SettingsData.h"

#include <memory>

class QLineEdit;

namespace Ui {
class Emailcimekfelvetel;
}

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
    ~TEmailcimekfelvetel() override;

    void FormShow() override;
    void onOkClicked() override;

private:
    db::DataModule& dm_;
    // Built from dm_, so dm_ has to stay declared above it.
    SettingsData data_{dm_};
    const ui::WindowRegistry& windows_;
    // The type is only declared here, so the destructor is defined in the source file.
    std::unique_ptr<Ui::Emailcimekfelvetel> ui_;
    QLineEdit* name_;
    QLineEdit* email_;
    QLineEdit* remark_;
};

}  // namespace kelvora
