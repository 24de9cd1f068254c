/*
 * Declares a modal window that its caller sets up in steps: construct it, hand over the three
 * helper windows, choose the mode, then call showProduction. The filter state lives in the
 * controls themselves and is read from them at each reload. The order key and the business flag
 * are taken anew at each showing, while the mode stays until SetOpenMode changes it.
 */
#pragma once
// TKajarendelesgyartas: the kitchen records what it produced for pre-orders, the dispatcher puts
// business orders' produced lines on delivery, the shop records what arrived, and a received
// business order is closed.
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/PreOrderWindow.h"
#include "frontdesk/preorders/ProductionData.h"
#include "frontdesk/preorders/ProductionPrint.h"
#include "shared/Wired.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvora {

class TKajarendelesgyartas : public PreOrderWindow, public ProductionScreen {
    Q_OBJECT
public:
    TKajarendelesgyartas(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                         QWidget* parent = nullptr);

    // The three helpers have to be handed over before the buttons that open them are used, because
    // the handlers call straight through these members.
    void setQuantityDialog(ProductionQuantityDialog* dialog) { quantity_ = dialog; }
    void setDeliveryList(DeliveryListWindow* window) { deliveryList_ = window; }
    void setSupplementPicker(SupplementPicker* picker) { supplement_ = picker; }
    // Replaces the preview set by the constructor. An empty output is accepted, and the list is
    // then not printed.
    void setPrintOutput(ReportOutput output) { print_ = std::move(output); }

    // ProductionScreen
    void SetOpenMode(int mode) override;
    // Blocks until the window is closed. Whether it ended by exit or by closing an order is not
    // reported to the caller.
    void showProduction() override { exec(); }

    // Rebuilds and reopens the line list from the filters.
    void ReloadLines();
    // The "Szállító :" list, newest first.
    void LoadDeliveryDates();

protected:
    void prepareOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMode();
    ProductionFilter currentFilter() const;
    LineState currentLine() const;
    QVariant currentLineKey() const;
    void colourHead(int status, bool emptyList);
    void onFilterChanged();
    void onDeliveryFilterClicked();
    void onQuantityClicked();
    void onDeliverClicked();
    void onUndeliverClicked();
    void onCloseOrderClicked();
    void onDeliveryListClicked();
    void onSupplementClicked();
    void onListClicked();

    ProductionData data_;
    // Plain pointers to widgets that belong to the window. The constructor fills them all before
    // wiring the signals, so the methods use them without testing for null.
    struct Controls {
        QRadioButton* productionButton = nullptr;
        QRadioButton* receivingButton = nullptr;
        QGroupBox* headGroup = nullptr;
        QGroupBox* filterGroup = nullptr;
        QGroupBox* deliveryGroup = nullptr;
        QLineEdit* numberField = nullptr;
        QLineEdit* customerField = nullptr;
        QLineEdit* takerField = nullptr;
        QLineEdit* deadlineField = nullptr;
        QLineEdit* siteField = nullptr;
        QRadioButton* allDeliveriesButton = nullptr;
        QRadioButton* receivedButton = nullptr;
        QRadioButton* notReceivedButton = nullptr;
        QRadioButton* deliveryRunButton = nullptr;
        QComboBox* deliveryRunChoice = nullptr;
        QCheckBox* postBox = nullptr;
        QComboBox* postChoice = nullptr;
        QCheckBox* unitBox = nullptr;
        QComboBox* unitChoice = nullptr;
        QDateEdit* firstDate = nullptr;
        QLineEdit* firstTime = nullptr;
        QDateEdit* secondDate = nullptr;
        QLineEdit* secondTime = nullptr;
        ui::TRadioGroup* producedGroup = nullptr;
        ui::TRadioGroup* kindGroup = nullptr;
        QCheckBox* zeroLinesBox = nullptr;
        QPushButton* undeliverButton = nullptr;
        QPushButton* supplementButton = nullptr;
        QPushButton* quantityButton = nullptr;
        QPushButton* closeOrderButton = nullptr;
        QPushButton* deliverButton = nullptr;
        QPushButton* deliveryListButton = nullptr;
        QPushButton* listButton = nullptr;
        QPushButton* exitButton = nullptr;
        ui::TAutosizeDBGrid* lineGrid = nullptr;
    } c_;
    ui::Wired<ProductionQuantityDialog> quantity_{"Kajarendelesgyartas.quantity_"};
    ui::Wired<DeliveryListWindow> deliveryList_{"Kajarendelesgyartas.deliveryList_"};
    ui::Wired<SupplementPicker> supplement_{"Kajarendelesgyartas.supplement_"};
    ReportOutput print_;
    ui::GridTypeAhead* lineSearch_ = nullptr;
    // Production holds when SetOpenMode was not called or got an unknown number.
    ProductionMode mode_ = ProductionMode::Production;
    // Key of the order the window was opened on, 0 when there was none.
    int order_ = 0;
    // Decides together with mode_ which groups and buttons are visible, and is passed on to the
    // filter and the quantity dialog.
    bool business_ = false;
    // True only while prepareOnShow sets the controls; onFilterChanged returns at once during that
    // time.
    bool preparing_ = false;
};

}  // namespace kelvora
