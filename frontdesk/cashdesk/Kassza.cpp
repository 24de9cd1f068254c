/*
 * Runs the till window, where notes are counted by denomination, the main and change tills are
 * opened and closed, and the takings are compared with the machine's revenue. Its centre is the
 * current row of tillDays(), which locateDay puts on the viewed operator and first date;
 * LoadTillDay draws the controls from it. Typed counts stay pending until stored, so actions that
 * depend on them go through countsCommitted first. Leaving passes through leave(), where the till
 * gate decides whether the operator may go on into the program.
 */
#include "frontdesk/cashdesk/Kassza.h"

#include "core/ReportRows.h"
#include "core/Session.h"
#include "core/StandIn.h"
#include "core/TillDay.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "report/ReportPrinter.h"
#include "shared/Clock.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RefusalScope.h"
#include "shared/RequiredFields.h"
#include "shared/StyleSheets.h"
#include "ui_Kassza.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace kelvora {

namespace {

// Designer names of the count fields by slot: main opening, main closing, change opening, change closing.
const char* const kCountFields[kTillSlots][4] = {
    {"DBEdit32", "DBEdit2", "DBEdit34", "DBEdit64"},  {"DBEdit31", "DBEdit3", "DBEdit35", "DBEdit63"},
    {"DBEdit30", "DBEdit4", "DBEdit36", "DBEdit62"},  {"DBEdit29", "DBEdit5", "DBEdit37", "DBEdit61"},
    {"DBEdit28", "DBEdit6", "DBEdit38", "DBEdit60"},  {"DBEdit27", "DBEdit7", "DBEdit39", "DBEdit59"},
    {"DBEdit26", "DBEdit8", "DBEdit40", "DBEdit58"},  {"DBEdit25", "DBEdit9", "DBEdit41", "DBEdit57"},
    {"DBEdit24", "DBEdit10", "DBEdit42", "DBEdit56"}, {"DBEdit23", "DBEdit11", "DBEdit43", "DBEdit55"},
    {"DBEdit22", "DBEdit12", "DBEdit44", "DBEdit54"}, {"DBEdit21", "DBEdit13", "DBEdit45", "DBEdit53"},
    {"DBEdit20", "DBEdit14", "DBEdit46", "DBEdit52"}, {"DBEdit19", "DBEdit15", "DBEdit47", "DBEdit51"},
    {"DBEdit68", "DBEdit69", "DBEdit67", "DBEdit66"}};

// Pieces of one denomination a till can hold: six digits, as the count fields always took
// (the INTEGER column would take nine); no sign, no decimals.
constexpr ui::NumberRoom kCountRoom{6, 0, false};
const ui::FieldRule kCountRule = ui::FieldRule::number(kCountRoom);

// The order matches the columns of kCountFields and the first index of fields_, amounts_ and
// typedDay_. Other methods index those arrays with int(count), so the enumerators must keep this
// order too.
const TillCount kCounts[4] = {TillCount::MainOpening, TillCount::MainClosing, TillCount::ChangeOpening,
                              TillCount::ChangeClosing};

bool isOpening(TillCount c) { return c == TillCount::MainOpening || c == TillCount::ChangeOpening; }
bool isChange(TillCount c) { return c == TillCount::ChangeOpening || c == TillCount::ChangeClosing; }

// A figure not yet stored is null and counts as 0 in totals and takings.
db::Decimal decimalField(const db::Dataset& d, const QString& name) {
    const QVariant v = d.field(name);
    return v.isNull() || !v.isValid() ? db::Decimal::fromInt(0) : v.value<db::Decimal>();
}

// A number shown in one of the window's boxes, read back as the amount it stands for.
db::Decimal boxAmount(const QLineEdit* box) {
    // Text that does not parse throws instead of counting as 0, because the callers store
    // differences worked out from it.
    const std::optional<db::Decimal> d = db::Decimal::parse(box->text().trimmed());
    if (!d)
        throw db::DbError(QStringLiteral("\"%1\" nem értelmezhető összegként.").arg(box->text()), 0, 0,
                          QStringLiteral("Kassza"));
    return *d;
}

// The report's lines are read, never written: the grid appends no row.
db::DatasetOptions ReportOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

// The report grid's cells coloured by their line's kind and text.
class TillReportCellDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem&, bool selected) const override {
        return TillReportTextColour(TillLineKind(index), index.column(), selected);
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        // A colour found for the cell's text wins over the base class's background, for a selected
        // row as well.
        if (const auto back = TillReportBackground(index.data(Qt::DisplayRole).toString())) return *back;
        return ui::GridCellDelegate::cellBackground(index, option, selected);
    }
};

}  // namespace

