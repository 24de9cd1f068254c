// A pass type's products in the started front desk: "Fallabda 10 óra" comes with an
// "Izotóniás ital" (1 × 690). Sold through "+" in cash, from the card or on credit, the drink
// is a sold line of the desk's list of today's products, it leaves the stock of the desk's
// warehouse, and the till report in all and by mode, the closing summary, the card and the
// credit take pass and drink together. The pass deleted as sold in error through "-" of the
// main menu leaves every figure as it was before the sale. Split ("Vegyes"), one set of parts
// pays pass and drink, each mode's parts adding up to what the till takes in it.
#include "core/CouponService.h"
#include "core/FrontDeskTabs.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/passes/Berleteladas.h"
#include "frontdesk/passes/PassSaleRecorder.h"
#include "frontdesk/passes/Torlesoka.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QComboBox>
#include <QLineEdit>

using namespace kelvora;
using testsupport::Row;
using testsupport::Rows;

namespace pass_type_products_program {

// The pass sale's controls, by their designer names.
constexpr char kSaleType[] = "DBLookupComboBox1";
constexpr char kSalePrice[] = "Edit3";
constexpr char kSalePayerCode[] = "Edit5";
constexpr char kSaleOk[] = "BitBtn1";
// The split payment's cash and card parts, its card code and "OK".
constexpr char kSplitCash[] = "Edit1";
constexpr char kSplitMemberCard[] = "Edit7";
constexpr char kSplitCardCode[] = "Edit8";
constexpr char kSplitOk[] = "BitBtn1";
// The main menu's "-" of the pass list and the deletion's "Hibás".
constexpr char kFomenuDeletePass[] = "BitBtn17";
constexpr char kDeletionFaulty[] = "BitBtn1";

std::string whole(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString().toStdString(); }

struct ModeCase : testsupport::NamedCase {
    const char* radio;  // the sale's payment button
    int mode;           // FIZMODAZON
    bool payer;         // the payer's code typed: card and credit
    const char* card;   // Lili's card and credit after the sale
    const char* credit;
    const char* summaryLine;  // the closing summary's line of the mode
};

class PassTypeProductsProgramTest : public kelvoratest::PreparedFrontDesk,
                                    public ::testing::WithParamInterface<ModeCase> {
protected:
    void prepareDatabase() override {
        exec(
            "update IBINI set KASSZABERLET = 'T', KASSZANAPIJEGY = 'T', KASSZAKAJA = 'T', KASSZATANFOLYAM = 'T', "
            "KASSZAOKTATOK = 'T', KASSZAEGYEB = 'T', KASSZADOLGOZO = 'T', KASSZAKASSZA = 'T', "
            "KASSZAVALTOKASSZA = 'T', KASSZABEVETEL = 'T', KASSZAKIADAS = 'T', KASSZAMIND = 'T', "
            "KASSZAOSSZESEN = 'T', NYOMTATBERLET = 'F', NYOMTATHITEL = 'F', AUTKUPONKIAD = 'F' where AZON = 1");
        drink = call("PROC_KAJA_BESZURAS", {{"MEGNEV", "Izotóniás ital"},
                                            {"AFAKULCSAZON", 6},
                                            {"KAJACSOPAZON", 1},
                                            {"MERTEKEAZON", 1},
                                            {"AR", 800},
                                            {"BESZERAR", 300},
                                            {"ALKAZON", 1}})["AZONOSITO"]
                    .toInt();
        exec("update RAKTARKESZLET set MENNYISEG = 20 where KAJAAZON = :K", {{"K", drink}});
        type = insert("BERLETEK", {{"MEGNEV", "Fallabda 10 óra"},
                                   {"AR", 10000},
                                   {"ALKALOM", 10},
                                   {"ERVNAP", 30},
                                   {"LEJARNAP", 60},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"BERLETFOCSOPAZON", 1},
                                   {"FIXDATUM", "F"},
                                   {"ALKAZON", 1}});
        insert("BERLETCSOPTAGSAG", {{"BERLETEKAZON", type}, {"BERLETCSOPAZON", 1}, {"ALKAZON", 1}});
        call("PROC_BERLETHEZKAJA_BESZURAS",
             {{"BAZON", type}, {"KAZON", drink}, {"MENNYISEG", 1}, {"AR", 690}, {"ALKAZON", 1}});
        lili = insert("TAGOK", {{"NEV", "Labda Lili"},
                                {"EAN", "77777"},
                                {"AKTIV", "T"},
                                {"ALKAZON", 1},
                                {"OSSZEG", 20000},
                                {"HITELOSSZEG", 0},
                                {"HITELKERET", 50000}});
    }
    int warehouse() { return value("select RAKTARAZON from EGYSEG where AZON = 1").toInt(); }
    std::string stock() {
        return whole(value("select sum(MENNYISEG) from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R",
                           {{"K", drink}, {"R", warehouse()}}));
    }
    std::string till(const QVariant& mode) {
        const std::string taken = frontdesktest::tillTotal(harness(), today, op, mode);
        return taken == "none" ? "0" : taken;
    }
    // Every figure the day is reckoned by, as one text a failed comparison prints: the till in
    // all and by mode, the closing summary's paid lines, the stock, Lili's card and credit.
    QString dayFigures() {
        QStringList out;
        for (const QVariant& mode : {QVariant(), QVariant(1), QVariant(2), QVariant(3), QVariant(4)})
            out << QStringLiteral("till %1: %2")
                       .arg(mode.isNull() ? QStringLiteral("all") : mode.toString(),
                            QString::fromStdString(till(mode)));
        for (const Row& r :
             select("PROC_KASSZA_RENDJEGY",
                    {{"MELYIK", 1}, {"DATUMTOL", today}, {"DATUMIG", today}, {"IBINIAZON", 1}, {"ALKAZON", op}}))
            if (whole(r["FIZETVEOSSZEG"]) != "0")
                out << QStringLiteral("summary %1: %2")
                           .arg(r["MEGNEV"].toString(), QString::fromStdString(whole(r["FIZETVEOSSZEG"])));
        const Row m = row("select OSSZEG, HITELOSSZEG from TAGOK where AZON = :T", {{"T", lili}});
        out << QStringLiteral("stock %1, card %2, credit %3")
                   .arg(QString::fromStdString(stock()), QString::fromStdString(whole(m["OSSZEG"])),
                        QString::fromStdString(whole(m["HITELOSSZEG"])));
        return out.join(QLatin1Char('\n'));
    }
    // The desk's dataset `name`, open.
    db::Dataset& desk(const char* name) {
        db::Dataset& d = program->dm().dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
        return d;
    }

