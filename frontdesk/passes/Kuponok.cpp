/*
 * Lists coupons for one sold pass, one removed pass or all of them, and lets the operator issue,
 * delete, revalidate, look up and search them. Each show method sets up the window through
 * LoadCoupons, which stores the kind and the coupon limit, picks the list and fills the header,
 * and then runs it with exec(); showing it triggers FormShow. The button handlers work on the
 * current row of the coupon list, and issuing also on the current sold pass. Issue and validity
 * changes are left to the dialogs handed in through setDialogs, while the grid's delegate colours
 * rows by the window's clock.
 */
#include "frontdesk/passes/Kuponok.h"

#include "ui_Kuponok.h"

#include "core/DialogParts.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponData.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// A closed list, no current row and an unknown field all give a null value. Callers build on that:
// null converts to 0 with toInt() and to an invalid date with toDate().
QVariant currentField(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

// Used coupons aqua, valid ones blue, the others silver; the first and last valid day on
// yellow while today lies outside them.
class CouponDelegate : public ui::GridCellDelegate {
public:
    // The clock pointer is held by reference, so a clock given to setClock after the window was
    // built also governs the colours.
    CouponDelegate(QObject* parent, const Clock*& clock) : ui::GridCellDelegate(parent), clock_(clock) {}

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        if (selected) return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const db::Dataset* d = dataset(index);
        if (!d) return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const int r = index.row();
        // A BTORZSAZON2 other than 0 marks the coupon as used. Columns missing from the dataset
        // arrive as null, thus as not active, without dates and unused.
        switch (StateOfCoupon(at(d, r, "AKTIV").toString() == QLatin1String("T"), at(d, r, "ERVDATUMTOL").toDate(),
                              at(d, r, "ERVDATUMIG").toDate(), at(d, r, "BTORZSAZON2").toInt() != 0,
                              clock_->now().date())) {
        case CouponState::Used: return QColor(0, 255, 255);
        case CouponState::Valid: return QColor(Qt::blue);
        case CouponState::Invalid: break;
        }
        return ui::kSilver;
    }
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        const db::Dataset* d = dataset(index);
        if (d) {
            // dataset() returned non-null only because its qobject_cast on this same model
            // succeeded, so the unchecked cast holds.
            const auto* model = static_cast<const ui::DatasetModel*>(index.model());
            const QString field = model->columnField(index.column());
            const QDate today = clock_->now().date();
            const int r = index.row();
            // The limit days themselves count as inside. With validity from the 12th to the 20th,
            // the start cell is yellow up to the 11th and the end cell from the 21st.
            if (field == QLatin1String("ERVDATUMTOL") && today < at(d, r, "ERVDATUMTOL").toDate())
                return QColor(Qt::yellow);
            if (field == QLatin1String("ERVDATUMIG") && today > at(d, r, "ERVDATUMIG").toDate())
                return QColor(Qt::yellow);
        }
        return ui::GridCellDelegate::cellBackground(index, option, selected);
    }

private:
    static const db::Dataset* dataset(const QModelIndex& index) {
        const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
        return model ? model->dataset() : nullptr;
    }
    // Looks the field up in the dataset, not among the grid columns, because AKTIV and BTORZSAZON2
    // are not shown. It reads by row number, so painting does not depend on the current row.
    static QVariant at(const db::Dataset* d, int row, const char* field) {
        const int column = d->fieldIndex(QString::fromLatin1(field));
        return column < 0 ? QVariant() : d->value(row, column);
    }
    const Clock*& clock_;
};

}  // namespace

