#pragma once
// TBerletepulet: the other sites' buildings in which a pass type is also valid ("Bérletépület"):
// the type's buildings on the left, the other sites' buildings not yet linked on the right.
#include "core/PassRoles.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Berletepulet;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class PassTypeEditorData;

class TBerletepulet : public QDialog, public PassTypeBuildings {
    Q_OBJECT
public:
    TBerletepulet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TBerletepulet() override;

    // PassTypeBuildings
    void showPassTypeBuildings() override;

    void FormShow();
    void TypePicked();  // the type lookup closed or left: both lists for it
    void onExitClicked();
    void onRemoveBuildingClicked();
    void onAddBuildingClicked();

    db::Dataset& linked();
    db::Dataset& available() { return *available_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant passType();
    void readLists();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<PassTypeEditorData> data_;
    std::unique_ptr<Ui::Berletepulet> ui_;
    ui::DBLookupComboBox* passTypeCombo_ = nullptr;
    ui::TAutosizeDBGrid* ownBuildingsGrid_ = nullptr;
    ui::TAutosizeDBGrid* buildingsGrid_ = nullptr;
    QPushButton* removeBuildingButton_ = nullptr;
    QPushButton* addBuildingButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    // The window's own list: the program's building list stands on this site's building,
    // which the entries write.
    std::unique_ptr<db::Dataset> available_;
};

}  // namespace kelvora
