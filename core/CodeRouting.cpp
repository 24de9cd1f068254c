/*
 * Takes a code from a front desk field and opens the window that deals with it. ProcessCodeField
 * finds the field and the day, moves a tab's text into the shared codeField, normalises it and
 * either checks the member out or calls RouteScannedCode. That picks a route by the code's length,
 * and a code without a matching product or ticket number type falls back to OpenPassEntry. The
 * pre-booking state must be set before the routing call, since the dialogs open modally inside it.
 */
#include "core/CodeRouting.h"

#include "core/CodeFieldRegistry.h"
#include "core/DayTicketNumbers.h"
#include "core/MemberLookup.h"
#include "core/StandIn.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "shared/Messages.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kelvora {

// Length alone decides, so a member's code of 8 characters is first tried as a product; the
// fallback in routeProduct is what still brings it to the pass entry.
CodeRoute RouteForLength(int length) {
    switch (length) {
    case 1:
    case 2:
    case 3: return CodeRoute::DayTicketType;
    case 6:
    case 7: return CodeRoute::DayTicketNumber;
    case 8:
    case 12:
    case 13: return CodeRoute::ProductBarcode;
    case 4:
    case 5:
    case 9:
    case 10:
    case 14: return CodeRoute::MemberCode;
    default: return CodeRoute::PassEntry;  // 0, 11, 15 and more
    }
}

namespace {

const QString kNoDayTicketType = QStringLiteral("Nem találok ilyen vonalkóddal rendelkező napijegy típust!");

std::unique_ptr<db::Query> statement(db::Connection& conn, const QString& name, const QString& sql) {
    auto q = std::make_unique<db::Query>(conn, name);
    q->setSql(sql);
    return q;
}

}  // namespace

// Null targets are replaced here, so the routes can use all three pointers without a check. Both
// product statements are built once and reused for each scan, which is why their users close them
// after reading.
CodeRouter::CodeRouter(db::Connection& connection, FrontDeskView& view, RoutingTargets targets)
    : conn_(connection), view_(view), targets_(targets), members_(std::make_unique<MemberLookup>(connection)) {
    if (!targets_.passEntry) targets_.passEntry = &standIn<PassEntryDialog>();
    if (!targets_.dayTicket) targets_.dayTicket = &standIn<DayTicketDialog>();
    if (!targets_.productSale) targets_.productSale = &standIn<ProductSaleWindow>();
    // An active product's barcode first, then a withdrawn one's.
    product_ = statement(conn_, QStringLiteral("KajaByEan"),
                         QStringLiteral("select first 1 AZON, AKTIV from KAJA where EAN = :C and AKTIV in ('T', 'F') "
                                        "order by AKTIV desc"));
    extraCode_ = statement(conn_, QStringLiteral("KajaeanokByEan"),
                           QStringLiteral("select first 1 KE.KAJAAZON, KE.MENNYISEG, KE.AR, K.AKTIV "
                                          "from KAJAEANOK KE join KAJA K on K.AZON = KE.KAJAAZON "
                                          "where KE.EAN = :C and KE.AKTIV = 'T' order by KE.AZON"));
}

CodeRouter::~CodeRouter() = default;

void CodeRouter::SetPreBooking(bool on) {
    targets_.passEntry->SetPreBooking(on);
    targets_.dayTicket->SetPreBooking(on);
}

void CodeRouter::RouteScannedCode(const QString& code, bool fromBooking, const QDate& day) {
    if (!CodeCanBeAnyones(code)) {
        ui::Messages::warning(kNoMemberWithCode);
        return;
    }
    ui::BusyCursor busy;
    // Longer than any barcode: only a member's student card number can be that long, and a
    // code that is nobody's opens nothing (no new member can take it as his card code).
    if (code.size() > kLongestBarcode && !members_->findByStudentCard(code)) {
        ui::Messages::warning(kNoMemberWithCode);
        return;
    }
    switch (RouteForCode(code)) {
    case CodeRoute::PassEntry: OpenPassEntry(code, fromBooking, day); break;
    case CodeRoute::DayTicketType: routeDayTicketType(code, fromBooking, day); break;
    case CodeRoute::DayTicketNumber: routeDayTicketNumber(code, fromBooking, day); break;
    case CodeRoute::ProductBarcode: routeProduct(code, fromBooking, day); break;
    case CodeRoute::MemberCode: routeMember(code, fromBooking, day); break;
    }
}

