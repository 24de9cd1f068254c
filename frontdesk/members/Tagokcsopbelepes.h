#pragma once
// TTagokcsopbelepes: "Csoportos beléptetés", every member of a member group let in one after
// the other on the pool tab (a school class): each member's code goes through the front
// desk's code routing, which opens the pass entry for him. On another tab nobody is entered.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"
#include "frontdesk/members/MemberGroups.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class Tagokcsopbelepes;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class CodeRouter;
class FrontDeskView;

class TTagokcsopbelepes : public QDialog, public MemberGroupEntry {
    Q_OBJECT
public:
    explicit TTagokcsopbelepes(db::DataModule& dm, QWidget* parent = nullptr);
    ~TTagokcsopbelepes() override;

    // The main window's code routing, its hand-over field ("Főmenü" code field), and the pool
    // board's day while its code field takes codes (nothing while it is disabled).
    void setRouting(CodeRouter& router, FrontDeskView& view, std::function<std::optional<QDate>()> poolDay);
    void openGroupEntry() override { exec(); }

    void FormShow();
    // The chosen group's members into the list; "Beléptetés" only when there is one.
    void LoadGroupMembers();
    void GroupChosen();
    void onEnterClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    MemberLists lists_{dm_};
    std::unique_ptr<Ui::Tagokcsopbelepes> ui_;
    QPushButton* enterButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ui::DBLookupComboBox* groupBox_ = nullptr;
    ui::TAutosizeDBGrid* memberGrid_ = nullptr;
    std::unique_ptr<db::Dataset> members_;
    CodeRouter* router_ = nullptr;
    FrontDeskView* view_ = nullptr;
    std::function<std::optional<QDate>()> poolDay_;
};

}  // namespace kelvora
