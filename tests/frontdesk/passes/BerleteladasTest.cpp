// The pass sale against a real database: prices and dates as a table, the sold pass as
// written for a member, a group and a course, the card and split payments, a coupon spent
// at another desk meanwhile (nothing written), refusals, and the receipts as PDF text.
#include "frontdesk/passes/Berleteladas.h"

#include "core/CodeFieldRegistry.h"
#include "core/PassChangeWriter.h"
#include "core/Session.h"
#include "database/DbError.h"
#include "database/StoredProc.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "frontdesk/passes/PassSaleRules.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

// The pass sale's controls, by their designer names.
constexpr char kMemberCode[] = "Edit1";
constexpr char kPassType[] = "DBLookupComboBox1";
constexpr char kGroup[] = "CheckBox2";
constexpr char kGroupList[] = "DBLookupComboBox3";
constexpr char kValidUntil[] = "DateTimePicker2";
constexpr char kInstalments[] = "CheckBox3";
// "Edit7" and the button names also occur in the split payment dialog, where they are other
// controls. Lookups there must pass split.get() as the parent, or they would find the sale
// dialog's control.
constexpr char kPerInstalment[] = "Edit7";
constexpr char kDaysPerInstalment[] = "Edit8";
constexpr char kMembershipPay[] = "RadioButton3";
constexpr char kCreditPay[] = "RadioButton4";
constexpr char kCoursePay[] = "RadioButton5";
constexpr char kMixedPay[] = "RadioButton6";
constexpr char kFree[] = "CheckBox1";
constexpr char kPrice[] = "Edit3";
constexpr char kOccasions[] = "Edit6";
constexpr char kCoupon[] = "CheckBox4";
constexpr char kCouponNumber[] = "Edit10";
constexpr char kNote[] = "Edit4";
constexpr char kOk[] = "BitBtn1";
constexpr char kCancel[] = "BitBtn2";

// The split payment's.
constexpr char kSplitMemberCard[] = "Edit7";
constexpr char kSplitAllCash[] = "BitBtn3";
constexpr char kSplitAllBankCard[] = "BitBtn4";
constexpr char kSplitOk[] = "BitBtn1";
constexpr char kSplitCancel[] = "BitBtn2";

// Dereferences the parse result without a check, so it is only for literals that are valid
// decimals.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// --- The arithmetic -----------------------------------------------------------------

struct InstalmentCase : NamedCase {
    // price and per are texts so that they become exact decimals. fixed chooses a type that ends
    // on a set day instead of after a number of days.
    const char* price;
    int n;
    bool fixed;
    const char* per;
    int days;
};
class InstalmentTest : public ::testing::TestWithParam<InstalmentCase> {};

// Checks that price and length are both divided by the number of instalments with the remainder
// dropped, and that the first instalment's validity is counted from the start's date, not its
// time.
TEST_P(InstalmentTest, SplitsPriceAndLength) {
    const auto& c = GetParam();
    PassTypeTerms t;
    t.expiryDays = 365;
    const QDateTime start(QDate(2026, 3, 15), QTime(10, 0));
    // expiryDays stays at 365 on purpose, so the case also shows that a fixed date takes
    // precedence over it.
    if (c.fixed) {
        t.fixedDate = true;
        t.fixedExpiry = start.date().addDays(100);
    }
    const InstalmentSplit s = SplitInstalments(t, start, dec(c.price), c.n);
    EXPECT_EQ(s.perInstalment, dec(c.per));
    EXPECT_EQ(s.daysPerInstalment, c.days);
    EXPECT_EQ(s.validUntil, start.date().addDays(c.days));
}

// 20000 in twelve parts is 1666.67, so 1666, and 365 days give 30.4, so 30. In seven parts it is
// 2857 and 52 days. The fixed date lies 100 days ahead, and a twelfth of that is cut to 8 days,
// not 30. One instalment leaves price and length whole.
INSTANTIATE_TEST_SUITE_P(Rows, InstalmentTest,
                         ::testing::Values(InstalmentCase{{"Twelve"}, "20000", 12, false, "1666", 30},
                                           InstalmentCase{{"Seven"}, "20000", 7, false, "2857", 52},
                                           InstalmentCase{
                                               {"FixedDateCountsTheStartTime"}, "20000", 12, true, "1666", 8},
                                           InstalmentCase{{"One"}, "9999", 1, false, "9999", 365}),
                         CaseName());

// engine is the price before the discount and rate the discount as a fraction, so "0.1" takes off
// a tenth.
struct PriceCase : NamedCase {
    const char* engine;
    const char* rate;
    const char* price;
};
class DiscountedPriceTest : public ::testing::TestWithParam<PriceCase> {};
TEST_P(DiscountedPriceTest, TruncatesAfterTheRate) {
    EXPECT_EQ(DiscountedPrice(dec(GetParam().engine), dec(GetParam().rate)), dec(GetParam().price));
}
// 10000 less a tenth is 9000. With no discount 9999.5 still loses its half, so cutting to a whole
// amount does not depend on a rate being given. A rate of 1 makes the price 0.
INSTANTIATE_TEST_SUITE_P(Rows, DiscountedPriceTest,
                         ::testing::Values(PriceCase{{"TenPerCent"}, "10000", "0.1", "9000"},
                                           PriceCase{{"FractionDropped"}, "9999.5", "0", "9999"},
                                           PriceCase{{"Free"}, "10000", "1", "0"}),
                         CaseName());

// A course of 30000 with 10 occasions costs 3000 for each. 14000 pays for 4.67 of them, so 4, and
// the pass then costs 4 times 3000, 12000. With 7 occasions, 29999 is a single unit short of the
// whole course and gives 6. A price or a count of zero gives no result, which avoids a division by
// zero.
TEST(CoursePassArithmetic, OccasionsFollowThePaymentAndZeroIsRefused) {
    EXPECT_EQ(CourseOccasions(dec("30000"), dec("14000"), 10), 4);
    EXPECT_EQ(CoursePassPrice(4, dec("30000"), 10), dec("12000"));
    EXPECT_EQ(CourseOccasions(dec("30000"), dec("30000"), 10), 10);
    EXPECT_EQ(CourseOccasions(dec("30000"), dec("29999"), 7), 6);
    EXPECT_FALSE(CourseOccasions(dec("0"), dec("14000"), 10));
    EXPECT_FALSE(CourseOccasions(dec("30000"), dec("14000"), 0));
    // The order of precedence: free wins over a coupon, a coupon over a changed price, and only an
    // unchanged price gives 1. The last call compares 10000 with 10000.0000, which must count as
    // equal although the scales differ.
    EXPECT_EQ(PurchaseMode(true, true, dec("0"), dec("10000")), 2);
    EXPECT_EQ(PurchaseMode(false, true, dec("9000"), dec("10000")), 10);
    EXPECT_EQ(PurchaseMode(false, false, dec("9000"), dec("10000")), 4);
    EXPECT_EQ(PurchaseMode(false, false, dec("10000"), dec("10000.0000")), 1);
}

