/*
 * Form for the three texts of a new group, which it writes itself through its own UnitBookData;
 * the caller learns from the dialog's result whether one was added.
 */
#pragma once
// TEgysegcsopfelvetel: "Egységcsoport felvétel", a new business unit group.
#include "frontdesk/cashdesk/UnitBookData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Egysegcsopfelvetel;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TEgysegcsopfelvetel : public QDialog {
    Q_OBJECT
public:
    TEgysegcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    // Defined in the .cpp, because the unique_ptr needs the complete Ui type to delete it.
    ~TEgysegcsopfelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOkClicked();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    UnitBookData data_;
    std::unique_ptr<Ui::Egysegcsopfelvetel> ui_;
    QLineEdit* nameField_;
    QLineEdit* remarkField_;
    QLineEdit* shortNameField_;
    QPushButton* okButton_;
};

}  // namespace kelvora
