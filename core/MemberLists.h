#pragma once
// The data module's member lists the member windows show and bind to, by what they hold:
// the members, their groups and health entries, the members owing on credit with their open
// items, the sellers, the main window's pass list.
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class MemberLists {
public:
    explicit MemberLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& members() const;              // Tagok: the active members
    db::Dataset& memberGroups() const;         // Tagokcsop
    db::Dataset& groupMemberships() const;     // Tagokcsoptagsag: the groups of the current member
    db::Dataset& extraCodes() const;           // Tagokeanok: the current member's active ones
    db::Dataset& healthEntries() const;        // Tagokpaciens: the current member's
    db::Dataset& creditMembers() const;        // Hitel: the members with open credit
    db::Dataset& openCreditItems() const;      // HTorzs: the member's items not being settled
    db::Dataset& settlingCreditItems() const;  // HTorzs2: the ones marked for settling
    db::Dataset& sellers() const;              // Elado
    db::Dataset& passList() const;             // BTorzsQuery1: the main window's passes of the member

    // The lists a data module may not hold (another program's, a test's): null then.
    db::Dataset* findMembers() const;
    db::Dataset* findMemberGroups() const;   // Tagokcsop
    db::Dataset* findSellers() const;        // Elado
    db::Dataset* findHealthEntries() const;  // Tagokpaciens
    db::Dataset* findPassList() const;       // BTorzsQuery1: the main window's passes of the member
    db::Dataset* findCreditMembers() const;  // Hitel
    db::Dataset* findTillEntries() const;    // TTorzs: the till's entries

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
