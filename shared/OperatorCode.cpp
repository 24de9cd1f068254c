/*
 * Hashes operator codes for storage and checks typed codes against a stored hash. Both paths apply
 * the same length rule and the same normalisation before libsodium sees the UTF-8 bytes; a change
 * to either on one side only would lock out existing codes.
 */
#include "shared/OperatorCode.h"

#include <sodium.h>

#include <stdexcept>

namespace {

// Initialisation runs once and its result is kept, so after a failure every later call throws as
// well.
void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

OperatorCodeHashCost& hashCost() {
    static OperatorCodeHashCost cost = OperatorCodeHashCost::Interactive;
    return cost;
}

}  // namespace

void SetOperatorCodeHashCost(OperatorCodeHashCost cost) { hashCost() = cost; }

QString NormaliseOperatorCode(const QString& code) {
    QString result = code;
    for (QChar& c : result) {
        // Only ASCII letters change: "aá1" becomes "Aá1".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
    }
    return result;
}

bool IsValidOperatorCode(const QString& code) { return code.size() <= kOperatorCodeMaxLength; }

QString OperatorCodeTooLongMessage(const QString& caption) {
    return QStringLiteral("\"%1\": legfeljebb %2 karakter lehet!").arg(caption).arg(kOperatorCodeMaxLength);
}

QString HashOperatorCode(const QString& code) {
    if (!IsValidOperatorCode(code)) throw std::invalid_argument("operator code longer than 10 characters");
    EnsureSodium();
    const QByteArray plain = NormaliseOperatorCode(code).toUtf8();
    char out[crypto_pwhash_argon2id_STRBYTES];
    // The salt is random and written into the result, so hashing one code twice gives different
    // strings; compare through VerifyOperatorCode, never with ==.
    if (crypto_pwhash_argon2id_str(
            out, plain.constData(), static_cast<unsigned long long>(plain.size()),
            hashCost() == OperatorCodeHashCost::Minimum ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                                        : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
            hashCost() == OperatorCodeHashCost::Minimum ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                                        : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("operator code hash failed (out of memory)");
    return QString::fromLatin1(out);
}

bool VerifyOperatorCode(const QString& code, const QString& stored) {
    // Codes the length rule refuses were never stored, so they cannot match.
    if (stored.isEmpty() || !IsValidOperatorCode(code)) return false;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    // STRBYTES counts the closing zero, so a stored text this long cannot be a hash.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray plain = NormaliseOperatorCode(code).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}
