#pragma once
// The data module's lists the settings windows edit and show: the system row, the currencies,
// the sellers, the e-mail addresses and the days, the windows' fields that may be marked
// required, the one write over every member (the seller's credit limit given to all) and the
// deletion of an e-mail address.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
class Decimal;
}  // namespace db

namespace kelvora {

// A text field of a window (JOGOK) as the required marks of a program name it.
struct RequiredFieldMark {
    QString window;     // FORMNAME
    QString component;  // KOMPNAME
    bool required = false;
};

class SettingsData {
public:
    explicit SettingsData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& systemRow() const;       // Rendszer
    db::Dataset& currencies() const;      // Valuta
    db::Dataset& sellers() const;         // Elado
    db::Dataset& emailAddresses() const;  // Emailcim
    db::Dataset& days() const;            // Napok

    // Emailcim read again whole, by name.
    void readEmailAddresses() const;

    // Jogokcsop: the windows, by name.
    std::unique_ptr<db::Dataset> rightsWindowList() const;
    // Jogok: the text fields of the window its master (:AZON) stands on, by name.
    std::unique_ptr<db::Dataset> windowTextFieldList() const;
    // Every text field the program (EXE, upper case) knows, marked required or not.
    QList<RequiredFieldMark> requiredFieldMarks(const QString& program) const;

    // Every member's credit limit set to `amount`, as one action; the member list read again.
    void setEveryMembersCreditLimit(const db::Decimal& amount) const;
    // One e-mail address added or deleted, as one action.
    void addEmailAddress(const QString& name, const QString& email, const QString& remark,
                         const QVariant& operatorKey) const;
    void deleteEmailAddress(const QVariant& key) const;
    // A day (month.day.) added to the days list, as one action.
    void addDay(const QString& day, const QString& remark, const QVariant& operatorKey) const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
