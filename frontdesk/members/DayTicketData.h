#pragma once
// What the day-ticket dialog reads: the type with its lengths and window, the facts of its
// entry rules, the paying member, the workstation's switches. Statements stay prepared.
#include "core/DayTicketNumbers.h"
#include "core/DayTicketRules.h"
#include "database/Decimal.h"
#include "frontdesk/members/PassCheckInData.h"

#include <QByteArray>
#include <QTime>
#include <array>
#include <map>
#include <memory>

namespace db {
class Connection;
class Dataset;
class Query;
}  // namespace db

namespace kelvora {

struct DayTicketTypeRow {
    int id = 0;
    QString name;                        // MEGNEV
    db::Decimal price;                   // AR
    QString code;                        // EAN
    QString serial;                      // SORSZAM
    std::array<db::Decimal, 10> extras;  // AR1 … AR10
    int minutes = 1;                     // PERC
    int occasions = 1;                   // ALKALOM
    int expiryDays = 0;                  // LEJARNAP
    QTime from, until;                   // TOL, IG
    QTime duration;                      // IDOTARTAM
    QTime entryLength;                   // BELEPHET
    bool student = false;                // DIAK
    bool newMembersOnly = false;         // CSAKUJTAGNAK
    bool prints = false;                 // NYOMTAT
    bool ownColour = false;
    int colour = 0;
    bool course = false;  // TANFOLYAM
    bool unitOnly = false;
    int unitId = 0;
    int mainGroup = 1;  // BERLETFOCSOPAZON
    int passGroupColour = 0;
    QByteArray picture;  // KEP of the type's pass group
    DayTicketType numbering() const { return {id, code, serial}; }
};

struct DayTicketPayer {
    int id = 0;
    QString name, code, mobile;
};

struct DayTicketStation {
    bool printsTickets = false;  // NYOMTATNAPIJEGY
    bool printsCredit = false;   // NYOMTATHITEL
    bool enterSells = false;     // NAPIJEGYENTER
    bool keyRequired = false;    // KULCSKOTELEZO
    QString printer;             // PRINTERBLOKK
    int seller = 0;              // ELADOAZON
    std::optional<int> gate;
    std::optional<int> building;
    std::optional<int> warehouse;
    QString operatorName;
    QString backdating;  // VISSZABELEPTETHET of the operator
};

struct RateRow {
    int id = 0;
    QString name;
    db::Decimal value;  // ERTEK
};

class DayTicketData {
public:
    explicit DayTicketData(db::Connection& connection);
    ~DayTicketData();

    // The active members (key above 2) the payer is chosen from, by name.
    db::Dataset& members() const { return *members_; }
    // The choice boxes of the trainer: active instructors but the first; active class types.
    QList<Choice> instructors();
    QList<Choice> classTypes();

    std::optional<DayTicketTypeRow> type(int id);
    DayTicketStation station(int workstation, int operatorId);
    QList<RateRow> rates();
    // An active member (key above 2) with exactly this code.
    std::optional<DayTicketPayer> memberByCode(const QString& code);
    std::optional<DayTicketPayer> member(int id);
    // The member's active extra codes: key and "name code".
    QList<std::pair<int, QString>> extraCodes(int memberId);
    // The rule facts of the opening, apart from the tab, the clock and the dates.
    void ruleFacts(const DayTicketTypeRow& t, const QString& ticketCode, DayTicketRuleFacts& f);
    // When a ticket number is among the sold tickets, or else among the deleted ones: its date.
    std::optional<QDateTime> soldAt(const QString& ticketCode);
    // MEHET of PROC_EDZESTIPUS_ENGEDELY.
    QString classPermission(int classType, int typeId);
    // The member had a pass or day ticket (also a deleted one not marked as a mistake).
    bool hadPassBefore(int memberId);
    // Coupon rule of the type (group 6): its coupon count, when there is one.
    std::optional<int> couponRule(int typeId);
    // Surcharge of the type for the class type, when there is a row.
    std::optional<db::Decimal> surcharge(int typeId, int classType);

    db::Query& statement(const QString& sql);

private:
    std::unique_ptr<PassCheckInData> queries_;  // its prepared statements serve here too
    std::unique_ptr<db::Dataset> members_;
};

}  // namespace kelvora
