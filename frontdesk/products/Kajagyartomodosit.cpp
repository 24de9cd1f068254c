/*
 * Sets up the manufacturer editor on LookupListEditor, with two edits bound to the name and remark
 * columns.
 */
#include "frontdesk/products/Kajagyartomodosit.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartomodosit.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"

namespace kelvora {

TKajagyartomodosit::TKajagyartomodosit(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kManufacturers, Showing::AsItStands, parent),
      ui_(std::make_unique<Ui::Kajagyartomodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartomodosit"));
    setBoundFields({{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MEGJEGY"}});
    // No name is given for the first button, so BitBtn2 takes the second place.
    attachDesigned(nullptr, "BitBtn2", true);
}

TKajagyartomodosit::~TKajagyartomodosit() = default;

}  // namespace kelvora
