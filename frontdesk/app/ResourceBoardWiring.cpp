#include "frontdesk/app/ResourceBoardWiring.h"

#include "core/CodeRouting.h"
#include "core/EgysegvaltasUnit.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "frontdesk/members/BerletesbelepesUnit.h"
#include "frontdesk/members/NapijegyesbelepesUnit.h"
#include "frontdesk/members/TagokkeresUnit.h"
#include "shared/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

FrontDeskBoardActions::FrontDeskBoardActions(ui::WindowRegistry& windows, db::DataModule& dm, CodeRouter& router,
                                             FrontDeskView& view, TBerletesbelepes* passEntry,
                                             TNapijegyesbelepes* dayTicket, QObject* parent)
    : QObject(parent),
      windows_(windows),
      dm_(dm),
      router_(router),
      view_(view),
      passEntry_(passEntry),
      dayTicket_(dayTicket) {}

std::optional<ResourceBoardActions::Entry> FrontDeskBoardActions::enterBookedMember(const QString& code,
                                                                                    const QDate& day) {
    if (!passEntry_) {
        NotYetAvailable();
        return std::nullopt;
    }
    // The pass entry's "done" flag outlives its showing: only an entry this routing wrote counts
    // (a code routed elsewhere must not mark the booking with an earlier entry).
    const int before = passEntry_->lastEntry().entryId;
    view_.SetHandOverCode(code);
    router_.RouteScannedCode(code, true, day);
    view_.SetHandOverCode(QString());
    int coupon = 0;
    if (!passEntry_->EntryDone(coupon)) return std::nullopt;
    const int entryId = passEntry_->lastEntry().entryId;
    if (entryId == 0 || entryId == before) return std::nullopt;
    Entry e;
    e.entryId = entryId;
    e.coupon = coupon != 0;
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select MOBIL from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), passEntry_->currentMember().id);
    q.open();
    if (!q.eof()) e.mobile = q.field(0).toString();
    q.close();
    return e;
}

void FrontDeskBoardActions::switchBusinessUnit() {
    // The "Beállítások" tab's button when it is there; its dialog otherwise.
    QWidget* main = windows_.find(QStringLiteral("Form1"));
    if (auto* settingsButton = main ? main->findChild<QPushButton*>(QStringLiteral("BitBtn145")) : nullptr) {
        settingsButton->click();
        return;
    }
    if (auto* dialog = windows_.get<TEgysegvaltas>(QStringLiteral("Egysegvaltas"))) dialog->exec();
    else NotYetAvailable();
}

void FrontDeskBoardActions::allowTrainer() {
    if (passEntry_) passEntry_->SetTrainerAllowed(true);
    if (dayTicket_) dayTicket_->SetTrainerAllowed(true);
}

void PlaceResourceGroupBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form, TFomenuTab& fomenu,
                              FomenuCodeHandling& codes) {
    auto* actions = new FrontDeskBoardActions(windows, dm, codes.router(), codes,
                                              windows.get<TBerletesbelepes>(QStringLiteral("Berletesbelepes")),
                                              windows.get<TNapijegyesbelepes>(QStringLiteral("Napijegyesbelepes")),
                                              &form);
    auto* search = windows.get<TTagokkeres>(QStringLiteral("Tagokkeres"));
    for (const ResourceBoardSpec* spec : {&SunbedBoardSpec(), &CourtBoardSpec(), &MassageBoardSpec()}) {
        auto* board = new TResourceGroupBoard(dm, *spec, form.session());
        board->setActions(actions);
        board->setMemberSearch(search);
        form.setTabContent(spec->tab, board);
        codes.addTabField({spec->tab, board->codeField(), [board] { return board->day(); }, board->preBooking()});
    }
    // The "Főmenü" tab's "T": the member found goes into its code field.
    fomenu.setButtonAction(QStringLiteral("Button1"), [search, &fomenu] {
        if (!search) {
            NotYetAvailable();
            return;
        }
        if (search->searchMember()) fomenu.Edit1()->setText(search->chosenMemberCode());
        if (fomenu.Edit1()->isEnabled()) fomenu.Edit1()->setFocus();
    });
}

}  // namespace kelvora
