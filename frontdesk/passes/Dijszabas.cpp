/*
 * Lists discount rules in a grid whose columns and tick boxes depend on the chosen rule group.
 * FormShow has the data object open the lists before it binds the controls to them, then
 * ShowGroupColumns fits the window to the group, as it does again after each pick. Edited flags
 * are stored before a new rule is entered and before the window closes. The exit button, Escape
 * and the close box all lead to onExitClicked, which also restores the lists that were changed for
 * this window.
 */
#include "frontdesk/passes/Dijszabas.h"

#include "ui_Dijszabas.h"

#include "core/DialogParts.h"
#include "database/DataModule.h"
#include "frontdesk/passes/DiscountRuleData.h"
#include "frontdesk/passes/DiscountRuleForm.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// Active rules blue, withdrawn ones silver, the selected row fuchsia.
class RuleDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        // The selected row keeps the base class colour, and so does a cell whose model offers no
        // dataset to read AKTIV from.
        if (selected || !model || !model->dataset())
            return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const db::Dataset* d = model->dataset();
        const int column = d->fieldIndex(QStringLiteral("AKTIV"));
        // A dataset without an AKTIV column gives a negative index, and its rows are drawn as
        // withdrawn.
        const bool active = column >= 0 && d->value(index.row(), column).toString() == QLatin1String("T");
        return active ? QColor(Qt::blue) : ui::kSilver;
    }
};

}  // namespace

TDijszabas::TDijszabas(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(std::make_unique<DiscountRuleData>(dm)), ui_(std::make_unique<Ui::Dijszabas>()) {
    ui_->setupUi(this);
    groupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    groupNoteEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    addRuleButton_ = designed<QPushButton>(this, "BitBtn2");
    removeRuleButton_ = designed<QPushButton>(this, "BitBtn3");
    activeCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    fromSaleCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox2");
    permanentCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox3");
    courseCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox4");
    couponOccasionOnlyCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox5");
    rulesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    setObjectName(QStringLiteral("Dijszabas"));
    rulesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of its delegate; the grid passed as parent is what deletes
    // it.
    rulesGrid_->setItemDelegate(new RuleDelegate(rulesGrid_));
    // QComboBox emits activated only for a choice by the user, so FormShow has to call
    // ShowGroupColumns itself for the first group.
    ui::on(groupCombo_, &QComboBox::activated, this, [this] { GroupPicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(addRuleButton_, &QPushButton::clicked, this, [this] { onAddRuleClicked(); });
    ui::on(removeRuleButton_, &QPushButton::clicked, this, [this] { onRemoveRuleClicked(); });
    resize(1000, 520);
    CentreOnScreen(this);
}

TDijszabas::~TDijszabas() = default;

// Numbers start at 1, and anything outside 1 to 5 gives null. The callers here use the result
// unchecked, so their loops must stay in that range.
ui::TMyDBCheckBox* TDijszabas::flagBox(int number) const {
    const QList<ui::TMyDBCheckBox*> boxes{activeCheck_, fromSaleCheck_, permanentCheck_, courseCheck_,
                                          couponOccasionOnlyCheck_};
    return number >= 1 && number <= boxes.size() ? boxes[number - 1] : nullptr;
}

db::Dataset& TDijszabas::rules() { return data_->rules(); }

void TDijszabas::showDiscountRules() { exec(); }

void TDijszabas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt does not support exceptions leaving an event handler, so loading runs inside the guard.
    ui::runGuarded([this] { FormShow(); });
}

int TDijszabas::group() { return data_->currentGroup(); }

void TDijszabas::FormShow() {
    // Rules name special days too while the window is open; the pass type choice offers day tickets.
    data_->openForRules();
    db::Dataset& groups = data_->ruleGroups();
    db::Dataset& list = rules();
    groupCombo_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    groupNoteEdit_->bind(&groups, QStringLiteral("MEGJEGY"));
    rulesGrid_->setDataset(&list);
    // The order must match the numbering of flagBox: index 2, ALLANDO, goes to box 3,
    // permanentCheck_.
    const char* const flags[] = {"AKTIV", "ELADASTOL", "ALLANDO", "TANFOLYAMI", "KUPONCSAKALKALOM"};
    for (int i = 0; i < 5; ++i) flagBox(i + 1)->bind(&list, QString::fromLatin1(flags[i]));
    ShowGroupColumns();
    groupCombo_->setFocus();
}

void TDijszabas::GroupPicked() { ShowGroupColumns(); }

void TDijszabas::fitColumns() {
    if (!rules().isEmpty()) rulesGrid_->AutoSizeColumns();
}

void TDijszabas::ShowGroupColumns() {
    const int g = group();
    const RuleColumns columns = RuleGridColumns(g);
    if (rulesGrid_->datasetModel()) rulesGrid_->datasetModel()->setColumns(columns.fields, columns.titles);
    const QStringList shown = RuleFlagBoxes(g);
    const char* const flags[] = {"ELADASTOL", "ALLANDO", "TANFOLYAMI", "KUPONCSAKALKALOM"};
    // AKTIV is left out of this list, so its box is visible for every group; the offset of 2 pairs
    // ELADASTOL with box 2 and KUPONCSAKALKALOM with box 5.
    for (int i = 0; i < 4; ++i) flagBox(i + 2)->setVisible(shown.contains(QString::fromLatin1(flags[i])));
    fitColumns();
}

void TDijszabas::onAddRuleClicked() {
    ui::ButtonDisabler off(addRuleButton_);
    // The new rule is stored whole or not at all; a pending flag goes with it.
    if (!data_->storeEdits()) return;
    // The dialog must have been set through setEntryDialog by now. It reports no result, so the
    // list is reloaded whether or not a rule was recorded.
    entry_->showRuleEntry();
    data_->reloadRules();
    fitColumns();
}

void TDijszabas::onRemoveRuleClicked() {
    ui::ButtonDisabler off(removeRuleButton_);
    db::Dataset& list = rules();
    // Without a selected row there is no key to delete by.
    if (!list.isOpen() || list.currentIndex() < 0) return;
    if (!data_->removeRule(list.field(QStringLiteral("AZON")))) return;
    data_->reloadRules();
    fitColumns();
}

void TDijszabas::onExitClicked() {
    // A flag the database refuses keeps the window open with the reason shown.
    if (!data_->storeEdits()) return;
    // Reached only once the edits are stored; a refused edit returns above with the lists still
    // set up for this window.
    ui::runGuarded([this] { data_->restoreLists(); });
    QDialog::accept();
}

// QDialog calls this for Escape and the close box. Going on to QDialog::reject would close the
// window with edits unstored and lists not restored; this way it ends as accepted, or stays open
// when storing fails.
void TDijszabas::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
