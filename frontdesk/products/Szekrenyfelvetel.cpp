/*
 * Adds a cabinet through the shared LookupAddDialog, which is given the procedure, the two text
 * boxes and the buttons; only the active flag is added here, to the inputs the base class
 * collects.
 */
#include "frontdesk/products/Szekrenyfelvetel.h"

#include "frontdesk/products/LookupLists.h"
#include "shared/FlagColumn.h"
#include "ui_Szekrenyfelvetel.h"

#include "shared/Designed.h"

#include <QCheckBox>

namespace kelvora {

TSzekrenyfelvetel::TSzekrenyfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : LookupAddDialog(dm, windows, QStringLiteral("P_Szekreny_Beszuras"), kCabinets, parent),
      ui_(std::make_unique<Ui::Szekrenyfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szekrenyfelvetel"));
    activeBox_ = designed<QCheckBox>(this, "CheckBox1");
    attach({{designed<QLineEdit>(this, "Edit1"), QStringLiteral("MEGNEV")},
            {designed<QLineEdit>(this, "Edit2"), QStringLiteral("MEGJEGY")}},
           designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TSzekrenyfelvetel::~TSzekrenyfelvetel() = default;

std::optional<ProcInputs> TSzekrenyfelvetel::rowInputs() {
    std::optional<ProcInputs> inputs = LookupAddDialog::rowInputs();
    // An empty result from the base class is passed on as it is, so the flag joins only inputs
    // that exist.
    if (inputs) inputs->emplace_back(QStringLiteral("AKTIV"), flagText(activeBox_->isChecked()));
    return inputs;
}

}  // namespace kelvora
