/*
 * Keeps three read-only lists, the gates and two complementary type lists, and changes a gate's
 * types through stored procedures. Both type lists take the same KAZON parameter, so typesOfGate
 * hands them the same gate to keep them in step. The four change methods share call, which runs
 * one procedure as one committed action. None of them reads the lists again, so a caller that
 * wants to show the change follows it with typesOfGate.
 */
#include "frontdesk/members/GateListData.h"

#include "core/ListEditing.h"
#include "database/ActionGuard.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"

namespace kelvora {

namespace {

db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}

}  // namespace

// In the allowed list AZON is the key of the KAPUBERLET row and BERLETEKAZON the type's key, while
// in the forbidden list AZON is the type's key itself. A type to allow and a row to forbid are
// therefore different keys. If types 1, 2 and 3 exist and the gate has a row for 2, allowed holds
// 2 and forbidden holds 1 and 3.
GateListData::GateListData(db::Connection& connection)
    : connection_(connection),
      gates_(std::make_unique<db::Dataset>(connection, QStringLiteral("KapuLista"),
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

// The commit comes last, so an exception from a parameter or from execute leaves the method before
// it.
void GateListData::call(const QString& procedure, const std::vector<std::pair<QString, QVariant>>& inputs) {
    db::ActionGuard guard(connection_);
    db::StoredProc p(connection_, procedure);
    for (const auto& [name, value] : inputs) p.setParam(name, value);
    p.execute();
    guard.commit();
}

void GateListData::allow(const QVariant& gate, const QVariant& type, const QVariant& operatorKey) {
    call(QStringLiteral("P_Kapuberlet_Beszuras"), {{QStringLiteral("KAPUAZON"), gate},
                                                   {QStringLiteral("BERLETEKAZON"), type},
                                                   {QStringLiteral("ALKAZON"), operatorKey}});
}

void GateListData::allowAll(const QVariant& gate, const QVariant& operatorKey) {
    call(QStringLiteral("P_Kapuberlet_Beszuras_Mind"),
         {{QStringLiteral("KAPUAZON"), gate}, {QStringLiteral("ALKAZON"), operatorKey}});
}

void GateListData::forbid(const QVariant& allowedRow) {
    call(QStringLiteral("P_Kapuberlet_Torles"), {{QStringLiteral("MELYIK"), allowedRow}});
}

void GateListData::forbidAll(const QVariant& gate) {
    call(QStringLiteral("P_Kapuberlet_Torles_Mind"), {{QStringLiteral("KAPUAZON"), gate}});
}

}  // namespace kelvora
