/*
 * Registers factories for the instructors' windows and pay dialogs. Dialogs that need just the
 * data module and the session go through one template, and the two windows that open others fetch
 * those dialogs in their own factories. Nothing is built until the registry is asked for a window.
 */
#include "frontdesk/app/InstructorWindows.h"

#include "core/Session.h"
#include "frontdesk/courses/Oktatofelvetel.h"
#include "frontdesk/courses/Oktatok.h"
#include "frontdesk/courses/Oktatokbekifizetese.h"
#include "frontdesk/courses/Oktatokber.h"
#include "frontdesk/courses/Oktatokberkifiz.h"
#include "frontdesk/courses/Oktatokberkifizmodosit.h"
#include "frontdesk/courses/Oktatokbertabla.h"
#include "frontdesk/courses/Oktatokbertablabeszuras.h"
#include "frontdesk/courses/Oktatokbertablafelvetel.h"
#include "frontdesk/courses/Oktatokfizmod.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// Dialog must have a constructor taking the data module and the session. The session is looked up
// when the dialog is created, not when it is declared, so declaring does not need a session yet.
template <typename Dialog>
void declarePlain(ui::WindowRegistry& windows, db::DataModule& dm, const char* name) {
    windows.add(QString::fromLatin1(name), [&windows, &dm] { return new Dialog(dm, DeskSession(windows)); });
}

}  // namespace

void DeclareInstructorWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    declarePlain<TOktatofelvetel>(windows, dm, "Oktatofelvetel");
    declarePlain<TOktatokber>(windows, dm, "Oktatokber");
    declarePlain<TOktatokbertablafelvetel>(windows, dm, "Oktatokbertablafelvetel");
    declarePlain<TOktatokbertablabeszuras>(windows, dm, "Oktatokbertablabeszuras");
    declarePlain<TOktatokberkifiz>(windows, dm, "Oktatokberkifiz");
    // This one is registered directly because its constructor takes the data module alone, which
    // the template does not fit.
    windows.add(QStringLiteral("Oktatokfizmod"), [&dm] { return new TOktatokfizmod(dm); });
    declarePlain<TOktatokberkifizmodosit>(windows, dm, "Oktatokberkifizmodosit");
    declarePlain<TOktatokbekifizetese>(windows, dm, "Oktatokbekifizetese");
    windows.add(QStringLiteral("Oktatokbertabla"), [&windows, &dm] {
        auto* tables = new TOktatokbertabla(dm, DeskSession(windows));
        tables->setDialogs(windows.get<TOktatokbertablafelvetel>(QStringLiteral("Oktatokbertablafelvetel")),
                           windows.get<TOktatokbertablabeszuras>(QStringLiteral("Oktatokbertablabeszuras")));
        return tables;
    });
    // Creating Oktatok creates the six dialogs set here, and Oktatokbertabla brings two of its
    // own, so the first use can build up to eight further windows. Oktatokbekifizetese is not
    // among them and is fetched separately.
    windows.add(QStringLiteral("Oktatok"), [&windows, &dm] {
        auto* instructors = new TOktatok(dm, DeskSession(windows));
        TOktatok::Dialogs dialogs;
        dialogs.newInstructor = windows.get<TOktatofelvetel>(QStringLiteral("Oktatofelvetel"));
        dialogs.assignment = windows.get<TOktatokber>(QStringLiteral("Oktatokber"));
        dialogs.payTables = windows.get<TOktatokbertabla>(QStringLiteral("Oktatokbertabla"));
        dialogs.moveOne = windows.get<TOktatokberkifiz>(QStringLiteral("Oktatokberkifiz"));
        dialogs.moveAll = windows.get<TOktatokfizmod>(QStringLiteral("Oktatokfizmod"));
        dialogs.correct = windows.get<TOktatokberkifizmodosit>(QStringLiteral("Oktatokberkifizmodosit"));
        instructors->setDialogs(dialogs);
        return instructors;
    });
}

}  // namespace kelvora
