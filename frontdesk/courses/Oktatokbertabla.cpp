/*
 * Maintains pay tables and their head-count bands in one window. The chooser and the two name and
 * remark edits are bound to the pay table dataset, the grid to the band dataset, and the handlers
 * act on whichever row is current there. Grid edits pass through BandCellDelegate, which checks a
 * cell before it reaches the model. The two entry dialogs must be supplied through setDialogs
 * before the add buttons are used. Leaving, by button or by Escape, first has to store the pending
 * edits.
 */
#include "frontdesk/courses/Oktatokbertabla.h"

#include "ui_Oktatokbertabla.h"

#include "core/ListEditing.h"
#include "database/Dataset.h"
#include "frontdesk/courses/InstructorPayRules.h"
#include "frontdesk/courses/Oktatokbertablabeszuras.h"
#include "frontdesk/courses/Oktatokbertablafelvetel.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RefusingCellDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

namespace {

// A closed list or one without a current row gives an invalid QVariant, whose isNull() is true, so
// callers need one test for both "nothing selected" and a null key.
QVariant currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

// A band's cells hold what the new band dialog takes: whole head counts, the lower not above
// the upper, and a whole forint fixed pay; anything else is refused by the column's title.
class BandCellDelegate : public ui::RefusingCellDelegate {
public:
    using ui::RefusingCellDelegate::RefusingCellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base class makes the editor; only line edits are tagged and guarded, and an editor
        // of another type is returned as it came.
        QWidget* editor = ui::RefusingCellDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // cellRefusal receives just the line edit, not the index, so the field name and row
            // travel with the editor as dynamic properties.
            line->setProperty("bandField", field(index));
            line->setProperty("bandRow", index.row());
            guardCell(line, index.model()->headerData(index.column(), Qt::Horizontal).toString());
        }
        return editor;
    }
    // A refused text never gets to the model, even when the view asks for the editor to be
    // committed; the cell then keeps its earlier value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (!refusalOf(editor).isEmpty()) return;
        ui::RefusingCellDelegate::setModelData(editor, model, index);
    }

protected:
    // An empty result means the text is accepted; otherwise the string is the message to show. The
    // number is checked first and the order of the two ends after it, because the comparison needs
    // a parsed count.
    QString cellRefusal(const QLineEdit* line, const QString& title) const override {
        const QString column = line->property("bandField").toString();
        QString why;
        if (column == QLatin1String("OKTATOBER")) {
            // The parsed amount is dropped here, since only the reason left in why matters; the
            // base setModelData does the storing.
            WholeForints(line->text(), title, &why);
            return why;
        }
        // Columns other than the fixed pay and the two head counts have no rule here, so the
        // commission column passes.
        if (column != QLatin1String("FOTOL") && column != QLatin1String("FOIG")) return {};
        const std::optional<int> count = BandHeadCount(line->text(), title, &why);
        if (!count) return why;
        // The other end of the band as the row holds it.
        const auto* model = qobject_cast<const ui::DatasetModel*>(
            parent() ? static_cast<const QAbstractItemView*>(parent())->model() : nullptr);
        // Without a DatasetModel the other end cannot be looked up, and the count is accepted on
        // its own.
        if (!model) return {};
        const bool lower = column == QLatin1String("FOTOL");
        // Editing FOTOL looks up FOIG and the reverse; -1 comes back when the grid does not show
        // that column.
        const int other = columnOf(*model, lower ? "FOIG" : "FOTOL");
        const QVariant end =
            other < 0 ? QVariant() : model->index(line->property("bandRow").toInt(), other).data(Qt::EditRole);
        // A band whose other end is missing or still null has nothing to compare with.
        if (end.isNull()) return {};
        // Equal ends are allowed. With FOIG at 10, typing 12 into FOTOL is refused as 12 > 10,
        // while 10 passes; with FOTOL at 5, typing 4 into FOIG is refused as 4 < 5. The message
        // names the lower column first in both cases.
        if (lower ? *count > end.toInt() : *count < end.toInt())
            return QStringLiteral("A(z) \"%1\" nem lehet nagyobb, mint a(z) \"%2\"!")
                .arg(lower ? title : model->headerData(other, Qt::Horizontal, Qt::DisplayRole).toString(),
                     lower ? model->headerData(other, Qt::Horizontal, Qt::DisplayRole).toString() : title);
        return {};
    }