// --- The dialog -----------------------------------------------------------------------

class HostDouble : public PassSaleHost {
public:
    // Set in SetUp to the operator created there, since the key is not known before.
    int op = 0;
    // A log of the calls in their order, with the member's key in the top-up entry, so a test can
    // check for whom it was asked.
    QStringList calls;
    QList<db::Decimal> display;
    // One answer for every right the dialog asks about, whatever its name.
    bool rights = true;
    int operatorId() const override { return op; }
    QString operatorName() const override { return QStringLiteral("Recepciós Rita"); }
    int unitId() const override { return 1; }
    int warehouseId() const override { return 1; }
    int workstationId() const override { return 1; }
    bool hasRight(const QString&) override { return rights; }
    void passListChanged() override { calls << QStringLiteral("passListChanged"); }
    void focusMainCodeField() override { calls << QStringLiteral("focus"); }
    void showOnCustomerDisplay(const db::Decimal& amount) override { display << amount; }
    void showStudentCard() override { calls << QStringLiteral("studentCard"); }
    void topUpCard(int member) override { calls << QStringLiteral("topUp %1").arg(member); }
};

// Drives the real sale dialog and the real split dialog on a real database. The host and the
// receipt printing are replaced by recorders. Tests mostly call the dialog's handlers directly, so
// they need neither an event loop nor waiting for timers.
class PassSaleTest : public frontdesktest::FrontDeskTest {
protected:
    // The clock stands at 15 March 2026, 10:00, from which the expected dates are counted.
    // Printing and automatic coupons are off for the workstation; the tests about them switch them
    // on before opening the sale. Anna has 5000 on her card, less than the monthly pass costs.
    void SetUp() override {
        FrontDeskTest::SetUp();
        clock.setNow(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        frontdesktest::addWorkstation(harness(), 1,
                                      {{"NYOMTATBERLET", "F"},
                                       {"NYOMTATHITEL", "F"},
                                       {"PRINTERBLOKK", "-"},
                                       {"AUTKUPONKIAD", "F"},
                                       {"CSAKUJTAGNAKNAP", 30}});
        // The dialog takes ownership of the double. The plain pointer kept in host lets the tests
        // read its records and is valid only while the dialog lives.
        auto h = std::make_unique<HostDouble>();
        host = h.get();
        host->op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        monthly = passType(QStringLiteral("Havi bérlet"),
                           {{"AR", 10000}, {"ALKALOM", 10}, {"ERVNAP", 30}, {"LEJARNAP", 365}});
        anna = member(QStringLiteral("Kiss Anna"), QStringLiteral("12345"), {{"OSSZEG", 5000}, {"HITELKERET", 50000}});
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset("Alk").open();
        // The operator has to be current before the session is taken from the module on the next
        // line.
        dm->dataset("Alk").locate("AZON", host->op);
        session.takeFrom(*dm);
        // The split dialog stays owned by the fixture; the sale dialog gets only a pointer to it
        // and so must be destroyed earlier.
        split = std::make_unique<TEgyebfizmod>(*dm, session);
        dialog = std::make_unique<TBerleteladas>(
            *dm, std::move(h), split.get(),
            [this](const report::PreparedReport& p, const QString& printer) {
                receipts.push_back(p);
                printers << printer;
            },
            clock);
    }
    // The sale dialog goes first because it points to the split dialog and refers to the module.
    // From then on host must not be used.
    void TearDown() override {
        dialog.reset();
        split.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }

    // Starts from a plain active type and lets changes replace single columns, as insert
    // overwrites a key that is already there. Each type also joins pass group 1; a test that needs
    // a type without a group has to delete that row afterwards.
    int passType(const QString& name, const Row& changes = {}) {
        Row r{{"MEGNEV", name},  {"AR", 10000},       {"ALKALOM", 10}, {"ERVNAP", 30},
              {"LEJARNAP", 60},  {"NAPIJEGY", "F"},   {"AKTIV", "T"},  {"BERLETFOCSOPAZON", 1},
              {"FIXDATUM", "F"}, {"EGYENISZIN", "F"}, {"ALKAZON", 1}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        const int id = insert(QStringLiteral("BERLETEK"), r);
        // In the gym's pass group, as every type the desk sells.
        insert(QStringLiteral("BERLETCSOPTAGSAG"), {{"BERLETEKAZON", id}, {"BERLETCSOPAZON", 1}, {"ALKAZON", 1}});
        return id;
    }
    // Gives an active member whose DATUM is the clock's now. A column named in changes replaces
    // the default; an empty code makes the member without a code that the refusal tests need.
    int member(const QString& name, const QString& code, const Row& changes = {}) {
        Row r{{"NEV", name}, {"EAN", code}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"HITELOSSZEG", 0}, {"DATUM", clock.now()}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("TAGOK"), r);
    }
    QWidget* mainWindow() const override { return dialog.get(); }
    // "+" for the member on the type, as the main window opens it.
    void open(int memberId, int type) {
        // The order matters: the member is made current before PrepareSale, and the pass type
        // after it but before FormShow, which fills the window from both. Calling open again on
        // the same dialog starts another sale.
        dm->dataset("Tagok").open();
        dm->dataset("Tagok").locate("AZON", memberId);
        dialog->PrepareSale(1);
        dm->dataset("Berletek").locate("AZON", type);
        dialog->FormShow();
    }
    void pickType(int type) {
        auto* box = widget<QComboBox>(kPassType);
        box->setCurrentIndex(box->findData(type));
        dialog->PassTypePicked(type);
    }
    void pickRate(int rateId) { dialog->RatePicked(rateId); }
    // Runs the receipt step directly after "OK" instead of waiting for its timer. The tests that
    // look at the window after a refusal call only onOkClicked.
    void ok() {
        dialog->onOkClicked();
        dialog->onReceiptsTimer();
    }
    // The newest pass is the one with the highest key, so this is the last sale made.
    Row lastPass() { return row(QStringLiteral("select * from BTORZS order by AZON desc rows 1")); }

    // Not owned; points into the dialog.
    HostDouble* host = nullptr;
    int monthly = 0, anna = 0;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TEgyebfizmod> split;
    std::unique_ptr<TBerleteladas> dialog;
    std::vector<report::PreparedReport> receipts;
    QStringList printers;
};

// A discounted cash sale with each written column checked. The columns that belong to other kinds
// of sale, for a group, instalments, card, credit or course, must be NULL and not zero.
TEST_F(PassSaleTest, MemberSaleWithDiscountRecordsEveryParameter) {
    open(anna, monthly);
    // Rate 3 takes 10% off, which turns 10000 into 9000. As the price then differs from the normal
    // one, VASMODAZON is expected to be 4 below.
    pickRate(3);  // 10%
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("9000"));
    EXPECT_EQ(widget<QLineEdit>(kOccasions)->text(), QStringLiteral("10"));
    // 30 days from 15 March. LEJARDATUM below is a separate limit, 365 days from the sale.
    EXPECT_EQ(widget<QDateEdit>(kValidUntil)->date(), QDate(2026, 4, 14));
    widget<QLineEdit>(kNote)->setText(QStringLiteral("Tavaszi akció"));
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key)) << dialog->notices().join('\n').toStdString();
    const Row p = lastPass();
    EXPECT_EQ(p["AZON"].toInt(), key);
    EXPECT_EQ(p["TAGOKAZON"].toInt(), anna);
    EXPECT_EQ(p["EAN"].toString(), QStringLiteral("12345"));
    EXPECT_EQ(p["BERLETEKAZON"].toInt(), monthly);
    EXPECT_EQ(p["ALKALOM"].toInt(), 10);
    EXPECT_EQ(p["BERLETAR"].value<db::Decimal>(), dec("9000"));
    EXPECT_EQ(p["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(p["VASMODAZON"].toInt(), 4);
    EXPECT_EQ(p["KAMATAZON"].toInt(), 3);
    EXPECT_EQ(p["ERVDATUM"].toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), QDate(2026, 4, 14));
    EXPECT_EQ(p["LEJARDATUM"].toDate(), QDate(2027, 3, 15));
    EXPECT_EQ(p["MEGJEGY"].toString(), QStringLiteral("Tavaszi akció"));
    EXPECT_EQ(p["NAPIJEGYTAGOKAZON"].toInt(), anna);
    EXPECT_TRUE(p["TAGOKCSOPAZON"].isNull());
    EXPECT_TRUE(p["RESZLET"].isNull());
    EXPECT_TRUE(p["TAGSAGIAZON"].isNull());
    EXPECT_TRUE(p["HITELTAGAZON"].isNull());
    EXPECT_TRUE(p["TANFOLYAMAZON"].isNull());
    EXPECT_EQ(p["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(p["ALKAZON"].toInt(), host->op);
    // The list holds exactly one amount, so the price before the discount must not have been shown
    // to the customer.
    EXPECT_EQ(host->display, QList<db::Decimal>{db::Decimal::fromInt(9000)});
    EXPECT_TRUE(host->calls.contains(QStringLiteral("passListChanged")));
}

// Béla has a pass type of his own, the yearly one, and entering his code must change both the
// member and the type, and with them the price, although the window was opened for Anna and the
// monthly pass.
TEST_F(PassSaleTest, ReaderCodeChoosesTheMemberAndTheirOwnType) {
    const int yearly = passType(QStringLiteral("Éves bérlet"), {{"AR", 20000}});
    const int bela = member(QStringLiteral("Nagy Béla"), QStringLiteral("67890"), {{"BERLETEKAZON", yearly}});
    open(anna, monthly);
    auto* code = widget<QLineEdit>(kMemberCode);
    // The code is 67890. On a Hungarian keyboard layout the key that sends 0 on a US one gives Ö,
    // so the reader's text must be translated before the member is looked up.
    code->setText(QStringLiteral("6789Ö"));
    ASSERT_TRUE(CodeFieldRegistry::shared().dispatch(code));
    EXPECT_EQ(dialog->MemberId(), bela);
    EXPECT_EQ(dialog->PassTypeId(), yearly);
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("20000"));
    EXPECT_TRUE(code->text().isEmpty());
}

// The monthly type is in three groups: the gym's, the yoga group with a FOCSOPORTSZAM, and a later
// one without. The later one has a colour too but must not be chosen.
TEST_F(PassSaleTest, ColourIsThatOfTheLastGroupWithAMainGroupNumber) {
    const int yoga =
        insert(QStringLiteral("BERLETCSOP"), {{"MEGNEV", "Jóga"}, {"SZIN", 0x3050A0}, {"FOCSOPORTSZAM", 9}});
    const int loose = insert(QStringLiteral("BERLETCSOP"), {{"MEGNEV", "Akció"}, {"SZIN", 0x00FF00}});
    for (int g : {yoga, loose})
        insert(QStringLiteral("BERLETCSOPTAGSAG"),
               {{"BERLETEKAZON", monthly}, {"BERLETCSOPAZON", g}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
    open(anna, monthly);
    // 0x3050A0 stored as blue-green-red.
    EXPECT_TRUE(dialog->styleSheet().contains(QStringLiteral("rgb(160,80,48)"))) << dialog->styleSheet().toStdString();
    EXPECT_FALSE(ui::Messages::shownTexts().contains(
        QStringLiteral("Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!")));

    // passType puts each type into group 1, so the membership is deleted again to get one without
    // a group.
    const int loner = passType(QStringLiteral("Csoport nélküli"));
    exec(QStringLiteral("delete from BERLETCSOPTAGSAG where BERLETEKAZON = :B"), {{"B", loner}});
    // Drops the messages of the first opening, so the check below sees only what the second one
    // says.
    ui::Messages::clearShown();
    open(anna, loner);
    EXPECT_TRUE(ui::Messages::shownTexts().contains(
        QStringLiteral("Ez a bérlet vagy napijegy típus nincs bérletcsoportba besorolva!")));
}

// Two sales through the same dialog, which also shows that the second opening starts afresh. The
// untouched price is written as 1; the free pass is written as 2 with price 0, not as a discount,
// although 0 differs from the normal price.
TEST_F(PassSaleTest, UntouchedPriceIsNormalAndFreeWins) {
    open(anna, monthly);
    ok();
    EXPECT_EQ(lastPass()["VASMODAZON"].toInt(), 1);
    open(anna, monthly);
    widget<QCheckBox>(kFree)->setChecked(true);
    // setChecked does not emit clicked in Qt, so the handler for the click is called by hand. The
    // other check boxes and radio buttons below are handled in the same way.
    dialog->onFreeClicked();
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("0"));
    ok();
    EXPECT_EQ(lastPass()["VASMODAZON"].toInt(), 2);
    EXPECT_EQ(lastPass()["BERLETAR"].value<db::Decimal>(), db::Decimal::fromInt(0));
}

// A group pass counts for all its members together: three of them make 3 times 10 occasions and 3
// times 10000. Since a pass row needs a member, the placeholder with key 2 is written, the group's
// name goes into NAPIJEGYESNEV, and the code stays NULL.
TEST_F(PassSaleTest, GroupSaleRecordsThePlaceholderMemberAndTheGroup) {
    const int group = insert(QStringLiteral("TAGOKCSOP"), {{"MEGNEV", "Futóklub"}, {"ALKAZON", 1}});
    for (const char* code : {"20001", "20002", "20003"})
        insert(QStringLiteral("TAGOKCSOPTAGSAG"),
               {{"TAGOKCSOPAZON", group},
                {"TAGOKAZON", member(QStringLiteral("Futó"), QString::fromLatin1(code))},
                {"ALKAZON", 1}});
    open(anna, monthly);
    dm->dataset("Tagokcsop").locate("AZON", group);
    widget<QCheckBox>(kGroup)->setChecked(true);
    dialog->onGroupClicked();
    // Choosing the group in the list must by itself recalculate occasions and price; nothing else
    // is called before they are checked.
    widget<QComboBox>(kGroupList)->setCurrentIndex(widget<QComboBox>(kGroupList)->findData(group));
    EXPECT_EQ(widget<QLineEdit>(kOccasions)->text(), QStringLiteral("30"));
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("30000"));
    ok();
    const Row p = lastPass();
    EXPECT_EQ(p["TAGOKAZON"].toInt(), 2);
    EXPECT_EQ(p["TAGOKCSOPAZON"].toInt(), group);
    EXPECT_EQ(p["NAPIJEGYESNEV"].toString(), QStringLiteral("Futóklub"));
    EXPECT_TRUE(p["EAN"].isNull());
    EXPECT_EQ(p["ALKALOM"].toInt(), 30);
    EXPECT_EQ(p["BERLETAR"].value<db::Decimal>(), dec("30000"));
}

// A group's occasions are typed into "Alk.": a text that is no count a pass holds is refused by
// the field's name at "OK", kept for correcting, and nothing is sold (never its leading digits).
struct TypedOccasionsCase : NamedCase {
    // typed is what stands in the field at "OK"; refusal is the whole text of the one message
    // expected.
    const char* typed;
    const char* refusal;
};

// Adds a parameter to the existing fixture, so the cases share its set-up and helpers.
class GroupOccasionsRefusal : public PassSaleTest, public ::testing::WithParamInterface<TypedOccasionsCase> {};

TEST_P(GroupOccasionsRefusal, IsRefusedByTheFieldsNameAndSellsNothing) {
    const int group = insert(QStringLiteral("TAGOKCSOP"), {{"MEGNEV", "Futóklub"}, {"ALKAZON", 1}});
    // With a single member the group's own count would be 10, so the 12 sold at the end can come
    // only from the field.
    insert(QStringLiteral("TAGOKCSOPTAGSAG"), {{"TAGOKCSOPAZON", group},
                                               {"TAGOKAZON", member(QStringLiteral("Futó"), QStringLiteral("20001"))},
                                               {"ALKAZON", 1}});
    open(anna, monthly);
    // The window has to be shown, or the later check that it is still visible would mean nothing.
    dialog->show();
    dm->dataset("Tagokcsop").locate("AZON", group);
    widget<QCheckBox>(kGroup)->setChecked(true);
    dialog->onGroupClicked();
    widget<QComboBox>(kGroupList)->setCurrentIndex(widget<QComboBox>(kGroupList)->findData(group));
    auto* occasions = widget<QLineEdit>(kOccasions);
    // The typed text makes sense only if the field is open for typing in a group sale, so the test
    // stops here if it is not.
    ASSERT_FALSE(occasions->isReadOnly());
    occasions->setText(QString::fromUtf8(GetParam().typed));
    ui::Messages::clearShown();
    dialog->onOkClicked();
    // Lets queued events run before the checks, so a message or a closing that was only posted is
    // seen as well.
    QCoreApplication::processEvents();
    // Compares the whole list, so a second message beside the refusal would fail too.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(GetParam().refusal)});
    EXPECT_EQ(occasions->text(), QString::fromUtf8(GetParam().typed));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    // Put right, the same window sells the typed count.
    occasions->setText(QStringLiteral("12"));
    dialog->onOkClicked();
    EXPECT_EQ(lastPass()["ALKALOM"].toInt(), 12);
}

// Each text breaks another rule: letters after digits, a negative number, a value above 99999 and
// a fraction written with the decimal comma. Reading only the leading digits would sell 12 for the
// first and 2 for the last.
INSTANTIATE_TEST_SUITE_P(
    Typed, GroupOccasionsRefusal,
    ::testing::Values(TypedOccasionsCase{{"LettersAfterDigits"}, "12ab", "\"Alk.\": \"12ab\" nem érvényes szám!"},
                      TypedOccasionsCase{{"Negative"}, "-3", "\"Alk.\" nem lehet negatív!"},
                      TypedOccasionsCase{{"AMillion"}, "1000000", "\"Alk.\" legfeljebb 99999 lehet!"},
                      TypedOccasionsCase{{"AHalf"}, "2,5", "\"Alk.\" csak egész szám lehet!"}),
    CaseName());

// The course costs 30000 for 10 occasions and Anna has paid 14000. That covers 4 whole occasions
// at 3000, so the pass is sold for 12000, and the remaining 2000 is not part of its price.
TEST_F(PassSaleTest, CourseSaleFollowsThePaymentFromTheFirstAppointment) {
    const int coursePass = passType(QStringLiteral("Úszótanfolyam"), {{"BERLETFOCSOPAZON", 2}, {"ALKALOM", 10}});
    const int course = insert(
        QStringLiteral("TANFOLYAM"),
        {{"MEGNEV", "Úszás kezdő"}, {"BERLETEKAZON", coursePass}, {"EGYSEGAZON", 1}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    insert(QStringLiteral("TANFOLYAMIDOPONT"),
           {{"TANFOLYAMAZON", course}, {"DATUMTOL", QDate(2026, 4, 2)}, {"ALKAZON", 1}});
    // The earlier appointment is inserted second, so taking the first row instead of the earliest
    // date would give 2 April and fail.
    insert(QStringLiteral("TANFOLYAMIDOPONT"),
           {{"TANFOLYAMAZON", course}, {"DATUMTOL", QDate(2026, 4, 1)}, {"ALKAZON", 1}});
    const int enrolment = insert(QStringLiteral("TANFOLYAMTAGOK"),
                                 {{"TANFOLYAMAZON", course}, {"TAGOKAZON", anna}, {"OSSZEG", 14000}, {"ALKAZON", 1}});
    dm->dataset("Egyseg").open();
    // The sale reads unit, course and enrolment from the current rows of these datasets, so they
    // must be in place before PrepareSale.
    dm->dataset("Egyseg").locate("AZON", 1);
    dm->dataset("Tanfolyam").open();
    ASSERT_TRUE(dm->dataset("Tanfolyam").locate("AZON", course));
    dm->dataset("Tanfolyamtagok").open();
    ASSERT_TRUE(dm->dataset("Tanfolyamtagok").locate("AZON", enrolment));
    dm->dataset("Tagok").open();
    dialog->SetCourseFeeChoice(1);
    // The two amounts are the course's price and what has been paid, in that order.
    dialog->PrepareSale(0, dec("30000"), dec("14000"));
    dialog->FormShow();
    EXPECT_EQ(dialog->courseFlag(), 1);
    EXPECT_EQ(widget<QLineEdit>(kOccasions)->text(), QStringLiteral("4"));
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("12000"));
    EXPECT_TRUE(widget<QRadioButton>(kCoursePay)->isChecked());
    EXPECT_TRUE(widget<QPushButton>(kOk)->isEnabled());
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key)) << dialog->notices().join('\n').toStdString();
    const Row p = lastPass();
    EXPECT_EQ(p["AZON"].toInt(), key);
    EXPECT_EQ(p["TAGOKAZON"].toInt(), anna);
    EXPECT_EQ(p["BERLETEKAZON"].toInt(), coursePass);
    EXPECT_EQ(p["FIZMODAZON"].toInt(), 5);
    EXPECT_EQ(p["TANFOLYAMAZON"].toInt(), course);
    EXPECT_EQ(p["ALKALOM"].toInt(), 4);
    EXPECT_EQ(p["BERLETAR"].value<db::Decimal>(), dec("12000"));
    // Validity begins with the first appointment, not with the day of the sale, 15 March.
    EXPECT_EQ(p["ERVDATUM"].toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(p["MEGJEGY"].toString(), QStringLiteral("Tanfolyami bérlet!"));
}

// The pass type has 0 occasions, so no price for one occasion can be worked out. The window opens,
// but with the reason in its notices and "OK" disabled.
TEST_F(PassSaleTest, CourseWithoutPriceIsRefusedWithAMessage) {
    const int coursePass = passType(QStringLiteral("Jóga tanfolyam"), {{"BERLETFOCSOPAZON", 2}, {"ALKALOM", 0}});
    const int course =
        insert(QStringLiteral("TANFOLYAM"),
               {{"MEGNEV", "Jóga"}, {"BERLETEKAZON", coursePass}, {"EGYSEGAZON", 1}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    insert(QStringLiteral("TANFOLYAMTAGOK"),
           {{"TANFOLYAMAZON", course}, {"TAGOKAZON", anna}, {"OSSZEG", 5000}, {"ALKAZON", 1}});
    dm->dataset("Egyseg").open();
    dm->dataset("Egyseg").locate("AZON", 1);
    dm->dataset("Tanfolyam").open();
    dm->dataset("Tanfolyam").locate("AZON", course);
    dm->dataset("Tanfolyamtagok").open();
    dm->dataset("Tagok").open();
    dialog->PrepareSale(0, dec("30000"), dec("5000"));
    dialog->FormShow();
    EXPECT_TRUE(dialog->notices().contains(
        QString::fromUtf8("A tanfolyam ára vagy a bérlet alkalomszáma 0, így a tanfolyami bérlet nem adható el!")));
    EXPECT_FALSE(widget<QPushButton>(kOk)->isEnabled());
    // Calls the handler directly, past the disabled button, so the refusal must also hold inside
    // the sale itself.
    ok();
    // The key's address may be null when only success or failure is of interest.
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
}

// Sold in instalments and paid from the card: the card pays the whole price at the sale and is
// checked against it; the pass records one instalment, and deleting it gives the price back.
TEST_F(PassSaleTest, InstalmentsOnTheCardDebitTheWholePrice) {
    // One less than the price of 20000, yet far more than one instalment, so only a check against
    // the whole price refuses it.
    exec(QStringLiteral("update TAGOK set OSSZEG = 19999 where AZON = :A"), {{"A", anna}});
    const int yearly = passType(QStringLiteral("Éves bérlet"), {{"AR", 20000}, {"LEJARNAP", 365}, {"ERVNAP", 365}});
    open(anna, yearly);
    widget<QRadioButton>(kMembershipPay)->setChecked(true);
    dialog->PaymentClick(widget<QRadioButton>(kMembershipPay));
    widget<QCheckBox>(kInstalments)->setChecked(true);
    dialog->onInstalmentsClicked();
    // The window offers twelve instalments without a number being typed: 20000 / 12 is 1666 and
    // 365 / 12 is 30 days.
    EXPECT_EQ(widget<QLineEdit>(kPerInstalment)->text(), QStringLiteral("1666"));
    EXPECT_EQ(widget<QLineEdit>(kDaysPerInstalment)->text(), QStringLiteral("30"));
    ok();
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_TRUE(
        dialog->notices().contains(QString::fromUtf8("A tag kártyáján csak 19999 Ft. összeg van, ami nem elég!")));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    // The balance is raised behind the open window and "OK" is pressed again without reopening, so
    // the check has to read the card afresh.
    exec(QStringLiteral("update TAGOK set OSSZEG = 22000 where AZON = :A"), {{"A", anna}});
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key)) << dialog->notices().join('\n').toStdString();
    const Row p = lastPass();
    EXPECT_EQ(p["BERLETAR"].value<db::Decimal>(), dec("1666"));
    // One of the twelve instalments is settled by the sale, so 11 remain. The pass is valid for
    // that instalment's 30 days, to 14 April.
    EXPECT_EQ(p["RESZLET"].toInt(), 11);
    EXPECT_EQ(p["OSSZESRESZLET"].toInt(), 12);
    EXPECT_EQ(p["ERVNAP"].toInt(), 30);
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), QDate(2026, 4, 14));
    EXPECT_EQ(p["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(p["TAGSAGIAZON"].toInt(), anna);
    // 22000 less the whole 20000, not less the 1666 written on the pass.
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", anna}}).value<db::Decimal>(),
              dec("2000"));
    // The row's price is only 1666, so a deletion that gave back that amount would leave 3666 on
    // the card instead of 22000.
    DeletePass(db(), key, 1, true);
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", anna}}).value<db::Decimal>(),
              dec("22000"));
}

