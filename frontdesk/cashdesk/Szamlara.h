#pragma once
// TSzamlara: puts one invoice article with its gross price and quantity into the
// operator's invoice basket ("Számlára tételek"). The article's stored price and quantity
// are proposed; what is typed goes on the invoice line only, never into the article.
#include "core/Session.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace Ui {
class TSzamlara;
}
namespace db {
class DataModule;
}

namespace kelvora {

// The invoice basket is the operator's at this workstation (the session's settings row);
// lines of no workstation are the operator's at every desk.
QVariant BasketWorkstation(const Session& session);

class TSzamlara : public QDialog {
    Q_OBJECT
public:
    // The line goes into the basket of the session's operator at its workstation.
    TSzamlara(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TSzamlara() override;

    // The new-article dialog "+" opens.
    void setNewArticleDialog(QDialog* dialog) { newArticle_ = dialog; }
    // The invoice dialog says whether the invoice is in euro (the currency label).
    void setEuro(bool on);

    void FormShow();
    void onOkClicked();          // "OK"
    void onCancelClicked();      // "Mégse"
    void onNewArticleClicked();  // "+"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The chosen article's stored price and quantity, proposed.
    void showArticleValues();

    InvoiceDeskData data_;
    const Session& session_;
    std::unique_ptr<Ui::TSzamlara> ui_;
    ui::DBLookupComboBox* articleList_;
    QPushButton* newArticleButton_;
    QLineEdit* priceField_;
    QLabel* currencyLabel_;
    QLineEdit* quantityField_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QDialog* newArticle_ = nullptr;
    bool bound_ = false;
};

}  // namespace kelvora
