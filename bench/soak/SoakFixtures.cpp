/*
 * Fills a fresh database with the rows the soak works on and finds their keys again later. The
 * writer and the reader share no state but marks in the rows themselves, so a process that did not
 * write the rows can still load them: MEGJEGY is 'soak' on most and 'soak termékkel' on the pass
 * type that comes with a product. createFixtures has to commit before loadFixtures can find
 * anything from another connection. A change to a mark or to a code prefix in the block must be
 * made in the queries below as well.
 */
#include "bench/soak/SoakFixtures.h"

#include "bench/support/BenchSql.h"
#include "database/Connection.h"
#include "database/Query.h"

#include <stdexcept>

namespace soak {

using benchsupport::scalar;

// The rows go in through one block in one transaction, so another connection sees either the whole
// set or nothing. Keys come from the database's generators, except for the operators, which get
// fixed numbers because a desk works out its own from its desk number. The desks argument decides
// only how many operators there are.
void createFixtures(db::Connection& conn, int desks) {
    // One marked pass type is enough to refuse the database. A second set would use the same
    // operator numbers and member codes again, and the queries in loadFixtures would no longer
    // single out one row per kind.
    if (scalar(conn, QStringLiteral("select count(*) from BERLETEK where MEGJEGY = 'soak'")) != 0)
        throw std::runtime_error("the database has had a soak already: give it a fresh one");
    conn.startTransaction();
    conn.executeImmediate(QStringLiteral(R"(
EXECUTE BLOCK AS
  DECLARE PASS INTEGER;
  DECLARE DAYTYPE INTEGER;
  DECLARE MEMBER INTEGER;
  DECLARE PRODUCT INTEGER;
  DECLARE FIRSTPRODUCT INTEGER;
  DECLARE PRODUCTPASS INTEGER;
  DECLARE I INTEGER;
BEGIN
  PASS = GEN_ID(GEN_BERLETEK_AZON, 1);
  INSERT INTO BERLETEK (AZON, MEGNEV, AR, ALKALOM, PERC, NAPIJEGY, AKTIV, TANFOLYAM, CSAK1X1NAP, CSAKEGYSEGNEK,
                        EGYENISZIN, IG, LEJARNAP, EGYSEGAZON, ALKAZON, MEGJEGY)
    VALUES (:PASS, 'Próba bérlet', 12000, 10, 1, 'F', 'T', 'F', 'F', 'F', 'F', '23:59', 60, 1, 1, 'soak');
  INSERT INTO BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, ALKAZON)
    VALUES (GEN_ID(GEN_BERLETCSOPTAGSAG_AZON, 1), :PASS, 1, 1);
  DAYTYPE = GEN_ID(GEN_BERLETEK_AZON, 1);
  INSERT INTO BERLETEK (AZON, MEGNEV, AR, ALKALOM, PERC, NAPIJEGY, AKTIV, EAN, SORSZAM, TOL, IG, LEJARNAP, NYOMTAT,
                        TANFOLYAM, CSAKEGYSEGNEK, EGYENISZIN, DIAK, CSAKUJTAGNAK, BERLETFOCSOPAZON, EGYSEGAZON, ALKAZON,
                        MEGJEGY)
    VALUES (:DAYTYPE, 'Próba napijegy', 2000, 1, 180, 'T', 'T', '8', '00001', '00:00', '23:59', 0, 'T',
            'F', 'F', 'F', 'F', 'F', 1, 1, 1, 'soak');
  INSERT INTO BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, FOCSOPORT, ALKAZON)
    VALUES (GEN_ID(GEN_BERLETCSOPTAGSAG_AZON, 1), :DAYTYPE, 1, 'T', 1);
  I = 1;
  WHILE (I <= %1) DO
  BEGIN
    MEMBER = GEN_ID(GEN_TAGOK_AZON, 1);
    INSERT INTO TAGOK (AZON, NEV, EAN, AKTIV, ALKAZON, MOBIL, FIGYELMEZTETESVAN, HITELOSSZEG, HITELKERET, OSSZEG,
                       NEFENYKEP, TORZSVASARLO, DATUM)
      VALUES (:MEMBER, 'Próba Tag ' || :I, '77' || LPAD(:I, 8, '0'), 'T', 1, '', 'F', 0, %9, %8, 'T', 'F',
              CURRENT_TIMESTAMP);
    INSERT INTO BTORZS (TAGOKAZON, BERLETEKAZON, ALKALOM, EALK, BERLETAR, DATUM, ERVDATUM, LEJARDATUM, ERVDATUMIG,
                        EAN, FIZMODAZON, VASMODAZON, ALKAZON, EGYSEGAZON, MEGJEGY)
      VALUES (:MEMBER, :PASS, %2, %2, 12000, CURRENT_TIMESTAMP, CURRENT_DATE - 7, CURRENT_DATE + 365,
              CURRENT_DATE + 365, '77' || LPAD(:I, 8, '0'), 1, 1, 1, 1, 'soak');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= %3) DO
  BEGIN
    PRODUCT = GEN_ID(GEN_KAJA_AZON, 1);
    INSERT INTO KAJA (AZON, MEGNEV, EAN, AFAKULCSAZON, KAJACSOPAZON, MERTEKEAZON, AKTIV, KELLEK, MENNYSZORZO,
                      KILOSAR, TAPANYAGVAN, KISZERELES, GYARTVESZT, ALKAZON, DATUM, MEGJEGY)
      VALUES (:PRODUCT, 'Próba termék ' || :I, '5990000' || LPAD(:I, 6, '0'), 1, 1, 1, 'T', 'F', 1, 'F', 'F', 1, 0,
              1, CURRENT_TIMESTAMP, 'soak');
    INSERT INTO RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, AR, BESZERAR, AR2, BESZERMENNY, MENNYISEG2,
                               AKTIV)
      VALUES (GEN_ID(GEN_RAKTARKESZLET_AZON, 1), 1, :PRODUCT, %4, 650, 300, 0, 0, 0, 'T');
    IF (I = 1) THEN FIRSTPRODUCT = PRODUCT;
    I = I + 1;
  END
  PRODUCTPASS = GEN_ID(GEN_BERLETEK_AZON, 1);
  INSERT INTO BERLETEK (AZON, MEGNEV, AR, ALKALOM, PERC, NAPIJEGY, AKTIV, TANFOLYAM, CSAK1X1NAP, CSAKEGYSEGNEK,
                        EGYENISZIN, IG, LEJARNAP, EGYSEGAZON, ALKAZON, MEGJEGY)
    VALUES (:PRODUCTPASS, 'Próba bérlet termékkel', 12000, 10, 1, 'F', 'T', 'F', 'F', 'F', 'F', '23:59', 60, 1, 1,
            'soak termékkel');
  INSERT INTO BERLETCSOPTAGSAG (AZON, BERLETEKAZON, BERLETCSOPAZON, ALKAZON)
    VALUES (GEN_ID(GEN_BERLETCSOPTAGSAG_AZON, 1), :PRODUCTPASS, 1, 1);
  INSERT INTO BERLETHEZKAJA (BERLETEKAZON, KAJAAZON, MENNYISEG, AR, ALKAZON, DATUM)
    VALUES (:PRODUCTPASS, :FIRSTPRODUCT, 1, %10, 1, CURRENT_TIMESTAMP);
  I = 1;
  WHILE (I <= %11) DO
  BEGIN
    INSERT INTO RAKTAR (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV)
      VALUES (GEN_ID(GEN_RAKTAR_AZON, 1), 'Próba raktár ' || :I, 'soak', 1, CURRENT_TIMESTAMP, 'T');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= %5) DO
  BEGIN
    INSERT INTO KUPONOK (AZON, ERVDATUMTOL, ERVDATUMIG, AKTIV, ALKAZON, DATUM, MEGJEGY, BERLETKEDVKAMATAZON,
                         NAPIJEGYKEDVKAMATAZON, KAJAKEDVKAMATAZON, KUPONCSAKALKALOM, KUPONCSAKALKALOMKOR, EGYSEGAZON)
      VALUES (GEN_ID(GEN_KUPONOK_AZON, 1), CURRENT_DATE - 1, CURRENT_DATE + 30, 'T', 1, CURRENT_TIMESTAMP, 'soak',
              1, 1, 1, 'F', 1, 1);
    I = I + 1;
  END
  INSERT INTO VEVO (AZON, NEV, CIM, ADOSZAM, AKTIV, ALKAZON, DATUM, MEGJEGY)
    VALUES (GEN_ID(GEN_VEVO_AZON, 1), 'Próba Vevő Kft.', '6720 Szeged, Próba u. 1.', '12345678-2-06', 'T', 1,
            CURRENT_TIMESTAMP, 'soak');
  INSERT INTO SZAMLACIKK (AZON, MEGNEV, MEGJEGY, BRUTTOAR, MENNYISEG, AFAKULCSAZON, MERTEKEAZON, VTSZ, AKTIV, ALKAZON,
                          DATUM)
    VALUES (GEN_ID(GEN_SZAMLACIKK_AZON, 1), 'Próba belépő', 'soak', 0, 1, 3, 1, '93.11', 'T', 1, CURRENT_TIMESTAMP);
  INSERT INTO SZAMLACIKK (AZON, MEGNEV, MEGJEGY, BRUTTOAR, MENNYISEG, AFAKULCSAZON, MERTEKEAZON, VTSZ, AKTIV, ALKAZON,
                          DATUM)
    VALUES (GEN_ID(GEN_SZAMLACIKK_AZON, 1), 'Próba törölköző', 'soak', 0, 1, 6, 1, '63.02', 'T', 1, CURRENT_TIMESTAMP);
  -- The workstation whose till report the desks read and close their tills by: each desk's own.
  EXECUTE PROCEDURE PROC_IBINI_BESZURAS 1, 'soak', '%12 Próba pénztár';
  I = 1;
  WHILE (I <= %6) DO
  BEGIN
    INSERT INTO ALK (AZON, NEV, AKTIV, RAKTARAZON, SORSZAM, KASSZA, ALKAZON, DATUM, CSALADIPOTLEK, AKTIVM,
                     KASSZAELLENOR, VISSZABELEPTETHET, CAPSLOCK, EGYSEGAZON, BELEPHET, MEGJEGY, ROVIDNEV)
      VALUES (%7 + :I, 'Próba pult ' || :I, 'T', 1, %7 + :I, 0, 1, CURRENT_TIMESTAMP, 'F', 'F', 'F', 'T', 'F', 1, 'T',
              'soak', 'P' || :I);
    I = I + 1;
  END