// The card is short of the 10000, so the operator gets the reason with the balance in it, and the
// host is asked to top up this member's card. Neither a pass nor a receipt may come of it.
TEST_F(PassSaleTest, RefusedChecksRecordNothingAndOfferTheTopUp) {
    exec(QStringLiteral("update TAGOK set OSSZEG = 4999 where AZON = :A"), {{"A", anna}});
    open(anna, monthly);
    widget<QRadioButton>(kMembershipPay)->setChecked(true);
    dialog->PaymentClick(widget<QRadioButton>(kMembershipPay));
    ok();
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_TRUE(
        dialog->notices().contains(QString::fromUtf8("A tag kártyáján csak 4999 Ft. összeg van, ami nem elég!")));
    EXPECT_TRUE(host->calls.contains(QStringLiteral("topUp %1").arg(anna)));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    EXPECT_TRUE(receipts.empty());
}

// A refused "OK" leaves the window open with what the operator typed, writes nothing and tells
// why in a message the operator acknowledges.
enum class Refusal { PriceNoNumber, SplitCancelled, NoPassType, MemberWithoutCode };
// refusal tells the test how to bring the case about; message is the part that must appear among
// the texts shown.
struct RefusalCase : NamedCase {
    Refusal refusal;
    QString message;
};

class PassSaleRefusal : public PassSaleTest, public ::testing::WithParamInterface<RefusalCase> {};

