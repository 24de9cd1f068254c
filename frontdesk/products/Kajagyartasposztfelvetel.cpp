/*
 * Sets up the dialog that adds a production post; the base LookupAddDialog receives the insert
 * procedure, the list description and the widgets to work with.
 */
#include "frontdesk/products/Kajagyartasposztfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartasposztfelvetel.h"

#include "shared/Designed.h"

namespace kelvora {

TKajagyartasposztfelvetel::TKajagyartasposztfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Kajagyposzt_Beszuras"), kProductionPosts, parent),
      ui_(std::make_unique<Ui::Kajagyartasposztfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartasposztfelvetel"));
    // Widgets are found by object name, so renaming an edit or button in the form needs the same
    // change here.
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TKajagyartasposztfelvetel::~TKajagyartasposztfelvetel() = default;

}  // namespace kelvora
