// The till report reads the day totals (KASSZA_NAPI) its triggers keep. Whatever happens to the
// money rows — sold, changed, archived, deleted in error, restored, a receipt settled, changed
// after, moved, archived — the report says what reading every money row of its days says
// (`kRowByRow`, the reading the totals replaced); another desk's sale counts once it commits,
// however late; two desks summing a day at once lose and double nothing; and the upgrade's
// count of an older database's rows is what the triggers keep.
#include "database/Connection.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QStringList>
#include <atomic>
#include <random>

using testsupport::ProcedureHarness;
using testsupport::Row;
using testsupport::Rows;

namespace {

// Every money row of the period read one by one, as the report did before the totals.
const char* const kRowByRow = R"SQL(
CREATE OR ALTER PROCEDURE SOROK_EGYENKENT (DATUMTOL TIMESTAMP, DATUMIG TIMESTAMP, ALKAZON INTEGER, MIND CHAR(1),
  FIZMOD INTEGER)
RETURNS (SZAKASZ INTEGER, MEGNEV VARCHAR(100), MENNYISEG DOUBLE PRECISION, OSSZEG DOUBLE PRECISION,
  VASMODAZON INTEGER, FIZMODAZON INTEGER)
AS
  DECLARE BLOKK INTEGER;
  DECLARE FIZETVE DOUBLE PRECISION;
  DECLARE SOROK DOUBLE PRECISION;
BEGIN
  FOR SELECT IIF(B.TAGOKAZON = 1, 2, 1), BE.MEGNEV, COALESCE(B.MENNYISEG, 1),
             IIF(B.FIZMODAZON = 5, 0, CAST(IIF(B.FIZMODAZON = 3 AND B.OSSZESRESZLET > 0,
                 COALESCE(B.EBERLETAR, B.BERLETAR), B.BERLETAR) AS DOUBLE PRECISION) * COALESCE(B.MENNYISEG, 1)),
             COALESCE(B.VASMODAZON, 1), B.FIZMODAZON
        FROM (SELECT TAGOKAZON, BERLETEKAZON, MENNYISEG, BERLETAR, EBERLETAR, OSSZESRESZLET, VASMODAZON, FIZMODAZON,
                     ALKAZON, DATUM FROM BTORZS
              UNION ALL
              SELECT TAGOKAZON, BERLETEKAZON, MENNYISEG, BERLETAR, EBERLETAR, OSSZESRESZLET, VASMODAZON, FIZMODAZON,
                     ALKAZON, DATUM FROM BTOROL WHERE COALESCE(HIBAS, 'F') <> 'T') B
        LEFT JOIN BERLETEK BE ON BE.AZON = B.BERLETEKAZON
       WHERE B.DATUM >= :DATUMTOL AND B.DATUM < :DATUMIG AND (:MIND = 'T' OR B.ALKAZON = :ALKAZON)
         AND (:FIZMOD IS NULL OR B.FIZMODAZON = :FIZMOD)
      INTO :SZAKASZ, :MEGNEV, :MENNYISEG, :OSSZEG, :VASMODAZON, :FIZMODAZON DO
    SUSPEND;
  FOR SELECT 3, K.MEGNEV, -KT.MENNYISEG, -CAST(KT.MENNYISEG AS DOUBLE PRECISION) * KT.KAJAAR,
             COALESCE(KT.VASMODAZON, 1), KT.FIZMODAZON
        FROM (SELECT KAJAAZON, MENNYISEG, KAJAAR, VASMODAZON, FIZMODAZON, ALKAZON, DATUM, BEVJEGYAZON,
                     RAKTARAZON2, RENDJEGYAZON FROM KTORZS
              UNION ALL
              SELECT KAJAAZON, MENNYISEG, KAJAAR, VASMODAZON, FIZMODAZON, ALKAZON, DATUM, BEVJEGYAZON,
                     RAKTARAZON2, RENDJEGYAZON FROM KTOROL WHERE COALESCE(HIBAS, 'F') <> 'T') KT
        LEFT JOIN KAJA K ON K.AZON = KT.KAJAAZON
       WHERE KT.DATUM >= :DATUMTOL AND KT.DATUM < :DATUMIG
         AND KT.MENNYISEG < 0 AND KT.BEVJEGYAZON IS NULL AND KT.RAKTARAZON2 IS NULL
         AND KT.RENDJEGYAZON IS NULL AND KT.FIZMODAZON IS NOT NULL
         AND COALESCE(KT.VASMODAZON, 1) NOT IN (5, 7, 8, 9)
         AND (:MIND = 'T' OR KT.ALKAZON = :ALKAZON) AND (:FIZMOD IS NULL OR KT.FIZMODAZON = :FIZMOD)
      INTO :SZAKASZ, :MEGNEV, :MENNYISEG, :OSSZEG, :VASMODAZON, :FIZMODAZON DO
    SUSPEND;
  FOR SELECT AZON, OSSZEG, FIZMODAZON FROM PROC_KASSZA_BLOKKOK(:DATUMTOL, :DATUMIG, :MIND, :ALKAZON)
       WHERE (:FIZMOD IS NULL OR FIZMODAZON = :FIZMOD)
      INTO :BLOKK, :FIZETVE, :FIZMODAZON DO
  BEGIN
    SZAKASZ = 3;
    VASMODAZON = 1;
    SOROK = 0;
    FOR SELECT K.MEGNEV, KM.MENNYISEG, CAST(KM.MENNYISEG AS DOUBLE PRECISION) * KM.KAJAAR
          FROM KMTORZS KM LEFT JOIN KAJA K ON K.AZON = KM.KAJAAZON WHERE KM.RENDJEGYAZON = :BLOKK
        UNION ALL
        SELECT O.MEGNEV, O.MENNYISEG, CAST(O.MENNYISEG AS DOUBLE PRECISION) * O.OSSZEG
          FROM KMOTORZS O JOIN KMTORZS KM ON KM.AZON = O.KMTORZSAZON
         WHERE KM.RENDJEGYAZON = :BLOKK AND O.TEMP = 'F'
        INTO :MEGNEV, :MENNYISEG, :OSSZEG DO
    BEGIN
      SOROK = SOROK + OSSZEG;
      SUSPEND;
    END
    MEGNEV = 'Kedvezmény, kerekítés';
    MENNYISEG = 0;
    OSSZEG = COALESCE(FIZETVE, 0) - SOROK - COALESCE((SELECT ELOLEG FROM RENDJEGY WHERE AZON = :BLOKK),
                                                     (SELECT ELOLEG FROM RENDJEGYT WHERE AZON = :BLOKK), 0);
    IF (OSSZEG <> 0) THEN SUSPEND;
  END
  FOR SELECT 4, COALESCE(T.MEGNEV, 'Tanfolyam'), 1, TB.OSSZEG, 1, TB.FIZMODAZON
        FROM TANFOLYAMBEFIZETES TB
        LEFT JOIN TANFOLYAMTAGOK TT ON TT.AZON = TB.TANFOLYAMTAGOKAZON
        LEFT JOIN TANFOLYAM T ON T.AZON = TT.TANFOLYAMAZON
       WHERE TB.DATUM >= :DATUMTOL AND TB.DATUM < :DATUMIG AND (:MIND = 'T' OR TB.ALKAZON = :ALKAZON)
         AND (:FIZMOD IS NULL OR TB.FIZMODAZON = :FIZMOD)
      INTO :SZAKASZ, :MEGNEV, :MENNYISEG, :OSSZEG, :VASMODAZON, :FIZMODAZON DO
    SUSPEND;
  FOR SELECT CASE T.BEKIFIZMODAZON WHEN 2 THEN 5 WHEN 7 THEN 7 WHEN 5 THEN 8 WHEN 6 THEN 9 ELSE 6 END,
             CASE T.BEKIFIZMODAZON
               WHEN 2 THEN COALESCE(O.NEV, T.EGYEBMEGNEV)
               WHEN 3 THEN 'Tagsági ' || IIF(T.OSSZEG < 0, 'kifizetés', 'befizetés')
               WHEN 4 THEN IIF(T.OSSZEG < 0, 'Hitel felvétel', 'Hitel visszafizetés')
               WHEN 8 THEN 'Előleg'
               WHEN 9 THEN 'Előleg vissza'
               ELSE COALESCE(T.EGYEBMEGNEV, '') END,
             1, T.OSSZEG, IIF(T.OSSZEG < 0, NULL, 1), T.FIZMODAZON
        FROM TTORZS T LEFT JOIN OKTATOK O ON O.AZON = T.OKTATOKAZON
       WHERE T.DATUM >= :DATUMTOL AND T.DATUM < :DATUMIG
         AND NOT (T.BEKIFIZMODAZON = 1 AND T.RENDJEGYAZON IS NOT NULL)
         AND (:MIND = 'T' OR T.ALKAZON = :ALKAZON) AND (:FIZMOD IS NULL OR T.FIZMODAZON = :FIZMOD)
      INTO :SZAKASZ, :MEGNEV, :MENNYISEG, :OSSZEG, :VASMODAZON, :FIZMODAZON DO
    SUSPEND;
  IF (FIZMOD IS NOT NULL AND FIZMOD <> 9) THEN
    FOR SELECT CASE
                 WHEN EF.BTORZSAZON IS NOT NULL THEN IIF(EF.NAPIJEGYES = 'T', 2, 1)
                 WHEN EF.KTORZSAZON IS NOT NULL OR EF.RENDJEGYAZON IS NOT NULL THEN 3
                 WHEN EF.TANFOLYAMBEFIZETESAZON IS NOT NULL THEN 4
                 ELSE 6 END,
               'Vegyes fizetés', 0, EF.OSSZEG, COALESCE(NULLIF(EF.VASMODAZON, 0), 1), EF.FIZMODAZON
          FROM EFTORZS EF
         WHERE EF.DATUM >= :DATUMTOL AND EF.DATUM < :DATUMIG AND EF.FIZMODAZON = :FIZMOD
           AND COALESCE(EF.AKTIV, 'T') = 'T' AND (:MIND = 'T' OR EF.ALKAZON = :ALKAZON)
        INTO :SZAKASZ, :MEGNEV, :MENNYISEG, :OSSZEG, :VASMODAZON, :FIZMODAZON DO
      SUSPEND;
END
)SQL";

