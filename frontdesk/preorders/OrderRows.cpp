#include "frontdesk/preorders/OrderRows.h"

#include "database/DataModule.h"

namespace kelvora {

void ReopenOrderRows(db::DataModule& dm) {
    db::Dataset& rows = dm.dataset(QStringLiteral("KMTorzs"));
    rows.close();
    rows.setSql(
        QStringLiteral("select * from KMTORZS KMT, Kaja K, Alk A where KMT.Rendjegyazon=:Azon "
                       "and KMT.Kajaazon=K.Azon and KMT.Alkazon=A.Azon order by K.Megnev"));
    rows.setMaster(&dm.dataset(QStringLiteral("Rendjegy")));
    rows.open();
}

}  // namespace kelvora
