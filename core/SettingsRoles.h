#pragma once
// What the settings tab ("Beállítások") and the logos menu open, each reached through a small
// interface named after its role; the program connects the real windows.
#include "core/CashdeskRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/ProductRoles.h"

#include <QString>

class QAbstractButton;

namespace kelvora {

// The membership-card logo window (TTagsagikartya).
class MembershipCardLogo {
public:
    virtual ~MembershipCardLogo() = default;
    virtual void showMembershipCardLogo() = 0;
};

// The printed-document logo editor (TTesilogo): 1 the A4 logo and back page, 2 the receipt logo.
class DocumentLogoEditor {
public:
    virtual ~DocumentLogoEditor() = default;
    virtual void LoadLogoImages(int kind) = 0;
    virtual void showLogoEditor() = 0;
};

// "Raktár": the warehouses, shown modally (TKajaraktarkeszlet).
class WarehouseList {
public:
    virtual ~WarehouseList() = default;
    virtual void showWarehouses() = 0;
};

// "Órarend" and "Órarend ú.": the rooms of a timetable board, shown modally (TAerobictermek
// for the rooms, TMedencek for the pools).
class TimetableRoomList {
public:
    virtual ~TimetableRoomList() = default;
    virtual void showTimetableRooms() = 0;
};

// What the settings tab's buttons reach.
struct SettingsTabWindows {
    StockBrowser* stock = nullptr;
    BusinessUnitEditor* units = nullptr;
    ClosingSummaryWindow* closingSummary = nullptr;
    MemberGroupEditor* memberGroups = nullptr;  // "Tagcsoport"
    // "Bérletek" (core/PassTypeWindows.h).
    PassTypeEditor* passTypes = nullptr;
    // "Kuponok": every coupon.
    CouponsWindow* coupons = nullptr;
    // "Kedv.": the discount rules.
    DiscountRulesWindow* discountRules = nullptr;
    // "Bérletcsop": the pass groups.
    PassGroupEditor* passGroups = nullptr;
    // "Épület": the buildings a pass type is also valid in.
    PassTypeBuildings* passTypeBuildings = nullptr;
    // The pass types each gate lets through: no button of the tab leads to it.
    GatePassTypes* gatePassTypes = nullptr;
    WarehouseList* warehouses = nullptr;
    TimetableRoomList* aerobicRooms = nullptr;
    TimetableRoomList* pools = nullptr;
};

// "Szek.készl." ("Szekrény") and "Rakt.készl." ("Raktár"): the button is disabled while the
// stock browser is shown.
void OpenStockBrowser(QAbstractButton* button, StockBrowser* browser, const QString& kind);
// "Egység": the button is disabled while the unit editor is shown.
void OpenUnitEditor(QAbstractButton* button, BusinessUnitEditor* editor);

}  // namespace kelvora
