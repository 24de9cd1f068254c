#include "frontdesk/members/NewMemberData.h"

#include "database/Query.h"

namespace kelvora {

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

QList<std::pair<QVariant, QString>> NewMemberData::peDays() {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select AZON, MEGNEV from NAPOK where AKTIV = 'T' and AZON < 8 order by AZON"));
    QList<std::pair<QVariant, QString>> days;
    for (q.open(); !q.eof(); q.next()) days.append({q.field(0), q.field(1).toString()});
    return days;
}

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

}  // namespace kelvora
