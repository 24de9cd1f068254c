#pragma once
// TKassza "Kassza": one operator's till day (main and change till, each counted by
// denomination when opened and when closed), the till report of the chosen period with
// the workstation's filters, the discrepancy of the chosen till against its cash lines,
// opening, closing and taking back a till, and the till gate on leaving.
#include "core/CashdeskRoles.h"
#include "core/MainWindowRoles.h"
#include "core/TillReport.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/TillCounts.h"
#include "frontdesk/cashdesk/TillMail.h"
#include "frontdesk/cashdesk/TillPrint.h"
#include "frontdesk/cashdesk/TillStates.h"
#include "frontdesk/cashdesk/TillWindowData.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QDateEdit;
class QGroupBox;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

class QLabel;
class QLineEdit;
class QRadioButton;

namespace db {
class DataModule;
}

namespace Ui {
class Kassza;
}

namespace kelvora {

class Session;

// The windows the till window's buttons open.
class TillSideWindows {
public:
    virtual ~TillSideWindows() = default;
    // "Betét" ("+") and "Kivét" ("-"): the cash in/out dialog for the main till.
    virtual void openMainTillCash(const QString& sign) = 0;
    // "Termék": the product sales of the till period (TKasszakaja), its first and last day.
    virtual void openTillProducts(const QDate& first, const QDate& last) = 0;
};

class TKassza : public QDialog, public TillWindow {
    Q_OBJECT
public:
    using ComponentRight = std::function<bool(const QString& component)>;
    // `session`: the front desk's business unit, whose till closings the window reads and whose
    // day an opened main till belongs to, the workstation's settings (the report's switches are
    // stored through it) and the operator's till day, read again after the window changed it.
    TKassza(db::DataModule& dm, Session& session, std::unique_ptr<TillSideWindows> side, ComponentRight right = {},
            const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKassza() override;

    // The closing report's mailing ("E-mail") and the main window's exit, connected by the program.
    void setReportMail(TillReportMail* mail) { mail_ = mail; }
    void setProgramExit(ProgramExit* exit) { exit_ = exit; }
    // Where the printed reports go: the preview, from which the operator prints.
    using PrintOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
    void setPrintOutput(PrintOutput output) { print_ = std::move(output); }

    // What the printed reports show, from the window's boxes and the till day.
    TillPrintFigures printFigures();
    // The report after a fresh "Lekérdez": the roll (80 or 56 mm) or A4.
    report::PreparedReport prepareRoll(TillRoll roll);
    report::PreparedReport prepareA4();
    QString viewedOperatorName() const;
    TillReportMail& reportMail() const { return *mail_; }
    ProgramExit* programExit() const { return exit_.get(); }

    // TillWindow
    void showTill() override;
    bool ExitRequested() const override { return exitRequested_; }

    // Set up for the logged-in operator and today, as when shown.
    void FormShow();

    void LoadTillDay();
    void ShowDenominations();
    void ShowMainTill();
    void ShowChangeTill();
    void UpdateOpeningTotals();
    void UpdateClosingTotals();
    void LoadLastClosingAmounts();

    void onExitClicked();        // "Kilépés": leave through the till gate
    void onQueryClicked();       // "Lekérdez"
    void onDifferenceClicked();  // "Eltérés"
    // The chosen till's discrepancy on its cash lines; the emptying warning only when asked.
    void computeDiscrepancy(bool warnToEmpty);
    // "A kasszában … üríteni kell a kasszát!" when the main till of the day shown holds more than
    // the workstation's threshold.
    void warnToEmptyTill();
    void onOpenClicked();        // "Nyitás"
    void onCloseClicked();       // "Zárás"
    void onAgainClicked();       // "Újra"
    void onMailClicked();        // "E-mail"
    void onRoll80Clicked();      // "Blokk 80"
    void onRoll56Clicked();      // "Blokk 56"
    void onA4Clicked();          // "A4"
    void onDepositClicked();     // "Betét"
    void onWithdrawalClicked();  // "Kivét"
    void onProductsClicked();    // "Termék"
    void onAllOperatorsClicked();
    void onOperatorChosen();      // the operator chosen
    void onFirstDateChanged();    // the first date chosen
    void onTillChoiceClicked();   // "Főkassza" / "Váltókassza"
    void onCountColumnClicked();  // "Nyitó" / "Záró" of either till

    QLineEdit* countField(int slot, TillCount count) const { return fields_[int(count)][slot - 1]; }
    QLabel* amountLabel(int slot, TillCount count) const { return amounts_[int(count)][slot - 1]; }
    const TillDenominations& denominations() const { return table_; }
    db::Dataset& report() { return report_; }
    // The till days, the window's own list, standing on the day shown.
    db::Dataset& tillDays() const;
    // IBINI.AZON of the workstation the reports are made for.
    int workstation() const;
    // The business unit whose seller the reports and the mail name.
    int unit() const;
    bool changeTillChosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the window's close leave through "Kilépés" like the button.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTill(bool changeTill);
    // The box of the till in view; the other is hidden first, so the window never makes room for both.
    void showTillBox(bool changeTill, bool mainAllowed = true);
    void sizeReportColumns();
    // A count is written when its field is left, on Enter, or before the window acts on the
    // day; typing writes nothing, so a refused text is never stored, not even its digits.
    void countTyped(int slot, TillCount count);
    // Writes the typed count into the day it was typed for; false after saying why it refuses.
    bool commitCount(int slot, TillCount count);
    // Every typed count written; false when one was refused (said, the focus on it) or failed.
    bool countsCommitted();
    // After a refusal the till and column of the refused field stay chosen.
    void keepRefusedInView();
    QString countCaption(int slot, TillCount count) const;
    void moveOnEnter(int slot, TillCount count);
    void showAmount(int slot, TillCount count);
    void showTotals();
    void setDatesToToday();
    void chooseCount(QRadioButton* column);
    // Stores the chosen till's fields, reads the day again and shows the till.
    void writeTill(const std::function<void(db::Dataset& astat)>& set);
    // The chosen till's opening flag, its difference to the previous closing and the time.
    void writeOpening(const QString& openingFlag, const db::Decimal& difference);
    TillFlags chosenTillFlags() const;
    TillPeriod period() const;
    bool right(const QString& component) const { return !right_ || right_(component); }
    bool locateDay();
    int viewedOperator() const;
    bool leave();
    void endProgram();
    void restoreAfterFailedLeave();

    db::DataModule& dm_;
    Session& session_;
    mutable TillWindowData data_;
    std::unique_ptr<Ui::Kassza> ui_;
    QPushButton* exitButton_;
    QPushButton* queryButton_;
    QPushButton* roll80Button_;
    QPushButton* differenceButton_;
    QPushButton* openButton_;
    QPushButton* closeButton_;
    QPushButton* a4Button_;
    QPushButton* againButton_;
    QPushButton* mailButton_;
    QPushButton* roll56Button_;
    QPushButton* depositButton_;
    QPushButton* withdrawalButton_;
    QPushButton* productsButton_;
    QLineEdit* remarkField_;
    ui::TAutosizeDBGrid* reportGrid_;
    ui::DBLookupComboBox* operatorList_;
    ui::DBLookupComboBox* paymentModeList_;
    QDateEdit* firstDate_;
    QDateEdit* lastDate_;
    QLineEdit* amountField_;
    QLineEdit* quantityField_;
    QGroupBox* mainTillBox_;
    QGroupBox* changeTillBox_;
    QLabel* remarkLabel_;
    QLabel* currencyLabel_;
    ui::TMyDBCheckBox* allOperatorsBox_;
    QRadioButton* mainOpeningColumn_;
    QRadioButton* mainClosingColumn_;
    QRadioButton* mainTillChoice_;
    QRadioButton* changeTillChoice_;
    QRadioButton* changeOpeningColumn_;
    QRadioButton* changeClosingColumn_;
    std::unique_ptr<TillSideWindows> side_;
    ComponentRight right_;
    const Clock& clock_;
    TillReportMail* mail_;
    ui::Wired<ProgramExit> exit_{"Kassza.exit_"};
    PrintOutput print_;
    db::Dataset report_;
    TillDenominations table_;
    std::array<std::array<QLineEdit*, kTillSlots>, 4> fields_{};
    std::array<std::array<QLabel*, kTillSlots>, 4> amounts_{};
    std::array<std::array<QLabel*, kTillSlots>, 2> slotLabels_{};
    // Per count field: the till day (ASTAT.AZON) its typed text belongs to, null when nothing is typed.
    std::array<std::array<QVariant, kTillSlots>, 4> typedDay_{};
    TillCount refusedCount_ = TillCount::MainOpening;
    QDate loadedDate_;
    QVariant loadedOperator_;
    QString designCaption_;
    QVariant operatorAtShow_;
    QVariant dayAtShow_;
    QVariant dayShown_;  // the till day the computed discrepancies belong to
    bool loading_ = false;
    bool exitRequested_ = false;
};

// The closing report by e-mail: the 80 mm report of the till window's current choices as
// "Kassza.pdf", through the workstation's SMTP account, to the till's addresses.
class TillReportMailer final : public TillReportMail {
public:
    TillReportMailer(TKassza& till, db::DataModule& dm, MailSender send = SendMail)
        : till_(till), dm_(dm), send_(std::move(send)) {}
    void mailTillReport() override;
    const TillMailOutcome& lastOutcome() const { return last_; }

private:
    TKassza& till_;
    db::DataModule& dm_;
    MailSender send_;
    TillMailOutcome last_;
};

}  // namespace kelvora
