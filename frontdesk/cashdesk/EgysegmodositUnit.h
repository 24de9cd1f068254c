#pragma once
// TEgysegmodosit: the business-unit editor ("Egységet módosít"). The fields edit the unit
// chosen in its list in place; the full address is rebuilt from postcode, town and street;
// "-" deletes a unit other than the one the program works in. Leaving stores the edits (a
// refusal keeps the window open with them) and puts the program's current unit and
// warehouse back by key.
#include "core/CashdeskRoles.h"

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
    void BitBtn1Click();  // "+"
    void BitBtn2Click();  // "-"
    void BitBtn3Click();  // "Kilépés"

    ui::DBLookupComboBox* DBLookupComboBox1() const;  // the units
    ui::DBEdit* DBEdit(int number) const;             // 1 name … 9 full address, as the fields stand
    ui::TMyDBCheckBox* MyDBCheckBox1() const;         // "Üzleti"
    ui::TMyDBCheckBox* MyDBCheckBox2() const;         // "Aktív"
    ui::DBLookupComboBox* DBLookupComboBox2() const;  // "Üzleti Raktár :"
    ui::DBLookupComboBox* DBLookupComboBox3() const;  // "Vevői Raktár :"
    ui::DBLookupComboBox* DBLookupComboBox4() const;  // "Visszáru Raktár :"
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;
    QPushButton* BitBtn3() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset& ds(const char* name);
    void rebuildFullAddress();
    void showCurrentUnit();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Egysegmodosit> ui_;
    BusinessUnitAddDialog* addDialog_ = nullptr;
    QVariant keptUnit_;
    QVariant keptWarehouse_;
};

}  // namespace kelvora