// Two of the cases need their data before the window opens, the other two are set up in the open
// window. The checks after "OK" are the same for all of them.
TEST_P(PassSaleRefusal, KeepsTheWindowAndTheInput) {
    int buyer = anna;
    // Deactivates all types, so the window opens with none to choose.
    if (GetParam().refusal == Refusal::NoPassType) exec(QStringLiteral("update BERLETEK set AKTIV = 'F'"));
    if (GetParam().refusal == Refusal::MemberWithoutCode) buyer = member(QStringLiteral("Kód Nélküli"), QString());
    open(buyer, monthly);
    dialog->show();
    switch (GetParam().refusal) {
    case Refusal::PriceNoNumber: widget<QLineEdit>(kPrice)->setText(QStringLiteral("abc")); break;
    case Refusal::SplitCancelled:
        widget<QRadioButton>(kMixedPay)->setChecked(true);
        dialog->PaymentClick(widget<QRadioButton>(kMixedPay));
        // The split dialog opens inside onOkClicked and holds it up, so the click on cancel is
        // scheduled beforehand and runs in that dialog's own event loop.
        QTimer::singleShot(0, split.get(), [&] { click(kCancel, split.get()); });
        break;
    default: break;
    }
    widget<QLineEdit>(kNote)->setText(QStringLiteral("Tavaszi akció"));
    // From here on only the messages that "OK" brings up count.
    ui::Messages::clearShown();
    dialog->onOkClicked();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::Messages::shownTexts().join('\n').contains(GetParam().message))
        << ui::Messages::shownTexts().join('\n').toStdString();
    EXPECT_TRUE(dialog->isVisible());
    // A refused sale must not leave this timer running, or a later step would follow a sale that
    // was never made.
    EXPECT_FALSE(widget<QTimer>("Timer2", dialog.get())->isActive());
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_EQ(widget<QLineEdit>(kNote)->text(), QStringLiteral("Tavaszi akció"));
    if (GetParam().refusal == Refusal::PriceNoNumber) {
        EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("abc"));
    }
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PassSaleRefusal,
    ::testing::Values(
        RefusalCase{{"PriceNoNumber"}, Refusal::PriceNoNumber, QString::fromUtf8("Az ár nem szám!")},
        RefusalCase{{"SplitCancelled"},
                    Refusal::SplitCancelled,
                    QString::fromUtf8("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!")},
        RefusalCase{{"NoPassType"}, Refusal::NoPassType, QString::fromUtf8("Nincs kiválasztva bérlettípus!")},
        RefusalCase{
            {"MemberWithoutCode"}, Refusal::MemberWithoutCode, QString::fromUtf8("A tagnak még nincs vonalkódja !")}),
    CaseName());

