#pragma once
// TTagokkeres: the member search "Tagokat keres". The receptionist picks a member by name,
// or by a code typed or read into its code field, while seeing the member's photo; "Ok"
// hands the choice back (the data module's Tagok row) to the "T" button that opened it.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Tagokkeres;
}

namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;
class Session;

class TTagokkeres : public QDialog, public MemberSearch {
    Q_OBJECT
public:
    // Its code field joins the registry, so the card reader reaches it too.
    TTagokkeres(db::DataModule& dm, Session& session, CodeFieldRegistry& registry, QWidget* parent = nullptr);
    TTagokkeres(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
    ~TTagokkeres() override;

    // True when the last showing ended with "Ok".
    bool WasConfirmed() const { return confirmed_; }
    // MemberSearch
    bool searchMember() override;
    QString chosenMemberCode() const override;

    void FormShow();
    void ProcessCodeField();  // F10, F11, Enter in the code field; the card reader
    void MemberChosen();      // the choice closed or a key released in it
    void onPhotoClicked();    // the hidden photo button
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentMember();

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    const Session& session_;
    std::unique_ptr<MemberLookup> lookup_;
    std::unique_ptr<Ui::Tagokkeres> ui_;
    bool confirmed_ = false;
    ui::DBLookupComboBox* members_;
    ui::DBEdit* code_;
    QLineEdit* codeEdit_;
    QLabel* photoLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* photoButton_;
    ui::TMyDBCheckBox* photoSwitch_;
};

}  // namespace kelvora
