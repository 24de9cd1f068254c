#include "frontdesk/products/Kajagyartasposzt.h"

#include "frontdesk/products/LookupLists.h"
#include "ui_Kajagyartasposzt.h"

#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/StoredTick.h"

namespace kelvora {

TKajagyartasposzt::TKajagyartasposzt(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kProductionPosts, Showing::ByFilter, parent), ui_(std::make_unique<Ui::Kajagyartasposzt>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kajagyartasposzt"));
    setBoundFields({{"DBEdit1", "MEGNEV"},
                    {"DBEdit2", "MEGJEGY"},
                    {"DBCheckBox2", "GYARTASNAL"},
                    {"DBCheckBox3", "NYOMTATASBAN"}});
    attachDesigned("BitBtn2", "BitBtn3", false);
    // A box posts its row when toggled; the toggle is committed with it, so every desk sees it at once.
    for (const char* name : {"DBCheckBox1", "DBCheckBox2", "DBCheckBox3"})
        ui::CommitEachTick(designed<ui::TMyDBCheckBox>(this, name));
}

TKajagyartasposzt::~TKajagyartasposzt() = default;

}  // namespace kelvora
