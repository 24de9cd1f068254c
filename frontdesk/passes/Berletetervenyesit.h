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
