/*
 * Runs actions that change something shared for a while, the window caption or the product and
 * stock datasets, and builds the declaration report. Both restoring functions take the real work
 * as a callback and restore after an exception too, one through a destructor, the other through
 * catch and rethrow.
 */
#include "frontdesk/settings/SettingsTabActions.h"

#include "core/ProductLists.h"
#include "database/DataModule.h"
#include "report/Report.h"
#include "shared/Messages.h"

#include <QWidget>

namespace kelvora {

bool RegisterRightsCatalogue(QWidget& mainWindow, const std::function<void()>& rebuild) {
    if (!ui::Messages::question(QStringLiteral("Valóban elindítja a jog feltöltést?"))) return false;
    ui::BusyCursor busy;
    // The old caption is captured here, before the next statement overwrites it; the destructor
    // puts it back on normal exit and on an exception.
    struct RestoreCaption {
        QWidget& window;
        QString caption;
        ~RestoreCaption() { window.setWindowTitle(caption); }
    } restore{mainWindow, mainWindow.windowTitle()};
    mainWindow.setWindowTitle(QStringLiteral("Vellomar"));
    rebuild();
    return true;
}

report::PreparedReport PrepareDeclaration(QStringList* warnings) {
    report::Report r;
    QString error;
    // A failed load gives an empty report, and its reason reaches the caller only when a warnings
    // list was passed.
    if (!r.load(QStringLiteral(":/reports/nyilatkozat.xml"), &error)) {
        if (warnings) *warnings << error;
        return {};
    }
    report::PreparedReport prepared = r.prepare();
    if (warnings) *warnings << r.warnings();
    return prepared;
}

QString PreOrderProductSql() {
    return QStringLiteral("select *\nfrom KAJA\nwhere aktiv='T'\nand kajacsopazon<>3\norder by megnev");
}

namespace {

// The product drives the join: the list follows the product name index a screenful at a time
// instead of sorting every stock row of the warehouse on each opening.
QString stockSql(bool forSaleOnly) {
    // The condition on RK.Aktiv also drops products without a stock row in the warehouse, because
    // their RK columns are null.
    return QStringLiteral(
               "select *\nfrom RAKTARKESZLET RK right join KAJA K\non RK.kajaazon=K.azon\nand RK.raktarazon=:azon\n"
               "where K.kajacsopazon<>3\n") +
           (forSaleOnly ? QStringLiteral("and K.kesztermek='T'\nand K.eladasnal='T'\n") : QString()) +
           QStringLiteral("and RK.Aktiv='T'\norder by K.megnev");
}

// Opened on the new statement; the lists showing it read on as they scroll.
void reload(db::Dataset& dataset, const QString& sql) {
    dataset.close();
    dataset.setSql(sql);
    dataset.open();
}

}  // namespace

QString PreOrderStockSql() { return stockSql(true); }
QString AfterPreOrderStockSql() { return stockSql(false); }

void ShowWithPreOrderViews(db::DataModule& dm, const std::function<void()>& show) {
    db::Dataset& products = ProductLists(dm).products();
    db::Dataset& stock = ProductLists(dm).stock();
    reload(products, PreOrderProductSql());
    reload(stock, PreOrderStockSql());
    // Products are reloaded as well, which undoes a statement that `show` may have set on that
    // dataset.
    const auto restore = [&] {
        reload(products, PreOrderProductSql());
        reload(stock, AfterPreOrderStockSql());
    };
    try {
        show();
    } catch (...) {
        // If this reload throws too, its exception replaces the one from show().
        restore();
        throw;
    }
    restore();
}

}  // namespace kelvora