// The report's lines as PROC_KASSZA groups and filters them: per section, name, purchase and
// payment mode and sign, the quantity and amount to the money's four places.
QStringList reportLines(ProcedureHarness& h, const QString& procedure, const Row& period) {
    // Runs either procedure with the same parameters and turns its rows into comparable texts.
    // NULL names and modes become '-' and -1, so they group and print like other values. Grouping
    // by sign keeps a sale of 500 and a refund of 500 as two lines where one sum would hide both.
    // Rounding to four places and casting to text keeps floating-point noise out of the
    // comparison, and ordering by all the group columns makes the lists match line by line.
    const Rows rows =
        h.rows(QStringLiteral(
                   "select SZAKASZ as S, coalesce(MEGNEV, '-') as N, coalesce(VASMODAZON, -1) as V, "
                   "coalesce(FIZMODAZON, -1) as P, sign(OSSZEG) as E, "
                   "cast(cast(round(sum(MENNYISEG), 4) as numeric(18,4)) as varchar(24)) as Q, "
                   "cast(cast(round(sum(OSSZEG), 4) as numeric(18,4)) as varchar(24)) as O from %1(:F, :T, :A, :M, :P) "
                   "where OSSZEG is not null group by 1, 2, 3, 4, 5 order by 1, 2, 3, 4, 5")
                   .arg(procedure),
               period);
    QStringList out;
    for (const Row& r : rows) {
        QStringList cells;
        // Cells are read by name in a fixed order, since a `Row` is looked up by column name and
        // doesn't keep the select's order for us.
        for (const char* f : {"S", "N", "V", "P", "E", "Q", "O"}) cells << r.value(QLatin1String(f)).toString();
        out << cells.join(QLatin1String(" | "));
    }
    return out;
}

// A club's days at a desk, made at random but the same each run: every kind of money row, and
// every change the programs (or a hand in the database) make to them.
class MoneyDays {
public:
    // Makes the operators, pass types, products, course and instructor that later steps refer to.
    // Nothing here draws a random number, so the seed alone decides the steps that follow. Rows
    // are added to whatever the database already holds, which lets several seeds run one after
    // another in it.
    MoneyDays(ProcedureHarness& h, QDate first, unsigned seed) : h_(h), first_(first), random_(seed) {
        // Keys of its own: not every table has a generator of its keys.
        for (const char* name : {"Kovács Éva", "Nagy Péter", "Szabó Anna"})
            operators_ << h_.insert("ALK", {{"NEV", name}});
        // The day pass has to stay last: `sellPass` recognises it by `passTypes_.last()` and gives
        // it TAGOKAZON 1, which the report puts in section 2.
        passTypes_ << h_.insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}})
                   << h_.insert("BERLETEK", {{"MEGNEV", "10 alkalmas"}, {"NAPIJEGY", "F"}})
                   << h_.insert("BERLETEK", {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}});
        for (const char* name : {"Kávé", "Szendvics", "Ásványvíz", "Fehérjeszelet"})
            products_ << h_.insert("KAJA", {{"MEGNEV", name}});
        const int course = h_.insert("TANFOLYAM", {{"MEGNEV", "Úszás kezdő"}});
        // The second key has no row of its own here, so a payment made on it finds no course and
        // is reported under the plain name 'Tanfolyam'. The instructors' second key does the same
        // for ledger rows, which then fall back to EGYEBMEGNEV.
        signUps_ << h_.insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", course}}) << 999999;
        instructors_ << h_.insert("OKTATOK", {{"NEV", "Tóth Béla"}}) << 999998;
    }

    // Lets the caller ask for one operator's report as well; without this key the filter by
    // operator could not match these rows.
    int firstOperator() const { return operators_.first(); }

    // Does one of 24 equally likely actions; those with two case labels come up twice as often. An
    // action with nothing to work on returns without a change, so early steps often do nothing
    // until rows have been made. The default, case 23, sums up one of the days, so later changes
    // meet both summed and unsummed totals.
    void step() {
        switch (pick(24)) {
        case 0:
        case 1: sellPass(); break;
        case 2: changeRow("BTORZS", livePasses_); break;
        case 3: movePass(livePasses_, archivedPasses_, "BTORZS", "BTOROL"); break;
        case 4: movePass(archivedPasses_, livePasses_, "BTOROL", "BTORZS"); break;
        case 5: remove("BTOROL", archivedPasses_); break;
        case 6: sellProduct(); break;
        case 7: changeRow("KTORZS", liveLines_); break;
        case 8: archiveProductLine(); break;
        case 9: newReceipt(); break;
        case 10:
        case 11: addLine(); break;
        case 12: addOption(); break;
        case 13:
        case 14: settle(); break;
        case 15: changeReceiptItem(); break;
        case 16: changeReceipt(); break;
        case 17: archiveReceipt(); break;
        case 18: payCourse(); break;
        case 19: ledger(); break;
        case 20: splitPart(); break;
        case 21: changeOther(); break;
        case 22: rename(); break;
        default: h_.call("PROC_KASSZA_NAPI_TOMORIT", {{"NAP", day()}});
        }
    }

