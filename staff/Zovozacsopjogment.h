/*
 * Declares the modal dialog that names and saves a rights template from the current group, opened
 * through the StaffDialog role.
 */
#pragma once
// TZovozacsopjogment: "Kezelőcsoport jog mentés": the current group's rights saved under a name.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class Zovozacsopjogment;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TZovozacsopjogment : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozacsopjogment(db::DataModule& dm, QWidget* parent = nullptr);
    // Its body sits in the source file because the Ui class is only forward declared here, and the
    // unique_ptr needs the full type to delete it.
    ~TZovozacsopjogment() override;

    void openDialog() override { exec(); }
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    void FormShow();
    void onSaveClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozacsopjogment> ui_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    // Called at each save for the operator's key; when empty, 0 is used.
    std::function<int()> recorder_;
};

}  // namespace zovoza
