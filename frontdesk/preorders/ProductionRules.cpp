/*
 * Turns the filters into the line list's statement and its parameters, judges which step a line
 * may take, and colours the cells, all from plain values without touching the database.
 * ProductionLinesSql and ProductionLinesParams are two halves of one query: a placeholder is
 * written into the statement and its value put into the map under the same condition, so a change
 * to one needs the same change in the other. The refusal functions return a message for the user,
 * or nothing when the step is allowed.
 */
#include "frontdesk/preorders/ProductionRules.h"

#include "core/ProcedureModes.h"
#include "frontdesk/preorders/OrderListColours.h"

namespace kelvora {

bool UsesDeadlineWindow(const ProductionFilter& filter) {
    return filter.businessOrder && filter.mode == ProductionMode::Production;
}

namespace {

QString deliveryClause(const ProductionFilter& filter) {
    switch (filter.delivery) {
    case DeliveryFilter::NotReceived: return QStringLiteral(" and Atveteldatum is null");
    case DeliveryFilter::Received: return QStringLiteral(" and Atveteldatum is not null");
    case DeliveryFilter::DeliveryRun:
        // With no delivery time chosen the clause is left out, so the list is not narrowed and
        // :Datum does not appear in the statement.
        return filter.deliveryRun.isValid() ? QStringLiteral(" and Szallitodatum=:Datum") : QString();
    case DeliveryFilter::All: break;
    }
    return {};
}

}  // namespace

QString ProductionLinesSql(const ProductionFilter& filter) {
    QString sql =
        QStringLiteral("select * from Proc_KMTorzs_Gyartas_Lekerdez(:Melyik,:Rendjegyazon,:Datumtol,:Datumig)");
    // For an order that is not a business order the other filters are ignored, the delivery filter
    // included.
    if (!filter.businessOrder) return sql + QStringLiteral(" where Kellek='F'");
    // In receiving a business order obeys the delivery filter, but zero quantities are always left
    // out, whatever zeroLines says.
    if (!UsesDeadlineWindow(filter)) return sql + QStringLiteral(" where Mennyiseg<>0") + deliveryClause(filter);
    sql += QStringLiteral(" where Rjegyazon is not null") + deliveryClause(filter);
    if (!filter.post.isNull()) sql += QStringLiteral(" and Kajaposztazon=:Kajaposztazon");
    if (!filter.unit.isNull()) sql += QStringLiteral(" and Egysegazon=:Egysegazon");
    if (!filter.zeroLines) sql += QStringLiteral(" and Mennyiseg<>0");
    if (filter.kind == KindFilter::Cakes) sql += QStringLiteral(" and Kellek='F'");
    if (filter.kind == KindFilter::Accessories) sql += QStringLiteral(" and Kellek='T'");
    if (filter.produced == ProducedFilter::NotProduced) sql += QStringLiteral(" and Gyartasdatum is null");
    if (filter.produced == ProducedFilter::Produced) sql += QStringLiteral(" and Gyartasdatum is not null");
    return sql;
}

QVariantMap ProductionLinesParams(const ProductionFilter& filter) {
    const bool window = UsesDeadlineWindow(filter);
    // The mode tells the procedure whether to go by the deadline window or by the order; the order
    // and both dates are passed in either case, as the statement names all four.
    QVariantMap params{
        {QStringLiteral("Melyik"), window ? procmode::productionlines::kDueBetween : procmode::productionlines::kOrder},
        {QStringLiteral("Rendjegyazon"), filter.order},
        {QStringLiteral("Datumtol"), filter.from},
        {QStringLiteral("Datumig"), filter.to}};
    // Unlike the post and the unit, the delivery time does not depend on the window:
    // deliveryClause is used for business orders in receiving as well.
    if (filter.businessOrder && filter.delivery == DeliveryFilter::DeliveryRun && filter.deliveryRun.isValid())
        params.insert(QStringLiteral("Datum"), filter.deliveryRun);
    if (window && !filter.post.isNull()) params.insert(QStringLiteral("Kajaposztazon"), filter.post);
    if (window && !filter.unit.isNull()) params.insert(QStringLiteral("Egysegazon"), filter.unit);
    return params;
}

std::optional<QString> ProduceRefusal(const LineState& line) {
    // This looks at the line's own business flag, while the receive and remove checks go by the
    // flag of the order passed in.
    if (line.received && line.lineBusiness) return kAlreadyReceived;
    return std::nullopt;
}

std::optional<QString> ReceiveRefusal(const LineState& line, bool businessOrder) {
    if (!line.onDelivery && businessOrder) return kNotOnDelivery;
    return std::nullopt;
}

std::optional<QString> RemoveProductionRefusal(const LineState& line, bool businessOrder) {
    if (line.onDelivery && businessOrder) return kOnDeliveryNoRemoval;
    return std::nullopt;
}

std::optional<QString> UndeliverRefusal(const LineState& line) {
    // Delivery is tested first, so a line that is received but not on delivery gets the message
    // about delivery.
    if (!line.onDelivery) return kNotOnDelivery;
    if (line.received) return kAlreadyReceived;
    return std::nullopt;
}

// The colours are laid on in steps and a later step overrides an earlier one: origin first, then
// the site, then the receipt, and the selection last. An origin other than 0, 1 or 2 keeps the
// white text.
ProductionCellLook ProductionCellColours(const ProductionLineLook& line, ProductionColumn column, bool selected) {
    ProductionCellLook look{QColor(Qt::white), std::nullopt};
    const bool option = line.option != QLatin1String("F");
    if (option) {
        look.text = QColor(Qt::gray);
    } else if (line.origin == 0) {
        look.text = QColor(Qt::green);
    } else if (line.origin == 1) {
        look.text = QColor(Qt::cyan);
    } else if (line.origin == 2) {
        // With 10 ordered, 10 produced is green, 0 is yellow and 4 is light red. Equality is
        // tested first, so 0 ordered and 0 produced is green, not yellow.
        look.text = line.produced == line.ordered    ? QColor(Qt::green)
                    : line.produced == db::Decimal() ? QColor(Qt::yellow)
                                                     : kLightRed;
        // If 10 were produced and 8 received, the received cell turns black on yellow.
        if (column == ProductionColumn::Received && line.received != line.produced) {
            look.text = QColor(Qt::black);
            look.background = QColor(Qt::yellow);
        }
    }
    const std::optional<QColor> site = SiteColour(line.siteCode);
    if (!option && column == ProductionColumn::SiteOrCustomer && site) look.text = *site;
    // Only the text is changed here, so a received cell that differs from the produced quantity
    // keeps its yellow background under grey text.
    if (line.hasReceipt) look.text = QColor(Qt::gray);
    // A selected cell is filled with the site's colour in every column, options and received lines
    // included; without a site colour the selection changes nothing here.
    if (selected && site) {
        look.text = QColor(Qt::black);
        look.background = *site;
    }
    return look;
}

QColor ProductionHeadColour(int status, bool emptyList) { return emptyList ? QColor(Qt::green) : StatusColour(status); }

// An unset time gives an empty text.
QString DeliveryRunText(const QDateTime& run) { return run.toString(QStringLiteral("yyyy.MM.dd. hh:mm:ss")); }

}  // namespace kelvora
