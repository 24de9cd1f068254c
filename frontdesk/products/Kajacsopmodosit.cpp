/*
 * Sets up in-place editing of product groups by telling LookupListEditor which list, fields and
 * button to use.
 */
#include "frontdesk/products/Kajacsopmodosit.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajacsopmodosit.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"

namespace kelvora {

TKajacsopmodosit::TKajacsopmodosit(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kProductGroups, Showing::EveryVisible, parent),
      ui_(std::make_unique<Ui::Kajacsopmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajacsopmodosit"));
    // Pairs each control's name in the form with its column, so renaming either means changing it
    // here.
    setBoundFields({{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MEGJEGY"}});
    attachDesigned(nullptr, "BitBtn2", true);
}

TKajacsopmodosit::~TKajacsopmodosit() = default;

}  // namespace kelvora