private:
    // Gives 0 to n - 1, and n must be at least 1. The generator's numbers are fixed by the C++
    // standard but the distribution's are not, so a seed repeats its steps with the same standard
    // library and may give others with another.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T>
    T oneOf(const QList<T>& list) {
        // The list must not be empty: `pick(0)` would ask for a range from 0 to -1. Callers check
        // first or pass a list known to have entries. A value written more than once in the list
        // is drawn more often.
        return list.at(pick(int(list.size())));
    }
    // Returns NULL once in `oneIn` draws on average, otherwise `v`. The caller's value is worked
    // out either way, so its own random numbers are used up even when NULL is returned.
    QVariant maybe(const QVariant& v, int oneIn = 8) { return pick(oneIn) == 0 ? QVariant() : v; }
    // One of three days starting with `first_`, the same three that `periods` covers, so that no
    // dated row falls outside every comparison.
    QDate day() { return first_.addDays(pick(3)); }
    QDateTime when() { return QDateTime(day(), QTime(pick(24), pick(60))); }
    // Mode 1 has three of the nine chances. Modes 3, 5 and 9 are among the rest because the report
    // treats them apart: 5 makes a pass count as 0, 3 can switch it to EBERLETAR, and a filter on
    // 9 leaves out the split parts. NULL is a row without a mode.
    QVariant mode() { return oneOf<QVariant>({1, 1, 1, 2, 3, 5, 9, 14, QVariant()}); }
    QVariant op() { return oneOf<QVariant>({operators_[0], operators_[0], operators_[1], operators_[2], QVariant()}); }

    // Each field is varied over the values that the report tells apart. With FIZMODAZON 3 and
    // OSSZESRESZLET 3 the amount comes from EBERLETAR, or from BERLETAR if that is NULL; with
    // OSSZESRESZLET 0 or NULL it is BERLETAR. A NULL quantity counts as 1 and a NULL VASMODAZON as
    // 1.
    void sellPass() {
        const int type = oneOf(passTypes_);
        // Members 5 to 9 need no TAGOK row for this: the report looks only at whether TAGOKAZON is
        // 1.
        livePasses_ << h_.insert("BTORZS", {{"AZON", ++key_},
                                            {"BERLETEKAZON", type},
                                            {"TAGOKAZON", type == passTypes_.last() ? 1 : 5 + pick(5)},
                                            {"FIZMODAZON", mode()},
                                            {"BERLETAR", maybe(1000 * (1 + pick(20)))},
                                            {"EBERLETAR", maybe(500 * (1 + pick(10)), 2)},
                                            {"OSSZESRESZLET", oneOf<QVariant>({0, 0, 3, QVariant()})},
                                            {"MENNYISEG", oneOf<QVariant>({1, 1, 2, QVariant()})},
                                            {"VASMODAZON", oneOf<QVariant>({1, 1, 2, QVariant()})},
                                            {"ALKAZON", op()},
                                            {"DATUM", maybe(when(), 20)}});
    }
    // A sale has a negative quantity, and the report turns the sign: -2 at 450 is reported as 2
    // pieces and 900. Some rows are made to be left out: the quantity 4, VASMODAZON 5 or 8, and
    // those with BEVJEGYAZON, RAKTARAZON2 or RENDJEGYAZON set. The totals must skip them as the
    // row-by-row reading does.
    void sellProduct() {
        liveLines_ << h_.insert("KTORZS", {{"AZON", ++key_},
                                           {"KAJAAZON", oneOf(products_)},
                                           {"MENNYISEG", oneOf<QVariant>({-1, -1, -2, -3, 4})},
                                           {"KAJAAR", maybe(50 * (1 + pick(20)), 20)},
                                           {"FIZMODAZON", mode()},
                                           {"VASMODAZON", oneOf<QVariant>({1, 1, 2, 5, 8, QVariant()})},
                                           {"BEVJEGYAZON", pick(10) == 0 ? QVariant(1) : QVariant()},
                                           {"RAKTARAZON2", pick(12) == 0 ? QVariant(1) : QVariant()},
                                           {"RENDJEGYAZON", pick(12) == 0 ? QVariant(2) : QVariant()},
                                           {"ALKAZON", op()},
                                           {"DATUM", when()}});
    }
    // A field the report reads changed by hand.
    void changeRow(const QString& table, const QList<int>& keys) {
        // The key stays in its list, so one row may be changed several times. Without this return,
        // `oneOf` below would draw from an empty list.
        if (keys.isEmpty()) return;
        const bool pass = table == QLatin1String("BTORZS") || table == QLatin1String("BTOROL");
        // The two tables share most fields but not the price, nor the field that moves a row
        // within the report or out of it: TAGOKAZON picks a pass's section, and a RENDJEGYAZON
        // takes a product line out.
        const QStringList fields =
            pass ? QStringList{"BERLETAR", "FIZMODAZON", "DATUM", "ALKAZON", "MENNYISEG", "TAGOKAZON", "VASMODAZON"}
                 : QStringList{"KAJAAR", "FIZMODAZON", "DATUM", "ALKAZON", "MENNYISEG", "VASMODAZON", "RENDJEGYAZON"};
        const QString field = oneOf(fields);
        QVariant v;
        // The value has to suit the field as well as the table: a quantity is 1 to 3 for a pass
        // and -1 to -3 for a product line, so a changed line is still a sale. Fields not named
        // here are prices, set to 100 to 5000.
        if (field == QLatin1String("DATUM"))
            v = when();
        else if (field == QLatin1String("FIZMODAZON"))
            v = mode();
        else if (field == QLatin1String("ALKAZON"))
            v = op();
        else if (field == QLatin1String("MENNYISEG"))
            v = pass ? QVariant(1 + pick(3)) : QVariant(-1 - pick(3));
        else if (field == QLatin1String("TAGOKAZON"))
            v = oneOf<QVariant>({1, 7});
        else if (field == QLatin1String("VASMODAZON"))
            v = oneOf<QVariant>({1, 2, 7, QVariant()});
        else if (field == QLatin1String("RENDJEGYAZON"))
            v = maybe(2, 2);
        else
            v = 100 * (1 + pick(50));
        // Table and field names can't be bound as parameters, so they are put into the text; the
        // value and the key are bound.
        h_.exec(QStringLiteral("update %1 set %2 = :V where AZON = :A").arg(table, field),
                {{"V", v}, {"A", oneOf(keys)}});
    }
    // Archived (expired, or deleted as sold in error) and put back, as the programs move passes.
    void movePass(QList<int>& from, QList<int>& to, const char* fromTable, const char* toTable) {
        // `takeAt` removes the key from the list it came from before it is added to the other, so
        // a pass is in one list at a time and later steps look for it in the right table.
        if (from.isEmpty()) return;
        const int key = from.takeAt(pick(int(from.size())));
        // The key and the fields that the report reads. A field missing here would be NULL after
        // the move, and the two readings would no longer be tested on the same pass.
        const QString columns = QStringLiteral(
            "AZON, TAGOKAZON, BERLETEKAZON, MENNYISEG, BERLETAR, EBERLETAR, OSSZESRESZLET, VASMODAZON, FIZMODAZON, "
            "ALKAZON, DATUM");
        // An archived pass gets a HIBAS of 'F', 'T' or NULL. The report leaves out 'T' and reads
        // NULL as 'F', so about half of these moves take the pass out of the report. Putting one
        // back drops the mark, and it counts again.
        if (QLatin1String(toTable) == QLatin1String("BTOROL"))
            h_.exec(
                QStringLiteral("insert into BTOROL (%1, HIBAS) select %1, :H from BTORZS where AZON = :A").arg(columns),
                {{"A", key}, {"H", oneOf<QVariant>({"F", "T", "T", QVariant()})}});
        else
            h_.exec(QStringLiteral("insert into BTORZS (%1) select %1 from BTOROL where AZON = :A").arg(columns),
                    {{"A", key}});
        // Deleting comes last, because the insert above selects from this very row. For a moment
        // the pass is in both tables, and the totals have to come out right after both statements.
        h_.exec(QStringLiteral("delete from %1 where AZON = :A").arg(QLatin1String(fromTable)), {{"A", key}});
        to << key;
    }
    // Also takes the key out of the list, so that no later step tries to change a row that is
    // gone.
    void remove(const QString& table, QList<int>& keys) {
        if (keys.isEmpty()) return;
        h_.exec(QStringLiteral("delete from %1 where AZON = :A").arg(table),
                {{"A", keys.takeAt(pick(int(keys.size())))}});
    }
    void archiveProductLine() {
        if (liveLines_.isEmpty()) return;
        const int key = liveLines_.takeAt(pick(int(liveLines_.size())));
        // One line in four is deleted outright, without a copy in the archive; its money must
        // leave the report. The others are moved.
        if (pick(4) == 0) {
            h_.exec(QStringLiteral("delete from KTORZS where AZON = :A"), {{"A", key}});
            return;
        }
        const QString columns = QStringLiteral(
            "AZON, KAJAAZON, MENNYISEG, KAJAAR, VASMODAZON, FIZMODAZON, ALKAZON, DATUM, BEVJEGYAZON, RAKTARAZON2, "
            "RENDJEGYAZON");
        h_.exec(QStringLiteral("insert into KTOROL (%1, HIBAS) select %1, :H from KTORZS where AZON = :A").arg(columns),
                {{"A", key}, {"H", oneOf<QVariant>({"F", "T", QVariant()})}});
        h_.exec(QStringLiteral("delete from KTORZS where AZON = :A"), {{"A", key}});
        archivedLines_ << key;
        // A third of the moved lines are marked as errors only once they are in the archive, so
        // the totals must follow an update there, not just the insert and the delete. Marking a
        // line that already had 'T' must change nothing.
        if (pick(3) == 0) h_.exec(QStringLiteral("update KTOROL set HIBAS = 'T' where AZON = :A"), {{"A", key}});
    }

    // Starts open, without a payment date, payable or lines. `addLine`, `addOption` and `settle`
    // fill these in later and in random order, so a receipt can be settled before it has a line.
    void newReceipt() {
        receipts_ << h_.insert(
            "RENDJEGY", {{"AZON", ++key_}, {"AKTIV", "T"}, {"HIBAS", "F"}, {"ALKAZON", op()}, {"EGYSEGAZON", 1}});
    }
    // The receipt is drawn from all those not archived, settled ones included. A line added after
    // payment changes the receipt's discount: the payable stays and the sum of the lines grows.
    void addLine() {
        if (receipts_.isEmpty()) return;
        // Whole prices: the old reading's discount of a receipt was exact only for them.
        lines_ << h_.insert("KMTORZS", {{"AZON", ++key_},
                                        {"KAJAAZON", oneOf(products_)},
                                        {"MENNYISEG", 1 + pick(3)},
                                        {"KAJAAR", 100 * (1 + pick(9))},
                                        {"RENDJEGYAZON", oneOf(receipts_)}});
    }
    // The report counts an option just when TEMP is 'F', so those with 'T' or NULL must add
    // nothing. Prices run from 0 to 200 in fifties. The line may belong to a receipt that has been
    // archived since, because `lines_` keeps such lines.
    void addOption() {
        if (lines_.isEmpty()) return;
        options_ << h_.insert("KMOTORZS", {{"AZON", ++key_},
                                           {"KMTORZSAZON", oneOf(lines_)},
                                           {"MEGNEV", oneOf<QVariant>({"Extra sajt", "Tej", "Elvitel"})},
                                           {"MENNYISEG", 1 + pick(2)},
                                           {"OSSZEG", 50 * pick(5)},
                                           {"TEMP", oneOf<QVariant>({"F", "F", "T", QVariant()})}});
    }
    // Paid: its payable its lines give or take a discount, a paid order's deposit aside.
    void settle() {
        // A receipt stays in `receipts_` after it is settled, so it can be settled again with
        // another date, operator, mode or payable. The totals must then give up the old figures
        // and take the new.
        if (receipts_.isEmpty()) return;
        const int key = oneOf(receipts_);
        // Sums the lines without their options, so the options' price ends up in the discount.
        // Lines of 900 with an option of 50 and a payable of 895 leave 895 - 950 = -55. A deposit
        // of -500 is subtracted too, which makes it 445. Without lines the sum is 0, not NULL.
        const QVariant lines =
            h_.value(QStringLiteral("select coalesce(sum(MENNYISEG * KAJAAR), 0) from KMTORZS where RENDJEGYAZON = :R"),
                     {{"R", key}});
        h_.exec(QStringLiteral("update RENDJEGY set AKTIV = 'F', FIZDATUM = :D, ALKFIZ = :O, FIZMODAZON = :M, "
                               "OSSZEG = :S, ELOLEG = :E where AZON = :R"),
                {{"R", key},
                 {"D", maybe(when(), 15)},
                 {"O", op()},
                 {"M", mode()},
                 {"S", lines.toInt() - oneOf<int>({0, 0, 0, 5, 100, -3})},
                 {"E", oneOf<QVariant>({0, 0, -500, QVariant()})}});
    }
    // A paid receipt's line or option changed, moved to another receipt or deleted.
    void changeReceiptItem() {
        // Works on any line, whether its receipt is open, settled or archived. Options are checked
        // case by case, since lines can exist without them.
        if (lines_.isEmpty() || receipts_.isEmpty()) return;
        switch (pick(7)) {
        case 0:
            h_.exec(QStringLiteral("update KMTORZS set MENNYISEG = :M where AZON = :A"),
                    {{"A", oneOf(lines_)}, {"M", 1 + pick(4)}});
            break;
        case 1:
            h_.exec(QStringLiteral("update KMTORZS set KAJAAR = :P, KAJAAZON = :K where AZON = :A"),
                    {{"A", oneOf(lines_)}, {"P", 100 * (1 + pick(9))}, {"K", oneOf(products_)}});
            break;
        // The line takes its options along, as they refer to the line and not to the receipt, so
        // both receipts' discounts change. The draw may also hit the receipt it is already on,
        // which must change nothing.
        case 2:
            h_.exec(QStringLiteral("update KMTORZS set RENDJEGYAZON = :R where AZON = :A"),
                    {{"A", oneOf(lines_)}, {"R", oneOf(receipts_)}});
            break;
        // The deleted line's options stay in KMOTORZS and in `options_`. The report reaches
        // options through their line, so they no longer count, and later changes to them must not
        // bring them back.
        case 3: remove(QStringLiteral("KMTORZS"), lines_); break;
        case 4:
            if (!options_.isEmpty())
                h_.exec(QStringLiteral("update KMOTORZS set OSSZEG = :O, TEMP = :T where AZON = :A"),
                        {{"A", oneOf(options_)}, {"O", 50 * pick(5)}, {"T", oneOf<QVariant>({"F", "T"})}});
            break;
        case 5:
            if (!options_.isEmpty() && !lines_.isEmpty())
                h_.exec(QStringLiteral("update KMOTORZS set KMTORZSAZON = :L where AZON = :A"),
                        {{"A", oneOf(options_)}, {"L", oneOf(lines_)}});
            break;
        default: remove(QStringLiteral("KMOTORZS"), options_);
        }
    }
    // Deleted as sold in error, opened again, paid otherwise, or deleted.
    void changeReceipt() {
        // Each case changes the receipt's own row and leaves its lines alone. Its key stays in
        // `receipts_` except when it is deleted, so a receipt opened again here can be settled
        // once more.
        if (receipts_.isEmpty()) return;
        const int key = oneOf(receipts_);
        switch (pick(5)) {
        case 0: h_.exec(QStringLiteral("update RENDJEGY set HIBAS = 'T' where AZON = :R"), {{"R", key}}); break;
        case 1: h_.exec(QStringLiteral("update RENDJEGY set AKTIV = 'T' where AZON = :R"), {{"R", key}}); break;
        case 2:
            h_.exec(QStringLiteral("update RENDJEGY set FIZMODAZON = :M, FIZDATUM = :D where AZON = :R"),
                    {{"R", key}, {"M", mode()}, {"D", when()}});
            break;
        // Just the payable moves, so the items stay as reported and the discount grows by 7. On a
        // receipt that has no payable yet the sum stays NULL.
        case 3: h_.exec(QStringLiteral("update RENDJEGY set OSSZEG = OSSZEG + 7 where AZON = :R"), {{"R", key}}); break;
        // `remove` draws a receipt itself, not necessarily `key`. The lines of the deleted receipt
        // stay behind in KMTORZS.
        default: remove(QStringLiteral("RENDJEGY"), receipts_);
        }
    }
    // To the archive, its lines staying where they are.
    void archiveReceipt() {
        // Takes open receipts as well as settled ones. The lines' keys stay in `lines_`, so later
        // steps go on changing the lines of an archived receipt, and its discount has to follow
        // there too.
        if (receipts_.isEmpty()) return;
        const int key = receipts_.takeAt(pick(int(receipts_.size())));
        // ELOLEG is among the columns because the report takes the deposit from RENDJEGYT once the
        // receipt is no longer in RENDJEGY; without it the discount would change by the move
        // alone.
        const QString columns = QStringLiteral(
            "AZON, OSSZEG, OSSZESEN, KEDV, FIZMODAZON, AKTIV, HIBAS, FIZDATUM, ALKFIZ, ALKAZON, EGYSEGAZON, ELOLEG");
        h_.exec(QStringLiteral("insert into RENDJEGYT (%1) select %1 from RENDJEGY where AZON = :R").arg(columns),
                {{"R", key}});
        h_.exec(QStringLiteral("delete from RENDJEGY where AZON = :R"), {{"R", key}});
        archivedReceipts_ << key;
    }

    // About one payment in twenty has no amount. `reportLines` leaves out rows whose amount is
    // NULL, so such a payment must not show up as a line of zero.
    void payCourse() {
        courses_ << h_.insert("TANFOLYAMBEFIZETES", {{"AZON", ++key_},
                                                     {"TANFOLYAMTAGOKAZON", oneOf(signUps_)},
                                                     {"OSSZEG", maybe(2000 * (1 + pick(5)), 20)},
                                                     {"FIZMODAZON", mode()},
                                                     {"ALKAZON", op()},
                                                     {"DATUM", when()}});
    }
    // `kind` decides the section: 2 goes to 5, 7 to 7, 5 to 8, 6 to 9 and the rest to 6. A row of
    // kind 1 that names a receipt is left out of the report. The instructor is set for kind 2
    // alone, the one kind whose report line is named after him. The sign matters as well: with
    // kinds 3 and 4 it changes the line's name.
    void ledger() {
        const int kind = 1 + pick(9);
        ledger_ << h_.insert("TTORZS", {{"AZON", ++key_},
                                        {"BEKIFIZMODAZON", kind},
                                        {"RENDJEGYAZON", pick(4) == 0 ? QVariant(2) : QVariant()},
                                        {"OKTATOKAZON", kind == 2 ? QVariant(oneOf(instructors_)) : QVariant()},
                                        {"EGYEBMEGNEV", oneOf<QVariant>({"Posta", "Takarítás", QVariant()})},
                                        {"OSSZEG", (pick(2) ? 1 : -1) * 500 * (1 + pick(10))},
                                        {"FIZMODAZON", mode()},
                                        {"ALKAZON", op()},
                                        {"DATUM", when()}});
    }
    // `of` chooses what was paid in parts, and so the section: a pass gives 1 or 2 depending on
    // NAPIJEGYES, a product line or a receipt 3, a course 4, and 4 here, with no key set, gives 6.
    // These rows show up only in a report for a single mode other than 9. VASMODAZON 0 and NULL
    // both read as 1, and a NULL AKTIV as 'T'.
    void splitPart() {
        const int of = pick(5);
        parts_ << h_.insert("EFTORZS", {{"AZON", ++key_},
                                        {"BTORZSAZON", of == 0 ? QVariant(1) : QVariant()},
                                        {"KTORZSAZON", of == 1 ? QVariant(1) : QVariant()},
                                        {"RENDJEGYAZON", of == 2 ? QVariant(3) : QVariant()},
                                        {"TANFOLYAMBEFIZETESAZON", of == 3 ? QVariant(1) : QVariant()},
                                        {"NAPIJEGYES", oneOf<QVariant>({"T", "F", QVariant()})},
                                        {"VASMODAZON", oneOf<QVariant>({0, 1, 2, QVariant()})},
                                        {"FIZMODAZON", oneOf<QVariant>({1, 2, 14, QVariant()})},
                                        {"OSSZEG", 1000 * (1 + pick(5))},
                                        {"AKTIV", oneOf<QVariant>({"T", "T", "F", QVariant()})},
                                        {"ALKAZON", op()},
                                        {"DATUM", when()}});
    }
    // Changes or deletes a course payment, a ledger row or a split part. The updates check for an
    // empty list themselves, as `oneOf` needs an entry; the deletions leave that to `remove`.
    void changeOther() {
        switch (pick(6)) {
        case 0:
            // Half the time the amount changes, otherwise the date. `:D` is passed in both cases,
            // though one of the two texts has no use for it.
            if (!courses_.isEmpty())
                h_.exec(QStringLiteral("update TANFOLYAMBEFIZETES set %1 where AZON = :A")
                            .arg(pick(2) ? QStringLiteral("OSSZEG = OSSZEG + 500") : QStringLiteral("DATUM = :D")),
                        {{"A", oneOf(courses_)}, {"D", when()}});
            break;
        case 1: remove(QStringLiteral("TANFOLYAMBEFIZETES"), courses_); break;
        case 2:
            // Turning the sign and drawing a new kind together can move the row to another
            // section, another name and the other sign group at once, so the old line must be
            // given up in full.
            if (!ledger_.isEmpty())
                h_.exec(QStringLiteral("update TTORZS set OSSZEG = -OSSZEG, BEKIFIZMODAZON = :K where AZON = :A"),
                        {{"A", oneOf(ledger_)}, {"K", 1 + pick(9)}});
            break;
        case 3: remove(QStringLiteral("TTORZS"), ledger_); break;
        case 4:
            if (!parts_.isEmpty())
                h_.exec(QStringLiteral("update EFTORZS set AKTIV = :V, FIZMODAZON = :M where AZON = :A"),
                        {{"A", oneOf(parts_)}, {"V", oneOf<QVariant>({"T", "F"})}, {"M", oneOf<QVariant>({1, 14})}});
            break;
        default: remove(QStringLiteral("EFTORZS"), parts_);
        }
    }
    // The report names items as they are named now.
    void rename() {
        // A star is added to a name already used by earlier sales. Those must appear under the new
        // name as well, so a total that kept the name of the time of sale would differ from the
        // row-by-row reading.
        switch (pick(3)) {
        case 0:
            h_.exec(QStringLiteral("update KAJA set MEGNEV = MEGNEV || '*' where AZON = :A"),
                    {{"A", oneOf(products_)}});
            break;
        case 1:
            h_.exec(QStringLiteral("update BERLETEK set MEGNEV = MEGNEV || '*' where AZON = :A"),
                    {{"A", oneOf(passTypes_)}});
            break;
        default:
            // Renames the first instructor because the second key has no row to rename.
            h_.exec(QStringLiteral("update OKTATOK set NEV = NEV || '*' where AZON = :A"),
                    {{"A", instructors_.first()}});
        }
    }

    ProcedureHarness& h_;
    // Several `MoneyDays` can fill one database in turn, so the keys must go on from the last one.
    // A counter for each object would start over and repeat keys. The other tests number their own
    // rows from 700000 and 900000.
    static inline int key_ = 500000;  // one series for every day made in the program
    QDate first_;
    std::mt19937 random_;
    // Keys that are only referred to and renamed, never deleted, so drawing from these lists needs
    // no check for emptiness.
    QList<int> operators_, passTypes_, products_, signUps_, instructors_;
    // A pass is in one of the two pass lists, or in neither once it is deleted for good.
    QList<int> livePasses_, archivedPasses_, liveLines_, archivedLines_;
    QList<int> receipts_, archivedReceipts_, lines_, options_, courses_, ledger_, parts_;
};

