#pragma once
// The MELYIK modes of the stored procedures by name: a call says what it asks for, and a
// mode's number is written once, here, beside what the procedure does with it.
namespace kelvora::procmode {

// PROC_KMTORZS_AR: the total of a basket's lines (KAJAAR) and of their options (EGYSEGAR).
namespace basketprice {
inline constexpr int kReceiptLines = 8;           // a receipt's lines, options apart
inline constexpr int kOrderWithOptions = 9;       // an order's lines, options added in
inline constexpr int kCounterLines = 10;          // the operator's counter basket
inline constexpr int kTableLines = 11;            // a table's basket
inline constexpr int kOrderLines = 12;            // an order's lines, options apart
inline constexpr int kOpenOrderWithOptions = 13;  // the operator's unsaved order lines, options added in
}  // namespace basketprice

// PROC_KMTORZS_LEKERDEZ: the lines of a basket, priced; the point of sale's list modes. The
// production summaries (PROC_KMTORZS_GYARTAS_OSSZESIT and its callers) take the modes from
// kActiveDue on; "due" modes read the deadline window DATUMTOL-DATUMIG, "unit" modes the
// orders of EGYSEGAZON, "post" modes the production post whose key comes in ASZTALSZAM.
namespace basketlines {
inline constexpr int kCounter = 0;             // the operator's counter basket
inline constexpr int kTable = 1;               // a table's basket
inline constexpr int kOrder = 2;               // an order's lines
inline constexpr int kOrderToo = 3;            // an order's lines, as kOrder
inline constexpr int kEveryActiveDue = 4;      // every active order's lines, due in the window
inline constexpr int kEveryActive = 5;         // every active order's lines
inline constexpr int kActiveDue = 6;           // the active orders due in the window
inline constexpr int kActive = 7;              // the active orders
inline constexpr int kTableUnprinted = 8;      // a table's lines not printed yet
inline constexpr int kOpenOrder = 13;          // the operator's unsaved order lines
inline constexpr int kUnitActiveDue = 14;      // kActiveDue of the unit's orders
inline constexpr int kUnitActive = 15;         // kActive of the unit's orders
inline constexpr int kPostActiveDue = 16;      // kActiveDue for one post
inline constexpr int kPostActive = 17;         // kActive for one post
inline constexpr int kPostUnitActiveDue = 18;  // kUnitActiveDue for one post
inline constexpr int kPostUnitActive = 19;     // kUnitActive for one post
}  // namespace basketlines

// PROC_KMTORZS_AFA: the VAT lines of a basket, each rate's whole-forint VAT.
namespace basketvat {
inline constexpr int kCounter = 0;  // the operator's counter basket
inline constexpr int kTable = 1;    // a table's basket
inline constexpr int kOrder = 2;    // a receipt's or order's lines
}  // namespace basketvat

// PROC_KMTORZS_GYARTAS_LEKERDEZ: the production screen's lines.
namespace productionlines {
inline constexpr int kOrder = 1;       // the lines of one order
inline constexpr int kOrderToo = 2;    // the lines of one order, as kOrder
inline constexpr int kDueBetween = 3;  // the lines of every active order due in the period
}  // namespace productionlines

// PROC_KMTORZS_GYARTAS_MUNKALAP: a post's work sheet; it has the one mode.
namespace worksheet {
inline constexpr int kDueBetween = 1;  // what the units' orders due in the period want of the post
}  // namespace worksheet

// PROC_RENDJEGY_MODOSIT: the state and payment of an order; a value left null keeps the order's.
namespace orderchange {
inline constexpr int kState = 1;      // the state pair with the deposit: deleted, closed or restored
inline constexpr int kPayment = 2;    // the payment: state, amounts, payment modes, discount, member, employee
inline constexpr int kStateOnly = 3;  // the state pair alone
inline constexpr int kDeposit = 4;    // the deposit and its payment mode
}  // namespace orderchange

// PROC_KMTORZS_VISSZARU: a return order's stock; it has the one mode.
namespace returnstock {
inline constexpr int kToReturnStore = 1;  // the order's lines go from their store to the return store
}  // namespace returnstock

// PROC_KMTORZS_TORLES: deleting basket lines.
namespace linedelete {
inline constexpr int kOneLine = 1;    // one line with its options; a paid receipt's line stays
inline constexpr int kOpenOrder = 3;  // the lines the operator gathered for the unit on the pattern order
}  // namespace linedelete

// PROC_KMOTORZS_TORLES: deleting options.
namespace optiondelete {
inline constexpr int kOneOption = 1;  // one option
inline constexpr int kTemporary = 2;  // the temporary options the operator left at the workstation
}  // namespace optiondelete

// PROC_KMOTORZS_MODOSIT: the operator's temporary options; it has the one mode.
namespace optionattach {
inline constexpr int kToLine = 2;  // they become the options of the line just written
}  // namespace optionattach

// PROC_KMTORZS_ASZTALCSERE: a table's open lines; it has the one mode.
namespace tablemove {
inline constexpr int kToTable = 1;  // every open line of the table, with its options, goes to the other table
}  // namespace tablemove

// PROC_KMTORZS_NYOMTATVA: the printed mark of table tickets.
namespace ticketprinted {
inline constexpr int kWholeTable = 1;  // every open line of the table is marked printed
inline constexpr int kTurnLine = 2;    // the mark of one line turns over, so a wrong tick is taken back
}  // namespace ticketprinted

// PROC_TTORZS_LEKERDEZ: the deposits of an order.
namespace deposits {
inline constexpr int kPaid = 0;             // the advance payments
inline constexpr int kPaidAndReturned = 1;  // the advance payments and what was given back at settling
}  // namespace deposits

// PROC_KASSZA_RENDJEGY: the closing summary by receipts of a period.
namespace tillreceipts {
inline constexpr int kAllOperators = 1;  // every operator's receipts
inline constexpr int kOwnOperator = 2;   // the receipts whose payment the operator took
}  // namespace tillreceipts

// PROC_PANELEK: the four counters of a timetable slot, as the board counts its own.
namespace slotcounts {
inline constexpr int kRoom = 1;     // a room's slot
inline constexpr int kPool = 2;     // a pool's slot
inline constexpr int kMachine = 3;  // a machine group's item
inline constexpr int kCourt = 4;    // a court group's item
inline constexpr int kBed = 5;      // a bed group's item
}  // namespace slotcounts

// PROC_KAJATURMIX_MODOSITAS: a recipe line.
namespace recipeline {
inline constexpr int kContent = 1;   // its quantity, the two production flags and the measuring device
inline constexpr int kPosition = 2;  // only its position
}  // namespace recipeline

// PROC_KAJAMIXTEMP_TORLES: MELYIK is the key of the mix row deleted.
namespace mixrowdelete {
inline constexpr int kNoRow = 0;  // no row has it: nothing is deleted
}  // namespace mixrowdelete

// PROC_RAKTARMOZGAS_BESZURAS: a stock movement, written in the ledger.
namespace stockmove {
inline constexpr int kTransfer = 0;    // a quantity goes to the same product's row in another warehouse
inline constexpr int kCorrection = 1;  // one row's quantity and sale price are set
}  // namespace stockmove

// PROC_RAKTARKESZLET_MODOSIT: a whole warehouse.
namespace warehouse {
inline constexpr int kZero = 2;        // its quantities are zeroed, production accessories excepted
inline constexpr int kCopyPrices = 3;  // the second warehouse takes the first one's sale prices
}  // namespace warehouse

// PROC_EGYSEGBEVETEL_BESZURAS: the units' daily revenue rows of a financial year.
namespace unitrevenue {
inline constexpr int kUnitYear = 1;       // the year's missing rows of the unit given
inline constexpr int kEveryUnitYear = 2;  // the year's missing rows of every active unit (or the one given)
inline constexpr int kVatRatesFrom = 3;   // the rows from a day on take the workstation's VAT rates
}  // namespace unitrevenue

// PROC_BTORZS_MODOSITAS_KULCS: a pass's locker key.
namespace lockerkey {
inline constexpr int kTakenBack = 0;  // the key is taken back (any mode but kIssued)
inline constexpr int kIssued = 1;     // the key given is written on the pass
}  // namespace lockerkey

// VASMODAZON: how a line was bought (VASMOD), as the sale procedures take it and the till's
// report and the main window's lists colour it; kHeading marks a report's heading and
// total rows.
namespace purchase {
inline constexpr int kHeading = 0;     // a report's heading or total row, no line
inline constexpr int kNormal = 1;      // "Normál"
inline constexpr int kFree = 2;        // "Ingyenes!"
inline constexpr int kBoss = 3;        // "Főnök!"
inline constexpr int kDiscounted = 4;  // "Akciós!": the price differs from the list price
inline constexpr int kGoodsIn = 5;     // "Bevételezés!"
inline constexpr int kWithPass = 6;    // "Bérlethez jár!"
inline constexpr int kGoodsOut = 7;    // "Kivételezés!"
inline constexpr int kShortfall = 8;   // "Hiány!"
inline constexpr int kSurplus = 9;     // "Többlet!"
inline constexpr int kCoupon = 10;     // "Kuponos!"
}  // namespace purchase

// FIZMODAZON: the payment modes as the supplied FIZMOD rows key them; the procedures' SQL
// names each one it compares against in a comment (/* payment::kMixed */).
namespace payment {
inline constexpr int kCash = 1;           // "Készpénz"
inline constexpr int kTransfer = 2;       // "Átutalás"
inline constexpr int kMemberCard = 3;     // "Tagsági": paid from the member's card balance
inline constexpr int kCredit = 4;         // "Hitel"
inline constexpr int kCourse = 5;         // "Tanfolyam": the course pays
inline constexpr int kUnpaid = 6;         // "Nem lesz fizetve"
inline constexpr int kHolidayCheque = 7;  // "Üdülési csekk"
inline constexpr int kVoucher = 8;        // "Utalvány"
inline constexpr int kMixed = 9;          // "Vegyes": split over the EFTORZS lines
inline constexpr int kCheque = 10;        // "Csekk"
inline constexpr int kBankDeposit = 11;   // "Bank befiz."
inline constexpr int kConsignment = 12;   // "Bizományos"
inline constexpr int kEmployee = 13;      // "Dolgozó"
inline constexpr int kBankCard = 14;      // "Bankkártya"
}  // namespace payment

// BEKIFIZMODAZON: the kind of a cash ledger entry (TTORZS), which the finance lists and the
// till's report tell apart; PROC_TTORZS_BESZURAS takes 1 to 9.
namespace ledger {
inline constexpr int kOther = 1;            // "Egyéb": other money in or out, a day ticket's or a pass change's
inline constexpr int kInstructor = 2;       // an instructor's pay
inline constexpr int kMemberCard = 3;       // a member card's top-up or pay-out
inline constexpr int kCredit = 4;           // credit taken or paid back
inline constexpr int kMainTill = 5;         // "Főkassza"
inline constexpr int kChangeTill = 6;       // "Váltókassza"
inline constexpr int kEmployee = 7;         // an employee's pay
inline constexpr int kDeposit = 8;          // a pre-order's advance payment
inline constexpr int kDepositReturned = 9;  // the advance given back when the order is settled
}  // namespace ledger

}  // namespace kelvora::procmode
