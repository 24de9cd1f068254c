#pragma once
// TOktatofelvetel: "Oktató felvétel", a new instructor: short name (required), remark,
// full name, address, e-mail, telephone and "Aktív". Every showing starts empty.
#include "frontdesk/courses/InstructorEntryDialog.h"

#include <memory>

class QCheckBox;

namespace Ui {
class Oktatofelvetel;
}

namespace kelvora {

class Session;

class TOktatofelvetel : public InstructorEntryDialog {
    Q_OBJECT
public:
    explicit TOktatofelvetel(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatofelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save() override;

    std::unique_ptr<Ui::Oktatofelvetel> ui_;
    QLineEdit* fullName_;
    QLineEdit* address_;
    QLineEdit* email_;
    QLineEdit* phone_;
    QCheckBox* active_;
};

}  // namespace kelvora
