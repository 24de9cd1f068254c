#pragma once
// The course windows: the sign-up window with the dialogs it opens, the course manager and the
// course groups, connected to the courses tab and its code field.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class BusinessUnitSwitch;
class EntryDialogsTrainerBoxes;
class FomenuCodeHandling;
class TFomenuTab;
class TTanfolyamokTab;

void DeclareCourseWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectCourseWindows(ui::WindowRegistry& windows, db::DataModule& dm, TTanfolyamokTab& courses,
                          FomenuCodeHandling& codes, TFomenuTab& fomenu, EntryDialogsTrainerBoxes& trainerBoxes,
                          BusinessUnitSwitch& unitSwitch);

}  // namespace kelvora
