#pragma once
// The resource-group boards ("Szoli - Szauna", "Fallabda", "Masszázs") on the main window,
// connected to the rest of the front desk: their code fields join the main window's code
// handling, "B" enters a booked member through the pass entry as the timetabled boards do, "T" opens the member search
// (as does the "Főmenü" tab's "T"), "Egység vált." the business-unit switch.
#include "frontdesk/mainwindow/ResourceGroupBoard.h"

#include <QObject>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class FomenuCodeHandling;
class TBerletesbelepes;
class TFomenuTab;
class TForm1;
class TNapijegyesbelepes;

// What the boards hand over, done by the program's own windows.
class FrontDeskBoardActions : public QObject, public ResourceBoardActions {
public:
    FrontDeskBoardActions(ui::WindowRegistry& windows, TBerletesbelepes* passEntry, TNapijegyesbelepes* dayTicket,
                          QObject* parent);

    void switchBusinessUnit() override;
    void allowTrainer() override;

private:
    ui::WindowRegistry& windows_;
    TBerletesbelepes* passEntry_;
    TNapijegyesbelepes* dayTicket_;
};

void PlaceResourceGroupBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form, TFomenuTab& fomenu,
                              FomenuCodeHandling& codes);

}  // namespace kelvora
