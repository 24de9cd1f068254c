/*
 * Runs a modal dialog that ties a pass group to a pass type or a training type, depending on the
 * mode. The caller picks the mode first and then calls showMembership; each showing opens what is
 * closed, binds both combos and refreshes the main group or subgroup label. OK takes both keys
 * from the data object rather than from the combos, stores the link, reopens the affected list and
 * only then accepts.
 */
#include "frontdesk/passes/Berletcsoptagsagfelvetel.h"

#include "ui_Berletcsoptagsagfelvetel.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "frontdesk/passes/PassTypeEditorData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

// The widgets are found by their designer names, so setupUi has to run before the lookups.
TBerletcsoptagsagfelvetel::TBerletcsoptagsagfelvetel(db::DataModule& dm, Session& session, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(std::make_unique<PassTypeEditorData>(dm)),
      ui_(std::make_unique<Ui::Berletcsoptagsagfelvetel>()) {
    ui_->setupUi(this);
    groupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    passTypeCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    groupKindLabel_ = designed<QLabel>(this, "Panel1");
    listLabel_ = designed<QLabel>(this, "Label1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berletcsoptagsagfelvetel"));
    groupCombo_->setMinimumWidth(240);
    passTypeCombo_->setMinimumWidth(240);
    QFont bold = groupKindLabel_->font();
    bold.setBold(true);
    groupKindLabel_->setFont(bold);
    // The activated signal comes only from a user's choice, not from a change made in code, so
    // FormShow has to call showGroupKind itself.
    ui::on(groupCombo_, qOverload<int>(&QComboBox::activated), this, [this] { showGroupKind(); });
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // SetMode writes to the label and both combos, so it must follow the lookups above.
    SetMode(TypeIntoGroup);
    CentreOnScreen(this);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members.
TBerletcsoptagsagfelvetel::~TBerletcsoptagsagfelvetel() = default;

// Only ChosenTypeIntoGroup swaps the lists; the other two modes look alike and differ only in what
// onOkClicked stores.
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
    db::Dataset& groups = data_->passGroups();
    db::Dataset& types = data_->passTypes();
    data_->openWhenClosed({&groups, &types});
    groupCombo_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    passTypeCombo_->bindList(&types, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    showGroupKind();
    if (mode_ == ChosenTypeIntoGroup)
        passTypeCombo_->setFocus();
    else
        groupCombo_->setFocus();
}

// The order of the tests matters: the field is read only when the dataset is open and stands on a
// row. Any non-null FOCSOPORTSZAM means a main group, even 0.
bool TBerletcsoptagsagfelvetel::currentGroupIsMain() {
    db::Dataset& groups = data_->passGroups();
    return groups.isOpen() && groups.currentIndex() >= 0 && !groups.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
}

void TBerletcsoptagsagfelvetel::showGroupKind() {
    const bool main = currentGroupIsMain();
    groupKindLabel_->setText(main ? kMainGroupPanel : kSubGroupPanel);
    groupKindLabel_->setStyleSheet(main ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

void TBerletcsoptagsagfelvetel::onOkClicked() {
    const QVariant group = data_->currentPassGroup();
    const QVariant other = mode_ == GroupForTrainingType ? data_->currentTrainingType() : data_->currentPassType();
    if (group.isNull() || other.isNull()) {
        // A missing key leaves the dialog open, with nothing written.
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return;
    }
    ui::BusyCursor busy;
    const QVariant op = session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant();
    if (mode_ == GroupForTrainingType) {
        data_->admitTrainingType(other, group, op);
        ReopenListOn(data_->trainingTypeGroups(), {});
    } else {
        // The main group flag is taken from the group's current row at the moment of storing.
        data_->addToGroup(other, group, currentGroupIsMain(), op);
        ReopenListOn(data_->rows(PassTypeList::Groups), {});
    }
    accept();
}

}  // namespace kelvora
