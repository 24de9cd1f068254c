#pragma once
// TNapijegyesbelepes: the day-ticket entry "Napijegyesbelépés". A scanned type code or ticket
// number opens it; the operator chooses the length, discount, payment, coupon and buyer, and
// "Igen" sells the ticket, lets the buyer in, books the board and prints the receipt.
#include "core/CouponService.h"
#include "core/DiscountEngine.h"
#include "core/MemberLists.h"
#include "core/RoutingTargets.h"
#include "frontdesk/members/DayTicketData.h"
#include "frontdesk/members/DayTicketSale.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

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
class QRadioButton;
class QTimer;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace report {
class PreparedReport;
}
namespace ui {
class DatasetModel;
}

namespace Ui {
class Napijegyesbelepes;
}

namespace kelvora {

class SplitPayment;

// What the pass sale's sale checks read of a day-ticket sale.
struct DayTicketSaleCheck {
    int typeId = 0;
    int memberId = 0;   // the member chosen in the dialog, 0 when none
    QString payerCode;  // the member code field
    db::Decimal price;
    int rateId = 1;    // the chosen KAMAT row
    db::Decimal rate;  // its ERTEK: a credit sale is raised by it
    PaymentMode payment = PaymentMode::Cash;
    bool splitConfirmed = false;
    int workstation = 0;
};

// The pass sale's sale checks as the day ticket runs them (kind 0). Refusals go to the notices.
class DayTicketSaleRules {
public:
    virtual ~DayTicketSaleRules() = default;
    virtual bool CheckSaleRules(const DayTicketSaleCheck& sale, QStringList& notices) = 0;
    // The member whose card the last check found short of the price (0: none).
    virtual int payerToTopUp() const { return 0; }
};

// The shared sale checks (TBerleteladas.CheckSaleRules with kind 0) over the database.
class SharedDayTicketSaleRules : public DayTicketSaleRules {
public:
    SharedDayTicketSaleRules(db::Connection& connection, const Clock& clock) : conn_(connection), clock_(clock) {}
    bool CheckSaleRules(const DayTicketSaleCheck& sale, QStringList& notices) override;
    int payerToTopUp() const override { return payerToTopUp_; }

private:
    db::Connection& conn_;
    const Clock& clock_;
    int payerToTopUp_ = 0;
};

class TNapijegyesbelepes : public QDialog, public DayTicketDialog, public CouponSaleWindow {
    Q_OBJECT
public:
    TNapijegyesbelepes(db::DataModule& dm, PassCheckInHost& host, const Clock& clock = Clock::system(),
                       QWidget* parent = nullptr);
    // The program's dialog, which keeps its view of the front desk.
    TNapijegyesbelepes(db::DataModule& dm, std::unique_ptr<PassCheckInHost> host, QWidget* parent = nullptr);
    ~TNapijegyesbelepes() override;
    // Its view of the front desk (the program's check that every role is connected).
    PassCheckInHost& host() const { return host_; }

    // The split payment of "Vegyes"; without it a mixed payment is refused.
    void setSplitPayment(SplitPayment* split);
    // Where a card payment found short goes for a top-up.
    void setCardBalanceDialog(CardBalanceDialog* dialog) { cardBalance_ = dialog; }
    // The sale checks; the shared ones unless a test hands in others.
    void setSaleRules(DayTicketSaleRules* rules) { saleRules_ = rules; }

    // DayTicketDialog
    void SetFromBooking(bool fromBooking) override { fromBooking_ = fromBooking; }
    void SetPreBooking(bool on) override;
    void SetBoardContext(int tab, const QString& code) override;
    void ShowModal(int dayTicketTypeId, const QString& ticketNumber) override;
    // Prepares the showing without showing it (ShowModal does both).
    void Prepare(int dayTicketTypeId, const QString& ticketNumber);

    // The last "Igen" completed; the out values: a coupon was spent, the ticket was free.
    bool EntryDone(int& coupon, int& free) const {
        coupon = couponUsed_ ? 1 : 0;
        free = soldFree_ ? 1 : 0;
        return entryWritten_;
    }
    // Forgets the last "Igen" before a caller routes a code that may or may not come here.
    void ClearEntryDone() { entryWritten_ = false; }
    // A booked guest's name and phone stand in the buyer's fields when the ticket comes from a
    // booking (a showing from a booking keeps them).
    void SetBuyer(const QString& name, const QString& phone);
    // The buyer's phone as the sale left it.
    QString BuyerPhone() const;
    // "Edző" may be ticked (the gym, sunbed, squash and massage tabs).
    void SetTrainerAllowed(bool on);

    // Handlers, also driven by tests.
    void FormShow();
    void CheckTicketRules();
    void ComputePrice();
    void IdentifyPayer();
    void SelectMember(int memberId);
    bool CheckLockerKey();
    void onEnterClicked();
    void onCancelClicked();
    void onLengthChanged(int index);
    void onFreeClicked();
    void onPreBookingClicked();
    void onMemberBoxClicked();
    void onCouponBoxClicked();
    void onCouponCheckTimer();     // coupon check
    void onCloseAfterSaleTimer();  // closing after a sale

