#include "frontdesk/products/Raktarfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Raktarfelvetel.h"

namespace kelvora {

TRaktarfelvetel::TRaktarfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Raktar_Beszuras"), kWarehouses, parent),
      ui_(std::make_unique<Ui::Raktarfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Raktarfelvetel"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("CIM")},
            {findChild<QLineEdit*>(QStringLiteral("Edit3")), QStringLiteral("TEL")},
            {findChild<QLineEdit*>(QStringLiteral("Edit4")), QStringLiteral("MOBIL")},
            {findChild<QLineEdit*>(QStringLiteral("Edit5")), QStringLiteral("FAX")},
            {findChild<QLineEdit*>(QStringLiteral("Edit6")), QStringLiteral("EMAIL")},
            {findChild<QLineEdit*>(QStringLiteral("Edit7")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TRaktarfelvetel::~TRaktarfelvetel() = default;

}  // namespace kelvora
