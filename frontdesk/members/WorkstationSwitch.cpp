/*
 * Shows one flag column of the session's settings and, on a click, writes the opposite value, then
 * reads the session again. The box never decides its own state, so a store that fails leaves the
 * old tick in place.
 */
#include "frontdesk/members/WorkstationSwitch.h"

#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

namespace kelvora {

WorkstationSwitch::WorkstationSwitch(QWidget* parent) : ui::TMyDBCheckBox(parent) {}

WorkstationSwitch::WorkstationSwitch(db::DataModule& dm, Session& session, const QString& column, QWidget* parent)
    : ui::TMyDBCheckBox(parent) {
    attach(dm, session, column);
}

void WorkstationSwitch::attach(db::DataModule& dm, Session& session, const QString& column) {
    dm_ = &dm;
    session_ = &session;
    column_ = column;
    showSetting();
    ui::on(session_, &Session::settingsChanged, this, &WorkstationSwitch::showSetting);
}

void WorkstationSwitch::showSetting() {
    if (!session_) return;
    // Signals are held back so that showing a setting does not look like a change by the user.
    const QSignalBlocker block(this);
    setChecked(session_->settings().flag(column_));
}

void WorkstationSwitch::nextCheckState() {
    // The new value is the reverse of the session's, not of the box's.
    if (!session_) return;
    // Without a settings row nothing is stored: the switch stays as it is.
    ui::runGuarded([&] { SetWorkstationSwitch(*dm_, session_, column_, !session_->settings().flag(column_)); });
    showSetting();
}

}  // namespace kelvora