private:
    // Upper case here is what lets cellRefusal compare field names exactly; a model of another
    // type yields an empty name, which no rule matches.
    static QString field(const QModelIndex& index) {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        return model ? model->columnField(index.column()).toUpper() : QString();
    }
    static int columnOf(const ui::DatasetModel& model, const char* name) {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.columnField(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
};

}  // namespace

TOktatokbertabla::TOktatokbertabla(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), data_(dm, session),
      ui_(std::make_unique<Ui::Oktatokbertabla>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbertabla"));
    chooser_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    bands_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    // The grid has to be the delegate's parent: cellRefusal casts parent() to the item view to
    // find the model with the other end of the band.
    bands_->setItemDelegate(new BandCellDelegate(bands_));
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, &TOktatokbertabla::onAddTableClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this,
           &TOktatokbertabla::onRemoveTableClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TOktatokbertabla::onAddBandClicked);
    ui::on(designed<QPushButton>(this, "BitBtn4"), &QPushButton::clicked, this, &TOktatokbertabla::onRemoveBandClicked);
    ui::on(designed<QPushButton>(this, "BitBtn5"), &QPushButton::clicked, this, &TOktatokbertabla::onExitClicked);
}

TOktatokbertabla::~TOktatokbertabla() = default;

// The dialogs are handed over after construction; the add handlers call exec() on them.
void TOktatokbertabla::setDialogs(TOktatokbertablafelvetel* newTable, TOktatokbertablabeszuras* newBand) {
    newTable_ = newTable;
    newBand_ = newBand;
}

void TOktatokbertabla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists are opened before anything is bound or reloaded, as the chooser, the edits and the
    // grid all work on these datasets.
    ui::runGuarded([this] {
        data_.openLists();
        db::Dataset& tables = data_.payTables();
        // Entries in the chooser show that an earlier showing has already done the binding, so the
        // columns and links are not set up again.
        if (!chooser_->count()) {
            chooser_->bindList(&tables, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
            designed<ui::DBEdit>(this, "DBEdit1")->bind(&tables, QStringLiteral("MEGNEV"));
            designed<ui::DBEdit>(this, "DBEdit2")->bind(&tables, QStringLiteral("MEGJEGY"));
            bands_->setDataset(&data_.bands());
            bands_->datasetModel()->setColumns({QStringLiteral("FOTOL"), QStringLiteral("FOIG"),
                                                QStringLiteral("OKTATOBER"), QStringLiteral("KAMATSZ")},
                                               {QStringLiteral("FŐTŐL"), QStringLiteral("FŐIG"),
                                                QStringLiteral("FIX ÖSSZEG"), QStringLiteral("JUTALÉK")});
        }
        chooser_->reload();
        bands_->AutoSizeColumns();
    });
    chooser_->setFocus();
}

void TOktatokbertabla::keyPressEvent(QKeyEvent* event) {
    // No close box: Escape leaves as "Kilépés" does.
    if (event->key() == Qt::Key_Escape) {
        onExitClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOktatokbertabla::onAddTableClicked() {
    // The guard object lives until the handler returns, so the button stays disabled for as long
    // as the modal dialog runs.
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn1"));
    newTable_->exec();
    chooser_->reload();
}

void TOktatokbertabla::onRemoveTableClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn2"));
    const QVariant key = currentKey(data_.payTables());
    // The question is asked only when a pay table is selected, and the busy cursor starts after
    // the answer.
    if (key.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removePayTable(key);
    chooser_->reload();
}

void TOktatokbertabla::onAddBandClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn3"));
    // A band belongs to a pay table, so the dialog is not opened without one. Nothing is passed to
    // it, because it reads the selected pay table itself when OK is pressed.
    if (currentKey(data_.payTables()).isNull())
        return ui::Messages::warning(QStringLiteral("Nincs kiválasztott bértábla!"));
    newBand_->exec();
    // Column widths are fitted again because a new band may hold longer values.
    bands_->AutoSizeColumns();
}

void TOktatokbertabla::onRemoveBandClicked() {
    ui::ButtonDisabler off(designed<QPushButton>(this, "BitBtn4"));
    // The key comes from the band list's current row, that is the row selected in the grid, not
    // from the chooser.
    const QVariant key = currentKey(data_.bands());
    if (key.isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    data_.removeBand(key);
}

void TOktatokbertabla::onExitClicked() {
    // A refused edit keeps the window open with what was typed.
    if (!StorePendingEdits(dm_, {QStringLiteral("Bertablafej"), QStringLiteral("Bertabla")})) return;
    accept();
}

}  // namespace kelvora
