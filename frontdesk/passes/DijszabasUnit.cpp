/*
 * Discount rules window that works directly on four datasets of the data module: Dijszabascsop for
 * the groups, Dijszabas for the rules, Napok for the days and Berletek for the pass types.
 * FormShow gives Napok and Berletek the queries this window needs and keeps the former pass type
 * query in keptTypes_. BitBtn1Click stores pending edits and sets both queries for the other
 * windows again, so each showing has to end through it; reject() leads there as well. Between the
 * two, a group pick only changes columns and boxes, while adding or deleting a rule reads the rule
 * list anew.
 */
#include "frontdesk/passes/DijszabasUnit.h"

#include "ui_DijszabasUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/StandIn.h"
#include "database/DataModule.h"
#include "frontdesk/passes/DiscountRuleForm.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// Includes the active days with Azon 8 and above, which the query set on closing leaves out.
const QString kAllDays = QStringLiteral("select * from NAPOK where aktiv='T'");
const QString kActiveTypes = QStringLiteral("select * from BERLETEK where aktiv='T' order by megnev");

// Active rules blue, withdrawn ones silver, the selected row fuchsia.
class RuleDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        if (selected || !model || !model->dataset())
            return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const db::Dataset* d = model->dataset();
        const int column = d->fieldIndex(QStringLiteral("AKTIV"));
        // Only "T" counts as active; a null flag or a missing column gives the silver of a
        // withdrawn rule.
        const bool active = column >= 0 && d->value(index.row(), column).toString() == QLatin1String("T");
        return active ? QColor(Qt::blue) : ui::kSilver;
    }
};

}  // namespace

