#pragma once
// TTorlesoka ("Törlés oka"): deletes the pass or day ticket selected in the main window's list,
// recording whether it was sold in error ("Hibás") or has run out ("Lejárt"). The pass goes to
// the archive with the reason, from where it can be put back; the list then stands on the pass
// that followed it (or, after the last one, the one before).
#include "core/PassRoles.h"
#include "frontdesk/passes/PassChangeHost.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The key of the pass next to the list's current row: the one after it, else the one before;
// 0 when it is the only one.
int NeighbourPassKey(db::Dataset& list);

class TTorlesoka : public QDialog, public PassDeletion {
    Q_OBJECT
public:
    TTorlesoka(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, QWidget* parent = nullptr);
    ~TTorlesoka() override;

    // PassDeletion: shown modally for the list's current pass.
    void deleteSelectedPass() override;

    void FormShow();
    void onFaultyClicked();
    void onExpiredClicked();
    void onCancelClicked();

    // The pass deleted last (0: none since the dialog was shown).
    int deletedPass() const { return deleted_; }

private:
    void removePass(bool faulty, QPushButton* pressed);

    db::DataModule& dm_;
    std::unique_ptr<PassChangeHost> host_;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* memberCodeEdit_ = nullptr;
    QPushButton* faultyButton_ = nullptr;
    QPushButton* expiredButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    int passKey_ = 0;
    int deleted_ = 0;
};

}  // namespace kelvora
