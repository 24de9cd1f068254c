#pragma once
// TEgysegvaltas: the "Egység váltás" dialog, which puts the workstation to work for
// another business unit; and ApplyBusinessUnit, which makes the unit take effect (also
// after an operator switch): the information line, the caption, the warehouse, and the
// booking boards the operator sees reload their rooms, pools and groups.
#include <QDialog>
#include <QVariant>

class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

// The current row of Egyseg becomes the unit in force.
void ApplyBusinessUnit(db::DataModule& dm, ui::WindowRegistry& windows);
// The listed unit of that key becomes the unit in force (the unit list follows it); a key
// the list does not offer changes nothing.
void ApplyBusinessUnitKey(db::DataModule& dm, ui::WindowRegistry& windows, const QVariant& unit);

class TEgysegvaltas : public QDialog {
    Q_OBJECT
public:
    TEgysegvaltas(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent = nullptr);

    void ApplyBusinessUnit();

    void FormShow();
    void onOkClicked();      // "OK"
    void onCancelClicked();  // "Mégse"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::DataModule& dm_;
    ui::WindowRegistry& windows_;
    ui::DBLookupComboBox* list_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    int keptUnit_ = 0;
};

}  // namespace kelvora
