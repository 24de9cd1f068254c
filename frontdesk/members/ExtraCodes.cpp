/*
 * Looks up who carries a card or extra code, comparing in upper case on both sides. One lookup
 * keeps a code from being given to a second member, the other names the active owner of a card;
 * both use their own query and leave the caller's datasets where they stand.
 */
#include "frontdesk/members/ExtraCodes.h"

#include "database/Query.h"

namespace kelvora {

// Card codes are searched first, then active extra codes, and the first hit is returned. Thus "
// ab12 " is looked up as "AB12". The member's own codes do not count, and a blank code has no
// holder.
std::optional<QString> OtherHolderOfCode(db::Connection& connection, const QString& code, int member, int exceptCode) {
    const QString wanted = code.trimmed().toUpper();
    if (wanted.isEmpty()) return std::nullopt;
    db::Query q(connection, QStringLiteral("ExtraCodeHolder"));
    q.setSql(QStringLiteral("select first 1 NEV from TAGOK where UPPER(EAN) = :C and AZON <> :M"));
    q.setParam(QStringLiteral("C"), wanted);
    q.setParam(QStringLiteral("M"), member);
    q.open();
    std::optional<QString> holder;
    if (!q.eof()) holder = q.field(0).toString();
    q.close();
    if (holder) return holder;
    q.setSql(
        QStringLiteral("select first 1 T.NEV from TAGOKEANOK E join TAGOK T on T.AZON = E.TAGOKAZON "
                       "where UPPER(E.EAN) = :C and E.AKTIV = 'T' and E.TAGOKAZON <> :M and E.AZON <> :E"));
    q.setParam(QStringLiteral("C"), wanted);
    q.setParam(QStringLiteral("M"), member);
    q.setParam(QStringLiteral("E"), exceptCode);
    q.open();
    if (!q.eof()) holder = q.field(0).toString();
    q.close();
    return holder;
}

std::optional<QString> CardCodeOwner(db::Connection& connection, const QString& code) {
    db::Query q(connection, QStringLiteral("ExtraCodeOwner"));
    // Adding 0 makes the key an expression, so Firebird does not use an index on AZON for this
    // condition.
    q.setSql(QStringLiteral("select first 1 NEV from TAGOK where UPPER(EAN) = :C and AZON + 0 > 2 and AKTIV = 'T'"));
    q.setParam(QStringLiteral("C"), code.toUpper());
    q.open();
    std::optional<QString> owner;
    if (!q.eof()) owner = q.field(0).toString();
    q.close();
    return owner;
}

QString CodeHeldMessage(const QString& holder) {
    return QStringLiteral("Ezzel a vonalkóddal már egy másik tag rendelkezik: %1!").arg(holder);
}

}  // namespace kelvora