// The periods and filters the till window and its queries ask for.
QList<Row> periods(QDate first, int op) {
    // `days` counts from `from`, and the end is the midnight after the last day, because the
    // report takes dates from F up to but not including T. With `all` set to 'T' the operator is
    // ignored, and a null `mode` asks for every mode.
    auto period = [&](int from, int days, const char* all, const QVariant& mode) {
        return Row{{"F", QDateTime(first.addDays(from), QTime(0, 0))},
                   {"T", QDateTime(first.addDays(from + days), QTime(0, 0))},
                   {"A", op},
                   {"M", all},
                   {"P", mode}};
    };
    // Chosen so that each filter is met: all three days unfiltered, one operator's single day with
    // and without a mode, mode 14, which takes in split parts, mode 9, which leaves them out, and
    // mode 3, whose passes may count by EBERLETAR.
    return {period(0, 3, "T", {}), period(0, 1, "F", {}), period(1, 1, "F", 1),
            period(0, 3, "T", 14), period(1, 2, "F", 9),  period(2, 1, "T", 3)};
}

// A failed ASSERT returns from this function but not from the test that called it, so callers that
// go on in a loop have to look at `HasFatalFailure` themselves. The first difference stops the
// remaining periods.
void expectSameReport(ProcedureHarness& h, QDate first, int op, const QString& when) {
    for (const Row& p : periods(first, op))
        ASSERT_EQ(reportLines(h, QStringLiteral("PROC_KASSZA_SOROK"), p),
                  reportLines(h, QStringLiteral("SOROK_EGYENKENT"), p))
            << when.toStdString() << ", period from " << p["F"].toString().toStdString() << " mode "
            << p["P"].toString().toStdString() << " all " << p["M"].toString().toStdString();
}

