#pragma once
// TBerletethosszabbit: moves a sold pass's expiry date, and its last day of validity with
// it, forward ("Lej+") or back ("Lej-") by days counted from the expiry date or from today,
// with an optional payment in cash, by transfer, from the member card or mixed.
#include "frontdesk/passes/PassDaysDialog.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletethosszabbit;
}

namespace kelvora {

class TBerletethosszabbit : public PassDaysDialog {
    Q_OBJECT
public:
    TBerletethosszabbit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock = Clock::system(),
                        QWidget* parent = nullptr);
    ~TBerletethosszabbit() override;

    Ui::Berletethosszabbit& form() const { return *ui_; }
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
    QLineEdit* occasionsLeftEdit_ = nullptr;

protected:
    QDate referenceDate() const override;
    QString captionFor(ChangeDirection d) const override;
    QString notePreset(ChangeDirection d) const override;
    void opened() override;
    void completeAction(PassChangeAction& action, int count) override;

private:
    std::unique_ptr<Ui::Berletethosszabbit> ui_;
};

}  // namespace kelvora