TKuponok::TKuponok(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(std::make_unique<CouponData>(dm)),
      ui_(std::make_unique<Ui::Kuponok>()) {
    // Must run before the designed() lookups, which search for the widgets it creates.
    ui_->setupUi(this);
    memberNameEdit_ = designed<QLineEdit>(this, "Edit1");
    passTypeEdit_ = designed<QLineEdit>(this, "Edit2");
    issueButton_ = designed<QPushButton>(this, "BitBtn2");
    removeButton_ = designed<QPushButton>(this, "BitBtn3");
    redemptionButton_ = designed<QPushButton>(this, "BitBtn4");
    validityDownButton_ = designed<QPushButton>(this, "BitBtn5");
    validityUpButton_ = designed<QPushButton>(this, "BitBtn6");
    maxCouponsEdit_ = designed<QLineEdit>(this, "Edit3");
    validDaysEdit_ = designed<QLineEdit>(this, "Edit4");
    couponSearchEdit_ = designed<QLineEdit>(this, "Edit5");
    searchButton_ = designed<QPushButton>(this, "BitBtn7");
    couponsGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    setObjectName(QStringLiteral("Kuponok"));
    couponsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    couponsGrid_->setItemDelegate(new CouponDelegate(couponsGrid_, clock_));
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { accept(); });
    ui::on(issueButton_, &QPushButton::clicked, this, [this] { onIssueClicked(); });
    ui::on(removeButton_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
    ui::on(redemptionButton_, &QPushButton::clicked, this, [this] { onRedemptionClicked(); });
    ui::on(validityDownButton_, &QPushButton::clicked, this, [this] { onValidityDownClicked(); });
    ui::on(validityUpButton_, &QPushButton::clicked, this, [this] { onValidityUpClicked(); });
    ui::on(searchButton_, &QPushButton::clicked, this, [this] { onSearchClicked(); });
    // Enter in the search field searches.
    ui::on(couponSearchEdit_, &QLineEdit::returnPressed, this, [this] { onSearchClicked(); });
    resize(900, 480);
    CentreOnScreen(this);
}

TKuponok::~TKuponok() = default;

db::Dataset& TKuponok::coupons() { return data_->coupons(); }

void TKuponok::showHeader(const QVariant& member, const QVariant& passType) {
    const auto [memberName, passTypeName] = data_->namesOf(member, passType);
    memberNameEdit_->setText(memberName);
    passTypeEdit_->setText(passTypeName);
}

// Kind 1 follows the current sold pass, kind 2 the number in removedPass_, and any other value
// lists every coupon with no member or pass type passed to the header. The kind and limit are
// stored because onIssueClicked checks them later.
void TKuponok::LoadCoupons(int kind, int maxCoupons, const QString& mayAdd, const QString& startFlag,
                           int validityDays) {
    kind_ = kind;
    maxCoupons_ = maxCoupons;
    db::Dataset& list = kind == 1   ? data_->couponsOfSelectedPass()
                        : kind == 2 ? data_->couponsOfRemovedPass(removedPass_)
                                    : data_->allCoupons();
    if (kind == 1) {
        db::Dataset& passes = data_->soldPasses();
        showHeader(currentField(passes, QStringLiteral("TAGOKAZON")),
                   currentField(passes, QStringLiteral("BERLETEKAZON")));
    } else if (kind == 2) {
        const auto [member, type] = data_->ownerOfRemovedPass(removedPass_);
        showHeader(member, type);
    } else {
        showHeader({}, {});
    }
    list.open();
    couponsGrid_->setDataset(&list);
    couponsGrid_->datasetModel()->setColumns({"AZON", "ERVDATUMTOL", "ERVDATUMIG", "NEV", "DATUM", "BERLETKEDVSZ",
                                              "NAPIJEGYKEDVSZ", "KAJAKEDVSZ", "MEGJEGY"},
                                             {"SORSZÁM", "ÉRVÉNYESTÓL", "ÉRVÉNYESIG", "KIADTA", "KIADÁS DÁTUM",
                                              "BÉRLET KEDV.", "NAPIJEGY KEDV.", "TERMÉK KEDV.", "MEGJEGYZÉS"});
    maxCouponsEdit_->setText(QString::number(maxCoupons));
    validDaysEdit_->setText(QString::number(validityDays));
    // The issue dialog is optional at this point: without it the list is still loaded.
    if (issue_) issue_->SetValidityWindow(validityDays, startFlag);
    // Only the exact text "T" enables the button.
    issueButton_->setEnabled(mayAdd == QLatin1String("T"));
}

// Without a selected pass the window does not open. A pass type with no coupon rule still shows
// its coupons, but with a limit of 0 and the issue button off.
void TKuponok::showPassCoupons() {
    const QVariant type = currentField(data_->soldPasses(), QStringLiteral("BERLETEKAZON"));
    if (type.isNull()) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    if (const auto rule = data_->couponRuleOf(type)) {
        LoadCoupons(1, rule->most, QStringLiteral("T"), rule->startFlag, rule->days);
    } else {
        ui::Messages::info(kNoCouponRuleMessage);
        LoadCoupons(1, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    }
    exec();
}

void TKuponok::showDeletedPassCoupons(int removedPass) {
    // Set before LoadCoupons, which reads removedPass_ for both the list and the header.
    SetRemovedPass(removedPass);
    LoadCoupons(2, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    exec();
}

void TKuponok::showAllCoupons() {
    LoadCoupons(3, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    exec();
}

// Tied to the show event, so the three show methods need no call of their own to FormShow after
// exec() starts.
void TKuponok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKuponok::FormShow() {
    db::Dataset& list = coupons();
    // LoadCoupons normally has opened the list already; this covers a window shown without it.
    if (!list.isOpen()) list.open();
    if (!list.isEmpty()) couponsGrid_->AutoSizeColumns();
    couponSearchEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    couponSearchEdit_->setFocus();
}

// Reads the list again after a deletion, keeping the position, and sizes the columns only when
// rows are left.
void TKuponok::reopenCoupons() {
    db::Dataset& list = coupons();
    list.reopenKeepPosition();
    list.fetchAll();
    if (!list.isEmpty()) couponsGrid_->AutoSizeColumns();
}

void TKuponok::onIssueClicked() {
    db::Dataset& passes = data_->soldPasses();
    const QVariant pass = currentField(passes, QStringLiteral("AZON"));
    // New coupons belong to a sold pass, so the removed-pass and all-coupons views stop here even
    // if the handler is called directly.
    if (kind_ != 1 || pass.isNull()) return;
    // The limit is the highest count allowed: with a limit of 3, two issued coupons let a third
    // through and three are refused. A limit of 0 refuses from the start.
    if (data_->couponsIssuedBy(pass) >= maxCoupons_) {
        ui::Messages::warning(kTooManyCouponsMessage);
        return;
    }
    ui::ButtonDisabler off(issueButton_);
    // The number of days is looked up for this workstation and serves both the check and the
    // refusal text.
    const int issueDays = data_->couponIssueDays(ProgramWorkstation(windows_));
    const QDate validFrom = currentField(passes, QStringLiteral("ERVDATUM")).toDate();
    if (CouponIssueAllowed(clock_->now().date(), validFrom, issueDays)) {
        issue_->showCouponIssue();
    } else {
        ui::Messages::warning(CouponTooLateMessage(issueDays));
    }
    if (!coupons().isEmpty()) couponsGrid_->AutoSizeColumns();
}

void TKuponok::onRemoveClicked() {
    ui::ButtonDisabler off(removeButton_);
    db::Dataset& list = coupons();
    const QVariant number = currentField(list, QStringLiteral("AZON"));
    if (number.isNull()) return;
    // A null BTORZSAZON2 becomes 0 and counts as unused, so the coupon may go on to deletion.
    if (currentField(list, QStringLiteral("BTORZSAZON2")).toInt() != 0) {
        ui::Messages::warning(kCouponUsedNotDeletable);
        return;
    }
    // When the removal does not go through, the list is left as it stands and is not read again.
    if (!data_->removeCoupon(number)) return;
    reopenCoupons();
}

void TKuponok::onRedemptionClicked() {
    ui::ButtonDisabler off(redemptionButton_);
    const QVariant usedBy = currentField(coupons(), QStringLiteral("BTORZSAZON2"));
    // An empty or closed list ends here as well, since its null value also converts to 0.
    if (usedBy.toInt() == 0) {
        ui::Messages::info(kNoRedemptionInfo);
        return;
    }
    const auto redemption = data_->redemptionBy(usedBy);
    // A coupon marked as used can still have no redemption found for its key; the operator then
    // gets the same message as for an unused one.
    ui::Messages::info(redemption ? RedemptionMessage(*redemption) : kNoRedemptionInfo);
}

// Shared by both validity buttons. The direction must be set before the dialog is shown, because
// the same dialog serves both and would otherwise keep the previous sign.
void TKuponok::changeValidity(QPushButton* button, const QString& sign) {
    ui::BusyCursor busy;
    ui::ButtonDisabler off(button);
    validity_->SetDirection(sign);
    validity_->showCouponValidity();
    if (!coupons().isEmpty()) couponsGrid_->AutoSizeColumns();
}

void TKuponok::onValidityDownClicked() { changeValidity(validityDownButton_, QStringLiteral("-")); }
void TKuponok::onValidityUpClicked() { changeValidity(validityUpButton_, QStringLiteral("+")); }

void TKuponok::onSearchClicked() {
    const QString text = couponSearchEdit_->text();
    if (text.trimmed().isEmpty()) return;
    const std::optional<int> number = ui::wholeNumber(text);
    // Text that is not a whole number stays in the field after the warning, so it can be
    // corrected.
    if (!number) {
        ui::Messages::warning(NotWholeNumberMessage(text));
        return;
    }
    db::Dataset& list = coupons();
    // Moves the current row, which the other buttons then act on. The field is cleared afterwards
    // whether or not the number was found, ready for the next one.
    if (list.isOpen()) list.locate(QStringLiteral("AZON"), *number);
    couponSearchEdit_->clear();
}

}  // namespace kelvora
