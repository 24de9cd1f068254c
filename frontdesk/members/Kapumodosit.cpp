/*
 * Lets the operator decide which pass types a gate accepts, by moving them between an allowed and
 * a forbidden list. The current row of the gate list is the shared state: both type lists are read
 * for it, and the writes that need a gate take it from there. Each button gathers its keys and
 * hands them with a write to change, which skips the write if a key is missing and reads both
 * lists again after it. The queries and writes themselves are left to GateListData.
 */
#include "frontdesk/members/Kapumodosit.h"

#include "ui_Kapumodosit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {
namespace {

// A closed list or one without a current row gives a null QVariant, which change takes as the sign
// to do nothing.
QVariant currentField(const db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0) return {};
    return ds.field(field);
}

}  // namespace

TKapumodosit::TKapumodosit(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kapumodosit>()), data_(dm.connection()) {
    ui_->setupUi(this);
    allowedGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    forbiddenGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    forbidButton_ = designed<QPushButton>(this, "BitBtn2");
    allowButton_ = designed<QPushButton>(this, "BitBtn3");
    forbidAllButton_ = designed<QPushButton>(this, "BitBtn4");
    allowAllButton_ = designed<QPushButton>(this, "BitBtn5");
    gateBox_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    setObjectName(QStringLiteral("Kapumodosit"));
    for (ui::TAutosizeDBGrid* grid : {allowedGrid_, forbiddenGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(280, 300);
    }
    allowedGrid_->setDataset(&data_.allowed());
    allowedGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    forbiddenGrid_->setDataset(&data_.forbidden());
    forbiddenGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    // AZON is the key and MEGNEV the text shown. The gate is later read from this dataset's
    // current row and not from the box, so GatePicked relies on the binding having moved that row.
    gateBox_->bindList(&data_.gates(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui::on(gateBox_, qOverload<int>(&QComboBox::activated), this, [this] { GatePicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, &QDialog::accept);
    ui::on(forbidButton_, &QPushButton::clicked, this, [this] { onForbidClicked(); });
    ui::on(allowButton_, &QPushButton::clicked, this, [this] { onAllowClicked(); });
    ui::on(forbidAllButton_, &QPushButton::clicked, this, [this] { onForbidAllClicked(); });
    ui::on(allowAllButton_, &QPushButton::clicked, this, [this] { onAllowAllClicked(); });
    CentreOnScreen(this);
}

TKapumodosit::~TKapumodosit() = default;

void TKapumodosit::showGatePassTypes() { exec(); }

void TKapumodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow reads from the database, and the guard keeps a failure there from escaping into
    // Qt's event handling.
    ui::runGuarded([this] { FormShow(); });
}

QVariant TKapumodosit::gate() const { return currentField(data_.gates(), QStringLiteral("AZON")); }

void TKapumodosit::FormShow() {
    // Opens on the gate chosen last, the first time on the gate this desk writes into entries.
    QVariant start = gate();
    if (start.isNull()) start = CurrentKey(dm_, QStringLiteral("Kapu"));
    // The key had to be read before this call, because reopening the list loses its current row.
    // The box is reloaded only afterwards, from the fresh rows.
    ReopenListOn(data_.gates(), start);
    gateBox_->reload();
    readLists();
    gateBox_->setFocus();
}

void TKapumodosit::GatePicked() { readLists(); }

// Both lists are read again after every change: the allowed one shows the change at once.
void TKapumodosit::readLists() {
    data_.typesOfGate(gate());
    // Columns are fitted only when there are rows to measure.
    if (!data_.allowed().isEmpty()) allowedGrid_->AutoSizeColumns();
    if (!data_.forbidden().isEmpty()) forbiddenGrid_->AutoSizeColumns();
}

// The keys are evaluated by the caller before any write, and one null among them ends the call
// without touching the database. The write runs before readLists, so the lists already contain its
// result; if it throws, they are not read again.
void TKapumodosit::change(QPushButton* button, std::initializer_list<QVariant> keys,
                          const std::function<void()>& write) {
    // Without a gate or a selected type there is nothing to move.
    for (const QVariant& key : keys)
        if (key.isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(button);
    write();
    readLists();
}

void TKapumodosit::onForbidClicked() {
    // An allowed row has its own key, which is enough to remove it, so no gate is passed.
    const QVariant row = currentField(data_.allowed(), QStringLiteral("AZON"));
    change(forbidButton_, {row}, [&] { data_.forbid(row); });
}

void TKapumodosit::onAllowClicked() {
    // Here the key is that of a type, not of an allowed row, so the gate is needed as well to form
    // the new pair.
    const QVariant type = currentField(data_.forbidden(), QStringLiteral("AZON"));
    change(allowButton_, {gate(), type}, [&] { data_.allow(gate(), type, ProgramOperator(windows_)); });
}

void TKapumodosit::onForbidAllClicked() {
    // No selected row is needed, only a gate: the write covers all its types, whichever row the
    // grid stands on.
    change(forbidAllButton_, {gate()}, [&] { data_.forbidAll(gate()); });
}

void TKapumodosit::onAllowAllClicked() {
    change(allowAllButton_, {gate()}, [&] { data_.allowAll(gate(), ProgramOperator(windows_)); });
}

}  // namespace kelvora
