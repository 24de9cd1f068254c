#include "frontdesk/products/Szekrenyfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "shared/FlagColumn.h"
#include "ui_Szekrenyfelvetel.h"

#include <QCheckBox>

namespace kelvora {

TSzekrenyfelvetel::TSzekrenyfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Szekreny_Beszuras"), kCabinets, parent),
      ui_(std::make_unique<Ui::Szekrenyfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenyfelvetel"));
    activeBox_ = findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    attach({{findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("MEGNEV")},
            {findChild<QLineEdit*>(QStringLiteral("Edit2")), QStringLiteral("MEGJEGY")}},
           findChild<QPushButton*>(QStringLiteral("BitBtn1")), findChild<QPushButton*>(QStringLiteral("BitBtn2")));
}

TSzekrenyfelvetel::~TSzekrenyfelvetel() = default;

std::optional<ProcInputs> TSzekrenyfelvetel::rowInputs() {
    std::optional<ProcInputs> inputs = LookupAddDialog::rowInputs();
    if (inputs) inputs->emplace_back(QStringLiteral("AKTIV"), flagText(activeBox_->isChecked()));
    return inputs;
}

}  // namespace kelvora
