#pragma once
// The pre-order writes that change an order's life or its money: saving a new order with its
// deposit, changing a head, paying a deposit in or back, deleting an order with its refund, and
// the business templates. Each is one action: all of its rows land, or none.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

// What the discount choice stores with the order.
struct OrderDiscount {
    QString percent;  // KEDVSZAZALEK
    QString name;     // KEDVNEV
    QString code;     // KEDVEAN
    QVariant member;  // TAGOKAZON; null without one
    int rate = 1;     // KAMATAZON
};

// The head as the entry window's fields give it.
struct OrderHead {
    QString name;
    QString postcode;
    QString town;
    QString street;
    QString phone;
    QString remark;
    QString inscription;  // FELIRAT
    QString wafer;        // FELIRAT2
    QString thirdText;    // FELIRAT3
    QString paperTaker;   // ROVIDNEV
    QString deliveryTime;
    QString webOrder;
    QDateTime deadline;
    bool business = false;
    int unit = 0;  // EGYSEGAZON: the unit chosen in "Egység:"
    OrderDiscount discount;
};

// A deposit movement: paid in (positive) or paid back (negative), by cash, card or transfer.
struct DepositMove {
    int order = 0;
    db::Decimal amount;  // signed as the ledger row
    PaymentMode payment = PaymentMode::Cash;
};

// A template of a unit, as "Sablon:" lists it.
struct OrderTemplate {
    int key = 0;
    QString name;
};

inline const QString kDepositPaidText = QStringLiteral("Termék rendelés előleg befizetés");
inline const QString kDepositRefundText = QStringLiteral("Termék rendelés előleg visszafizetés");
inline const QString kDepositReturnedText = QStringLiteral("Termék rendelés előleg vissza");

class OrderWriter {
public:
    OrderWriter(db::DataModule& dm, int operatorKey, int deskUnit)
        : dm_(dm), operator_(operatorKey), deskUnit_(deskUnit) {}

    // The new order takes the lines this operator gathered on the pattern row at the desk's
    // unit; a deposit above 0 is stored negative and booked in the ledger. The new key.
    int saveNew(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment);
    // The head of an active order; lines and deposit keep what their own actions wrote.
    void saveChange(int order, const OrderHead& head);
    // ELOLEG moves against the ledger row, which carries the order's key.
    void moveDeposit(const DepositMove& move);
    // The order marked deleted; with `refund` its deposit goes back in cash through the ledger
    // first and ELOLEG becomes 0.
    void deleteOrder(int order, bool refund);
    // "&Lezárás": the order fulfilled ('F','F') with ELOLEG 0. A deposit it holds goes back in
    // cash through the ledger first; without `refund` such an order stays as it is (false).
    bool closeOrder(int order, bool refund);
    // The deposit the order holds (ELOLEG, stored negative).
    db::Decimal depositHeld(int order);

    // The unit's active templates by name.
    QList<OrderTemplate> templatesOf(int unit);
    // The order under entry becomes the template's lines.
    void loadTemplate(int templateKey);
    // The order under entry saved as a template of `head.unit`; every active template of that
    // unit with the same name goes, so one of the name stays. The new key.
    int saveTemplate(const QString& name, const OrderHead& head, const db::Decimal& deposit);
    void deleteTemplate(int templateKey);

    // The member's card code, else his first active extra code, else empty.
    QString memberCode(int member);

private:
    void insertLedgerRow(const DepositMove& move, const QString& text, const QString& note, int unit);
    void markDeleted(int order, const QVariant& deposit, const QVariant& payment);
    QList<QVariantMap> rowsOf(const QString& sql, const QVariantMap& params);
    QVariantMap firstRow(const QString& sql, const QVariant& key);
    // The head's columns as P_Rendjegy_Beszuras takes them; a template keeps no customer data.
    QVariantMap headValues(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment,
                           bool asTemplate) const;
    // The head written; its key.
    int insertHead(const OrderHead& head, const db::Decimal& deposit, PaymentMode payment, bool asTemplate);
    // The deposit paid with the order booked in the ledger against it (nothing when it is 0).
    void bookDepositPaidIn(int order, const OrderHead& head, const db::Decimal& deposit, PaymentMode payment);

    db::DataModule& dm_;
    int operator_;
    int deskUnit_;
};

}  // namespace kelvora
