#pragma once
// TTesilogo: the logo editor of printed documents. Kind 1 "A4 logó" (the A4 logo and its
// page background), kind 2 "Blokk logó" (the receipt logo), of the seller the program
// prints with. An empty picture shows the placeholder "Free4.jpg" of the program's folder.
#include "core/SettingsRoles.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Ui {
class Tesilogo;
}

namespace db {
class DataModule;
}

namespace kelvora {

// The picture columns of a kind: the logo, and the back page (empty for the receipt logo).
struct LogoColumns {
    QString caption;
    QString logo;
    QString backPage;
};
LogoColumns LogoColumnsOf(int kind);

class TTesilogo : public QDialog, public DocumentLogoEditor {
    Q_OBJECT
public:
    explicit TTesilogo(db::DataModule& dm, const QString& programFolder = {}, QWidget* parent = nullptr);
    ~TTesilogo() override;

    // DocumentLogoEditor
    void LoadLogoImages(int kind) override;
    void showLogoEditor() override { exec(); }

    void onLogoLoadClicked();    // "Betölt" of "Logó :"
    void onLogoDeleteClicked();  // "Töröl" of "Logó :"
    void onBackLoadClicked();    // "Betölt" of "Hátlap :"
    void onBackDeleteClicked();  // "Töröl" of "Hátlap :"

    int kind() const { return kind_; }

private:
    QVariant seller();
    QByteArray stored(const QString& column);
    void showPicture(QLabel* box, const QByteArray& picture);
    void load(const QString& column, QLabel* box);
    void remove(const QString& column, QLabel* box);
    void store(const QString& column, const QVariant& picture);

    db::DataModule& dm_;
    QString folder_;
    std::unique_ptr<Ui::Tesilogo> ui_;
    int kind_ = 1;
    QLabel* logoBox_;
    QLabel* backBox_;
    QGroupBox* logoGroup_;
    QGroupBox* backGroup_;
};

}  // namespace kelvora
