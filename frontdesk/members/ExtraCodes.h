#pragma once
// Extra member codes: the dialog that adds or edits one, reached through its role, and the
// check that keeps a code to one member.
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

// The extra-code dialog (TTagokegyebeanfelvetel): 1 adds a code to the current member, 2 edits
// the code selected in the editor's list in place.
class ExtraCodeDialog {
public:
    virtual ~ExtraCodeDialog() = default;
    // The editor's lists: the current member of `members`, the current code of `codes`.
    virtual void workOn(db::Dataset& members, db::Dataset& codes) = 0;
    virtual void SetMode(int mode) = 0;
    virtual void showExtraCode() = 0;
};

// Another member who already carries the code, as card code or as active extra code (letter
// case ignored): a scanned code must name one member only. `exceptCode` is the extra code row
// being edited, which does not count.
std::optional<QString> OtherHolderOfCode(db::Connection& connection, const QString& code, int member,
                                         int exceptCode = 0);
QString CodeHeldMessage(const QString& holder);

// The name of the active member (key above 2) whose card code is `code`, letter case ignored;
// nullopt for none. Read apart from Tagok: the member a dialog works for stays the current one.
std::optional<QString> CardCodeOwner(db::Connection& connection, const QString& code);

}  // namespace kelvora