TKassza::TKassza(db::DataModule& dm, Session& session, std::unique_ptr<TillSideWindows> side, ComponentRight right,
                 const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), session_(session), data_(dm), ui_(std::make_unique<Ui::Kassza>()),
      side_(std::move(side)), right_(std::move(right)), clock_(clock), mail_(&standIn<TillReportMail>()),
      report_(dm.connection(), QStringLiteral("KasszaQuery1"), kTillReportSql, ReportOptions()) {
    ui_->setupUi(this);
    // The widgets are looked up by their designer names, so setupUi must have created them before
    // this point.
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    queryButton_ = designed<QPushButton>(this, "BitBtn2");
    roll80Button_ = designed<QPushButton>(this, "BitBtn3");
    differenceButton_ = designed<QPushButton>(this, "BitBtn4");
    openButton_ = designed<QPushButton>(this, "BitBtn5");
    closeButton_ = designed<QPushButton>(this, "BitBtn6");
    a4Button_ = designed<QPushButton>(this, "BitBtn7");
    againButton_ = designed<QPushButton>(this, "BitBtn8");
    mailButton_ = designed<QPushButton>(this, "BitBtn9");
    roll56Button_ = designed<QPushButton>(this, "BitBtn10");
    depositButton_ = designed<QPushButton>(this, "BitBtn11");
    withdrawalButton_ = designed<QPushButton>(this, "BitBtn12");
    productsButton_ = designed<QPushButton>(this, "BitBtn13");
    remarkField_ = designed<QLineEdit>(this, "DBEdit65");
    reportGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    operatorList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    paymentModeList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    firstDate_ = designed<QDateEdit>(this, "DateTimePicker1");
    lastDate_ = designed<QDateEdit>(this, "DateTimePicker2");
    amountField_ = designed<QLineEdit>(this, "Edit2");
    quantityField_ = designed<QLineEdit>(this, "Edit4");
    mainTillBox_ = designed<QGroupBox>(this, "GroupBox1");
    changeTillBox_ = designed<QGroupBox>(this, "GroupBox2");
    remarkLabel_ = designed<QLabel>(this, "Label30");
    currencyLabel_ = designed<QLabel>(this, "Label42");
    allOperatorsBox_ = designed<ui::TMyDBCheckBox>(this, "MyDBCheckBox9");
    mainOpeningColumn_ = designed<QRadioButton>(this, "RadioButton1");
    mainClosingColumn_ = designed<QRadioButton>(this, "RadioButton2");
    mainTillChoice_ = designed<QRadioButton>(this, "RadioButton3");
    changeTillChoice_ = designed<QRadioButton>(this, "RadioButton4");
    changeOpeningColumn_ = designed<QRadioButton>(this, "RadioButton5");
    changeClosingColumn_ = designed<QRadioButton>(this, "RadioButton6");
    // Left only through "Kilépés": no close button of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The bare title is kept because FormShow adds the unit's name to it on each showing; adding
    // to the current title would repeat the name.
    designCaption_ = windowTitle();
    // Slots count from 1 and the arrays from 0: the change till's closing count of slot 14 is
    // kCountFields[13][3], "DBEdit51", and is kept in fields_[3][13].
    for (int s = 1; s <= kTillSlots; ++s) {
        for (int c = 0; c < 4; ++c) {
            QLineEdit* field = designed<QLineEdit>(this, kCountFields[s - 1][c]);
            fields_[c][s - 1] = field;
            field->installEventFilter(this);
            const TillCount count = kCounts[c];
            ui::setFieldRule(field, kCountRule, countCaption(s, count));
            ui::leavingCheckedByWindow(field);
            // textEdited comes only from the operator's typing, so filling the fields from the
            // database does not mark a count as typed.
            ui::on(field, &QLineEdit::textEdited, this, [this, s, count] { countTyped(s, count); });
            // The refusal's message box takes the focus from the field, which fires this signal
            // again; the test keeps the same refusal from being given twice.
            ui::on(field, &QLineEdit::editingFinished, this, [this, s, count] {
                if (!ui::refusalShowing()) commitCount(s, count);
            });
            // Registers the field as pending on the day list, so that countsCommitted can store a
            // typed count even if the field never lost the focus.
            ui::PendingFields::track(&tillDays(), field, [this, s, count] { return commitCount(s, count); });
            // The amount labels are named by till, side and slot: slot 3 of the change till is
            // "changeAmount3" for the opening and "changeCloseAmount3" for the closing.
            const QString group = isChange(count) ? QStringLiteral("change") : QStringLiteral("main");
            amounts_[c][s - 1] = designed<QLabel>(
                this,
                qPrintable(group +
                           (isOpening(count) ? QStringLiteral("Amount%1") : QStringLiteral("CloseAmount%1")).arg(s)));
        }
        slotLabels_[0][s - 1] = designed<QLabel>(this, qPrintable(QStringLiteral("mainSlot%1").arg(s)));
        slotLabels_[1][s - 1] = designed<QLabel>(this, qPrintable(QStringLiteral("changeSlot%1").arg(s)));
    }
    // The remark shares the change till's slot-14 closing handlers.
    remarkField_->installEventFilter(this);
    ui::on(remarkField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Nothing is stored while the window is loading, while a count is refused or when the
        // operator has no day on this date.
        if (loading_ || !countsCommitted() || !locateDay()) return;
        // The remark and the closing totals are stored as one action, which counts only once
        // commit() is reached.
        db::ActionGuard guard(dm_.connection());
        StoreTillDay(tillDays(), session_, [&](db::Dataset& row) { row.setField(QStringLiteral("MEGJEGY"), text); });
        showAmount(14, TillCount::ChangeClosing);
        UpdateClosingTotals();
        guard.commit();
    });

    for (QRadioButton* r : {mainTillChoice_, changeTillChoice_})
        ui::on(r, &QRadioButton::clicked, this, [this] { onTillChoiceClicked(); });
    for (QRadioButton* r : {mainOpeningColumn_, mainClosingColumn_, changeOpeningColumn_, changeClosingColumn_})
        ui::on(r, &QRadioButton::clicked, this, [this] { onCountColumnClicked(); });
    // dateChanged also fires when code sets the date; loading_ tells those changes from the
    // operator's.
    ui::on(firstDate_, &QDateEdit::dateChanged, this, [this] {
        if (!loading_) onFirstDateChanged();
    });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(queryButton_, &QPushButton::clicked, this, [this] { onQueryClicked(); });
    ui::on(differenceButton_, &QPushButton::clicked, this, [this] { onDifferenceClicked(); });
    ui::on(openButton_, &QPushButton::clicked, this, [this] { onOpenClicked(); });
    ui::on(closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    ui::on(againButton_, &QPushButton::clicked, this, [this] { onAgainClicked(); });
    ui::on(mailButton_, &QPushButton::clicked, this, [this] { onMailClicked(); });
    ui::on(roll80Button_, &QPushButton::clicked, this, [this] { onRoll80Clicked(); });
    ui::on(roll56Button_, &QPushButton::clicked, this, [this] { onRoll56Clicked(); });
    ui::on(a4Button_, &QPushButton::clicked, this, [this] { onA4Clicked(); });
    // All three print buttons go through print_, which by default shows the prepared report as a
    // preview for the given printer.
    print_ = [](const report::PreparedReport& prepared, const QString& printer) {
        report::previewReport(prepared, printer);
    };
    ui::on(depositButton_, &QPushButton::clicked, this, [this] { onDepositClicked(); });
    ui::on(withdrawalButton_, &QPushButton::clicked, this, [this] { onWithdrawalClicked(); });
    ui::on(productsButton_, &QPushButton::clicked, this, [this] { onProductsClicked(); });

    const char* const flags[14][2] = {{"MyDBCheckBox1", "KASSZABEVETEL"},   {"MyDBCheckBox2", "KASSZAKIADAS"},
                                      {"MyDBCheckBox3", "KASSZABERLET"},    {"MyDBCheckBox4", "KASSZANAPIJEGY"},
                                      {"MyDBCheckBox5", "KASSZAKAJA"},      {"MyDBCheckBox6", "KASSZAOKTATOK"},
                                      {"MyDBCheckBox7", "KASSZATANFOLYAM"}, {"MyDBCheckBox8", "KASSZAEGYEB"},
                                      {"MyDBCheckBox9", "KASSZAMIND"},      {"MyDBCheckBox10", "KASSZAKASSZA"},
                                      {"MyDBCheckBox11", "KASSZADOLGOZO"},  {"MyDBCheckBox12", "KASSZAVALTOKASSZA"},
                                      {"MyDBCheckBox13", "KASSZAOSSZESEN"}, {"MyDBCheckBox14", "ZSETON"}};
    for (const auto& f : flags) {
        BindWorkstationFlag(designed<ui::TMyDBCheckBox>(this, f[0]), dm_, session_, QString::fromLatin1(f[1]));
    }
    ui::on(allOperatorsBox_, &QCheckBox::clicked, this, [this] { onAllOperatorsClicked(); });
    BindWorkstationPaymentMode(paymentModeList_, data_.paymentModes(), dm_, session_);
    operatorList_->bindList(&data_.operators(), QStringLiteral("AZON"), QStringLiteral("NEV"));
    ui::on(operatorList_, &QComboBox::activated, this, [this] { onOperatorChosen(); });

    // setItemDelegate does not take ownership, so the grid is given as parent and deletes the
    // delegate with itself.
    reportGrid_->setItemDelegate(new TillReportCellDelegate(reportGrid_));
    reportGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reportGrid_->setDataset(&report_);
    reportGrid_->datasetModel()->setColumns({"MEGNEV", "MENNYISEG", "OSSZEG", "VASARLASIMOD"},
                                            {"MEGNEVEZÉS", "FOGYÁS", "ÖSSZEG", "MEGJEGYZÉS"});
    // Hidden but still in use: it carries the machine quantity from the last report to
    // printFigures.
    quantityField_->hide();
}

TKassza::~TKassza() = default;

// The desk's column widths, widened where a title ("FOGYÁS") or a figure needs more.
void TKassza::sizeReportColumns() {
    // The fixed widths are lower bounds: a second column fitted at 30 is widened to 50, one fitted
    // at 80 stays at 80. The fourth keeps its fitted width.
    reportGrid_->AutoSizeColumns();
    for (auto [column, width] : {std::pair{0, 325}, {1, 50}, {2, 60}})
        reportGrid_->setColumnWidth(column, std::max(width, reportGrid_->columnWidth(column)));
}

// The operators' till days, the window's own list it positions.
db::Dataset& TKassza::tillDays() const { return data_.tillDays(); }

int TKassza::workstation() const { return session_.workstation(); }

int TKassza::unit() const { return session_.unitKey(); }

bool TKassza::changeTillChosen() const { return changeTillChoice_->isChecked(); }

