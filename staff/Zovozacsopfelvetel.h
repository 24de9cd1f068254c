#pragma once
// TZovozacsopfelvetel: "Kezelőcsoport felvétel", a new operator group.
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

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
    ~TZovozacsopfelvetel() override;

    void openDialog() override { exec(); }
    Ui::Zovozacsopfelvetel& form() { return *ui_; }
    // The operator selected in the main window records the group.
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozacsopfelvetel> ui_;
    db::DataModule& dm_;
    std::function<int()> recorder_;
};

}  // namespace zovoza
