/*
 * Lets wiring code hand out a role, such as a pass sale or a till, before the window behind it
 * exists. Each class derives from OnFirstUse, which keeps the registry and the window's name, and
 * forwards calls to the window that the registry returns for it. Setters and show calls create the
 * window when needed, while some questions check used() first and give a neutral answer without
 * it. Apart from the camera flag no values are kept here, so what a setter passes on lives in the
 * window.
 */
#pragma once
// Roles whose window is created the first time the role is used, so the start creates
// only the windows the main window shows. Each stands in the wiring where the window
// itself stood; a question that only a used window can answer is answered without it.
#include "core/CashdeskRoles.h"
#include "core/CourseRoles.h"
#include "core/MainFrame.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/ProductRoles.h"
#include "core/RoutingTargets.h"
#include "shared/WindowRegistry.h"

#include <QObject>
#include <QString>

namespace kelvora {

// The role `Role` of the window `Window` of that name.
template <class Role, class Window>
class OnFirstUse : public QObject, public Role {
public:
    // Stores the registry by reference and makes no window, so roles are cheap to build at start.
    // The registry must outlive the role, and the name must be registered with a window of type
    // Window before the first forwarded call. The owner is the QObject parent and deletes the
    // role.
    OnFirstUse(const ui::WindowRegistry& windows, QString name, QObject* owner)
        : QObject(owner), windows_(windows), name_(std::move(name)) {}

protected:
    // Returns the role type and not the window type, so forwarded calls can use nothing beyond the
    // role's interface. The lookup is repeated on every call and no pointer is cached.
    Role& window() const { return *created(); }
    // Gives the full window type, for the few calls that lie outside the role. Being const does
    // not mean free of effect: the call may create the window.
    Window* created() const { return windows_.get<Window>(name_); }
    // Asks the registry, not this object, so it is also true when the window was created by some
    // other route.
    bool used() const { return windows_.isCreated(name_); }

private:
    const ui::WindowRegistry& windows_;
    QString name_;
};

// The pattern for the classes below: the using line inherits the base constructor, and this-> is
// required because the base depends on the template parameter, so a plain window() would not be
// found.
template <class Window>
class BackupQuestionOnFirstUse final : public OnFirstUse<BackupQuestion, Window> {
public:
    using OnFirstUse<BackupQuestion, Window>::OnFirstUse;
    void askBackup() override { this->window().askBackup(); }
};

// The pass sale window comes into being when startPassSale is first called.
template <class Window>
class PassSaleOnFirstUse final : public OnFirstUse<PassSale, Window> {
public:
    using OnFirstUse<PassSale, Window>::OnFirstUse;
    void startPassSale() override { this->window().startPassSale(); }
};

// The wizard's own result is returned unchanged.
template <class Window>
class NewMemberWizardOnFirstUse final : public OnFirstUse<NewMemberWizard, Window> {
public:
    using OnFirstUse<NewMemberWizard, Window>::OnFirstUse;
    bool startNewMember() override { return this->window().startNewMember(); }
};

// showTill creates the till, but ExitRequested must not: asking a closed question at exit would
// otherwise build a till just to hear no.
template <class Window>
class TillOnFirstUse final : public OnFirstUse<TillWindow, Window> {
public:
    using OnFirstUse<TillWindow, Window>::OnFirstUse;
    void showTill() override { this->window().showTill(); }
    // A till never opened asked nothing.
    bool ExitRequested() const override { return this->used() && this->window().ExitRequested(); }
};

// Before any search the chosen code is an empty string. After a search it is whatever the window
// reports, including when the search returned false, so callers should test that result first.
template <class Window>
class MemberSearchOnFirstUse final : public OnFirstUse<MemberSearch, Window> {
public:
    using OnFirstUse<MemberSearch, Window>::OnFirstUse;
    bool searchMember() override { return this->window().searchMember(); }
    QString chosenMemberCode() const override { return this->used() ? this->window().chosenMemberCode() : QString(); }
};

// SetSlotSource creates the dialog in order to store the kind in it, and showSlotChange then opens
// that same dialog.
template <class Window>
class SlotChangeOnFirstUse final : public OnFirstUse<SlotChangeDialog, Window> {
public:
    using OnFirstUse<SlotChangeDialog, Window>::OnFirstUse;
    void SetSlotSource(int kind) override { this->window().SetSlotSource(kind); }
    void showSlotChange() override { this->window().showSlotChange(); }
};

// One template serves every window with this role; the Window argument and the name together pick
// which. The sign is passed through untouched.
template <class Window>
class SoldPassChangeOnFirstUse final : public OnFirstUse<SoldPassChange, Window> {
public:
    using OnFirstUse<SoldPassChange, Window>::OnFirstUse;
    void changeSelectedPass(const QString& sign) override { this->window().changeSelectedPass(sign); }
};

template <class Window>
class PassDeletionOnFirstUse final : public OnFirstUse<PassDeletion, Window> {
public:
    using OnFirstUse<PassDeletion, Window>::OnFirstUse;
    void deleteSelectedPass() override { this->window().deleteSelectedPass(); }
};

// The meaning of the source number belongs to the window; it is not checked here.
template <class Window>
class PassHistoryOnFirstUse final : public OnFirstUse<PassHistory, Window> {
public:
    using OnFirstUse<PassHistory, Window>::OnFirstUse;
    void showPassHistory(int source) override { this->window().showPassHistory(source); }
};

template <class Window>
class PassReprintOnFirstUse final : public OnFirstUse<PassReprint, Window> {
public:
    using OnFirstUse<PassReprint, Window>::OnFirstUse;
    void showPassReprint() override { this->window().showPassReprint(); }
};

// The member is named by id in the call, so printing a card does not depend on which member the
// window last showed.
template <class Window>
class MemberCardPrintOnFirstUse final : public OnFirstUse<MemberCardPrint, Window> {
public:
    using OnFirstUse<MemberCardPrint, Window>::OnFirstUse;
    void PrintMemberCard(int memberId) override { this->window().PrintMemberCard(memberId); }
};

// The setters and LoadValidPasses prepare the dialog that ShowModal then opens, so they have to be
// called before it. The first of them creates it.
template <class Window>
class PassEntryOnFirstUse final : public OnFirstUse<PassEntryDialog, Window> {
public:
    using OnFirstUse<PassEntryDialog, Window>::OnFirstUse;
    void SetFromBooking(bool fromBooking) override { this->window().SetFromBooking(fromBooking); }
    void SetPreBooking(bool on) override { this->window().SetPreBooking(on); }
    void LoadValidPasses(int tab, const QString& code, const QDate& day) override {
        this->window().LoadValidPasses(tab, code, day);
    }
    void ShowModal() override { this->window().ShowModal(); }
};

// Unlike the pass entry, the ticket type and number go with ShowModal itself, while the booking
// flags and the board context must be set beforehand.
template <class Window>
class DayTicketOnFirstUse final : public OnFirstUse<DayTicketDialog, Window> {
public:
    using OnFirstUse<DayTicketDialog, Window>::OnFirstUse;
    void SetFromBooking(bool fromBooking) override { this->window().SetFromBooking(fromBooking); }
    void SetPreBooking(bool on) override { this->window().SetPreBooking(on); }
    void SetBoardContext(int tab, const QString& code) override { this->window().SetBoardContext(tab, code); }
    void ShowModal(int dayTicketTypeId, const QString& ticketNumber) override {
        this->window().ShowModal(dayTicketTypeId, ticketNumber);
    }
};

// The result text and the closing time are given to the window first, and the parameterless
// ShowModal then shows it.
template <class Window>
class CheckOutNoticeOnFirstUse final : public OnFirstUse<CheckOutNotice, Window> {
public:
    using OnFirstUse<CheckOutNotice, Window>::OnFirstUse;
    void ShowCheckOutResult(int kind, const QString& debt, const QString& name) override {
        this->window().ShowCheckOutResult(kind, debt, name);
    }
    void SetCloseAfter(int milliseconds) override { this->window().SetCloseAfter(milliseconds); }
    void ShowModal() override { this->window().ShowModal(); }
};

// The window fills two roles, but OnFirstUse carries only one. The second, ProductLineReceipt, is
// added as a further base, so one object can be handed out for both.
template <class Window>
class ProductSaleOnFirstUse final : public OnFirstUse<ProductSaleWindow, Window>, public ProductLineReceipt {
public:
    using OnFirstUse<ProductSaleWindow, Window>::OnFirstUse;
    void OpenForProduct(int productId, bool withdrawn) override { this->window().OpenForProduct(productId, withdrawn); }
    void OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                          const db::Decimal& price) override {
        this->window().OpenForExtraCode(productId, withdrawn, quantity, price);
    }
    // window() is typed as ProductSaleWindow, which is not the role this call belongs to, so it
    // goes through created() and the full window type.
    void PreviewLineReceipt(int movement) override { this->created()->PreviewLineReceipt(movement); }
};

