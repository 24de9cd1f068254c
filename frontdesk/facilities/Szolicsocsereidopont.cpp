/*
 * Supplies the add-row dialog with the values for one new change: the base class is given the
 * procedure and list names, prepare readies the fields, and rowInputs gathers what is to be
 * inserted. The machine is not asked for here but taken from the current row of Gepek, so the
 * caller must have that list on the wanted machine.
 */
#include "frontdesk/facilities/Szolicsocsereidopont.h"

#include "ui_Szolicsocsereidopont.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

TSzolicsocsereidopont::TSzolicsocsereidopont(db::DataModule& dm, const ui::WindowRegistry& windows, const Clock& clock,
                                             QWidget* parent)
    : ListRowAddDialog(dm, windows, QStringLiteral("Proc_Szolicso_Beszuras"), QStringLiteral("Szolicso"), parent),
      clock_(clock), ui_(std::make_unique<Ui::Szolicsocsereidopont>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szolicsocsereidopont"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    date_ = designed<QDateEdit>(this, "DateTimePicker1");
    remark_ = designed<QLineEdit>(this, "Edit1");
    connectButtons(designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

TSzolicsocsereidopont::~TSzolicsocsereidopont() = default;

void TSzolicsocsereidopont::prepare() {
    openWhenClosed({"Gepek"});
    date_->setDate(clock_.now().date());
    remark_->setFocus();
}

std::optional<ProcInputs> TSzolicsocsereidopont::rowInputs() {
    const QVariant machine = CurrentKey(dm_, QStringLiteral("Gepek"));
    // With no current machine the user is warned and no inputs are returned, so no change is
    // recorded without its machine.
    if (machine.isNull()) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva gép, amelynek a csőcseréjét rögzíteni lehetne!"));
        return std::nullopt;
    }
    const QString remark = remark_->text().trimmed();
    // A remark of nothing but spaces is trimmed to empty and handed over as null, not as an empty
    // text.
    return ProcInputs{{QStringLiteral("CSEREDATUM"), date_->date()},
                      {QStringLiteral("GEPEKAZON"), machine},
                      {QStringLiteral("MEGJEGY"), remark.isEmpty() ? QVariant() : QVariant(remark)}};
}

}  // namespace kelvora
