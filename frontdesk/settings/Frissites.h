#pragma once
// TFrissites: the release notes ("Frissítés"), newest version first.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kelvora {

const QString& ReleaseNotesText();

class TFrissites : public QDialog {
    Q_OBJECT
public:
    explicit TFrissites(QWidget* parent = nullptr);

private:
    QPlainTextEdit* memo_;
    QPushButton* exit_;
};

}  // namespace kelvora