    // "-" of the main menu on the pass, "Hibás" and the question answered yes.
    void deleteAsSoldInError(int pass) {
        ASSERT_TRUE(desk("BTorzsQuery1").locate(QStringLiteral("AZON"), pass));
        auto* deletion = window<TTorlesoka>(QStringLiteral("Torlesoka"));
        closeOtherDialogs(deletion);
        whileModal([&] { clickOnTab(TabFomenu, kFomenuDeletePass); },
                   [&] {
                       answer(ui::Answer::Yes);
                       click(kDeletionFaulty, deletion);
                   });
        EXPECT_EQ(deletion->deletedPass(), pass) << shownTexts().join('|').toStdString();
    }

    int drink = 0, type = 0, lili = 0;
};

using PassTypeProductsSplitTest = PassTypeProductsProgramTest;

// The program's split dialog asked for pass and drink, 5000 in cash and 5690 from Lili's card,
// and the sale recorded as the pass sale records it: the drink takes its 690 from the cash part.
TEST_F(PassTypeProductsSplitTest, OneSetOfPartsPaysPassAndProducts) {
    const QString before = dayFigures();
    auto* split = window<TEgyebfizmod>(QStringLiteral("Egyebfizmod"));
    split->SetAmountDue(QStringLiteral("10690"));
    closeOtherDialogs(split);
    whileModal([&] { EXPECT_TRUE(split->showSplitPayment()); },
               [&] {
                   widget<QLineEdit>(kSplitCardCode, split)->setText(QStringLiteral("77777"));
                   split->SelectMemberByCode();
                   widget<QLineEdit>(kSplitCash, split)->setText(QStringLiteral("5000"));
                   widget<QLineEdit>(kSplitMemberCard, split)->setText(QStringLiteral("5690"));
                   click(kSplitOk, split);
               });
    PassSaleRecord s;
    s.passTypeId = type;
    s.occasions = 10;
    s.payment = PaymentMode::Mixed;
    s.memberId = lili;
    s.memberCode = QStringLiteral("77777");
    s.splitCardMember = lili;
    s.validFrom = today;
    s.validUntil = s.expiry = today.addDays(30);
    s.price = db::Decimal::fromInt(10000);
    s.unitId = s.workstation = 1;
    s.warehouseId = warehouse();
    s.operatorId = op;
    CouponService coupons(program->dm().connection(), clock);
    const PassSaleResult sold = PassSaleRecorder(program->dm().connection(), coupons, split).Record(s);
    EXPECT_TRUE(sold.productsWritten);
    EXPECT_EQ(sold.total, 10690);

    const QStringList expected = {QStringLiteral("till all: 10690"),
                                  QStringLiteral("till 1: 5000"),
                                  QStringLiteral("till 2: 0"),
                                  QStringLiteral("till 3: 5690"),
                                  QStringLiteral("till 4: 0"),
                                  QStringLiteral("summary Izotóniás ital: 690"),
                                  QStringLiteral("summary Készpénz: 690"),
                                  QStringLiteral("summary Összes Bevétel: 690"),
                                  QStringLiteral("summary Záró Készpénz: 690"),
                                  QStringLiteral("stock 19, card 14310, credit 0")};
    EXPECT_EQ(dayFigures().toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    // The desk's list of passes read again, as the sale window has it read after a sale.
    db::Dataset& passes = desk("BTorzsQuery1");
    passes.close();
    passes.open();
    deleteAsSoldInError(sold.passKey);
    EXPECT_EQ(dayFigures().toStdString(), before.toStdString());
}

TEST_P(PassTypeProductsProgramTest, SoldWithThePassAndTakenBackWithIt) {
    const ModeCase& c = GetParam();
    const QString before = dayFigures();
    ASSERT_TRUE(desk("Tagok").locate(QStringLiteral("AZON"), lili));

    // "+" for Lili: the type, the payment button, the payer's code where it is asked, "OK".
    auto* sale = window<TBerleteladas>(QStringLiteral("Berleteladas"));
    closeOtherDialogs(sale);
    whileModal([&] { clickOnTab(TabFomenu, kelvoratest::kFomenuSellPass); },
               [&] {
                   auto* types = widget<QComboBox>(kSaleType, sale);
                   types->setCurrentIndex(types->findData(type));
                   sale->PassTypePicked(type);
                   EXPECT_EQ(widget<QLineEdit>(kSalePrice, sale)->text(), QStringLiteral("10000"));
                   click(QString::fromLatin1(c.radio), sale);
                   if (c.payer) widget<QLineEdit>(kSalePayerCode, sale)->setText(QStringLiteral("77777"));
                   click(kSaleOk, sale);
               });
    EXPECT_EQ(closedDialogs, QStringList{}) << shownTexts().join('|').toStdString();
    const int pass = value("select max(AZON) from BTORZS where TAGOKAZON = :T", {{"T", lili}}).toInt();
    ASSERT_NE(pass, 0) << shownTexts().join('|').toStdString();

    // The drink is a sold line of the desk's list, in the pass's mode, out of the desk's stock.
    const Row line =
        row("select AZON, KAJAAZON, MENNYISEG, KAJAAR, FIZMODAZON from KTORZS where BTORZSAZON = :B", {{"B", pass}});
    EXPECT_EQ(line["KAJAAZON"].toInt(), drink);
    EXPECT_EQ(whole(line["MENNYISEG"]), "-1");
    EXPECT_EQ(whole(line["KAJAAR"]), "690");
    EXPECT_EQ(line["FIZMODAZON"].toInt(), c.mode);
    EXPECT_TRUE(desk("KTorzsQuery1").locate(QStringLiteral("AZON"), line["AZON"]));
    EXPECT_EQ(stock(), "19");

    // The till takes pass and drink, every mode's share adding up to it; the closing summary
    // the drink's receipt in its mode; the card and the credit both.
    QStringList expected;
    for (int mode : {0, 1, 2, 3, 4})
        expected << QStringLiteral("till %1: %2")
                        .arg(mode == 0 ? QStringLiteral("all") : QString::number(mode))
                        .arg(mode == 0 || mode == c.mode ? 10690 : 0);
    expected << QStringLiteral("summary Izotóniás ital: 690")
             << QStringLiteral("summary %1: 690").arg(QString::fromUtf8(c.summaryLine))
             << QStringLiteral("summary Összes Bevétel: 690");
    if (c.mode == 1) expected << QStringLiteral("summary Záró Készpénz: 690");
    expected << QStringLiteral("stock 19, card %1, credit %2").arg(QLatin1String(c.card), QLatin1String(c.credit));
    EXPECT_EQ(dayFigures().toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    deleteAsSoldInError(pass);
    EXPECT_EQ(dayFigures().toStdString(), before.toStdString());
    EXPECT_FALSE(desk("KTorzsQuery1").locate(QStringLiteral("AZON"), line["AZON"]));
}

INSTANTIATE_TEST_SUITE_P(Modes, PassTypeProductsProgramTest,
                         ::testing::Values(ModeCase{{"Cash"}, "RadioButton1", 1, false, "20000", "0", "Készpénz"},
                                           ModeCase{{"MemberCard"}, "RadioButton3", 3, true, "9310", "0", "Tagsági"},
                                           ModeCase{{"Credit"}, "RadioButton4", 4, true, "20000", "10690", "Hitel"}),
                         testsupport::CaseName());

}  // namespace pass_type_products_program
