#pragma once
// The main window as the windows of a test without one see it: only its session, filled from
// the data module's current rows (as the start-up leaves them).
#include "core/FrontDeskTabs.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

#include <QWidget>

namespace frontdesktest {

class SessionStandIn : public QWidget, public kelvora::SessionOwner {
public:
    kelvora::Session& session() override { return session_; }

private:
    kelvora::Session session_;
};

// Declares the stand-in in `windows` as the main window ("Form1") and fills its session.
inline kelvora::Session& ProvideSession(ui::WindowRegistry& windows, db::DataModule& dm) {
    windows.add(QStringLiteral("Form1"), [] { return new SessionStandIn; });
    kelvora::ProvideMainWindowRoles(windows, QStringLiteral("Form1"));
    kelvora::Session& session = kelvora::DeskSession(windows);
    session.takeFrom(dm);
    return session;
}

}  // namespace frontdesktest