    using ReceiptSink = std::function<void(const report::PreparedReport&, const QString& printer)>;
    void setReceiptSink(ReceiptSink sink) { receiptSink_ = std::move(sink); }

    // What the dialog shows, for tests.
    QStringList messages() const;
    int dialogColour() const { return colour_; }
    int newTicketKey() const { return newTicketKey_; }
    const DayTicketSaleResult& lastSale() const { return lastSale_; }
    db::Decimal basePrice() const { return basePrice_; }

    // CouponSaleWindow
    bool CouponBoxTicked() const override;
    void SetCouponNumberColour(NumberColour colour) override;
    db::Decimal Price() const override;
    void SetPrice(const db::Decimal& price) override;
    void SetPriceCopy(const db::Decimal& price) override;
    void AddNotice(const QString& line) override { addMessage(line); }
    int MemberId() const override { return memberId_; }
    void SelectRate(int) override {}  // the coupon prices from the base price, the discount list stays
    void SelectPassType(int) override {}
    int PassTypeId() const override { return type_.id; }
    void Recalculate(bool) override {}
    db::Decimal GetBasePrice() const override { return basePrice_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void addMessage(const QString& line);
    void setColour(int bgr);
    void fillLengths();
    void computeWindow(bool opening);
    PaymentMode payment() const;
    int lengthIndex() const;
    db::Decimal rateValue() const;
    int rateId() const;
    int classTypeForRules() const;
    void applyNewMembersOnly();
    void fillMemberFields();
    void showMemberInList();
    void restartCouponTimer();
    void storeTicketPrinting(bool on);
    void setMemberLists(bool on);
    void printAfterSale(const DayTicketSaleResult& sale, PaymentMode paid, int payerId);
    db::Decimal priceFor(bool member, const db::Decimal& listPrice);

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    std::unique_ptr<PassCheckInHost> ownHost_;
    PassCheckInHost& host_;
    const Clock& clock_;
    DayTicketData data_;
    CouponService coupons_;
    DiscountEngine engine_;
    ui::Wired<SplitPayment> split_{"Napijegyesbelepes.split_"};
    ui::Wired<CardBalanceDialog> cardBalance_{"Napijegyesbelepes.cardBalance_"};
    SharedDayTicketSaleRules sharedRules_;
    DayTicketSaleRules* saleRules_ = &sharedRules_;
    std::unique_ptr<Ui::Napijegyesbelepes> ui_;
    std::unique_ptr<DayTicketSale> sale_;
    ReceiptSink receiptSink_;
    ui::DatasetModel* membersModel_ = nullptr;

    // State that lives with the dialog.
    int boardTab_ = 0;
    int boardCourse_ = 0;
    QString routedCode_;
    QString savedName_, savedMobile_;
    bool fromBooking_ = false;
    bool entryWritten_ = false;
    bool memberPricing_ = false;
    bool okAllowed_ = false;
    db::Decimal basePrice_;
    bool couponUsed_ = false;
    bool soldFree_ = false;
    int newTicketKey_ = 0;
    int typeId_ = 0;
    QString ticketNumber_;
    DayTicketTypeRow type_;
    DayTicketStation station_;
    BoardSelection board_;
    QList<RateRow> rates_;
    int memberId_ = 0;
    DayTicketPayer member_;
    int colour_ = 0;
    DayTicketSaleResult lastSale_;
    bool identifying_ = false;

    QLineEdit* ticketTypeEdit_;
    QLineEdit* basePriceEdit_;
    QLineEdit* ticketNumberEdit_;
    QLineEdit* buyerNameEdit_;
    QLineEdit* buyerMobileEdit_;
    QLineEdit* memberCodeEdit_;
    QCheckBox* memberBox_;
    QComboBox* memberList_;
    QComboBox* extraCodeBox_;
    QLineEdit* lockerKeyEdit_;
    QLabel* lengthLabel_;
    QComboBox* lengthBox_;
    QDateTimeEdit* validFromEdit_;
    QDateTimeEdit* windowFromEdit_;
    QDateTimeEdit* windowUntilEdit_;
    QDateTimeEdit* expiryEdit_;
    QRadioButton* cashButton_;
    QRadioButton* transferButton_;
    QRadioButton* cardButton_;
    QRadioButton* creditButton_;
    QRadioButton* mixedButton_;
    QLineEdit* remarkEdit_;
    QCheckBox* freeBox_;
    QComboBox* discountBox_;
    QLineEdit* priceEdit_;
    QLineEdit* discountedPriceEdit_;
    QCheckBox* couponBox_;
    QLineEdit* couponNumberEdit_;
    QCheckBox* preBookingBox_;
    QCheckBox* trainerBox_;
    QComboBox* instructorBox_;
    QComboBox* classTypeBox_;
    QListWidget* noticeList_;
    QLabel* photoLabel_;
    QCheckBox* printTicketBox_;
    QLabel* questionLabel_;
    QPushButton* enterButton_;
    QPushButton* cancelButton_;
    QTimer* couponCheckTimer_;
    QTimer* closeAfterSaleTimer_;
};

}  // namespace kelvora