void CodeRouter::OpenPassEntry(const QString& code, bool fromBooking, const QDate& day) {
    targets_.passEntry->SetFromBooking(fromBooking);
    targets_.passEntry->LoadValidPasses(view_.ActiveTab(), code, day);
    targets_.passEntry->ShowModal();
}

void CodeRouter::routeMember(const QString& code, bool fromBooking, const QDate& day) {
    // The callback runs before the dialog opens, so its receiver knows the member first; an
    // unknown code still goes on to the pass entry.
    if (auto m = members_->findByCardCode(code); m && onMemberFound) onMemberFound(*m);
    OpenPassEntry(code, fromBooking, day);
}

// The scanned code names a ticket type, not a ticket. The number from numbers.next goes to the
// hand-over field and to ShowModal, while SetBoardContext gets the scanned code.
void CodeRouter::routeDayTicketType(const QString& code, bool fromBooking, const QDate&) {
    DayTicketNumbers numbers(conn_);
    const auto type = numbers.findType(code);
    if (!type) {
        ui::Messages::warning(kNoDayTicketType);
        return;
    }
    const auto number = numbers.next(*type);
    if (!number) {
        ui::Messages::error(kBadDayTicketSerial);
        return;
    }
    const QString text = QString::number(*number);
    view_.SetHandOverCode(text);
    targets_.dayTicket->SetFromBooking(fromBooking);
    targets_.dayTicket->SetBoardContext(view_.ActiveTab(), code);
    targets_.dayTicket->ShowModal(type->id, text);
}

void CodeRouter::routeDayTicketNumber(const QString& code, bool fromBooking, const QDate& day) {
    DayTicketNumbers numbers(conn_);
    // The type code is what stands before the last five characters: 512345 asks for type 5, and
    // 1234567 for type 12.
    const auto type = numbers.findType(code.left(code.size() == 6 ? 1 : 2));
    if (!type) {
        OpenPassEntry(code, fromBooking, day);
        return;
    }
    targets_.dayTicket->SetFromBooking(fromBooking);
    targets_.dayTicket->SetBoardContext(view_.ActiveTab(), code);
    targets_.dayTicket->ShowModal(type->id, code);
}

void CodeRouter::routeProduct(const QString& code, bool fromBooking, const QDate& day) {
    // The router writes nothing: a withdrawn product becomes active in the sale that sells it.
    product_->setParam(QStringLiteral("C"), code);
    product_->open();
    const int found = product_->eof() ? 0 : product_->field(0).toInt();
    const bool withdrawn = found && product_->field(1).toString() == QLatin1String("F");
    product_->close();
    if (found) {
        targets_.productSale->OpenForProduct(found, withdrawn);
        return;
    }
    // Extra barcodes come second, so a product's own EAN wins when the same code stands in both
    // tables.
    if (const auto extra = FindProductByAltCode(code)) {
        targets_.productSale->OpenForExtraCode(extra->productId, extra->withdrawn, extra->quantity, extra->price);
        return;
    }
    OpenPassEntry(code, fromBooking, day);
}

// Copies the row out before closing the statement. Among active rows with the same EAN the lowest
// AZON wins, and a code without such a row gives nullopt.
std::optional<CodeRouter::ExtraCode> CodeRouter::FindProductByAltCode(const QString& code) {
    extraCode_->setParam(QStringLiteral("C"), code);
    extraCode_->open();
    std::optional<ExtraCode> out;
    if (!extraCode_->eof()) {
        ExtraCode e;
        e.productId = extraCode_->field(0).toInt();
        e.quantity = extraCode_->field(1).value<db::Decimal>();
        e.price = extraCode_->field(2).value<db::Decimal>();
        e.withdrawn = extraCode_->field(3).toString() != QLatin1String("T");
        out = e;
    }
    extraCode_->close();
    return out;
}