// The sign is kept by the dialog, so SetDirection has to precede the showCardBalance it is meant
// for.
template <class Window>
class CardBalanceOnFirstUse final : public OnFirstUse<CardBalanceDialog, Window> {
public:
    using OnFirstUse<CardBalanceDialog, Window>::OnFirstUse;
    void SetDirection(const QString& sign) override { this->window().SetDirection(sign); }
    void showCardBalance() override { this->window().showCardBalance(); }
};

template <class Window>
class MemberGroupEntryOnFirstUse final : public OnFirstUse<MemberGroupEntry, Window> {
public:
    using OnFirstUse<MemberGroupEntry, Window>::OnFirstUse;
    void openGroupEntry() override { this->window().openGroupEntry(); }
};

// The photo window's camera switch, set at start: kept here and handed to the window
// when it is created.
template <class Window>
class CameraOnFirstUse final : public OnFirstUse<CameraSwitch, Window> {
public:
    using OnFirstUse<CameraSwitch, Window>::OnFirstUse;
    // The flag is stored first and passed on only to a window that already exists, so switching
    // the camera at start does not create the photo window.
    void SetCameraEnabled(bool on) override {
        on_ = on;
        if (this->used()) this->window().SetCameraEnabled(on);
    }
    // Answered from the stored flag, so it never creates the window.
    bool IsCameraEnabled() const override { return on_; }

private:
    // Off until SetCameraEnabled is called.
    bool on_ = false;
};

