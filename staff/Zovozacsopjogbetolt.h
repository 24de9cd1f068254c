#pragma once
// TZovozacsopjogbetolt: "Kezelőcsoport jog betöltés": a saved rights template loaded into the current group, or deleted.
#include "staff/StaffData.h"
#include "staff/StaffRoles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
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
    void setRecorder(std::function<int()> key) { recorder_ = std::move(key); }
    // "-": the chosen template deleted after "Valóban törli?".
    void onDeleteClicked();
    void reloadNames();
    void FormShow();
    void onLoadClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Zovozacsopjogbetolt> ui_;
    QPushButton* loadButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QComboBox* savedRightsList_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    std::function<int()> recorder_;
};

}  // namespace zovoza
