#pragma once
// TBerletreszlet: takes the payment of open instalments of a pass sold in instalments
// ("Rész+"), lengthening its validity, or refunds paid ones ("Rész-"), shortening it. Every
// change is paid, in a mode picked from the active payment modes.
#include "frontdesk/passes/PassChangeDialog.h"

class QComboBox;
class QDateEdit;

class QLineEdit;
class QPushButton;

namespace Ui {
class Berletreszlet;
}

namespace kelvora {

inline const QString kNoInstalmentToChoose = QStringLiteral("Nincs választható részlet!");

class TBerletreszlet : public PassChangeDialog {
    Q_OBJECT
public:
    TBerletreszlet(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock = Clock::system(),
                   QWidget* parent = nullptr);
    ~TBerletreszlet() override;

    // "+" pays, any other text refunds.
    void SetDirection(const QString& sign);
    PaymentMode paymentMode() const override;
    bool paysLedgerModeOnly() const override { return true; }

    // A count picked in the list.
    void onInstalmentCountChanged();

protected:
    void directionSet() override;
    void opened() override;
    QString countWord() const override { return QStringLiteral("részlet"); }
    std::optional<QString> ownRefusal(int count) const override;
    void completeAction(PassChangeAction& action, int count) override;
    db::Decimal displayedAmount(const db::Decimal& amount) const override;
    QWidget* firstField() const override;

private:
    int chosenCount() const;
    std::int64_t instalmentPrice() const;

    std::unique_ptr<Ui::Berletreszlet> ui_;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* expiryEdit_ = nullptr;
    QLineEdit* passCodeEdit_ = nullptr;
    QDateEdit* soldPicker_ = nullptr;
    QDateEdit* validUntilPicker_ = nullptr;
    QComboBox* instalmentCountCombo_ = nullptr;
    QLineEdit* instalmentPriceEdit_ = nullptr;
    QComboBox* paymentModeCombo_ = nullptr;
    QLineEdit* daysEdit_ = nullptr;
};

}  // namespace kelvora
