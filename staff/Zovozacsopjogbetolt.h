#pragma once
// TZovozacsopjogbetolt: "Kezelőcsoport jog betöltés": a saved rights template loaded into the current group, or deleted.
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class Zovozacsopjogbetolt;
}
namespace db {
class DataModule;
}

namespace zovoza {

class TZovozacsopjogbetolt : public QDialog, public StaffDialog {
    Q_OBJECT
public:
    explicit TZovozacsopjogbetolt(db::DataModule& dm, QWidget* parent = nullptr);
    ~TZovozacsopjogbetolt() override;

    void openDialog() override { exec(); }
    Ui::Zovozacsopjogbetolt& form() { return *ui_; }
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    // "-": the chosen template deleted after "Valóban törli?".
    void BitBtn3Click();
    void reloadNames();
    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozacsopjogbetolt> ui_;
    db::DataModule& dm_;
    std::function<int()> recorder_;
};

}  // namespace zovoza