// The split payment of a window that takes it; a dialog never opened confirmed nothing.
template <class Window>
class SplitPaymentOnFirstUse final : public OnFirstUse<SplitPayment, Window> {
public:
    using OnFirstUse<SplitPayment, Window>::OnFirstUse;
    // The amount and the member are kept by the dialog, so setting either creates it.
    void SetAmountDue(const QString& amount) override { this->window().SetAmountDue(amount); }
    void SetSaleMember(int memberId) override { this->window().SetSaleMember(memberId); }
    bool showSplitPayment() override { return this->window().showSplitPayment(); }
    // The used() test comes first, and && stops there when it is false, so the question creates
    // nothing.
    bool WasConfirmed() const override { return this->used() && this->window().WasConfirmed(); }
    // There is no used() check: the call would create the dialog if none existed, so callers ask
    // WasConfirmed first if they want to avoid that. Six of the seven ints beyond the first could
    // be swapped without a compiler error, so keep the order exactly.
    void RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment, int receipt,
                            int purchaseMode, int member, const QString& sign, const QString& dayTicketFlag) override {
        this->window().RecordSplitPayment(passOrTicket, productMove, ledgerEntry, coursePayment, receipt, purchaseMode,
                                          member, sign, dayTicketFlag);
    }
    // 0 stands for no card member as long as the dialog has not been made.
    int CardMemberId() const override { return this->used() ? this->window().CardMemberId() : 0; }
    QString PayerRemark() const override { return this->used() ? this->window().PayerRemark() : QString(); }
};

