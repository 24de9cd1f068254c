#pragma once
// TBerletesbelepes: the pass check-in "Bérletesbelépés". A scanned code finds the member,
// his passes valid for the main window's tab are listed, the entry rules decide whether
// "Igen" lets him in, and "Igen" writes the entry whole and prints its receipt.
#include "core/EntryRules.h"
#include "core/RoutingTargets.h"
#include "frontdesk/members/EntryWriter.h"
#include "frontdesk/members/PassCheckInData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace db {
class DataModule;
}
namespace report {
class PreparedReport;
}

namespace Ui {
class Berletesbelepes;
}

namespace kelvora {

class TBerletesbelepes : public QDialog, public PassEntryDialog {
    Q_OBJECT
public:
    TBerletesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock = Clock::system(),
                     QWidget* parent = nullptr);
    // The program's dialog, which keeps its view of the front desk.
    TBerletesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent = nullptr);
    ~TBerletesbelepes() override;
    // Its view of the front desk (the program's check that every role is connected).
    PassCheckInHost& host() const { return host_; }

    // True: the member comes from a booking row already on a board (no board row is written).
    void SetFromBooking(bool fromBooking) override { fromBooking_ = fromBooking ? 1 : 0; }
    // "Előjegyzés", from a board's own pre-booking box.
    void SetPreBooking(bool on) override;
    // Prepares a use: the tab (0..6), the scanned code and the day of the entry.
    void LoadValidPasses(int tab, const QString& code, const QDate& day) override;
    void ShowModal() override { exec(); }
    // "Edző" may be ticked: the main window's tab-show handlers switch it (the gym, sunbed,
    // squash and massage tabs allow it, the class and course tabs do not).
    void SetTrainerAllowed(bool on);
    // Forgets the last use's entry before a caller routes a code that may or may not come here.
    void ClearEntryDone() { entryDone_ = false; }
    // True when the last use wrote an entry; the coupon byte is always 0.
    bool EntryDone(int& couponUsed) const {
        couponUsed = 0;
        return entryDone_;
    }

    // Where the receipt goes; the default prints on the workstation's receipt printer.
    using ReceiptSink = std::function<void(const report::PreparedReport&, const QString& printer)>;
    void setReceiptSink(ReceiptSink sink) { receiptSink_ = std::move(sink); }

    // What the dialog shows, for tests.
    QStringList messages() const;
    const QList<ValidPass>& passes() const { return passes_; }
    int passIndex() const { return index_; }
    const CheckInMember& currentMember() const { return member_; }
    int dialogColour() const { return colour_; }
    const EntryResult& lastEntry() const { return lastEntry_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    // A new use: the previous member cleared, the scanned code's member identified, the locker
    // key asked for, then his valid passes shown, the first one weighed by the entry rules.
    void startCheckIn();
    // The reset look, the choice lists and the workstation's entry settings read again.
    void clearPreviousMember();
    void awaitLockerKey();
    void showValidPasses();
    void showPassFields(const ValidPass& pass);
    void onEnterClicked();
    void onCancelClicked();
    void onNextPassClicked();
    void onPreviousPassClicked();
    void onOccasionsChanged(int index);
    void onSurchargeClicked();
    void onTrainerClicked();
    void onLockerKeyChanged();
    bool checkLockerKey();
    void ShowSelectedPass();
    void ShowNoValidPass();
    void CheckPassRules();
    void identifyMember();
    void browse(int step);
    void applyDecision(const EntryDecision& d);
    void setColour(int bgr);
    void addMessage(const QString& line);
    void showPhoto();
    QDateTime entryDateTime() const;
    EntryRuleInput currentRuleInput();
    void storeEntryPrinting(bool on);
    void storeMobileIfChanged();
    // "Igen" apart from the mobile number: checked, weighed again, written as one entry.
    void recordEntry();
    // The entry as the dialog shows it now, for the pass with that surcharge.
    EntryRequest entryRequest(const ValidPass& pass, const std::optional<db::Decimal>& surcharge) const;
    void printEntryReceipt(const ValidPass& pass);
    // The use ends; the host refreshes its board (when a row was written) and its pass list.
    void putBack(bool boardRowWritten);
    void loadLookups();

    db::DataModule& dm_;
    std::unique_ptr<PassCheckInHost> ownHost_;
    PassCheckInHost& host_;
    const Clock& clock_;
    PassCheckInData data_;
    EntryWriter writer_;
    std::unique_ptr<Ui::Berletesbelepes> ui_;
    ReceiptSink receiptSink_;

    // State of one use.
    QString code_;
    QDate date_;
    int tab_ = 0;
    int fromBooking_ = 0;
    bool makeUp_ = false;
    bool entryDone_ = false;
    Identification found_;
    CheckInMember member_;
    QList<ExtraCode> extraCodes_;
    QList<ValidPass> passes_;
    int index_ = -1;
    BoardSelection board_;
    EntryRuleInput rules_;
    EntryDecision decision_;
    bool entryDateEdited_ = false;
    int colour_ = 0;
    EntryResult lastEntry_;
    EntryStation station_;

    QPushButton* enterButton_;
    QPushButton* cancelButton_;
    QPushButton* nextPassButton_;
    QPushButton* previousPassButton_;
    QLineEdit* ownerNameEdit_;
    QLineEdit* memberNameEdit_;
    QLineEdit* passTypeEdit_;
    QLineEdit* occasionsLeftEdit_;
    QLineEdit* expiryEdit_;
    QLineEdit* passKeyEdit_;
    QLineEdit* passRemarkEdit_;
    QLineEdit* lockerKeyEdit_;
    QDateTimeEdit* entryDateEdit_;
    QLabel* occasionLabel_;
    QComboBox* occasionsBox_;
    QDateTimeEdit* windowFromEdit_;
    QDateTimeEdit* windowUntilEdit_;
    QDateTimeEdit* validUntilEdit_;
    QCheckBox* preBookingBox_;
    QLabel* surchargeLabel_;
    QCheckBox* surchargeBox_;
    QLineEdit* surchargeEdit_;
    QComboBox* paymentModeBox_;
    QCheckBox* trainerBox_;
    QComboBox* instructorBox_;
    QComboBox* classTypeBox_;
    QComboBox* extraCodeBox_;
    QLineEdit* messageEdit_;
    QLineEdit* mobileEdit_;
    QCheckBox* regularCustomerBox_;
    QCheckBox* printEntryBox_;
    QListWidget* noticeList_;
    QLabel* photoLabel_;
    QTimer* morePassesBlink_;
    QTimer* surchargeBlink_;
};

}  // namespace kelvora
