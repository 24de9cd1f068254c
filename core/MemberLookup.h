#pragma once
// Finding a member by a scanned code and checking a member out. A member is found by
// card code (TAGOK.EAN), then student card number (DIAKIGSZAM), then an active extra
// code (TAGOKEANOK); only active members above the two placeholder buyers count.
#include "core/RoutingTargets.h"
#include "shared/Clock.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace kelvora {

struct MemberRecord {
    int id = 0;  // TAGOK.AZON
    QString name;
    QString code;  // TAGOK.EAN
    enum class FoundBy { CardCode, StudentCard, ExtraCode } foundBy = FoundBy::CardCode;
};

inline const QString kNoMemberWithCode = QStringLiteral("Nem találok ilyen vonalkóddal rendelkező tagot!");

// The longest code stored anywhere (a student card number) and the longest barcode (card
// codes, extra codes, passes, tickets and products).
constexpr int kLongestStoredCode = 20;
constexpr int kLongestBarcode = 14;
// False for a code that no member, pass, ticket or product can carry: empty, longer than
// kLongestStoredCode or holding a control character. Such a code is refused before any
// statement runs.
bool CodeCanBeAnyones(const QString& code);

class MemberLookup {
public:
    explicit MemberLookup(db::Connection& connection);
    ~MemberLookup();

    // The member of the code (normalised here), without a message; nothing when none matches.
    std::optional<MemberRecord> find(const QString& code);
    // The active member whose card code is the code (the router's member route).
    std::optional<MemberRecord> findByCardCode(const QString& code);
    // The active member whose student card number is the code.
    std::optional<MemberRecord> findByStudentCard(const QString& code);

    // The shared operation: the member found is handed to onMemberFound (the caller makes it
    // the current member); a code that matches no member at all says "Nem találok ilyen
    // vonalkóddal rendelkező tagot!". An extra code of a member who is not active gives false
    // without a message.
    bool FindMemberByCode(const QString& code);
    std::function<void(const MemberRecord&)> onMemberFound;

private:
    enum class Miss { NoCode, InactiveMember };
    std::optional<MemberRecord> lookup(const QString& code, Miss* miss);
    db::Connection& conn_;
    std::unique_ptr<db::Query> byCard_;
    std::unique_ptr<db::Query> byStudentCard_;
    std::unique_ptr<db::Query> byExtraCode_;
};

// CheckOutMember: closes the member's earliest open entry of a code (card code or entry
// ticket), asks first when the card's member owes money, and shows the check-out notice.
class CheckOutService {
public:
    CheckOutService(db::Connection& connection, CheckOutNotice* notice);
    ~CheckOutService();

    // True when an entry was closed. The code comes already normalised.
    bool CheckOutMember(const QString& code);

    // After a check-out the entry lists read the database again (the data module's BStat).
    std::function<void()> onEntriesChanged;
    // The main window's "Kijelentkezés" box is unticked after every check-out attempt.
    std::function<void()> untickCheckOutBox;

private:
    db::Connection& conn_;
    CheckOutNotice* notice_;
};

}  // namespace kelvora