// The point-of-sale screen's dialogs: the screen opens at once and each dialog (the pre-order
// list with all of its own) is made when the screen first needs it.
template <class Window>
class SaleItemDialogOnFirstUse final : public OnFirstUse<SaleItemDialog, Window> {
public:
    using OnFirstUse<SaleItemDialog, Window>::OnFirstUse;
    // Sets the whole mode in one call; the dialog shown by showItemQuantity is the one set here.
    void SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit, int counter) override {
        this->window().SetItemMode(view, mode, table, orderFlag, orderedLine, unit, counter);
    }
    bool showItemQuantity() override { return this->window().showItemQuantity(); }
};

// tableNumberText is not guarded by used(), so unlike the member search's code it creates the
// picker if asked before the picker was shown.
template <class Window>
class TablePickerOnFirstUse final : public OnFirstUse<TablePicker, Window> {
public:
    using OnFirstUse<TablePicker, Window>::OnFirstUse;
    void SetTable(int table) override { this->window().SetTable(table); }
    void showTablePicker() override { this->window().showTablePicker(); }
    QString tableNumberText() const override { return this->window().tableNumberText(); }
};

// The list's own dialogs are lazy roles too, so making it here does not make all of them.
template <class Window>
class PreOrderListOnFirstUse final : public OnFirstUse<PreOrderList, Window> {
public:
    using OnFirstUse<PreOrderList, Window>::OnFirstUse;
    void SetOpenMode(int mode) override { this->window().SetOpenMode(mode); }
    void showOrderList() override { this->window().showOrderList(); }
};

// The payment details must be set before showPayment, whose result is returned as it is.
template <class Window>
class SalePaymentOnFirstUse final : public OnFirstUse<SalePaymentDialog, Window> {
public:
    using OnFirstUse<SalePaymentDialog, Window>::OnFirstUse;
    void SetPaymentKind(int kind, int table, int counter, const QString& total) override {
        this->window().SetPaymentKind(kind, table, counter, total);
    }
    bool showPayment() override { return this->window().showPayment(); }
};

// The point-of-sale screen's order receipts for the pre-order list: a screen made by the first
// receipt has not been told the list's title yet, so it is told here.
template <class Window>
class OrderReceiptsOnFirstUse final : public OnFirstUse<OrderReceiptPrinter, Window> {
public:
    using OnFirstUse<OrderReceiptPrinter, Window>::OnFirstUse;
    // All four methods go through screen() instead of window(), because any of them may be the
    // call that creates the screen and so has to set the title.
    void SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) override {
        screen().SetOrderReceiptAmounts(kind, payable, total);
    }
    void SetPostMarks(const ReceiptPostMarks& marks) override { screen().SetPostMarks(marks); }
    void PrintOrderReceipt() override { screen().PrintOrderReceipt(); }
    void PrintDepositReceipt() override { screen().PrintDepositReceipt(); }

private:
    Window& screen() {
        // Must be read before created(), which makes the window and would turn the answer to false
        // every time.
        const bool fresh = !this->used();
        Window& window = *this->created();
        // SetTable is called on the window type, not the role. For example, when
        // SetOrderReceiptAmounts creates the screen, fresh is true and the title is set; the
        // PrintOrderReceipt that follows finds the screen in use and skips this. A screen already
        // created elsewhere keeps the table and title it has.
        if (fresh) window.SetTable(0, QStringLiteral("ELÖRENDELÉS"));
        return window;
    }
};

}  // namespace kelvora
