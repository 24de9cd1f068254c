#pragma once
// TBerletetervenyesit: moves the last ("Érvényességig") or the first ("Érvényességtől") day
// of validity of a sold pass forward ("Érv+") or back ("Érv-"), with an optional payment in
// cash, by transfer or from the member card.
#include "frontdesk/passes/PassDaysDialog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletetervenyesit;
}

namespace kelvora {

class TBerletetervenyesit : public PassDaysDialog {
    Q_OBJECT
public:
    TBerletetervenyesit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock = Clock::system(),
                        QWidget* parent = nullptr);
    ~TBerletetervenyesit() override;

    Ui::Berletetervenyesit& form() const { return *ui_; }
    QLineEdit* countEdit_ = nullptr;
    QCheckBox* payCheck_ = nullptr;
    QLabel* payLabel_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QRadioButton* cashRadio_ = nullptr;
    QRadioButton* transferRadio_ = nullptr;
    QRadioButton* cardRadio_ = nullptr;
    QRadioButton* mixedRadio_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* signLabel_ = nullptr;
    QRadioButton* otherOptionRadio_ = nullptr;
    QRadioButton* mainOptionRadio_ = nullptr;
    QDateEdit* datePicker_ = nullptr;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* expiryEdit_ = nullptr;
    QLineEdit* passCodeEdit_ = nullptr;

protected:
    QDate referenceDate() const override;
    QString captionFor(ChangeDirection d) const override;
    QString notePreset(ChangeDirection d) const override;
    void paymentTicked() override { onCountChanged(); }
    void completeAction(PassChangeAction& action, int count) override;

private:
    std::unique_ptr<Ui::Berletetervenyesit> ui_;
};

}  // namespace kelvora
