#pragma once
// TDiakothosszabbit: the student card of the current member ("Diákothosszabbít"), opened by
// the pass sale's checks. "Diák" is stored at once; "OK" extends the card to the chosen date,
// for a student only.
#include "core/MemberRoles.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QPushButton;

namespace Ui {
class Diakothosszabbit;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TMyDBCheckBox;
}

namespace kelvora {

class TDiakothosszabbit : public QDialog, public StudentCardDialog {
    Q_OBJECT
public:
    explicit TDiakothosszabbit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TDiakothosszabbit() override;

    void showStudentCard() override;

    void FormShow();
    void MyDBCheckBox1Click();  // "Diák"
    void BitBtn1Click();        // "OK"

    ui::TMyDBCheckBox* MyDBCheckBox1() const;
    QDateEdit* DateTimePicker1() const;  // "Hosszabbít :"
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Dataset& members();
    bool isStudent();
    void showPicker();

    db::DataModule& dm_;
    std::unique_ptr<Ui::Diakothosszabbit> ui_;
};

}  // namespace kelvora
