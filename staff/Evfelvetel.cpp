/*
 * Creates a financial year or completes an existing one, and on the same dialog edits the holidays
 * and the workstation's revenue VAT rates. The rate boxes edit the workstation row shared through
 * StaffLists, so that row must stand on the session's workstation and be stored before work that
 * relies on it. OK checks the year text, stores that row, runs the year step, refreshes the year
 * and day lists, loads the wage rows and signals the other pages. Holiday texts meet the same
 * HolidayName rule twice, in the cell and on the row when the dialog closes. Closing goes through
 * done(), which can refuse.
 */
#include "staff/Evfelvetel.h"

#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RefusingCellDelegate.h"
#include "staff/FinancialYear.h"
#include "staff/ScheduleRules.h"
#include "staff/StaffForms.h"
#include "staff/StaffLists.h"
#include "staff/WageRows.h"
#include "ui_Evfelvetel.h"

#include <QApplication>
#include <QLineEdit>

namespace zovoza {

using kelvora::designed;

namespace {

// Entry i belongs to the box named DBLookupComboBox(i+1): index 0 puts KASSZA1AFAKULCS on
// DBLookupComboBox1 and index 4 puts AU1AFAKULCS on DBLookupComboBox5. The order must follow the
// form, and vatRateCombos_ must not be longer than this list.
const char* const kVatColumns[] = {"KASSZA1AFAKULCS", "KASSZA2AFAKULCS", "KASSZA3AFAKULCS",
                                   "KASSZA4AFAKULCS", "AU1AFAKULCS",     "AU2AFAKULCS"};

// A holiday's day is typed as the calendar names it: one no year has is refused by the column's
// title at the grid's door and stays in the cell; one typed otherwise ("5.1.") is stored as
// the calendar names it ("05.01.").
class HolidayCellDelegate : public ui::RefusingCellDelegate {
public:
    using ui::RefusingCellDelegate::RefusingCellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = ui::RefusingCellDelegate::createEditor(parent, option, index);
        // Just the day column gets the guard; the note beside it takes free text. The column's
        // title goes along so that the refusal can name it.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == 0)
            guardCell(line, index.model()->headerData(index.column(), Qt::Horizontal).toString());
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || index.column() != 0) return ui::RefusingCellDelegate::setModelData(editor, model, index);
        // A text that names no day leaves the model untouched, and so does one whose calendar form
        // equals the stored value, so neither starts an edit of the row.
        const std::optional<QString> day = HolidayName(line->text());
        if (day && *day != index.data(Qt::EditRole).toString()) model->setData(index, *day, Qt::EditRole);
    }

protected:
    // Empty text means the cell is accepted. A refusal begins with the title, as in "DÁTUM":, and
    // quotes at most 40 typed characters so that a long entry cannot swell the message.
    QString cellRefusal(const QLineEdit* line, const QString& title) const override {
        if (HolidayName(line->text())) return {};
        return QStringLiteral("\"%1\": %2").arg(title, HolidayRefusal(line->text().left(40)));
    }
};

}  // namespace

TEvfelvetel::TEvfelvetel(db::DataModule& dm, StaffSession& session, StaffLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Evfelvetel>()), dm_(dm), data_(dm), session_(session), lists_(lists) {
    ui_->setupUi(this);
    yearEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit2");
    progressBar_ = designed<QProgressBar>(this, "ProgressBar1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    changeVatButton_ = designed<QPushButton>(this, "BitBtn3");
    addHolidayButton_ = designed<QPushButton>(this, "BitBtn4");
    removeHolidayButton_ = designed<QPushButton>(this, "BitBtn5");
    vatFromDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    holidayGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    db::Dataset* ibini = &lists_.workstationRow();
    db::Dataset* rates = &data_.vatRates();
    for (int i = 0; i < int(vatRateCombos_.size()); ++i) {
        vatRateCombos_[i] =
            designed<ui::DBLookupComboBox>(this, qPrintable(QStringLiteral("DBLookupComboBox%1").arg(i + 1)));
        vatRateCombos_[i]->bind(ibini, QString::fromLatin1(kVatColumns[i]), rates, QStringLiteral("AZON"),
                                QStringLiteral("MEGNEV"));
    }
    holidayGrid_->setDataset(&data_.holidays());
    holidayGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("DÁTUM"), QStringLiteral("MEGJEGYZÉS")});
    holidayGrid_->setItemDelegate(new HolidayCellDelegate(holidayGrid_));
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(changeVatButton_, &QPushButton::clicked, this, [this] { onChangeVatClicked(); });
    ui::on(addHolidayButton_, &QPushButton::clicked, this, [this] { onAddHolidayClicked(); });
    ui::on(removeHolidayButton_, &QPushButton::clicked, this, [this] { onRemoveHolidayClicked(); });
}

