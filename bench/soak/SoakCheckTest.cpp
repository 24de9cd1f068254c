// The soak's check finds what it is there to find: an acknowledged action missing, an action
// written twice, a pass whose occasions do not add up, a day ticket without its entry, a coupon
// spent on no sale, stock that does not match the sales, an amount changed, a shift row or its
// log-out gone, an entry-ticket number rewritten or given twice, an entry without its pass or on
// another member's pass, a pass below zero, a member card below zero or off its top-ups and
// payments, open credit off its items or beyond its limit, a receipt off its lines, split parts off
// their sale, an invoice off its lines or its number skipped, a basket left behind, a till report
// off the desk's rows, a receipt paid other than its lines or an order's deposit off its ledger, a
// product that came with a pass written twice or repriced with its receipt, its split share moved
// from cash to card, a member's name left stale beside his passes and credit; faults rewritten so
// that every sum still holds: a check-in written twice, a credit sale's item deleted, split money
// moved from card to cash, an invoice's VAT shifted, free occasions on a pass, a sale moved to
// yesterday, a sale from another warehouse, a shift's log-out time changed, a split sale turned
// into cash; a product's or a member's name left stale beside today's entries or product lines,
// a till closing's discrepancy other than its rows', a pass deleted and not put back, an action
// refused while another desk was at work; and a clean run passes. (A day-ticket number or a second shift row of a day the
// database itself refuses.) One desk works a database for a moment; each case plants one fault in a
// copy of it and runs the check.
#include "bench/soak/SoakCheck.h"
#include "bench/soak/SoakDesk.h"
#include "bench/soak/SoakFixtures.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QFile>
#include <map>

