// The "Főmenü" tab's product line buttons: the deletion rules as a table (own sales only,
// receipts with more lines or options, settled credit, voucher and pass lines, the
// confirmation of cabinet 1), and against the database a cabinet line whose quantity goes
// back to its cabinet and the credit member of a line.
#include "frontdesk/mainwindow/ProductLineActions.h"

#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// The operator's name in this text is the one the test puts into DeletingOperator, and 77 in the
// next text is the receipt number of the cases. Both texts are compared whole, so they also prove
// that the verdict fills in the name and the number.
const QString kOwnOnly = QStringLiteral("Csak a Rita által eladott termékeket törölheted!");
const QString kReceipt = QStringLiteral("A 77 rendelési jegyhez tartozó termék ezért nem lehet törölni!");
const QString kSettled = QStringLiteral("Ezt a hiteltartozást már kiegyenlítették, ezért nem lehet törölni!");
const QString kVoucher = QStringLiteral(
    "Bérlethez kapcsolódó valamint bevételezett,kivételezett,pultban eladott terméket és hiányt csak jeggyel együtt "
    "lehet törölni (Beállítások->Bev.jegyek)!");

// The cases are brace-initialised by position: the inner braces fill the NamedCase base, then the
// values follow in the order of these fields. Moving a field, or adding one in the middle, shifts
// the values of each row in the table.
struct DeletionCase : NamedCase {
    int seller;
    bool ownOnly;
    int receipt, receiptLines, receiptOptions;
    const char* settled;
    int voucher, priceMode, cabinet;
    bool allowed, askFirst;
    QStringList refusals;
};
class LineDeletion : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(LineDeletion, FollowsTheRulesInOrder) {
    const auto& c = GetParam();
    ProductLine line;
    line.id = 5;
    line.sellerId = c.seller;
    line.receipt = c.receipt;
    line.creditSettled = QString::fromLatin1(c.settled);
    line.voucher = c.voucher;
    line.priceMode = c.priceMode;
    line.cabinet = c.cabinet;
    // The operator has key 1, so a case with seller 1 is an own sale and one with seller 2 is a
    // colleague's. Seller 2 is refused only when ownOnly is set too.
    const DeletingOperator op{1, QStringLiteral("Rita"), c.ownOnly};
    const LineDeletionVerdict v = JudgeLineDeletion(line, op, c.receiptLines, c.receiptOptions);
    EXPECT_EQ(v.allowed, c.allowed);
    EXPECT_EQ(v.askFirst, c.askFirst);
    // The whole list is compared, so the number and order of the refusals count: the ownership
    // text comes before the one about settled credit.
    EXPECT_EQ(v.refusals, c.refusals);
}

// A receipt line passes only as the sole line without options: 77 with 1 line and 0 options is
// allowed, while 2 lines or 1 option is refused. The settled flag must be "F", as an empty one
// refuses just like "T". Price mode 6 is refused even with voucher 0. A refused line has askFirst
// false.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineDeletion,
    ::testing::Values(
        DeletionCase{{"OwnLineOfCabinetOneAsksFirst"}, 1, true, 0, 0, 0, "F", 0, 1, 1, true, true, {}},
        DeletionCase{{"CabinetLineAsksNothing"}, 2, false, 0, 0, 0, "F", 0, 1, 3, true, false, {}},
        DeletionCase{{"ReceiptWithItsOnlyLine"}, 1, false, 77, 1, 0, "F", 0, 1, 1, true, true, {}},
        DeletionCase{{"ReceiptWithTwoLines"}, 1, false, 77, 2, 0, "F", 0, 1, 1, false, false, {kReceipt}},
        DeletionCase{{"ReceiptWithAnOption"}, 1, false, 77, 1, 1, "F", 0, 1, 1, false, false, {kReceipt}},
        DeletionCase{{"SettledCredit"}, 1, false, 0, 0, 0, "T", 0, 1, 1, false, false, {kSettled}},
        DeletionCase{{"EmptySettledFlag"}, 1, false, 0, 0, 0, "", 0, 1, 1, false, false, {kSettled}},
        DeletionCase{{"VoucherLine"}, 1, false, 0, 0, 0, "F", 12, 1, 1, false, false, {kVoucher}},
        DeletionCase{{"PassLine"}, 1, false, 0, 0, 0, "F", 0, 6, 1, false, false, {kVoucher}},
        DeletionCase{
            {"ColleaguesSettledCreditTellsBoth"}, 2, true, 0, 0, 0, "T", 0, 1, 1, false, false, {kOwnOnly, kSettled}}),
    CaseName());

