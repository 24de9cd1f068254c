/*
 * Edits training types in place and, for a type bound to a permission, the pass groups that go
 * with it. The base editor is handed the chooser, radio buttons and buttons through attach; this
 * class adds the class length, the permit panel and a check on the head count. bindFields joins
 * them to the list, and from then on the links' dataChanged signals refresh the length and show or
 * hide the panel.
 */
#include "frontdesk/facilities/Edzestipus.h"

#include "ui_Edzestipus.h"

#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QGroupBox>
#include <QTimeEdit>

namespace kelvora {

TEdzestipus::TEdzestipus(db::DataModule& dm, QWidget* parent)
    : LookupListEditor(dm, kTrainingTypes, Showing::ByFilter, parent), ui_(std::make_unique<Ui::Edzestipus>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Edzestipus"));
    permits_ = designed<QGroupBox>(this, "GroupBox1");
    length_ = designed<QTimeEdit>(this, "DBEdit4");
    // The time edit is joined to its column by hand: loadLength reads through this link and the
    // timeChanged handler writes through it.
    lengthLink_ = new ui::FieldLink(length_);
    // DBEdit4 is not in this list because its value goes through lengthLink_.
    setBoundFields(
        {{"DBEdit1", "MEGNEV"}, {"DBEdit2", "MEGJEGY"}, {"DBEdit3", "MAXLETSZAM"}, {"DBCheckBox2", "ENGEDELYKOTELES"}});
    Controls controls;
    controls.chooser = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    controls.activeRadio = designed<QRadioButton>(this, "RadioButton1");
    controls.inactiveRadio = designed<QRadioButton>(this, "RadioButton2");
    controls.addButton = designed<QPushButton>(this, "BitBtn1");
    controls.exitButton = designed<QPushButton>(this, "BitBtn4");
    controls.nameEdit = designed<QLineEdit>(this, "DBEdit1");
    controls.filterBackOnLeave = true;
    attach(controls);
    ui::on(designed<ui::TMyDBCheckBox>(this, "DBCheckBox2")->link(), &ui::FieldLink::dataChanged, this,
           &TEdzestipus::showPermits);
    ui::on(lengthLink_, &ui::FieldLink::dataChanged, this, &TEdzestipus::loadLength);
    ui::on(length_, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
        // setTime in loadLength also emits timeChanged. Without this guard, merely showing a
        // record with no length could write 00:00 into it.
        if (!loadingLength_) lengthLink_->write(t);
    });
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &TEdzestipus::onPermitAddClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TEdzestipus::onPermitDeleteClicked);
}

TEdzestipus::~TEdzestipus() = default;

void TEdzestipus::bindFields(db::Dataset& list) {
    LookupListEditor::bindFields(list);
    lengthLink_->bind(&list, QStringLiteral("ORAHOSSZ"));
    loadLength();
    auto* grid = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    // The grid is set up on the first call only; later calls go straight to rereading the permits.
    if (!grid->dataset()) {
        db::Dataset& permits = TrainingTypePermits(dm_);
        db::Dataset& passGroups = PassGroups(dm_);
        // Opened before the permits, whose lookup column takes its names from this list.
        OpenWhole(passGroups);
        // The dataset comes from the data module, so the field may already be there from an
        // earlier window. It is added with the dataset closed, and shows the MEGNEV of the pass
        // group whose AZON equals the permit's BERLETCSOPAZON.
        if (!permits.isLookupField(QStringLiteral("BERLETCSOPSZ"))) {
            permits.close();
            permits.addLookupField(QStringLiteral("BERLETCSOPSZ"), QStringLiteral("BERLETCSOPAZON"), &passGroups,
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        }
        OpenWhole(permits);
        grid->setDataset(&permits);
        grid->datasetModel()->setColumns({QStringLiteral("BERLETCSOPSZ")}, {QStringLiteral("BÉRLETCSOPORT")});
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    readPermits();
    showPermits();
}

// Only the exact text "T" shows the panel; null or any other text hides it.
void TEdzestipus::showPermits() {
    const QVariant bound = designed<ui::TMyDBCheckBox>(this, "DBCheckBox2")->link()->value();
    permits_->setVisible(bound.toString() == QLatin1String("T"));
}

void TEdzestipus::loadLength() {
    loadingLength_ = true;
    const QVariant v = lengthLink_->value();
    // A null length appears as 00:00 but stays null in the record until the user changes the time.
    length_->setTime(v.isNull() ? QTime(0, 0) : v.toTime());
    length_->setEnabled(lengthLink_->canModify());
    loadingLength_ = false;
}

// The columns are fitted after the rows are read, since the new rows may hold longer names.
void TEdzestipus::readPermits() {
    OpenWhole(TrainingTypePermits(dm_));
    designed<ui::TAutosizeDBGrid>(this, "DBGrid1")->AutoSizeColumns();
}

// The base class checks first, so its reason is the one given when both fail. A null head count
// reads as 0 and passes, while -1 is refused.
std::optional<QString> TEdzestipus::refusal() {
    if (auto why = LookupListEditor::refusal()) return why;
    db::Dataset& rows = list();
    if (rows.isOpen() && rows.currentIndex() >= 0 && rows.field(QStringLiteral("MAXLETSZAM")).toInt() < 0)
        return QStringLiteral("\"Max létszám\" nem lehet negatív!");
    return std::nullopt;
}

// The reason text does not tell which field it concerns, so the head-count test is repeated here;
// it has to stay the same as the one in refusal.
QWidget* TEdzestipus::refusedField() {
    db::Dataset& rows = list();
    if (rows.isOpen() && rows.currentIndex() >= 0 && rows.field(QStringLiteral("MAXLETSZAM")).toInt() < 0)
        return designed<QWidget>(this, "DBEdit3");
    return LookupListEditor::refusedField();
}

void TEdzestipus::onPermitAddClicked() {
    auto* button = designed<QPushButton>(this, "BitBtn2");
    ui::ButtonDisabler off(button);
    // The mode has to be set before the dialog is shown. The permits are reread afterwards
    // whatever the user did there.
    passGroups_->SetMode(PassGroupMembershipDialog::GroupForTrainingType);
    passGroups_->showMembership();
    readPermits();
}

void TEdzestipus::onPermitDeleteClicked() {
    auto* button = designed<QPushButton>(this, "BitBtn3");
    ui::ButtonDisabler off(button);
    db::Dataset& permits = TrainingTypePermits(dm_);
    // The list is reopened only when the delete reports success, and with an empty key because the
    // deleted row can no longer be found.
    if (DeleteListRow(dm_, QStringLiteral("Proc_Edzestipberletcsop_Torles"), RowKey(permits)))
        ReopenListOn(permits, QVariant());
    readPermits();
}

}  // namespace kelvora
