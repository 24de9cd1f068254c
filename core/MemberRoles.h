#pragma once
// The member windows other windows open (the new-member wizard, the member search and editor,
// the card, credit, photo and group dialogs, the booked entry), each reached through a small
// interface named after its role; the program connects the real windows.
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

namespace db {
class DataModule;
}

namespace kelvora {

// The new-member form as "T" of the "Főmenü" tab (F3) and the member editor's "+" open it:
// true when a member was saved. What follows a save is the caller's.
class NewMemberWizard {
public:
    virtual ~NewMemberWizard() = default;
    virtual bool startNewMember() = 0;
};

// A person signed up for a course registered as a club member ("T" of the course sign-up
// window): the new-member form emptied but for its code field, filled with these, shown.
struct NewMemberDetails {
    QString name, address, phone, mobile, fax, email, taxNumber, taxId, code, warning, remark, studentCard, mothersName,
        faculty, course, schoolYear, ehaCode, sport, taj;
    QDate birthDate, studentCardUntil;
    bool female = false, foreign = false, student = false, peCertificate = false, employee = false;
};
struct RegisteredMember {
    int key = 0;
    QString code;  // VNK of the new member
};
class CourseMemberRegistration {
public:
    virtual ~CourseMemberRegistration() = default;
    // The member saved; nothing when the form was left without saving.
    virtual std::optional<RegisteredMember> registerMember(const NewMemberDetails& details) = 0;
};

// The member card of the member editor's card print, previewed for printing (the new-member
// form after a save, when the workstation prints cards).
class MemberCardPrint {
public:
    virtual ~MemberCardPrint() = default;
    virtual void PrintMemberCard(int memberId) = 0;
};

// The student-card dialog (TDiakothosszabbit), shown for the current member.
class StudentCardDialog {
public:
    virtual ~StudentCardDialog() = default;
    virtual void showStudentCard() = 0;
};

// The member-card balance dialog (TTagsagiraosszeg) for the current member: "+" tops the
// card up, "-" pays out of it.
class CardBalanceDialog {
public:
    virtual ~CardBalanceDialog() = default;
    virtual void SetDirection(const QString& sign) = 0;
    virtual void showCardBalance() = 0;
};
// A top-up of `memberId`'s card after a payment found it short: Tagok is on that member
// while the dialog is shown, then back on the row it was on.
void TopUpCardOf(db::DataModule& dm, CardBalanceDialog& dialog, int memberId);

// The entry of a person booked on a board ("B"): a member through the pass entry, as
// coming from a booking; a booking without a member through the booked-entry dialog.
class BookedPersonEntry {
public:
    struct Entered {
        int entryKey = 0;  // BSTATAZON of the entry just written
        bool coupon = false;
        QString mobile;     // the phone the row keeps: the member's TAGOK.MOBIL, a guest's as typed
        bool free = false;  // a free day ticket
    };
    virtual ~BookedPersonEntry() = default;
    // The member's code routed with the from-booking flag for the board's day; the entry
    // when the pass entry wrote one, nothing when it was left without an entry.
    virtual std::optional<Entered> EnterBookedMember(const QString& code, const QDate& day) = 0;
    // "Előjegyzéses belépés" (TElojegyzesesbelepes.SetBookingContext, then modally): the
    // main window's tab, the slot or item, the booking row's code, name and phone, and the
    // board's day; the entry the guest was let in with, nothing when none was written.
    virtual std::optional<Entered> EnterBookedGuest(int tab, int slot, const QString& code, const QString& name,
                                                    const QString& phone, const QDate& day) = 0;
};

// The member search (TTagokkeres, "Tagokat keres"), opened by the "T" beside a code field.
class MemberSearch {
public:
    virtual ~MemberSearch() = default;
    // Shown modally; true when it was closed with "Ok" (WasConfirmed).
    virtual bool searchMember() = 0;
    // The code (TAGOK.EAN) of the member picked at the last confirmed search.
    virtual QString chosenMemberCode() const = 0;
};

// "T" beside a code field: the member found goes into the field.
void SearchMemberInto(MemberSearch& search, QLineEdit& field);

// The entry dialogs' "Edző" boxes: a tab allows them (main tab, resource-group boards) or
// not (class and course tabs) when it is shown.
class TrainerEntryBoxes {
public:
    virtual ~TrainerEntryBoxes() = default;
    virtual void SetTrainerAllowed(bool allowed) = 0;
};

// The pool board's member-group entry (its picture button).
class MemberGroupEntry {
public:
    virtual ~MemberGroupEntry() = default;
    virtual void openGroupEntry() = 0;
};

// The member-group editor "Tagcsoportot módosít" (TTagokcsopmodosit), modally.
class MemberGroupEditor {
public:
    virtual ~MemberGroupEditor() = default;
    virtual void showMemberGroups() = 0;
};

// The member editor "Tagokat módosít" (TTagokmodosit) on the current member of Tagok, modally.
class MemberEditor {
public:
    virtual ~MemberEditor() = default;
    virtual void showMemberEditor() = 0;
};

// The member-photo dialog (TFoto), shown modally for the current member of Tagok; true when a
// picture was staged and kept (PhotoTaken), which the caller then stores for the member.
class MemberPhotoDialog {
public:
    virtual ~MemberPhotoDialog() = default;
    virtual bool takeMemberPhoto() = 0;
};

// The credit dialogs of the current member: buying on credit (THitelfelvetel) and settling
// the open credit (THitelosszeg), each modally.
class MemberCreditDialogs {
public:
    virtual ~MemberCreditDialogs() = default;
    virtual void showCreditPurchase() = 0;
    virtual void showOpenCredit() = 0;
};

// The add-member-to-group dialog (TTagokcsoptagsagfelvetel) for the current member, modally.
class MemberGroupAddDialog {
public:
    virtual ~MemberGroupAddDialog() = default;
    virtual void addMemberToGroup() = 0;
};

}  // namespace kelvora
