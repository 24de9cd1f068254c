#include "core/StoredPasswords.h"

#include "database/Connection.h"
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
        sealedMail = needs(mail) ? sealSecret(mail) : mail;
        sealedFtp = needs(ftp) ? sealSecret(ftp) : ftp;
    } catch (const std::runtime_error&) {
        return false;  // no key to seal with: the passwords keep working in clear
    }
    db::Query write(connection, QStringLiteral("IbiniJelszavakLezarasa"));
    write.setSql(QStringLiteral("update IBINI set SMTPPASSWORD = :M, BACKUPPASSWORD = :F where AZON = :A"));
    write.setParam(QStringLiteral("M"), mail.isEmpty() ? QVariant() : QVariant(sealedMail));
    write.setParam(QStringLiteral("F"), ftp.isEmpty() ? QVariant() : QVariant(sealedFtp));
    write.setParam(QStringLiteral("A"), workstation);
    write.execSql();
    connection.commitRetaining();
    return true;
}

}  // namespace kelvora
