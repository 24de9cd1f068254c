#pragma once
// TOktatokbertablafelvetel: "Oktatók bértábla felvétel", a new pay table: its name
// (required) and remark; the fields keep what was typed the last time.
#include "frontdesk/courses/InstructorEntryDialog.h"

#include <memory>

namespace Ui {
class Oktatokbertablafelvetel;
}

namespace kelvora {

class Session;

class TOktatokbertablafelvetel : public InstructorEntryDialog {
    Q_OBJECT
public:
    explicit TOktatokbertablafelvetel(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokbertablafelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save() override;

    std::unique_ptr<Ui::Oktatokbertablafelvetel> ui_;
};

}  // namespace kelvora
