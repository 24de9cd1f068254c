#pragma once
// TEgysegvaltas: the "Egység váltás" dialog, which puts the workstation to work for
// another business unit through ApplyBusinessUnitKey (core/UnitSwitchData.h).
#include "core/UnitSwitchData.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Egysegvaltas;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TEgysegvaltas : public QDialog {
    Q_OBJECT
public:
    TEgysegvaltas(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEgysegvaltas() override;

    void FormShow();
    void onOkClicked();      // "OK"
    void onCancelClicked();  // "Mégse"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::DataModule& dm_;
    ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Egysegvaltas> ui_;
    ui::DBLookupComboBox* list_;
    // The units offered, a list of the dialog's own: only "OK" changes the unit in force.
    std::unique_ptr<db::Dataset> choices_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    int keptUnit_ = 0;
};

}  // namespace kelvora
