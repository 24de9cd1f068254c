#pragma once
// TabSheet8, the main window's "Úszás" tab: the pool board.
#include "frontdesk/mainwindow/TimetableBoard.h"

namespace kelvora {

class TUszasTab : public TTimetableBoard {
    Q_OBJECT
public:
    explicit TUszasTab(db::DataModule& dm, QWidget* parent = nullptr);

    void LoadPoolDay() { LoadDay(); }
    void ShowPool() { ShowResource(); }
    void SelectPoolSlot() { SelectSlot(); }
    void RefreshSelectedPoolSlot() { RefreshSelectedSlot(); }
    void ShowPoolSlotCounters(int slot) { ShowSlotCounters(slot); }
    int PoolSlotNo() const { return SlotNo(); }
};

}  // namespace kelvora
