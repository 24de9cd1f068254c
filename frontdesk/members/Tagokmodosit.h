#pragma once
// TTagokmodosit: the member editor "Tagokat módosít". Its fields edit the shown member of its own
// list (MemberEditorData) in place; it lists and changes the member's groups and extra codes,
// shows his card balance and credit limit, takes or loads his photo and prints his card. The
// list can show the inactive members; leaving stores the edits (a store that fails keeps the
// window open with them) and puts the active members back.
#include "core/MemberRoles.h"
#include "core/SearchRoles.h"
#include "core/StandIn.h"
#include "core/WorkstationSettings.h"
#include "frontdesk/members/MemberCard.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Tagokmodosit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
class TRadioGroup;
class WindowRegistry;
}  // namespace ui

class QGroupBox;

namespace kelvora {

class CodeFieldRegistry;
class ExtraCodeDialog;
class MemberEditorData;
class MemberLookup;

inline const QString kDuplicateMemberCode =
    QStringLiteral("Már van ilyen vonalkóddal rendelkező tag, ezért válassz másik vonalkódot!");
// The name follows, then "2!".
inline const QString kDuplicateMemberName = QStringLiteral("Már van ilyen nevű tag, ezért válassz másik nevet pl. ");

// The windows the editor opens, each through its role; the stand-in until the program connects one.
struct MemberEditorDialogs {
    NewMemberWizard* newMember = &standIn<NewMemberWizard>();
    CardBalanceDialog* balance = &standIn<CardBalanceDialog>();
    MemberCreditDialogs* credit = &standIn<MemberCreditDialogs>();
    MemberGroupAddDialog* groups = &standIn<MemberGroupAddDialog>();
    MemberPhotoDialog* photo = &standIn<MemberPhotoDialog>();
    ExtraCodeDialog* extraCode = nullptr;
    ui::Wired<SearchDialog> search{"Tagokmodosit.search"};
    // After leaving: the main window's pass list is read again; its grid sizes its columns.
    std::function<void()> passListReloaded;
};

class TTagokmodosit : public QDialog, public MemberEditor, public MemberCardPrint, public SearchCaller {
    Q_OBJECT
public:
    // The code field and "Vonalkód :" join the registry, so the card reader reaches them.
    TTagokmodosit(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                  const QString& programFolder = {}, QWidget* parent = nullptr);
    ~TTagokmodosit() override;
    // Where the photo folder is kept (the session's writer).
    void setWorkstationWriter(WorkstationWriter writer) { storeSetting_ = std::move(writer); }

    void setDialogs(MemberEditorDialogs dialogs);
    void setCardOutput(MemberCardOutput output) { cardOutput_ = std::move(output); }

    // MemberEditor
    void showMemberEditor() override { exec(); }
    // MemberCardPrint: the card of that member, made the shown one.
    void PrintMemberCard(int memberId) override;
    // SearchCaller: the search located the data module's Tagok on the member found.
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override;

    void FormShow();
    // F10, F11 or Enter in the code field; the card reader. Acts only while the code field has the focus.
    void ProcessCodeField();
    // Every data field, tick box and group box, the camera and delete-photo buttons: off and
    // silver for the two placeholder members (and while no member is shown), on otherwise.
    void ApplyEditability();
    // "Csak aktív" (false) or "Csak inaktív" (true).
    void ReloadMembers(bool inactive);
    // "Aktív" (false) or "Inaktív" (true) extra codes.
    void ReloadExtraCodes(bool inactive);
    void MemberChosen();    // the member choice closed, or a key released in it
    void PeDayChosen();     // either "Suli tesinap :" choice
    void CodeFieldLeft();   // "Vonalkód :" left
    void NameFieldLeft();   // "Név :" left
    void StudentToggled();  // "Diák"
    void onExitClicked();
    void onNewMemberClicked();
    void onDeleteMemberClicked();
    void onSearchClicked();
    void onAddToGroupClicked();
    void onRemoveFromGroupClicked();
    void onTopUpClicked();
    void onPayOutClicked();
    void onRefreshBalanceClicked();
    void onTakeCreditClicked();  // credit "+" (hidden)
    void onDefaultLimitClicked();
    void onSettleCreditClicked();  // credit "-" (hidden)
    void onAddExtraCodeClicked();
    void onDeleteExtraCodeClicked();
    void onChangeExtraCodeClicked();
    void ExtraCodeActiveClicked();  // the selected extra code's "Aktív"
    void onCameraClicked();
    void onDeletePhotoClicked();
    void onShowPhotoClicked();
    void onPrintCardClicked();
    void onPhotoFromFileClicked();