class TillDayTotalsTest : public ProcedureTest {
protected:
    // Adds the row-by-row procedure to the test's own database, next to the one under test. The
    // days begin yesterday, so the three of them take in today and tomorrow.
    void SetUp() override {
        ProcedureTest::SetUp();
        ddl(QString::fromUtf8(kRowByRow));
        first = today().addDays(-1);
    }
    // Reads through the given desk's connection, so the answer holds what that desk can see, its
    // own uncommitted sales included. Operator 0 has no effect beside 'T'; mode 1 is what
    // `cashPass` sells with. The cast gives a text with two places, such as "1000.00".
    QString cashToday(ProcedureHarness& desk) {
        return desk
            .value(QStringLiteral("select cast(cast(coalesce(sum(OSSZEG), 0) as numeric(18,2)) as varchar(30)) from "
                                  "PROC_KASSZA_SOROK(:F, :T, 0, 'T', 1)"),
                   {{"F", todayAt(0)}, {"T", QDateTime(today().addDays(1), QTime(0, 0))}})
            .toString();
    }
    // A pass sold for cash today; passes have no key generator, so the test numbers them.
    Row cashPass(int price) const {
        // Static, so that passes sold through different connections never share a key, and atomic,
        // because one test calls this from a second thread.
        static std::atomic<int> key{700000};
        return {{"AZON", ++key},  {"BERLETEKAZON", 1}, {"TAGOKAZON", 5}, {"FIZMODAZON", 1},     {"BERLETAR", price},
                {"MENNYISEG", 1}, {"VASMODAZON", 1},   {"ALKAZON", 1},   {"DATUM", todayAt(10)}};
    }
    QDate first;
};

