#pragma once
// TEgysegcsopmodosit: "Egységcsoportot módosít", the business unit groups. The group chosen
// in the list is edited in place and lists its member units; "+" and "-" add and delete
// groups and members. Leaving stores the group (a refusal keeps the window open with it).
#include "frontdesk/cashdesk/UnitBookData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Egysegcsopmodosit;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class TEgysegcsopfelvetel;
class TEgysegcsoptagsagfelvetel;

inline const QString kGroupNameMissing = QStringLiteral("A csoport megnevezését ki kell tölteni!");

class TEgysegcsopmodosit : public QDialog {
    Q_OBJECT
public:
    explicit TEgysegcsopmodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TEgysegcsopmodosit() override;

    void setDialogs(TEgysegcsopfelvetel* addGroup, TEgysegcsoptagsagfelvetel* addMember);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showGroups();
    void onAddGroupClicked();
    void onDeleteGroupClicked();
    void onAddMemberClicked();
    void onRemoveMemberClicked();
    void onExitClicked();
    void showCurrentGroup();

    UnitBookData data_;
    std::unique_ptr<Ui::Egysegcsopmodosit> ui_;
    ui::DBLookupComboBox* groupList_;
    ui::DBEdit* nameField_;
    ui::DBEdit* shortNameField_;
    ui::DBEdit* remarkField_;
    ui::TAutosizeDBGrid* memberGrid_;
    QPushButton* addGroupButton_;
    QPushButton* deleteGroupButton_;
    QPushButton* addMemberButton_;
    QPushButton* removeMemberButton_;
    QPushButton* exitButton_;
    ui::Wired<TEgysegcsopfelvetel> addGroupDialog_{"Egysegcsopmodosit.addGroupDialog_"};
    ui::Wired<TEgysegcsoptagsagfelvetel> addMemberDialog_{"Egysegcsopmodosit.addMemberDialog_"};
    bool following_ = false;
};

}  // namespace kelvora
