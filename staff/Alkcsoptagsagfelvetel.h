#pragma once
// TAlkcsoptagsagfelvetel: "Kezelőcsoport tagság felvetél": the selected operator joins a group.
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Alkcsoptagsagfelvetel;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TAlkcsoptagsagfelvetel : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TAlkcsoptagsagfelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TAlkcsoptagsagfelvetel() override;

    void openDialog() override { exec(); }
    Ui::Alkcsoptagsagfelvetel& form() { return *ui_; }

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Alkcsoptagsagfelvetel> ui_;
    db::DataModule& dm_;
};

}  // namespace zovoza