// Shows one till's box at the most. mainAllowed matters only for the main till, so with the main
// till chosen and mainAllowed false neither box is seen.
void TKassza::showTillBox(bool changeTill, bool mainAllowed) {
    QGroupBox* shown = changeTill ? changeTillBox_ : mainTillBox_;
    QGroupBox* other = changeTill ? mainTillBox_ : changeTillBox_;
    other->hide();
    shown->setVisible(changeTill || mainAllowed);
}

// Gives 0 when the list is closed or has no current row, a key that stands for no chosen operator.
int TKassza::viewedOperator() const {
    const db::Dataset& operators = data_.operators();
    return operators.isOpen() && operators.currentIndex() >= 0 ? operators.field(QStringLiteral("AZON")).toInt() : 0;
}

TillPeriod TKassza::period() const {
    TillPeriod p;
    p.from = firstDate_->date();
    p.to = lastDate_->date();
    p.workstation = session_.workstation();
    p.operatorKey = viewedOperator();
    return p;
}

// Puts the day list on the row of the viewed operator and first date. Only after true may the
// fields of tillDays() be read as that day's; false means there is no such day.
bool TKassza::locateDay() {
    db::Dataset& astat = tillDays();
    if (!astat.isOpen()) astat.open();
    const QVariantList key{viewedOperator(), firstDate_->date()};
    // A row that already matches is kept without a search, so the frequent calls cost little.
    if (astat.currentIndex() >= 0 && astat.field(QStringLiteral("ALKAZON")).toInt() == key[0].toInt() &&
        astat.field(QStringLiteral("BELEPDATUM")).toDate() == key[1].toDate())
        return true;
    return astat.locate({QStringLiteral("ALKAZON"), QStringLiteral("BELEPDATUM")}, key);
}

// loading_ is raised so that the dateChanged signals do not store counts and load a day for each
// step. It ends false whatever it was before, so this must not be called in the middle of a load.
void TKassza::setDatesToToday() {
    const QDate today = clock_.now().date();
    loading_ = true;
    // The limits are raised first, since a date edit does not go past its maximum: a window kept
    // open overnight could not otherwise be moved from yesterday to today.
    firstDate_->setMaximumDate(today);
    lastDate_->setMaximumDate(today);
    firstDate_->setDate(today);
    lastDate_->setDate(today);
    loading_ = false;
}

// Reads days, operators and payment modes afresh, puts the window on today and the operator on
// duty, and remembers both positions. leave() and restoreAfterFailedLeave return to what is
// remembered here.
void TKassza::FormShow() {
    setWindowTitle(designCaption_);
    if (session_.unitKey() > 0) setWindowTitle(designCaption_ + QStringLiteral(" / ") + session_.unitName());
    const WorkstationSettings& settings = session_.settings();
    // The days as the database holds them now: other desks and the front desk write them too.
    db::Dataset& astat = tillDays();
    astat.close();
    astat.open();
    data_.chooseCurrency(settings.currencyKey());
    // The picker starts on the operator on duty.
    data_.readOperators();
    const bool onDuty = data_.operators().locate(QStringLiteral("AZON"), session_.operatorKey());
    operatorList_->reload();
    if (!data_.paymentModes().isOpen()) data_.readPaymentModes();
    ReloadWorkstationPaymentMode(paymentModeList_, session_);
    setDatesToToday();
    showTillBox(changeTillChosen());

    // Null when the operator on duty is not in the list, which tells the later code to leave the
    // list where it stands.
    operatorAtShow_ = onDuty ? QVariant(session_.operatorKey()) : QVariant();
    dayAtShow_ = session_.tillDay().isEmpty() ? QVariant() : QVariant(session_.tillDay().key());
    // The day is counted in the workstation's currency.
    if (locateDay()) {
        StoreTillDay(astat, session_,
                     [&](db::Dataset& row) { row.setField(QStringLiteral("VALUTAAZON"), settings.currencyKey()); });
    }
    // Opened again so that the currency just stored is read back; opening loses the position, so
    // the session's day is found again by its key.
    astat.close();
    astat.open();
    if (!dayAtShow_.isNull()) astat.locate(QStringLiteral("AZON"), dayAtShow_);
    currencyLabel_->setText(data_.currencyShortName());
    // With the all-operators flag set for the workstation there is no single operator to choose.
    operatorList_->setEnabled(!settings.flag(QStringLiteral("KASSZAMIND")));
    LoadTillDay();
    LoadLastClosingAmounts();
    ui::CheckRequiredEdits(this, true);
}

// Not to be confused with showTill(bool), which only fits the controls to one till's state. This
// one shows the window and returns when it is left.
void TKassza::showTill() {
    if (!ui::runGuarded([this] { FormShow(); })) {
        // The failure was shown; the window opens all the same and its gate decides on leaving.
        ui::runGuarded([this] { restoreAfterFailedLeave(); });
    }
    exec();
}

// Draws the window from the day row, and also writes: the opening and closing totals are stored
// anew on the way. A call made while another is running returns at once.
void TKassza::LoadTillDay() {
    if (loading_) return;
    loading_ = true;
    // Lowers the flag on every way out, the early return and exceptions included; a flag left up
    // would make the window ignore typing and date changes from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{loading_};
    if (!locateDay()) {
        // Without a day there is nothing to count, open or close, so both tills and the remark
        // disappear. onAllOperatorsClicked later tells this state by the hidden main till radio.
        mainTillBox_->hide();
        changeTillBox_->hide();
        mainTillChoice_->hide();
        changeTillChoice_->hide();
        differenceButton_->setEnabled(false);
        openButton_->setEnabled(false);
        closeButton_->setEnabled(false);
        remarkLabel_->hide();
        remarkField_->hide();
        ui_->mainTakings->setText(QStringLiteral("0"));
        ui_->changeTakings->setText(QStringLiteral("0"));
        // Forgotten so that the next day found counts as a new one and has its discrepancy boxes
        // cleared.
        dayShown_ = QVariant();
        return;
    }
    db::Dataset& astat = tillDays();
    // A computed discrepancy belongs to the day it was computed for.
    if (astat.field(QStringLiteral("AZON")) != dayShown_) {
        ui_->mainDiscrepancy->clear();
        ui_->changeDiscrepancy->clear();
        dayShown_ = astat.field(QStringLiteral("AZON"));
    }
    mainTillChoice_->show();
    changeTillChoice_->show();
    const bool change = changeTillChosen();
    showTillBox(change, !allOperatorsBox_->isChecked());
    remarkLabel_->show();
    remarkField_->show();
    queryButton_->setEnabled(right(QStringLiteral("BitBtn2")));
    const bool past = firstDate_->date() < clock_.now().date();
    if (past) {
        differenceButton_->setEnabled(false);
        openButton_->setEnabled(false);
        closeButton_->setEnabled(false);
    } else {
        openButton_->setEnabled(true);
        closeButton_->setEnabled(true);
        differenceButton_->setEnabled(right(QStringLiteral("BitBtn4")));
    }
    const auto stored = [&](const char* column) {
        return PlainAmount(decimalField(astat, QString::fromLatin1(column)));
    };
    // Today's discrepancy is computed on request, while an earlier date shows the one stored with
    // the day, for the opening or the closing according to the column chosen.
    ui_->mainDiscrepancy->setVisible(!past);
    ui_->changeDiscrepancy->setVisible(!past);
    ui_->mainStoredDiscrepancy->setVisible(past);
    ui_->changeStoredDiscrepancy->setVisible(past);
    ui_->mainStoredDiscrepancy->setText(stored(mainOpeningColumn_->isChecked() ? "KASSZAHIANY" : "KASSZARHIANY"));
    ui_->changeStoredDiscrepancy->setText(
        stored(changeOpeningColumn_->isChecked() ? "KASSZAVNHIANY" : "KASSZAVZHIANY"));
    // Comes before the totals and amounts because it loads table_, the denominations they are
    // multiplied by.
    ShowDenominations();
    if (change)
        ShowChangeTill();
    else
        ShowMainTill();
    UpdateClosingTotals();
    UpdateOpeningTotals();
    // Takings are closing minus opening: a closing of 150000 after an opening of 20000 gives
    // 130000. The totals were stored just above, so both figures are current.
    ui_->mainTakings->setText(PlainAmount(decimalField(astat, QStringLiteral("KASSZAZARO")) -
                                          decimalField(astat, QStringLiteral("KASSZANYITO"))));
    ui_->changeTakings->setText(PlainAmount(decimalField(astat, QStringLiteral("KASSZAVZARO")) -
                                            decimalField(astat, QStringLiteral("KASSZAVNYITO"))));
    remarkField_->setText(astat.field(QStringLiteral("MEGJEGY")).toString());
    // Remembered as the view to return to when a refused count forbids moving to another date or
    // operator.
    loadedDate_ = firstDate_->date();
    loadedOperator_ = viewedOperator();
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s <= kTillSlots; ++s) {
            const QVariant v = astat.field(TillCountColumn(s, kCounts[c]));
            // The field now shows the stored count, so nothing is pending for it any more.
            typedDay_[c][s - 1] = QVariant();
            // A count never entered is null and shows as empty, which keeps it apart from a
            // counted 0.
            fields_[c][s - 1]->setText(v.isNull() ? QString() : QString::number(v.toLongLong()));
            showAmount(s, kCounts[c]);
        }
    showTotals();
}

