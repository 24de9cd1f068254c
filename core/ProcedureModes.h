#pragma once
// The MELYIK modes of the stored procedures by name: a call says what it asks for, and a
// mode's number is written once, here, beside what the procedure does with it.
namespace kelvora::procmode {

// PROC_KMTORZS_AR: the total of a basket's lines (KAJAAR) and of their options (EGYSEGAR).
namespace basketprice {
inline constexpr int kOrderLines = 8;               // an order's lines, options apart
inline constexpr int kOrderWithOptions = 9;         // an order's lines, options added in
inline constexpr int kCounterLines = 10;            // the operator's counter basket
inline constexpr int kTableLines = 11;              // a table's basket
inline constexpr int kOrderLinesPlain = 12;         // as kOrderLines
inline constexpr int kOpenCounterWithOptions = 13;  // the operator's unsaved order lines, options added in
}  // namespace basketprice

// PROC_KMTORZS_LEKERDEZ: the lines of a basket, priced.
namespace basketlines {
inline constexpr int kCounter = 0;         // the operator's counter basket
inline constexpr int kTable = 1;           // a table's basket
inline constexpr int kOrder = 2;           // an order's lines
inline constexpr int kOrderToo = 3;        // an order's lines, as kOrder
inline constexpr int kTableUnprinted = 8;  // a table's lines not printed yet
inline constexpr int kOpenOrder = 13;      // the operator's unsaved order lines
}  // namespace basketlines

}  // namespace kelvora::procmode
