/*
 * Shows a period's takings in a grid and turns the same rows into a printed report. Showing the
 * window puts both dates on today; the query step then reads the dates, the operator choice and
 * the workstation into one dataset, which feeds both grid and report. Printing repeats the query
 * first, formats each row in a before-print hook and passes the result to the output callback with
 * the receipt printer's name. The current row of the operator dataset is shared state: the query's
 * key and the printed name both come from it.
 */
#include "frontdesk/cashdesk/Kasszarendjegy.h"

#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/TillReport.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ValueFormat.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Kasszarendjegy.h"

#include <stdexcept>

namespace kelvora {
namespace {

const QString kCaption = QStringLiteral("Zárás");

// The comparison is exact, accents and capitals included, so these texts must stay equal to the
// MEGNEV values the query returns, or the total lines lose their bold type and rule in print.
bool isSummaryLine(const QString& name) { return name == u"Összes Bevétel" || name == u"Záró Készpénz"; }

// The receipts' lines in the colours of their kind.
class ClosingSummaryCellDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return ClosingSummaryTextColour(TillLineKind(index), index.column(), selected);
    }
};

}  // namespace

// The tests run in order of priority: selection first, then a missing kind, then the quantity
// column. A row without kind is therefore red in its quantity cell too, while a kNormal row is
// black in column 1 and blue in column 2.
QColor ClosingSummaryTextColour(const QVariant& kind, int column, bool selected) {
    if (selected) return ui::GridCellDelegate::selectedTextColor();
    if (kind.isNull() || !kind.isValid()) return QColor(Qt::red);
    if (kind.toInt() == procmode::purchase::kNormal && column == kClosingSummaryQuantityColumn)
        return QColor(Qt::black);
    return QColor(Qt::blue);
}

