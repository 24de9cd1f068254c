/*
 * Registers factories for the facility windows and their dialogs, so declaring them builds
 * nothing. A window is built when the registry is first asked for it, and its factory then fetches
 * the dialogs it opens, which creates those in turn. Two templates cover the windows that come in
 * families, and the remaining ones are registered one by one. The factories hold references to the
 * registry and the data module, so both must outlive them.
 */
#include "frontdesk/app/FacilityWindows.h"

#include "frontdesk/courses/Oktatok.h"
#include "frontdesk/facilities/Edzestipus.h"
#include "frontdesk/facilities/Edzestipusfelvetel.h"
#include "frontdesk/facilities/FacilityGroupAddDialog.h"
#include "frontdesk/facilities/FacilityGroupEditor.h"
#include "frontdesk/facilities/RoomAddDialogs.h"
#include "frontdesk/facilities/RoomTimetableWindow.h"
#include "frontdesk/facilities/Szolicsocsere.h"
#include "frontdesk/facilities/Szolicsocsereidopont.h"
#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The editor's factory keeps a reference to family, not a copy, so the descriptor passed here must
// live as long as the registry can still create the editor.
template <typename Editor, typename AddDialog>
void declareGroupFamily(ui::WindowRegistry& windows, db::DataModule& dm, const GroupFamily& family) {
    const QString addName = QString::fromLatin1(family.addDialog);
    windows.add(addName, [&windows, &dm] { return new AddDialog(dm, windows); });
    windows.add(QString::fromLatin1(family.editor), [&windows, &dm, addName, &family] {
        auto* editor = new Editor(dm, windows);
        editor->setAddDialog(windows.get<AddDialog>(addName));
        // This is a plain if, not an if constexpr, so an Editor type must offer setTubeLog even
        // when its family has tubeLog unset.
        if (family.tubeLog) editor->setTubeLog(windows.get<TSzolicsocsere>(QStringLiteral("Szolicsocsere")));
        return editor;
    });
}

template <typename Window, typename AddDialog, typename GroupDialog>
void declareRoomKind(ui::WindowRegistry& windows, db::DataModule& dm, const RoomKind& kind) {
    const QString addName = QString::fromLatin1(kind.addDialog);
    const QString groupName = QString::fromLatin1(kind.groupDialog);
    windows.add(addName, [&windows, &dm] { return new AddDialog(dm, windows); });
    windows.add(groupName, [&windows, &dm] { return new GroupDialog(dm, windows); });
    // Both names are copied into the factory because the local strings are gone when it runs.
    // Rooms and pools look up the same Edzestipus and Oktatok windows.
    windows.add(QString::fromLatin1(kind.window), [&windows, &dm, addName, groupName] {
        auto* window = new Window(dm, windows);
        RoomTimetableWindow::Dialogs dialogs;
        dialogs.room = windows.get<AddDialog>(addName);
        dialogs.group = windows.get<GroupDialog>(groupName);
        dialogs.trainingTypes = windows.get<TEdzestipus>(QStringLiteral("Edzestipus"));
        dialogs.instructors = windows.get<TOktatok>(QStringLiteral("Oktatok"));
        window->setDialogs(dialogs);
        return window;
    });
}

}  // namespace

void DeclareFacilityWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Szolicsocsereidopont"), [&] { return new TSzolicsocsereidopont(dm, windows); });
    windows.add(QStringLiteral("Szolicsocsere"), [&] {
        auto* log = new TSzolicsocsere(dm);
        log->setDateDialog(windows.get<TSzolicsocsereidopont>(QStringLiteral("Szolicsocsereidopont")));
        return log;
    });
    declareGroupFamily<TSzoligepek, TSzoligepfelvetel>(windows, dm, kSunbeds);
    declareGroupFamily<TFallpalyak, TFallpalyafelvetel>(windows, dm, kCourts);
    declareGroupFamily<TAgyak, TAgyakfelvetel>(windows, dm, kBeds);
    windows.add(QStringLiteral("Edzestipusfelvetel"), [&] { return new TEdzestipusfelvetel(dm, windows); });
    windows.add(QStringLiteral("Edzestipus"), [&] {
        auto* types = new TEdzestipus(dm);
        types->setAddDialog(windows.get<TEdzestipusfelvetel>(QStringLiteral("Edzestipusfelvetel")));
        // This dialog is declared elsewhere. The lookup waits until Edzestipus is created, so the
        // order of the Declare calls does not matter as long as all have run by then.
        types->setPassGroupDialog(windows.get<TBerletcsoptagsagfelvetel>(QStringLiteral("Berletcsoptagsagfelvetel")));
        return types;
    });
    declareRoomKind<TAerobictermek, TAerobicteremfelvetel, TTeremcsopfelvetel>(windows, dm, kRooms);
    declareRoomKind<TMedencek, TMedencefelvetel, TMedencecsopfelvetel>(windows, dm, kPools);
}

}  // namespace kelvora
