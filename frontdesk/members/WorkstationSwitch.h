#pragma once
// A 'T'/'F' switch of the workstation's settings row on a member window (the photo, the
// receipt print): it shows what the session holds and stores a click at once. Still a data
// check box, so rights treat it as the bound one it replaces.
#include "shared/DBControls.h"

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class WorkstationSwitch : public ui::TMyDBCheckBox {
    Q_OBJECT
public:
    // Placed by a form: it shows and stores nothing until it is attached to its column.
    explicit WorkstationSwitch(QWidget* parent = nullptr);
    WorkstationSwitch(db::DataModule& dm, Session& session, const QString& column, QWidget* parent = nullptr);
    void attach(db::DataModule& dm, Session& session, const QString& column);

protected:
    void nextCheckState() override;

private:
    void showSetting();

    db::DataModule* dm_ = nullptr;
    Session* session_ = nullptr;
    QString column_;
};

}  // namespace kelvora
