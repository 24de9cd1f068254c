/*
 * Shows the days of a year in a grid where the kind of a day can be changed. Each showing reads
 * the days afresh. An edit passes from the delegate's choice editor into the grid's model and
 * waits there as a pending change until the refresh button or the closing of the dialog stores it.
 * Accepting and rejecting both go through done(), so a failed store can keep the dialog open.
 */
#include "staff/Evesnaptar.h"

#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffForms.h"
#include "ui_Evesnaptar.h"

namespace zovoza {

using kelvora::designed;

namespace {

// Only the kind of the day is edited: typed as one of the kinds, completed from their list.
class DayKindDelegate : public ui::GridCellDelegate {
public:
    DayKindDelegate(int kindColumn, QObject* parent) : ui::GridCellDelegate(parent), kindColumn_(kindColumn) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // A null editor tells the view that the cell cannot be edited, so the other columns stay
        // read-only in the grid.
        if (index.column() != kindColumn_) return nullptr;
        Choices kinds;
        for (const QString& kind : {kWorkDay, kFreeDay, kHoliday}) kinds.append({kind, kind});
        return choiceEditor(parent, kinds);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        showChoice(editor, index.data(Qt::EditRole).toString().trimmed());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // A kind not in the list was refused at the grid's door; the day keeps its kind.
        const std::optional<QVariant> kind = chosenKey(editor);
        // The comparison uses the trimmed old value, so a stored kind padded with blanks and
        // chosen again unchanged does not turn the day into a pending edit. A null key is written
        // as empty text.
        if (kind && *kind != index.data(Qt::EditRole).toString().trimmed())
            model->setData(index, kind->isNull() ? QString() : kind->toString(), Qt::EditRole);
    }

private:
    int kindColumn_;
};

// The order is binding: the titles pair with these fields by position, and MEGJEGY at index 2 is
// the column number given to DayKindDelegate. Moving a field means changing all three.
const QStringList kFields = {QStringLiteral("MEGNEV"),  QStringLiteral("HANYADIKA"), QStringLiteral("MEGJEGY"),
                             QStringLiteral("MEGNEV1"), QStringLiteral("MEGJEGY1"),  QStringLiteral("MEGJEGY2")};
const QStringList kTitles = {QStringLiteral("HÓNAP"),
                             QStringLiteral("H"),
                             QStringLiteral("NAP"),
                             QStringLiteral("HÉT NAPJA"),
                             QStringLiteral("HAVI MEGJEGYZÉS"),
                             QStringLiteral("NAPI MEGJEGYZÉS")};

}  // namespace

TEvesnaptar::TEvesnaptar(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Evesnaptar>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    refreshButton_ = designed<QPushButton>(this, "BitBtn1");
    closeButton_ = designed<QPushButton>(this, "BitBtn2");
    calendarGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    yearList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    yearList_->bindList(&data_.years(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    calendarGrid_->setDataset(&data_.yearCalendar());
    calendarGrid_->datasetModel()->setColumns(kFields, kTitles);
    // Of a calendar day only its kind changes here; its date is the year's.
    calendarGrid_->datasetModel()->setChangeableFields({QStringLiteral("MEGJEGY")});
    calendarGrid_->setItemDelegate(new DayKindDelegate(2, calendarGrid_));
    ui::on(refreshButton_, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    ui::on(closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
}

TEvesnaptar::~TEvesnaptar() = default;

void TEvesnaptar::openDialog() { exec(); }

void TEvesnaptar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEvesnaptar::FormShow() {
    db::Dataset& evek = data_.years();
    // A year list that is already open is left as it is, so its current year survives the showing
    // of this dialog.
    if (!evek.isOpen()) evek.open();
    // A year made since the days were last read shows its days.
    db::Dataset& days = data_.yearCalendar();
    days.close();
    days.open();
    yearList_->reload();
    calendarGrid_->datasetModel()->setColumns(kFields, kTitles);
    if (!days.isEmpty()) calendarGrid_->AutoSizeColumns();
}

void TEvesnaptar::onRefreshClicked() {
    db::Dataset& days = data_.yearCalendar();
    // Storing comes first, because reading the rows again before it would fetch the days without
    // the pending change.
    db::StoreEdits(days);
    days.reopenKeepPosition();
}

void TEvesnaptar::done(int result) {
    // When storing fails, the base done() is not reached: the dialog stays open with the change
    // still in front of the user.
    if (!ui::runGuarded([this] { db::StoreEdits(data_.yearCalendar()); })) return;
    QDialog::done(result);
}

void TEvesnaptar::onCloseClicked() { accept(); }

}  // namespace zovoza