TKasszarendjegy::TKasszarendjegy(db::DataModule& dm, const Session& session, SummaryOutput output, const Clock& clock,
                                 QWidget* parent)
    : QDialog(parent), dm_(dm), data_(dm, session), session_(session), output_(std::move(output)), clock_(clock),
      ui_(std::make_unique<Ui::TKasszarendjegy>()), summary_(data_.closingSummaryList()) {
    ui_->setupUi(this);
    receiptsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    operatorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    allOperatorsBox_ = designed<QCheckBox>(this, "CheckBox1");
    firstDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    lastDate_ = designed<QDateEdit>(this, "DateTimePicker2");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    queryButton_ = designed<QPushButton>(this, "BitBtn2");
    receiptButton_ = designed<QPushButton>(this, "BitBtn3");
    // Kept apart from the window title because FormShow appends the unit name at each show;
    // building on the live title would repeat that name.
    caption_ = windowTitle().isEmpty() ? kCaption : windowTitle();
    receiptsGrid_->setDataset(summary_.get());
    // A view does not take ownership of its delegate, so the grid is given as parent to delete it.
    receiptsGrid_->setItemDelegate(new ClosingSummaryCellDelegate(receiptsGrid_));
    // The order matters beyond looks: MENNYISEG has to stay at index 1, the value of
    // kClosingSummaryQuantityColumn, or the black quantity text moves to another column.
    receiptsGrid_->datasetModel()->setColumns(
        {"MEGNEV", "MENNYISEG", "OSSZEG", "KEDVOSSZEG", "FIZETVEOSSZEG"},
        {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MENNYISÉG"), QStringLiteral("ÖSSZESEN"),
         QStringLiteral("KEDVEZMÉNY"), QStringLiteral("FIZETVE")});
    operatorList_->bindList(&data_.operators(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui::on(exitButton_, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(queryButton_, &QPushButton::clicked, this, [this] { onQueryClicked(); });
    ui::on(receiptButton_, &QPushButton::clicked, this, [this] { onReceiptClicked(); });
    ui::on(firstDate_, &QDateEdit::dateChanged, this, [this] { onFirstDateChanged(); });
}

TKasszarendjegy::~TKasszarendjegy() = default;

void TKasszarendjegy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Runs at each show event, so dates chosen earlier are dropped and the period starts again as
// today only.
void TKasszarendjegy::FormShow() {
    setWindowTitle(caption_ + QStringLiteral(" / ") + session_.unitName());
    data_.openedOperators().locate(QStringLiteral("AZON"), session_.operatorKey());
    operatorList_->reload();
    const QDate today = clock_.now().date();
    firstDate_->setMaximumDate(today);
    lastDate_->setMaximumDate(today);
    firstDate_->setDate(today);
    // Needed although a change of the first date copies itself here: if the first date is already
    // today, setDate emits no signal and an older last date would remain.
    lastDate_->setDate(today);
    ui::CheckRequiredEdits(this, true);
    operatorList_->setFocus();
}

// Picking a first date collapses the period to that one day, so a longer period needs the last
// date set afterwards. Choosing the 1st and then the 5th gives 1 to 5; in the reverse order the
// 5th is overwritten by the 1st.
void TKasszarendjegy::onFirstDateChanged() { lastDate_->setDate(firstDate_->date()); }

QString TKasszarendjegy::chosenOperatorName() const {
    return data_.operators().field(QStringLiteral("NEV")).toString();
}

// Closes the dataset, sets the five parameters from the current controls and opens it again, so a
// change of date or operator has no effect on the rows until this runs.
void TKasszarendjegy::onQueryClicked() {
    ui::BusyCursor busy;
    ui::ButtonDisabler disabled(queryButton_);
    summary_->close();
    summary_->setParam(QStringLiteral("Melyik"), allOperatorsBox_->isChecked() ? procmode::tillreceipts::kAllOperators
                                                                               : procmode::tillreceipts::kOwnOperator);
    summary_->setParam(QStringLiteral("Datumtol"), firstDate_->date());
    summary_->setParam(QStringLiteral("Datumig"), lastDate_->date());
    // A workstation number of zero or less is passed as null instead of as a number.
    summary_->setParam(QStringLiteral("Ibiniazon"),
                       session_.workstation() > 0 ? QVariant(session_.workstation()) : QVariant());
    // The key is sent even when all operators are asked for; Melyik is what tells the two cases
    // apart.
    summary_->setParam(QStringLiteral("Alkazon"), data_.operators().field(QStringLiteral("AZON")));
    summary_->open();
    summary_->last();
    // Has to follow open(), since the widths should fit the rows just read.
    receiptsGrid_->AutoSizeColumns();
}

// Queries again so the print matches the dates and operator now on screen, not rows left from an
// earlier choice. A report layout that fails to load throws std::runtime_error with the loader's
// message.
report::PreparedReport TKasszarendjegy::prepareSummary() {
    onQueryClicked();
    // This name is repeated in the before-print hook, which looks up its values by it; the two
    // must change together. Both sources are locals handed over by address, so prepare() has to
    // finish before this method returns.
    DatasetSource rows(QStringLiteral("frxDBKasszarendjegy"), *summary_);
    RowSource elado(QStringLiteral("frxDBElado"), CurrentSellerRow(dm_, session_.unitKey()));
    report::Report r;
    QString error;
    if (!r.load(QStringLiteral(":/reports/kassza_rendjegy.xml"), &error)) throw std::runtime_error(error.toStdString());
    r.setDataSource(&rows);
    r.setDataSource(&elado);
    const QString name = chosenOperatorName();
    const QString dateFormat = QString::fromLatin1(report::kDateFormat);
    r.setText(QStringLiteral("Memo16"), name);
    r.setText(QStringLiteral("Memo6"), firstDate_->date().toString(dateFormat));
    r.setText(QStringLiteral("Memo7"), lastDate_->date().toString(dateFormat));
    r.setText(QStringLiteral("Memo12"), session_.unitName());
    r.setText(QStringLiteral("Memo2"), allOperatorsBox_->isChecked() ? QStringLiteral("Összes") : name);
    // Both outcomes of each property are assigned for every row, so no style carries over from the
    // row before. A "Záró Készpénz" row that is no heading gets bold size 10, all five cells and
    // the line.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](report::Report& rep) {
        const QString source = QStringLiteral("frxDBKasszarendjegy");
        const QVariant kind = rep.value(source, QStringLiteral("VASMODAZON"));
        // The null check comes first because toInt() turns null into 0, which would then be
        // compared as if it were a real kind.
        const bool heading = !kind.isNull() && kind.toInt() == procmode::purchase::kHeading;
        const bool noQuantity = rep.value(source, QStringLiteral("MENNYISEG")).toDouble() == 0;
        const bool summaryLine = isSummaryLine(rep.value(source, QStringLiteral("MEGNEV")).toString());
        for (const char* n : {"MemoNev", "MemoMenny", "MemoOsszeg", "MemoKedv", "MemoFizet"}) {
            report::ReportObject* o = rep.object(QString::fromLatin1(n));
            o->font.bold = heading || summaryLine;
            o->font.size = heading ? 12 : 10;
            o->visible = !(heading && noQuantity) || o->name == u"MemoNev";
        }
        rep.object(QStringLiteral("LineSor"))->visible = !heading && summaryLine;
    });
    return r.prepare(clock_.now());
}

void TKasszarendjegy::onReceiptClicked() {
    const report::PreparedReport prepared = prepareSummary();
    // The callback must be set: calling an empty std::function throws std::bad_function_call.
    output_(prepared, session_.settings().receiptPrinter());
}

}  // namespace kelvora
