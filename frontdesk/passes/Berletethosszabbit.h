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

protected:
    QDate referenceDate() const override;
    QString captionFor(ChangeDirection d) const override;
    QString notePreset(ChangeDirection d) const override;
    void opened() override;
    void completeAction(PassChangeAction& action, int count) override;

private:
    std::unique_ptr<Ui::Berletethosszabbit> ui_;
    QLineEdit* occasionsLeftEdit_ = nullptr;
};

}  // namespace kelvora
