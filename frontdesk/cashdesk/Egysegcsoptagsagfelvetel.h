#pragma once
// TEgysegcsoptagsagfelvetel: a unit chosen from the active units joins the current group.
// The unit list moves the program's unit while choosing; leaving puts it back by key.
#include "frontdesk/cashdesk/UnitBookData.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class Egysegcsoptagsagfelvetel;
}
namespace ui {
class DBLookupComboBox;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

inline const QString kNoUnitGroupChosen = QStringLiteral("Nincs kiválasztva egységcsoport!");
inline const QString kNoUnitChosen = QStringLiteral("Válasszon egységet!");

class TEgysegcsoptagsagfelvetel : public QDialog {
    Q_OBJECT
public:
    TEgysegcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TEgysegcsoptagsagfelvetel() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showUnits();
    void onOkClicked();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    UnitBookData data_;
    std::unique_ptr<Ui::Egysegcsoptagsagfelvetel> ui_;
    ui::DBLookupComboBox* unitList_;
    QPushButton* okButton_;
    QVariant keptUnit_;
    QVariant keptWarehouse_;
};

}  // namespace kelvora
