#pragma once
// Scanned and typed codes at the front desk: normalisation, the route chosen by the
// code's length, and the router that hands the code to the window of its kind (pass
// entry, day ticket, product sale). The main window's ProcessCodeField sits on top:
// it knows through the code-field registry which tab's field handed the code over.
#include "core/RoutingTargets.h"
#include "core/ScannedCode.h"
#include "shared/Clock.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace db {
class Connection;
class Query;
}  // namespace db

namespace kelvora {

class CodeFieldRegistry;
class CheckOutService;
struct MemberRecord;
class MemberLookup;

enum class CodeRoute { PassEntry, DayTicketType, DayTicketNumber, ProductBarcode, MemberCode };

// The route of a code of this many characters: 0, 11 and 15 or more go to the pass entry,
// 1-3 day-ticket type, 6-7 day-ticket number, 8/12/13 product, 4/5/9/10/14 member code.
CodeRoute RouteForLength(int length);
inline CodeRoute RouteForCode(const QString& normalisedCode) { return RouteForLength(normalisedCode.size()); }

// What the router needs of the main window: the active tab (its page index) and the
// hand-over field codeField, where the day-ticket route leaves the ticket number.
class FrontDeskView {
public:
    virtual ~FrontDeskView() = default;
    virtual int ActiveTab() const = 0;
    virtual QString HandOverCode() const = 0;
    virtual void SetHandOverCode(const QString& code) = 0;
};

struct RoutingTargets {
    PassEntryDialog* passEntry = nullptr;
    DayTicketDialog* dayTicket = nullptr;
    ProductSaleWindow* productSale = nullptr;
};

class CodeRouter {
public:
    // Targets left null answer "Ez a funkció még nem érhető el.".
    CodeRouter(db::Connection& connection, FrontDeskView& view, RoutingTargets targets = {});
    ~CodeRouter();
    CodeRouter(const CodeRouter&) = delete;
    CodeRouter& operator=(const CodeRouter&) = delete;

    // The member of a member code becomes the current member (the data module's Tagok row).
    std::function<void(const MemberRecord&)> onMemberFound;

    // Routes a normalised code that also stands in the hand-over field, by its length.
    void RouteScannedCode(const QString& code, bool fromBooking, const QDate& day);
    void OpenPassEntry(const QString& code, bool fromBooking, const QDate& day);
    // An active extra product barcode: its product, quantity and price.
    struct ExtraCode {
        int productId = 0;
        bool withdrawn = false;  // the product is inactive
        db::Decimal quantity;
        db::Decimal price;
    };
    std::optional<ExtraCode> FindProductByAltCode(const QString& code);

    // Both entry dialogs' "Előjegyzés" boxes (ProcessCodeField sets them from a board's box).
    void SetPreBooking(bool on);

    MemberLookup& members() { return *members_; }

private:
    void routeDayTicketType(const QString& code, bool fromBooking, const QDate& day);
    void routeDayTicketNumber(const QString& code, bool fromBooking, const QDate& day);
    void routeProduct(const QString& code, bool fromBooking, const QDate& day);
    void routeMember(const QString& code, bool fromBooking, const QDate& day);

    db::Connection& conn_;
    FrontDeskView& view_;
    RoutingTargets targets_;
    std::unique_ptr<MemberLookup> members_;
    std::unique_ptr<db::Query> dayTicketType_;
    std::unique_ptr<db::Query> product_;
    std::unique_ptr<db::Query> extraCode_;
};

// One code field of a main-window tab as ProcessCodeField reads it.
struct TabCodeField {
    int tab = 0;                      // 1 to 6
    QLineEdit* field = nullptr;       // Edit2, Edit3, Edit4, Edit6, Edit7, Edit5
    std::function<QDate()> date;      // the day of the tab's date picker
    QCheckBox* preBooking = nullptr;  // CheckBox2 … CheckBox6; null on the courses tab
};

// The main window's ProcessCodeField: which field handed the code over, its day, the
// boards' pre-booking boxes, the credit list's field, check-out or routing.
class FrontDeskCodeProcessor {
public:
    struct Controls {
        QLineEdit* codeField = nullptr;                    // Főmenü code field and hand-over field
        QLineEdit* creditCodeField = nullptr;              // Főmenü credit-list code field
        QCheckBox* checkOutBox = nullptr;                  // "Kijelentkezés"
        QCheckBox* quickQueryBox = nullptr;                // quick-query switch
        std::vector<struct TabCodeField> tabs;             // "struct": FrontDeskTabs.h has a function of this name
        std::function<bool()> isActiveWindow;              // no dialog in front of the main window
        std::function<bool(const QString&)> locateCredit;  // moves Hitel to the member with that EAN
    };
    FrontDeskCodeProcessor(Controls controls, FrontDeskView& view, CodeRouter& router, CheckOutService& checkOut,
                           CodeFieldRegistry& registry, const Clock& clock = Clock::system());

    // Registers codeField, creditCodeField and the tabs' fields with the registry, owned by `mainWindow`.
    void registerFields(QWidget* mainWindow);
    // A tab whose content comes after the main window's code handling joins it the same way.
    void addTabField(const struct TabCodeField& field, QWidget* mainWindow);
    // Handles the code of the focused code field (F10, F11, Enter, the serial reader).
    // `from`: the field that handed the code over (the registry passes it); else the focused one.
    void ProcessCodeField(QWidget* from = nullptr);

private:
    Controls c_;
    FrontDeskView& view_;
    CodeRouter& router_;
    CheckOutService& checkOut_;
    CodeFieldRegistry& registry_;
    const Clock& clock_;
};

}  // namespace kelvora