// Everything is blanked and disabled first, then only the currency's own slots are filled. A
// currency with fewer denominations than the one before therefore leaves no old names behind.
void TKassza::ShowDenominations() {
    for (auto& labels : slotLabels_)
        for (QLabel* l : labels) l->clear();
    for (auto& column : fields_)
        for (QLineEdit* f : column) f->setEnabled(false);
    const db::Dataset& astat = tillDays();
    QVariant currency = astat.field(QStringLiteral("VALUTAAZON"));
    // A day with no currency of its own is read in the workstation's.
    if (currency.isNull()) currency = session_.settings().currencyKey();
    if (!data_.chooseCurrency(currency)) return;
    table_.load(data_.readDenominations());
    currencyLabel_->setText(data_.currencyShortName());
    for (int s = 1; s <= kTillSlots; ++s) {
        const Denomination& d = table_.slot(s);
        if (!d.present) continue;
        for (auto& labels : slotLabels_) {
            labels[s - 1]->setText(d.name);
            ui::setStyleSheetKept(labels[s - 1],
                                  d.active ? QStringLiteral("color: black") : QStringLiteral("color: silver"));
        }
        for (int c = 0; c < 4; ++c) {
            // A denomination no longer active keeps its name in silver and its field disabled, so
            // an old count can be seen but not changed.
            fields_[c][s - 1]->setEnabled(d.active);
            // The rule is set again because its caption names the denomination, which was not
            // known when the window was built.
            ui::setFieldRule(fields_[c][s - 1], kCountRule, countCaption(s, kCounts[c]));
        }
    }
}

// Fits one till's buttons and fields to its flags. Opening counts can be written until the till is
// opened, closing counts until it is closed, and only the column chosen by the radios is visible.
void TKassza::showTill(bool changeTill) {
    const db::Dataset& astat = tillDays();
    const TillColumns& columns = TillColumnsOf(changeTill);
    const TillFlags flags = TillFlagsOf(astat.field(columns.openingFlag), astat.field(columns.closingFlag));
    const bool closed = !TillCloseOffered(flags);
    const bool opened = !TillOpenOffered(flags);
    closeButton_->setEnabled(!closed);
    openButton_->setEnabled(!opened);
    // The main till's columns are 0 and 1, the change till's 2 and 3. With the change till's
    // closing column chosen, opening is 2 and only column 3 is shown.
    const int opening = changeTill ? 2 : 0;
    const bool showOpening = changeTill ? changeOpeningColumn_->isChecked() : mainOpeningColumn_->isChecked();
    for (int s = 0; s < kTillSlots; ++s) {
        for (int c : {opening, opening + 1}) {
            const bool writable = c == opening ? !opened : !closed;
            fields_[c][s]->setReadOnly(!writable);
            ui::setStyleSheetKept(
                fields_[c][s], writable ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
            const bool visible = (c == opening) == showOpening;
            fields_[c][s]->setVisible(visible);
            amounts_[c][s]->setVisible(visible);
        }
    }
    (changeTill ? ui_->changeOpenTotalLabel : ui_->mainOpenTotalLabel)->setVisible(showOpening);
    (changeTill ? ui_->changeOpenTotal : ui_->mainOpenTotal)->setVisible(showOpening);
    (changeTill ? ui_->changeCloseTotalLabel : ui_->mainCloseTotalLabel)->setVisible(!showOpening);
    (changeTill ? ui_->changeCloseTotal : ui_->mainCloseTotal)->setVisible(!showOpening);
}

void TKassza::ShowMainTill() { showTill(false); }
void TKassza::ShowChangeTill() { showTill(true); }

// Reckons the opening totals again from the stored counts and table_, so the day's denominations
// must be loaded before. UpdateClosingTotals does the same for the closing side.
void TKassza::UpdateOpeningTotals() {
    StoreTillDay(tillDays(), session_, [this](db::Dataset& row) { StoreTillTotals(row, true, table_); });
}

void TKassza::UpdateClosingTotals() {
    StoreTillDay(tillDays(), session_, [this](db::Dataset& row) { StoreTillTotals(row, false, table_); });
}

// Works from the stored count, not from the field's text, so it belongs after the count has been
// written to the row.
void TKassza::showAmount(int slot, TillCount count) {
    const db::Dataset& astat = tillDays();
    amounts_[int(count)][slot - 1]->setText(
        PlainAmount(SlotAmount(astat.field(TillCountColumn(slot, count)), table_.slot(slot))));
}

// Shows the totals as the row holds them; SetTillCount or the update methods must have written
// them first.
void TKassza::showTotals() {
    const db::Dataset& astat = tillDays();
    auto total = [&](TillCount c) { return PlainAmount(decimalField(astat, TillTotalColumn(c))); };
    ui_->mainOpenTotal->setText(total(TillCount::MainOpening));
    ui_->mainCloseTotal->setText(total(TillCount::MainClosing));
    ui_->changeOpenTotal->setText(total(TillCount::ChangeOpening));
    ui_->changeCloseTotal->setText(total(TillCount::ChangeClosing));
}

// Names a count in refusals: slot 3 of the main till's opening reads "Főkassza Nyitó, 3. címlet
// darab" until its denomination has a name. The values go into one arg() call, so a percent sign
// in a name is not taken for a placeholder.
QString TKassza::countCaption(int slot, TillCount count) const {
    const QString name =
        table_.slot(slot).name.isEmpty() ? QStringLiteral("%1. címlet").arg(slot) : table_.slot(slot).name;
    return QStringLiteral("%1 %2, %3 darab")
        .arg(isChange(count) ? QStringLiteral("Váltókassza") : QStringLiteral("Főkassza"),
             isOpening(count) ? QStringLiteral("Nyitó") : QStringLiteral("Záró"), name);
}

// The first keystroke notes the day the count is typed for, and later ones leave it alone. The
// count thus goes to that day even if the list has moved by the time it is stored.
void TKassza::countTyped(int slot, TillCount count) {
    if (loading_) return;
    QVariant& day = typedDay_[int(count)][slot - 1];
    if (day.isNull() && locateDay()) day = tillDays().field(QStringLiteral("AZON"));
}

// Stores one typed count on the day noted by countTyped. It returns false only when the field rule
// refuses the text; with nothing pending it returns true at once, and a database failure comes out
// as an exception.
bool TKassza::commitCount(int slot, TillCount count) {
    QVariant& day = typedDay_[int(count)][slot - 1];
    if (day.isNull()) return true;
    QLineEdit* field = countField(slot, count);
    const QString refusal = ui::fieldRefusal(field->text(), countCaption(slot, count), kCountRule);
    if (!refusal.isEmpty()) {
        // Kept for keepRefusedInView, which brings this till and column back into view.
        refusedCount_ = count;
        // While this scope lives, ui::refusalShowing() is meant to hold, so the editingFinished
        // fired by the message box does not start a second commit.
        const ui::RefusalScope refusing;
        ui::Messages::warning(refusal);
        field->setFocus();
        field->selectAll();
        return false;
    }
    const QString text = field->text().trimmed();
    // An emptied field is stored as null, not as 0, and so reads back as empty.
    const QVariant pieces = text.isEmpty() ? QVariant() : QVariant(text.toInt());
    db::Dataset& astat = tillDays();
    const QVariant key = day;
    if (astat.state() != db::Dataset::State::Browse) {
        // The row is being stored by another action: the count goes with it when it is its day.
        if (astat.field(QStringLiteral("AZON")) != key) return true;
        // Only set on the row here: storing again inside a store already under way would nest the
        // two. For another day's count the branch above returns with the count still pending.
        day = QVariant();
        SetTillCount(astat, slot, count, pieces, table_);
        return true;
    }
    // Cleared before the store, so a commit set off while it runs finds nothing left to do; key
    // still holds the day.
    day = QVariant();
    if (astat.field(QStringLiteral("AZON")) != key && !astat.locate(QStringLiteral("AZON"), key)) return true;
    try {
        StoreTillDay(astat, session_, [&](db::Dataset& row) { SetTillCount(row, slot, count, pieces, table_); });
    } catch (...) {
        // A count not stored is not shown as stored: the day as the database holds it.
        if (astat.state() == db::Dataset::State::Edit) astat.cancel();
        astat.reopenKeepPosition();
        // Clears the pending marks and refills the fields, after which the exception goes on to
        // the caller's guard.
        LoadTillDay();
        throw;
    }
    // What is stored is shown as it reads back ("007" as 7).
    const QVariant stored = astat.field(TillCountColumn(slot, count));
    const QString shown = stored.isNull() ? QString() : QString::number(stored.toLongLong());
    if (field->text() != shown) field->setText(shown);
    // The total is shown again along with the amount, since one count changes both.
    showAmount(slot, count);
    showTotals();
    return true;
}

// Stores all typed counts and says whether the caller may go on. An exception leaves committed
// false, so a failed store stops the action just as a refused text does.
bool TKassza::countsCommitted() {
    bool committed = false;
    ui::runGuarded([&] { committed = ui::PendingFields::commitTyped(tillDays()); });
    if (!committed) keepRefusedInView();
    return committed;
}

// Setting the radios from code emits no clicked, so their handlers do not run again. Those
// handlers return before touching the boxes, so the refused field's till is still the one on show.
void TKassza::keepRefusedInView() {
    // A choice the operator just clicked does not take the refused field out of sight.
    (isChange(refusedCount_) ? changeTillChoice_ : mainTillChoice_)->setChecked(true);
    QRadioButton* column = isChange(refusedCount_)
                               ? (isOpening(refusedCount_) ? changeOpeningColumn_ : changeClosingColumn_)
                               : (isOpening(refusedCount_) ? mainOpeningColumn_ : mainClosingColumn_);
    column->setChecked(true);
}

// The focus stays where it is when the next slot cannot take it, for example because its
// denomination is disabled or its column hidden.
void TKassza::moveOnEnter(int slot, TillCount count) {
    QLineEdit* next = countField(NextSlotOnEnter(slot), count);
    if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) next->setFocus();
}

