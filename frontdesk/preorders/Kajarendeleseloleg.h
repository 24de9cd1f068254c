#pragma once
// TKajarendeleseloleg: "Előrendelés előleg", pays a further deposit on the active pre-order
// Rendjegy stands on, or pays some or all of it back; the order's deposit and the till's
// ledger row change together.
#include "frontdesk/preorders/PreOrderEntry.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Kajarendeleseloleg;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class TKajarendeleseloleg : public QDialog, public DepositDialog {
    Q_OBJECT
public:
    // The session also takes the deposit print switch when it is changed here.
    TKajarendeleseloleg(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
    ~TKajarendeleseloleg() override;

    // The order list, which reloads and prints the deposit receipt afterwards.
    void setOrderList(PreOrderListServices* list) { list_ = list; }

    // DepositDialog
    bool showDeposit() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int order() const;
    void onOkClicked();
    void onDirectionClicked();
    void onPrintSwitchClicked();
    bool handleKey(int key);

    db::DataModule& dm_;
    Session& session_;
    std::unique_ptr<Ui::Kajarendeleseloleg> ui_;
    QRadioButton* payInButton_;
    QRadioButton* refundButton_;
    QRadioButton* cashButton_;
    QRadioButton* cardButton_;
    QRadioButton* transferButton_;
    QLabel* signLabel_;
    QLineEdit* amountField_;
    QCheckBox* printBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    PreOrderListServices* list_ = nullptr;
    bool written_ = false;
};

}  // namespace kelvora
