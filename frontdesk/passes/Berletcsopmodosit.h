#pragma once
// TBerletcsopmodosit: the pass-group editor ("Bérletcsoportot módosít"): a group's name,
// remark, colour and picture, the types in it, new own groups and their deletion. The main
// groups that tie types to the front desk's tabs keep their name and are never deleted.
#include "core/PassRoles.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class Berletcsopmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TDBColor;
}  // namespace ui

namespace kelvora {

inline const QString kMainGroupNotDeletable = QStringLiteral("Főcsoportot nem lehet törölni!");

class PassTypeEditorData;

class TBerletcsopmodosit : public QDialog, public PassGroupEditor {
    Q_OBJECT
public:
    // `programFolder` holds "Free4.jpg", shown for a group without a picture (empty: the
    // program's own folder).
    explicit TBerletcsopmodosit(db::DataModule& dm, const QString& programFolder = {}, QWidget* parent = nullptr);
    ~TBerletcsopmodosit() override;

    // The new-group dialog and the membership dialog (put into mode 3 here).
    void setDialogs(PassTypeAddDialog* addGroup, PassGroupMembershipDialog* membership) {
        addGroup_ = addGroup;
        membership_ = membership;
    }

    // PassGroupEditor
    void showPassGroups() override;

    void FormShow();
    void ShowGroup();           // the current group: picture, main or own, its types
    void ListGroupPassTypes();  // the types of the current group again
    void GroupPicked();         // the lookup closed or a key released in it
    void onExitClicked();
    void onAddGroupClicked();     // "+": a new own group
    void onRemoveGroupClicked();  // "-": delete the group
    void onPictureClicked();
    void onRemovePictureClicked();
    void onAddPassClicked();     // "+" of "Bérletek :"
    void onRemovePassClicked();  // "-" of "Bérletek :"

    // What the picture box shows: the group's picture or the placeholder.
    QImage shownPicture() const { return shown_; }
    db::Dataset& groups();
    bool mainGroup();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QVariant groupKey();
    void reopenGroupsOn(const QVariant& key);
    void reopenMemberships();
    void storePicture(const QByteArray& bytes);
    void showPicture();

    db::DataModule& dm_;
    std::unique_ptr<PassTypeEditorData> data_;
    QString folder_;
    std::unique_ptr<Ui::Berletcsopmodosit> ui_;
    ui::DBLookupComboBox* groupCombo_ = nullptr;
    QPushButton* addGroupButton_ = nullptr;
    QPushButton* removeGroupButton_ = nullptr;
    QLabel* groupKindLabel_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* noteEdit_ = nullptr;
    ui::TDBColor* colourPicker_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    QPushButton* removePictureButton_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    ui::TAutosizeDBGrid* passesGrid_ = nullptr;
    QPushButton* addPassButton_ = nullptr;
    QPushButton* removePassButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    ui::Wired<PassTypeAddDialog> addGroup_{"Berletcsopmodosit.addGroup_"};
    ui::Wired<PassGroupMembershipDialog> membership_{"Berletcsopmodosit.membership_"};
    QImage shown_;
};

}  // namespace kelvora
