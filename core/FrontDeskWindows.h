#pragma once
// Windows of other areas that the front desk's main window and its core dialogs open,
// each reached through a small interface named after its role. The program connects
// the real window once it exists; until then the action says so (NotYetAvailable).
#include "core/SaleWindows.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace db {
class DataModule;
}

namespace kelvora {

inline const QString kNotYetAvailableMessage = QStringLiteral("Ez a funkció még nem érhető el.");
// Tells the operator that the action's window is not part of this build yet.
void NotYetAvailable();

// The till window (TKassza) of the operator and day.
class TillWindow {
public:
    virtual ~TillWindow() = default;
    // Shown modally; it may itself end the program through the main window's exit.
    virtual void showTill() = 0;
    // The till window asked the program to end (main till closed, or the operator chose
    // to leave instead of opening it): the exit skips its till check.
    virtual bool ExitRequested() const = 0;
};

// The main window's exit ("Kilépés"), run by a window that ends the program (the till
// window when the operator may not enter the front desk).
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    // True when the exit ran to its end and the program is ending.
    virtual bool runProgramExit() = 0;
};

// The till's closing report by e-mail (the till window's "E-mail", run by a closing when
// the workstation asks for it): the roll report as "Kassza.pdf" to every active address
// marked for the till.
class TillReportMail {
public:
    virtual ~TillReportMail() = default;
    virtual void mailTillReport() = 0;
};

// The backup question (TBackupuzenet), asked by the exit when the workstation wants it.
class BackupQuestion {
public:
    virtual ~BackupQuestion() = default;
    virtual void askBackup() = 0;
};

// The pass sale of the "Főmenü" tab's "+" (F2).
class PassSale {
public:
    virtual ~PassSale() = default;
    virtual void startPassSale() = 0;
};

// The new-member wizard, "T" of the "Főmenü" tab (F3).
class NewMemberWizard {
public:
    virtual ~NewMemberWizard() = default;
    virtual void startNewMember() = 0;
};

// The member card of the member editor's card print, previewed for printing (the new-member
// form after a save, when the workstation prints cards).
class MemberCardPrint {
public:
    virtual ~MemberCardPrint() = default;
    virtual void PrintMemberCard(int memberId) = 0;
};

// What the main window's keys and minute timer do on the "Főmenü" tab (TFomenuTab).
class MainTab {
public:
    virtual ~MainTab() = default;
    // F2: the tab's "+", which tests its own right before the pass sale.
    virtual void sellPass() = 0;
    // F3: the tab's "T", the new-member wizard.
    virtual void addNewMember() = 0;
    // The idle time of the workstation ran out: the tab's "Töröl" empties the customer display.
    virtual void clearAmountDisplay() = 0;
    // F1 and F7: the "Kijelentkezés" box (CheckBox1) ticked or not.
    virtual void setCheckOut(bool on) = 0;
};

// The handling of the code in the focused code field of the main window (Enter, F10,
// F11, the card reader's CR).
class CodeFieldProcessor {
public:
    virtual ~CodeFieldProcessor() = default;
    virtual void ProcessCodeField() = 0;
};

// The split-payment dialog (TEgyebfizmod) of the mixed payment mode ("Vegyes"). The caller
// hands over the amount due, shows it, records its own sale with payment mode 9 and then
// has the parts written linked to that record, inside the caller's action.
class SplitPayment {
public:
    virtual ~SplitPayment() = default;
    // The payable text of the caller's window, unchanged.
    virtual void SetAmountDue(const QString& amount) = 0;
    // Shown modally; returns WasConfirmed().
    virtual bool showSplitPayment() = 0;
    virtual bool WasConfirmed() const = 0;
    // Writes the parts (one key filled, the others 0); no commit. Throws db::DbError.
    virtual void RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment, int receipt,
                                    int purchaseMode, int member, const QString& sign,
                                    const QString& dayTicketFlag) = 0;
    // The member chosen in the dialog, whose card a card part debits (0: none chosen).
    virtual int CardMemberId() const { return 0; }
    // "Egyéb: " + that member's name and code, for the caller's remark after "OK".
    virtual QString PayerRemark() const { return {}; }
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

