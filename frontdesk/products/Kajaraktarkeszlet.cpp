/*
 * Wires the warehouse form to the generic list editor, which gets the list to edit and the table
 * of edit boxes and columns; no editing logic is added here.
 */
#include "frontdesk/products/Kajaraktarkeszlet.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajaraktarkeszlet.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"

namespace kelvora {

TKajaraktarkeszlet::TKajaraktarkeszlet(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kWarehouses, Showing::ByFilter, parent), ui_(std::make_unique<Ui::Kajaraktarkeszlet>()) {
    // The widgets named in the calls below exist only after setupUi has run.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajaraktarkeszlet"));
    setBoundFields({{"DBEdit1", "MEGNEV"},
                    {"DBEdit2", "CIM"},
                    {"DBEdit3", "TEL"},
                    {"DBEdit4", "MOBIL"},
                    {"DBEdit5", "FAX"},
                    {"DBEdit6", "EMAIL"},
                    {"DBEdit7", "MEGJEGY"}});
    attachDesigned(nullptr, "BitBtn2", true);
}

TKajaraktarkeszlet::~TKajaraktarkeszlet() = default;

}  // namespace kelvora
