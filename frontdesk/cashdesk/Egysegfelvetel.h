#pragma once
// TEgysegfelvetel: the add dialog of a business unit ("Egysegfelvetel"): name, short name,
// remark, the shop flag and the unit's three warehouses. The warehouse lists move the
// program's lists as they are chosen; the program's current warehouse and unit are put back
// by key when the dialog closes, however it closes.
#include "core/CashdeskRoles.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class Egysegfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TEgysegfelvetel : public QDialog, public BusinessUnitAddDialog {
    Q_OBJECT
public:
    TEgysegfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEgysegfelvetel() override;

    bool showAddUnit() override;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOkClicked();
    void onCancelClicked();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Egysegfelvetel> ui_;
    QLineEdit* nameField_;
    QLineEdit* remarkField_;
    QLineEdit* shortNameField_;
    QCheckBox* businessBox_;
    ui::DBLookupComboBox* shopStoreList_;
    ui::DBLookupComboBox* customerStoreList_;
    ui::DBLookupComboBox* returnStoreList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QVariant keptWarehouse_;
};

}  // namespace kelvora
