#pragma once
// The main window's code handling, put together: the router with its targets, the
// check-out, and ProcessCodeField over the "Főmenü" tab's fields, registered with the
// program's code-field registry (so the card reader reaches them too). It stands for
// the main window where the router asks for the active tab and the hand-over field.
#include "core/CodeRouting.h"
#include "core/MainWindowRoles.h"
#include "core/MemberLookup.h"

#include <QObject>
#include <memory>

namespace db {
class DataModule;
}

namespace kelvora {

class CodeFieldRegistry;
class TFomenuTab;
class MainWindow;

class FomenuCodeHandling : public QObject, public CodeFieldProcessor, public FrontDeskView {
public:
    // Owned by the main window. `notice`: the check-out notice, may be null.
    FomenuCodeHandling(db::DataModule& dm, MainWindow& form, TFomenuTab& tab, RoutingTargets targets,
                       CheckOutNotice* notice, CodeFieldRegistry& registry);
    ~FomenuCodeHandling() override;

    // CodeFieldProcessor
    void ProcessCodeField() override { processor_->ProcessCodeField(); }
    // FrontDeskView
    int ActiveTab() const override;
    QString HandOverCode() const override;
    void SetHandOverCode(const QString& code) override;

    // The code field of a tab placed after this handling was made (the courses tab's Edit5).
    void addTabField(const struct TabCodeField& field);

    CodeRouter& router() { return *router_; }
    CheckOutService& checkOut() { return *checkOut_; }
    FrontDeskCodeProcessor& processor() { return *processor_; }

private:
    MainWindow& form_;
    TFomenuTab& tab_;
    std::unique_ptr<CodeRouter> router_;
    std::unique_ptr<CheckOutService> checkOut_;
    std::unique_ptr<FrontDeskCodeProcessor> processor_;
};

}  // namespace kelvora
