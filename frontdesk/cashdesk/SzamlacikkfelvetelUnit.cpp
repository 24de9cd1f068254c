/*
 * Takes in one new invoice article and stores it with the procedure P_Szamlacikk_Beszuras. The
 * dialog owns the rate and unit datasets behind its combo boxes, and FormShow rereads them and
 * presets their rows at each show. BitBtn1Click checks the compulsory texts, runs the procedure
 * under an ActionGuard, keeps the returned key and then moves the shared Szamlacikk dataset to the
 * new row before accepting.
 */
#include "frontdesk/cashdesk/SzamlacikkfelvetelUnit.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "shared/Messages.h"
#include "ui_SzamlacikkfelvetelUnit.h"

#include <QKeyEvent>

namespace kelvora {

TSzamlacikkfelvetel::TSzamlacikkfelvetel(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::TSzamlacikkfelvetel>()) {
    ui_->setupUi(this);
    // Lists of their own: choosing here moves no shared dataset.
    rates_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Afakulcs2"),
                                           QStringLiteral("select * from AFAKULCS order by KULCS"));
    units_ = std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Merteke2"),
                                           QStringLiteral("select * from MERTEKE order by AZON"));
    ui_->DBLookupComboBox1->bindList(rates_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox2->bindList(units_.get(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TSzamlacikkfelvetel::~TSzamlacikkfelvetel() = default;

void TSzamlacikkfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzamlacikkfelvetel::FormShow() {
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit3->clear();
    // Closing first makes the open read the tables again, so rates and units changed since the
    // last show are picked up.
    for (db::Dataset* d : {rates_.get(), units_.get()}) {
        d->close();
        d->open();
    }
    // The current rows supply the keys that BitBtn1Click stores, so rate 6 and unit 9 are used
    // unless the operator picks others.
    rates_->locate(QStringLiteral("AZON"), 6);
    units_->locate(QStringLiteral("AZON"), 9);
    ui_->DBLookupComboBox1->reload();
    ui_->DBLookupComboBox2->reload();
    ui_->Edit1->setFocus();
}

void TSzamlacikkfelvetel::keyPressEvent(QKeyEvent* event) {
    // Enter confirms from here whichever field has the focus. Other keys go to QDialog, where
    // Escape rejects the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ui_->BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSzamlacikkfelvetel::BitBtn1Click() {
    if (ui_->Edit1->text().trimmed().isEmpty() || ui_->Edit3->text().trimmed().isEmpty()) {
        ui::Messages::warning(QStringLiteral("Megnevezés és VTSZ megadása kötelező !"));
        return;
    }
    int made = 0;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Szamlacikk_Beszuras"));
        // The procedure object is fetched by name from the data module, so values from an earlier
        // call must not remain in it.
        p.clearParams();
        p.setParam(QStringLiteral("MEGNEV"), ui_->Edit1->text());
        p.setParam(QStringLiteral("MEGJEGY"), ui_->Edit2->text());
        p.setParam(QStringLiteral("VTSZ"), ui_->Edit3->text());
        // Without a current row the rate goes in as null, and so does the unit below.
        p.setParam(QStringLiteral("AFAKULCSAZON"),
                   rates_->currentIndex() >= 0 ? rates_->field(QStringLiteral("AZON")) : QVariant());
        p.setParam(QStringLiteral("MERTEKEAZON"),
                   units_->currentIndex() >= 0 ? units_->field(QStringLiteral("AZON")) : QVariant());
        p.setParam(QStringLiteral("ALKAZON"), dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON")));
        p.execute();
        // The key is read before the commit, so a failure to read it leaves the block without
        // committing.
        made = p.output(QStringLiteral("AZONOSITO")).toInt();
        guard.commit();
    }
    lastArticle_ = made;
    // The list is in name order: the new article is found by its key.
    db::Dataset& articles = dm_.dataset(QStringLiteral("Szamlacikk"));
    // The shared dataset was read before the insert; it has to be opened again before locate can
    // find the new key.
    articles.close();
    articles.open();
    articles.locate(QStringLiteral("AZON"), made);
    accept();
}

void TSzamlacikkfelvetel::BitBtn2Click() { reject(); }

}  // namespace kelvora
