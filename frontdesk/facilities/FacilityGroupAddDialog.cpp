/*
 * Adds a facility group and up to four of its items with one procedure call, for the family given
 * to the constructor. The family supplies the procedure, the list and the texts, while the form is
 * common to all families and numbers its controls regularly, so the slots are found by arithmetic.
 * rowInputs turns the fields into numbered inputs, and afterStore reopens the family's item list
 * once the group is stored.
 */
#include "frontdesk/facilities/FacilityGroupAddDialog.h"

#include "shared/FlagColumn.h"
#include "ui_FacilityGroupAddDialog.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Designed.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

namespace {

QString flag(const QCheckBox* box) { return flagText(box->isChecked()); }

}  // namespace

// family_ is a reference, so the family passed in has to outlive the dialog.
FacilityGroupAddDialog::FacilityGroupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows,
                                               const GroupFamily& family, QWidget* parent)
    : ListRowAddDialog(dm, windows, QString::fromLatin1(family.procedure), QString::fromLatin1(family.groups), parent),
      family_(family), ui_(std::make_unique<Ui::FacilityGroupAddDialog>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(family.addDialog));
    setWindowTitle(QString::fromUtf8(family.addCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    designed<QLabel>(this, "Label1")->setText(QString::fromUtf8(family.groupLabel));
    group_ = {designed<QLineEdit>(this, "Edit1"), designed<QLineEdit>(this, "Edit2"),
              designed<QCheckBox>(this, "CheckBox1")};
    // The first two edits and the first check box belong to the group, so slot 0 takes Edit3,
    // Edit4 and CheckBox2, and slot 3 takes Edit9, Edit10 and CheckBox5. Renaming a control on the
    // form breaks this.
    for (int n = 0; n < 4; ++n) {
        const QByteArray name = "Edit" + QByteArray::number(2 * n + 3);
        const QByteArray remark = "Edit" + QByteArray::number(2 * n + 4);
        const QByteArray active = "CheckBox" + QByteArray::number(n + 2);
        slots_[n] = {designed<QLineEdit>(this, name.constData()), designed<QLineEdit>(this, remark.constData()),
                     designed<QCheckBox>(this, active.constData())};
        // The name labels are Label3, Label5, Label7 and Label9; their texts count the slots from
        // 1.
        const QByteArray label = "Label" + QByteArray::number(2 * n + 3);
        designed<QLabel>(this, label.constData())
            ->setText(QStringLiteral("%1%2 neve :").arg(QString::fromUtf8(family.slotName)).arg(n + 1));
    }
    // Only the group's name is marked, in line with rowInputs, where it is the only field that can
    // refuse the row.
    ui::MarkRequiredEdit(group_.name);
    connectButtons(designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

FacilityGroupAddDialog::~FacilityGroupAddDialog() = default;

void FacilityGroupAddDialog::prepare() { group_.name->setFocus(); }

std::optional<ProcInputs> FacilityGroupAddDialog::rowInputs() {
    const std::optional<QString> name = requiredText(group_.name);
    if (!name) return std::nullopt;
    ProcInputs inputs{{QStringLiteral("CSOPMEGNEV"), *name},
                      {QStringLiteral("CSOPMEGJEGY"), TextOrNull(group_.remark)},
                      {QStringLiteral("CSOPAKTIV"), flag(group_.active)}};
    // Inputs are numbered from 1: slot 0 becomes MEGNEV1, MEGJEGY1 and AKTIV1, slot 3 ends with
    // AKTIV4. All twelve are sent whatever is filled in, so an empty slot still carries its flag.
    for (int n = 0; n < 4; ++n) {
        const QString number = QString::number(n + 1);
        inputs.emplace_back(QStringLiteral("MEGNEV") + number, TextOrNull(slots_[n].name));
        inputs.emplace_back(QStringLiteral("MEGJEGY") + number, TextOrNull(slots_[n].remark));
        inputs.emplace_back(QStringLiteral("AKTIV") + number, flag(slots_[n].active));
    }
    inputs.emplace_back(QStringLiteral("EGYSEGAZON"), ProgramUnit(windows_));
    return inputs;
}

// The base class deals with the group's list first; the items are a separate dataset, and the same
// call may have added rows to it.
void FacilityGroupAddDialog::afterStore(const QVariant& newKey) {
    ListRowAddDialog::afterStore(newKey);
    OpenWhole(FamilyItems(dm_, family_));
}

}  // namespace kelvora
