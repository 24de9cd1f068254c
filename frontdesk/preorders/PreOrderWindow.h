#pragma once
// The ground the pre-order list, the production screen and the supplementary-items picker
// stand on: the data module, the logged-in session, the clock their
// deadlines go by, and a preparation that runs each time the window is shown.
#include "shared/Clock.h"

#include <QDialog>

namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
class TRadioGroup;
}  // namespace ui

namespace kelvora {

class Session;

class PreOrderWindow : public QDialog {
    Q_OBJECT
public:
    PreOrderWindow(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent);

    // Today and the time of day the window's deadlines and colours go by.
    void setClock(const Clock& clock) { clock_ = &clock; }

protected:
    // The logged-in operator and the desk's unit; 0 without a session.
    int operatorKey() const;
    int ownUnit() const;
    // The window sees its controls' keys before they do.
    void seeKeysFirst();
    // Each time the window is shown; a failure is reported, the window stays.
    virtual void prepareOnShow() = 0;
    void showEvent(QShowEvent* event) override;

    db::DataModule& dm_;
    const Session& session_;
    const Clock* clock_;
};

}  // namespace kelvora
