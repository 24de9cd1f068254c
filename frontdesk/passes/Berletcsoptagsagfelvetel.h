#pragma once
// TBerletcsoptagsagfelvetel: "Bérletcsoport felvétel", shared by the pass-type editor (the
// current type into a chosen group), the training-type editor (a chosen group allowed for the
// current training type) and the pass-group editor (a chosen type into the current group). A
// membership remembers whether its group was a main group when it was made.
#include "core/PassRoles.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class Berletcsoptagsagfelvetel;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

inline const QString kMainGroupPanel = QStringLiteral("Főcsoport !");
inline const QString kSubGroupPanel = QStringLiteral("Alcsoport !");

class PassTypeEditorData;
class Session;

class TBerletcsoptagsagfelvetel : public QDialog, public PassGroupMembershipDialog {
    Q_OBJECT
public:
    TBerletcsoptagsagfelvetel(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
    ~TBerletcsoptagsagfelvetel() override;

    void SetMode(int mode) override;
    int mode() const { return mode_; }
    bool showMembership() override;

    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool currentGroupIsMain();
    void showGroupKind();

    db::DataModule& dm_;
    Session& session_;
    std::unique_ptr<PassTypeEditorData> data_;
    std::unique_ptr<Ui::Berletcsoptagsagfelvetel> ui_;
    ui::DBLookupComboBox* groupCombo_ = nullptr;
    ui::DBLookupComboBox* passTypeCombo_ = nullptr;
    QLabel* groupKindLabel_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int mode_ = TypeIntoGroup;
};

}  // namespace kelvora
