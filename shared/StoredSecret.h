#pragma once
// Passwords the club's settings keep in the database (mail and FTP): stored sealed under a key
// that lives in a local file only the club's account can read, never in the database, so neither
// a saved query nor a backup shows them in clear.
#include <QString>

namespace kelvora {

// The key file: CLUB_SECRET_KEY_FILE, else "club/secret.key" in the user's configuration
// folder. Made with a fresh random key (0600 in a 0700 folder) the first time it is needed.
QString secretKeyFile();

// The stored form of a password; an empty one stays empty. Throws std::runtime_error when the
// key file can be neither read nor made.
QString sealSecret(const QString& clear);
// The password of a stored value; a value stored before sealing (no seal mark) is its own
// clear text. A sealed value the key cannot open gives an empty text.
QString openSecret(const QString& stored);
bool isSealed(const QString& stored);

}  // namespace kelvora
