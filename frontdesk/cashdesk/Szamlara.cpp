/*
 * Lets the operator choose an article, proposes its stored price and quantity, and puts the typed
 * values into the invoice basket as a new line. Moving the current row of the article dataset
 * refills both fields through showArticleValues, and the fields are plain copies, so typing does
 * not change the article. OK runs its checks from cheapest to dearest, ending with a count of
 * basket lines, and only then adds the line and reloads the basket. The basket is picked out by
 * operator and workstation, the latter coming from BasketWorkstation.
 */
#include "frontdesk/cashdesk/Szamlara.h"

#include "database/DataModule.h"
#include "database/Decimal.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RequiredFields.h"
#include "ui_Szamlara.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kelvora {
namespace {

// A stored number as it is typed: no trailing zeros of the scale ("1271", "2.5").
QString editedNumber(const QVariant& v) {
    if (v.isNull()) return {};
    QString text = v.userType() == qMetaTypeId<db::Decimal>() ? v.value<db::Decimal>().toString() : v.toString();
    // The test for a dot protects whole numbers: "100" keeps its zeros, whereas "0.00" loses its
    // decimals, then the dot, and ends as "0".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

}  // namespace

QVariant BasketWorkstation(const Session& session) {
    // A key of 0 or less becomes an invalid QVariant, which stands for no workstation. Reading,
    // counting and adding basket lines all use this one rule, so they address the same basket.
    return session.workstation() > 0 ? QVariant(session.workstation()) : QVariant();
}

TSzamlara::TSzamlara(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), data_(dm), session_(session), ui_(std::make_unique<Ui::TSzamlara>()) {
    ui_->setupUi(this);
    articleList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    newArticleButton_ = designed<QPushButton>(this, "BitBtn3");
    priceField_ = designed<QLineEdit>(this, "DBEdit1");
    currencyLabel_ = designed<QLabel>(this, "Label5");
    quantityField_ = designed<QLineEdit>(this, "DBEdit2");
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
    for (db::Dataset* d : {&data_.customers(), &data_.articles()})
        if (!d->isOpen()) d->open();
    data_.showBasket(BasketWorkstation(session_));
    db::Dataset& articles = data_.articles();
    // The dialog can be shown many times, but the list and the signal are connected once; a second
    // connection would run showArticleValues twice for each move.
    if (!bound_) {
        bound_ = true;
        articleList_->bindList(&articles, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        ui::on(&articles, &db::Dataset::currentChanged, this, [this] { showArticleValues(); });
    }
    articleList_->reload();
    // Called directly because the current row may not move during a show, and then no signal would
    // fill the fields.
    showArticleValues();
    // The opener sets the "euro" property before exec(). When it is not set, toBool() gives false
    // and the label reads "Ft.", whatever setEuro was told before the show.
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

// Overwrites both fields, including anything typed, whenever the current article changes. With no
// current article they are emptied, so a price from an earlier choice cannot linger.
void TSzamlara::showArticleValues() {
    db::Dataset& articles = data_.articles();
    const bool current = articles.isOpen() && articles.currentIndex() >= 0;
    priceField_->setText(current ? editedNumber(articles.field(QStringLiteral("BRUTTOAR"))) : QString());
    quantityField_->setText(current ? editedNumber(articles.field(QStringLiteral("MENNYISEG"))) : QString());
}

void TSzamlara::onOkClicked() {
    db::Dataset& articles = data_.articles();
    if (!articles.isOpen() || articles.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon számlacikket!"));
        return;
    }
    // A price or quantity that is no number stays in the field for the operator to mend.
    const auto price = db::Decimal::parse(priceField_->text().trimmed());
    const auto quantity = db::Decimal::parse(quantityField_->text().trimmed());
    // Zero is refused for the quantity but not for the price here: price "0" with quantity "1"
    // gets past this test, price "100" with quantity "0.00" does not.
    if (!price || !quantity || quantity->isZero()) {
        ui::Messages::warning(QStringLiteral("A bruttó ár és a mennyiség megadása kötelező (számmal)!"));
        priceField_->setFocus();
        return;
    }
    // What no invoice line can hold (a barcode scanned into a field) is refused by its name.
    if (!ui::readNumber(priceField_, QStringLiteral("Bruttó ár"), {ui::kAmountRoom.digits, 4, true}) ||
        !ui::readNumber(quantityField_, QStringLiteral("Mennyiség"), ui::kQuantityRoom))
        return;
    const QVariant article = articles.field(QStringLiteral("AZON"));
    const int op = session_.operatorKey();
    const QVariant workstation = BasketWorkstation(session_);
    // An article may stand once in a basket, so a second attempt is refused and the quantities are
    // not added together.
    if (data_.basketLinesOf(op, workstation, article) > 0) {
        ui::Messages::warning(QStringLiteral("Ez a cikk már szerepel a számlán!"));
        return;
    }
    data_.addBasketLine(article, QVariant::fromValue(*price), QVariant::fromValue(*quantity), op, workstation);
    data_.reloadBasket();
    accept();
}

void TSzamlara::onCancelClicked() { reject(); }

void TSzamlara::onNewArticleClicked() {
    if (!newArticle_) return;
    // Keeps "+" disabled until the method returns, which covers the nested dialog and the reload
    // of the list after it.
    ui::ButtonDisabler off(newArticleButton_);
    newArticle_->exec();
    articleList_->reload();
}

}  // namespace kelvora
