/*
 * Declares the modal dialog that asks for a new group's name and note and stores the group on OK.
 * Through StaffDialog, its opener needs to know only openDialog().
 */
#pragma once
// TZovozacsopfelvetel: "Kezelőcsoport felvétel", a new operator group.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class Zovozacsopfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TZovozacsopfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozacsopfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    // Defined in the source file, where the Ui class is complete, as the unique_ptr needs for
    // deleting it.
    ~TZovozacsopfelvetel() override;

    void openDialog() override { exec(); }
    // The operator selected in the main window records the group.
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozacsopfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    // Asked at each OK, so it gives the operator of that moment; may be empty.
    std::function<int()> recorder_;
};

}  // namespace zovoza
