#pragma once
// TEmailcimekfelvetel: adds one address to the e-mail list ("Email címek felvétel").
// Its fields are laid out in code by the small settings dialogs' pattern (FieldsDialog.h).
#include "frontdesk/settings/FieldsDialog.h"
#include "frontdesk/settings/SettingsData.h"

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
    void onOkClicked() override;

private:
    db::DataModule& dm_;
    SettingsData data_{dm_};
    const ui::WindowRegistry& windows_;
    QLineEdit* name_;
    QLineEdit* email_;
    QLineEdit* remark_;
};

}  // namespace kelvora
