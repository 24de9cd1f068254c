#pragma once
// TSzolicsocsere: "Csőcsere", the tube changes of a sunbed, most recently recorded first:
// choose the type and the machine, add a change through the date dialog, delete one, or
// correct one in the list.
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class Szolicsocsere;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class ListRowAddDialog;

class TSzolicsocsere : public QDialog {
    Q_OBJECT
public:
    explicit TSzolicsocsere(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzolicsocsere() override;

    void setDateDialog(ListRowAddDialog* dialog) { dateDialog_ = dialog; }

    void FormShow();
    void onTypeChosen(int index);
    void onMachineChosen(int index);
    void onAddClicked();
    void onDeleteClicked();
    void onExitClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool storePending();
    void showChoosers();

    db::DataModule& dm_;
    TubeChangeLists lists_;
    std::unique_ptr<Ui::Szolicsocsere> ui_;
    QComboBox* typeChooser_ = nullptr;
    QComboBox* machineChooser_ = nullptr;
    ui::TAutosizeDBGrid* changes_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    ui::Wired<ListRowAddDialog> dateDialog_{"Szolicsocsere.dateDialog_"};
};

}  // namespace kelvora