class ProductLineDatabase : public ProcedureTest {};

TEST_F(ProductLineDatabase, CabinetLineGoesBackToItsCabinet) {
    const int product = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Kóla"},
                                                    {"AFAKULCSAZON", 6},
                                                    {"KAJACSOPAZON", 1},
                                                    {"MERTEKEAZON", 1},
                                                    {"AR", 500},
                                                    {"BESZERAR", 300},
                                                    {"ALKAZON", 1}})["AZONOSITO"]
                            .toInt();
    const int cabinet = insert("SZEKRENY", {{"MEGNEV", "Hűtő"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    const int member = insert("TAGOK", {{"NEV", "Kiss Anna"},
                                        {"EAN", "12345"},
                                        {"AKTIV", "T"},
                                        {"ALKAZON", 1},
                                        {"HITELOSSZEG", 0},
                                        {"HITELKERET", 100000}});
    // The sale is stored with a negative quantity, -2, which is also what the cabinet stock shows
    // afterwards. The quantity travels as a Decimal wrapped in a QVariant, not as a floating-point
    // number.
    const int move = call("PROC_KTORZS_ELADAS", {{"MENNYISEG", QVariant::fromValue(*db::Decimal::parse("-2"))},
                                                 {"KAJAAZON", product},
                                                 {"KAJAAR", 500},
                                                 {"FIZMODAZON", 1},
                                                 {"RAKTARAZON", 1},
                                                 {"VASMODAZON", 1},
                                                 {"SZEKRENYAZON", cabinet},
                                                 {"HITELTAGAZON", member},
                                                 {"EGYSEGAZON", 1},
                                                 {"ALKAZON", 1}})["AZONOSITO"]
                         .toInt();
    // Queries anew on each call, so the same lambda serves before and after the deletion.
    // Rescaling to 0 decimals makes the text "-2" whatever scale the sum comes back with.
    auto cabinetStock = [&] {
        return value("select sum(MENNYISEG) from SZEKRENYKESZLET where SZEKRENYAZON = :S", {{"S", cabinet}})
            .value<db::Decimal>()
            .rescaled(0)
            .toString();
    };
    // The cabinet is new and holds nothing but this sale, so the sum is exactly the sold quantity.
    EXPECT_EQ(cabinetStock(), "-2");
    ProductLineActions actions(db());
    // The line is filled by hand instead of being loaded, so its quantity, cabinet and member have
    // to stay in step with the sale recorded above.
    ProductLine line;
    line.id = move;
    line.quantity = *db::Decimal::parse("-2");
    line.cabinet = cabinet;
    line.creditMember = member;
    line.creditSettled = QStringLiteral("F");
    EXPECT_EQ(actions.CreditInfo(line), QStringLiteral("Név: Kiss Anna\rVonalkód: 12345"));
    actions.Delete(line, 1);
    EXPECT_EQ(count("KTORZS", "AZON = :K", {{"K", move}}), 0);
    // Deleting the sale of -2 brings the sum from -2 back to 0.
    EXPECT_EQ(cabinetStock(), "0");
    // The member still exists in the database; key 0 on the line alone is enough to give an empty
    // text.
    line.creditMember = 0;
    EXPECT_TRUE(actions.CreditInfo(line).isEmpty());
}

}  // namespace
