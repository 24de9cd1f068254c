#pragma once
// The group editors of the sunbeds, squash courts and massage beds: one window given its
// family. The group chooser with the group's "Aktív", name and remark, the item chooser of
// the group with the item's name, remark and "Aktív", all changed in place; "+" adds a group
// with its items, "Csőcsere" (sunbeds only) opens the tube-change log, and leaving stores
// what is pending and gives the boards back the active groups.
#include "frontdesk/facilities/FacilityLists.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class FacilityGroupEditor;
}
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class FacilityGroupAddDialog;

class FacilityGroupEditor : public QDialog {
    Q_OBJECT
public:
    ~FacilityGroupEditor() override;

    void setAddDialog(FacilityGroupAddDialog* dialog) { addDialog_ = dialog; }
    void setTubeLog(QDialog* log) { tubeLog_ = log; }

    void FormShow();
    void onGroupChosen(int index);
    void onItemChosen(int index);
    void onAddClicked();
    void onTubeLogClicked();
    void onExitClicked();

protected:
    FacilityGroupEditor(db::DataModule& dm, const ui::WindowRegistry& windows, const GroupFamily& family,
                        QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::Dataset& groups();
    db::Dataset& items();
    QVariant unit() const;
    // Pending edits of the item and the group stored; false (the reason shown) when refused.
    bool storePending();
    void showChoosers();
    void leave();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    const GroupFamily& family_;
    std::unique_ptr<Ui::FacilityGroupEditor> ui_;
    QComboBox* groupChooser_ = nullptr;
    QComboBox* itemChooser_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* tubeLogButton_ = nullptr;
    FacilityGroupAddDialog* addDialog_ = nullptr;
    QDialog* tubeLog_ = nullptr;
    bool bound_ = false;
};

class TSzoligepek final : public FacilityGroupEditor {
    Q_OBJECT
public:
    TSzoligepek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupEditor(dm, windows, kSunbeds, parent) {}
};

class TFallpalyak final : public FacilityGroupEditor {
    Q_OBJECT
public:
    TFallpalyak(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupEditor(dm, windows, kCourts, parent) {}
};

class TAgyak final : public FacilityGroupEditor {
    Q_OBJECT
public:
    TAgyak(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr)
        : FacilityGroupEditor(dm, windows, kBeds, parent) {}
};

}  // namespace kelvora
