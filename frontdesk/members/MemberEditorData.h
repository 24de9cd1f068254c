#pragma once
// What the member editor reads beside its data-aware fields: the statements of the lists it
// switches between (members and extra codes, active or inactive; the pass types), how many
// members carry a code or a name, and the seller's default credit limit.
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace kelvora {

// The member list: active or inactive members but the two placeholders, with the operator
// who recorded each, by name. The active list is the one check-in and the sales work on.
QString MemberListSql(bool inactive);
// The current member's extra codes (Tagokeanok, detail of the member list), active or inactive.
QString ExtraCodeListSql(bool inactive);
// The active pass types: day tickets (the balance dialog's) or the others (the sales').
QString PassTypeListSql(bool dayTickets);

// Members whose card code is `code` / whose name is `name`.
int MembersWithCode(db::Connection& connection, const QString& code);
int MembersNamed(db::Connection& connection, const QString& name);

// The credit limit a new member gets at this seller (ELADO.HITELKERET); null when unset or
// when the seller is not found.
QVariant SellerCreditLimit(db::Connection& connection, const QVariant& seller);

}  // namespace kelvora
