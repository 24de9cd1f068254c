// The split payment's member in the started program: a card scanned into the split dialog pays
// that payment only. The desk's current member stays who it was, and the pass sale that "+"
// opens next sells to that member and offers no one else's card.
#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/passes/Berleteladas.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QLineEdit>

using namespace kelvora;

namespace {

constexpr char kSplitDialogCardCode[] = "Edit8";
constexpr char kSplitDialogBalance[] = "DBEdit1";
constexpr char kSplitDialogCancel[] = "BitBtn2";

class SplitMemberProgramTest : public kelvoratest::PreparedFrontDesk {
protected:
    void prepareDatabase() override {
        bea = insert("TAGOK", {{"NEV", "Balogh Bea"},
                               {"EAN", "22222"},
                               {"AKTIV", "T"},
                               {"ALKAZON", 1},
                               {"OSSZEG", 3000},
                               {"HITELOSSZEG", 0}});
        anna = insert("TAGOK", {{"NEV", "Kiss Anna"},
                                {"EAN", "12345"},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"OSSZEG", 20000},
                                {"HITELOSSZEG", 0}});
        insert("BERLETEK", {{"MEGNEV", "Havi"},
                            {"AR", 2000},
                            {"ALKALOM", 10},
                            {"ERVNAP", 30},
                            {"LEJARNAP", 30},
                            {"NAPIJEGY", "F"},
                            {"AKTIV", "T"},
                            {"ALKAZON", 1}});
    }
    db::Dataset& deskMembers() { return program->dm().dataset(QStringLiteral("Tagok")); }
    int deskMember() {
        db::Dataset& members = deskMembers();
        return members.isOpen() && members.currentIndex() >= 0 ? members.field(QStringLiteral("AZON")).toInt() : 0;
    }

    int bea = 0, anna = 0;
};

TEST_F(SplitMemberProgramTest, ACardScannedIntoTheSplitPaysThatPaymentOnly) {
    // Bea is the desk's member, as the receptionist left the main window.
    db::Dataset& members = deskMembers();
    if (!members.isOpen()) members.open();
    ASSERT_TRUE(members.locate(QStringLiteral("AZON"), bea));

    // A sale's split payment is given Anna's card.
    auto* split = window<TEgyebfizmod>(QStringLiteral("Egyebfizmod"));
    split->SetAmountDue(QStringLiteral("1000"));
    closeOtherDialogs(split);
    whileModal([&] { split->showSplitPayment(); },
               [&] {
                   widget<QLineEdit>(kSplitDialogCardCode, split)->setText(QStringLiteral("12345"));
                   split->SelectMemberByCode();
                   EXPECT_EQ(split->CardMemberId(), anna);
                   EXPECT_EQ(widget<QLineEdit>(kSplitDialogBalance, split)->text(), QStringLiteral("20000"));
                   click(kSplitDialogCancel, split);
               });
    EXPECT_EQ(deskMember(), bea);

    // "+" opens the pass sale for Bea, and its split offers no card but hers.
    auto* sale = window<TBerleteladas>(QStringLiteral("Berleteladas"));
    closeOtherDialogs(sale);
    int sellingTo = -1;
    whileModal([&] { clickOnTab(TabFomenu, kelvoratest::kFomenuSellPass); },
               [&] {
                   sellingTo = sale->MemberId();
                   sale->reject();
               });
    EXPECT_EQ(sellingTo, bea);
    EXPECT_EQ(deskMember(), bea);
}

}  // namespace
