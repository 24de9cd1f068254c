#include "frontdesk/cashdesk/Szamlara.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_Szamlara.h"

#include <QKeyEvent>

namespace kelvora {

QVariant BasketWorkstation(db::DataModule& dm) {
    db::Dataset& ibini = dm.dataset(QStringLiteral("Ibini"));
    return ibini.isOpen() && ibini.currentIndex() >= 0 ? ibini.field(QStringLiteral("AZON")) : QVariant();
}

void ShowWorkstationBasket(db::DataModule& dm) {
    db::Dataset& basket = dm.dataset(QStringLiteral("Szamlara"));
    const QVariant workstation = BasketWorkstation(dm);
    const QVariant shown = basket.param(QStringLiteral("IBINIAZON"));
    const bool same = shown.isNull() == workstation.isNull() && shown.toInt() == workstation.toInt();
    basket.setParam(QStringLiteral("IBINIAZON"), workstation);
    if (!basket.isOpen() || !same) basket.open();
}

TSzamlara::TSzamlara(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TSzamlara>()) {
    ui_->setupUi(this);
    articleList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    newArticleButton_ = designed<QPushButton>(this, "BitBtn3");
    priceField_ = designed<ui::DBEdit>(this, "DBEdit1");
    currencyLabel_ = designed<QLabel>(this, "Label5");
    quantityField_ = designed<ui::DBEdit>(this, "DBEdit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    ui::on(newArticleButton_, &QPushButton::clicked, this, [this] { onNewArticleClicked(); });
}

TSzamlara::~TSzamlara() = default;

void TSzamlara::setEuro(bool on) { currencyLabel_->setText(on ? QStringLiteral("€") : QStringLiteral("Ft.")); }

void TSzamlara::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlara::FormShow() {
    for (const char* name : {"Vevo", "Szamlacikk"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
    ShowWorkstationBasket(dm_);
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    if (!priceField_->link()->dataset()) {
        articleList_->bindList(&articles, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        priceField_->bind(&articles, QStringLiteral("BRUTTOAR"));
        quantityField_->bind(&articles, QStringLiteral("MENNYISEG"));
    }
    articleList_->reload();
    setEuro(property("euro").toBool());
    ui::CheckRequiredEdits(this, true);
    priceField_->setFocus();
    priceField_->selectAll();
}

void TSzamlara::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okButton_->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSzamlara::postArticle() {
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    if (!articles.isOpen() || articles.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    articles.post();
    guard.commit();
}

void TSzamlara::onOkClicked() {
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    if (!articles.isOpen() || articles.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon számlacikket!"));
        return;
    }
    // A price or quantity that is no number stays in the field for the operator to mend.
    const auto price = db::Decimal::parse(priceField_->text().trimmed());
    const auto quantity = db::Decimal::parse(quantityField_->text().trimmed());
    if (!price || !quantity || quantity->isZero()) {
        ui::Messages::warning(QStringLiteral("A bruttó ár és a mennyiség megadása kötelező (számmal)!"));
        priceField_->setFocus();
        return;
    }
    if (articles.state() != db::Dataset::State::Browse) {
        articles.setField(QStringLiteral("BRUTTOAR"), QVariant::fromValue(*price));
        articles.setField(QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity));
    }
    postArticle();
    const QVariant article = articles.field(QStringLiteral("AZON"));
    const QVariant op = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    {
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        q.close();
        q.setSql(
            QStringLiteral("select count(*) from SZAMLARA where ALKAZON = :Alk and SZAMLACIKKAZON = :Cikk "
                           "and (IBINIAZON = :Ibini or IBINIAZON is null)"));
        q.setParam(QStringLiteral("Alk"), op);
        q.setParam(QStringLiteral("Ibini"), BasketWorkstation(dm_));
        q.setParam(QStringLiteral("Cikk"), article);
        q.open();
        const int already = q.field(0).toInt();
        q.close();
        if (already > 0) {
            ui::Messages::warning(QStringLiteral("Ez a cikk már szerepel a számlán!"));
            return;
        }
    }
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Szamlara_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("SZAMLACIKKAZON"), article);
        p.setParam(QStringLiteral("BRUTTOAR"), QVariant::fromValue(*price));
        p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity));
        p.setParam(QStringLiteral("ALKAZON"), op);
        p.setParam(QStringLiteral("IBINIAZON"), BasketWorkstation(dm_));
        p.execute();
        guard.commit();
    }
    db::Dataset& basket = dm_.dataset(QStringLiteral("Szamlara"));
    basket.close();
    basket.open();
    accept();
}

void TSzamlara::onCancelClicked() {
    postArticle();
    reject();
}

void TSzamlara::onNewArticleClicked() {
    if (!newArticle_) return;
    ui::ButtonDisabler off(newArticleButton_);
    newArticle_->exec();
    articleList_->reload();
}

}  // namespace kelvora