TEST_F(TillDayTotalsTest, TheReportSaysWhatEveryMoneyRowOfItsDaysSaysWhateverHappensToThem) {
    // The rows of one seed stay in the database when the next begins, so later seeds are compared
    // on top of the earlier ones' rows.
    for (const unsigned seed : {20261217u, 7u, 1999u, 31337u}) {
        MoneyDays days(harness(), first, seed);
        for (int i = 1; i <= 1000; ++i) {
            days.step();
            // Comparing after every step would be slow, as each comparison runs both procedures
            // for six periods. With one in every hundred steps, a difference is narrowed down to
            // the hundred steps before the one in the message.
            if (i % 100 == 0)
                expectSameReport(harness(), first, days.firstOperator(),
                                 QStringLiteral("seed %1, step %2").arg(seed).arg(i));
            // Without this the loops would run on after a difference and repeat it at each later
            // comparison.
            if (HasFatalFailure()) return;
        }
    }
    // Sums up each of the three days, so that the count below can ask for a single row per report
    // line; before this, rows not yet summed may share a line.
    for (int d = 0; d < 3; ++d) call("PROC_KASSZA_NAPI_TOMORIT", {{"NAP", first.addDays(d)}});
    EXPECT_EQ(count("KASSZA_NAPI"),
              value("select count(*) from (select distinct NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, "
                    "VASMODAZON, FIZMODAZON, RESZ, ELOJEL from KASSZA_NAPI)")
                  .toInt())
        << "summed up, one row a day's report line";
    // Summing up may change how many rows there are but not what the report says.
    expectSameReport(harness(), first, 1, QStringLiteral("summed up"));
}

// Each field the report reads, changed alone on a sold pass or product line, live or archived:
// the random days change one of them too seldom to show a field the triggers overlook.
TEST_F(TillDayTotalsTest, EachFieldTheReportReadsChangedAloneOnASoldRow) {
    const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
    const int tea = insert("KAJA", {{"MEGNEV", "Tea"}});
    const int monthly = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}});
    const int sauna = insert("BERLETEK", {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}});
    const int other = insert("ALK", {{"NEV", "Nagy Péter"}});
    const QDateTime morning(first, QTime(9, 0));
    const QDateTime nextDay(first.addDays(1), QTime(11, 0));
    // One field and its new value; `QVariant()` sets it to NULL.
    struct Change {
        const char* field;
        QVariant value;
    };
    // Each change applies to a fresh row that starts as one coffee at 450, mode 1, operator 1,
    // yesterday morning. Some move the money: DATUM to the next day, FIZMODAZON to mode 14,
    // KAJAAZON to tea. RENDJEGYAZON, BEVJEGYAZON and RAKTARAZON2 take the row out of the report,
    // so its 450 must be given back.
    const QList<Change> lineChanges = {{"KAJAAR", 999},   {"MENNYISEG", -3},   {"FIZMODAZON", 14},
                                       {"VASMODAZON", 2}, {"ALKAZON", other},  {"DATUM", nextDay},
                                       {"KAJAAZON", tea}, {"RENDJEGYAZON", 2}, {"KAJAAR", QVariant()},
                                       {"FIZMODAZON", 9}, {"BEVJEGYAZON", 1},  {"RAKTARAZON2", 1}};
    // TAGOKAZON 1 moves the pass from section 1 to section 2. Setting EBERLETAR alone must change
    // nothing, because it counts only with mode 3 and an OSSZESRESZLET above 0.
    const QList<Change> passChanges = {{"BERLETAR", 7777}, {"MENNYISEG", 2},        {"FIZMODAZON", 14},
                                       {"VASMODAZON", 2},  {"ALKAZON", other},      {"DATUM", nextDay},
                                       {"TAGOKAZON", 1},   {"BERLETEKAZON", sauna}, {"BERLETAR", QVariant()},
                                       {"FIZMODAZON", 3},  {"EBERLETAR", 500}};
    // `changes` is a reference to one of the two lists above, which outlive the loop; a list made
    // on the spot would be gone by the time it is read.
    struct Sold {
        const char* table;
        Row row;
        const QList<Change>& changes;
    };
    // HIBAS is not set in either row. The report reads a NULL there as 'F', so the same rows count
    // when they are inserted straight into the archives.
    const Row line{{"KAJAAZON", coffee}, {"MENNYISEG", -1}, {"KAJAAR", 450},   {"FIZMODAZON", 1},
                   {"VASMODAZON", 1},    {"ALKAZON", 1},    {"DATUM", morning}};
    const Row pass{{"BERLETEKAZON", monthly}, {"TAGOKAZON", 5},  {"FIZMODAZON", 1}, {"BERLETAR", 12000},
                   {"MENNYISEG", 1},          {"VASMODAZON", 1}, {"ALKAZON", 1},    {"DATUM", morning}};
    int key = 900000;
    for (const Sold& sold : {Sold{"KTORZS", line, lineChanges}, Sold{"KTOROL", line, lineChanges},
                             Sold{"BTORZS", pass, passChanges}, Sold{"BTOROL", pass, passChanges}})
        for (const Change& c : sold.changes) {
            // The changed rows stay, so each comparison also covers the ones before it. As they
            // agreed a moment ago, a difference comes from the change named in the message.
            Row values = sold.row;
            values.insert(QStringLiteral("AZON"), ++key);
            const int row = insert(sold.table, values);
            exec(QStringLiteral("update %1 set %2 = :V where AZON = :A").arg(sold.table, c.field),
                 {{"V", c.value}, {"A", row}});
            expectSameReport(harness(), first, 1,
                             QStringLiteral("%1.%2 set to %3").arg(sold.table, c.field, c.value.toString()));
            if (HasFatalFailure()) return;
        }
}

