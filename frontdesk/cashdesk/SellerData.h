#pragma once
// The sellers (ELADO) as the seller editor and the logo window read and write them: the
// program's seller list, the editor's own list of active or inactive sellers, and the
// pictures a seller prints with.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
struct DatasetOptions;
}  // namespace db

namespace kelvora {

class SellerData {
public:
    explicit SellerData(db::DataModule& dm) : dm_(dm) {}

    // Elado: its current row is the seller the program prints with.
    db::Dataset& programSellers();
    // The key of the program's seller; invalid when the list is closed or on no row.
    QVariant currentSeller();
    // The same, the list opened first.
    QVariant programSeller();
    // The program's list read again with what was stored, on `seller` when it is known.
    void rereadProgramSellers(const QVariant& seller);

    // Elado's select of the active ('T') or the inactive ('F') sellers.
    static QString sellersSql(bool activeOnes);
    // An editor's own list of the active sellers.
    std::unique_ptr<db::Dataset> sellerList(const db::DatasetOptions& options);

    // A picture column of the seller (the column from a fixed table of kinds, never from input);
    // empty when there is none.
    QByteArray picture(const QVariant& seller, const QString& column);
    // The picture stored in one action (null clears it); the program's list reads it again.
    void storePicture(const QVariant& seller, const QString& column, const QVariant& picture);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
