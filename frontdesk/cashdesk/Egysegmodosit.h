#pragma once
// TEgysegmodosit: the business-unit editor ("Egységet módosít"). The fields edit the unit
// chosen in its list in place; the full address is rebuilt from postcode, town and street;
// "-" deletes a unit other than the one the program works in. Leaving stores the edits (a
// refusal keeps the window open with them) and puts the program's current unit and
// warehouse back by key.
#include "core/CashdeskRoles.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QPushButton;

namespace Ui {
class Egysegmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

inline const QString kCurrentUnitNotDeletable = QStringLiteral("Az aktuális egységet nem lehet törölni!");

class TEgysegmodosit : public QDialog, public BusinessUnitEditor {
    Q_OBJECT
public:
    TEgysegmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEgysegmodosit() override;

    void setAddDialog(BusinessUnitAddDialog* dialog) { addDialog_ = dialog; }
    void showUnitEditor() override;

    void FormShow();
    void postcodeLeft();  // the postcode (or the full address) field left: town, full address
    void addressLeft();   // the town or the street field left: full address

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAddClicked();
    void onDeleteClicked();
    void onExitClicked();
    // 1 name … 9 full address, as the fields stand.
    ui::DBEdit* unitField(int number) const;
    // The business units the editor edits.
    db::Dataset& businessUnits();
    void rebuildFullAddress();
    bool commitTypedAddress();
    void showCurrentUnit();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Egysegmodosit> ui_;
    ui::DBLookupComboBox* unitList_;
    ui::DBEdit* nameField_;
    ui::DBEdit* shortNameField_;
    ui::DBEdit* remarkField_;
    ui::TMyDBCheckBox* businessBox_;
    ui::TMyDBCheckBox* activeBox_;
    ui::DBLookupComboBox* shopStoreList_;
    ui::DBLookupComboBox* customerStoreList_;
    ui::DBLookupComboBox* returnStoreList_;
    ui::DBEdit* postcodeField_;
    ui::DBEdit* townField_;
    ui::DBEdit* streetField_;
    ui::DBEdit* phoneField_;
    ui::DBEdit* mobileField_;
    ui::DBEdit* fullAddressField_;
    QPushButton* addButton_;
    QPushButton* deleteButton_;
    QPushButton* exitButton_;
    ui::Wired<BusinessUnitAddDialog> addDialog_{"Egysegmodosit.addDialog_"};
    QVariant keptUnit_;
    QVariant keptWarehouse_;
    QMetaObject::Connection followUnits_;
};

}  // namespace kelvora