END)")
                              .arg(kMembers)
                              .arg(kPassOccasions)
                              .arg(kProducts)
                              .arg(kStartStock)
                              .arg(kCoupons)
                              .arg(desks)
                              .arg(kFirstOperator)
                              .arg(kStartBalance)
                              .arg(kCreditLimit)
                              .arg(kPassProductPrice)
                              .arg(kEmptyWarehouses)
                              .arg(kWorkstation));
    // Desks connect on their own, so they can read these rows only after this commit.
    conn.commit();
}

// Finds the rows by their marks and orders the lists by key, so each process that loads them gets
// the same members and products at the same positions. The product that comes with the product
// pass was inserted first and therefore leads the product list.
Fixtures loadFixtures(db::Connection& conn) {
    Fixtures f;
    // The plain pass type and the day ticket share the mark 'soak'; only NAPIJEGY tells them
    // apart.
    f.passTypeId = scalar(conn, QStringLiteral("select AZON from BERLETEK where MEGJEGY = 'soak' and NAPIJEGY = 'F'"));
    f.dayTicketTypeId =
        scalar(conn, QStringLiteral("select AZON from BERLETEK where MEGJEGY = 'soak' and NAPIJEGY = 'T'"));
    // This type needs a mark of its own: it has NAPIJEGY 'F' like the plain pass type, so with the
    // mark 'soak' it would be a second match for the first query.
    f.productPassTypeId = scalar(conn, QStringLiteral("select AZON from BERLETEK where MEGJEGY = 'soak termékkel'"));
    // A key of 0 counts as a row not found.
    if (f.passTypeId == 0 || f.dayTicketTypeId == 0 || f.productPassTypeId == 0)
        throw std::runtime_error("the soak's rows are missing");
    db::Query m(conn);
    // The member rows hold no mark, so members are recognised by two things together: a code
    // starting with 77 and a pass marked 'soak'. Using exists rather than a join keeps a member to
    // one entry however many marked passes the member has.
    m.setSql(
        QStringLiteral("select T.AZON, T.EAN from TAGOK T where T.EAN starting with '77' and exists "
                       "(select 1 from BTORZS B where B.TAGOKAZON = T.AZON and B.MEGJEGY = 'soak') "
                       "order by T.AZON"));
    for (m.open(); !m.eof(); m.next()) f.members.push_back({m.field(0).toInt(), m.field(1).toString()});
    db::Query p(conn);
    p.setSql(QStringLiteral("select AZON from KAJA where MEGJEGY = 'soak' order by AZON"));
    for (p.open(); !p.eof(); p.next()) f.products.push_back(p.field(0).toInt());
    db::Query w(conn);
    // Lists only the warehouses the block created. Warehouse 1, which the desks sell from, is not
    // inserted by the block, only given stock, so it does not appear here.
    w.setSql(QStringLiteral("select AZON from RAKTAR where MEGJEGY = 'soak' order by AZON"));
    for (w.open(); !w.eof(); w.next()) f.emptyWarehouses.push_back(w.field(0).toInt());
    f.customerId = scalar(conn, QStringLiteral("select AZON from VEVO where MEGJEGY = 'soak'"));
    db::Query a(conn);
    // Two items are expected, in the order they were inserted; they differ in AFAKULCSAZON (3 and
    // 6), so an invoice with both mixes the two.
    a.setSql(QStringLiteral("select AZON from SZAMLACIKK where MEGJEGY = 'soak' order by AZON"));
    for (a.open(); !a.eof(); a.next()) f.invoiceItems.push_back(a.field(0).toInt());
    // The row is written by a stored procedure that is handed the mark, so its key is looked up
    // here instead of being taken to be kWorkstation.
    f.workstationId = scalar(conn, QStringLiteral("select AZON from IBINI where MEGJEGY = 'soak'"));
    if (f.members.isEmpty() || f.products.isEmpty() || f.customerId == 0 || f.invoiceItems.isEmpty() ||
        f.workstationId == 0)
        throw std::runtime_error("the soak's rows are missing");
    return f;
}

}  // namespace soak
