/*
 * Sets up the editor for production groups: the base LookupListEditor gets the list to work on,
 * and the form's controls are tied to the name, remark and recipe columns.
 */
#include "frontdesk/products/Kajagyartascsop.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartascsop.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"

namespace kelvora {

TKajagyartascsop::TKajagyartascsop(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kProductionGroups, Showing::ByFilter, parent), ui_(std::make_unique<Ui::Kajagyartascsop>()) {
    // Comes first because the calls below refer to widgets by object name.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartascsop"));
    setBoundFields({{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MEGJEGY"}, {"DBMemo1", "RECEPT"}});
    attachDesigned("BitBtn2", "BitBtn3", false);
    designed<ui::DBMemo>(this, "DBMemo1")->setMaxLength(2000);
}

TKajagyartascsop::~TKajagyartascsop() = default;

}  // namespace kelvora
