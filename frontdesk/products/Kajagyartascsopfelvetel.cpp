#include "frontdesk/products/Kajagyartascsopfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartascsopfelvetel.h"

namespace kelvora {

TKajagyartascsopfelvetel::TKajagyartascsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                   QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagycsop_Beszuras"), kProductionGroups, parent),
      ui_(std::make_unique<Ui::Kajagyartascsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartascsopfelvetel"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TKajagyartascsopfelvetel::~TKajagyartascsopfelvetel() = default;

}  // namespace kelvora
