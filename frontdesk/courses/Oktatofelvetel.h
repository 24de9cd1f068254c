#pragma once
// TOktatofelvetel: "Oktató felvétel", a new instructor: short name (required), remark,
// full name, address, e-mail, telephone and "Aktív". Every showing starts empty.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class Oktatofelvetel;
}

namespace kelvora {

class TOktatofelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TOktatofelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TOktatofelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    InstructorData data_;
    std::unique_ptr<Ui::Oktatofelvetel> ui_;
    QLineEdit* name_;
    QLineEdit* remark_;
    QLineEdit* fullName_;
    QLineEdit* address_;
    QLineEdit* email_;
    QLineEdit* phone_;
    QCheckBox* active_;
    QPushButton* ok_;
};

}  // namespace kelvora