    // The data fields in their order: 1 "Név :" … 27 "H.keret :" (DBEdit1 … DBEdit27 of the .ui).
    QLineEdit* memberField(int number) const { return memberFields_.at(number - 1); }
    // The member's tick boxes in their order, MyDBCheckBox1 … MyDBCheckBox15.
    ui::TMyDBCheckBox* tickBox(int number) const { return tickBoxes_.at(number - 1); }
    // The editor's own lists: the members, the shown member's extra codes and groups.
    MemberEditorData& data() { return *data_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WorkstationWriter storeSetting_;
    db::Dataset& members();
    int currentMember();
    QVariant currentExtraCode();
    // Posts the member row when it is being edited and commits; throws when it cannot be stored.
    void storeMemberEdits();
    void showCurrentMember();
    void showPhotoBytes(const QByteArray& photo);
    // The staging row of this workstation, in the operator's name.
    PhotoStaging photoStaging();
    void storeStagedPhoto();
    void reopenMembersOn(const QVariant& member);
    // A dialog that works on the data module's current member, run on the member shown; the
    // editor then shows the member the dialog left current.
    void runOnShownMember(const std::function<void()>& dialog);
    void rememberPhotoFolder(const QString& fileName);

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    QString folder_;
    std::unique_ptr<MemberEditorData> data_;
    std::unique_ptr<Ui::Tagokmodosit> ui_;
    ui::TAutosizeDBGrid* groupGrid_ = nullptr;
    ui::TAutosizeDBGrid* extraCodeGrid_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* newMemberButton_ = nullptr;
    QPushButton* deleteMemberButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* addToGroupButton_ = nullptr;
    QPushButton* removeFromGroupButton_ = nullptr;
    QPushButton* topUpButton_ = nullptr;
    QPushButton* payOutButton_ = nullptr;
    QPushButton* refreshBalanceButton_ = nullptr;
    QPushButton* showPhotoButton_ = nullptr;
    QPushButton* takeCreditButton_ = nullptr;
    QPushButton* defaultLimitButton_ = nullptr;
    QPushButton* printCardButton_ = nullptr;
    QPushButton* photoFromFileButton_ = nullptr;
    QPushButton* settleCreditButton_ = nullptr;
    QPushButton* addExtraCodeButton_ = nullptr;
    QPushButton* deleteExtraCodeButton_ = nullptr;
    QPushButton* changeExtraCodeButton_ = nullptr;
    QPushButton* cameraButton_ = nullptr;
    QPushButton* deletePhotoButton_ = nullptr;
    ui::DBEdit* nameEdit_ = nullptr;
    ui::DBEdit* messageEdit_ = nullptr;
    ui::DBEdit* codeEdit_ = nullptr;
    ui::DBLookupComboBox* memberBox_ = nullptr;
    ui::DBLookupComboBox* peDayBox_ = nullptr;
    ui::DBLookupComboBox* secondPeDayBox_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QGroupBox* groupBox_ = nullptr;
    QGroupBox* balanceBox_ = nullptr;
    QGroupBox* creditBox_ = nullptr;
    QGroupBox* extraCodeBox_ = nullptr;
    QLabel* photoLabel_ = nullptr;
    ui::TMyDBCheckBox* hasCreditBox_ = nullptr;
    ui::TMyDBCheckBox* guestBox_ = nullptr;
    ui::TMyDBCheckBox* extraCodeActiveBox_ = nullptr;
    ui::TMyDBCheckBox* studentBox_ = nullptr;
    ui::TRadioGroup* activeMembersGroup_ = nullptr;
    ui::TRadioGroup* activeExtraCodesGroup_ = nullptr;
    QList<QLineEdit*> memberFields_;
    QList<ui::TMyDBCheckBox*> tickBoxes_;
    std::unique_ptr<MemberLookup> lookup_;
    MemberEditorDialogs dialogs_;
    MemberCardOutput cardOutput_ = CardPreviewOutput();
};

}  // namespace kelvora
