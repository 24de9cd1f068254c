#pragma once
// TResourceGroupBoard: one booking board for resources that come in groups of four items,
// built three times on the main window: "Szoli - Szauna" (TabSheet4, machines),
// "Fallabda" (TabSheet5, courts) and "Masszázs" (TabSheet7, massage beds). For the picked
// day and group of the business unit it shows each item's bookings and entries with its
// token and head count; "B" enters a booked person, "-" deletes a booking row, "T" finds a
// member for the code field, "Egység vált." switches the business unit.
// LoadDay, ShowGroup, SelectItem and RefreshSelected are LoadSunbedDay, ShowSunbedGroup,
// SelectSunbed and RefreshSelectedSunbed on the sunbed board, and their court and
// massage-bed twins on the others.
#include "core/BoardBookings.h"
#include "core/FrontDeskTabs.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "frontdesk/mainwindow/BoardLists.h"
#include "shared/Clock.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

// One board's tables and designer names; its booking procedures and colour are its tab's
// row of the descriptor table.
struct ResourceBoardDesign {
    int tab = 0;                 // page index (TabSzoli, TabFallabda, TabMasszazs)
    ResourceGroups groupFamily;  // its lists (BoardLists) and what the group list's statement reads
    const char* maxItemsField;   // "MAXGEPSZAM"
    const char* groupKeyParam;   // token procedure's group key: "GEPEKCSOPAZON"
    const char* tokenProc;       // "P_Szoli_Zseton"
    int (BoardUnits::*selected)() const;
    void (BoardUnits::*setSelected)(int);

    const char* codeField;      // "Edit3"
    const char* codeHint;       // "Szoli vonalkód mező"
    const char* groupLookup;    // "DBLookupComboBox3"
    const char* groupLabel;     // "Géptípus :"
    const char* preBookingBox;  // "CheckBox3"
    const char* preBookingHint;
    const char* datePicker;  // "DateTimePicker3"
    const char* dateLabel;   // the "Dátum :" label; the court board's re-reads court 1
    bool dateLabelRereadsFirst = false;
    std::array<int, 4> itemBoxes, grids, namePanels, tokenPanels, headPanels, minusButtons, bButtons;
    std::array<int, 7> detailEdits;  // NEV, EAN, MEGNEV, ALKALOM, NEV1, DATUM, TEL
    const char* calledBackBox;       // "MyDBCheckBox2"
    const char* calledBackHint;
    const char* searchButton;  // "BitBtn132"
    const char* searchHint;
    const char* unitButton;  // "BitBtn147"
    const char* minusHint;   // after "n. ": "Szoli belépés törlése"
    const char* bHint;       // after "n. ": "Szolira előjegyzett kijelölt tag beléptetése"
};

const ResourceBoardDesign& SunbedBoardDesign();
const ResourceBoardDesign& CourtBoardDesign();
const ResourceBoardDesign& MassageBoardDesign();

class TResourceGroupBoard : public QWidget, public TabContent, public CheckInBoard {
    Q_OBJECT
public:
    // The session holds the selected item (GetSelectedSunbed …) and the operator on duty.
    TResourceGroupBoard(db::DataModule& dm, const ResourceBoardDesign& design, Session& session,
                        QWidget* parent = nullptr);
    ~TResourceGroupBoard() override;

    const ResourceBoardDesign& design() const { return design_; }
    void setClock(const Clock& clock) { clock_ = &clock; }
    // The windows the board reaches; each is the stand-in until the program connects it.
    // "B": a member through the pass entry, a booking without a member through the booked-entry dialog.
    void setBookedEntry(BookedPersonEntry& entry) { bookedEntry_ = &entry; }
    void setMemberSearch(MemberSearch& search) { search_ = &search; }
    void setUnitSwitch(BusinessUnitSwitch& unitSwitch) { unitSwitch_ = &unitSwitch; }
    // Showing the tab: the entry dialogs' "Edző" boxes may be ticked.
    void setTrainerBoxes(TrainerEntryBoxes& boxes) { trainerBoxes_ = &boxes; }
    // The windows connected, for the program's check that each is the real one or the stand-in.
    BookedPersonEntry& bookedEntry() const { return *bookedEntry_; }
    MemberSearch& memberSearch() const { return *search_; }
    BusinessUnitSwitch& unitSwitch() const { return *unitSwitch_; }
    TrainerEntryBoxes& trainerBoxes() const { return *trainerBoxes_; }

