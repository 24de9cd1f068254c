/*
 * Builds the new-warehouse dialog on LookupAddDialog, which receives the procedure name, the
 * warehouse list and the field pairs. setupUi must run before attach, because the edits and
 * buttons looked up by name exist only after it.
 */
#include "frontdesk/products/Raktarfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Raktarfelvetel.h"

#include "shared/Designed.h"

namespace kelvora {

TRaktarfelvetel::TRaktarfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Raktar_Beszuras"), kWarehouses, parent),
      ui_(std::make_unique<Ui::Raktarfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Raktarfelvetel"));
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("CIM")},
            {designed<QLineEdit>(this, "Edit3"), QStringLiteral("TEL")},
            {designed<QLineEdit>(this, "Edit4"), QStringLiteral("MOBIL")},
            {designed<QLineEdit>(this, "Edit5"), QStringLiteral("FAX")},
            {designed<QLineEdit>(this, "Edit6"), QStringLiteral("EMAIL")},
            {designed<QLineEdit>(this, "Edit7"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

// Defined here because the header only forward-declares Ui::Raktarfelvetel, and unique_ptr needs
// the complete type to delete it.
TRaktarfelvetel::~TRaktarfelvetel() = default;

}  // namespace kelvora
