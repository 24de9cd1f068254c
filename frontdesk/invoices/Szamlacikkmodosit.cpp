/*
 * Edits the invoice articles in place on the data module's own article list, so a change made here
 * is made in the dataset other windows use too. The constructor finds the designed widgets and
 * hands the shared ones to the base class, which calls prepareShowing and then showCurrentRow at
 * every showing.
 */
#include "frontdesk/invoices/Szamlacikkmodosit.h"

#include "ui_Szamlacikkmodosit.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"

#include <QPushButton>

namespace kelvora {

TSzamlacikkmodosit::TSzamlacikkmodosit(db::DataModule& dm, QWidget* parent) : InvoiceMasterEditor(dm, parent) {
    Ui::Szamlacikkmodosit form;
    // The widgets looked up below by object name exist once setupUi has run.
    form.setupUi(this);
    setObjectName(QStringLiteral("Szamlacikkmodosit"));
    articleList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    nameField_ = designed<ui::DBEdit>(this, "DBEdit1");
    remarkField_ = designed<ui::DBEdit>(this, "DBEdit2");
    tariffField_ = designed<ui::DBEdit>(this, "DBEdit3");
    vatList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox2");
    unitList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox3");
    // The keys must match the column names missingArticleField returns, since the base class looks
    // up the field to focus by them.
    connectCommon(articleList_, designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"),
                  {{QStringLiteral("MEGNEV"), nameField_}, {QStringLiteral("VTSZ"), tariffField_}});
}

TSzamlacikkmodosit::~TSzamlacikkmodosit() = default;

db::Dataset& TSzamlacikkmodosit::list() const { return data_.articles(); }

void TSzamlacikkmodosit::prepareShowing() {
    data_.openArticleLists();
    db::Dataset& articles = list();
    articles.fetchAll();
    // Binding is done at the first showing; later the name field already points at this dataset
    // and the block is skipped.
    if (nameField_->link()->dataset() != &articles) {
        articleList_->bindList(&articles, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        nameField_->bind(&articles, QStringLiteral("MEGNEV"));
        remarkField_->bind(&articles, QStringLiteral("MEGJEGY"));
        tariffField_->bind(&articles, QStringLiteral("VTSZ"));
        // The article keeps the rate's AZON in AFAKULCSAZON, while the operator sees its MEGNEV.
        vatList_->bind(&articles, QStringLiteral("AFAKULCSAZON"), &data_.vatRates(), QStringLiteral("AZON"),
                       QStringLiteral("MEGNEV"));
        unitList_->bind(&articles, QStringLiteral("MERTEKEAZON"), &data_.measureUnits(), QStringLiteral("AZON"),
                        QStringLiteral("MEGNEV"));
    }
}

void TSzamlacikkmodosit::showCurrentRow() {
    // The article list, its VAT rate and its unit, after a choice or the add dialog.
    InvoiceMasterEditor::showCurrentRow();
    vatList_->reload();
    unitList_->reload();
}

}  // namespace kelvora
