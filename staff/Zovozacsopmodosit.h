#pragma once
// TZovozacsopmodosit: "Kezelőcsoportot módosít", the operator groups with the rights
// refused to their members: a right moves from "Engedélyezett funkciók" to "Tiltott
// funkciók" and back; rights templates are saved and loaded through their dialogs.
#include "shared/Wired.h"
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QRadioButton;
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui
namespace Ui {
class Zovozacsopmodosit;
}
namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
}  // namespace ui

namespace zovoza {

class TZovozacsopmodosit : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozacsopmodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozacsopmodosit() override;

    void openDialog() override { exec(); }
    // The operator who started the program: he records the refusals.
    void setLoggedInOperator(std::function<int()> key) { loggedIn_ = std::move(key); }
    void setDialogs(StaffDialog* newGroup, StaffDialog* loadTemplate, StaffDialog* saveTemplate) {
        newGroup_ = newGroup;
        load_ = loadTemplate;
        save_ = saveTemplate;
    }

    void FormShow();
    // The right lists of the current group, reopened.
    void refreshLists();
    void onAddGroupClicked();
    void onRemoveGroupClicked();
    void onRefuseClicked();
    void onAllowClicked();
    void onCloseClicked();
    void showActive(bool active);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { onCloseClicked(); }

private:
    int currentGroup();
    void openSub(QWidget* button, const ui::Wired<StaffDialog>& dialog);
    void moveTo(const QString& formName);

    std::unique_ptr<Ui::Zovozacsopmodosit> ui_;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* noteEdit_ = nullptr;
    ui::DBEdit* fromTimeEdit_ = nullptr;
    ui::DBEdit* untilTimeEdit_ = nullptr;
    ui::TMyDBCheckBox* activeCheck_ = nullptr;
    ui::TAutosizeDBGrid* allowedGrid_ = nullptr;
    ui::TAutosizeDBGrid* refusedGrid_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* removeGroupButton_ = nullptr;
    QPushButton* refuseButton_ = nullptr;
    QPushButton* allowButton_ = nullptr;
    QPushButton* loadTemplateButton_ = nullptr;
    QPushButton* saveTemplateButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QRadioButton* activeGroupsRadio_ = nullptr;
    QRadioButton* inactiveGroupsRadio_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    std::function<int()> loggedIn_;
    ui::Wired<StaffDialog> newGroup_{"Zovozacsopmodosit.newGroup_"};
    ui::Wired<StaffDialog> load_{"Zovozacsopmodosit.load_"};
    ui::Wired<StaffDialog> save_{"Zovozacsopmodosit.save_"};
    ui::GridTypeAhead* allowedSearch_;
    ui::GridTypeAhead* refusedSearch_;
};

}  // namespace zovoza
