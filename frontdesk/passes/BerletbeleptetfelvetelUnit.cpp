/*
 * Collects one admission window, a day with two times, as named inputs for the insert procedure
 * passed to the base dialog. prepare opens the lists and binds the day combo; rowInputs then reads
 * the widgets straight from the generated form and returns nothing as soon as one value fails. A
 * time that fails has already been reported by typedTime.
 */
#include "frontdesk/passes/BerletbeleptetfelvetelUnit.h"

#include "ui_BerletbeleptetfelvetelUnit.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QTime>

namespace kelvora {

namespace {

// "hh:nn" as typed; nothing, after saying so, for a time that is no time of day.
std::optional<QTime> typedTime(const QLineEdit* edit) {
    // An hour above 23 or a minute above 59 makes the time invalid: "23:59" passes, "24:00" does
    // not.
    const QTime t = QTime::fromString(edit->text().trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid()) ui::Messages::warning(QStringLiteral("\"%1\" nem érvényes időpont!").arg(edit->text()));
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace

TBerletbeleptetfelvetel::TBerletbeleptetfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletbelephet_Beszuras"), QStringLiteral("Berletbelephet"),
                        parent),
      ui_(std::make_unique<Ui::Berletbeleptetfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletbeleptetfelvetel"));
    ui::MarkRequiredEdit(ui_->MaskEdit1);
    ui::MarkRequiredEdit(ui_->MaskEdit2);
    connectButtons(ui_->BitBtn1, ui_->BitBtn2);
}

// Defaulted where the generated form class is complete, which unique_ptr needs to delete it.
TBerletbeleptetfelvetel::~TBerletbeleptetfelvetel() = default;

// The widgets handed out still belong to the form, so these pointers are good only while the
// dialog lives.
ui::DBLookupComboBox* TBerletbeleptetfelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QLineEdit* TBerletbeleptetfelvetel::MaskEdit1() const { return ui_->MaskEdit1; }
QLineEdit* TBerletbeleptetfelvetel::MaskEdit2() const { return ui_->MaskEdit2; }
QPushButton* TBerletbeleptetfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TBerletbeleptetfelvetel::BitBtn2() const { return ui_->BitBtn2; }

void TBerletbeleptetfelvetel::prepare() {
    openWhenClosed({"Napok", "Alk"});
    ui_->DBLookupComboBox1->bindList(&ds("Napok"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox1->setFocus();
}

std::optional<ProcInputs> TBerletbeleptetfelvetel::rowInputs() {
    // The day is settled first: without one the call ends before either time is parsed or warned
    // about.
    const auto day = chosenKey("Napok", ui_->DBLookupComboBox1);
    if (!day) return std::nullopt;
    const auto from = typedTime(ui_->MaskEdit1);
    if (!from) return std::nullopt;
    const auto to = typedTime(ui_->MaskEdit2);
    if (!to) return std::nullopt;
    return ProcInputs{{QStringLiteral("TOL"), *from},
                      {QStringLiteral("IG"), *to},
                      {QStringLiteral("NAPOKAZON"), *day},
                      {QStringLiteral("BERLETEKAZON"), passType()}};
}

}  // namespace kelvora
