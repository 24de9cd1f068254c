/*
 * Declares the course windows and joins them to the courses tab, the code handling and each other.
 * DeclareCourseWindows registers the factories; ConnectCourseWindows builds the tab's actions and
 * leaves callbacks that equip certain windows when they are created. One object,
 * CourseSignUpWindows, stands between the windows: it plays several roles at once and passes each
 * call to the right window, fetched from the registry at that moment. That lets the sign-up and
 * payment windows call each other without either factory needing the other. After a change, the
 * sign-up window and the course manager can have the tab reload itself through a callback.
 */
#include "frontdesk/app/CourseWiring.h"

#include "core/CodeFieldRegistry.h"
#include "core/Keres.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "core/UnitSwitchData.h"
#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/EarlyAttach.h"
#include "frontdesk/app/BoardWiring.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/app/RolesOnFirstUse.h"
#include "frontdesk/courses/Emailkibeolvas.h"
#include "frontdesk/courses/FrontDeskCourseActions.h"
#include "frontdesk/courses/Tanfolyam.h"
#include "frontdesk/courses/Tanfolyambefizetes.h"
#include "frontdesk/courses/Tanfolyamcsopfelvetel.h"
#include "frontdesk/courses/Tanfolyamcsopmodosit.h"
#include "frontdesk/courses/Tanfolyamemail.h"
#include "frontdesk/courses/Tanfolyamfelvetel.h"
#include "frontdesk/courses/Tanfolyammegjegyzesmodosit.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/courses/Tanfolyamtagok.h"
#include "frontdesk/courses/Tanfolyamtagokfelvetel.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/members/Tagfelvetel.h"
#include "frontdesk/members/Tagokmodosit.h"
#include "frontdesk/passes/Berletalkalomnovel.h"
#include "frontdesk/passes/Berleteladas.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

namespace {

// The course sign-up window ("Felíratkozás" of the courses tab, and the occasions dialog's
// payment receipt) and the windows it opens, each created when first used.
class CourseSignUpWindows final : public QObject,
                                  public CourseSignUp,
                                  public CoursePaymentReceipt,
                                  public CourseMemberRegistration,
                                  public CoursePassSale,
                                  public CoursePassOccasions,
                                  public CourseSignUpDialogs,
                                  public MemberEditor {
public:
    // Stores the registry and creates nothing, so it can be made at program start and handed out
    // before any course window exists.
    CourseSignUpWindows(const ui::WindowRegistry& windows, QObject* owner) : QObject(owner), windows_(windows) {}
    // Reaches the same sign-up window as the two calls below, so a print setting made here is
    // still in place when that window is shown or prints.
    void SetDirectPrint(int value) override { signUp().SetDirectPrint(value); }
    void showSignUp() override { signUp().showSignUp(); }
    void printCoursePaymentReceipt() override { signUp().printCoursePaymentReceipt(); }
    // The answer is handed back as the wizard gives it; an empty one means there is no new member
    // to work with. The pass sale below passes its optional answer on in the same way.
    std::optional<RegisteredMember> registerMember(const NewMemberDetails& details) override {
        return windows_.get<TTagfelvetel>(QStringLiteral("Tagfelvetel"))->registerMember(details);
    }
    std::optional<int> sellCoursePass(int option, const db::Decimal& fee, const db::Decimal& paid) override {
        return windows_.get<TBerleteladas>(QStringLiteral("Berleteladas"))->sellCoursePass(option, fee, paid);
    }
    void changeCourseMemberOccasions(const QString& sign) override {
        windows_.get<TBerletalkalomnovel>(QStringLiteral("Berletalkalomnovel"))->changeCourseMemberOccasions(sign);
    }
    void showMemberEditor() override {
        windows_.get<TTagokmodosit>(QStringLiteral("Tagokmodosit"))->showMemberEditor();
    }
    void enrolCourseMember() override {
        windows_.get<TTanfolyamtagokfelvetel>(QStringLiteral("Tanfolyamtagokfelvetel"))->enrolCourseMember();
    }
    void takeCoursePayment(int direction) override {
        windows_.get<TTanfolyambefizetes>(QStringLiteral("Tanfolyambefizetes"))->takeCoursePayment(direction);
    }
    void mailCourseMembers() override {
        windows_.get<TTanfolyamemail>(QStringLiteral("Tanfolyamemail"))->mailCourseMembers();
    }
    void editCourseNotes() override {
        windows_.get<TTanfolyammegjegyzesmodosit>(QStringLiteral("Tanfolyammegjegyzesmodosit"))->editCourseNotes();
    }

private:
    // Dereferenced without a check, so "Tanfolyamtagok" must be declared before the first call of
    // a method that uses it.
    TTanfolyamtagok& signUp() const { return *windows_.get<TTanfolyamtagok>(QStringLiteral("Tanfolyamtagok")); }
    const ui::WindowRegistry& windows_;
};

}  // namespace

