#pragma once
// TTanfolyamcsopmodosit: "Tanfolyamcsoportot módosit", the course groups that sort courses for
// the course windows' filters: names and remarks edited in place, "+" and "-".
#include "frontdesk/courses/CourseManagerData.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Tanfolyamcsopmodosit;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

class Session;

class TTanfolyamcsopmodosit : public QDialog {
    Q_OBJECT
public:
    explicit TTanfolyamcsopmodosit(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TTanfolyamcsopmodosit() override;

    void setNewGroupDialog(QDialog* dialog) { newGroup_ = dialog; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showCurrentGroup();
    void onGroupChosen();
    void onNewGroupClicked();
    void onDeleteGroupClicked();
    void onExitClicked();

    CourseManagerData data_;
    std::unique_ptr<Ui::Tanfolyamcsopmodosit> ui_;
    QDialog* newGroup_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* remarkEdit_ = nullptr;
    QPushButton* newGroupButton_ = nullptr;
    QPushButton* deleteGroupButton_ = nullptr;
};

}  // namespace kelvora
