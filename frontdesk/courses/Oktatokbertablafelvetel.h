#pragma once
// TOktatokbertablafelvetel: "Oktatók bértábla felvétel", a new pay table: its name
// (required) and remark; the fields keep what was typed the last time.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Oktatokbertablafelvetel;
}

namespace kelvora {

class TOktatokbertablafelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokbertablafelvetel(db::DataModule& dm, QWidget* parent = nullptr);
    ~TOktatokbertablafelvetel() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    InstructorData data_;
    std::unique_ptr<Ui::Oktatokbertablafelvetel> ui_;
    QLineEdit* name_;
    QLineEdit* remark_;
    QPushButton* ok_;
};

}  // namespace kelvora
