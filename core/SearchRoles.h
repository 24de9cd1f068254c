#pragma once
// The shared search dialog ("Keresés", TKeres) as the product, member, course, pre-order and
// goods-receipt windows reach it: in their mode, jumping back to them.
#include <QDateTime>
#include <QVariant>

namespace kelvora {

enum SearchMode : int {
    SearchProducts = 1,      // "Termékek": product editor
    SearchMembers = 2,       // "Tagok": member editor
    SearchCourses = 3,       // "Tanfolyam": course manager
    SearchPreOrders = 4,     // "Rendelés": pre-order window
    SearchReceipts = 5,      // "Összesítő": sale screen's summary
    SearchGoodsReceipt = 6,  // "Termék bevételezés": goods receipt
};

// The window that opened the dialog: the settings the search reads of it, and the jump.
class SearchCaller {
public:
    virtual ~SearchCaller() = default;
    // Product editor on "Csak inaktív" (modes 1 and 6).
    virtual bool ProductsInactive() const { return false; }
    // Course manager on "Inaktív", its course-group box ticked (mode 3).
    virtual bool CoursesInactive() const { return false; }
    virtual bool CourseGroupFilter() const { return false; }
    // Pre-order window's status choice on "&Aktiv <F8>" (mode 4).
    virtual bool ListsActiveOrders() const { return true; }
    // The dialog has located the data module's datasets on `key` (Kaja, Tagok, Tanfolyam,
    // Rendjegy, Raktarkeszlet and Kajabeszallito by mode); the caller moves its own list.
    // Mode 5: `key` is the receipt number and `paidAt` its payment time, for the sale
    // screen's dates, summary and views.
    virtual void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) = 0;
};

// "Keres" of a window: the dialog in the caller's mode, shown modally; "Ugrás" comes back
// through the caller's SearchJumped.
class SearchDialog {
public:
    virtual ~SearchDialog() = default;
    virtual void runSearch(int mode, SearchCaller& caller) = 0;
};

}  // namespace kelvora
