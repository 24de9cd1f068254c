#pragma once
// "Kezelő kód csere": the operator chosen in the log-in window changes the own code.
// The current code must match; the new code is typed twice and may not be empty.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class Jelszocsere;
}

namespace verevo {

class TDM;

class TJelszocsere : public QDialog {
    Q_OBJECT
public:
    explicit TJelszocsere(TDM& dm, QWidget* parent = nullptr);
    ~TJelszocsere() override;

    void FormShow();

signals:
    // The current code was wrong: the log-in window counts it as a failed log-in.
    void wrongCode();
    // `Alk` was read again after a change.
    void operatorsReloaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    TDM& dm_;
    std::unique_ptr<Ui::Jelszocsere> ui_;
    QLabel* operatorNameLabel_ = nullptr;
    QLineEdit* currentCodeEdit_ = nullptr;
    QLineEdit* newCodeEdit_ = nullptr;
    QLineEdit* repeatCodeEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace verevo
