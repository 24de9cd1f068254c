/*
 * Turns the typed fields of a new operator into database rows. NewOperatorRefusal judges the texts
 * and gives the first reason against them. CreateOperator runs the same test before it touches the
 * database, so the numbers it parses again later are known to be readable. Inside one action it
 * inserts the operator, takes his key from the procedure's output and hangs the schedule and wage
 * rows of the years from YearsFrom on that key. The dates are stored as the struct holds them:
 * CreateOperator does not apply PickedDate or PensionFundDate itself.
 */
#include "staff/NewOperator.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"
#include "shared/OperatorCode.h"
#include "staff/OperatorRecord.h"
#include "staff/StaffNumbers.h"

#include <stdexcept>
#include <tuple>

namespace zovoza {

namespace {

// An empty text becomes a null parameter; a text of blanks is not empty and goes through as typed.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

QDate PickedDate(const QDate& picked, const QDate& today) { return picked == today ? QDate() : picked; }

// A null fund does not drop the date; PickedDate alone then decides.
QDate PensionFundDate(const QDate& picked, const QDate& today, const QVariant& fund) {
    if (!fund.isNull() && fund.toInt() == 1) return {};
    return PickedDate(picked, today);
}

// The order matters: presence first, then form, then range, and the first failure is the message
// shown. The name is trimmed for this test alone, so blanks are refused but a name that passes is
// stored as typed.
QString NewOperatorRefusal(const NewOperator& op) {
    if (op.nev.trimmed().isEmpty()) return QStringLiteral("A kezelő nevét meg kell adni!");
    if (op.kod.isEmpty()) return QStringLiteral("A kezelő kódja nem lehet üres!");
    if (!IsValidOperatorCode(op.kod)) return OperatorCodeTooLongMessage(kOperatorCodeCaption);
    // Twenty digits are a number too large, said by the field's name and its own most; other
    // texts no number.
    const StaffNumberColumn lunchBreak;
    const StaffNumberColumn startingWage{false, 4, kMostMonthlyWage};
    // Called for texts ParseStaffNumber could not read. The general "not a number" message gives
    // way to the field's own wording, and other reasons pass unchanged. StaffTextRefusal has to
    // give a non-empty reason for such texts, because an empty return from here means acceptance.
    const auto unread = [](const QString& caption, const QString& text, const StaffNumberColumn& column,
                           const QString& notANumber) {
        const QString why = StaffTextRefusal(caption, text, column);
        return why == NotANumberMessage(caption) ? notANumber : why;
    };
    // Both texts must be proved readable before the loop below, which dereferences the parsed
    // numbers without a test.
    if (!ParseStaffNumber(op.ebedido))
        return unread(QStringLiteral("Ebédidő"), op.ebedido, lunchBreak, QStringLiteral("Az ebédidő nem szám!"));
    if (!ParseStaffNumber(op.kezdobruttober))
        return unread(QStringLiteral("Kezdő B. bér"), op.kezdobruttober, startingWage,
                      QStringLiteral("A kezdő bruttó bér nem szám!"));
    // What the columns or the field's meaning cannot hold is refused by the field's name before
    // the database is asked.
    for (const auto& [caption, text, column] :
         {std::tuple{QStringLiteral("Ebédidő"), op.ebedido, lunchBreak},
          std::tuple{QStringLiteral("Kezdő B. bér"), op.kezdobruttober, startingWage}}) {
        const QString why = StaffNumberRefusal(caption, *ParseStaffNumber(text), column);
        if (!why.isEmpty()) return why;
    }
    // Of the key fields this one alone is required; the other keys may be null and are passed on
    // so.
    if (op.egysegazon.isNull()) return QStringLiteral("Az egységet meg kell adni!");
    return {};
}

// With years named 2023, 2024 and 2025, asking from 2024 gives the keys of the last two, in year
// order. The year itself need not exist. An empty list is a valid answer, and CreateOperator then
// writes no schedule or wage rows.
QList<int> YearsFrom(db::DataModule& dm, int year) {
    db::Query q(dm.connection());
    // Year names are four digits (the database refuses others), so they compare as text.
    q.setSql(QStringLiteral("select AZON from EVEK where MEGNEV >= :EV order by MEGNEV"));
    q.setParam(QStringLiteral("EV"), QString::number(year));
    QList<int> years;
    for (q.open(); !q.eof(); q.next()) years << q.field(0).toInt();
    return years;
}

int CreateOperator(db::DataModule& dm, const NewOperator& op, const QDate& today) {
    const QString refusal = NewOperatorRefusal(op);
    if (!refusal.isEmpty()) throw std::invalid_argument(refusal.toStdString());
    // The procedure receives this hash, not the typed code.
    const QString hash = HashOperatorCode(op.kod);
    db::Connection& conn = dm.connection();
    db::ActionGuard action(conn);

    db::StoredProc& insert = dm.proc(QStringLiteral("Proc_Alk_Beszuras"));
    // The procedure object is fetched by name and may be used again, so parameters of an earlier
    // call are cleared first.
    insert.clearParams();
    const QList<QPair<const char*, QVariant>> params = {
        {"NEV", op.nev},
        {"JELSZO", hash},
        {"MEGJEGY", textOrNull(op.megjegy)},
        {"CIM", textOrNull(op.cim)},
        {"TEL", textOrNull(op.tel)},
        {"SZULHELY", textOrNull(op.szulhely)},
        {"SZULDATUM", dateOrNull(op.szuldatum)},
        {"SZEMIGSZAM", textOrNull(op.szemigszam)},
        {"ANYJANEVE", textOrNull(op.anyjaneve)},
        {"LEANYKORINEV", textOrNull(op.leanykorinev)},
        {"EBEDIDO", QVariant::fromValue(*ParseStaffNumber(op.ebedido))},
        {"ADOAZONOSITO", textOrNull(op.adoazonosito)},
        {"ADOSZAM", textOrNull(op.adoszam)},
        {"TAJ", textOrNull(op.taj)},
        {"ALKMNYPAZON", op.alkmnypazon},
        {"MNYPDATUM", dateOrNull(op.mnypdatum)},
        {"MNYPSZAM", textOrNull(op.mnypszam)},
        {"ALKGYERMEKAZON", op.alkgyermekazon},
        {"ALKVEGZETTSEGAZON", op.alkvegzettsegazon},
        {"CSALADIPOTLEK", db::flagText(op.csaladipotlek)},
        {"RAKTARAZON", op.raktarazon},
        {"SORSZAM", QVariant()},
        {"ALKCSOPAZON", op.alkcsopazon},
        {"KEZDOBRUTTOBER", QVariant::fromValue(*ParseStaffNumber(op.kezdobruttober))},
        {"EMAIL", textOrNull(op.email)},
        {"EGYSEGAZON", op.egysegazon},
    };
    for (const auto& [name, value] : params) insert.setParam(QString::fromLatin1(name), value);
    insert.execute();
    // The key exists once the procedure has run; every later row of this action refers to it.
    const int key = insert.output(QStringLiteral("AZONOSITO")).toInt();

    // Wage rows show only with a working-time type: a club that has none yet gets the full day
    // (as its own list would add it), so the new operator's wages can be kept at once.
    db::Query types(conn);
    types.setSql(QStringLiteral("select count(*) from ALKMUNKAIDO"));
    types.open();
    // A count gives one row even for an empty table, so no end test is needed. It covers the whole
    // table, not this operator's rows.
    const bool noWorkingTime = types.field(0).toInt() == 0;
    types.close();
    if (noWorkingTime) {
        db::StoredProc& workingTime = dm.proc(QStringLiteral("Proc_Alkmunkaido_Beszuras"));
        workingTime.clearParams();
        workingTime.setParam(QStringLiteral("MEGNEV"), QStringLiteral("Teljes munkaidő"));
        workingTime.setParam(QStringLiteral("MEGJEGY"), QVariant());
        workingTime.setParam(QStringLiteral("ORASZAM"), 8);
        workingTime.setParam(QStringLiteral("MAXTULORA"), 4);
        workingTime.setParam(QStringLiteral("ALKAZON"), key);
        workingTime.execute();
    }

    db::StoredProc& schedule = dm.proc(QStringLiteral("Proc_Alkbeosztas_Beszuras"));
    db::StoredProc& wages = dm.proc(QStringLiteral("Proc_Alkber_Beszuras"));
    // The list is read once, before the loop. Each year gets one schedule call and one wage call
    // with the same two parameters, so three years make six calls.
    for (int year : YearsFrom(dm, today.year())) {
        for (db::StoredProc* p : {&schedule, &wages}) {
            p->clearParams();
            p->setParam(QStringLiteral("EVEKAZON"), year);
            p->setParam(QStringLiteral("ALKAZON"), key);
            p->execute();
        }
    }
    // The database commit comes before the guard's. If it throws, action.commit() is not reached
    // and the guard goes out of scope uncommitted.
    conn.commitRetaining();
    action.commit();
    return key;
}

}  // namespace zovoza
