/*
 * Asks for the business unit of a supplementary order (mode 1) or the store that returned goods go
 * to (mode 2) and passes the answer to the items dialog. Callers use SetPickMode first, then
 * showPicker, which keeps the deadline and blocks in exec(). The items dialog has to be set
 * through setItemsDialog before OK is pressed.
 */
#include "frontdesk/preorders/Kajarendelespotegyseg.h"

#include "ui_Kajarendelespotegyseg.h"

#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/ChoiceList.h"
#include "frontdesk/preorders/SupplementaryData.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kelvora {
TKajarendelespotegyseg::TKajarendelespotegyseg(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session) {
    Ui::Kajarendelespotegyseg form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajarendelespotegyseg"));
    unitLabel_ = designed<QLabel>(this, "Label1");
    unitChoice_ = designed<QComboBox>(this, "DBLookupComboBox1");
    storeLabel_ = designed<QLabel>(this, "Label2");
    storeChoice_ = designed<QComboBox>(this, "DBLookupComboBox2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, &TKajarendelespotegyseg::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void TKajarendelespotegyseg::SetPickMode(int mode, int unit) {
    // An unknown mode changes nothing, so the mode last set stays in force.
    if (mode != 1 && mode != 2) return;
    mode_ = mode;
    unit_ = unit;
    setWindowTitle(mode == 1 ? QStringLiteral("Pótrendelés egység") : QStringLiteral("Visszáru raktár"));
    for (QWidget* w : {static_cast<QWidget*>(unitLabel_), static_cast<QWidget*>(unitChoice_)}) w->setVisible(mode == 1);
    for (QWidget* w : {static_cast<QWidget*>(storeLabel_), static_cast<QWidget*>(storeChoice_)})
        w->setVisible(mode == 2);
}

void TKajarendelespotegyseg::showPicker(const QDateTime& deadline) {
    deadline_ = deadline;
    exec();
}

void TKajarendelespotegyseg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        const int deskUnit = session_.unitKey();
        SupplementaryData data(dm_);
        // In mode 1 with unit 5 the list opens on 5; with unit 0, or in mode 2, it opens on the
        // desk's unit.
        FillChoice(unitChoice_, data.units(), QStringLiteral("MEGNEV"), mode_ == 1 && unit_ > 0 ? unit_ : deskUnit);
        // The return store the desk's unit names.
        FillChoice(storeChoice_, data.stores(), QStringLiteral("MEGNEV"), data.returnStoreOf(deskUnit));
        (mode_ == 1 ? unitChoice_ : storeChoice_)->setFocus();
    });
}

void TKajarendelespotegyseg::onOkClicked() {
    // A return goes under the desk's unit, since the unit list is hidden in mode 2.
    const int unit = mode_ == 1 ? unitChoice_->currentData().toInt() : session_.unitKey();
    // An order needs its unit (an empty list leaves none) and a return its store.
    if (mode_ == 1 && unit <= 0) {
        ui::Messages::warning(QStringLiteral("\"Egység\" nincs kiválasztva!"));
        return;
    }
    if (mode_ == 2 && storeChoice_->currentData().toInt() <= 0) {
        ui::Messages::warning(QStringLiteral("\"V.Raktár\" nincs kiválasztva!"));
        return;
    }
    // SetItemsMode must come before showItems(), which works from what it set. The picker closes
    // only after showItems() has returned. In mode 1 the hidden store list's key is passed along
    // too and may be 0.
    items_->SetItemsMode(mode_, unit, storeChoice_->currentData().toInt(), deadline_);
    items_->showItems();
    accept();
}

}  // namespace kelvora
