#pragma once
// What the member editor reads beside its data-aware fields: the statements of the lists it
// switches between (members and extra codes, active or inactive; the pass types), how many
// members carry a code or a name, and the seller's default credit limit.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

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

// The member editor's own lists: the members it shows (active or inactive), the shown member's
// extra codes and group memberships. They are read apart from the data module's Tagok, so
// listing the inactive members never changes what check-in and the sales list.
class MemberEditorData {
public:
    explicit MemberEditorData(db::DataModule& dm);
    ~MemberEditorData();

    db::Dataset& members();
    db::Dataset& extraCodes();
    // With CSOPORT, the group's name.
    db::Dataset& memberships();
    // The lists the fields choose from: the school PE days, the sellers.
    db::Dataset& peDays();
    db::Dataset& sellers();
    db::Connection& connection();

    // The editor is shown: its lists opened on the data module's current member, the
    // day-ticket types listed for the balance dialog.
    void open();
    // Leaving: the active members back, on the member shown at opening, the pass types of the
    // sales and the main window's pass list read again.
    void close();

    QVariant currentMember() const;
    // The member made the shown one; false when the list does not hold him.
    bool showMember(const QVariant& member);
    // The active members (false) or the inactive ones (true).
    void listMembers(bool inactive);
    // The member's active (false) or inactive (true) extra codes.
    void listExtraCodes(bool inactive);
    // Read again after a dialog changed the member, his groups or his codes.
    void reloadMembers();
    void reloadMemberships();
    void reloadExtraCodes();

    // Posts the member row when it is being edited; throws when it cannot be stored.
    void storeMember();
    // The member's credit limit set to the seller's default.
    void setDefaultCreditLimit(const QVariant& seller);
    // A delete procedure of the lists (MELYIK = the row), as one action.
    void deleteRow(const QString& procedure, const QVariant& key);

    // The dialogs the editor opens work on the data module's current member: for the length
    // of `action` that is the member shown here, and afterwards the one it was before. The
    // member the dialog leaves current (a new member, one searched for) is returned.
    QVariant withSharedMember(const QVariant& member, const std::function<void()>& action);
    // The member the data module's list is on (after a search or a code lookup there).
    QVariant sharedMember();

private:
    db::Dataset& shared(const QString& name);
    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> members_;
    std::unique_ptr<db::Dataset> extraCodes_;
    std::unique_ptr<db::Dataset> memberships_;
    bool inactive_ = false;
    QVariant memberAtOpening_;
    QString keptPassTypes_;
};

}  // namespace kelvora