namespace {

struct Spoil {
    const char* name;
    const char* sql;     // empty: nothing spoilt; statements committed one by one, parted by " ;; "
    const char* breach;  // a part of the breach expected
    // The message of a refusal for another desk at work added to the desk's log.
    const char* busyRefusal = nullptr;
    // The pass this picks deleted as sold in error by a deletion cut off before putting it back:
    // then breach names what must not be named.
    const char* cutOffDeletionOf = nullptr;
};

// Statements that turn off the triggers of a table: a name copy is then written as it is given.
#define SOAK_TRIGGERS_OFF(table)                                                                               \
    "execute block as declare n varchar(63); begin for select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where " \
    "RDB$RELATION_NAME = '" table                                                                              \
    "' and coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$TRIGGER_INACTIVE = 0 into :n "                             \
    "do execute statement 'alter trigger ' || n || ' inactive'; end"

// One desk works a database once for the whole suite, until it has done a few check-ins; each
// case then checks a copy of that database with one fault planted.
class SoakCheckTest : public ::testing::TestWithParam<Spoil> {
protected:
    static void SetUpTestSuite() {
        worked_ = new QString(testsupport::freshDatabaseCopy());
        actions_ = new QList<soak::Action>();
        {
            db::Connection conn;
            conn.attach(testsupport::paramsFor(*worked_));
            soak::createFixtures(conn, 1);
        }
        soak::DeskOptions o;
        o.params = testsupport::paramsFor(*worked_);
        o.desk = 1;
        o.logPath = testsupport::tempDir() + QStringLiteral("/desk1.log");
        // Until there is something of each kind a case spoils; the till is closed once, at the end.
        o.closeTill = false;
        for (int round = 0; round < 12; ++round) {
            o.untilMs = QDateTime::currentMSecsSinceEpoch() + 2500;
            ASSERT_EQ(soak::runDesk(o), 0);
            *actions_ = soak::readLog(o.logPath, 1);
            std::map<soak::Kind, int> acked;
            for (const soak::Action& a : *actions_)
                if (a.state == soak::Action::State::Acked) ++acked[a.kind];
            db::Connection conn;
            conn.attach(testsupport::paramsFor(*worked_));
            testsupport::ProcedureHarness h(conn);
            const int mixed = h.value("select count(*) from BTORZS where FIZMODAZON = 9 and TAGOKAZON <> 1").toInt();
            const int credit = h.value("select count(*) from BTORZS where HITELTAGAZON is not null").toInt();
            const int twoParts = h.value(
                                      "select count(*) from (select BTORZSAZON from EFTORZS group by BTORZSAZON "
                                      "having count(distinct FIZMODAZON) = 2)")
                                     .toInt();
            const int passProducts = h.value("select count(*) from KTORZS where BTORZSAZON is not null").toInt();
            // A split pass whose product took its share of the cash part.
            const int passProductsSplit = h.value(
                                               "select count(*) from KTORZS K where K.BTORZSAZON is not null and "
                                               "exists (select 1 from EFTORZS E where E.KTORZSAZON = K.AZON and "
                                               "E.FIZMODAZON = 1)")
                                              .toInt();
            // A pass the desk sold and let a member in on: a cut-off deletion of it is planted.
            const int soldAndEntered = h.value(
                                            "select count(*) from BTORZS T where T.TAGOKAZON <> 1 and "
                                            "coalesce(T.MEGJEGY, '') <> 'soak' and exists (select 1 from BSTAT B "
                                            "where B.BTORZSAZON = T.AZON and B.ALKAZON = 901)")
                                           .toInt();
            if (acked[soak::Kind::CheckIn] >= 3 && acked[soak::Kind::Invoice] >= 2 && passProducts >= 1 &&
                soldAndEntered >= 1 && passProductsSplit >= 1 && acked[soak::Kind::PassSale] >= 2 &&
                acked[soak::Kind::ProductSale] >= 1 && mixed >= 1 && credit >= 1 && twoParts >= 1 &&
                acked[soak::Kind::CounterSale] >= 1 && acked[soak::Kind::PreOrder] >= 1 &&
                acked[soak::Kind::Rename] >= 2 && acked[soak::Kind::PassDeletion] >= 1 &&
                acked[soak::Kind::Figures] >= 1)
                break;
        }
        o.closeTill = true;
        o.untilMs = QDateTime::currentMSecsSinceEpoch() + 300;
        ASSERT_EQ(soak::runDesk(o), 0);
        *actions_ = soak::readLog(o.logPath, 1);
    }
    static void TearDownTestSuite() {
        QFile::remove(*worked_);
        delete worked_;
        delete actions_;
    }
    void SetUp() override {
        path_ = testsupport::tempDir() + QStringLiteral("/%1.fdb").arg(QString::fromLatin1(GetParam().name));
        ASSERT_TRUE(QFile::copy(*worked_, path_));
        conn_.attach(testsupport::paramsFor(path_));
    }
    void TearDown() override {
        conn_.detach();
        QFile::remove(path_);
    }
    static QString* worked_;
    static QList<soak::Action>* actions_;
    QString path_;
    db::Connection conn_;
};
QString* SoakCheckTest::worked_ = nullptr;
QList<soak::Action>* SoakCheckTest::actions_ = nullptr;

TEST_P(SoakCheckTest, FindsTheBreach) {
    ASSERT_FALSE(actions_->isEmpty());
    QList<soak::Action> actions = *actions_;
    if (GetParam().busyRefusal) {
        soak::Action refused;
        refused.id = QStringLiteral("1.0.999999");
        refused.desk = 1;
        refused.kind = soak::Kind::CounterSale;
        refused.state = soak::Action::State::Refused;
        refused.busy = true;
        refused.message = QString::fromUtf8(GetParam().busyRefusal);
        actions << refused;
    }
    if (GetParam().cutOffDeletionOf) {
        testsupport::ProcedureHarness h(conn_);
        const qint64 pass = h.value(GetParam().cutOffDeletionOf).toLongLong();
        ASSERT_GT(pass, 0);
        conn_.startTransaction();
        conn_.executeImmediate(QStringLiteral("execute procedure PROC_BTORZS_TORLES 'T', 901, %1").arg(pass));
        conn_.commit();
        soak::Action cut;
        cut.id = QStringLiteral("1.0.999998");
        cut.desk = 1;
        cut.kind = soak::Kind::PassDeletion;
        cut.state = soak::Action::State::Doubt;
        cut.attr = pass;
        actions << cut;
    }
    if (*GetParam().sql) {
        for (const QString& statement : QString::fromUtf8(GetParam().sql).split(QStringLiteral(" ;; "))) {
            conn_.startTransaction();
            conn_.executeImmediate(statement);
            conn_.commit();
        }
    }
    const soak::Verdict v = soak::checkSoak(conn_, actions);
    ASSERT_GT(v.acknowledged.count(soak::Kind::CheckIn) ? v.acknowledged.at(soak::Kind::CheckIn) : 0, 0);
    if (GetParam().cutOffDeletionOf) {
        // The till closed before the deletion may disagree with it; what the pass held must not be named.
        for (const char* named : {GetParam().breach, "passes deleted as sold in error and not put back"})
            EXPECT_FALSE(v.breaches.join(QLatin1Char('\n')).contains(QLatin1String(named)))
                << v.breaches.join(QLatin1Char('\n')).toStdString();
        return;
    }
    if (!*GetParam().breach) {
        EXPECT_TRUE(v.breaches.isEmpty()) << v.breaches.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(v.lost + v.doubled, 0);
        return;
    }
    EXPECT_TRUE(v.breaches.join(QLatin1Char('\n')).contains(QString::fromUtf8(GetParam().breach)))
        << v.breaches.join(QLatin1Char('\n')).toStdString();
}

const Spoil kSpoils[] = {
    {"Clean", "", ""},
    {"LostCheckIn",
     "delete from BSTAT where AZON = (select max(B.AZON) from BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON "
     "where T.TAGOKAZON <> 1 and B.ALKAZON = 901)",
     "is missing"},
    {"DoubledProductSale",
     "insert into KTORZS (AZON, MENNYISEG, KAJAAR, KAJAAZON, ALKAZON, MEGJEGY, RAKTARAZON, DATUM, FIZMODAZON) "
     "select gen_id(GEN_KTORZS_AZON, 1), MENNYISEG, KAJAAR, KAJAAZON, ALKAZON, MEGJEGY, RAKTARAZON, DATUM, FIZMODAZON "
     "from KTORZS where AZON = (select max(AZON) from KTORZS where ALKAZON = 901 and MEGJEGY is not null and "
     "BTORZSAZON is null)",
     "written twice"},
    {"HalfWrittenEntry",
     "update BTORZS set ALKALOM = ALKALOM + 1 where AZON = (select min(AZON) from BTORZS where MEGJEGY = 'soak')",
     "occasions do not add up"},
    {"DayTicketWithoutEntry", "delete from BSTAT where BTORZSAZON = (select max(AZON) from BTORZS where TAGOKAZON = 1)",
     "day tickets without exactly one entry"},
    {"CouponOnNoSale",
     "update KUPONOK set BTORZSAZON2 = 999999 where AZON = (select min(AZON) from KUPONOK where MEGJEGY = 'soak' "
     "and BTORZSAZON2 is not null)",
     "coupon"},
    {"KeptDayTotalOff",
     "insert into ELADAS_NAPI (AZON, NAP, FAJTA, FIZMODAZON, DARAB, ERTEKES, OSSZEG, TULCSORDUL) "
     "values (gen_id(GEN_ELADAS_NAPI_AZON, 1), current_date, 'B', 1, 1, 1, 100, 0)",
     "day totals kept that differ from their lines"},
    {"KeptEntryCountOff",
     "insert into BSTAT_DARAB (AZON, BENT, DARAB) values (gen_id(GEN_BSTAT_DARAB_AZON, 1), 'F', -1)",
     "today's entries counted apart from their rows"},
    {"StockOff",
     "update RAKTARKESZLET set MENNYISEG = MENNYISEG + 1 where RAKTARAZON = 1 and KAJAAZON = "
     "(select min(AZON) from KAJA where MEGJEGY = 'soak')",
     "stock"},
    {"AmountChanged",
     "update BTORZS set BERLETAR = BERLETAR + 1 where AZON = (select max(AZON) from BTORZS where TAGOKAZON <> 1 "
     "and ALKAZON = 901)",
     "differs"},
    {"ShiftRowGone", "delete from ASTAT where ALKAZON = 901", "shift: action"},
    {"ShiftLogOutGone", "update ASTAT set KILEPIDO = null where ALKAZON = 901", "log-out"},
    {"EntryTicketNumberRewritten",
     "update BSTAT set EAN2 = '0999999999' where AZON = (select max(B.AZON) from BSTAT B join BTORZS T on "
     "T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and B.ALKAZON = 901)",
     "ticket number"},
    {"EntryWithoutPass",
     "update BSTAT set BTORZSAZON = null where AZON = (select max(B.AZON) from BSTAT B join BTORZS T on "
     "T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and B.ALKAZON = 901)",
     "entries without their pass"},
    {"EntryMovedToAnotherMembersPass",
     "update BSTAT set BTORZSAZON = (select first 1 AZON from BTORZS where MEGJEGY = 'soak' and TAGOKAZON = "
     "(select max(AZON) from TAGOK where EAN starting with '77')) where AZON = (select max(B.AZON) from BSTAT B "
     "join BTORZS T on T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and B.ALKAZON = 901 and B.TAGOKAZON <> "
     "(select max(AZON) from TAGOK where EAN starting with '77'))",
     "another member's pass"},
    {"PassBelowZero",
     "update BTORZS set EALK = EALK - ALKALOM - 1, ALKALOM = -1 where AZON = (select min(AZON) from BTORZS where "
     "MEGJEGY = 'soak')",
     "passes below zero"},
    {"MemberCardOverdrawn",
     "update TAGOK set OSSZEG = -5000 where AZON = (select min(AZON) from TAGOK where EAN starting with '77')",
     "member cards below zero"},
    {"CardOffItsTopUpsAndPayments",
     "update TAGOK set OSSZEG = OSSZEG + 100 where AZON = (select min(AZON) from TAGOK where EAN starting with '77')",
     "card balance"},
    {"OpenCreditOffItsItems",
     "update TAGOK set HITELOSSZEG = HITELOSSZEG + 100 where AZON = (select min(AZON) from TAGOK where EAN "
     "starting with '77')",
     "open credit"},
    {"EntryTicketNumberGivenTwice",
     "update BSTAT set EAN2 = (select min(B.EAN2) from BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON where "
     "T.TAGOKAZON <> 1 and B.ALKAZON = 901) where AZON = (select max(B.AZON) from BSTAT B join BTORZS T on "
     "T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and B.ALKAZON = 901)",
     "entry-ticket numbers given twice"},
    {"CreditBeyondItsLimit",
     "update TAGOK set HITELKERET = coalesce(HITELOSSZEG, 0) - 1 where AZON = (select min(AZON) from TAGOK where "
     "EAN starting with '77')",
     "credit beyond its limit"},
    {"ReceiptOffItsLines",
     "insert into RENDJEGY (AZON, ALKAZON, OSSZESEN, OSSZEG, DATUM) values (gen_id(GEN_RENDJEGY_AZON, 1), 901, 1000, "
     "1000, current_timestamp)",
     "receipts that are not their lines"},
    {"SplitPartsOffTheirSale",
     "update EFTORZS set OSSZEG = OSSZEG + 100 where AZON = (select max(AZON) from EFTORZS where ALKAZON = 901)",
     "split payments that are not their sale"},
    {"InvoiceOffItsLines",
     "update SZAMLAFEJ set OSSZEG = OSSZEG + 1 where AZON = (select min(AZON) from SZAMLAFEJ where ALKAZON = 901)",
     "invoices that are not their lines"},
    {"InvoiceNumberSkipped",
     "update SZAMLAFEJ set SORSZAM = left(SORSZAM, char_length(SORSZAM) - 6) || lpad(cast(right(SORSZAM, 6) as "
     "integer) + 1, 6, '0') where AZON = (select max(AZON) from SZAMLAFEJ where ALKAZON = 901)",
     "invoice numbers with a gap"},
    {"BasketLeftBehind",
     "insert into SZAMLARA (AZON, SZAMLACIKKAZON, BRUTTOAR, MENNYISEG, ALKAZON, DATUM) values "
     "(gen_id(GEN_SZAMLARA_AZON, "
     "1), (select min(AZON) from SZAMLACIKK where MEGJEGY = 'soak'), 500, 1, 901, current_timestamp)",
     "basket items left behind"},
    {"ReceiptPaidOffItsLines",
     "update RENDJEGY set OSSZEG = OSSZEG + 5 where AZON = (select max(AZON) from RENDJEGY where ALKFIZ = 901 and "
     "RENDELES = 'F' and AKTIV = 'F')",
     "receipts paid other than their lines"},
    {"OptionOnAPaidReceipt",
     "insert into KMOTORZS (AZON, KMTORZSAZON, MEGNEV, MENNYISEG, OSSZEG, TEMP, RENDJEGYAZON) select "
     "gen_id(GEN_KMOTORZS_AZON, 1), max(K.AZON), 'Tejhab', 1, 100, 'F', max(K.RENDJEGYAZON) from KMTORZS K join "
     "RENDJEGY R on R.AZON = K.RENDJEGYAZON where R.ALKFIZ = 901 and R.AKTIV = 'F'",
     "receipts paid other than their lines"},
    {"PreOrderDepositOffItsLedger",
     "update RENDJEGY set ELOLEG = ELOLEG - 500, OSSZEG = OSSZEG + 500 where AZON = (select max(AZON) from RENDJEGY "
     "where ALKFIZ = 901 and RENDELES = 'T')",
     "orders whose deposit is not their ledger"},
    {"TillOffTheDesksRows",
     "update BTORZS set DATUM = DATUM - 10 where AZON = (select max(AZON) from BTORZS where TAGOKAZON <> 1 and "
     "ALKAZON = 901)",
     "till of desk 1, section 1"},
    {"CheckInDoubledConsistently",
     "execute block as declare k integer; declare p integer; begin "
     "select max(B.AZON) from BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and "
     "B.ALKAZON = 901 into :k; "
     "insert into BSTAT (AZON, REGIDOBE, REGIDOKI, TAGOKAZON, BERLETEKAZON, BTORZSAZON, ALKALOM, LEJARDATUM, ERVDATUM, "
     "ERVIDOTOL, ERVIDOIG, EAN, KAPUAZON, ALKAZON, DATUM, SZEMELYIEDZO, KIJELENTKEZVE, BELEPESIVNK) "
     "select gen_id(GEN_BSTAT_AZON, 1), REGIDOBE, REGIDOKI, TAGOKAZON, BERLETEKAZON, BTORZSAZON, ALKALOM, LEJARDATUM, "
     "ERVDATUM, ERVIDOTOL, ERVIDOIG, EAN, KAPUAZON, ALKAZON, DATUM, SZEMELYIEDZO, KIJELENTKEZVE, BELEPESIVNK "
     "from BSTAT where AZON = :k; "
     "update BTORZS set ALKALOM = ALKALOM - (select ALKALOM from BSTAT where AZON = :k) "
     "where AZON = (select BTORZSAZON from BSTAT where AZON = :k); end",
     "check-ins doubled"},
    {"CreditItemDeletedConsistently",
     "execute block as declare b integer; begin "
     "select max(AZON) from BTORZS where HITELTAGAZON is not null and ALKAZON = 901 into :b; "
     "update TAGOK T set HITELOSSZEG = HITELOSSZEG - (select sum(H.OSSZEG * H.MENNYISEG) from HTORZS H where "
     "H.BTORZSAZON = :b and H.HITELRENDEZVE = 'F') where AZON = (select HITELTAGAZON from BTORZS where AZON = :b); "
     "delete from HTORZS where BTORZSAZON = :b; end",
     "credit sales without their credit item"},
    {"SplitMoneyMovedFromCardToCash",
     "update EFTORZS set FIZMODAZON = (select min(E.FIZMODAZON) from EFTORZS E where E.BTORZSAZON = "
     "EFTORZS.BTORZSAZON) where AZON = (select max(E.AZON) from EFTORZS E where E.ALKAZON = 901 and "
     "(select count(distinct D.FIZMODAZON) from EFTORZS D where D.BTORZSAZON = E.BTORZSAZON) = 2 and "
     "E.FIZMODAZON = (select max(D.FIZMODAZON) from EFTORZS D where D.BTORZSAZON = E.BTORZSAZON))",
     "split parts in one payment mode twice"},
    {"InvoiceVatShifted",
     "update SZAMLATETEL set NETTOAR = NETTOAR + 1, AFAERTEKE = AFAERTEKE - 1 where AZON = (select min(T.AZON) from "
     "SZAMLATETEL T join SZAMLAFEJ F on F.AZON = T.SZAMLAFEJAZON where F.ALKAZON = 901)",
     "invoice lines whose VAT is not their rate"},
    {"FreeOccasionsOnAPass",
     "update BTORZS set ALKALOM = ALKALOM + 5, EALK = EALK + 5 where AZON = (select max(AZON) from BTORZS where "
     "TAGOKAZON <> 1 and ALKAZON = 901)",
     "passes with occasions they were not sold with"},
    {"SaleMovedToYesterday",
     "update KTORZS set DATUM = DATUM - 1 where AZON = (select max(AZON) from KTORZS where ALKAZON = 901)",
     "rows dated before the soak began (KTORZS)"},
    {"SaleFromAnotherWarehouse",
     "execute block as declare w integer; begin select max(AZON) + 1 from RAKTAR into :w; "
     "insert into RAKTAR (AZON, MEGNEV, ALKAZON, DATUM, AKTIV) values (:w, 'Másik', 1, current_timestamp, 'T'); "
     "update KTORZS set RAKTARAZON = :w where AZON = (select max(AZON) from KTORZS where ALKAZON = 901); end",
     "sales from another warehouse than the desks'"},
    {"ShiftLogOutTimeChanged",
     "update ASTAT set KILEPIDO = dateadd(-1 hour to coalesce(KILEPIDO, cast(DATUM as time))), BELEP = 'F' "
     "where ALKAZON = 901",
     "shift log-out times changed"},
    {"SplitSaleTurnedIntoCash",
     "execute block as declare b integer; begin "
     "select max(AZON) from BTORZS where FIZMODAZON = 9 and TAGOKAZON <> 1 and ALKAZON = 901 into :b; "
     "delete from EFTORZS where BTORZSAZON = :b; update BTORZS set FIZMODAZON = 1 where AZON = :b; end",
     "split sales turned into cash"},
    // 500 of a split pass sale's cash part booked as bank card instead: the sale still adds up.
    {"SplitCashMovedToBankCard",
     "execute block as declare b integer; begin "
     "select max(E.BTORZSAZON) from EFTORZS E where E.ALKAZON = 901 and E.FIZMODAZON = 1 and E.OSSZEG >= 500 and "
     "exists (select 1 from EFTORZS D where D.BTORZSAZON = E.BTORZSAZON and D.FIZMODAZON = 14) into :b; "
     "update EFTORZS set OSSZEG = OSSZEG - 500 where BTORZSAZON = :b and FIZMODAZON = 1; "
     "update EFTORZS set OSSZEG = OSSZEG + 500 where BTORZSAZON = :b and FIZMODAZON = 14; end",
     "split parts moved between payment modes"},
    // A member renamed while the names kept beside his passes and open credit stayed behind.
    {"StaleMemberName",
     "alter trigger TAGOK_NEV_BTORZS inactive ;; alter trigger TAGOK_NEV_HTORZS inactive ;; "
     "update TAGOK set NEV = 'Átnevezett Tag' where AZON = (select min(TAGOKAZON) from BTORZS where MEGJEGY = "
     "'soak') ;; alter trigger TAGOK_NEV_BTORZS active ;; alter trigger TAGOK_NEV_HTORZS active",
     "names that are not their member's"},
    // A member's or a product's name copied beside an entry or a product line and left behind.
    {"EntryNameStale",
     SOAK_TRIGGERS_OFF("BSTAT") " ;; update BSTAT set TAGOKNEV = 'Régi Név' where AZON = (select max(B.AZON) from "
                                "BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1)",
     "BSTAT.TAGOKNEV"},
    {"ProductLineNameStale",
     SOAK_TRIGGERS_OFF("KTORZS") " ;; update KTORZS set KAJANEV = 'Régi termék' where AZON = (select max(AZON) from "
                                 "KTORZS where ALKAZON = 901)",
     "KTORZS.KAJANEV"},
    {"ClosingDiscrepancyOffItsRows",
     "update ASTAT set KASSZARHIANY = KASSZARHIANY + 100 where ALKAZON = 901 and KASSZAZARVA = 'T'",
     "till closings whose stored discrepancy is not their rows'"},
    {"PassLeftDeleted",
     "execute block as declare b integer; begin select max(AZON) from BTORZS where ALKAZON = 901 and TAGOKAZON <> 1 "
     "and MEGJEGY <> 'soak' into :b; execute procedure PROC_BTORZS_TORLES 'T', 901, :b; end",
     "passes deleted as sold in error and not put back"},
    // Killed between deleting a split pass and putting it back: its parts stay laid aside with it.
    {"SplitPassDeletionCutOff", "", "split lines of no sale", nullptr,
     "select max(AZON) from BTORZS where ALKAZON = 901 and FIZMODAZON = 9 and TAGOKAZON <> 1 and "
     "coalesce(MEGJEGY, '') <> 'soak'"},
    // ... and its entries stay on it.
    {"EnteredPassDeletionCutOff", "", "is missing", nullptr,
     "select max(T.AZON) from BTORZS T where T.TAGOKAZON <> 1 and coalesce(T.MEGJEGY, '') <> 'soak' and exists "
     "(select 1 from BSTAT B where B.BTORZSAZON = T.AZON and B.ALKAZON = 901)"},
    {"RefusedForAnotherDesk", "", "refused while another desk was at work",
     "Az adatot egy másik munkaállomás éppen módosítja, próbálja újra később!"},
    {"PassProductDoubled",
     "insert into KTORZS (AZON, MENNYISEG, KAJAAR, KAJAAZON, ALKAZON, MEGJEGY, RAKTARAZON, DATUM, FIZMODAZON, "
     "BTORZSAZON) select gen_id(GEN_KTORZS_AZON, 1), MENNYISEG, KAJAAR, KAJAAZON, ALKAZON, MEGJEGY, RAKTARAZON, "
     "DATUM, FIZMODAZON, BTORZSAZON from KTORZS where AZON = (select max(AZON) from KTORZS where ALKAZON = 901 and "
     "BTORZSAZON is not null)",
     "pass sales without the products of their type, or with them twice"},
    // The product that came with a pass repriced on its receipt and line alike: its receipt still
    // adds up, but the desk's product section is more than the pass type's product.
    {"PassProductRepricedWithItsReceipt",
     "update KMTORZS set KAJAAR = KAJAAR + 100 where RENDJEGYAZON = (select max(RENDJEGYAZON) from KTORZS where "
     "ALKAZON = 901 and BTORZSAZON is not null) ;; update RENDJEGY set OSSZEG = OSSZEG + 100, OSSZESEN = OSSZESEN + "
     "100 where AZON = (select max(RENDJEGYAZON) from KTORZS where ALKAZON = 901 and BTORZSAZON is not null)",
     "till of desk 1, section 3"},
    // The cash share a split pass's product took turned into bank card: the pass's own parts and
    // every sum by receipt still hold.
    {"PassProductSplitPartMovedToCard",
     "update EFTORZS set FIZMODAZON = 14 where FIZMODAZON = 1 and KTORZSAZON = (select max(K.AZON) from KTORZS K "
     "where K.ALKAZON = 901 and K.BTORZSAZON is not null and exists (select 1 from EFTORZS E where E.KTORZSAZON = "
     "K.AZON and E.FIZMODAZON = 1))",
     "split parts moved between payment modes"},
    {"SplitSaleSaysCashWithItsLines",
     "update BTORZS set FIZMODAZON = 1 where AZON = (select max(AZON) from BTORZS where FIZMODAZON = 9 and "
     "TAGOKAZON <> 1 and ALKAZON = 901)",
     "split sales turned into cash"},
};

INSTANTIATE_TEST_SUITE_P(Spoils, SoakCheckTest, ::testing::ValuesIn(kSpoils),
                         [](const ::testing::TestParamInfo<Spoil>& i) { return std::string(i.param.name); });

}  // namespace
