/*
 * Reads what the new-member form needs and writes the finished member, all over one borrowed
 * connection. The lookups by name and by code consider active members with a key above 2. The
 * insert does not call them, so a caller that wants to refuse a duplicate has to ask before
 * adding. The insert itself is one stored procedure run inside an action guard, and its outputs
 * become the result.
 */
#include "frontdesk/members/NewMemberData.h"

#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <QTime>

namespace kelvora {

// A missing row gives the struct's defaults. A switch is on for the exact text T alone, so null or
// a lower-case t reads as off.
NewMemberStation NewMemberData::station(int workstation) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select VONALKODGENTAG, NYOMTATTAGSAGI, FENYKEPPATH from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), workstation);
    q.open();
    NewMemberStation s;
    if (q.eof()) return s;
    s.generateCodes = q.field(0).toString() == QLatin1String("T");
    s.printCard = q.field(1).toString() == QLatin1String("T");
    s.photoFolder = q.field(2).toString();
    return s;
}

// The key stays a QVariant, so the chosen one can go into NewMember's peDay or secondPeDay
// unconverted.
QList<std::pair<QVariant, QString>> NewMemberData::peDays() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select AZON, MEGNEV from NAPOK where AKTIV = 'T' and AZON < 8 order by AZON"));
    QList<std::pair<QVariant, QString>> days;
    for (q.open(); !q.eof(); q.next()) days.append({q.field(0), q.field(1).toString()});
    return days;
}

// One row settles the question, so the query stops at the first hit and its value is not read. The
// name of an inactive member counts as free.
bool NewMemberData::nameTaken(const QString& name) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("select first 1 AZON from TAGOK where AZON > 2 and AKTIV = 'T' and upper(NEV) = upper(:NEV)"));
    q.setParam(QStringLiteral("NEV"), name);
    q.open();
    return !q.eof();
}

QString NewMemberData::memberWithCode(const QString& code) {
    db::Query q(conn_);
    q.setSql(
        QStringLiteral("select first 1 NEV from TAGOK where AZON > 2 and AKTIV = 'T' and upper(EAN) = upper(:EAN)"));
    q.setParam(QStringLiteral("EAN"), code);
    q.open();
    return q.eof() ? QString() : q.field(0).toString();
}

AddedMember NewMemberData::add(const NewMember& m) {
    db::ActionGuard guard(conn_);
    db::StoredProc p(conn_, QStringLiteral("Proc_Tagok_Beszuras"));
    auto set = [&p](const char* param, const QVariant& value) { p.setParam(QLatin1String(param), value); };
    // The procedure takes its flags as text, so each bool passes through flagText on its way to
    // set.
    auto flag = [&set](const char* param, bool on) { set(param, flagText(on)); };
    set("NEV", m.name);
    set("CIM", m.address);
    set("TEL", m.phone);
    set("MOBIL", m.mobile);
    set("FAX", m.fax);
    set("EMAIL", m.email);
    set("ADOSZAM", m.taxNumber);
    set("ADOAZONOSITO", m.taxId);
    set("EAN", m.code);
    set("FIGYELMEZTETES", m.warning);
    set("MEGJEGY", m.remark);
    set("DIAKIGSZAM", m.studentCard);
    set("ANYJANEVE", m.mothersName);
    set("ORVOSNEV", m.doctor);
    set("SULIKAR", m.faculty);
    set("SULISZAK", m.course);
    set("SULIEVF", m.schoolYear);
    set("SULIEHAKOD", m.ehaCode);
    set("SULISPORTAG", m.sport);
    set("TAJ", m.taj);
    set("SZULDATUM", m.birthDate);
    set("DIAKDATUM", m.studentCardExpiry);
    flag("HITEL", m.hasCredit);
    flag("DOLGOZO", m.employee);
    flag("DIAK", m.student);
    flag("NEME", m.female);
    flag("KULFOLDI", m.foreign);
    flag("TESIIGAZOLAS", m.peCertificate);
    flag("VENDEG", m.guest);
    flag("ALTALANOSHIRLEVEL", m.newsletter);
    flag("SPECIALISHIRLEVEL", m.mothersNewsletter);
    flag("JELENTKEZESILAP", m.signUpSheet);
    flag("SULITESINAP", m.schoolPeDay);
    set("SULITESINAPOKAZON", m.peDay);
    set("SULITESINAPOKAZON2", m.secondPeDay);
    set("SULITESIORA", QTime(0, 0));
    set("SULITESIORA2", QTime(0, 0));
    set("HITELKERET", m.creditLimit);
    set("ALKAZON", m.operatorKey);
    set("IBINIAZON", m.workstation);
    p.execute();
    // The outputs are read while the action is still open and the commit comes last, so an
    // exception from the call or from reading them leaves before anything is committed.
    AddedMember added{p.output(QStringLiteral("AZONOSITO")).toInt(), p.output(QStringLiteral("VNK")).toString()};
    guard.commit();
    return added;
}

}  // namespace kelvora