// Paid receipts whose lines and options change after: each receipt's discount is what its
// payable differs from what is on it now.
TEST_F(TillDayTotalsTest, APaidReceiptsLinesAndOptionsChangedMovedAndDeleted) {
    const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
    // Inserts the receipt open and settles it by an update, with no line on it yet. The key comes
    // from the hour, 8009 and 8010 here, so two receipts in this test can't share an hour.
    auto paid = [&](int payable, int hour) {
        const int r = insert("RENDJEGY", {{"AZON", 8000 + hour}, {"AKTIV", "T"}, {"HIBAS", "F"}, {"ALKAZON", 1}});
        exec(
            "update RENDJEGY set AKTIV = 'F', FIZDATUM = :D, ALKFIZ = 1, FIZMODAZON = 1, OSSZEG = :S "
            "where AZON = :R",
            {{"R", r}, {"D", todayAt(hour)}, {"S", payable}});
        return r;
    };
    const int first = paid(1000, 9);
    const int second = paid(500, 10);
    // With the two options below, the first receipt holds 2 x 400 + 150 + 2 x 20 = 990 against a
    // payable of 1000, a difference of 10. The second holds 300 against 500, a difference of 200.
    const int line =
        insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 2}, {"KAJAAR", 400}, {"RENDJEGYAZON", first}});
    const int option = insert(
        "KMOTORZS", {{"KMTORZSAZON", line}, {"MEGNEV", "Tej"}, {"MENNYISEG", 1}, {"OSSZEG", 150}, {"TEMP", "F"}});
    insert("KMOTORZS", {{"KMTORZSAZON", line}, {"MEGNEV", "Cukor"}, {"MENNYISEG", 2}, {"OSSZEG", 20}, {"TEMP", "F"}});
    const int other =
        insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 1}, {"KAJAAR", 300}, {"RENDJEGYAZON", second}});
    // The steps build on each other, so their order matters. After the first, the second receipt
    // holds 300 + 990 = 1290, a discount of -790, and the first holds nothing, so its whole 1000
    // is the difference. With the option at 90 the -790 becomes -730, and without the option -640.
    // Moving the option to the other line of the same receipt leaves the discount alone, but when
    // the line goes back, the option stays with the second receipt.
    const QStringList steps = {
        "update KMTORZS set RENDJEGYAZON = :S where AZON = :L",  // the line moves with its options
        "update KMOTORZS set OSSZEG = 90 where AZON = :O",       // an option's price
        "update KMOTORZS set TEMP = 'T' where AZON = :O",        // an option made temporary
        "update KMOTORZS set KMTORZSAZON = :X where AZON = :O",  // an option to another line
        "update KMTORZS set RENDJEGYAZON = :F where AZON = :L",  // back
        "delete from KMOTORZS where AZON = :O",                  // an option deleted
        "update KMTORZS set MENNYISEG = 3 where AZON = :L",      // a quantity
        "delete from KMTORZS where AZON = :L",                   // a line deleted, its option left
    };
    // The day is spelled out because the local `first`, a receipt's key, hides the fixture's date
    // of the same name.
    expectSameReport(harness(), today().addDays(-1), 1, QStringLiteral("paid"));
    for (const QString& step : steps) {
        // All five keys are passed to every step, though each text names only some of them.
        exec(step, {{"F", first}, {"S", second}, {"L", line}, {"O", option}, {"X", other}});
        expectSameReport(harness(), today().addDays(-1), 1, step);
        // Makes the option permanent again after its step, so that the next ones move and delete
        // an option that counts.
        if (step.contains(QLatin1String("TEMP")))
            exec("update KMOTORZS set TEMP = 'F' where AZON = :O", {{"O", option}});
    }
}

// The day's archiving moves paid receipts of earlier days whole: their lines count as they did,
// and the move adds no row to the totals; one already in the archive as well is counted once after.
TEST_F(TillDayTotalsTest, ArchivedReceiptsCountAsTheyDidAndAddNoRow) {
    const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
    // Each receipt has 2 x 450 = 900 on it and a payable of 850, so it gives an item line and a
    // discount of -50. They are paid yesterday, which makes them due for the archiving below.
    for (int r = 8101; r <= 8103; ++r) {
        insert("RENDJEGY", {{"AZON", r}, {"AKTIV", "T"}, {"HIBAS", "F"}, {"ALKAZON", 1}, {"EGYSEGAZON", 1}});
        insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 2}, {"KAJAAR", 450}, {"RENDJEGYAZON", r}});
        exec(
            "update RENDJEGY set AKTIV = 'F', FIZDATUM = :D, DATUM = :D, ALKFIZ = 1, FIZMODAZON = 1, OSSZEG = 850 "
            "where AZON = :R",
            {{"R", r}, {"D", QDateTime(first, QTime(9, 0))}});
    }
    // Puts the third receipt into the archive by hand while it is still in RENDJEGY, the state
    // that a half-finished move would leave.
    exec(
        "insert into RENDJEGYT (AZON, OSSZEG, FIZMODAZON, AKTIV, HIBAS, FIZDATUM, ALKFIZ) select AZON, OSSZEG, "
        "FIZMODAZON, AKTIV, HIBAS, FIZDATUM, ALKFIZ from RENDJEGY where AZON = 8103");
    expectSameReport(harness(), first, 1, QStringLiteral("paid, one archived as well"));
    // Counted after the copy, so that the limit below measures the archiving alone.
    const int rows = count("KASSZA_NAPI");
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_EQ(count("RENDJEGY", "AZON between 8101 and 8103"), 0);
    // Three and not four: the receipt that was already in the archive is not added a second time.
    EXPECT_EQ(count("RENDJEGYT", "AZON between 8101 and 8103"), 3);
    expectSameReport(harness(), first, 1, QStringLiteral("archived"));
    // Two receipts move without a trace in the totals. The three extra rows allowed are for the
    // one counted twice.
    EXPECT_LE(count("KASSZA_NAPI"), rows + 3) << "only the receipt counted twice is taken back";
}

// A receipt's line without a price made its whole discount vanish from the report.
TEST_F(TillDayTotalsTest, AReceiptsDiscountStandsBesideALineWithoutAPrice) {
    // The expected figures are written out because the row-by-row reading can't serve here: adding
    // a NULL amount makes its running sum NULL, and with it the discount.
    const int coffee = insert("KAJA", {{"MEGNEV", "Kávé"}});
    const int receipt = insert("RENDJEGY", {{"AZON", 8001}, {"AKTIV", "T"}, {"HIBAS", "F"}, {"ALKAZON", 1}});
    insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 2}, {"KAJAAR", 450}, {"RENDJEGYAZON", receipt}});
    insert("KMTORZS", {{"KAJAAZON", coffee}, {"MENNYISEG", 1}, {"RENDJEGYAZON", receipt}});
    exec("update RENDJEGY set AKTIV = 'F', FIZDATUM = :D, ALKFIZ = 1, FIZMODAZON = 1, OSSZEG = 800 where AZON = :R",
         {{"R", receipt}, {"D", todayAt(9)}});
    // 800 paid against 2 x 450 = 900; the line without a price counts as nothing, so the discount
    // is -100.
    EXPECT_EQ(value("select cast(sum(OSSZEG) as integer) from PROC_KASSZA_SOROK(:F, :T, 1, 'T', null) "
                    "where MEGNEV = 'Kedvezmény, kerekítés'",
                    {{"F", todayAt(0)}, {"T", QDateTime(today().addDays(1), QTime(0, 0))}}),
              -100);
    // The item line's 900 and the discount's -100 add up to what was paid.
    EXPECT_EQ(cashToday(harness()), "800.00") << "the receipt's payable";
}

