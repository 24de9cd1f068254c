#pragma once
// TElojegyzesesbelepes: "Előjegyzéses belépés", the entry of a guest booked on a board without
// being a member. A member code read into the field lets him in on a pass; "Eladás" sells him
// the day ticket the booking was made with. Either way the dialog reports the entry written,
// which the board marks on its booking row.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"
#include "shared/Wired.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace Ui {
class Elojegyzesesbelepes;
}
namespace db {
class DataModule;
}

namespace kelvora {

class CodeFieldRegistry;
class CodeRouter;
class FrontDeskView;
class TBerletesbelepes;
class TNapijegyesbelepes;

class TElojegyzesesbelepes : public QDialog {
    Q_OBJECT
public:
    // The code field joins the registry: the card reader hands its code straight to ProcessCodeField.
    TElojegyzesesbelepes(db::DataModule& dm, TBerletesbelepes& passEntry, TNapijegyesbelepes& dayTicket,
                         CodeFieldRegistry& registry, QWidget* parent = nullptr);
    ~TElojegyzesesbelepes() override;

    // The main window's code routing and its hand-over field ("Főmenü" code field).
    void setRouting(CodeRouter& router, FrontDeskView& view);

    // The booking the next showing lets in: the main window's tab (1 to 5 book on a board),
    // the slot or item, the row's phone, name and code, and the board's day.
    void SetBookingContext(int tab, int slot, const QString& phone, const QString& name, const QString& barcode,
                           const QDate& day);
    // The entry the last showing wrote, as the booking row keeps it; nothing when none was written.
    const std::optional<BookedPersonEntry::Entered>& Entered() const { return entered_; }

    void FormShow();
    // Pass road: the code in the field, routed as coming from the booking.
    void ProcessCodeField();
    void onSellClicked();  // the booking's day ticket
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Routes `code` from the booking and keeps what the dialog that really entered reports.
    void route(const QString& code);
    bool booksOnBoard() const { return tab_ >= 1 && tab_ <= 5; }

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    TBerletesbelepes& passEntry_;
    TNapijegyesbelepes& dayTicket_;
    ui::Wired<CodeRouter> router_{"Elojegyzesesbelepes.router_"};
    ui::Wired<FrontDeskView> view_{"Elojegyzesesbelepes.view_"};
    std::unique_ptr<Ui::Elojegyzesesbelepes> ui_;
    QPushButton* sellButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;

    int tab_ = 0;
    int slot_ = 0;
    QString phone_, name_, barcode_;
    QDate day_;
    std::optional<BookedPersonEntry::Entered> entered_;
};

// A code typed into the dialog's field is let in at 5, 9 or 10 characters (a member's code).
bool BookedGuestCodeLength(const QString& code);

}  // namespace kelvora
