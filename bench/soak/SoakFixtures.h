#pragma once
// What the soak's desks work on: members with a pass of a few occasions, a little money on their
// cards and a credit limit, a day-ticket type, a pass type that comes with a product, a few
// products with a small stock in the desks' warehouse and none yet in a row of empty warehouses,
// unused coupons, a customer with two invoice items and one operator per desk. A few of each, and
// small, so desks meet on the same rows as busy desks do and race for a pass's last occasion, a
// card's last forints, the last room under a credit limit and the next invoice number.
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace soak {

constexpr int kFirstOperator = 900;  // desk n works as operator 900 + n
constexpr int kMaxDesks = 64;
constexpr int kMembers = 12;
constexpr int kProducts = 4;
constexpr int kCoupons = 400;
constexpr qint64 kPassOccasions = 8;
constexpr qint64 kSoldPassOccasions = 3;  // on each pass a desk sells: few, so the last are raced for
constexpr qint64 kStartStock = 60;
constexpr int kDeskWarehouse = 1;          // what the desks sell from
constexpr int kEmptyWarehouses = 24;       // without a stock row of any product: first sales meet there
constexpr qint64 kPassProductPrice = 500;  // the product that comes with the product pass type
constexpr qint64 kStartBalance = 4000;     // on each member card
constexpr qint64 kCreditLimit = 6000;
constexpr int kWorkstation = 9000;  // the till report's switches: each operator's own takings
inline const QString kDayTicketCode = QStringLiteral("8");
inline const QString kFixtureMark = QStringLiteral("soak");

struct Member {
    int id = 0;
    QString code;
};

struct Fixtures {
    int passTypeId = 0;
    int dayTicketTypeId = 0;
    int productPassTypeId = 0;  // comes with one of the products
    QList<int> emptyWarehouses;
    QList<Member> members;
    QList<int> products;
    int customerId = 0;       // the customer of the invoices
    QList<int> invoiceItems;  // what the invoices sell
    int workstationId = 0;    // IBINI row of the desks' till reports
};

inline int operatorOfDesk(int desk) { return kFirstOperator + desk; }

// Writes the fixtures into a database that has none yet; throws std::runtime_error when it has.
void createFixtures(db::Connection& conn, int desks);
// Reads them back (desks and the checker). Throws std::runtime_error when they are missing.
Fixtures loadFixtures(db::Connection& conn);

}  // namespace soak
