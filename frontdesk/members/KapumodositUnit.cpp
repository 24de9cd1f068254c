/*
 * Shows, for the chosen gate, the pass types it accepts beside those it does not, and moves types
 * between the two through stored procedures. The dialog owns its three datasets; the current row
 * of gates_ supplies the :KAZON parameter of the other two. Each move button passes a procedure
 * name and its inputs to change, which checks them, calls and commits, and then has readLists
 * query both sides again. The lists are read-only, so the procedures are the only way this dialog
 * changes data.
 */
#include "frontdesk/members/KapumodositUnit.h"

#include "ui_KapumodositUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

namespace kelvora {
namespace {

// Shared by all three lists: they are for display and choice, and edits go through the procedures
// instead.
db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

// Returns a null QVariant when the list is closed or has no current row, so callers can pass the
// result on and leave the check to change.
QVariant currentField(const db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0) return {};
    return ds.field(field);
}

}  // namespace

// The AZON columns of the two type lists mean different things. In allowed_ it is the key of the
// KAPUBERLET row that links gate and type; in forbidden_ it is the key of the type itself in
// BERLETEK. The delete and insert handlers depend on this. Both queries use the same :KAZON, so a
// type with a link row for the gate is allowed and one without is forbidden.
TKapumodosit::TKapumodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kapumodosit>()),
      gates_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("KapuLista"),
                                           QStringLiteral("select * from KAPU order by MEGNEV"), listOptions())),
      allowed_(std::make_unique<db::Dataset>(
          dm.connection(), QStringLiteral("KapuberletLista"),
          QStringLiteral("select KB.AZON, KB.KAPUAZON, KB.BERLETEKAZON, KB.ALKAZON, KB.DATUM, B.MEGNEV "
                         "from KAPUBERLET KB join BERLETEK B on KB.BERLETEKAZON = B.AZON "
                         "where KB.KAPUAZON = :KAZON order by B.MEGNEV"),
          listOptions())),
      // Every type, pass or day ticket, active or not, that the gate does not accept.
      forbidden_(std::make_unique<db::Dataset>(
          dm.connection(), QStringLiteral("TiltottBerletek"),
          QStringLiteral("select * from BERLETEK where AZON not in "
                         "(select BERLETEKAZON from KAPUBERLET where KAPUAZON = :KAZON) order by MEGNEV"),
          listOptions())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Kapumodosit"));
    // Both grids are for selecting a row only, and the same minimum size keeps the two sides
    // alike.
    for (ui::TAutosizeDBGrid* grid : {ui_->AutosizeDBGrid1, ui_->AutosizeDBGrid2}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(280, 300);
    }
    ui_->AutosizeDBGrid1->setDataset(allowed_.get());
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    ui_->AutosizeDBGrid2->setDataset(forbidden_.get());
    ui_->AutosizeDBGrid2->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    ui_->DBLookupComboBox1->bindList(gates_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The handlers that reach the database are wrapped in guarded, so an error is dealt with there
    // instead of passing through Qt's signal delivery. The exit button needs no wrapper, as it
    // only closes the dialog.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { GatePicked(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(ui_->BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    connect(ui_->BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
    CentreOnScreen(this);
}

TKapumodosit::~TKapumodosit() = default;

ui::DBLookupComboBox* TKapumodosit::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }

// Numbers start at 1 as in the widget names: 1 gives the first list entry, BitBtn1, and 5 the
// last. With 0 or 6 the result is null, so callers have to check it.
QPushButton* TKapumodosit::BitBtn(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

void TKapumodosit::showGatePassTypes() { exec(); }

void TKapumodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// The gate is whatever row gates_ stands on; no separate copy is kept that could differ from it.
QVariant TKapumodosit::gate() const { return currentField(*gates_, QStringLiteral("AZON")); }

void TKapumodosit::FormShow() {
    // Opens on the gate chosen last, the first time on the gate this desk writes into entries.
    QVariant start = gate();
    if (start.isNull()) start = CurrentKey(dm_, QStringLiteral("Kapu"));
    // start is taken beforehand because reopening gives up the old row. The combo box reload and
    // readLists follow in this order, since both work from the reopened gate list.
    ReopenListOn(*gates_, start);
    ui_->DBLookupComboBox1->reload();
    readLists();
    ui_->DBLookupComboBox1->setFocus();
}

void TKapumodosit::GatePicked() { readLists(); }

// Both lists are read again after every change: the allowed one shows the change at once.
void TKapumodosit::readLists() {
    // Both lists must get the same gate, or a type could appear on both sides or on neither.
    ReopenListFor(*allowed_, QStringLiteral("KAZON"), gate());
    ReopenListFor(*forbidden_, QStringLiteral("KAZON"), gate());
    if (!allowed_->isEmpty()) ui_->AutosizeDBGrid1->AutoSizeColumns();
    if (!forbidden_->isEmpty()) ui_->AutosizeDBGrid2->AutoSizeColumns();
}

// Runs one procedure if its inputs are complete. With no forbidden type selected, for example,
// BERLETEKAZON is null and the call ends before the procedure is reached. ALKAZON is the one input
// that may be null, so a missing operator does not stop the change.
void TKapumodosit::change(QPushButton* button, const QString& procedure,
                          const std::vector<std::pair<QString, QVariant>>& inputs) {
    // Without a gate or a selected type there is nothing to move.
    for (const auto& [name, value] : inputs)
        if (name != QLatin1String("ALKAZON") && value.isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(button);
    // The commit comes before the lists are read, so they show the stored result. If the call
    // throws, readLists is skipped and the old rows stay on screen.
    CallAndCommit(dm_, procedure, inputs);
    readLists();
}

void TKapumodosit::BitBtn2Click() {
    // MELYIK takes the key of the link row, which already stands for one gate and one type, so the
    // gate is not passed.
    change(ui_->BitBtn2, QStringLiteral("P_Kapuberlet_Torles"),
           {{QStringLiteral("MELYIK"), currentField(*allowed_, QStringLiteral("AZON"))}});
}

void TKapumodosit::BitBtn3Click() {
    // Inserting needs both halves of the pair: the gate from gates_ and the type from the
    // forbidden list, whose AZON is the type's own key.
    change(ui_->BitBtn3, QStringLiteral("P_Kapuberlet_Beszuras"),
           {{QStringLiteral("KAPUAZON"), gate()},
            {QStringLiteral("BERLETEKAZON"), currentField(*forbidden_, QStringLiteral("AZON"))},
            {QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_)}});
}

void TKapumodosit::BitBtn4Click() {
    // Works on the whole gate, so it needs no selected row and does nothing only when no gate is
    // chosen.
    change(ui_->BitBtn4, QStringLiteral("P_Kapuberlet_Torles_Mind"), {{QStringLiteral("KAPUAZON"), gate()}});
}

void TKapumodosit::BitBtn5Click() {
    // Like the single insert it hands over the operator, but it leaves out the type, since the
    // gate alone tells the procedure where to add.
    change(ui_->BitBtn5, QStringLiteral("P_Kapuberlet_Beszuras_Mind"),
           {{QStringLiteral("KAPUAZON"), gate()}, {QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_)}});
}

}  // namespace kelvora
