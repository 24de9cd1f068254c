/*
 * Sets up the dialog that adds a manufacturer, leaving the work to the base LookupAddDialog once
 * it has its procedure, list and widgets.
 */
#include "frontdesk/products/Kajagyarto.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyarto.h"

#include "shared/Designed.h"

namespace kelvora {

TKajagyarto::TKajagyarto(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagyarto_Beszuras"), kManufacturers, parent),
      ui_(std::make_unique<Ui::Kajagyarto>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyarto"));
    // Runs after setupUi, since designed() can find only widgets that already exist.
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TKajagyarto::~TKajagyarto() = default;

}  // namespace kelvora
