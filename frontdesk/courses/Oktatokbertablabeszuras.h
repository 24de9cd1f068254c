#pragma once
// TOktatokbertablabeszuras: "Oktatók bértábla beszúrás", a new band of the selected pay
// table: head count from and to, the fixed pay in whole forints and the commission rate.
// A field that is not a whole number is refused with a message naming it; the fields keep
// what was typed the last time.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Oktatokbertablabeszuras;
}

namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class Session;

class TOktatokbertablabeszuras : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokbertablabeszuras(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokbertablabeszuras() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();
    void refuse(QLineEdit* field, const QString& why);

    InstructorData data_;
    std::unique_ptr<Ui::Oktatokbertablabeszuras> ui_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* amount_;
    ui::DBLookupComboBox* rate_;
    QPushButton* ok_;
};

}  // namespace kelvora
