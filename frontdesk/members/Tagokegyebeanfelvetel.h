#pragma once
// TTagokegyebeanfelvetel: "Tagok egyéb vonalkód felvétel", a further card or barcode of the
// member the editor shows. Mode 1 adds one from three free fields ("OK", "Mégse"); mode 2 edits
// the code selected in the editor's list in place ("Kilépés" stores it). A code another member
// already carries is refused, naming that member.
#include "frontdesk/members/ExtraCodes.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Tagokegyebeanfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;

class TTagokegyebeanfelvetel : public QDialog, public ExtraCodeDialog {
    Q_OBJECT
public:
    // "Név :" joins the registry without a handler: the card reader only appends to it.
    TTagokegyebeanfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, CodeFieldRegistry& registry,
                           QWidget* parent = nullptr);
    ~TTagokegyebeanfelvetel() override;

    // ExtraCodeDialog: any other mode leaves the dialog as it was.
    void SetMode(int mode) override;
    void showExtraCode() override { exec(); }
    void workOn(db::Dataset& members, db::Dataset& codes) override;
    int mode() const { return mode_; }

    void FormShow();
    void LookUpCodeOwner();  // every change of the free "Név :"
    void onOkClicked();
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentMember() const;

    db::DataModule& dm_;
    db::Dataset* members_ = nullptr;
    db::Dataset* codes_ = nullptr;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Tagokegyebeanfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ui::DBEdit* storedNameEdit_ = nullptr;
    ui::DBEdit* storedCodeEdit_ = nullptr;
    ui::DBEdit* storedRemarkEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    int mode_ = 1;
};

}  // namespace kelvora