// The same refusal as in the table above, but looked up in the notices and with the receipt step
// run as well, which must not turn the refusal into a result.
TEST_F(PassSaleTest, MemberWithoutCodeIsRefused) {
    const int nocode = member(QStringLiteral("Kód Nélküli"), QString());
    open(nocode, monthly);
    ok();
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_TRUE(dialog->notices().contains(QString::fromUtf8("A tagnak még nincs vonalkódja !")));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
}

// The refusal of a price that is no number goes from the notices once the price is a number.
TEST_F(PassSaleTest, CorrectedPriceTakesItsRefusalOffTheNotices) {
    open(anna, monthly);
    widget<QLineEdit>(kPrice)->setText(QStringLiteral("abc"));
    ok();
    EXPECT_TRUE(dialog->notices().contains(QString::fromUtf8("Az ár nem szám!")));
    // Still no number, so the notice must stay: a change of the text alone is not enough to remove
    // it. The next text is a number and takes it off without another "OK".
    widget<QLineEdit>(kPrice)->setText(QStringLiteral("12a"));
    EXPECT_TRUE(dialog->notices().contains(QString::fromUtf8("Az ár nem szám!")));
    widget<QLineEdit>(kPrice)->setText(QStringLiteral("12000"));
    EXPECT_FALSE(dialog->notices().contains(QString::fromUtf8("Az ár nem szám!")));
}

