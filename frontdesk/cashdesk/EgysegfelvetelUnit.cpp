/*
 * Collects a new unit's texts, flag and three warehouses, and writes them with one stored
 * procedure call. Showing the dialog opens the datasets and remembers the program's warehouse; OK
 * validates, executes, commits and then refreshes the unit list if it is open. The combo boxes
 * share their datasets with the data module, so a choice is read back as the current key of
 * Raktar, Raktar2 or Raktar3. Both ways out end in done, which needs the key kept by FormShow.
 */
#include "frontdesk/cashdesk/EgysegfelvetelUnit.h"

#include "ui_EgysegfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>

namespace kelvora {
TEgysegfelvetel::TEgysegfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Egysegfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Egysegfelvetel"));
    // A unit without a name could not be told apart in any list.
    ui::MarkRequiredEdit(ui_->Edit1);
    // All three edits are watched although only Edit1 is marked as required; the filter hands
    // whichever one loses focus to RecolourRequiredEdit.
    for (QLineEdit* edit : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) edit->installEventFilter(this);
    // This handler talks to the database, so it is wrapped against exceptions; the cancel handler
    // below only rejects and is connected plainly.
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    setMinimumWidth(380);
    CentreOnScreen(this);
}

// The Ui type is complete only in this source file, and unique_ptr needs that to destroy it.
TEgysegfelvetel::~TEgysegfelvetel() = default;

QLineEdit* TEgysegfelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* TEgysegfelvetel::Edit2() const { return ui_->Edit2; }
QLineEdit* TEgysegfelvetel::Edit3() const { return ui_->Edit3; }
QCheckBox* TEgysegfelvetel::CheckBox1() const { return ui_->CheckBox1; }
ui::DBLookupComboBox* TEgysegfelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBLookupComboBox* TEgysegfelvetel::DBLookupComboBox2() const { return ui_->DBLookupComboBox2; }
ui::DBLookupComboBox* TEgysegfelvetel::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
QPushButton* TEgysegfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TEgysegfelvetel::BitBtn2() const { return ui_->BitBtn2; }

// Blocks until the dialog closes. True means BitBtn1Click reached accept(), thus after its commit;
// Cancel, Escape and closing the window give false.
bool TEgysegfelvetel::showAddUnit() { return exec() == QDialog::Accepted; }

void TEgysegfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEgysegfelvetel::FormShow() {
    // Alk is opened with the warehouse lists although no combo box here is bound to it. Lists
    // already open are left alone, which keeps their current rows.
    for (const char* name : {"Alk", "Raktar", "Raktar2", "Raktar3"}) {
        db::Dataset& list = dm_.dataset(QString::fromLatin1(name));
        if (!list.isOpen()) list.open();
    }
    // Must come before the user can choose in the bound lists, or done would put back the newly
    // chosen warehouse.
    keptWarehouse_ = ProgramWarehouse(dm_, windows_);
    ui_->DBLookupComboBox1->bindList(&dm_.dataset(QStringLiteral("Raktar")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(&dm_.dataset(QStringLiteral("Raktar2")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox3->bindList(&dm_.dataset(QStringLiteral("Raktar3")), QStringLiteral("AZON"),
                                     QStringLiteral("MEGNEV"));
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus();
}

bool TEgysegfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) ui::RecolourRequiredEdit(edit);
    return QDialog::eventFilter(watched, event);
}

void TEgysegfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // Holds the button disabled until the method returns, so a second click cannot add the unit
    // twice.
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    {
        ui::BusyCursor busy;
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Egyseg_Beszuras"));
        // The procedure object is fetched by name from the data module, so values set by an
        // earlier use are cleared first.
        p.clearParams();
        p.setParam(QStringLiteral("MEGNEV"), ui_->Edit1->text());
        p.setParam(QStringLiteral("ROVIDMEGNEV"), ui_->Edit3->text());
        p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit2->text());
        // The flag is passed as text: a ticked box gives "T", an empty one "F".
        p.setParam(QStringLiteral("UZLETI"), ui_->CheckBox1->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        p.setParam(QStringLiteral("IBINIAZON"), ProgramWorkstation(dm_, windows_));
        // The three keys come from the current rows of the datasets, which the combo boxes are
        // bound to.
        p.setParam(QStringLiteral("RAKTARAZON"), CurrentKey(dm_, QStringLiteral("Raktar")));
        p.setParam(QStringLiteral("RAKTARAZON2"), CurrentKey(dm_, QStringLiteral("Raktar2")));
        p.setParam(QStringLiteral("RAKTARAZON3"), CurrentKey(dm_, QStringLiteral("Raktar3")));
        p.setParam(QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_));
        p.execute();
        guard.commit();
        // The new unit is listed; the program stays in its own unit.
        db::Dataset& units = dm_.dataset(QStringLiteral("Egyseg"));
        // A closed list needs no refresh. The reopen comes after the commit, so it reads the
        // stored unit, and it keeps the position so that the new row does not become the current
        // one.
        if (units.isOpen()) {
            units.reopenKeepPosition();
            units.fetchAll();
        }
    }
    accept();
}

void TEgysegfelvetel::BitBtn2Click() { reject(); }

void TEgysegfelvetel::done(int result) {
    // Confirmed or cancelled, the program's warehouse is what it was.
    ui::runGuarded([this] { RestoreWarehouse(dm_, keptWarehouse_); });
    QDialog::done(result);
}

}  // namespace kelvora
