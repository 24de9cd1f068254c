/*
 * Builds the SQL of the searches and serves the lists around them. BuildSearch turns a request
 * into statement lines, bound parameters and either an error or the run flag, without touching the
 * database. SearchData works on the data module's shared datasets and procedures: it reads current
 * keys, loads an order's lines and total, and moves the caller's lists to a chosen row.
 */
#include "core/SearchData.h"

#include "core/CourseLists.h"
#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/SearchRoles.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Decimal.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

QVariant currentKey(const db::Dataset* d) {
    // The tests run in this order so that a missing, closed or empty dataset gives a null key
    // instead of a field read without a row.
    return d && d->isOpen() && d->currentIndex() >= 0 ? d->field(QStringLiteral("AZON")) : QVariant();
}

QString activity(bool inactive, const QString& alias = {}) {
    // The alias brings its own dot, and the line starts with "and", so it has to follow a first
    // condition.
    return QStringLiteral("and %1Aktiv='%2'").arg(alias, flagText(!inactive));
}

// The line that matches a column against the bound pattern.
QString likeLine(const QString& head, const QString& column) {
    // Upper-casing both sides makes the match ignore case. The typed text is bound as Szoveg,
    // which BuildSearch adds at its end.
    return QStringLiteral("%1 upper(%2) LIKE upper(:Szoveg)").arg(head, column);
}

QStringList productLines(const SearchRequest& r, SearchStatement& st) {
    switch (r.productChoice) {
    // The group list ignores the typed text, so it runs on an empty one too.
    case 1:
        st.params.insert(QStringLiteral("Kajacsop"), r.productGroup);
        return {QStringLiteral("select K.Megnev,K.Azon"),           QStringLiteral("from Kaja K, Kajacsop KCS"),
                QStringLiteral("where K.Kajacsopazon=KCS.Azon"),    QStringLiteral("and K.Kajacsopazon=:Kajacsop"),
                activity(r.productsInactive, QStringLiteral("K.")), QStringLiteral("order by K.Megnev")};
    case 2:
        // Empty text yields no lines, which BuildSearch takes as nothing to run; the pattern would
        // otherwise match every name that is not null.
        if (r.text.isEmpty()) return {};
        // Finds products by a component: the inner select matches component names and returns the
        // products containing them. K inside the brackets is the component and hides the outer K,
        // the product listed.
        return {QStringLiteral("select K.Megnev,K.Azon"),
                QStringLiteral("from Kaja K"),
                QStringLiteral("where K.Azon in ("),
                QStringLiteral("select KT.Kajaazon"),
                QStringLiteral("from Kaja K, Kajaturmix KT"),
                QStringLiteral("where KT.Osszetevoazon=K.Azon"),
                likeLine(QStringLiteral("and"), QStringLiteral("K.Megnev")),
                activity(r.productsInactive, QStringLiteral("K.")) + QLatin1Char(')')};
    default:
        if (r.text.isEmpty()) return {};
        return {QStringLiteral("select Megnev,Azon"), QStringLiteral("from Kaja"),
                likeLine(QStringLiteral("where"), QStringLiteral("Megnev")), activity(r.productsInactive),
                QStringLiteral("order by Megnev")};
    }
}

QStringList orderBlock(const SearchRequest& r, const QString& table, bool active) {
    // Hatdatum has to stay fourth, since the union in BuildSearch sorts by position 4. With
    // orderKey 1 the number is matched as text, so 12 also finds 112 and 120.
    QStringList s{
        QStringLiteral("select RJ.Azon,RJ.Nev,RJ.Tel,RJ.Hatdatum,E.Megnev,RJ.Fizdatum,RJ.Datum,RJ.Cim,RJ.Eloleg"),
        QStringLiteral("from %1 RJ, Egyseg E").arg(table),
        likeLine(QStringLiteral("where"), r.orderKey == 1 ? QStringLiteral("RJ.Azon") : QStringLiteral("RJ.Nev")),
        QStringLiteral("and RJ.Egysegazon=E.Azon"),
        activity(!active, QStringLiteral("RJ.")),
        QStringLiteral("and RJ.Sablon='F'"),
        QStringLiteral("and RJ.Hibas='F'"),
        QStringLiteral("and RJ.Rendeles='T'"),
        QStringLiteral("and RJ.Azon+0>1")};
    // The cast drops the time of day, so an order due at 18:00 on the last day is still in range.
    if (r.deadline) s << QStringLiteral("and cast(RJ.Hatdatum as date) between :Datumtol and :Datumig");
    return s;
}

}  // namespace

