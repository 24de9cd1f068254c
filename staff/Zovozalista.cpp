/*
 * Edits one lookup list, chosen once in the constructor through its mode record. That record
 * supplies the captions, the bound columns and the procedure names that decide whether rows may be
 * added or removed. The combo box and the edit fields share one data set, so choosing a row moves
 * the fields with it. Closing stores the edits first, and a failed store keeps the window open.
 */
#include "staff/Zovozalista.h"

#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/StaffForms.h"
#include "staff/Zovozaegyebadatok.h"
#include "ui_Zovozalista.h"

#include <QShowEvent>

namespace zovoza {

using kelvora::designed;

TZovozalista::TZovozalista(db::DataModule& dm, LookupList list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozalista>()), dm_(dm), mode_(*lookupListMode(static_cast<int>(list))) {
    ui_->setupUi(this);
    lookupLabel_ = designed<QLabel>(this, "Label1");
    rowList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    addButton_ = designed<QPushButton>(this, "BitBtn1");
    removeButton_ = designed<QPushButton>(this, "BitBtn2");
    closeButton_ = designed<QPushButton>(this, "BitBtn3");
    setWindowTitle(mode_.editorCaption);
    db::Dataset* rows = &LookupRows(dm_, mode_);
    lookupLabel_->setText(mode_.lookupLabel);
    rowList_->bindList(rows, QStringLiteral("AZON"), mode_.lookupField);
    rowList_->setMaxVisibleItems(20);
    // Label1 already captions the lookup, so labels run one ahead of the edits: i = 0 takes Label2
    // and DBEdit1, i = 3 takes Label5 and DBEdit4.
    for (int i = 0; i < int(fieldEdits_.size()); ++i) {
        auto* label = fieldLabels_[i] = designed<QLabel>(this, qPrintable(QStringLiteral("Label%1").arg(i + 2)));
        auto* edit = fieldEdits_[i] = designed<ui::DBEdit>(this, qPrintable(QStringLiteral("DBEdit%1").arg(i + 1)));
        const bool used = i < mode_.fields.size();
        label->setVisible(used);
        edit->setVisible(used);
        // Fields beyond the mode's columns stay hidden and unbound; the mode needs a label for
        // each column it names.
        if (!used) continue;
        label->setText(mode_.fieldLabels.at(i));
        edit->bind(rows, mode_.fields.at(i));
    }
    // The vacation bands are only edited.
    addButton_->setVisible(!mode_.insertProc.isEmpty());
    removeButton_->setVisible(!mode_.deleteProc.isEmpty());
    // The row the list posted as it moved is stored.
    ui::on(rowList_, qOverload<int>(&QComboBox::activated), this, [this] {
        db::Dataset& rows = LookupRows(dm_, mode_);
        // A row still being edited is not in Browse state and is left for a later store.
        if (rows.state() == db::Dataset::State::Browse) db::StoreEdits(rows);
    });
    ui::on(addButton_, &QPushButton::clicked, this, [this] { onAddClicked(); });
    ui::on(removeButton_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
    ui::on(closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
}

TZovozalista::~TZovozalista() = default;

void TZovozalista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozalista::FormShow() {
    db::Dataset& rows = LookupRows(dm_, mode_);
    if (!rows.isOpen()) rows.open();
    limitFieldsToColumns(rows);
    rows.fetchAll();
    rowList_->reload();
    rowList_->setFocus();
}

void TZovozalista::limitFieldsToColumns(const db::Dataset&) {
    // The data-aware fields hold their columns' rule themselves: what a column cannot hold
    // is refused by the field's name when it is left, never cut or dropped while typed.
}

void TZovozalista::onAddClicked() {
    // An edit in progress is posted before the add dialog works on the same list.
    PostIfEditing(LookupRows(dm_, mode_));
    // The dialog is shared, so its mode is set before each use.
    add_->SetListMode(static_cast<int>(mode_.list));
    add_->exec();
    LookupRows(dm_, mode_).fetchAll();
    rowList_->reload();
}

void TZovozalista::onRemoveClicked() {
    db::Dataset& rows = LookupRows(dm_, mode_);
    // The record number is tested first, so an empty list brings up no delete question.
    if (rows.recNo() == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    RemoveLookupRow(dm_, mode_, rows.field(QStringLiteral("AZON")).toInt());
    rows.fetchAll();
    rowList_->reload();
}

void TZovozalista::onCloseClicked() {
    const bool stored = ui::runGuarded([this] {
        ui::BusyCursor busy;
        db::StoreEdits(LookupRows(dm_, mode_));
    });
    // The base class is named because this class's own reject() calls onCloseClicked() and would
    // recurse without end.
    if (stored) QDialog::reject();
}

}  // namespace zovoza
