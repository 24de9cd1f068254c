#include "core/Egysegvaltas.h"

#include "core/DialogParts.h"
#include "core/FrontDeskTabs.h"
#include "core/MainFrame.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "core/SessionRows.h"
#include "core/UnitSwitchData.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/FileVersion.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <QtGlobal>
#include <exception>

namespace kelvora {
namespace {

void applyUnit(db::DataModule& dm, ui::WindowRegistry& windows, const ListedUnit& listed) {
    const int unit = listed.key;
    const QString& name = listed.name;
    const int warehouse = listed.warehouse;
    FrontDeskFrame* frame = FindFrontDeskFrame(windows);
    if (frame) frame->setUnitLine(QLatin1Char('[') + name + QLatin1Char(']'));
    if (auto* main = windows.role<MainFrame>())
        main->setCaption(QStringLiteral("Vellomar ") + GetFileVersion() + QStringLiteral(" v. / ") + name);
    PlaceWarehouse(dm, warehouse);
    if (Session* session = FindSession(windows)) session->setUnit(unit, name, warehouse);
    // A board the operator does not see keeps its lists until its tab is shown again.
    for (int page : UnitBoardPages()) {
        if (!frame || !frame->tabShown(page)) continue;
        ReloadBoardResources(dm, page, unit);
        if (TabContent* hooks = frame->tabHooks(page)) hooks->businessUnitApplied();
    }
    // The courses and finance tabs read the unit's rows whenever they are shown; the one in view follows now.
    for (int page : {TabTanfolyamok, TabPenzugy})
        if (frame && frame->tabShown(page))
            if (TabContent* hooks = frame->tabHooks(page)) hooks->businessUnitApplied();
}

}  // namespace

void ApplyBusinessUnit(db::DataModule& dm, ui::WindowRegistry& windows) {
    applyUnit(dm, windows, CurrentListedUnit(dm));
}

void ApplyBusinessUnitKey(db::DataModule& dm, ui::WindowRegistry& windows, const QVariant& unit) {
    const std::optional<ListedUnit> listed = FindListedUnit(dm.connection(), unit);
    if (!listed) return;
    // Windows not yet handed the session read the unit from the list's current row.
    RestoreUnit(dm, listed->key);
    applyUnit(dm, windows, *listed);
}

TEgysegvaltas::TEgysegvaltas(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows) {
    setObjectName(QStringLiteral("Egysegvaltas"));
    setWindowTitle(QStringLiteral("Egység váltás"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    list_ = new ui::DBLookupComboBox(this);
    list_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    list_->setMinimumWidth(260);
    form->addRow(QStringLiteral("Egység :"), list_);
    layout->addLayout(form);
    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    CentreOnScreen(this);
}

void TEgysegvaltas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegvaltas::FormShow() {
    db::Dataset& units = UnitList(dm_);
    list_->bindList(&units, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    keptUnit_ = CurrentListedUnit(dm_).key;
    list_->setFocus();
}

void TEgysegvaltas::ApplyBusinessUnit() { kelvora::ApplyBusinessUnit(dm_, windows_); }

void TEgysegvaltas::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    ui::BusyCursor busy;
    ui::runGuarded([this] {
        // The unit chosen in the list becomes the session's.
        if (CurrentListedUnit(dm_).key != keptUnit_) ApplyBusinessUnit();
    });
    accept();
}

void TEgysegvaltas::onCancelClicked() {
    ui::BusyCursor busy;
    // Whatever fails here, the dialog closes all the same.
    try {
        RestoreUnit(dm_, keptUnit_);
    } catch (const std::exception& e) {
        // The unit in force is the session's; only the list's row could not follow it.
        qWarning("Egység váltás: a lista nem állt vissza: %s", e.what());
    }
    QDialog::reject();
}

void TEgysegvaltas::reject() { onCancelClicked(); }

}  // namespace kelvora
