/*
 * Puts a chosen article into the operator's basket, with price and quantity fields bound straight
 * to the shared Szamlacikk dataset. Editing a field therefore edits the article itself, and
 * postArticle saves such a pending edit on both OK and cancel. OK parses the two fields, posts the
 * article, refuses one that is already in the basket, and then runs P_Szamlara_Beszuras and
 * reopens the basket. The operator is the current row of the Alk dataset.
 */
#include "frontdesk/cashdesk/SzamlaraUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_SzamlaraUnit.h"

#include <QKeyEvent>

namespace kelvora {

TSzamlara::TSzamlara(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TSzamlara>()) {
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
}

TSzamlara::~TSzamlara() = default;

void TSzamlara::setEuro(bool on) { ui_->Label5->setText(on ? QStringLiteral("€") : QStringLiteral("Ft.")); }

void TSzamlara::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlara::FormShow() {
    for (const char* name : {"Vevo", "Szamlara", "Szamlacikk"}) {
        db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
        if (!d.isOpen()) d.open();
    }
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    // An unlinked price field marks the first show; later shows skip the binding and only reload
    // the list.
    if (!ui_->DBEdit1->link()->dataset()) {
        ui_->DBLookupComboBox1->bindList(&articles, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        ui_->DBEdit1->bind(&articles, QStringLiteral("BRUTTOAR"));
        ui_->DBEdit2->bind(&articles, QStringLiteral("MENNYISEG"));
    }
    ui_->DBLookupComboBox1->reload();
    // The invoice dialog passes the currency through the "euro" property before exec(), and an
    // unset property reads as false.
    setEuro(property("euro").toBool());
    ui::CheckRequiredEdits(this, true);
    ui_->DBEdit1->setFocus();
    ui_->DBEdit1->selectAll();
}

void TSzamlara::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui_->BitBtn1->click();
        return;
    }
    // Escape goes through the cancel button so that postArticle runs; QDialog's own handling would
    // reject at once and skip it.
    if (event->key() == Qt::Key_Escape) {
        ui_->BitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSzamlara::postArticle() {
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    // In Browse state nothing is being edited, so there is nothing to post and no guard is opened.
    if (!articles.isOpen() || articles.state() == db::Dataset::State::Browse) return;
    db::ActionGuard guard(dm_.connection());
    articles.post();
    guard.commit();
}

void TSzamlara::BitBtn1Click() {
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    if (!articles.isOpen() || articles.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Válasszon számlacikket!"));
        return;
    }
    // A price or quantity that is no number stays in the field for the operator to mend.
    const auto price = db::Decimal::parse(ui_->DBEdit1->text().trimmed());
    const auto quantity = db::Decimal::parse(ui_->DBEdit2->text().trimmed());
    // A zero quantity is refused, a zero price is not: "0" and "2" pass, "500" and "0" do not.
    if (!price || !quantity || quantity->isZero()) {
        ui::Messages::warning(QStringLiteral("A bruttó ár és a mennyiség megadása kötelező (számmal)!"));
        ui_->DBEdit1->setFocus();
        return;
    }
    // Only a record already being edited receives the parsed values. An untouched article stays in
    // Browse state, and postArticle then returns without writing.
    if (articles.state() != db::Dataset::State::Browse) {
        articles.setField(QStringLiteral("BRUTTOAR"), QVariant::fromValue(*price));
        articles.setField(QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity));
    }
    // Posting comes before the duplicate check and has its own commit, so a changed price or
    // quantity stays with the article even when the basket refuses it.
    postArticle();
    const QVariant article = articles.field(QStringLiteral("AZON"));
    const QVariant op = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    {
        db::Query& q = dm_.query(QStringLiteral("Query1"));
        // Query1 is fetched by name from the data module, so it is closed before its SQL is
        // replaced and again once the count has been read.
        q.close();
        q.setSql(QStringLiteral("select count(*) from SZAMLARA where ALKAZON = :Alk and SZAMLACIKKAZON = :Cikk"));
        q.setParam(QStringLiteral("Alk"), op);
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
        // The insert has a guard of its own, separate from the one in postArticle. If the
        // procedure throws, the commit here is not reached, but the article's edit is already
        // stored.
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Szamlara_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("SZAMLACIKKAZON"), article);
        p.setParam(QStringLiteral("BRUTTOAR"), QVariant::fromValue(*price));
        p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(*quantity));
        p.setParam(QStringLiteral("ALKAZON"), op);
        p.execute();
        guard.commit();
    }
    db::Dataset& basket = dm_.dataset(QStringLiteral("Szamlara"));
    // Reopened after the commit so that the shared basket dataset reads the new line.
    basket.close();
    basket.open();
    accept();
}

void TSzamlara::BitBtn2Click() {
    // Cancelling gives up the basket line only; an edit begun in the bound fields is still written
    // to the article.
    postArticle();
    reject();
}

void TSzamlara::BitBtn3Click() {
    if (!newArticle_) return;
    ui::ButtonDisabler off(ui_->BitBtn3);
    newArticle_->exec();
    // The nested dialog may have changed the shared article list, so the combo box is filled from
    // it again.
    ui_->DBLookupComboBox1->reload();
}

}  // namespace kelvora
