#pragma once
// What the pass check-in reads: the member behind a scanned code, his passes valid for a
// tab, and every fact the entry rules weigh. Statements stay prepared between entries.
#include "core/EntryRules.h"
#include "frontdesk/members/PassCheckInHost.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace kelvora {

class MemberLookup;

struct Identification {
    enum Kind { Member, Unknown, InactiveMember };
    Kind kind = Unknown;
    int memberId = 0;
    int extraCodeId = 0;  // TAGOKEANOK row the member was found by, 0 otherwise
};

struct CheckInMember {
    int id = 0;
    QString name;
    QString code;  // EAN
    QString mobile;
    QString warning;  // FIGYELMEZTETES
    bool warningPending = false;
    db::Decimal debt;  // HITELOSSZEG
    QByteArray photo;
    bool noPhotoWanted = false;
    bool regularCustomer = false;
};

struct ExtraCode {
    int id = 0;
    QString name;
    QString code;
};

struct ValidPass {
    int passId = 0;
    int passTypeId = 0;
    int passGroup = 0;  // the pass group by which the pass is listed
    QString ownerName;
    QString typeName;
    PassFacts facts;
    int course = 0;
    QString key;
    QString remark;
    QString saleCode;  // BTORZS.EAN, printed on the entry receipt
};

// A row of a choice box: key and caption.
struct Choice {
    int id = 0;
    QString name;
};

// The workstation's settings for entries (IBINI), read at every showing of the dialog.
struct EntryStation {
    bool printsEntries = false;   // NYOMTATBELEPES
    bool keyRequired = false;     // KULCSKOTELEZO
    QString printer;              // PRINTERBLOKK
    int seller = 0;               // ELADOAZON
    std::optional<int> gate;      // first row of KAPU
    std::optional<int> building;  // first local building
    QString operatorName;
};

class PassCheckInData {
public:
    explicit PassCheckInData(db::Connection& connection);
    ~PassCheckInData();

    // Member codes are tried first only for these lengths (4, 5, 9, 10, 14).
    static bool triesMemberCodeFirst(const QString& code);
    // Member code (only for those lengths), then student card number, then an active extra
    // code; active members only, letter case ignored.
    Identification identify(const QString& code);
    CheckInMember member(int id);
    QList<ExtraCode> extraCodes(int memberId);

    // The pass list of a tab: the member's own passes valid on the date and the passes of
    // his member groups, in the tab's pass groups, never with 0 occasions, by sale time.
    static QString validPassSql(int tab, bool courseMakeUp);
    // What the entry rules weigh of a pass type for a member (:A type, :OP operator, :TAG member,
    // :MA today's start), in one round trip.
    static QString ruleFactsSql();
    QList<ValidPass> validPasses(int tab, int memberId, const QDate& date, bool courseMakeUp, int course);

    static QString noPassMessage(int tab);
    // BERLETCSOPAZON written with an entry of the tab.
    static int passGroupForTab(int tab);
    // The lines of the no-pass look: open credit, else the tab's message or the last expired pass.
    QStringList noPassLines(int memberId, int tab);

    // Everything CheckPassRules weighs, for one pass shown on a tab.
    EntryRuleInput ruleInput(const ValidPass& pass, const CheckInMember& member, int tab, const BoardSelection& board,
                             const QDateTime& now, const QDateTime& entryDate, int operatorId, int unitId);
    // The class type the class permission and the surcharge look at (tabs 1, 5, 6), 0 elsewhere.
    static int classTypeFor(int tab, const BoardSelection& board, const QDate& entryDay, const QDate& today);

    std::optional<db::Decimal> openCredit(int memberId);

    // The dialog's choice boxes: cash and transfer only; active instructors but the first;
    // active class types.
    QList<Choice> paymentModes();
    QList<Choice> instructors();
    QList<Choice> classTypes();
    EntryStation station(int workstationId, int operatorId);
    // False when the pass was deleted at another desk since it was listed.
    bool passExists(int passId);

    // The member's fields the dialog edits, each stored whole at once.
    void storeMobile(int memberId, const QString& mobile);
    void storeRegularCustomer(int memberId, bool on);
    // The warning was settled with the member: it is not shown again.
    void clearWarning(int memberId);

    // A statement prepared once and kept, closed and ready for parameters.
    db::Query& statement(const QString& sql);

private:
    QList<Choice> choices(const QString& sql);
    // One member row's update, in an action of its own; `value` is bound as :V when given.
    void updateMember(const QString& sql, int memberId, const QVariant& value);

    db::Connection& conn_;
    std::unique_ptr<MemberLookup> cards_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
    std::map<std::pair<int, bool>, db::Query*> passLists_;  // statements of queries_ by tab and make-up
};

}  // namespace kelvora
