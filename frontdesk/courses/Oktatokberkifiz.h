#pragma once
// TOktatokberkifiz: "Oktatók bér kifizetése", one computed class moved to the items waiting
// for settlement: the amount offered is the computed pay to the forint (halves to the even
// forint) and may be corrected to another whole amount, with a note and the payment mode.
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Oktatokberkifiz;
}

namespace kelvora {

class Session;

class TOktatokberkifiz : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokberkifiz(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokberkifiz() override;

    // The class to move, set before every showing.
    void SetItem(const ComputedPay& pay);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    InstructorData data_;
    std::unique_ptr<Ui::Oktatokberkifiz> ui_;
    ComputedPay pay_;
    QLineEdit* amount_;
    QLineEdit* amountCopy_;
    QLineEdit* note_;
    QRadioButton* transfer_;
    QPushButton* ok_;
};

}  // namespace kelvora