// Makes Enter store a count and move to the next slot. The key is swallowed in every case, since
// Enter passed on to the dialog could press its default button.
bool TKassza::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == remarkField_) {
                // Enter in the remark moves on as if from slot 14 of the change till's closing; no
                // count is stored by it.
                moveOnEnter(14, TillCount::ChangeClosing);
                return true;
            }
            for (int c = 0; c < 4; ++c)
                for (int s = 1; s <= kTillSlots; ++s)
                    if (watched == fields_[c][s - 1]) {
                        bool written = false;
                        ui::runGuarded([&] { written = commitCount(s, kCounts[c]); });
                        // After a refusal or a failed store the focus does not move on, so the
                        // operator can correct the same field.
                        if (written) moveOnEnter(s, kCounts[c]);
                        return true;
                    }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Also sets the report figures back to "0", because they belong to the view being left. The
// previous closings fetched here are what an opening is compared with.
void TKassza::LoadLastClosingAmounts() {
    amountField_->setText(QStringLiteral("0"));
    quantityField_->setText(QStringLiteral("0"));
    data_.readPaymentModes();
    ReloadWorkstationPaymentMode(paymentModeList_, session_);
    const int unitKey = session_.unitKey();
    ui_->mainPrevious->setText(PreviousClosingAmount(dm_.connection(), unitKey, false));
    ui_->changePrevious->setText(PreviousClosingAmount(dm_.connection(), unitKey, true));
}

void TKassza::onQueryClicked() {
    queryButton_->setEnabled(false);
    ui::BusyCursor busy;
    // The button comes back when the handler ends, by an exception too, but only if the operator
    // has the right to it.
    struct Enable {
        TKassza* w;
        ~Enable() { w->queryButton_->setEnabled(w->right(QStringLiteral("BitBtn2"))); }
    } enable{this};
    const TillReportTotals t = RunTillReport(report_, period());
    // A discrepancy is reckoned against the cash lines alone: beside another report's machine
    // revenue it would be a figure of something not shown.
    ui_->mainDiscrepancy->clear();
    ui_->changeDiscrepancy->clear();
    // A report without an amount shows an empty box, not "0".
    amountField_->setText(t.amount ? PlainAmount(*t.amount) : QString());
    quantityField_->setText(t.quantity ? PlainAmount(*t.quantity) : QString());
    sizeReportColumns();
}

void TKassza::onDifferenceClicked() {
    if (countsCommitted()) computeDiscrepancy(true);
}

// Runs the cash report for the chosen till and sets its revenue against the stored opening and
// closing totals. Counts still being typed are not in those totals, so the callers commit them
// first. The grid is left showing this report in place of the previous one.
void TKassza::computeDiscrepancy(bool warnToEmpty) {
    differenceButton_->setEnabled(false);
    ui::BusyCursor busy;
    struct Enable {
        TKassza* w;
        ~Enable() { w->differenceButton_->setEnabled(w->right(QStringLiteral("BitBtn4"))); }
    } enable{this};
    // With no day the boxes keep their old contents; the button is still restored by the scope
    // above.
    if (!locateDay()) return;
    const bool change = changeTillChosen();
    const TillReportTotals t = RunDiscrepancyReport(report_, period(), change);
    sizeReportColumns();
    const db::Dataset& astat = tillDays();
    const TillDiscrepancy d = ComputeDiscrepancy(
        decimalField(astat, TillTotalColumn(change ? TillCount::ChangeOpening : TillCount::MainOpening)),
        decimalField(astat, TillTotalColumn(change ? TillCount::ChangeClosing : TillCount::MainClosing)), t);
    amountField_->setText(PlainAmount(d.machineRevenue));
    quantityField_->setText(PlainAmount(d.machineQuantity));
    (change ? ui_->changeDiscrepancy : ui_->mainDiscrepancy)->setText(PlainAmount(d.discrepancy));
    (change ? ui_->changeTakings : ui_->mainTakings)->setText(PlainAmount(d.takings));
    if (warnToEmpty) warnToEmptyTill();
}

