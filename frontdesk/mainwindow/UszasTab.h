#pragma once
// TabSheet8, the main window's "Úszás" tab: the pool board.
// The board is laid out in code from the pools and their timetable (TimetableBoard).
#include "frontdesk/mainwindow/TimetableBoard.h"

namespace kelvora {

class TUszasTab : public TTimetableBoard {
    Q_OBJECT
public:
    TUszasTab(db::DataModule& dm, Session& session, QWidget* parent = nullptr);
};

}  // namespace kelvora
