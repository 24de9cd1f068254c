#include "frontdesk/passes/Berletnyomtatas.h"

#include "core/EntryReceipt.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/PassSaleReceipt.h"
#include "report/ReportPrinter.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "ui_Berletnyomtatas.h"

#include <QPushButton>

namespace kelvora {

TBerletnyomtatas::TBerletnyomtatas(db::DataModule& dm, const Clock& clock, QWidget* parent)
    : QDialog(parent), dm_(dm), clock_(clock), output_([this](const report::PreparedReport& r, const QString& printer) {
          report::previewReport(r, printer, this);
      }) {
    Ui::Berletnyomtatas form;
    form.setupUi(this);
    exitButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    membershipButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    passButton_ = findChild<QPushButton*>(QStringLiteral("BitBtn3"));
    passButton_->setDefault(true);
    exitButton_->setAutoDefault(false);
    membershipButton_->setAutoDefault(false);
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(membershipButton_, &QPushButton::clicked, this, [this] { onMembershipClicked(); });
    ui::on(passButton_, &QPushButton::clicked, this, [this] { onPassClicked(); });
}

TBerletnyomtatas::~TBerletnyomtatas() = default;

QVariant TBerletnyomtatas::workstation(const char* field) const {
    return CurrentWorkstationValue(dm_, QString::fromLatin1(field));
}

QString TBerletnyomtatas::operatorName() const {
    db::Dataset* operators = dm_.findDataset(QStringLiteral("Alk"));
    if (!operators || !operators->isOpen() || operators->currentIndex() < 0) return {};
    return operators->field(QStringLiteral("NEV")).toString();
}

void TBerletnyomtatas::showPassReprint() {
    db::Dataset* list = dm_.findDataset(QStringLiteral("BTorzsQuery1"));
    if (!list || !list->isOpen() || list->currentIndex() < 0) {
        ui::Messages::warning(kNoPassSelected);
        return;
    }
    passKey_ = list->field(QStringLiteral("AZON")).toInt();
    memberId_ = list->field(QStringLiteral("TAGOKAZON")).toInt();
    dayTicket_ = list->field(QStringLiteral("NAPIJEGY")).toString() == QLatin1String("T");
    FormShow();
    exec();
}

void TBerletnyomtatas::FormShow() {
    if (dayTicket_) {
        passButton_->setText(QStringLiteral("Napijegy"));
        membershipButton_->setEnabled(false);
    } else {
        passButton_->setText(QStringLiteral("Bérlet"));
        if (right_ && right_(QStringLiteral("BitBtn2"))) membershipButton_->setEnabled(true);
    }
    passButton_->setFocus(Qt::OtherFocusReason);
}

void TBerletnyomtatas::onExitClicked() { reject(); }

void TBerletnyomtatas::onMembershipClicked() {
    // The card of the pass's own member, whichever member the other lists stand on.
    card_->PrintMemberCard(memberId_);
    accept();
}

void TBerletnyomtatas::onPassClicked() {
    ui::BusyCursor busy;
    const QString printer = workstation("PRINTERBLOKK").toString();
    const int seller = workstation("ELADOAZON").toInt();
    if (dayTicket_) {
        DayTicketReceiptData data;
        data.ticketId = passKey_;
        data.operatorName = operatorName();
        data.sellerId = seller;
        output_(EntryReceipt::prepareDayTicket(dm_.connection(), data), printer);
    } else {
        // A pass whose member is not an active member is not printed.
        db::Query q(dm_.connection(), QStringLiteral("NyomtatottTag"));
        q.setSql(QStringLiteral("select AZON from TAGOK where AZON = :A and AKTIV = 'T'"));
        q.setParam(QStringLiteral("A"), memberId_);
        q.open();
        const bool found = !q.eof();
        q.close();
        if (found) {
            PassReceiptData data;
            data.passKey = passKey_;
            data.buyerId = memberId_;
            data.sellerId = seller;
            data.operatorName = operatorName();
            output_(PassSaleReceipt::prepare(dm_.connection(), data, clock_.now()), printer);
        }
    }
    accept();
}

}  // namespace kelvora