// Always judges the main till, from its stored totals, even while the change till is shown. A
// limit that was never set counts as 0, and whether there is a warning at all hangs on the
// KASSZAUZENET flag being "T".
void TKassza::warnToEmptyTill() {
    const db::Dataset& astat = tillDays();
    const WorkstationSettings& settings = session_.settings();
    const db::Decimal mainTakings =
        decimalField(astat, QStringLiteral("KASSZAZARO")) - decimalField(astat, QStringLiteral("KASSZANYITO"));
    const QVariant limit = settings.value(QStringLiteral("KASSZAUZENETOSSZEG"));
    if (const auto warning = TillEmptyingWarning(
            settings.text(QStringLiteral("KASSZAUZENET")) == QLatin1String("T"),
            limit.isNull() || !limit.isValid() ? db::Decimal::fromInt(0) : limit.value<db::Decimal>(), mainTakings))
        ui::Messages::warning(*warning);
}

void TKassza::onDepositClicked() {
    ui::ButtonDisabler off(depositButton_);
    side_->openMainTillCash(QStringLiteral("+"));
}

void TKassza::onWithdrawalClicked() {
    ui::ButtonDisabler off(withdrawalButton_);
    side_->openMainTillCash(QStringLiteral("-"));
}

void TKassza::onProductsClicked() {
    ui::ButtonDisabler off(productsButton_);
    side_->openTillProducts(firstDate_->date(), lastDate_->date());
    data_.operators().fetchAll();
    data_.paymentModes().fetchAll();
    operatorList_->reload();
    ReloadWorkstationPaymentMode(paymentModeList_, session_);
}

void TKassza::onAllOperatorsClicked() {
    const bool all = allOperatorsBox_->isChecked();
    operatorList_->setEnabled(!all);
    // The main till is shown for a single operator only, with the main till chosen and a day
    // loaded. isHidden is asked of the radio because isVisible would also be false whenever the
    // window itself is not showing.
    mainTillBox_->setVisible(!all && !changeTillChosen() && !mainTillChoice_->isHidden());
}

void TKassza::onOperatorChosen() {
    // The picker has moved to the operator chosen; a count refused for the day shown keeps it.
    if (!countsCommitted()) {
        // Puts the picker back on the operator whose counts are in the fields.
        data_.operators().locate(QStringLiteral("AZON"), loadedOperator_);
        operatorList_->reload();
        return;
    }
    operatorList_->reload();
    LoadLastClosingAmounts();
    LoadTillDay();
}

void TKassza::onFirstDateChanged() {
    if (!countsCommitted()) {
        loading_ = true;
        // loading_ is up while the old date returns, so that this change does not run the handler
        // again.
        firstDate_->setDate(loadedDate_);
        loading_ = false;
        return;
    }
    loading_ = true;
    // The report's last day follows the first, so choosing a date first gives a one-day report;
    // the operator can widen it afterwards.
    lastDate_->setDate(firstDate_->date());
    loading_ = false;
    LoadTillDay();
}

void TKassza::onTillChoiceClicked() {
    // On a refusal keepRefusedInView has already set the radio back, so returning here leaves the
    // window as it was.
    if (!countsCommitted()) return;
    showTillBox(changeTillChosen());
    LoadTillDay();
}

void TKassza::onCountColumnClicked() {
    if (!countsCommitted()) return;
    LoadLastClosingAmounts();
    LoadTillDay();
}

// Checking a radio from code does not emit clicked, so its handler is called by hand. A column
// already chosen does nothing, which is why onOpenClicked loads the day itself in that case.
void TKassza::chooseCount(QRadioButton* column) {
    if (column->isChecked()) return;
    column->setChecked(true);
    onCountColumnClicked();
}

// Reads the current row, so locateDay must have succeeded before.
TillFlags TKassza::chosenTillFlags() const {
    const db::Dataset& astat = tillDays();
    const TillColumns& columns = TillColumnsOf(changeTillChosen());
    return TillFlagsOf(astat.field(columns.openingFlag), astat.field(columns.closingFlag));
}

// Stores one till's change in the day row and shows the row as read back. On failure the edit is
// cancelled, the day reloaded and the exception passed on, so the window never shows a state the
// database did not take.
void TKassza::writeTill(const std::function<void(db::Dataset& astat)>& set) {
    db::Dataset& astat = tillDays();
    const QVariant key = astat.field(QStringLiteral("AZON"));
    // Closing the list loses its position, so the day is found again by the key taken before the
    // write.
    const auto readAgain = [&] {
        astat.close();
        astat.open();
        astat.locate(QStringLiteral("AZON"), key);
    };
    try {
        StoreTillDay(astat, session_, set);
    } catch (...) {
        // What the database refused is not shown as stored.
        if (astat.state() == db::Dataset::State::Edit) astat.cancel();
        readAgain();
        LoadTillDay();
        throw;
    }
    readAgain();
    if (changeTillChosen())
        ShowChangeTill();
    else
        ShowMainTill();
}

// Used for the first opening and for opening again: both store the difference from the previous
// closing, the time and the flag given by the till step.
void TKassza::writeOpening(const QString& openingFlag, const db::Decimal& difference) {
    const bool change = changeTillChosen();
    const TillColumns& columns = TillColumnsOf(change);
    // No unit is stored as null, not as key 0.
    const QVariant unit = session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant();
    writeTill([&](db::Dataset& row) {
        row.setField(columns.openingDifference, QVariant::fromValue(difference));
        row.setField(columns.openedAt, clock_.now());
        row.setField(columns.openingFlag, openingFlag);
        // The main till's day belongs to the unit it was opened at; the change till's does not move it.
        if (!change) row.setField(QStringLiteral("EGYSEGAZON"), unit);
    });
}

// Opens the chosen till for today: it moves the window to today's opening column, checks the
// flags, compares the opening total with the previous closing and writes only after the operator
// agrees.
void TKassza::onOpenClicked() {
    if (!countsCommitted()) return;
    openButton_->setEnabled(false);
    setDatesToToday();
    const bool change = changeTillChosen();
    QRadioButton* opening = change ? changeOpeningColumn_ : mainOpeningColumn_;
    // The opening is today's: the day shown is read again even when "Nyitó" was chosen.
    if (opening->isChecked())
        LoadTillDay();
    else
        chooseCount(opening);
    if (!locateDay()) return;
    // The previous closings are read again right before the comparison, as another workstation may
    // have closed a till since they were shown.
    LoadLastClosingAmounts();
    const TillStep step = NextTillStep(chosenTillFlags(), TillAction::Open, TillCountSide::Opening);
    if (step.kind != TillStep::Write) {
        // Nothing to write in the till's present state; showing it again puts the buttons right.
        change ? ShowChangeTill() : ShowMainTill();
        return;
    }
    const db::Dataset& astat = tillDays();
    const TillColumns& columns = TillColumnsOf(change);
    QLineEdit* previousBox = change ? ui_->changePrevious : ui_->mainPrevious;
    const db::Decimal total = decimalField(astat, columns.openingTotal);
    const db::Decimal previous = boxAmount(previousBox);
    // An opening of 20000 after a closing of 18500 warns of a difference of 1500. The warning does
    // not stop the opening; the same difference is stored with it.
    if (PlainAmount(total) != previousBox->text())
        ui::Messages::warning((change ? QStringLiteral("A váltókassza előző záró és a mostani nyitó közötti eltérés:")
                                      : QStringLiteral("A főkassza előző záró és a mostani nyitó közötti eltérés:")) +
                              PlainAmount(total - previous) + QStringLiteral(" !"));
    if (!ui::Messages::question(QStringLiteral("Valóban kasszát nyit?\nKassza nyitás után a nyitókasszában lévő "
                                               "bankjegyek darabszámai nem változtathatóak !"))) {
        openButton_->setEnabled(true);
        return;
    }
    ui::BusyCursor busy;
    writeOpening(step.flags.opening, total - previous);
}

