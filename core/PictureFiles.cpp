/*
 * Reads a picture file whole and passes its bytes on only after a trial decode.
 */
#include "core/PictureFiles.h"

#include "shared/Messages.h"

#include <QFile>
#include <QImage>

namespace kelvora {

QByteArray ReadChosenPicture(const QString& fileName) {
    QFile file(fileName);
    QByteArray picture;
    if (file.open(QIODevice::ReadOnly)) picture = file.readAll();
    // A failed open also ends here, with the array still empty.
    if (picture.isEmpty() || QImage::fromData(picture).isNull()) {
        ui::Messages::warning(kUnreadablePicture);
        return {};
    }
    // The file's own bytes, not re-encoded.
    return picture;
}

}  // namespace kelvora
