#include "frontdesk/passes/Kuponok.h"

#include "ui_Kuponok.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/passes/CouponRules.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// The coupons of a pass (kind 1 and 2) or all of them (kind 3), with the issuer's name and
// the three rates by their names.
QString CouponListSql(bool ofOnePass) {
    return QStringLiteral(
               "select K.*, A.NEV, KB.MEGNEV as BERLETKEDVSZ, KN.MEGNEV as NAPIJEGYKEDVSZ, KK.MEGNEV as KAJAKEDVSZ "
               "from KUPONOK K join ALK A on K.ALKAZON = A.AZON "
               "left join KAMAT KB on KB.AZON = K.BERLETKEDVKAMATAZON "
               "left join KAMAT KN on KN.AZON = K.NAPIJEGYKEDVKAMATAZON "
               "left join KAMAT KK on KK.AZON = K.KAJAKEDVKAMATAZON ") +
           (ofOnePass ? QStringLiteral("where K.BTORZSAZON = :AZON ") : QString()) +
           QStringLiteral("order by K.AZON desc");
}

QVariant currentField(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

// Used coupons aqua, valid ones blue, the others silver; the first and last valid day on
// yellow while today lies outside them.
class CouponDelegate : public ui::GridCellDelegate {
public:
    CouponDelegate(QObject* parent, const Clock*& clock) : ui::GridCellDelegate(parent), clock_(clock) {}

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override {
        if (selected) return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const db::Dataset* d = dataset(index);
        if (!d) return ui::GridCellDelegate::cellTextColour(index, option, selected);
        const int r = index.row();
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
            const auto* model = static_cast<const ui::DatasetModel*>(index.model());
            const QString field = model->columnField(index.column());
            const QDate today = clock_->now().date();
            const int r = index.row();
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
    static QVariant at(const db::Dataset* d, int row, const char* field) {
        const int column = d->fieldIndex(QString::fromLatin1(field));
        return column < 0 ? QVariant() : d->value(row, column);
    }
    const Clock*& clock_;
};

}  // namespace

TKuponok::TKuponok(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Kuponok>()) {
    ui_->setupUi(this);
    memberNameEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit1"));
    passTypeEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit2"));
    issueButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    removeButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    redemptionButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn4"));
    validityDownButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn5"));
    validityUpButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn6"));
    maxCouponsEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit3"));
    validDaysEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit4"));
    couponSearchEdit_ = findChild<QLineEdit*>(QStringLiteral("Edit5"));
    searchButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn7"));
    couponsGrid_ = findChild<ui::TAutosizeDBGrid*>(QStringLiteral("AutosizeDBGrid1"));
    exitButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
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

db::Dataset& TKuponok::coupons() { return dm_.dataset(QStringLiteral("Kuponok")); }

void TKuponok::showHeader(const QVariant& member, const QVariant& passType) {
    memberNameEdit_->clear();
    passTypeEdit_->clear();
    db::Query& q = dm_.query(QStringLiteral("Query2"));
    q.setSql(
        QStringLiteral("select (select NEV from TAGOK where AZON = :T), (select MEGNEV from BERLETEK where AZON = :B) "
                       "from RDB$DATABASE"));
    q.setParam(QStringLiteral("T"), member);
    q.setParam(QStringLiteral("B"), passType);
    q.open();
    if (!q.eof()) {
        memberNameEdit_->setText(q.field(0).toString());
        passTypeEdit_->setText(q.field(1).toString());
    }
    q.close();
}

void TKuponok::LoadCoupons(int kind, int maxCoupons, const QString& mayAdd, const QString& startFlag,
                           int validityDays) {
    kind_ = kind;
    maxCoupons_ = maxCoupons;
    db::Dataset& list = coupons();
    list.setSql(CouponListSql(kind != 3));
    if (kind == 1) {
        db::Dataset& passes = dm_.dataset(QStringLiteral("BTorzsQuery1"));
        list.setMaster(&passes);
        list.setParam(QStringLiteral("AZON"), currentField(passes, QStringLiteral("AZON")));
        showHeader(currentField(passes, QStringLiteral("TAGOKAZON")),
                   currentField(passes, QStringLiteral("BERLETEKAZON")));
    } else if (kind == 2) {
        list.setMaster(nullptr);
        list.setParam(QStringLiteral("AZON"), removedPass_);
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.setSql(QStringLiteral("select TAGOKAZON, BERLETEKAZON from BTOROL where AZON = :A"));
        q.setParam(QStringLiteral("A"), removedPass_);
        q.open();
        const QVariant member = q.eof() ? QVariant() : q.field(0);
        const QVariant type = q.eof() ? QVariant() : q.field(1);
        q.close();
        showHeader(member, type);
    } else {
        list.setMaster(nullptr);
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
    if (issue_) issue_->SetValidityWindow(validityDays, startFlag);
    issueButton_->setEnabled(mayAdd == QLatin1String("T"));
}

void TKuponok::showPassCoupons() {
    db::Dataset& passes = dm_.dataset(QStringLiteral("BTorzsQuery1"));
    const QVariant type = currentField(passes, QStringLiteral("BERLETEKAZON"));
    if (type.isNull()) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    q.setSql(
        QStringLiteral("select KUPONSZAM, NAPSZAM, ELADASTOL from DIJSZABAS "
                       "where BERLETEKAZON = :BERLETEKAZON and DIJSZABASCSOPAZON = 6 and AKTIV = 'T' "
                       "order by AZON"));
    q.setParam(QStringLiteral("BERLETEKAZON"), type);
    q.open();
    const bool rule = !q.eof();
    const int most = rule ? q.field(0).toInt() : 0;
    const int days = rule ? q.field(1).toInt() : 0;
    const QString start = rule ? q.field(2).toString() : QStringLiteral("T");
    q.close();
    if (rule) {
        LoadCoupons(1, most, QStringLiteral("T"), start, days);
    } else {
        ui::Messages::info(kNoCouponRuleMessage);
        LoadCoupons(1, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    }
    exec();
}

void TKuponok::showDeletedPassCoupons(int removedPass) {
    SetRemovedPass(removedPass);
    LoadCoupons(2, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    exec();
}

void TKuponok::showAllCoupons() {
    LoadCoupons(3, 0, QStringLiteral("F"), QStringLiteral("T"), 0);
    exec();
}

void TKuponok::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKuponok::FormShow() {
    db::Dataset& list = coupons();
    if (!list.isOpen()) list.open();
    if (!list.isEmpty()) couponsGrid_->AutoSizeColumns();
    couponSearchEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    couponSearchEdit_->setFocus();
}

void TKuponok::reopenCoupons() {
    db::Dataset& list = coupons();
    list.reopenKeepPosition();
    list.fetchAll();
    if (!list.isEmpty()) couponsGrid_->AutoSizeColumns();
}

void TKuponok::onIssueClicked() {
    db::Dataset& passes = dm_.dataset(QStringLiteral("BTorzsQuery1"));
    const QVariant pass = currentField(passes, QStringLiteral("AZON"));
    if (kind_ != 1 || pass.isNull()) return;
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    // Every coupon the pass issued counts, used or not, automatic or manual.
    q.setSql(QStringLiteral("select count(*) from KUPONOK where BTORZSAZON = :BTORZSAZON"));
    q.setParam(QStringLiteral("BTORZSAZON"), pass);
    q.open();
    const int issued = q.field(0).toInt();
    q.close();
    if (issued >= maxCoupons_) {
        ui::Messages::warning(kTooManyCouponsMessage);
        return;
    }
    ui::ButtonDisabler off(issueButton_);
    q.setSql(QStringLiteral("select KUPONKIADHATO from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), ProgramWorkstation(dm_, windows_));
    q.open();
    const int issueDays = q.eof() ? 0 : q.field(0).toInt();
    q.close();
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
    if (currentField(list, QStringLiteral("BTORZSAZON2")).toInt() != 0) {
        ui::Messages::warning(kCouponUsedNotDeletable);
        return;
    }
    if (!DeleteListRow(dm_, QStringLiteral("P_Kuponok_Torles"), number)) return;
    reopenCoupons();
}

void TKuponok::onRedemptionClicked() {
    ui::ButtonDisabler off(redemptionButton_);
    const QVariant usedBy = currentField(coupons(), QStringLiteral("BTORZSAZON2"));
    if (usedBy.toInt() == 0) {
        ui::Messages::info(kNoRedemptionInfo);
        return;
    }
    db::Query& q = dm_.query(QStringLiteral("Query1"));
    // A redeeming pass deleted since is found among the deleted passes.
    for (const char* table : {"BTORZS", "BTOROL"}) {
        q.setSql(QStringLiteral("select T.NEV, BT.EAN, BT.NAPIJEGYESNEV, BT.DATUM, A.NEV "
                                "from TAGOK T, %1 BT, ALK A "
                                "where BT.TAGOKAZON = T.AZON and BT.ALKAZON = A.AZON and BT.AZON = :BTORZSAZON")
                     .arg(QLatin1String(table)));
        q.setParam(QStringLiteral("BTORZSAZON"), usedBy);
        q.open();
        if (!q.eof()) {
            Redemption r{q.field(0).toString(), q.field(1).toString(), q.field(2).toString(), q.field(3).toDateTime(),
                         q.field(4).toString()};
            q.close();
            ui::Messages::info(RedemptionMessage(r));
            return;
        }
        q.close();
    }
    ui::Messages::info(kNoRedemptionInfo);
}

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
    if (!number) {
        ui::Messages::warning(NotWholeNumberMessage(text));
        return;
    }
    db::Dataset& list = coupons();
    if (list.isOpen()) list.locate(QStringLiteral("AZON"), *number);
    couponSearchEdit_->clear();
}

}  // namespace kelvora
