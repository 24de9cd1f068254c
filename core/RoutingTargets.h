#pragma once
// The windows a scanned code is handed to, by their roles. Each window's own area
// implements its interface; until then the stand-in answers (core/StandIn.h), and tests
// hand in recording doubles.
#include "database/Decimal.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

// The pass-entry dialog TBerletesbelepes.
class PassEntryDialog {
public:
    virtual ~PassEntryDialog() = default;
    // True when the member comes from a booking row already on a board (no new booking row).
    virtual void SetFromBooking(bool fromBooking) = 0;
    // Its "Előjegyzés" box (CheckBox1), set from a board's pre-booking box.
    virtual void SetPreBooking(bool on) = 0;
    // Prepares the next showing for the active tab (0 to 6), the code and the day of the entry.
    virtual void LoadValidPasses(int tab, const QString& code, const QDate& day) = 0;
    // Shows the dialog modally; the router reads nothing back.
    virtual void ShowModal() = 0;
};

// The day-ticket dialog TNapijegyesbelepes.
class DayTicketDialog {
public:
    virtual ~DayTicketDialog() = default;
    virtual void SetFromBooking(bool fromBooking) = 0;
    // Its "Előjegyzés" box (CheckBox2), set from a board's pre-booking box.
    virtual void SetPreBooking(bool on) = 0;
    // The active tab and the code: a type code (1 to 3 characters) or a whole ticket number.
    virtual void SetBoardContext(int tab, const QString& code) = 0;
    // Shows the dialog modally for the day-ticket type (BERLETEK.AZON) and the ticket number,
    // which also stands in the main window's hand-over field.
    virtual void ShowModal(int dayTicketTypeId, const QString& ticketNumber) = 0;
};

// The single product sale TKajaeladas.
class ProductSaleWindow {
public:
    virtual ~ProductSaleWindow() = default;
    // `withdrawn`: the product is inactive. The sale makes it active again inside its own action
    // (ReactivateProduct); a sale that is not made leaves it withdrawn.
    // As "+" of the product list (BitBtn18): the sale opens for the product with its own quantity.
    virtual void OpenForProduct(int productId, bool withdrawn) = 0;
    // An extra barcode: SetQuantityMode(lock 0, keep 1) with the code's quantity and price in
    // "Mennyiség :" (Edit2) and "Ár :" (Edit3), then the sale is shown modally.
    virtual void OpenForExtraCode(int productId, bool withdrawn, const db::Decimal& quantity,
                                  const db::Decimal& price) = 0;
};

// A withdrawn product sold again is active from then on; run inside the sale's action guard.
void ReactivateProduct(db::Connection& connection, int productId);

// The check-out notice TTagkijelentkezes.
class CheckOutNotice {
public:
    virtual ~CheckOutNotice() = default;
    enum Kind { SignedOut = 1, NotSignedOut = 2, SignedOutOwing = 3 };
    // Kind 3 shows the open amount and the member's name.
    virtual void ShowCheckOutResult(int kind, const QString& debt = {}, const QString& name = {}) = 0;
    // Interval of Timer1 before the notice closes itself (1000 or 2000 ms).
    virtual void SetCloseAfter(int milliseconds) = 0;
    virtual void ShowModal() = 0;
};

}  // namespace kelvora
