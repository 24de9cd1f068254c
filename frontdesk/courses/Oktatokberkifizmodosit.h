#pragma once
// TOktatokberkifizmodosit: "Oktatók bérkifiz. modosít", the amount, note and payment mode
// of the waiting item selected in the instructors window, stored on "Bezár" when changed.
#include "core/CashLedgerEntry.h"
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Oktatokberkifizmodosit;
}

namespace kelvora {

class Session;

class TOktatokberkifizmodosit : public QDialog {
    Q_OBJECT
public:
    explicit TOktatokberkifizmodosit(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TOktatokberkifizmodosit() override;

    // The waiting list's current item, read before every showing.
    void LoadCurrentItem();

private:
    void onCloseClicked();

    InstructorData data_;
    std::unique_ptr<Ui::Oktatokberkifizmodosit> ui_;
    QVariant item_;
    QString shownAmount_;
    QString shownNote_;
    PaymentMode shownMode_ = PaymentMode::Cash;
    QLineEdit* amount_;
    QLineEdit* note_;
    QRadioButton* cash_;
    QRadioButton* transfer_;
};

}  // namespace kelvora
