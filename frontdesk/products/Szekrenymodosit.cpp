/*
 * Binds the form's fields to the cabinet list that LookupListEditor edits and supplies the delete
 * step. Deleting stores pending edits, asks for confirmation, lets StockMoves decide, then rereads
 * the list and shows the current row again whether or not the cabinet went.
 */
#include "frontdesk/products/Szekrenymodosit.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Szekrenymodosit.h"

#include "database/DataModule.h"
#include "frontdesk/products/StockMoves.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

TSzekrenymodosit::TSzekrenymodosit(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kCabinets, Showing::EveryVisible, parent), ui_(std::make_unique<Ui::Szekrenymodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenymodosit"));
    setBoundFields({{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MEGJEGY"}});
    attachDesigned("BitBtn2", "BitBtn3", false);
    deleteButton_ = designed<QPushButton>(this, "BitBtn2");
}

TSzekrenymodosit::~TSzekrenymodosit() = default;

void TSzekrenymodosit::onDeleteClicked() {
    ui::ButtonDisabler off(deleteButton_);
    const QVariant key = currentKey();
    if (key.isNull() || !key.isValid()) return;
    // A pending edit that cannot be stored stops the deletion before the question is asked.
    if (!storePending()) return;
    if (!ui::Messages::confirmDelete()) return;
    QString refusal;
    {
        ui::BusyCursor busy;
        // A cabinet still holding goods stays: its goods would vanish from every list.
        refusal = StockMoves(dm_.connection()).deleteCabinet(key);
        // An empty refusal means the cabinet is gone, so no key is passed; after a refusal its key
        // is passed, as the row still exists.
        RereadList(dm_, kCabinets, refusal.isEmpty() ? QVariant() : key);
    }
    showCurrentRow();
    // The warning waits until the block above has ended the busy cursor and the row is shown
    // again.
    if (!refusal.isEmpty()) ui::Messages::warning(refusal);
}

}  // namespace kelvora
