#pragma once
// "Kezelő kód csere": the operator chosen in the log-in window changes the own code.
// The current code must match; the new code is typed twice and may not be empty.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace verevo {

class TDM;

class TJelszocsere : public QDialog {
    Q_OBJECT
public:
    explicit TJelszocsere(TDM& dm, QWidget* parent = nullptr);

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

signals:
    // The current code was wrong: the log-in window counts it as a failed log-in.
    void wrongCode();
    // `Alk` was read again after a change.
    void operatorsReloaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDM& dm_;
    QLabel* DBText1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

}  // namespace verevo
