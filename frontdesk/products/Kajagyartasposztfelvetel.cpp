#include "frontdesk/products/Kajagyartasposztfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartasposztfelvetel.h"

namespace kelvora {

TKajagyartasposztfelvetel::TKajagyartasposztfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagyposzt_Beszuras"), kProductionPosts, parent),
      ui_(std::make_unique<Ui::Kajagyartasposztfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartasposztfelvetel"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TKajagyartasposztfelvetel::~TKajagyartasposztfelvetel() = default;

}  // namespace kelvora
