#pragma once
// TOktatokbertabla: "Oktatók bértáblái", the pay tables with their head-count bands: a new
// or removed pay table, its name and remark edited in place, the bands added, edited in
// the grid or removed. Leaving stores what is still being edited.
#include "frontdesk/courses/InstructorData.h"
#include "shared/Wired.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Oktatokbertabla;
}

namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TOktatokbertablafelvetel;
class TOktatokbertablabeszuras;

class TOktatokbertabla : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokbertabla(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokbertabla() override;

    void setDialogs(TOktatokbertablafelvetel* newTable, TOktatokbertablabeszuras* newBand);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onAddTableClicked();
    void onRemoveTableClicked();
    void onAddBandClicked();
    void onRemoveBandClicked();
    void onExitClicked();

    db::DataModule& dm_;
    InstructorData data_;
    std::unique_ptr<Ui::Oktatokbertabla> ui_;
    ui::Wired<TOktatokbertablafelvetel> newTable_{"Oktatokbertabla.newTable_"};
    ui::Wired<TOktatokbertablabeszuras> newBand_{"Oktatokbertabla.newBand_"};
    ui::DBLookupComboBox* chooser_;
    ui::TAutosizeDBGrid* bands_;
};

}  // namespace kelvora