// A price the database would refuse is refused by the field's caption and its limit first:
// nothing reaches the procedure, the window and the typed price stay.
struct TypedPriceCase : NamedCase {
    // refusal names the field by its caption and, where a limit is broken, gives that limit.
    const char* typed;
    const char* refusal;
};
class PassSalePriceRefusal : public PassSaleTest, public ::testing::WithParamInterface<TypedPriceCase> {};

// The price is checked before anything is written. The typed text stays for correcting, and a
// valid price removes the notice at once.
TEST_P(PassSalePriceRefusal, NamedBeforeTheDatabase) {
    open(anna, monthly);
    dialog->show();
    widget<QLineEdit>(kPrice)->setText(QString::fromUtf8(GetParam().typed));
    ui::Messages::clearShown();
    dialog->onOkClicked();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::Messages::shownTexts().contains(QString::fromUtf8(GetParam().refusal)))
        << ui::Messages::shownTexts().join('|').toStdString();
    // The refusal must come as an ordinary message; one of the Error kind beside it fails the
    // test, even when the expected text was shown too.
    for (const ui::ShownMessage& m : ui::Messages::shown())
        EXPECT_NE(m.kind, ui::ShownMessage::Error) << m.text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    // Put right, the refusal leaves the notices.
    widget<QLineEdit>(kPrice)->setText(QStringLiteral("12000"));
    EXPECT_FALSE(dialog->notices().contains(QString::fromUtf8(GetParam().refusal)));
}

// The scanned code has 13 digits and is simply above the limit. The 20-digit number does not even
// fit a signed 64-bit integer, and must get the same refusal, not a wrapped value or "no number".
INSTANTIATE_TEST_SUITE_P(
    Prices, PassSalePriceRefusal,
    ::testing::Values(TypedPriceCase{{"Negative"}, "-100", "\"Ár\" nem lehet negatív!"},
                      TypedPriceCase{{"ScannedCode"}, "5999000000017", "\"Ár\" legfeljebb 999999999,99 lehet!"},
                      TypedPriceCase{
                          {"TwentyDigits"}, "12345678901234567890", "\"Ár\" legfeljebb 999999999,99 lehet!"}),
    CaseName());

