#pragma once
// Rules of the new-member form: the next generated member code and the regrouping of a
// typed mobile number.
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// A generated code, or why none can be given (`code` empty, `refusal` says it).
struct GeneratedCode {
    QString code;
    QString refusal;
};

// The code after the greatest numeric member code (none: "00001"): five digits, zeros in
// front, while the number fits, the plain number beyond. Refused when the code would not
// be routed as a member code (six or seven digits go to the day tickets).
GeneratedCode MemberCodeAfter(std::optional<qint64> greatest);

// The greatest member code made of digits only, by number (not by text), over every
// member, active or not; codes with other characters are passed over.
std::optional<qint64> GreatestNumericMemberCode(db::Connection& connection);

inline GeneratedCode NextMemberCode(db::Connection& connection) {
    return MemberCodeAfter(GreatestNumericMemberCode(connection));
}

// "06 30 123 4567" → "(30)123-45-67": a leading "06" and every blank, '-', '/', '\' and
// bracket dropped, the first nine characters regrouped by position, the rest dropped.
QString FormatMobileNumber(const QString& typed);

}  // namespace kelvora
