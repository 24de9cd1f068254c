#include "frontdesk/members/WorkstationSwitch.h"

#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

namespace kelvora {

WorkstationSwitch::WorkstationSwitch(db::DataModule& dm, Session& session, const QString& column, QWidget* parent)
    : ui::TMyDBCheckBox(parent), dm_(dm), session_(session), column_(column) {
    showSetting();
    ui::on(&session_, &Session::settingsChanged, this, &WorkstationSwitch::showSetting);
}

void WorkstationSwitch::showSetting() {
    const QSignalBlocker block(this);
    setChecked(session_.settings().flag(column_));
}

void WorkstationSwitch::nextCheckState() {
    // Without a settings row there is nothing to store it in: the switch stays as it is.
    if (session_.workstation() <= 0) return;
    const bool on = !isChecked();
    ui::runGuarded([&] { StoreWorkstationFlag(dm_, session_, column_, on); });
    showSetting();
}

}  // namespace kelvora
