#include "frontdesk/mainwindow/FomenuCodeHandling.h"

#include "core/CodeFieldRegistry.h"
#include "database/DataModule.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/Unit1.h"
#include "shared/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace kelvora {

FomenuCodeHandling::FomenuCodeHandling(db::DataModule& dm, TForm1& form, TFomenuTab& tab, RoutingTargets targets,
                                       CheckOutNotice* notice, CodeFieldRegistry& registry)
    : QObject(&form), form_(form), tab_(tab) {
    router_ = std::make_unique<CodeRouter>(dm.connection(), *this, targets);
    // A member code makes its member the current member.
    router_->onMemberFound = [&dm](const MemberRecord& m) {
        if (db::Dataset* tagok = dm.findDataset(QStringLiteral("Tagok")); tagok && tagok->isOpen())
            tagok->locate(QStringLiteral("AZON"), m.id);
    };
    checkOut_ = std::make_unique<CheckOutService>(dm.connection(), notice);
    checkOut_->onEntriesChanged = [&dm] {
        if (db::Dataset* entries = dm.findDataset(QStringLiteral("BStat")); entries && entries->isOpen())
            entries->reopenKeepPosition();
    };
    FrontDeskCodeProcessor::Controls c;
    c.codeField = tab.Edit1();
    c.creditCodeField = tab.Edit8();
    c.checkOutBox = tab.CheckBox1();
    c.quickQueryBox = tab.CheckBox7();
    // The boards' code fields join when the boards are built.
    c.isActiveWindow = [this] {
        QWidget* modal = QApplication::activeModalWidget();
        return !modal || modal == &form_;
    };
    c.locateCredit = [&tab](const QString& code) {
        db::Dataset* credit = tab.AutosizeDBGrid30()->dataset();
        if (!credit || !credit->isOpen()) return false;
        return credit->locate(QStringLiteral("EAN"), code);
    };
    processor_ = std::make_unique<FrontDeskCodeProcessor>(std::move(c), *this, *router_, *checkOut_, registry);
    processor_->registerFields(&form);
    tab.setCodeHandling(router_.get(), checkOut_.get());
}

FomenuCodeHandling::~FomenuCodeHandling() = default;

void FomenuCodeHandling::addTabField(const struct TabCodeField& field) { processor_->addTabField(field, &form_); }

int FomenuCodeHandling::ActiveTab() const { return form_.PageControl1()->currentIndex(); }

QString FomenuCodeHandling::HandOverCode() const { return tab_.Edit1()->text(); }

void FomenuCodeHandling::SetHandOverCode(const QString& code) { tab_.Edit1()->setText(code); }

}  // namespace kelvora
