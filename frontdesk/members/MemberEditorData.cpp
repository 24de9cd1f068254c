#include "frontdesk/members/MemberEditorData.h"

#include "database/Query.h"

namespace kelvora {

namespace {

int countOf(db::Connection& connection, const QString& sql, const QVariant& value) {
    db::Query q(connection);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), value);
    q.open();
    const int count = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return count;
}

}  // namespace

// Two fixed statements rather than one with a parameter: the active one is the data module's
// own member list word for word, which the seek over NEV reads ("+0" keeps the key's index
// out, so the list is read along the name's).
QString MemberListSql(bool inactive) {
    return inactive ? QStringLiteral(
                          "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and "
                          "T.Aktiv='F' order by T.nev")
                    : QStringLiteral(
                          "select * from TAGOK T, Alk A where T.azon+0>2 and T.alkazon=A.azon and "
                          "T.Aktiv='T' order by T.nev");
}

QString ExtraCodeListSql(bool inactive) {
    return inactive ? QStringLiteral("select * from TAGOKEANOK where tagokazon=:azon and aktiv='F'")
                    : QStringLiteral("select * from TAGOKEANOK where tagokazon=:azon and aktiv='T'");
}

QString PassTypeListSql(bool dayTickets) {
    return dayTickets ? QStringLiteral("select * from BERLETEK where napijegy='T' and aktiv='T' order by megnev")
                      : QStringLiteral("select * from BERLETEK where napijegy='F' and aktiv='T' order by megnev");
}

int MembersWithCode(db::Connection& connection, const QString& code) {
    return countOf(connection, QStringLiteral("select count(*)\nfrom Tagok\nwhere Ean=:V"), code);
}

int MembersNamed(db::Connection& connection, const QString& name) {
    return countOf(connection, QStringLiteral("select count(*)\nfrom Tagok\nwhere Nev=:V"), name);
}

QVariant SellerCreditLimit(db::Connection& connection, const QVariant& seller) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select HITELKERET from ELADO where AZON = :A"));
    q.setParam(QStringLiteral("A"), seller);
    q.open();
    const QVariant limit = q.eof() ? QVariant() : q.field(0);
    q.close();
    return limit;
}

}  // namespace kelvora
