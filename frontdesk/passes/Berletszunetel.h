#pragma once
// TBerletszunetel: suspends a sold pass for a range of days ("Sz+"); its expiry and its last
// day of validity move on by the days suspended, both ends counted. An optional fee is paid
// in a mode picked from the active payment modes.
#include "frontdesk/passes/PassChangeDialog.h"

class QDateEdit;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Berletszunetel;
}

namespace kelvora {

inline const QString kSuspensionEndsBeforeItBegins =
    QStringLiteral("A szüneteltetés utolsó napja nem lehet korábbi az első napjánál!");

// Days suspended, both the first and the last day counted.
int SuspendedDays(const QDate& first, const QDate& last);
// The note of a suspension: "2026.12.14. -> 2026.12.20.".
QString SuspensionNote(const QDate& first, const QDate& last);

class Session;

class TBerletszunetel : public PassChangeDialog {
    Q_OBJECT
public:
    TBerletszunetel(db::DataModule& dm, const Session& session, std::unique_ptr<PassChangeHost> host,
                    const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TBerletszunetel() override;

    // SoldPassChange: a suspension has no direction.
    void changeSelectedPass(const QString& sign) override;
    PaymentMode paymentMode() const override;
    bool paysLedgerModeOnly() const override { return true; }

    void onFirstDayChanged();
    void onLastDayChanged();

protected:
    void directionSet() override {}
    void opened() override;
    QString countWord() const override { return QStringLiteral("nap"); }
    std::optional<QString> ownRefusal(int count) const override;
    void completeAction(PassChangeAction& action, int count) override;
    QWidget* firstField() const override;

private:
    // The days the operator on duty suspends a pass for unless told otherwise.
    int defaultLength() const;

    const Session& session_;
    std::unique_ptr<Ui::Berletszunetel> ui_;
    QCheckBox* payCheck_ = nullptr;
    QLabel* payLabel_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* passCodeEdit_ = nullptr;
    QDateEdit* firstDayPicker_ = nullptr;
    QDateEdit* lastDayPicker_ = nullptr;
    QLineEdit* feeEdit_ = nullptr;
    QComboBox* paymentModeCombo_ = nullptr;
};

}  // namespace kelvora