// Mixed payment through the real split dialog: the lines go with the sale.
TEST_F(PassSaleTest, MixedPaymentWritesSplitLinesWithTheSale) {
    // The price of 10000 is split into 4000 from Anna's card and the remaining 6000 by bank card.
    // The pass gets FIZMODAZON 9, the lines carry their own modes, 3 and 14, and the card keeps
    // 1000 of its 5000.
    open(anna, monthly);
    widget<QRadioButton>(kMixedPay)->setChecked(true);
    dialog->PaymentClick(widget<QRadioButton>(kMixedPay));
    // Scheduled before ok(), which blocks while the split dialog is open. The references it
    // captures stay valid, because it runs inside that call.
    QTimer::singleShot(0, split.get(), [&] {
        // In the split dialog "Edit7" is the member card's amount. It is typed first, so that the
        // bank card button takes over the rest.
        widget<QLineEdit>(kPerInstalment, split.get())->setText(QStringLiteral("4000"));
        click(kSplitAllBankCard, split.get());
        click(kOk, split.get());
    });
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key)) << dialog->notices().join('\n').toStdString();
    EXPECT_EQ(lastPass()["FIZMODAZON"].toInt(), 9);
    const auto lines =
        rows(QStringLiteral("select BTORZSAZON, FIZMODAZON, OSSZEG, NAPIJEGYES from EFTORZS order by AZON"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(lines[0]["OSSZEG"].value<db::Decimal>(), dec("4000"));
    EXPECT_EQ(lines[1]["FIZMODAZON"].toInt(), 14);
    EXPECT_EQ(lines[1]["OSSZEG"].value<db::Decimal>(), dec("6000"));
    EXPECT_EQ(lines[0]["BTORZSAZON"].toInt(), key);
    EXPECT_EQ(lines[0]["NAPIJEGYES"].toString(), QStringLiteral("F"));
    // Read as a committed value, so the debit must have been made final and not only be visible
    // inside the sale's own transaction.
    EXPECT_EQ(committedValue(QStringLiteral("select OSSZEG from TAGOK where AZON = %1").arg(anna)).value<db::Decimal>(),
              dec("1000"));
}

// The coupon is good when it is entered and spent when "OK" is pressed, so only a check made at
// the sale can notice it. The split is already confirmed by then; still no pass, no payment line
// and no debit may remain.
TEST_F(PassSaleTest, CouponSpentAtAnotherDeskMeanwhileLeavesNothingWritten) {
    const int coupon = insert(QStringLiteral("KUPONOK"), {{"AZON", 501},
                                                          {"AKTIV", "T"},
                                                          {"ERVDATUMTOL", QDate(2026, 3, 1)},
                                                          {"ERVDATUMIG", QDate(2026, 3, 31)},
                                                          {"BERLETKEDVKAMATAZON", 5},
                                                          {"KUPONCSAKALKALOM", "F"},
                                                          {"ALKAZON", 1}});
    open(anna, monthly);
    widget<QRadioButton>(kMixedPay)->setChecked(true);
    dialog->PaymentClick(widget<QRadioButton>(kMixedPay));
    widget<QCheckBox>(kCoupon)->setChecked(true);
    dialog->onCouponClicked();
    widget<QLineEdit>(kCouponNumber)->setText(QString::number(coupon));
    // Runs the delayed check of the typed number at once, instead of waiting for the timer.
    dialog->onCouponCheckTimer();
    EXPECT_EQ(widget<QLineEdit>(kPrice)->text(), QStringLiteral("8000"));  // the coupon's 20%, once
    // Another desk spends it now.
    {
        // A connection of its own, as another desk would have. BTORZSAZON2 holds the pass a coupon
        // was spent on, so any value there marks it as used.
        auto other = connectAgain();
        testsupport::ProcedureHarness desk2(*other);
        desk2.exec(QStringLiteral("update KUPONOK set BTORZSAZON2 = 99 where AZON = :A"), {{"A", coupon}});
    }
    // 3000 from the card and the remaining 5000 in cash would pay the 8000, so the payment itself
    // is no reason for a refusal.
    QTimer::singleShot(0, split.get(), [&] {
        widget<QLineEdit>(kPerInstalment, split.get())->setText(QStringLiteral("3000"));
        click(kSplitAllCash, split.get());
        click(kOk, split.get());
    });
    ok();
    EXPECT_FALSE(dialog->GetSaleResult(nullptr));
    EXPECT_TRUE(dialog->notices().contains(QString::fromUtf8("Ezt a kupont már felhasználták!")));
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    EXPECT_EQ(count(QStringLiteral("EFTORZS")), 0);
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", anna}}).value<db::Decimal>(),
              dec("5000"));
}

// A split double that writes its line as the real dialog does.
class OneLineSplit : public SplitPayment {
public:
    // It must be given the connection the recorder works on. Only then is the line part of the
    // sale's transaction and undone with it.
    explicit OneLineSplit(db::Connection& c) : conn(c) {}
    void SetAmountDue(const QString&) override {}
    bool showSplitPayment() override { return true; }
    bool WasConfirmed() const override { return true; }
    // Writes one line of 1000 whatever the price is. The test needs a line that could be left
    // behind, not a correct split.
    void RecordSplitPayment(int pass, int, int, int, int, int mode, int, const QString&, const QString&) override {
        db::StoredProc p(conn, QStringLiteral("P_Eftorzs_Beszuras"));
        p.setParam(QStringLiteral("BTORZSAZON"), pass);
        p.setParam(QStringLiteral("FIZMODAZON"), 1);
        p.setParam(QStringLiteral("OSSZEG"), 1000);
        p.setParam(QStringLiteral("VASMODAZON"), mode);
        p.execute();
    }
    db::Connection& conn;
};

// The database refuses the redemption at the very end: the card debit, the sale and the
// split lines go back with it.
TEST_F(PassSaleTest, RefusedRedemptionUndoesTheWholeSale) {
    // Already spent on pass 99. The recorder is called without the dialog, whose own check would
    // stop this coupon much earlier.
    insert(QStringLiteral("KUPONOK"), {{"AZON", 503}, {"AKTIV", "T"}, {"BTORZSAZON2", 99}, {"ALKAZON", 1}});
    CouponService coupons(db(), clock);
    OneLineSplit lines(db());
    PassSaleRecorder recorder(db(), coupons, &lines);
    PassSaleRecord s;
    s.passTypeId = monthly;
    s.occasions = 10;
    s.payment = PaymentMode::MemberCard;
    s.memberId = s.payerId = anna;
    s.memberCode = QStringLiteral("12345");
    s.validFrom = s.validUntil = s.expiry = QDate(2026, 3, 15);
    // The 5000 on the card cover this price, so the debit goes through and the failure can come
    // only from the coupon.
    s.price = dec("2000");
    s.couponNumber = 503;
    s.unitId = s.warehouseId = s.workstation = 1;
    s.operatorId = host->op;
    try {
        recorder.Record(s);
        ADD_FAILURE() << "a spent coupon was redeemed";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("Ezt a kupont már felhasználták!")))
            << e.message().toStdString();
    }
    // The same spent coupon with the split payment, so there is now also a written line to undo.
    s.payment = PaymentMode::Mixed;
    EXPECT_THROW(recorder.Record(s), db::DbError);
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
    EXPECT_EQ(count(QStringLiteral("EFTORZS")), 0);
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", anna}}).value<db::Decimal>(),
              dec("5000"));
    // 0 stands for no coupon. With 5001 against 5000 on the card, the third sale fails at the
    // debit and not at the redemption, with a message of its own.
    s.couponNumber = 0;
    s.payment = PaymentMode::MemberCard;
    s.price = dec("5001");
    try {
        recorder.Record(s);
        ADD_FAILURE() << "a card short of the price was debited";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("A tag kártyáján nincs elég összeg a bérlet árára!"));
    }
    EXPECT_EQ(count(QStringLiteral("BTORZS")), 0);
}

