/*
 * Replaces clear mail and FTP passwords by sealed ones, in a stored settings row at start-up and
 * in the Ibini dataset before it is written. Both paths pass over empty and already sealed values,
 * so repeating them changes nothing. They differ when sealing fails: the start-up path returns
 * false and leaves the row alone, while the dataset path throws so that the caller does not post.
 */
#include "core/StoredPasswords.h"

#include "core/WorkstationSettings.h"
#include "database/Connection.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "shared/StoredSecret.h"

#include <stdexcept>

namespace kelvora {

bool SealStoredPasswords(db::Connection& connection, int workstation) {
    db::Query read(connection, QStringLiteral("IbiniJelszavak"));
    read.setSql(QStringLiteral("select SMTPPASSWORD, BACKUPPASSWORD from IBINI where AZON = :A"));
    read.setParam(QStringLiteral("A"), workstation);
    read.open();
    if (read.eof()) return false;
    const QString mail = read.field(0).toString(), ftp = read.field(1).toString();
    read.close();
    const auto needs = [](const QString& v) { return !v.isEmpty() && !isSealed(v); };
    if (!needs(mail) && !needs(ftp)) return false;
    QString sealedMail, sealedFtp;
    try {
        // A value that needs no sealing is carried over unchanged, because the write below sets
        // both columns even when only one was clear.
        sealedMail = needs(mail) ? sealSecret(mail) : mail;
        sealedFtp = needs(ftp) ? sealSecret(ftp) : ftp;
    } catch (const std::runtime_error&) {
        return false;  // no key to seal with: the passwords keep working in clear
    }
    // Before the session reads the row: the start-up reads the sealed values.
    WriteWorkstationRow(connection, workstation,
                        {{QStringLiteral("SMTPPASSWORD"), mail.isEmpty() ? QVariant() : QVariant(sealedMail)},
                         {QStringLiteral("BACKUPPASSWORD"), ftp.isEmpty() ? QVariant() : QVariant(sealedFtp)}});
    connection.commitRetaining();
    return true;
}

namespace {
// Compared with the length of the sealed text, which is longer than the password typed.
constexpr qsizetype kPasswordColumnWidth = 100;
}  // namespace

void SealPasswordFields(db::Dataset& ibini) {
    for (const QString& column : {QStringLiteral("SMTPPASSWORD"), QStringLiteral("BACKUPPASSWORD")}) {
        const QString value = ibini.field(column).toString();
        if (value.isEmpty() || isSealed(value)) continue;
        QString sealed;
        try {
            sealed = sealSecret(value);
        } catch (const std::runtime_error& e) {
            throw db::DbError(QStringLiteral("A jelszót nem lehet védetten tárolni, ezért semmi sem került rögzítésre: "
                                             "a kulcsfájl (%1) nem olvasható és nem hozható létre.")
                                  .arg(secretKeyFile()),
                              0, 0, QString::fromUtf8(e.what()));
        }
        // Both columns are VARCHAR(100): the seal's mark, nonce and tag leave 32 bytes of password.
        if (sealed.size() > kPasswordColumnWidth)
            throw db::DbError(QStringLiteral("A jelszó túl hosszú: legfeljebb 32 karakter lehet (ékezetes betűből "
                                             "kevesebb), semmi sem került rögzítésre."),
                              0, 0, column);
        // If the second column then throws, the first is already sealed in the dataset's row; a
        // repeated call recognises the seal and does not seal it twice.
        ibini.setField(column, sealed);
    }
}

}  // namespace kelvora