// Closes the chosen till: it turns to the closing column, checks that the till may be closed,
// shows the discrepancy, asks, and stores it with the time and the flag. The button is disabled
// first and given back when the operator declines or the till was never opened.
void TKassza::onCloseClicked() {
    if (!countsCommitted()) return;
    closeButton_->setEnabled(false);
    const bool change = changeTillChosen();
    chooseCount(change ? changeClosingColumn_ : mainClosingColumn_);
    if (!locateDay()) return;
    const TillStep step = NextTillStep(chosenTillFlags(), TillAction::Close, TillCountSide::Closing);
    // This till needs no closing in its present state, so only its controls are brought up to
    // date.
    if (step.kind == TillStep::Nothing) {
        change ? ShowChangeTill() : ShowMainTill();
        return;
    }
    if (step.kind == TillStep::NotOpened) {
        ui::Messages::warning(change ? QStringLiteral("A Váltókassza még nincs nyitva !")
                                     : QStringLiteral("A Főkassza még nincs nyitva !"));
        closeButton_->setEnabled(true);
        return;
    }
    // The question is asked over the discrepancy as it stands now, the one the closing stores.
    computeDiscrepancy(false);
    if (!ui::Messages::question(QStringLiteral("Valóban kasszát zár?\nCsak nyitott kasszát lehet zárni és kassza zárás "
                                               "után a zárókasszában lévő bankjegyek darabszámai nem "
                                               "változtathatóak és a programba sem léphet vissza !"))) {
        closeButton_->setEnabled(true);
        return;
    }
    {
        // The report runs a second time because sales may have been made while the question was
        // open.
        ui::BusyCursor busy;
        // The discrepancy stored is the one of the cash lines at this moment.
        onDifferenceClicked();
        const TillColumns& columns = TillColumnsOf(change);
        const db::Decimal discrepancy = boxAmount(change ? ui_->changeDiscrepancy : ui_->mainDiscrepancy);
        writeTill([&](db::Dataset& row) {
            row.setField(columns.closedAt, clock_.now());
            row.setField(columns.closingFlag, step.flags.closing);
            row.setField(columns.closingDifference, QVariant::fromValue(discrepancy));
        });
    }
    // Mailing starts after the closing is stored, so the closing stands whatever becomes of the
    // mail.
    if (session_.settings().flag(QStringLiteral("EMAILKULDES"))) onMailClicked();
}

// Opens a finished count again for correction, the opening or the closing one according to the
// column chosen. It does nothing when the chosen till's box is hidden or the till's flags allow no
// reopening.
void TKassza::onAgainClicked() {
    if (!countsCommitted()) return;
    ui::ButtonDisabler off(againButton_);
    const bool change = changeTillChosen();
    if (change ? changeTillBox_->isHidden() : mainTillBox_->isHidden()) return;
    if (!locateDay()) return;
    const bool openingChosen = change ? changeOpeningColumn_->isChecked() : mainOpeningColumn_->isChecked();
    const TillStep step = NextTillStep(chosenTillFlags(), TillAction::Reopen,
                                       openingChosen ? TillCountSide::Opening : TillCountSide::Closing);
    if (step.kind != TillStep::Write) return;
    const TillColumns& columns = TillColumnsOf(change);
    if (openingChosen) {
        if (!ui::Messages::question(QStringLiteral("Valóban újra nyitja a nyitó kasszát ?"))) return;
        ui::BusyCursor busy;
        const db::Decimal total = decimalField(tillDays(), columns.openingTotal);
        // The difference is reckoned anew from the current opening total, as at the first opening.
        writeOpening(step.flags.opening, total - boxAmount(change ? ui_->changePrevious : ui_->mainPrevious));
        return;
    }
    if (!ui::Messages::question(QStringLiteral("Valóban újra nyitja a zaró kasszát?"))) return;
    ui::BusyCursor busy;
    QLineEdit* box = change ? ui_->changeDiscrepancy : ui_->mainDiscrepancy;
    // Without a discrepancy computed for this day the stored one stays.
    const std::optional<db::Decimal> discrepancy =
        box->text().trimmed().isEmpty() ? std::nullopt : std::optional(boxAmount(box));
    writeTill([&](db::Dataset& row) {
        row.setField(columns.closedAt, clock_.now());
        row.setField(columns.closingFlag, step.flags.closing);
        if (discrepancy) row.setField(columns.closingDifference, QVariant::fromValue(*discrepancy));
    });
}

void TKassza::onMailClicked() {
    if (!countsCommitted()) return;
    // Required fields left empty stop the mailing before the report is prepared.
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::ButtonDisabler off(mailButton_);
    mail_->mailTillReport();
}

// QDialog calls reject() on Escape, so sending it through the exit handler keeps Escape from going
// round the gate. The window is really ended by done().
void TKassza::reject() { onExitClicked(); }

void TKassza::closeEvent(QCloseEvent* event) {
    // The operator's own closing goes through the gate; the program's ending closes it outright.
    if (!event->spontaneous()) return QDialog::closeEvent(event);
    // Ignored at first so that Qt keeps the window open; if the gate lets the operator go,
    // onExitClicked ends it.
    event->ignore();
    onExitClicked();
}

void TKassza::onExitClicked() {
    // A count the window refuses keeps the operator here with the refusal said.
    if (!countsCommitted()) return;
    bool left = false;
    // Three outcomes are told apart: an exception puts the lists back and stays, false stays
    // because the gate or a required field said so, and only true closes the window as accepted.
    if (!ui::runGuarded([&] { left = leave(); })) {
        // However it failed, an operator under till control does not get past the window.
        ui::runGuarded([this] { restoreAfterFailedLeave(); });
        return;
    }
    if (left) done(QDialog::Accepted);
}

// Decides whether the operator may go on into the program. It first brings the window back to
// today and to the operator on duty, because the gate judges that operator's own day and not the
// one last viewed. Only the Enter outcome returns true.
bool TKassza::leave() {
    setWindowTitle(designCaption_);
    exitRequested_ = false;
    setDatesToToday();
    db::Dataset& operators = data_.operators();
    if (!operatorAtShow_.isNull()) operators.locate(QStringLiteral("AZON"), operatorAtShow_);
    operatorList_->reload();
    // "Eltérés" as leaving runs it: its warning to empty the till is given at once; its report
    // (the slowest thing the window does on a busy day) only where its figures stay in sight.
    const QVariant dayShownBefore = dayShown_;
    const bool countsStored = countsCommitted();
    if (countsStored && locateDay()) warnToEmptyTill();
    LoadTillDay();
    // Located again so that the flags below are read from today's row; with no such day the gate
    // gets empty flags and is told so.
    const bool dayFound = locateDay();
    const db::Dataset& astat = tillDays();
    // The gate looks at the main till alone; the change till's state has no say in leaving.
    const TillColumns& main = TillColumnsOf(false);
    const TillGateOutcome gate = DecideTillGate(
        session_.settings().value(QStringLiteral("KASSZAELLENOR")), operators.field(QStringLiteral("KASSZAELLENOR")),
        dayFound, dayFound ? TillFlagsOf(astat.field(main.openingFlag), astat.field(main.closingFlag)) : TillFlags{});
    if (countsStored && dayFound && (gate != TillGateOutcome::Enter || !ui::CheckRequiredEdits(this, true))) {
        computeDiscrepancy(false);
        // Today's day loaded in place of another one shows no discrepancy, as ever.
        if (dayShown_ != dayShownBefore) {
            ui_->mainDiscrepancy->clear();
            ui_->changeDiscrepancy->clear();
        }
    }
    if (!ui::CheckRequiredEdits(this, false)) return false;
    switch (gate) {
    case TillGateOutcome::Enter: {
        ui::BusyCursor busy;
        // The window closes without the report: a discrepancy left in it would stand beside no
        // report when the window is shown again.
        ui_->mainDiscrepancy->clear();
        ui_->changeDiscrepancy->clear();
        db::Dataset& days = tillDays();
        db::ActionGuard action(dm_.connection());
        // A row still being edited is stored with nothing further set, so changes already made to
        // it are not lost when the window closes.
        if (days.state() == db::Dataset::State::Edit) StoreTillDay(days, session_, [](db::Dataset&) {});
        action.commit();
        report_.close();
        // The list goes back to the day the session had at showing, since leave() has moved it in
        // the meantime.
        if (!dayAtShow_.isNull()) days.locate(QStringLiteral("AZON"), dayAtShow_);
        return true;
    }
    case TillGateOutcome::MainTillClosed:
        ui::Messages::warning(QStringLiteral("Mivel a főkassza zárva van, ezért nem léphetsz be a főprogramba !"));
        endProgram();
        return false;
    case TillGateOutcome::MainTillNotOpened:
        ui::Messages::warning(QStringLiteral("Csak kassza nyitás után léphetsz be a főprogramba !"));
        // Answering no keeps the operator in the till window, where the till can still be opened.
        if (ui::Messages::question(QStringLiteral("Kilépsz a programból ?"))) endProgram();
        return false;
    }
    return false;
}

