#pragma once
// The one design the change dialogs of a sold pass share: the opener sets the direction and
// shows the dialog; it shows the pass, proposes a count and an amount, offers an optional
// payment; "OK" checks every input, the member card and the mixed payment, then writes the
// change, its change-log row and the payment as one action, shows the amount on the customer
// display, reloads the pass list on the same pass and closes. Each dialog adds its fields,
// its arithmetic and its change procedure through the hooks below.
#include "core/CashdeskRoles.h"
#include "core/PassChangeRules.h"
#include "core/PassChangeWriter.h"
#include "core/PassRoles.h"
#include "database/Decimal.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/PassChangeData.h"
#include "frontdesk/passes/PassChangeHost.h"
#include "shared/Clock.h"

#include <QDateTime>
#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The active payment modes (Fizmod) by short name into a list, its data the mode's key;
// cash chosen. "Vegyes" only where the dialog has the split payment that gives it its parts.
void FillPaymentModes(db::DataModule& dm, QComboBox* list, bool offersMixed);

inline const QString kMixedNeedsPayment = QStringLiteral("Vegyes fizetésnél a befizetést is be kell jelölni!");
inline const QString kMixedNotConfirmed =
    QStringLiteral("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!");

class PassChangeDialog : public QDialog, public SoldPassChange {
    Q_OBJECT
public:
    // The dialog's own controls, by their designer names; a dialog without one leaves it null.
    struct Controls {
        QLineEdit* count = nullptr;   // Edit2
        QCheckBox* payBox = nullptr;  // CheckBox2; without one every change is paid
        QLabel* payLabel = nullptr;   // Panel14: "Befizet" / "Kifizet"
        QLineEdit* amount = nullptr;  // Edit1
        QRadioButton* cash = nullptr;
        QRadioButton* transfer = nullptr;
        QRadioButton* card = nullptr;
        QRadioButton* mixed = nullptr;  // only where the dialog offers mixed payment
        QLineEdit* note = nullptr;      // Edit4
        QPushButton* ok = nullptr;      // BitBtn1
        QPushButton* cancel = nullptr;  // BitBtn2
    };

    PassChangeDialog(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock, QWidget* parent);
    ~PassChangeDialog() override;

    // SoldPassChange: prepared for the selected pass in the direction and shown modally.
    void changeSelectedPass(const QString& sign) override;
    // The mixed payment's split dialog.
    void setSplitPayment(SplitPayment* split) { split_ = split; }

    PassChangeHost& host() const { return *host_; }
    ChangeDirection direction() const { return direction_; }
    const ChangedPass& pass() const { return pass_; }
    // FIZMODAZON of the chosen radio button (a dialog with a list of modes says its own).
    virtual PaymentMode paymentMode() const;

    // The serial reader's hook: a code read into the amount field does nothing more.
    void ProcessCodeField() {}

    void FormShow();
    void onOkClicked();
    void onCancelClicked();
    void onPayClicked();
    void CardChosen();
    void MixedChosen();

protected:
    void bindControls(const Controls& controls);
    // The controls every change form names alike; the mixed option is hidden where the
    // dialog does not offer it.
    Controls standardControls(bool offersMixed) const;
    const Controls& controls() const { return c_; }
    db::DataModule& dm() const { return dm_; }
    const Clock& clock() const { return clock_; }
    // Reads the pass list's current row; false (with a message) when there is none.
    bool takeSelectedPass();
    void setPass(const ChangedPass& pass) { pass_ = pass; }
    void setDirection(ChangeDirection d) { direction_ = d; }
    // The amount field set to the proposal for the count field's number (empty: one), or
    // emptied when the divisor gives none.
    void proposeAmount(int divisor);
    // The count field's number; nothing while it is empty or not a number.
    std::optional<int> typedCount() const;
    void colourByPassType();

    // Captions and labels of the direction (SetDirection), and the fields set at opening.
    virtual void directionSet() = 0;
    virtual void opened() = 0;
    // The count's name in a refusal ("nap", "alkalom").
    virtual QString countWord() const = 0;
    // True where the payment mode is picked from the list of modes (instalments, suspension):
    // the mode is written on the ledger row and no card is checked or debited; "Vegyes" still
    // opens the split payment, so that the money stands in the modes it was paid in.
    virtual bool paysLedgerModeOnly() const { return false; }
    // The dialog has a split payment for "Vegyes".
    bool offersSplit() const { return split_ != nullptr; }
    // A refusal of this dialog's own, checked before the card and the mixed payment.
    virtual std::optional<QString> ownRefusal(int) const { return std::nullopt; }
    // The change procedure, the log's button and value, the payment's tag.
    virtual void completeAction(PassChangeAction& action, int count) = 0;
    // After the writes, before the pass list is reloaded.
    virtual void written(const PassChangeAction&, const PassChangeOutcome&) {}
    // The payment box ticked: the amount proposed again (validity and occasions).
    virtual void paymentTicked() {}
    // The count changed or was left.
    virtual void countChanged() {}
    // What the customer display shows of a paid change: the amount without sign.
    virtual db::Decimal displayedAmount(const db::Decimal& amount) const { return amount; }
    // The field that has the focus at opening.
    virtual QWidget* firstField() const;
    // The pass list's row to come back to after the change.
    virtual int listPassKey() const { return pass_.key; }

    void showEvent(QShowEvent* event) override;

private:
    void setAmountEditable(bool on);
    bool isPaid() const;
    std::optional<db::Decimal> amountForCheck(QString* refusal) const;

    db::DataModule& dm_;
    std::unique_ptr<PassChangeHost> host_;
    const Clock& clock_;
    SplitPayment* split_ = nullptr;  // only the dialogs that offer mixed payment have one
    Controls c_;
    ChangeDirection direction_ = ChangeDirection::Add;
    ChangedPass pass_;
};

}  // namespace kelvora
