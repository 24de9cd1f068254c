#include "frontdesk/products/Kajagyarto.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyarto.h"

namespace kelvora {

TKajagyarto::TKajagyarto(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagyarto_Beszuras"), kManufacturers, parent),
      ui_(std::make_unique<Ui::Kajagyarto>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyarto"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TKajagyarto::~TKajagyarto() = default;

}  // namespace kelvora
