#include "frontdesk/members/GateListData.h"

#include "core/ListEditing.h"
#include "database/Dataset.h"

namespace kelvora {

namespace {

db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

}  // namespace

GateListData::GateListData(db::Connection& connection)
    : gates_(std::make_unique<db::Dataset>(connection, QStringLiteral("KapuLista"),
                                           QStringLiteral("select * from KAPU order by MEGNEV"), listOptions())),
      allowed_(std::make_unique<db::Dataset>(
          connection, QStringLiteral("KapuberletLista"),
          QStringLiteral("select KB.AZON, KB.KAPUAZON, KB.BERLETEKAZON, KB.ALKAZON, KB.DATUM, B.MEGNEV "
                         "from KAPUBERLET KB join BERLETEK B on KB.BERLETEKAZON = B.AZON "
                         "where KB.KAPUAZON = :KAZON order by B.MEGNEV"),
          listOptions())),
      forbidden_(std::make_unique<db::Dataset>(
          connection, QStringLiteral("TiltottBerletek"),
          QStringLiteral("select * from BERLETEK where AZON not in "
                         "(select BERLETEKAZON from KAPUBERLET where KAPUAZON = :KAZON) order by MEGNEV"),
          listOptions())) {}

GateListData::~GateListData() = default;

void GateListData::typesOfGate(const QVariant& gate) {
    ReopenListFor(*allowed_, QStringLiteral("KAZON"), gate);
    ReopenListFor(*forbidden_, QStringLiteral("KAZON"), gate);
}

}  // namespace kelvora
