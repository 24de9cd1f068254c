#pragma once
// The one stand-in for every role whose window this build does not have yet: each action says
// "Ez a funkció még nem érhető el." and answers as a cancelled window would. A caller holds
// standIn<Role>() until the program connects the real window, so none asks whether it has one.
#include "core/CashdeskRoles.h"
#include "core/CourseRoles.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/ProductRoles.h"
#include "core/RoutingTargets.h"
#include "core/SettingsRoles.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kelvora {

inline const QString kNotYetAvailableMessage = QStringLiteral("Ez a funkció még nem érhető el.");
// Tells the operator that the action's window is not part of this build yet.
void NotYetAvailable();

// The stand-in object: every role at once.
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
                             public CourseSignUpDialogs,
                             public CourseMemberRegistration,
                             public CoursePassSale,
                             public PassHistory,
                             public PassReprint,
                             public PassDeletion,
                             public MainTab,
                             public CodeFieldProcessor,
                             public PenzugyDialogs,
                             public StockBrowser,
                             public BusinessUnitEditor,
                             public PassEntryDialog,
                             public DayTicketDialog,
                             public ProductSaleWindow,
                             public WarehouseList,
                             public TimetableRoomList,
                             public InstructorList {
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
    bool startNewMember() override {
        NotYetAvailable();
        return false;
    }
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
    void enrolCourseMember() override { NotYetAvailable(); }
    void takeCoursePayment(int) override { NotYetAvailable(); }
    void mailCourseMembers() override { NotYetAvailable(); }
    void editCourseNotes() override { NotYetAvailable(); }
    std::optional<RegisteredMember> registerMember(const NewMemberDetails&) override {
        NotYetAvailable();
        return std::nullopt;
    }
    std::optional<int> sellCoursePass(int, const db::Decimal&, const db::Decimal&) override {
        NotYetAvailable();
        return std::nullopt;
    }
    void showPassHistory(int) override { NotYetAvailable(); }
    void showPassReprint() override { NotYetAvailable(); }
    void deleteSelectedPass() override { NotYetAvailable(); }
    void sellPass() override { NotYetAvailable(); }
    void addNewMember() override { NotYetAvailable(); }
    // No display to clear and no box to tick.
    void clearAmountDisplay() override {}
    void setCheckOut(bool) override {}
    void ProcessCodeField() override { NotYetAvailable(); }
    void openCashInOut(const QString&, const QString&) override { NotYetAvailable(); }
    void openStaffPay(const QString&, const QString&) override { NotYetAvailable(); }
    void openMemberCardBalance(const QString&) override { NotYetAvailable(); }
    void SetStockView(const QString&) override {}
    void showStockBrowser() override { NotYetAvailable(); }
    void showUnitEditor() override { NotYetAvailable(); }
    // The entry dialogs and the product sale take their context silently; showing says so.
    void SetFromBooking(bool) override {}
    void SetPreBooking(bool) override {}
    void LoadValidPasses(int, const QString&, const QDate&) override {}
    void ShowModal() override { NotYetAvailable(); }
    void SetBoardContext(int, const QString&) override {}
    void ShowModal(int, const QString&) override { NotYetAvailable(); }
    void OpenForProduct(int, bool) override { NotYetAvailable(); }
    void OpenForExtraCode(int, bool, const db::Decimal&, const db::Decimal&) override { NotYetAvailable(); }
    void showWarehouses() override { NotYetAvailable(); }
    void showTimetableRooms() override { NotYetAvailable(); }
    void showInstructors() override { NotYetAvailable(); }
};

// The program's one stand-in object.
NotBuiltWindow& NotBuilt();

// The stand-in of one role: a caller holds it until the program hands in the real window.
template <typename Role>
Role& standIn() {
    return NotBuilt();
}

}  // namespace kelvora