TEvfelvetel::~TEvfelvetel() = default;

void TEvfelvetel::openDialog() { exec(); }

void TEvfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TEvfelvetel::FormShow() {
    OpenedList(lists_.workstationRow());
    OpenedList(data_.vatRates());
    // The row has to stand on this session's workstation before the VAT boxes are reloaded, since
    // they show and change whichever row is current.
    lists_.workstationRow().locate(QStringLiteral("AZON"), session_.workstation);
    data_.listHolidays();
    holidayGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("DÁTUM"), QStringLiteral("MEGJEGYZÉS")});
    yearEdit_->setText(ProposeYear(dm_, session_.today()));
    vatFromDate_->setDate(session_.today());
    for (auto* combo : vatRateCombos_) combo->reload();
    progressBar_->setValue(0);
    okButton_->setEnabled(true);
    yearEdit_->setFocus();
}

bool TEvfelvetel::storeHolidayEdit() {
    db::Dataset& napok = data_.holidays();
    // True means the dialog may close. A list that was never opened has nothing to store.
    if (!napok.isOpen()) return true;
    // A row Down opened below the last and left empty is no holiday.
    if (napok.isFreshEmptyRow()) ui::runGuarded([&] { napok.cancel(); });
    // A holiday the list stored as its row was left is kept too.
    if (napok.state() != db::Dataset::State::Edit && napok.state() != db::Dataset::State::Insert)
        return ui::runGuarded([&] { db::StoreEdits(napok); });
    // The row's field is judged here, not the cell's editor, because the row is what StoreEdits
    // writes.
    const QString typed = napok.field(QStringLiteral("MEGNEV")).toString();
    const std::optional<QString> day = HolidayName(typed);
    if (!day) {
        // The edit stays in the list for correction.
        ui::Messages::warning(HolidayRefusal(typed));
        holidayGrid_->setFocus();
        return false;
    }
    return ui::runGuarded([&] {
        // The calendar form is put in the row before storing: "5.1." becomes "05.01.", while a
        // text already in that form is not set again.
        if (typed != *day) napok.setField(QStringLiteral("MEGNEV"), *day);
        db::StoreEdits(napok);
    });
}

void TEvfelvetel::done(int result) {
    // A holiday changed in the list is kept whichever button closes the dialog; one that
    // names no day keeps the dialog open.
    if (!storeHolidayEdit()) return;
    // The other windows list every active day again.
    ui::runGuarded([this] { data_.listAllDays(); });
    // The result of listing the days again is not looked at, so a failure there does not hold the
    // dialog open; only a holiday that could not be stored does.
    QDialog::done(result);
}

// Key 0 means that no operator is chosen; the logged-in one then stands as the actor of the
// change.
QVariant TEvfelvetel::selectedOperator() const {
    const int chosen = lists_.chosenOperator();
    return chosen ? QVariant(chosen) : QVariant(session_.loggedInOperator);
}

// Writes the VAT rates picked in the boxes, which until then are pending edits of the workstation
// row. OK, cancel and the VAT change each call it.
void TEvfelvetel::storeWorkstationRow() { db::StoreEdits(lists_.workstationRow()); }

