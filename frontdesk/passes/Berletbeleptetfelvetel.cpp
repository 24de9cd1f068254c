/*
 * Asks for a weekday and two times of day and turns them into named inputs for the insert
 * procedure whose name the constructor hands to the base dialog. prepare fills the day list;
 * rowInputs checks the day, the start and the end in that order and stops at the first one that is
 * missing or invalid. An empty optional therefore means that no usable row was entered.
 */
#include "frontdesk/passes/Berletbeleptetfelvetel.h"

#include "ui_Berletbeleptetfelvetel.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QTime>

namespace kelvora {

namespace {

// "hh:nn" as typed; nothing, after saying so, for a time that is no time of day.
std::optional<QTime> typedTime(const QLineEdit* edit) {
    // Surrounding blanks are dropped before parsing, so " 08:30 " gives 8:30, while "24:00" or an
    // empty field gives an invalid time. The warning quotes the text as typed.
    const QTime t = QTime::fromString(edit->text().trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid())
        ui::Messages::warning(
            QStringLiteral("\"%1\": \"%2\" nem érvényes időpont!").arg(ui::fieldCaption(edit), edit->text()));
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace

TBerletbeleptetfelvetel::TBerletbeleptetfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletbelephet_Beszuras"), QStringLiteral("Berletbelephet"),
                        parent),
      ui_(std::make_unique<Ui::Berletbeleptetfelvetel>()) {
    ui_->setupUi(this);
    // The lookups by designer name need the widgets that setupUi has just created.
    dayCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    fromEdit_ = designed<QLineEdit>(this, "MaskEdit1");
    toEdit_ = designed<QLineEdit>(this, "MaskEdit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berletbeleptetfelvetel"));
    ui::MarkRequiredEdit(fromEdit_);
    ui::MarkRequiredEdit(toEdit_);
    connectButtons(okButton_, cancelButton_);
}

TBerletbeleptetfelvetel::~TBerletbeleptetfelvetel() = default;

void TBerletbeleptetfelvetel::prepare() {
    data().openWhenClosed({&data().days()});
    // The day list has to be open before the combo is filled from it. The two time fields are left
    // untouched here.
    dayCombo_->bindList(&data().days(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    dayCombo_->setFocus();
}

std::optional<ProcInputs> TBerletbeleptetfelvetel::rowInputs() {
    const auto day = chosenKey("Napok", dayCombo_);
    if (!day) return std::nullopt;
    const auto from = typedTime(fromEdit_);
    if (!from) return std::nullopt;
    const auto to = typedTime(toEdit_);
    if (!to) return std::nullopt;
    return ProcInputs{{QStringLiteral("TOL"), *from},
                      {QStringLiteral("IG"), *to},
                      {QStringLiteral("NAPOKAZON"), *day},
                      {QStringLiteral("BERLETEKAZON"), passType()}};
}

}  // namespace kelvora
