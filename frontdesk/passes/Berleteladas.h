#pragma once
// TBerleteladas: sells one pass to a member or a member group ("Bérleteladás"), a normal
// pass from the main window's "+" (F2) or a course pass from the course window: member,
// type, dates, occasions, discount, payment, instalments and coupon, then the nine checks,
// the recording as one action and the receipts.
#include "core/CashReceipt.h"
#include "core/CashdeskRoles.h"
#include "core/CouponService.h"
#include "core/DiscountEngine.h"
#include "core/PassRoles.h"
#include "core/SaleChecks.h"
#include "database/Decimal.h"
#include "frontdesk/passes/PassSaleHost.h"
#include "frontdesk/passes/PassSaleRules.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace Ui {
class Berleteladas;
}

namespace kelvora {

class MemberLookup;
class PassSaleData;

inline const QString kNoPassTypeChosen = QStringLiteral("Nincs kiválasztva bérlettípus!");
inline const QString kMemberHasNoCode = QStringLiteral("A tagnak még nincs vonalkódja !");
inline const QString kCourseWithoutPrice =
    QStringLiteral("A tanfolyam ára vagy a bérlet alkalomszáma 0, így a tanfolyami bérlet nem adható el!");

class TBerleteladas : public QDialog, public CouponSaleWindow, public PassSale, public CoursePassSale {
    Q_OBJECT
public:
    TBerleteladas(db::DataModule& dm, std::unique_ptr<PassSaleHost> host, SplitPayment* split,
                  ReceiptOutput output = printerOutput(), const Clock& clock = Clock::system(),
                  QWidget* parent = nullptr);
    ~TBerleteladas() override;

    // PassSale: the main window's "+" (F2): PrepareSale with kind 1, shown modally.
    void startPassSale() override;
    // CoursePassSale: "B+" and "B++" of the course sign-up window, modally.
    std::optional<int> sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) override;
    // The front desk as the sale sees it (its customer display, member dialogs and rights).
    PassSaleHost& host() const { return *host_; }

    // Kind 1 normal sale; kind 0 course pass for the data module's current course and course
    // member (Tanfolyam, Tanfolyamtagok) with its price and the amount the member paid.
    void PrepareSale(int kind, const db::Decimal& coursePrice = {}, const db::Decimal& amountPaid = {});
    // The course window's price choice (1 to 4) for the next course pass.
    void SetCourseFeeChoice(int choice) { courseFeeChoice_ = choice; }
    bool GetSaleResult(int* newPassKey) const;
    void ProcessCodeField();
    void ComputeGroupOccasions();
    void IdentifyPayer();
    bool CheckSaleRules(int kind);

    void FormShow();
    void onOkClicked();
    void onCancelClicked();
    void onCouponCheckTimer();
    void onReceiptsTimer();
    void onFindMemberClicked();
    void onFreeClicked();
    void onGroupClicked();
    void onInstalmentsClicked();
    void onCouponClicked();
    void onInstalmentCountChanged();
    void onStartChanged();
    void onPriceClicked();
    void onOccasionsChanged();
    void onOccasionsEdited();
    void PaymentClick(QRadioButton* button);
    void PassTypePicked(int passTypeId);
    void MemberPicked(int memberId);
    void GroupPicked(int groupId);
    void RatePicked(int rateId);

    // CouponSaleWindow
    bool CouponBoxTicked() const override;
    void SetCouponNumberColour(NumberColour colour) override;
    db::Decimal Price() const override;
    void SetPrice(const db::Decimal& price) override;
    void SetPriceCopy(const db::Decimal& price) override;
    void AddNotice(const QString& line) override;
    int MemberId() const override;
    void SelectRate(int rateId) override;
    void SelectPassType(int passTypeId) override;
    int PassTypeId() const override;
    // The flag is true when the member changed (the member's own pass type is then chosen).
    void Recalculate(bool fromMember) override;
    db::Decimal GetBasePrice() const override;

    int courseFlag() const { return courseFlag_; }
    QStringList notices() const;
    // The price's refusals taken off the notices once the price can be sold at.
    void dropPriceNotices();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    // The type list offers the types of one main group: 1 normal, 2 course passes.
    void offerPassTypesOfMainGroup(int mainGroup);
    void fillList(QComboBox* box, db::Dataset& list, const QString& nameField);
    // The box shows the row of that key; nothing without one.
    void showCurrent(QComboBox* box, const std::optional<QVariant>& key);
    PassTypeTerms currentTerms();
    db::Decimal currentRate();
    void applyDates();
    void applyInstalments();
    void priceForOccasions();
    // A course pass without a price per occasion, or dearer than the member's payment.
    bool courseBlocksSale();
    void enableOk(bool on);
    int occasions() const;
    PaymentMode payment() const;
    SaleCheckRequest checkRequest();
    // False when the database refused the sale and the dialog is to stay open.
    bool record(int buyer);
    QVariant workstationField(const QString& column);
    void setWorkstationFlag(const QString& column, bool on);

    db::DataModule& dm_;
    std::unique_ptr<PassSaleHost> host_;
    SplitPayment* split_;
    ReceiptOutput output_;
    const Clock& clock_;
    std::unique_ptr<DiscountEngine> engine_;
    std::unique_ptr<CouponService> coupons_;
    std::unique_ptr<SaleChecks> checks_;
    std::unique_ptr<MemberLookup> members_;
    std::unique_ptr<PassSaleData> data_;
    std::unique_ptr<Ui::Berleteladas> ui_;

    // Unit-level state between two uses.
    int courseFlag_ = 0;
    int courseKey_ = 0;
    db::Decimal coursePrice_;
    db::Decimal amountPaid_;
    db::Decimal courseMemberPayment_;
    int courseFeeChoice_ = 1;
    bool sold_ = false;
    int newPassKey_ = 0;
    bool recordedNow_ = false;
    bool recordedOnCredit_ = false;
    int receiptBuyer_ = 0;
    QDateTime start_;
    bool loading_ = false;

    QLineEdit* memberCodeEdit_;
    QLabel* findMemberArrow_;
    QCheckBox* groupCheck_;
    QComboBox* memberCombo_;
    QComboBox* groupCombo_;
    QLineEdit* memberCardCodeEdit_;
    QComboBox* passTypeCombo_;
    QDateTimeEdit* startPicker_;
    QDateEdit* validUntilPicker_;
    QLineEdit* expiryText_;
    QDateEdit* expiryPicker_;
    QCheckBox* instalmentsCheck_;
    QComboBox* instalmentCountCombo_;
    QLineEdit* perInstalmentEdit_;
    QLineEdit* daysPerInstalmentEdit_;
    QRadioButton* cashRadio_;
    QRadioButton* transferRadio_;
    QRadioButton* membershipRadio_;
    QRadioButton* creditRadio_;
    QRadioButton* courseRadio_;
    QRadioButton* mixedRadio_;
    QLineEdit* payerCodeEdit_;
    QCheckBox* freeCheck_;
    QLineEdit* priceEdit_;
    QLineEdit* basePriceEdit_;
    QLineEdit* discountedPriceEdit_;
    QComboBox* rateCombo_;
    QLineEdit* occasionsEdit_;
    QCheckBox* couponCheck_;
    QLineEdit* couponNumberEdit_;
    QLineEdit* noteEdit_;
    QPlainTextEdit* noticesMemo_;
    QCheckBox* printReceiptCheck_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QTimer* couponCheckTimer_;
    QTimer* receiptsTimer_;
};

}  // namespace kelvora
