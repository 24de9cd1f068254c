/*
 * Sets up the dialog that adds a production group, handing the base LookupAddDialog the insert
 * procedure, the list and the two edits with their columns.
 */
#include "frontdesk/products/Kajagyartascsopfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartascsopfelvetel.h"

#include "shared/Designed.h"

namespace kelvora {

TKajagyartascsopfelvetel::TKajagyartascsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagycsop_Beszuras"), kProductionGroups, parent),
      ui_(std::make_unique<Ui::Kajagyartascsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartascsopfelvetel"));
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TKajagyartascsopfelvetel::~TKajagyartascsopfelvetel() = default;

}  // namespace kelvora