    // TabContent
    void resourceMoved() override;
    void businessUnitApplied() override;
    // CheckInBoard
    BoardSelection checkInSelection() const override;
    void refreshSelected() override { RefreshSelected(); }

    void TabShow();
    void TabExit();
    void LoadDay();
    void ShowGroup();
    void SelectItem();
    void RefreshSelected();
    void DateChange();
    void GroupPicked();
    void ItemClicked(int item);           // an item box or a mouse press in its grid
    void CellClicked(int item, int row);  // a cell of item's grid
    void BClick(int item);                // "B"
    void MinusClick(int item);            // "-"
    void SearchClick();                   // "T"
    void UnitClick();                     // "Egység vált."

    int selectedItem() const { return (session_.boards().*design_.selected)(); }
    int rememberedGroup() const { return rememberedGroup_; }
    QDate day() const;

    db::Dataset& groupList() const;
    db::Dataset& itemList() const;
    db::Dataset& bookingList(int item) const;  // 1..4

    QLineEdit* codeField() const { return code_; }
    QCheckBox* preBooking() const { return preBooking_; }
    QDateEdit* datePicker() const { return date_; }
    ui::DBLookupComboBox* groupLookup() const { return lookup_; }
    bool itemShown(int item) const { return shown_[item - 1]; }
    QColor itemColour(int item) const { return colours_[item - 1]; }
    ui::TAutosizeDBGrid* grid(int item) const { return grids_[item - 1]; }
    QLabel* namePanel(int item) const { return names_[item - 1]; }
    QLabel* tokenPanel(int item) const { return tokens_[item - 1]; }
    QLabel* headPanel(int item) const { return heads_[item - 1]; }
    QPushButton* minusButton(int item) const { return minus_[item - 1]; }
    QPushButton* bButton(int item) const { return b_[item - 1]; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* unitButton() const { return unitButton_; }
    ui::DBEdit* detailEdit(int index) const { return details_[index]; }
    ui::TMyDBCheckBox* calledBack() const { return calledBack_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QDate today() const;
    void focusCode();
    void reopen(db::Dataset& list);
    void showCounts(int item);
    void paintItems();
    QColor passGroupColour();
    void markItem(int item, const QColor& colour);
    void openGroupsIfClosed();
    void setLookupToCurrent();
    void setSelectedItem(int item);
    QVariant currentField(int item, const char* field) const;

    db::DataModule& dm_;
    BoardLists lists_{dm_};
    const ResourceBoardDesign& design_;
    Session& session_;
    const Clock* clock_ = &Clock::system();
    BoardBookings bookings_;
    BookedPersonEntry* bookedEntry_ = &standIn<BookedPersonEntry>();
    MemberSearch* search_ = &standIn<MemberSearch>();
    BusinessUnitSwitch* unitSwitch_ = &standIn<BusinessUnitSwitch>();
    TrainerEntryBoxes* trainerBoxes_ = &standIn<TrainerEntryBoxes>();
    int rememberedGroup_ = 0;

    QLineEdit* code_;
    QCheckBox* preBooking_;
    QDateEdit* date_;
    QLabel* dateLabel_;
    ui::DBLookupComboBox* lookup_;
    QPushButton* searchButton_;
    QPushButton* unitButton_;
    std::array<QGroupBox*, 4> boxes_{};
    std::array<bool, 4> shown_{true, true, true, true};
    std::array<QColor, 4> colours_{};
    std::array<ui::TAutosizeDBGrid*, 4> grids_{};
    std::array<QLabel*, 4> names_{};
    std::array<QLabel*, 4> tokens_{};
    std::array<QLabel*, 4> heads_{};
    std::array<QPushButton*, 4> minus_{};
    std::array<QPushButton*, 4> b_{};
    std::array<ui::DBEdit*, 7> details_{};
    ui::TMyDBCheckBox* calledBack_;
};

}  // namespace kelvora