void TEvfelvetel::onOkClicked() {
    const QString yearText = yearEdit_->text().trimmed();
    if (const QString why = YearTextRefusal(yearText); !why.isEmpty()) {
        ui::Messages::warning(why);
        yearEdit_->setFocus();
        return;
    }
    ui::ButtonDisabler disabled(okButton_);
    ui::BusyCursor busy;
    progressBar_->setValue(0);
    bool ran = false;
    ui::runGuarded([&] {
        storeWorkstationRow();
        db::Dataset& evek = data_.years();
        // The year list is closed and reopened further down, which loses its position. The key
        // stays null when the list is closed or has no current row, and then no row is looked up
        // afterwards.
        const QVariant remembered = evek.isOpen() && evek.recNo() > 0 ? evek.field(QStringLiteral("AZON")) : QVariant();
        if (!FindYear(dm_, yearText).isNull())
            ui::Messages::info(QStringLiteral("Ezt az évet már létrehoztuk egyszer!"));
        if (!ui::Messages::question(
                QStringLiteral("Valóban létrehozzuk az új évet vagy ellenőrizzük le a már létező évet?")))
            return;
        const StaffActor actor{selectedOperator().toInt(), session_.workstation};
        // The callback runs inside the long year step. Handling events lets the bar repaint, and
        // leaving out user input keeps a click or key from re-entering the dialog halfway through.
        CreateOrCompleteYear(dm_, yearText, noteEdit_->text(), actor, [this](int step) {
            progressBar_->setValue(step);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The figures are computed once the current calendar year exists.
        session_.yearMissing = FindYear(dm_, QString::number(session_.today().year())).isNull();
        evek.close();
        evek.open();
        evek.fetchAll();
        if (!remembered.isNull()) evek.locate(QStringLiteral("AZON"), remembered);
        db::Dataset& calendar = data_.yearCalendar();
        if (calendar.isOpen()) calendar.reopenKeepPosition();
        // Set as the last step of the guarded block, so a declined question or an error on the way
        // leaves it false: no success message, and the dialog stays open.
        ran = true;
    });
    progressBar_->setValue(5);
    ui::runGuarded([this] {
        // Wage rows are loaded only once the current calendar year exists. The signal follows in
        // the same guard, so its receivers run after the loading and are not called when it fails.
        if (!session_.yearMissing) LoadWageRows(dm_);
        emit yearStepDone();
    });
    if (ran) {
        ui::Messages::info(QStringLiteral("Az új évet létrehoztuk!"));
        accept();
    }
}

void TEvfelvetel::onCancelClicked() {
    {
        ui::BusyCursor busy;
        // Cancelling still keeps the chosen VAT rates; if they cannot be stored, the dialog stays
        // open. The inner block ends the busy cursor before reject(), whose path through done()
        // may show a warning.
        if (!ui::runGuarded([this] { storeWorkstationRow(); })) return;
    }
    reject();
}

void TEvfelvetel::onChangeVatClicked() {
    ui::ButtonDisabler disabled(changeVatButton_);
    if (!ui::Messages::question(QStringLiteral("Valóban megváltoztatja a bevétel ÁFA kulcsait a megadott dátumtól?")))
        return;
    ui::BusyCursor busy;
    ui::runGuarded([this] {
        // The call below receives the year, the date and the actor but no rates, so the rates
        // picked in the boxes have to be stored beforehand.
        storeWorkstationRow();
        db::Dataset& evek = data_.years();
        // Without a current year there is nothing to apply the rates to, and the click ends here.
        if (!evek.isOpen() || evek.recNo() == 0) return;
        ChangeRevenueVatFrom(dm_, evek.field(QStringLiteral("AZON")), vatFromDate_->date(),
                             {selectedOperator().toInt(), session_.workstation});
    });
}

void TEvfelvetel::onAddHolidayClicked() {
    // Guarded apart from the listing below, so the holidays are read again even when the entry
    // dialog ended in an error.
    ui::runGuarded([this] { holidayEntry_->openDialog(); });
    // The holiday dialog reopens the list with what it was given: this dialog's holidays.
    ui::runGuarded([this] { data_.listHolidays(); });
}

void TEvfelvetel::onRemoveHolidayClicked() {
    db::Dataset& napok = data_.holidays();
    if (!napok.isOpen() || napok.recNo() == 0) return;
    if (!ui::Messages::confirmDelete()) return;
    // The key is taken before the deletion, while the row is still current; the list is then read
    // again so that the removed holiday disappears from the grid.
    const QVariant key = napok.field(QStringLiteral("AZON"));
    ui::runGuarded([&] {
        DeleteHoliday(dm_, key);
        data_.listHolidays();
    });
}

}  // namespace zovoza