// Matches the text anywhere in the column. Empty text gives %%, which matches every value except
// null.
QString LikePattern(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

QString SearchCaption(int mode, int productChoice, int orderKey) {
    switch (mode) {
    case SearchProducts:
    case SearchGoodsReceipt:
        return productChoice == 1   ? QStringLiteral("Csoport:")
               : productChoice == 2 ? QStringLiteral("Összetevő:")
                                    : QStringLiteral("Megnev:");
    case SearchMembers: return QStringLiteral("Név:");
    case SearchCourses: return QStringLiteral("Tanfolyam:");
    case SearchPreOrders: return orderKey == 1 ? QStringLiteral("Sorszám:") : QStringLiteral("Név:");
    case SearchReceipts: return QStringLiteral("Sorszám:");
    default: return {};
    }
}

SearchStatement BuildSearch(const SearchRequest& r) {
    SearchStatement st;
    QStringList& s = st.sql;
    switch (r.mode) {
    case SearchProducts:
    case SearchGoodsReceipt: s = productLines(r, st); break;
    case SearchMembers:
        s << QStringLiteral("select Nev,Azon") << QStringLiteral("from Tagok")
          << likeLine(QStringLiteral("where"), QStringLiteral("Nev")) << QStringLiteral("and Aktiv='T'")
          << QStringLiteral("order by Nev");
        break;
    case SearchCourses:
        s << QStringLiteral("select Megnev,Azon") << QStringLiteral("from Tanfolyam")
          << likeLine(QStringLiteral("where"), QStringLiteral("Megnev")) << activity(r.coursesInactive)
          << QStringLiteral("and Egysegazon=:Unit");
        st.params.insert(QStringLiteral("Unit"), r.unit);
        if (r.courseGroupFilter) {
            s << QStringLiteral("and Tanfolyamcsopazon=:Azonosito");
            st.params.insert(QStringLiteral("Azonosito"), r.courseGroup);
        }
        s << QStringLiteral("order by Megnev,Datum");
        break;
    case SearchPreOrders:
        if (!r.listsActiveOrders) return st;
        if (r.orderState == 1) {
            // Inactive orders are looked for in both Rendjegy and RendjegyT. The result of a union
            // has no RJ to sort by, hence the column number; the single select below can name the
            // column.
            s << orderBlock(r, QStringLiteral("Rendjegy"), false) << QStringLiteral("union all")
              << orderBlock(r, QStringLiteral("RendjegyT"), false) << QStringLiteral("order by 4 desc");
        } else {
            s << orderBlock(r, QStringLiteral("Rendjegy"), true) << QStringLiteral("order by RJ.Hatdatum desc");
        }
        if (r.deadline) {
            st.params.insert(QStringLiteral("Datumtol"), r.deadlineFrom);
            st.params.insert(QStringLiteral("Datumig"), r.deadlineTo);
        }
        break;
    case SearchReceipts: {
        s << QStringLiteral("select RJ.Azon,RJ.Osszeg,F.Rovidmegnev,RJ.Nev,RJ.Fizdatum,RJ.Datum,A.Nev,E.Megnev")
          << QStringLiteral("from Rendjegy RJ, Fizmod F, Alk A, Egyseg E");
        const QString typed = r.text.trimmed();
        if (r.receiptKey == 0) {
            bool ok = false;
            // toInt takes a whole number and nothing else: 120 passes, while 12a or an empty field
            // ends with the error.
            const int number = typed.toInt(&ok);
            if (!ok) {
                st.error = QStringLiteral("A sorszám csak egész szám lehet!");
                // The first two lines are already in the statement here, so run, not an empty sql,
                // tells whether it can be executed.
                return st;
            }
            s << QStringLiteral("where RJ.Azon=:Sorszam");
            st.params.insert(QStringLiteral("Sorszam"), number);
        } else if (r.receiptKey == 1) {
            // The text 1 250,50 becomes 1250.50 before it is parsed. The comparison below is
            // exact, so the amount must be given in full.
            QString normal = typed;
            normal.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' '));
            const std::optional<db::Decimal> amount = db::Decimal::parse(normal);
            if (!amount) {
                st.error = QStringLiteral("Az összeg csak szám lehet!");
                return st;
            }
            s << QStringLiteral("where RJ.Osszeg=:Osszeg");
            st.params.insert(QStringLiteral("Osszeg"), QVariant::fromValue(*amount));
        } else {
            s << likeLine(QStringLiteral("where"), QStringLiteral("RJ.Nev"));
        }
        // These are inner joins: a receipt whose Fizmod, Alk or Egyseg row is missing does not
        // appear.
        s << QStringLiteral("and RJ.Fizmodazon=F.Azon") << QStringLiteral("and RJ.Alkazon=A.Azon")
          << QStringLiteral("and RJ.Egysegazon=E.Azon");
        break;
    }
    default: return st;
    }
    if (s.isEmpty()) return st;
    // Group, number and amount searches have no Szoveg, so the pattern is bound just when the
    // statement names it.
    if (s.join(QLatin1Char('\n')).contains(QLatin1String(":Szoveg")))
        st.params.insert(QStringLiteral("Szoveg"), LikePattern(r.text));
    st.run = true;
    return st;
}

