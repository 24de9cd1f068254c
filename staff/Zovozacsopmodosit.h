#pragma once
// TZovozacsopmodosit: "Kezelőcsoportot módosít", the operator groups with the rights
// refused to their members: a right moves from "Engedélyezett funkciók" to "Tiltott
// funkciók" and back; rights templates are saved and loaded through their dialogs.
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Zovozacsopmodosit;
}
namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
}

namespace zovoza {

class TZovozacsopmodosit : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozacsopmodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozacsopmodosit() override;

    void openDialog() override { exec(); }
    Ui::Zovozacsopmodosit& form() { return *ui_; }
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
    void BitBtn1Click();  // "+"
    void BitBtn2Click();  // "-"
    void BitBtn3Click();  // refuse the selected allowed right
    void BitBtn4Click();  // allow the selected refused right
    void BitBtn7Click();  // "Kilépés"
    void showActive(bool active);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { BitBtn7Click(); }

private:
    int currentGroup();
    void openSub(QWidget* button, StaffDialog* dialog);
    void moveTo(const QString& formName);

    std::unique_ptr<Ui::Zovozacsopmodosit> ui_;
    db::DataModule& dm_;
    std::function<int()> loggedIn_;
    StaffDialog* newGroup_ = nullptr;
    StaffDialog* load_ = nullptr;
    StaffDialog* save_ = nullptr;
    ui::GridTypeAhead* allowedSearch_;
    ui::GridTypeAhead* refusedSearch_;
};

}  // namespace zovoza
