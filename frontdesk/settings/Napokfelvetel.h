#pragma once
// TNapokfelvetel: adds a special day ("Napok felvétel"), stored as month and day with
// their points ("12.24.").
#include "frontdesk/settings/FieldsDialog.h"
#include "frontdesk/settings/SettingsData.h"

#include <memory>

class QLineEdit;

namespace Ui {
class DeskNapokfelvetel;
}

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The "Dátum :" text as stored when it names a day of the year ("02.29." included);
// empty otherwise.
QString SpecialDayText(const QString& shown);

class TNapokfelvetel : public FieldsDialog {
    Q_OBJECT
public:
    TNapokfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TNapokfelvetel() override;

    void FormShow() override;
    void onOkClicked() override;

private:
    db::DataModule& dm_;
    SettingsData data_{dm_};
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::DeskNapokfelvetel> ui_;
    QLineEdit* date_;
    QLineEdit* remark_;
};

}  // namespace kelvora