void DeclareCourseWindows(ui::WindowRegistry& windows, db::DataModule& dm) {
    // Built without its dialogs; they arrive through the creation callback in
    // ConnectCourseWindows. The right check is given this window's own registry name.
    windows.add(QStringLiteral("Tanfolyamtagok"), [&] {
        return new TTanfolyamtagok(dm, DeskSession(windows),
                                   DeskRightCheck(dm, windows, QStringLiteral("Tanfolyamtagok")));
    });
    // The sign-up window's dialogs: enrolment, payment, e-mail with its saved letters, notes.
    windows.add(QStringLiteral("Tanfolyamtagokfelvetel"), [&] {
        // Enrolment and payment both get the one shared code field registry, so their code fields
        // are known in the same place.
        auto* enrolment = new TTanfolyamtagokfelvetel(dm, DeskSession(windows), CodeFieldRegistry::shared());
        enrolment->setNewMemberWizard(windows.get<TTagfelvetel>(QStringLiteral("Tagfelvetel")));
        return enrolment;
    });
    windows.add(QStringLiteral("Tanfolyambefizetes"),
                [&] { return new TTanfolyambefizetes(dm, DeskSession(windows), CodeFieldRegistry::shared()); });
    windows.add(QStringLiteral("Emailkibeolvas"), [&] { return new TEmailkibeolvas(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Tanfolyamemail"), [&] {
        // The letter picker is taken by reference in the constructor, so it must exist first: the
        // get creates it if needed, and it has to outlive the e-mail window.
        return new TTanfolyamemail(dm, DeskSession(windows),
                                   *windows.get<TEmailkibeolvas>(QStringLiteral("Emailkibeolvas")));
    });
    windows.add(QStringLiteral("Tanfolyammegjegyzesmodosit"),
                [&] { return new TTanfolyammegjegyzesmodosit(dm, DeskSession(windows)); });
    // The course manager with its new-course dialog, and the course groups with theirs.
    windows.add(QStringLiteral("Tanfolyamfelvetel"), [&] { return new TTanfolyamfelvetel(dm, DeskSession(windows)); });
    // The new-course dialog is not attached here but in the creation callback below, unlike the
    // group editor, whose factory fetches its dialog itself.
    windows.add(QStringLiteral("Tanfolyam"), [&] { return new TTanfolyam(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Tanfolyamcsopfelvetel"),
                [&] { return new TTanfolyamcsopfelvetel(dm, DeskSession(windows)); });
    windows.add(QStringLiteral("Tanfolyamcsopmodosit"), [&] {
        auto* groups = new TTanfolyamcsopmodosit(dm, DeskSession(windows));
        // Opening the group editor thus also creates the new-group dialog, which has no links back
        // to it.
        groups->setNewGroupDialog(windows.get<TTanfolyamcsopfelvetel>(QStringLiteral("Tanfolyamcsopfelvetel")));
        return groups;
    });
}

void ConnectCourseWindows(ui::WindowRegistry& windows, db::DataModule& dm, TTanfolyamokTab& coursesTab,
                          FomenuCodeHandling& codes, TFomenuTab& fomenu, EntryDialogsTrainerBoxes& trainerBoxesRole,
                          BusinessUnitSwitch& unitSwitchRole) {
    // The references are turned into pointers so that the lambdas below can copy them. The tab and
    // both roles must still outlive the callbacks, which may run long after this function has
    // returned.
    TTanfolyamokTab* courses = &coursesTab;
    EntryDialogsTrainerBoxes* trainerBoxes = &trainerBoxesRole;
    BusinessUnitSwitch* unitSwitch = &unitSwitchRole;
    FrontDeskCourseActions::Parts courseParts;
    courseParts.router = &codes.router();
    // Codes coming from the courses tab are handed over in the main tab's own code field and then
    // go through the same router as a scan there.
    courseParts.handOver = fomenu.codeField();
    // Can only forbid: a later permission has to come from another caller of the same role.
    courseParts.disallowTrainer = [trainerBoxes] { trainerBoxes->SetTrainerAllowed(false); };
    courseParts.unitSwitch = unitSwitch;
    // Owned by the courses tab, which must therefore live as long as any window that holds this
    // pointer.
    auto* signUp = new CourseSignUpWindows(windows, courses);
    courseParts.signUp = signUp;
    courses->setActions(new FrontDeskCourseActions(std::move(courseParts), courses));
    windows.whenCreated<TTanfolyamtagok>(QStringLiteral("Tanfolyamtagok"),
                                         [signUp, unitSwitch, courses](TTanfolyamtagok* window) {
                                             // Five fields get the same object, each seen through
                                             // a different interface. Filling them creates no
                                             // further window; for example, the payment dialog
                                             // comes into being only at the first
                                             // takeCoursePayment.
                                             TTanfolyamtagok::Windows opened;
                                             opened.dialogs = signUp;
                                             opened.registration = signUp;
                                             opened.passSale = signUp;
                                             opened.occasions = signUp;
                                             opened.memberEditor = signUp;
                                             opened.unitSwitch = unitSwitch;
                                             opened.courseTabRefresh = [courses] {
                                                 // The sessions of the day are loaded first and the
                                                 // counters refreshed after them; the course
                                                 // manager's refresh keeps the same order.
                                                 courses->LoadCourseSessionsOfDay();
                                                 courses->RefreshCourseCounters();
                                             };
                                             window->setWindows(std::move(opened));
                                         });
    windows.whenCreated<TTanfolyam>(
        QStringLiteral("Tanfolyam"), [&windows, &dm, unitSwitch, courses](TTanfolyam* manager) {
            TTanfolyam::Windows opened;
            // In contrast to the sign-up window, the manager has its new-course dialog and the
            // search fetched right here, so both exist as soon as it does.
            opened.newCourse = windows.get<TTanfolyamfelvetel>(QStringLiteral("Tanfolyamfelvetel"));
            opened.search = windows.get<TKeres>(QStringLiteral("Keres"));
            opened.unitSwitch = unitSwitch;
            // The unit of opening put back is the program's unit again, as a switch would make it.
            opened.unitRestored = [&windows, &dm] { ApplyBusinessUnit(dm, windows); };
            opened.courseTabRefresh = [courses] {
                courses->LoadCourseSessionsOfDay();
                courses->RefreshCourseCounters();
            };
            manager->setWindows(std::move(opened));
        });
    // The receipt of a course payment is printed by the sign-up window, so the occasions dialog
    // gets the go-between, which fetches that window only when a receipt is asked for.
    windows.whenCreated<TBerletalkalomnovel>(
        QStringLiteral("Berletalkalomnovel"),
        [signUp](TBerletalkalomnovel* occasions) { occasions->setCourseReceipt(signUp); });
    // Closes the loop: the sign-up window opens the payment through the go-between, and the
    // payment prints its receipt through the same object, so neither has to hold the other.
    windows.whenCreated<TTanfolyambefizetes>(
        QStringLiteral("Tanfolyambefizetes"),
        [signUp](TTanfolyambefizetes* payment) { payment->setCourseReceipt(signUp); });
}

}  // namespace kelvora
