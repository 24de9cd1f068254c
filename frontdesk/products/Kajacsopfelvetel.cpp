/*
 * Sets up the dialog for adding a product group, leaving the work to LookupAddDialog, which gets
 * the list, the input fields with their columns, and the buttons.
 */
#include "frontdesk/products/Kajacsopfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "shared/Designed.h"
#include "ui_Kajacsopfelvetel.h"

namespace kelvora {

TKajacsopfelvetel::TKajacsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajacsop_Beszuras"), kProductGroups, parent),
      ui_(std::make_unique<Ui::Kajacsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajacsopfelvetel"));
    // Must follow setupUi, as designed looks the widgets up by their names in the form.
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TKajacsopfelvetel::~TKajacsopfelvetel() = default;

}  // namespace kelvora