SearchData::SearchData(db::DataModule& dm) : dm_(dm) {}

QVariant SearchData::productGroupKey() const { return currentKey(dm_.findDataset(QStringLiteral("Kajacsop"))); }

QVariant SearchData::courseGroupKey() const { return currentKey(CourseLists(dm_).findGroups()); }

QVariant SearchData::shopUnitKey(const QVariant& fallback) const {
    const QVariant shop = currentKey(OrderLists(dm_).findShopUnits());
    return shop.isNull() ? fallback : shop;
}

db::Dataset& SearchData::productGroups() const {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Kajacsop"));
    if (!groups.isOpen()) groups.open();
    return groups;
}

void SearchData::openOrderLines(db::Dataset& lines, const QVariant& order, const QVariant& unit,
                                const QVariant& op) const {
    // The dataset is closed before its SQL is replaced. The three selection values this lookup
    // does not use are set to null, so no parameter is left without a value.
    lines.close();
    lines.setSql(
        QStringLiteral("select Megnev,Afamegnev,Egysegar,Mennyiseg,Kajaar\n"
                       "from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,"
                       ":Egysegazon,:Alkazon)"));
    lines.setParam(QStringLiteral("Melyik"), procmode::basketlines::kOrder);
    lines.setParam(QStringLiteral("Rendjegyazon"), order);
    for (const char* none : {"Asztalszam", "Datumtol", "Datumig"}) lines.setParam(QLatin1String(none), QVariant());
    lines.setParam(QStringLiteral("Egysegazon"), unit);
    lines.setParam(QStringLiteral("Alkazon"), op);
    lines.open();
}

db::Decimal SearchData::orderLinesTotal(const QVariant& order, const QVariant& unit, const QVariant& op) const {
    db::StoredProc& price = dm_.proc(QStringLiteral("PROC_KMTORZS_AR"));
    // The procedure object is shared, so values from an earlier call are dropped first.
    price.clearParams();
    price.setParam(QStringLiteral("MELYIK"), procmode::basketprice::kOrderWithOptions);
    price.setParam(QStringLiteral("RENDJEGYAZON"), order);
    for (const char* none : {"ASZTALSZAM", "DATUMTOL", "DATUMIG"}) price.setParam(QLatin1String(none), QVariant());
    price.setParam(QStringLiteral("EGYSEGAZON"), shopUnitKey(unit));
    price.setParam(QStringLiteral("ALKAZON"), op);
    price.execute();
    return price.output(QStringLiteral("KAJAAR")).value<db::Decimal>();
}

void SearchData::placeCallerListsOn(int mode, const QVariant& key) const {
    auto locate = [this, &key](const char* dataset, const char* field) {
        // A list that does not exist or is not open is left alone; nothing is opened just to be
        // moved.
        db::Dataset* d = dm_.findDataset(QLatin1String(dataset));
        if (d && d->isOpen()) d->locate(QLatin1String(field), key);
    };
    switch (mode) {
    case SearchProducts: locate("Kaja", "AZON"); break;
    case SearchMembers: locate("Tagok", "AZON"); break;
    case SearchCourses: locate("Tanfolyam", "AZON"); break;
    case SearchPreOrders:
    case SearchReceipts: locate("Rendjegy", "AZON"); break;
    case SearchGoodsReceipt:
        // Here the key is a product's, and both lists refer to it through KAJAAZON rather than by
        // their own AZON.
        locate("Raktarkeszlet", "KAJAAZON");
        locate("Kajabeszallito", "KAJAAZON");
        break;
    default: break;
    }
}

}  // namespace kelvora
