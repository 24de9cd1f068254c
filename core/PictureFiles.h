#pragma once
// Pictures the operator loads from files (logos, member photos).
#include <QByteArray>
#include <QString>

namespace kelvora {

inline const QString kUnreadablePicture = QStringLiteral("A kiválasztott fájl nem olvasható kép!");

// The bytes of a chosen picture file; empty, after telling the operator, when the file cannot
// be read or holds no picture, so nothing stored is ever replaced by it.
QByteArray ReadChosenPicture(const QString& fileName);

}  // namespace kelvora
