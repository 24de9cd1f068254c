#pragma once
// Writes a pass entry as one action: the occasions used, the entry row with its
// entry-ticket number, the surcharge in the cash ledger, the board's booking row and the
// member's message land together or not at all. A pre-booking writes the board row only.
#include "core/EntryRules.h"
#include "core/PaymentMode.h"
#include "database/Decimal.h"
#include "frontdesk/members/PassCheckInHost.h"
#include "shared/Clock.h"

#include <QDateTime>
#include <QString>
#include <optional>

#include <map>
#include <memory>

namespace db {
class Connection;
class DbError;
class Query;
class StoredProc;
}  // namespace db

namespace kelvora {

struct EntryRequest {
    int tab = 0;
    BoardSelection board;
    bool preBooking = false;   // "Előjegyzés": the board row only
    bool fromBooking = false;  // the booking row stands on the board already
    int passId = 0;
    int passTypeId = 0;
    int memberId = 0;
    QString memberName;
    QString memberCode;  // TAGOK.EAN
    QString mobile;
    int occasions = 1;  // n + 1
    QDateTime entryDate;
    QTime from;
    QTime until;
    QString key;  // the locker key handed out
    QString scannedCode;
    bool printsEntries = false;   // NYOMTATBELEPES: the entry gets its own ticket number
    std::optional<int> gate;      // KAPUAZON
    std::optional<int> building;  // EPULETAZON
    bool withTrainer = false;
    int instructor = 1;  // with a trainer on tabs 0, 2, 3, 4: the dialog's choice
    int classType = 1;
    std::optional<int> extraCode;          // TAGOKEANOKAZON
    std::optional<db::Decimal> surcharge;  // ticked surcharge box: the amount charged
    int paymentMode = paymentKey(PaymentMode::Cash);
    QString message;  // for the member, at most 40 characters
    int unitId = 0;
    int operatorId = 0;
};

// One entry row (PROC_BSTAT_BESZURAS_REGIDOBE) as the pass and the day-ticket entries write it.
struct EntryRow {
    int tab = 0;
    BoardSelection board;
    int memberId = 0;
    int passTypeId = 0;
    int passId = 0;
    int occasions = 1;
    QString key;
    QDate validDate;
    QDate expiry;
    QTime from;
    QTime until;
    QString code;              // EAN
    QString code2;             // EAN2: what the check-out finds the entry by
    bool entryTicket = false;  // BELEPESIVNK
    std::optional<int> gate;
    std::optional<int> building;
    bool withTrainer = false;
    int instructor = 1;  // the dialog's choice, used on tabs 0, 2, 3, 4
    int classType = 1;
    std::optional<int> extraCode;
    int unitId = 0;
    int operatorId = 0;
};

// One booking row of a board (tabs 1 to 6; tab 0 has no board).
struct BoardRow {
    int tab = 0;
    BoardSelection board;
    QString name;
    QString code;  // EAN
    int memberId = 0;
    QDate day;
    QTime from;
    QTime until;
    int entryId = 0;  // 0: a pre-booking, BSTATAZON null
    int passTypeId = 0;
    int occasions = 1;
    QString mobile;
    bool coupon = false;
    bool free = false;
    int operatorId = 0;
};

struct EntryResult {
    int entryId = 0;       // BSTATAZON; 0 for a pre-booking
    QString ticketNumber;  // EAN2 written
    std::optional<db::Decimal> surchargeCharged;
};

class EntryWriter {
public:
    // `clock` gives the day a trainer entry and a frozen timetable row are weighed on.
    explicit EntryWriter(db::Connection& connection, const Clock& clock = Clock::system());
    ~EntryWriter();
    // Throws db::DbError when a step fails; nothing of the entry is then written.
    EntryResult write(const EntryRequest& r);

    // The next entry-ticket number, its own for every call, even at two desks at once.
    QString nextTicketNumber();

    // The board procedure of a tab, empty for tab 0.
    static QString boardProcedure(int tab);
    // Instructor and class type written with a trainer: the timetable's on tabs 1 and 5, the
    // course date's on tab 6, the dialog's elsewhere.
    static std::pair<int, int> trainerAndClass(const EntryRequest& r, const QDate& today);
    static std::pair<int, int> trainerAndClass(int tab, const BoardSelection& b, const QDate& day, int instructor,
                                               int classType, const QDate& today);

    // The single writes, for callers that hold the action themselves. Throw db::DbError.
    int writeEntryRow(const EntryRow& row);   // returns BSTATAZON
    void writeBoardRow(const BoardRow& row);  // nothing on tab 0

private:
    int writeEntryRow(const EntryRequest& r, QString& ticket);
    void writeBoardRow(const EntryRequest& r, int entryId);
    db::StoredProc& proc(const QString& procedure);
    db::Connection& conn_;
    const Clock& clock_;
    std::map<QString, std::unique_ptr<db::StoredProc>> procs_;
    std::unique_ptr<db::Query> next_;
};

}  // namespace kelvora