TEST_F(TillDayTotalsTest, AnotherDesksSaleCountsOnceItCommitsHoweverLate) {
    // A second connection to the same database, with its own transaction. The fixture's connection
    // plays desk A.
    auto deskB = connectAgain();
    ProcedureHarness b(*deskB);
    insert("BTORZS", cashPass(1000));
    EXPECT_EQ(cashToday(b), "1000.00");
    // Left uncommitted on purpose; the sales made with `insert` are seen by the other desk
    // straight away.
    harness().insertPending("BTORZS", cashPass(5000));
    EXPECT_EQ(cashToday(b), "1000.00") << "a sale not yet committed";
    // Desk B's own sales pile up and are summed while desk A's sale is still open.
    for (int i = 0; i < 150; ++i) b.insert("BTORZS", cashPass(100));
    EXPECT_EQ(cashToday(b), "16000.00");
    EXPECT_EQ(cashToday(harness()), "21000.00") << "desk A's own sale and what desk B committed";
    // Commits desk A's 5000 after the rows around it have been summed. A total that was simply
    // replaced by desk B's sum would miss it.
    db().commitRetaining();
    EXPECT_EQ(cashToday(b), "21000.00") << "desk A's sale, committed after the sums";
    // 152 passes were sold, so with a row for each sale left standing the count would be above
    // 150.
    EXPECT_LT(count("KASSZA_NAPI"), 150) << "the rows were summed up";
    expectSameReport(harness(), first, 1, QStringLiteral("after both desks"));
}

TEST_F(TillDayTotalsTest, TwoDesksSummingADayAtOnceNeitherLoseNorDoubleARow) {
    // 40 sales of 100 make 4000, and desk B's 130 of 10 add 1300, so each total below must be
    // 5300.00. A lost sum would fall short of that and a doubled one would exceed it.
    for (int i = 0; i < 40; ++i) insert("BTORZS", cashPass(100));
    // Desk A sums the day and has not committed; desk B sells on, its own sums meeting the same rows.
    harness().callPending("PROC_KASSZA_NAPI_TOMORIT", {{"NAP", today()}});
    // Desk B needs a thread of its own, because it may have to wait in the database until desk A
    // commits, and desk A is this thread. `this` is captured for `cashPass`.
    testsupport::DeskThread deskB(connectAgain(), [this](db::Connection& desk) {
        ProcedureHarness b(desk);
        for (int i = 0; i < 130; ++i) b.insert("BTORZS", cashPass(10));
        desk.commit();
    });
    // Desk A holds its sums open until desk B has had the chance to run into them. Committing at
    // once could let the two pass one after the other, and the test would show nothing.
    deskB.waitsInTheEngine(3000);
    // Has to come before `finish`: if desk B is waiting for desk A's transaction, joining it first
    // would leave both waiting for each other.
    db().commitRetaining();
    const auto failed = deskB.finish();
    // An error in the thread is handed over here and stops the test, as the totals below mean
    // nothing unless all 130 sales went in.
    ASSERT_FALSE(failed) << failed->message().toStdString();
    EXPECT_EQ(cashToday(harness()), "5300.00");
    // Sums up once more now that nothing is open. The sales share day, operator, pass type and
    // modes, so they come down to a single row with the total unchanged.
    call("PROC_KASSZA_NAPI_TOMORIT", {{"NAP", today()}});
    EXPECT_EQ(cashToday(harness()), "5300.00");
    EXPECT_EQ(count("KASSZA_NAPI"), 1) << "one report line";
    expectSameReport(harness(), first, 1, QStringLiteral("after both desks"));
}

// An older database's money rows are counted by the upgrade as the triggers would have kept them.
TEST(TillDayTotalsUpgradeTest, TheUpgradesCountOfTheRowsThereAreIsWhatTheTriggersKeep) {
    // A copy of its own and no fixture: the upgrade runs as a separate program on this file, so
    // the test must decide when its connection to it begins and ends.
    const QString database = testsupport::freshDatabaseCopy();
    const QDate first = QDate::currentDate().addDays(-1);
    // The reports and the operator's key are declared outside the block because they are compared
    // after the connection inside it has ended.
    QList<QStringList> kept;
    int op = 0;
    {
        db::Connection c;
        c.attach(testsupport::paramsFor(database));
        // Stored in the database itself, so it is still there for the last comparison, after the
        // upgrade.
        c.executeImmediate(QString::fromUtf8(kRowByRow));
        c.commit();
        ProcedureHarness h(c);
        MoneyDays days(h, first, 4242);
        for (int i = 0; i < 1000; ++i) days.step();
        op = days.firstOperator();
        // Taken while the triggers' totals are still there; this is what the upgrade's own count
        // has to reproduce.
        for (const Row& p : periods(first, op)) kept << reportLines(h, QStringLiteral("PROC_KASSZA_SOROK"), p);
        c.commit();
        // As a database made before the totals: the money rows without them (the upgrade puts the
        // procedures back).
        for (const char* stub :
             {"create or alter procedure PROC_KASSZA_NAPI_TOMORIT (NAP date) as begin end",
              "create or alter procedure PROC_KASSZA_NAPI_IR (SZORZO smallint, DATUM timestamp, ALKAZON integer, "
              "SZAKASZ smallint, TETEL char(1), TETELAZON integer, MEGNEV varchar(100), VASMODAZON integer, "
              "FIZMODAZON integer, RESZ char(1), MENNYISEG double precision, OSSZEG double precision) as begin end",
              "create or alter procedure PROC_KASSZA_SOROK (DATUMTOL timestamp, DATUMIG timestamp, ALKAZON integer, "
              "MIND char(1), FIZMOD integer) returns (SZAKASZ integer, MEGNEV varchar(100), MENNYISEG double "
              "precision, OSSZEG double precision, VASMODAZON integer, FIZMODAZON integer) as begin end",
              "drop table KASSZA_NAPI"}) {
            // The order matters: the procedures are emptied first, since the engine won't drop a
            // table that a procedure still uses. Their parameters stay as they were, so that what
            // calls them remains valid. Each change is committed by itself, before the next one
            // relies on it.
            c.executeImmediate(QString::fromLatin1(stub));
            c.commit();
        }
    }
    QProcess upgrade;
    // Puts errors and normal output into one stream, so `said` shows everything when a check below
    // fails.
    upgrade.setProcessChannelMode(QProcess::MergedChannels);
    upgrade.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/upgradedb"),
                  {QStringLiteral("--no-backup"), QStringLiteral("--again"), QStringLiteral("--scripts"),
                   QStringLiteral("2800_till_day_totals.sql"), database});
    // Ten minutes, given in milliseconds. A program that never started also fails here, before its
    // exit code is read.
    ASSERT_TRUE(upgrade.waitForFinished(600000));
    const std::string said = upgrade.readAll().toStdString();
    ASSERT_EQ(upgrade.exitCode(), 0) << said;
    // A zero exit code alone would also fit a run that passed over the script, so the output must
    // name it as run.
    EXPECT_NE(said.find("Ran: 2800_till_day_totals.sql"), std::string::npos) << said;
    db::Connection c;
    c.attach(testsupport::paramsFor(database));
    ProcedureHarness h(c);
    // The same periods and operator as for `kept`, so the two lists match entry by entry.
    QList<QStringList> counted;
    for (const Row& p : periods(first, op)) counted << reportLines(h, QStringLiteral("PROC_KASSZA_SOROK"), p);
    EXPECT_EQ(counted, kept);
    // Agreeing with `kept` shows that the upgrade counts as the triggers did; this shows that both
    // agree with the money rows themselves.
    expectSameReport(h, first, op, QStringLiteral("after the upgrade"));
    c.commit();
}

}  // namespace
