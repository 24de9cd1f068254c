#pragma once
// TabSheet3, the main window's "Aerobic - Jóga" tab: the room board of the group classes.
// The board is laid out in code from the rooms and their timetable (TimetableBoard).
#include "frontdesk/mainwindow/TimetableBoard.h"

namespace kelvora {

class TAerobicTab : public TTimetableBoard {
    Q_OBJECT
public:
    TAerobicTab(db::DataModule& dm, Session& session, QWidget* parent = nullptr);

    void LoadAerobicDay() { LoadDay(); }
    void ShowAerobicRoom() { ShowResource(); }
};

}  // namespace kelvora
