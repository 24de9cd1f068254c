#pragma once
// TSzamlara: puts one invoice article with its gross price and quantity into the
// operator's invoice basket ("Szamlára tételek"). Price and quantity are the article's
// own, so the values last used come back next time.
#include <QDialog>
#include <memory>

namespace Ui {
class TSzamlara;
}
namespace db {
class DataModule;
}

namespace kelvora {

class TSzamlara : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlara(db::DataModule& dm, QWidget* parent = nullptr);
    ~TSzamlara() override;

    // The new-article dialog "+" opens.
    void setNewArticleDialog(QDialog* dialog) { newArticle_ = dialog; }
    // The invoice dialog says whether the invoice is in euro (the currency label).
    void setEuro(bool on);

    void FormShow();
    void BitBtn1Click();  // "OK"
    void BitBtn2Click();  // "Mégse"
    void BitBtn3Click();  // "+"

    Ui::TSzamlara& form() { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void postArticle();

    db::DataModule& dm_;
    std::unique_ptr<Ui::TSzamlara> ui_;
    QDialog* newArticle_ = nullptr;
};

}  // namespace kelvora