FrontDeskCodeProcessor::FrontDeskCodeProcessor(Controls controls, FrontDeskView& view, CodeRouter& router,
                                               CheckOutService& checkOut, CodeFieldRegistry& registry,
                                               const Clock& clock)
    : c_(std::move(controls)), view_(view), router_(router), checkOut_(checkOut), registry_(registry), clock_(clock) {
    // A hook that is already set is left alone. The lambda holds the box, not the processor, so
    // the box must live as long as checkOut_ may call it.
    if (!checkOut_.untickCheckOutBox && c_.checkOutBox) {
        QCheckBox* box = c_.checkOutBox;
        checkOut_.untickCheckOutBox = [box] {
            if (box->isChecked()) box->setChecked(false);
        };
    }
}

// The handlers capture this, so the processor must outlive its registry entries, or they must be
// removed first, for instance with removeOwner(mainWindow).
void FrontDeskCodeProcessor::registerFields(QWidget* mainWindow) {
    auto handler = [this](QLineEdit& field) { ProcessCodeField(&field); };
    registry_.add(c_.codeField, mainWindow, handler, 0);
    registry_.add(c_.creditCodeField, mainWindow, handler, 0);
    for (const TabCodeField& t : c_.tabs) registry_.add(t.field, mainWindow, handler, t.tab);
}

void FrontDeskCodeProcessor::addTabField(const struct TabCodeField& field, QWidget* mainWindow) {
    if (!field.field) return;
    // The old entry has to go: ProcessCodeField handles each match, and a second one for the same
    // field and tab would copy the already cleared text over codeField.
    std::erase_if(c_.tabs, [&field](const struct TabCodeField& t) { return t.field == field.field; });
    c_.tabs.push_back(field);
    registry_.add(
        field.field, mainWindow, [this](QLineEdit& f) { ProcessCodeField(&f); }, field.tab);
}

void FrontDeskCodeProcessor::ProcessCodeField(QWidget* from) {
    if (c_.quickQueryBox && c_.quickQueryBox->isChecked()) c_.quickQueryBox->setChecked(false);
    QDate day = clock_.now().date();
    // Behind a dialog the call stops here, with the code left in its field; the quick-query box
    // has been unticked by then.
    if (c_.isActiveWindow && !c_.isActiveWindow()) return;
    ui::BusyCursor busy;
    // When no code field has the focus either, from stays null and the text standing in codeField
    // is handled.
    if (!from) {
        const CodeFieldRegistry::Entry* e = registry_.focused();
        from = e ? e->field.data() : nullptr;
    }
    const int activeTab = view_.ActiveTab();
    for (const TabCodeField& t : c_.tabs) {
        if (t.tab != activeTab || !t.field || t.field != from) continue;
        if (t.date) day = t.date();
        c_.codeField->setText(t.field->text());
        t.field->clear();
        // Tabs 1 to 5 untick the check-out box, so their codes are routed below and do not check a
        // member out; a higher tab leaves it as it stands. The board's pre-booking tick counts for
        // one code and is then cleared.
        if (t.tab <= 5) {
            if (c_.checkOutBox) c_.checkOutBox->setChecked(false);
            router_.SetPreBooking(t.preBooking && t.preBooking->isChecked());
            if (t.preBooking) t.preBooking->setChecked(false);
        } else {
            router_.SetPreBooking(false);
        }
    }
    // The null test keeps an unset creditCodeField from matching an unknown sender. This code is
    // not normalised, and the field is emptied whether or not the member was found.
    if (from && from == c_.creditCodeField) {
        const QString code = c_.creditCodeField->text();
        if (!CodeCanBeAnyones(code) || !c_.locateCredit || !c_.locateCredit(code))
            ui::Messages::warning(QStringLiteral("Nem találok ilyen vonalkóddal rendelkező tagot !"));
        c_.creditCodeField->clear();
        return;
    }
    const QString code = NormaliseScannedCode(c_.codeField->text());
    c_.codeField->setText(code);
    // An empty code ends without a message. The check stands here as well as in RouteScannedCode
    // because CheckOutMember is reached without the router.
    if (!code.isEmpty() && !CodeCanBeAnyones(code)) {
        ui::Messages::warning(kNoMemberWithCode);
    } else if (!code.isEmpty()) {
        if (c_.checkOutBox && c_.checkOutBox->isChecked())
            checkOut_.CheckOutMember(code);
        else
            router_.RouteScannedCode(code, false, day);
    }
    // Also removes the ticket number that routeDayTicketType left here, so the next scan starts
    // empty.
    c_.codeField->clear();
}

}  // namespace kelvora
