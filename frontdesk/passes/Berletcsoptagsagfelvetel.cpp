#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"

#include "shared/FlagColumn.h"
#include "ui_Berletcsoptagsagfelvetel.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerletcsoptagsagfelvetel::TBerletcsoptagsagfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows,
                                                     QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    groupCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"));
    passTypeCombo_ = findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox2"));
    groupKindLabel_ = findChild<QLabel*>(QStringLiteral("Panel1"));
    listLabel_ = findChild<QLabel*>(QStringLiteral("Label1"));
    okButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    cancelButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    setObjectName(QStringLiteral("Berletcsoptagsagfelvetel"));
    groupCombo_->setMinimumWidth(240);
    passTypeCombo_->setMinimumWidth(240);
    QFont bold = groupKindLabel_->font();
    bold.setBold(true);
    groupKindLabel_->setFont(bold);
    ui::on(groupCombo_, qOverload<int>(&QComboBox::activated), this, [this] { showGroupKind(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    SetMode(TypeIntoGroup);
    CentreOnScreen(this);
}

TBerletcsoptagsagfelvetel::~TBerletcsoptagsagfelvetel() = default;

db::Dataset& TBerletcsoptagsagfelvetel::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

void TBerletcsoptagsagfelvetel::SetMode(int mode) {
    mode_ = mode;
    const bool typeChosen = mode == ChosenTypeIntoGroup;
    listLabel_->setText(typeChosen ? QStringLiteral("Bérletek :") : QStringLiteral("Bérletcsoport :"));
    groupCombo_->setVisible(!typeChosen);
    passTypeCombo_->setVisible(typeChosen);
    groupKindLabel_->setVisible(!typeChosen);
}

bool TBerletcsoptagsagfelvetel::showMembership() { return exec() == QDialog::Accepted; }

void TBerletcsoptagsagfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletcsoptagsagfelvetel::FormShow() {
    for (const char* name : {"Berletcsop", "Berletek", "Alk"})
        if (!ds(name).isOpen()) ds(name).open();
    groupCombo_->bindList(&ds("Berletcsop"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passTypeCombo_->bindList(&ds("Berletek"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    showGroupKind();
    if (mode_ == ChosenTypeIntoGroup)
        passTypeCombo_->setFocus();
    else
        groupCombo_->setFocus();
}

bool TBerletcsoptagsagfelvetel::currentGroupIsMain() {
    db::Dataset& groups = ds("Berletcsop");
    return groups.isOpen() && groups.currentIndex() >= 0 && !groups.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
}

void TBerletcsoptagsagfelvetel::showGroupKind() {
    const bool main = currentGroupIsMain();
    groupKindLabel_->setText(main ? kMainGroupPanel : kSubGroupPanel);
    groupKindLabel_->setStyleSheet(main ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

void TBerletcsoptagsagfelvetel::onOkClicked() {
    const QVariant group = CurrentKey(dm_, QStringLiteral("Berletcsop"));
    const QVariant other = mode_ == GroupForTrainingType ? CurrentKey(dm_, QStringLiteral("Edzestipus"))
                                                         : CurrentKey(dm_, QStringLiteral("Berletek"));
    if (group.isNull() || other.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    ui::BusyCursor busy;
    const QVariant op = ProgramOperator(dm_, windows_);
    if (mode_ == GroupForTrainingType) {
        CallAndCommit(dm_, QStringLiteral("Proc_Edzestipberletcsop_B"),
                      {{QStringLiteral("EDZESTIPUSAZON"), other},
                       {QStringLiteral("BERLETCSOPAZON"), group},
                       {QStringLiteral("ALKAZON"), op}});
        ReopenListOn(ds("Edzestipberletcsop"), {});
    } else {
        CallAndCommit(dm_, QStringLiteral("Proc_Berletcsoptagsag_Beszuras"),
                      {{QStringLiteral("BAZON"), other},
                       {QStringLiteral("BCSOPAZON"), group},
                       {QStringLiteral("FOCSOPORT"), flagText(currentGroupIsMain())},
                       {QStringLiteral("ALKAZON"), op}});
        ReopenListOn(ds("Berletcsoptagsag"), {});
    }
    accept();
}

}  // namespace kelvora
