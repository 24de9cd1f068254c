#pragma once
// Windows of the pass and pricing area that the main window's buttons and the settings tab
// ("Beállítások") open, each reached through a small interface named after its role. The
// program connects the real windows; a role left unconnected says "Ez a funkció még nem
// érhető el.".

namespace kelvora {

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

}  // namespace kelvora
