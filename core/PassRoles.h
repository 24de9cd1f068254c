#pragma once
// The pass and pricing windows other windows open (the pass sale, the changes of a sold pass,
// the pass types, groups, coupons and discount rules), each reached through a small interface
// named after its role; the program connects the real windows.
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace kelvora {

// The pass sale of the "Főmenü" tab's "+" (F2).
class PassSale {
public:
    virtual ~PassSale() = default;
    virtual void startPassSale() = 0;
};

// The pass sale in course mode for the data module's current course and enrolment: the pass
// type of fee option `option` (1 to 4), its occasions in proportion to `paid` of `fee`. The
// new pass's key when one was sold.
class CoursePassSale {
public:
    virtual ~CoursePassSale() = default;
    virtual std::optional<int> sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) = 0;
};

// A change to the pass selected in the "Főmenü" tab's pass list, shown modally: expiry,
// validity, occasions and instalments take the direction "+" or "-", the suspension and the
// rented locker key none. Each reloads the pass list on the changed pass itself.
class SoldPassChange {
public:
    virtual ~SoldPassChange() = default;
    virtual void changeSelectedPass(const QString& sign) = 0;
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

// The coupons window (TKuponok): the coupons of the pass selected in the main window's pass
// list ("K"), of the deleted pass selected in the entries window, or every coupon ("Kuponok").
class CouponsWindow {
public:
    virtual ~CouponsWindow() = default;
    virtual void showPassCoupons() = 0;
    virtual void showDeletedPassCoupons(int removedPass) = 0;
    virtual void showAllCoupons() = 0;
};

// The discount rules window (TDijszabas), "Kedv.".
class DiscountRulesWindow {
public:
    virtual ~DiscountRulesWindow() = default;
    virtual void showDiscountRules() = 0;
};

// The pass-group editor (TBerletcsopmodosit), "Bérletcsop".
class PassGroupEditor {
public:
    virtual ~PassGroupEditor() = default;
    virtual void showPassGroups() = 0;
};

// The buildings a pass type is also valid in (TBerletepulet), "Épület".
class PassTypeBuildings {
public:
    virtual ~PassTypeBuildings() = default;
    virtual void showPassTypeBuildings() = 0;
};

// The pass types each gate lets through (TKapumodosit).
class GatePassTypes {
public:
    virtual ~GatePassTypes() = default;
    virtual void showGatePassTypes() = 0;
};

// The pass and day-ticket type editor (TBerletekmodosit), "Bérletek" of the settings tab.
class PassTypeEditor {
public:
    virtual ~PassTypeEditor() = default;
    // Shown modally.
    virtual void showPassTypeEditor() = 0;
};

// "Bérletcsoport felvétel" (TBerletcsoptagsagfelvetel), the "+" of a membership list:
// mode 1 puts the current pass type into a chosen pass group, mode 2 allows a chosen pass
// group for the current training type, mode 3 puts a chosen pass type into the current pass
// group. The mode holds until it is set again.
class PassGroupMembershipDialog {
public:
    virtual ~PassGroupMembershipDialog() = default;
    enum Mode { TypeIntoGroup = 1, GroupForTrainingType = 2, ChosenTypeIntoGroup = 3 };
    virtual void SetMode(int mode) = 0;
    // Shown modally; true when a row was added.
    virtual bool showMembership() = 0;
};

// The small "+" dialogs of the pass-type editor's row lists (products, dependent types,
// surcharges, entry windows) and its new-type dialog: each shown modally for the current pass
// type, true when it stored a row.
class PassTypeAddDialog {
public:
    virtual ~PassTypeAddDialog() = default;
    virtual bool showAddRow() = 0;
};

}  // namespace kelvora
