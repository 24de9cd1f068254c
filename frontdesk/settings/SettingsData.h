#pragma once
// The data module's lists the settings windows edit and show: the system row, the currencies,
// the sellers, the e-mail addresses and the days, and the one write over every member (the
// seller's credit limit given to all).
namespace db {
class DataModule;
class Dataset;
class Decimal;
}  // namespace db

namespace kelvora {

class SettingsData {
public:
    explicit SettingsData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& systemRow() const;       // Rendszer
    db::Dataset& currencies() const;      // Valuta
    db::Dataset& sellers() const;         // Elado
    db::Dataset& emailAddresses() const;  // Emailcim
    db::Dataset& days() const;            // Napok

    // Every member's credit limit set to `amount`, as one action; the member list read again.
    void setEveryMembersCreditLimit(const db::Decimal& amount) const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