// The one-slot timetable change "Orarendet változtat" (TOrarendvalt): it edits the current
// row of the timetable dataset of the kind (1 weekly room, 2 frozen room day, 3 weekly pool,
// 4 frozen pool day) and leaves the result there when it closes.
class SlotChangeDialog {
public:
    virtual ~SlotChangeDialog() = default;
    virtual void SetSlotSource(int kind) = 0;
    virtual void showSlotChange() = 0;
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

// "Egység vált." of a tab: the business-unit switch (TEgysegvaltas), modally.
class BusinessUnitSwitch {
public:
    virtual ~BusinessUnitSwitch() = default;
    virtual void switchBusinessUnit() = 0;
};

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

// A change to the pass selected in the "Főmenü" tab's pass list, shown modally: expiry,
// validity, occasions and instalments take the direction "+" or "-", the suspension and the
// rented locker key none. Each reloads the pass list on the changed pass itself.
class SoldPassChange {
public:
    virtual ~SoldPassChange() = default;
    virtual void changeSelectedPass(const QString& sign) = 0;
};

// The occasions dialog opened from the course sign-up window ("Alk+", "Alk-") for the pass of
// its selected course member; a paid change becomes a course payment of that member.
class CoursePassOccasions {
public:
    virtual ~CoursePassOccasions() = default;
    virtual void changeCourseMemberOccasions(const QString& sign) = 0;
};

// What the occasions dialog asks of the course sign-up window after a course payment: its
// payment receipt printed straight to the printer ("P" in direct mode).
class CoursePaymentReceipt {
public:
    virtual ~CoursePaymentReceipt() = default;
    virtual void printCoursePaymentReceipt() = 0;
};

// The windows of the selected pass: its history ("I", TModositasok with source 1 the pass
// list) and its reprint ("P", TBerletnyomtatas).
class PassHistory {
public:
    virtual ~PassHistory() = default;
    virtual void showPassHistory(int source) = 0;
};
class PassReprint {
public:
    virtual ~PassReprint() = default;
    virtual void showPassReprint() = 0;
};
// The deletion dialog (TTorlesoka) of the pass selected in the "Főmenü" tab's list ("-"): asks
// for the reason, deletes it and leaves the list on its neighbour.
class PassDeletion {
public:
    virtual ~PassDeletion() = default;
    virtual void deleteSelectedPass() = 0;
};

// The one stand-in for every window above that this build does not have yet: each action
// says "Ez a funkció még nem érhető el." and answers as a cancelled window would. A window
// holds it until the program connects the real one, so no caller asks whether it has one.
class NotBuiltWindow final : public BookedPersonEntry,
                             public SlotChangeDialog,
                             public MemberSearch,
                             public BusinessUnitSwitch,
                             public TrainerEntryBoxes,
                             public MemberGroupEntry,
                             public PassSale,
                             public NewMemberWizard,
                             public MemberCardPrint,
                             public StudentCardDialog,
                             public CardBalanceDialog,
                             public TillReportMail,
                             public MemberEditor,
                             public MemberPhotoDialog,
                             public MemberCreditDialogs,
                             public MemberGroupAddDialog,
                             public PointOfSaleServices,
                             public PreOrderList,
                             public SoldPassChange,
                             public CoursePassOccasions,
                             public CoursePaymentReceipt,
                             public PassHistory,
                             public PassReprint,
                             public PassDeletion,
                             public MainTab,
                             public CodeFieldProcessor {
public:
    std::optional<Entered> EnterBookedMember(const QString&, const QDate&) override;
    std::optional<Entered> EnterBookedGuest(int, int, const QString&, const QString&, const QString&,
                                            const QDate&) override;
    void SetSlotSource(int) override {}
    void showSlotChange() override { NotYetAvailable(); }
    bool searchMember() override;
    QString chosenMemberCode() const override { return {}; }
    void switchBusinessUnit() override { NotYetAvailable(); }
    // No dialog to tick a box in: nothing to say.
    void SetTrainerAllowed(bool) override {}
    void openGroupEntry() override { NotYetAvailable(); }
    void startPassSale() override { NotYetAvailable(); }
    void startNewMember() override { NotYetAvailable(); }
    void PrintMemberCard(int) override { NotYetAvailable(); }
    void showStudentCard() override { NotYetAvailable(); }
    void SetDirection(const QString&) override {}
    void showCardBalance() override { NotYetAvailable(); }
    void mailTillReport() override { NotYetAvailable(); }
    void showMemberEditor() override { NotYetAvailable(); }
    bool takeMemberPhoto() override;
    void showCreditPurchase() override { NotYetAvailable(); }
    void showOpenCredit() override { NotYetAvailable(); }
    void addMemberToGroup() override { NotYetAvailable(); }
    // No screen to take the table or the key: nothing to say.
    void SetTable(int, const QString&) override {}
    void SetPendingHotKey(const QString&) override {}
    void SetTableCaption(const QString&) override {}
    void SetOpenMode(int) override {}
    void showOrderList() override { NotYetAvailable(); }
    // Out of line: the main window calls it directly, and an inline copy chosen by the
    // linker would leave this base's table entry without its adjusting entry point.
    void changeSelectedPass(const QString&) override;
    void changeCourseMemberOccasions(const QString&) override { NotYetAvailable(); }
    void printCoursePaymentReceipt() override { NotYetAvailable(); }
    void showPassHistory(int) override { NotYetAvailable(); }
    void showPassReprint() override { NotYetAvailable(); }
    void deleteSelectedPass() override { NotYetAvailable(); }
    void sellPass() override { NotYetAvailable(); }
    void addNewMember() override { NotYetAvailable(); }
    // No display to clear and no box to tick.
    void clearAmountDisplay() override {}
    void setCheckOut(bool) override {}
    void ProcessCodeField() override { NotYetAvailable(); }
};

// The program's one stand-in object.
NotBuiltWindow& NotBuilt();

}  // namespace kelvora
