#include "frontdesk/products/Kajacsopfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajacsopfelvetel.h"

namespace kelvora {

TKajacsopfelvetel::TKajacsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajacsop_Beszuras"), kProductGroups, parent),
      ui_(std::make_unique<Ui::Kajacsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajacsopfelvetel"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TKajacsopfelvetel::~TKajacsopfelvetel() = default;

}  // namespace kelvora
