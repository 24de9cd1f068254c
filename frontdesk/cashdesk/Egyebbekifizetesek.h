#pragma once
// TEgyebbekifizetesek: money paid into or taken out of the till that is not a sale
// ("Egyéb be/kifizetések"): other payments, main-till and change-till deposits and
// withdrawals, each one cash-ledger entry with its receipt; also the deposit fee of a
// product sale, written without showing the window.
#include "core/CashLedgerEntry.h"
#include "core/CashReceipt.h"
#include "core/CashdeskRoles.h"
#include "core/Session.h"
#include "database/Decimal.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
}

namespace Ui {
class Egyebbekifizetesek;
}

namespace kelvora {

class TEgyebbekifizetesek : public QDialog, public DepositFeeLedger {
    Q_OBJECT
public:
    // The entries are the session's operator's in its unit; its settings say what is printed where.
    TEgyebbekifizetesek(db::DataModule& dm, Session& session, ReceiptOutput output = printerOutput(),
                        const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TEgyebbekifizetesek() override;

    // Sign "+" (money in) or anything else (money out); kind "Egyéb", "Főkassza" or
    // "Váltókassza" (another kind text changes nothing but the sign).
    void SetKindAndDirection(const QString& sign, const QString& kind);
    // DepositFeeLedger: the deposit fee of a product movement, one ledger entry of kind 1 inside
    // the caller's action, and its receipt once that landed (when the workstation prints product
    // receipts).
    int WriteDepositFee(const QString& remark, const QString& name, const db::Decimal& amount, int paymentMode,
                        int productMovement) override;
    void PrintDepositFeeReceipt(int entry, int paymentMode) override;

    void FormShow();

    bool moneyIn() const { return in_; }
    CashKind kind() const { return kind_; }
    // The key of the entry written by the last "OK" (0 before any).
    int lastEntry() const { return lastEntry_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onOkClicked();
    void onCancelClicked();
    void onMainTillClicked();
    void onChangeTillClicked();
    void chooseTill(CashKind till);
    PaymentMode payment() const;
    bool printsOn(const QString& column) const;
    void storePrintSwitch(bool on);
    void printReceipt(int entry, const QString& payment);

    db::DataModule& dm_;
    Session& session_;
    ReceiptOutput output_;
    const Clock& clock_;
    std::unique_ptr<Ui::Egyebbekifizetesek> ui_;
    bool in_ = true;
    CashKind kind_ = CashKind::Other;
    int lastEntry_ = 0;
    bool syncingPrint_ = false;

    QCheckBox* print_;
    QGroupBox* tillBox_;
    QRadioButton* mainTill_;
    QRadioButton* changeTill_;
    QRadioButton* cash_;
    QRadioButton* transfer_;
    QLineEdit* name_;
    QLineEdit* amount_;
    QLineEdit* remark_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kelvora
