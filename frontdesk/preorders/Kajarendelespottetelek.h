/*
 * Declares the window that gathers lines for a supplementary order or a return, driven by its
 * caller through the SupplementItems interface. SetItemsMode hands over the mode, unit, return
 * store and deadline, and showItems then blocks in exec() until the window closes. Database work
 * goes through the SupplementaryData member, while the item dialog, order list and print output
 * are handed in by setters before the window is shown.
 */
#pragma once
// TKajarendelespottetelek: a shop unit's supplementary order or its returned goods, picked from
// a store's stock into lines gathered on the pattern row; "Felvesz" makes them a new business
// order, "Kilépés" drops them. "Raktár=0" zeroes the listed store.
#include "core/ProductRoles.h"
#include "frontdesk/preorders/DeadlineFields.h"
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/PreOrderWindow.h"
#include "frontdesk/preorders/ProductionPrint.h"
#include "frontdesk/preorders/SupplementaryData.h"
#include "shared/Wired.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kelvora {

class TKajarendelespottetelek : public PreOrderWindow, public SupplementItems {
    Q_OBJECT
public:
    TKajarendelespottetelek(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                            QWidget* parent = nullptr);

    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }
    // Only the pointer is kept, and it is null until this call, so the order list has to outlive
    // the window or be set again.
    void setOrderList(PreOrderListServices* list) { list_ = list; }
    // Taken by value and moved into the member, so a caller that passes an lvalue keeps its own
    // output unchanged.
    void setPrintOutput(ReportOutput output) { print_ = std::move(output); }

    // SupplementItems
    void SetItemsMode(int mode, int unit, int returnStore, const QDateTime& deadline) override;
    // Runs a nested event loop: code after this call in the caller waits until the window is
    // closed.
    void showItems() override { exec(); }

    void ShowDeliveryDay();
    void ReloadStoreStock();

protected:
    void prepareOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt's dialog class also calls reject() for Escape and for closing the window, so what is done
    // here is not tied to one button.
    void reject() override;

private:
    DeadlineText deadline() const;
    void setDeadline(const DeadlineText& fields);
    void onDeadlineLeft(DeadlineField field);
    // Declared ahead of data_ and c_, so it is constructed before them and its initialiser must
    // not use either.
    DeadlineFields deadline_;
    void reloadGathered(const QVariant& line);
    void backToOrderList(int order);
    void onNewLineClicked();
    void onChangeLineClicked();
    void onDeleteLineClicked();
    void onZeroStoreClicked();
    void onTakeClicked();

    SupplementaryData data_;
    // Each pointer starts null, so nothing may be reached through c_ until the constructor or
    // other setup code has filled it.
    struct Controls {
        QLineEdit* nameField = nullptr;
        QLineEdit* yearField = nullptr;
        QLineEdit* monthField = nullptr;
        QLineEdit* dayField = nullptr;
        QLineEdit* timeField = nullptr;
        QLineEdit* weekdayField = nullptr;
        QComboBox* producerChoice = nullptr;
        QComboBox* unitChoice = nullptr;
        QComboBox* storeChoice = nullptr;
        QWidget* unitLabel = nullptr;
        QWidget* storeLabel = nullptr;
        ui::TAutosizeDBGrid* stockGrid = nullptr;
        ui::TAutosizeDBGrid* gatheredGrid = nullptr;
        ui::TRadioGroup* quantityGroup = nullptr;
        ui::TRadioGroup* kindGroup = nullptr;
        QPushButton* newLineButton = nullptr;
        QPushButton* deleteLineButton = nullptr;
        QPushButton* changeLineButton = nullptr;
        QPushButton* zeroStoreButton = nullptr;
        QPushButton* takeButton = nullptr;
        QPushButton* exitButton = nullptr;
    } c_;
    ui::Wired<SaleItemDialog> itemDialog_{"Kajarendelespottetelek.itemDialog_"};
    PreOrderListServices* list_ = nullptr;
    ReportOutput print_;
    ui::GridTypeAhead* stockSearch_ = nullptr;
    ui::GridTypeAhead* gatheredSearch_ = nullptr;
    SupplementKind kind_ = SupplementKind::Supplementary;
    int unit_ = 0;
    int returnStore_ = 0;
    int rememberedOrder_ = 0;
    // A default QDateTime is invalid, so test isValid() before comparing or formatting it if it
    // may not have been assigned yet.
    QDateTime startDeadline_;
    bool preparing_ = false;
};

}  // namespace kelvora
