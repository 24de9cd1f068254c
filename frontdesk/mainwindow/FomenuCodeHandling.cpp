/*
 * Builds the code reading of the main window from three owned parts and ties them to the widgets
 * of the tab. The router and the check-out come first, because the processor is given references
 * to both; the form's fields are registered last. Callbacks carry results back: a found member
 * moves the member list, changed entries refresh BStat. The object itself answers the router's
 * questions about the active tab and the hand-over field.
 */
#include "frontdesk/mainwindow/FomenuCodeHandling.h"

#include "core/CodeFieldRegistry.h"
#include "core/MemberLists.h"
#include "database/DataModule.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace kelvora {

FomenuCodeHandling::FomenuCodeHandling(db::DataModule& dm, MainWindow& form, TFomenuTab& tab, RoutingTargets targets,
                                       CheckOutNotice* notice, CodeFieldRegistry& registry)
    : QObject(&form), form_(form), tab_(tab) {
    router_ = std::make_unique<CodeRouter>(dm.connection(), *this, targets);
    // A member code makes its member the current member.
    router_->onMemberFound = [&dm](const MemberRecord& m) {
        // With the list absent or closed the lookup does nothing, and the current member stays as
        // it was.
        if (db::Dataset* tagok = MemberLists(dm).findMembers(); tagok && tagok->isOpen())
            tagok->locate(QStringLiteral("AZON"), m.id);
    };
    checkOut_ = std::make_unique<CheckOutService>(dm.connection(), notice);
    checkOut_->onEntriesChanged = [&dm] {
        if (db::Dataset* entries = dm.findDataset(QStringLiteral("BStat")); entries && entries->isOpen())
            entries->reopenKeepPosition();
    };
    FrontDeskCodeProcessor::Controls c;
    c.codeField = tab.codeField();
    c.creditCodeField = tab.creditCodeField();
    c.checkOutBox = tab.checkOutBox();
    c.quickQueryBox = tab.passQueryBox();
    // The boards' code fields join when the boards are built.
    c.isActiveWindow = [this] {
        // A modal dialog over the main window makes its fields inactive. With no modal widget, or
        // with the form itself modal, codes are accepted.
        QWidget* modal = QApplication::activeModalWidget();
        return !modal || modal == &form_;
    };
    c.locateCredit = [&tab](const QString& code) {
        // A closed or missing credit list answers false, the same as a code not found in it.
        db::Dataset* credit = tab.creditList()->dataset();
        if (!credit || !credit->isOpen()) return false;
        return credit->locate(QStringLiteral("EAN"), code);
    };
    processor_ = std::make_unique<FrontDeskCodeProcessor>(std::move(c), *this, *router_, *checkOut_, registry);
    processor_->registerFields(&form);
    // The tab gets plain pointers; ownership stays here, so the tab must not use them after this
    // object is gone.
    tab.setCodeHandling(router_.get(), checkOut_.get());
}

FomenuCodeHandling::~FomenuCodeHandling() = default;

void FomenuCodeHandling::addTabField(const struct TabCodeField& field) { processor_->addTabField(field, &form_); }

int FomenuCodeHandling::ActiveTab() const { return form_.activeTab(); }

QString FomenuCodeHandling::HandOverCode() const { return tab_.codeField()->text(); }

void FomenuCodeHandling::SetHandOverCode(const QString& code) { tab_.codeField()->setText(code); }

}  // namespace kelvora