// The counterpart of the spent coupon: rate 3 takes 10% off, VASMODAZON is 10 for a coupon and not
// 4 for a changed price, and BTORZSAZON2 of the coupon must hold the key of this very sale.
TEST_F(PassSaleTest, AcceptedCouponIsRedeemedByTheSale) {
    const int coupon = insert(QStringLiteral("KUPONOK"), {{"AZON", 502},
                                                          {"AKTIV", "T"},
                                                          {"ERVDATUMTOL", QDate(2026, 3, 1)},
                                                          {"ERVDATUMIG", QDate(2026, 3, 31)},
                                                          {"BERLETKEDVKAMATAZON", 3},
                                                          {"KUPONCSAKALKALOM", "F"},
                                                          {"ALKAZON", 1}});
    open(anna, monthly);
    widget<QCheckBox>(kCoupon)->setChecked(true);
    dialog->onCouponClicked();
    widget<QLineEdit>(kCouponNumber)->setText(QString::number(coupon));
    dialog->onCouponCheckTimer();
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key));
    EXPECT_EQ(lastPass()["VASMODAZON"].toInt(), 10);
    EXPECT_EQ(lastPass()["BERLETAR"].value<db::Decimal>(), dec("9000"));
    EXPECT_EQ(committedValue(QStringLiteral("select BTORZSAZON2 from KUPONOK where AZON = %1").arg(coupon)).toInt(),
              key);
}

TEST_F(PassSaleTest, AutomaticCouponsComeWithTheSale) {
    // Has to be set before open, because the notice about the coupons due is expected as soon as
    // the window is up.
    exec(QStringLiteral("update IBINI set AUTKUPONKIAD = 'T' where AZON = 1"));
    insert(QStringLiteral("DIJSZABAS"), {{"DIJSZABASCSOPAZON", 6},
                                         {"BERLETEKAZON", monthly},
                                         {"KUPONSZAM", 2},
                                         {"NAPSZAM", 30},
                                         {"ELADASTOL", "T"},
                                         {"KUPONCSAKALKALOM", "F"},
                                         {"AKTIV", "T"},
                                         {"ALKAZON", 1}});
    open(anna, monthly);
    EXPECT_TRUE(dialog->notices().contains(QString::fromUtf8("A bérlethez 2 kupon jár!")));
    ok();
    int key = 0;
    ASSERT_TRUE(dialog->GetSaleResult(&key));
    // BTORZSAZON is the pass a coupon was given with, unlike BTORZSAZON2, which is the pass it was
    // spent on. KUPONSZAM is 2, so two coupons must carry this sale's key.
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from KUPONOK where BTORZSAZON = %1").arg(key)).toInt(), 2);
    EXPECT_EQ(ui::Messages::shown().size(), 1);
}

// The running program's host: the member dialogs through their roles, the payer current
// while the card is topped up.
TEST_F(PassSaleTest, HostReachesTheMemberDialogsByTheirRoles) {
    ui::WindowRegistry windows;
    Session session;
    FrontDeskPassSaleHost h(windows, *dm, session);
    // The local registry is empty and no balance dialog has been set, so both calls must fail
    // loudly instead of doing nothing.
    EXPECT_THROW(h.showStudentCard(), std::logic_error);
    EXPECT_THROW(h.topUpCard(anna), std::logic_error);
    const int other = member(QStringLiteral("Nagy Béla"), QStringLiteral("67890"));
    dm->dataset("Tagok").open();
    dm->dataset("Tagok").locate("AZON", other);
    frontdesktest::RecordingCardBalance balance(*dm);
    h.setCardBalanceDialog(&balance);
    h.topUpCard(anna);
    EXPECT_EQ(balance.shown, QStringList{QStringLiteral("+%1").arg(anna)});
    // The top-up makes Anna current for its dialog and must put back the member who was current
    // before.
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), other);
}

// Needs the pdftotext program on the path. If the PDF cannot be written, the error text is
// returned, so it appears in the failed check's output; if the program is missing, the result is
// empty. The encoding is set for the accented letters, and simplified() joins lines, so a phrase
// broken across two of them is still found.
QString pdfText(const report::PreparedReport& prepared) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    QString error;
    if (!prepared.writePdf(pdf, &error)) return error;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Printing is switched on and a printer named before the window opens. A sale on credit gives two
// receipts, the sale's and the credit's, in this order and both to the same printer.
TEST_F(PassSaleTest, ReceiptAndCreditReceiptPrintTheRecordedSale) {
    exec(QStringLiteral(
        "update IBINI set NYOMTATBERLET = 'T', NYOMTATHITEL = 'T', PRINTERBLOKK = 'Blokk' where AZON = 1"));
    const int seller =
        insert(QStringLiteral("ELADO"),
               {{"NEV", "Klub Kft."}, {"CIM", "Budapest, Fő utca 1."}, {"TEL", "+3611234567"}, {"AKTIV", "T"}});
    exec(QStringLiteral("update IBINI set ELADOAZON = :E where AZON = 1"), {{"E", seller}});
    const int yearly = passType(QStringLiteral("Éves bérlet"), {{"AR", 20000}, {"LEJARNAP", 365}});
    open(anna, yearly);
    widget<QRadioButton>(kCreditPay)->setChecked(true);
    dialog->PaymentClick(widget<QRadioButton>(kCreditPay));
    widget<QCheckBox>(kInstalments)->setChecked(true);
    dialog->onInstalmentsClicked();
    ok();
    ASSERT_TRUE(dialog->GetSaleResult(nullptr)) << dialog->notices().join('\n').toStdString();
    EXPECT_EQ(lastPass()["HITELTAGAZON"].toInt(), anna);
    // Ends the test if a receipt is missing, since both are indexed below.
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(printers, QStringList({"Blokk", "Blokk"}));
    const QString sale = pdfText(receipts[0]);
    for (const char* expected : {"BÉRLET ELADÁS", "Kiss Anna", "12345", "Éves bérlet", "Budapest, Fő utca 1.", "Hitel",
                                 "Recepciós Rita", "Köszönjük, máskor is legyen a vendégünk !", "1666"})
        EXPECT_TRUE(sale.contains(QString::fromUtf8(expected))) << expected << "\n" << sale.toStdString();
    const QString credit = pdfText(receipts[1]);
    for (const char* expected : {"Kiss Anna", "Éves bérlet", "Hitel", "1666", "Recepciós Rita"})
        EXPECT_TRUE(credit.contains(QString::fromUtf8(expected))) << expected << "\n" << credit.toStdString();
    // The credit receipt shows the instalment of 1666, 20000 / 12, and must not give the whole
    // price as the amount on credit.
    EXPECT_FALSE(credit.contains(QStringLiteral("20000"))) << credit.toStdString();
}

}  // namespace