TDijszabas::TDijszabas(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Dijszabas>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Dijszabas"));
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is the delegate's parent and so deletes it, since setItemDelegate takes no
    // ownership.
    ui_->AutosizeDBGrid1->setItemDelegate(new RuleDelegate(ui_->AutosizeDBGrid1));
    connect(ui_->DBLookupComboBox3, &QComboBox::activated, this, ui::guarded([this] { GroupPicked(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    resize(1000, 520);
    CentreOnScreen(this);
}

TDijszabas::~TDijszabas() = default;

ui::DBLookupComboBox* TDijszabas::DBLookupComboBox3() const { return ui_->DBLookupComboBox3; }
ui::TAutosizeDBGrid* TDijszabas::AutosizeDBGrid1() const { return ui_->AutosizeDBGrid1; }

// Box numbers run from 1 to 5 and others give null. FormShow and ShowGroupColumns dereference the
// result directly, so a new flag needs its box added here first.
ui::TMyDBCheckBox* TDijszabas::DBCheckBox(int number) const {
    const QList<ui::TMyDBCheckBox*> boxes{ui_->DBCheckBox1, ui_->DBCheckBox2, ui_->DBCheckBox3, ui_->DBCheckBox4,
                                          ui_->DBCheckBox5};
    return number >= 1 && number <= boxes.size() ? boxes[number - 1] : nullptr;
}

QPushButton* TDijszabas::BitBtn(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

db::Dataset& TDijszabas::rules() { return dm_.dataset(QStringLiteral("Dijszabas")); }

void TDijszabas::showDiscountRules() { exec(); }

void TDijszabas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

int TDijszabas::group() {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Dijszabascsop"));
    // Gives 0 when the groups are closed or no row is current; the columns and boxes are then
    // those the rule form functions return for 0.
    return groups.isOpen() && groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")).toInt() : 0;
}

void TDijszabas::FormShow() {
    // Rules name special days too while the window is open; the pass type choice offers day tickets.
    db::Dataset& days = dm_.dataset(QStringLiteral("Napok"));
    if (days.sql() != kAllDays) days.setSql(kAllDays);
    // Asked only after the query may have changed, so a dataset that is not open at this point is
    // opened with the new text.
    if (!days.isOpen()) days.open();
    days.fetchAll();
    db::Dataset& groups = dm_.dataset(QStringLiteral("Dijszabascsop"));
    if (!groups.isOpen()) groups.open();
    groups.fetchAll();
    db::Dataset& list = rules();
    if (!list.isOpen()) list.open();
    list.fetchAll();
    db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
    // Has to be read before the next line replaces the query; taken later it would hold
    // kActiveTypes, and closing the window would bring nothing back.
    keptTypes_ = types.sql();
    if (types.sql() != kActiveTypes) types.setSql(kActiveTypes);
    if (!types.isOpen()) types.open();
    types.fetchAll();
    ui_->DBLookupComboBox3->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBEdit1->bind(&groups, QStringLiteral("MEGJEGY"));
    ui_->AutosizeDBGrid1->setDataset(&list);
    // Position decides the box: the first name belongs to box 1, the last to box 5.
    const char* const flags[] = {"AKTIV", "ELADASTOL", "ALLANDO", "TANFOLYAMI", "KUPONCSAKALKALOM"};
    for (int i = 0; i < 5; ++i) DBCheckBox(i + 1)->bind(&list, QString::fromLatin1(flags[i]));
    ShowGroupColumns();
    ui_->DBLookupComboBox3->setFocus();
}

void TDijszabas::GroupPicked() { ShowGroupColumns(); }

void TDijszabas::fitColumns() {
    // With no rows there is nothing to measure, so the column widths stay as they are.
    if (!rules().isEmpty()) ui_->AutosizeDBGrid1->AutoSizeColumns();
}

void TDijszabas::ShowGroupColumns() {
    const int g = group();
    const RuleColumns columns = RuleGridColumns(g);
    if (ui_->AutosizeDBGrid1->datasetModel())
        ui_->AutosizeDBGrid1->datasetModel()->setColumns(columns.fields, columns.titles);
    const QStringList shown = RuleFlagBoxes(g);
    const char* const flags[] = {"ELADASTOL", "ALLANDO", "TANFOLYAMI", "KUPONCSAKALKALOM"};
    // Box 1, AKTIV, is never hidden, which is why the four names here start at box 2: index 3 is
    // KUPONCSAKALKALOM in box 5.
    for (int i = 0; i < 4; ++i) DBCheckBox(i + 2)->setVisible(shown.contains(QString::fromLatin1(flags[i])));
    fitColumns();
}

void TDijszabas::BitBtn2Click() {
    ui::ButtonDisabler off(ui_->BitBtn2);
    // Checked before anything is stored, so without an entry dialog the click leaves pending edits
    // untouched.
    if (!entry_) return NotYetAvailable();
    // The new rule is stored whole or not at all; a pending flag goes with it.
    if (!StorePendingEdits(dm_, {QStringLiteral("Dijszabas")})) return;
    entry_->showRuleEntry();
    db::Dataset& list = rules();
    // Closing and reopening runs the query again, which is how a rule just recorded gets into the
    // grid; showRuleEntry does not say whether there is one.
    list.close();
    list.open();
    list.fetchAll();
    fitColumns();
}

void TDijszabas::BitBtn3Click() {
    ui::ButtonDisabler off(ui_->BitBtn3);
    db::Dataset& list = rules();
    if (!list.isOpen() || list.currentIndex() < 0) return;
    // The row is deleted by its AZON key through the named procedure; on false the list is not
    // read again and keeps its current row.
    if (!DeleteListRow(dm_, QStringLiteral("P_Dijszabas_Torles"), list.field(QStringLiteral("AZON")))) return;
    list.close();
    list.open();
    list.fetchAll();
    fitColumns();
}

void TDijszabas::BitBtn1Click() {
    // A flag the database refuses keeps the window open with the reason shown.
    if (!StorePendingEdits(dm_, {QStringLiteral("Dijszabas")})) return;
    ui::runGuarded([this] {
        db::Dataset& days = dm_.dataset(QStringLiteral("Napok"));
        // Narrows the days again to those with Azon below 8: day 7 stays in the list, day 8 drops
        // out.
        days.setSql(QStringLiteral("select * from NAPOK where aktiv='T' and Azon<8"));
        days.open();
        // The pass types as the window found them: other windows read the list they left.
        db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
        // An empty kept query means FormShow never got as far as saving one, so the present query
        // is left alone.
        if (!keptTypes_.isEmpty() && types.sql() != keptTypes_) types.setSql(keptTypes_);
        // Reopened even when the query did not change, so the other windows get freshly read rows.
        types.close();
        types.open();
        types.fetchAll();
    });
    QDialog::accept();
}

// Escape and the close box arrive here and take the same path as the exit button. When storing the
// edits fails, nothing closes the dialog, and it stays on screen.
void TDijszabas::reject() {
    ui::runGuarded([this] { BitBtn1Click(); });
}

}  // namespace kelvora