void TKassza::endProgram() {
    // Cleared at the start of each leave(), so it tells whether the latest attempt to leave asked
    // for the program's end.
    exitRequested_ = true;
    // The main window's exit ends this window with the program; an exit that does not
    // complete leaves the operator here, not in the front desk.
    if (exit_->runProgramExit()) done(QDialog::Rejected);
}

// Brings the lists back to a usable state after a failure: a half-made edit is cancelled, closed
// lists are opened, and both return to the rows noted at showing. Without it the window would go
// on working from whatever row the failure left.
void TKassza::restoreAfterFailedLeave() {
    db::Dataset& days = tillDays();
    if (days.state() != db::Dataset::State::Browse && days.isOpen()) days.cancel();
    if (!days.isOpen()) days.open();
    db::Dataset& operators = data_.operators();
    if (!operators.isOpen()) data_.readOperators();
    if (!operatorAtShow_.isNull()) operators.locate(QStringLiteral("AZON"), operatorAtShow_);
    if (!dayAtShow_.isNull()) days.locate(QStringLiteral("AZON"), dayAtShow_);
}

// Empty in the same cases where viewedOperator gives 0.
QString TKassza::viewedOperatorName() const {
    const db::Dataset& operators = data_.operators();
    return operators.isOpen() && operators.currentIndex() >= 0 ? operators.field(QStringLiteral("NEV")).toString()
                                                               : QString();
}

// Gathers what the printed report shows beside its lines. The opening and closing totals come from
// the day row, the other figures from the controls, so the report must have been run before this
// is called.
TillPrintFigures TKassza::printFigures() {
    TillPrintFigures f;
    f.unitName = session_.unitName();
    f.paymentModeName = paymentModeList_->currentText();
    f.viewedOperator = viewedOperatorName();
    f.allOperators = allOperatorsBox_->isChecked();
    f.from = firstDate_->date();
    f.to = lastDate_->date();
    f.machineRevenue = amountField_->text();
    f.machineQuantity = quantityField_->text();
    f.mainTillShown = !mainTillBox_->isHidden();
    // Without a day the totals keep their initial values and the report can still be printed.
    if (locateDay()) {
        const db::Dataset& astat = tillDays();
        f.mainOpening = decimalField(astat, QStringLiteral("KASSZANYITO"));
        f.mainClosing = decimalField(astat, QStringLiteral("KASSZAZARO"));
        f.mainDiscrepancy = decimalField(astat, QStringLiteral("KASSZARHIANY"));
        f.mainTill.openingTotal = f.mainOpening;
        f.mainTill.closingTotal = f.mainClosing;
        f.changeTill.openingTotal = decimalField(astat, QStringLiteral("KASSZAVNYITO"));
        f.changeTill.closingTotal = decimalField(astat, QStringLiteral("KASSZAVZARO"));
    }
    f.mainTill.discrepancy = ui_->mainDiscrepancy->text();
    f.mainTill.takings = ui_->mainTakings->text();
    f.changeTill.discrepancy = ui_->changeDiscrepancy->text();
    f.changeTill.takings = ui_->changeTakings->text();
    for (int s = 1; s <= kTillSlots; ++s) {
        f.slotNames[s - 1] = table_.slot(s).name;
        // An empty count field prints as 0, because toInt() of an empty text is 0.
        f.mainTill.openingCounts[s - 1] = countField(s, TillCount::MainOpening)->text().toInt();
        f.mainTill.closingCounts[s - 1] = countField(s, TillCount::MainClosing)->text().toInt();
        f.changeTill.openingCounts[s - 1] = countField(s, TillCount::ChangeOpening)->text().toInt();
        f.changeTill.closingCounts[s - 1] = countField(s, TillCount::ChangeClosing)->text().toInt();
    }
    return f;
}

// Stores the counts, runs the report for the chosen period and then lays out the roll. A refused
// count is thrown as FieldRefused, since the caller expects a report and there is none to return.
report::PreparedReport TKassza::prepareRoll(TillRoll roll) {
    if (!countsCommitted()) throw ui::FieldRefused();
    onQueryClicked();
    DatasetSource rows(QStringLiteral("frxDBKassza"), report_);
    return prepareTillRoll(roll, printFigures(), rows, CurrentSellerRow(dm_, session_.unitKey()), clock_.now());
}

// The A4 form follows the same steps as the roll but takes no seller row.
report::PreparedReport TKassza::prepareA4() {
    if (!countsCommitted()) throw ui::FieldRefused();
    onQueryClicked();
    DatasetSource rows(QStringLiteral("frxDBKassza"), report_);
    return prepareTillA4(printFigures(), rows, clock_.now());
}

// Both roll widths go to the workstation's receipt printer, the A4 report to its A4 printer.
void TKassza::onRoll80Clicked() { print_(prepareRoll(TillRoll::Mm80), session_.settings().receiptPrinter()); }

void TKassza::onRoll56Clicked() { print_(prepareRoll(TillRoll::Mm56), session_.settings().receiptPrinter()); }

void TKassza::onA4Clicked() { print_(prepareA4(), session_.settings().a4Printer()); }

// Mails the same 80 mm roll that the print button prepares, so counts are stored and the report
// run afresh before sending. When preparing fails, prepared stays empty and is still handed on
// together with the job.
void TillReportMailer::mailTillReport() {
    ui::BusyCursor busy;
    std::optional<report::PreparedReport> prepared;
    try {
        prepared = till_.prepareRoll(TillRoll::Mm80);
    } catch (const std::exception&) {
        // Told by the mailing: without a report nothing is sent.
    }
    // The sender is the seller of the till's unit, while the server settings belong to the
    // workstation.
    const QVariantMap seller = CurrentSellerRow(dm_, till_.unit());
    TillMailJob job;
    job.smtp = WorkstationSmtp(dm_.connection(), till_.workstation());
    job.senderAddress = seller.value(QStringLiteral("EMAIL")).toString();
    job.senderName = seller.value(QStringLiteral("NEV")).toString();
    job.operatorName = till_.viewedOperatorName();
    job.recipients = TillMailRecipients(dm_.connection());
    // The outcome is kept in last_.
    last_ = MailTillReport(prepared, job, send_);
}

}  // namespace kelvora
