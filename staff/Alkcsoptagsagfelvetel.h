/*
 * Declares a modal dialog that keeps references to the caller's data module and staff lists, so
 * both must outlive it, while its StaffData is its own.
 */
#pragma once
// TAlkcsoptagsagfelvetel: "Kezelőcsoport tagság felvetél": the selected operator joins a group.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
namespace ui {
class DBLookupComboBox;
}
namespace Ui {
class Alkcsoptagsagfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

class TAlkcsoptagsagfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    TAlkcsoptagsagfelvetel(db::DataModule& dm, StaffLists& lists, QWidget* parent = nullptr);
    // Defined in the .cpp, where the Ui class is complete; the unique_ptr cannot delete a type
    // that is only forward-declared here.
    ~TAlkcsoptagsagfelvetel() override;

    void openDialog() override { exec(); }

    void FormShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Alkcsoptagsagfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffLists& lists_;
};

}  // namespace zovoza
