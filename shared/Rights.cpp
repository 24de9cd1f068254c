/*
 * Turns rows of the rights tables into the state of widgets, and keeps the catalogue those rows
 * refer to in step with the windows. ApplyRights loads the catalogue, indexes the live components
 * by window and name, and lets the group rows, the personal rows and the required marks act on
 * them in that order. ReleaseRights undoes this and has to run before another operator's rights
 * are applied. RebuildRightsCatalogue works the other way, from widgets to tables. The passes
 * share the data module's datasets and re-point them as they go, so the order of opening, linking
 * and reading matters throughout.
 */
#include "shared/Rights.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RadioGroup.h"
#include "shared/RequiredFields.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace ui {
namespace {

const QString kPrg = QStringLiteral("Prg");

// Statements of the rights datasets; every one compares upper(Exe) with the program key.
const QString kWindowsSql = QStringLiteral("select * from JOGOKCSOP where upper(Exe)=:Prg order by megnev");
const QString kEntriesSql = QStringLiteral("select * from JOGOK where upper(Exe)=:Prg");
const QString kPersonalSql = QStringLiteral("select * from ALKJOGOK where Alkazon=:Azon and upper(Exe)=:Prg");
const QString kGroupSql =
    QStringLiteral("select * from ALKCSOPJOGOK where Alkcsopazon=:Alkcsopazon and upper(Exe)=:Prg");
const QString kRequiredSql = QStringLiteral("select * from JOGOK where KITOLTENDO='T' and upper(Exe)=:Prg");
// Unlike the statements above, this one has no program filter. RebuildRightsCatalogue opens it
// with Jogokcsop as master and sets no parameter itself, so :AZON comes from the window row the
// master stands on.
const QString kWindowEntriesSql = QStringLiteral("select * from JOGOK where JOGOKCSOPAZON = :AZON order by megnev");
const QString kRequiredOfWindowSql = QStringLiteral("select * from JOGOK where KITOLTENDO='T'");

struct KindNames {
    ComponentKind kind;
    const char* text;
    const char* className;
};
// These texts are stored in the catalogue. insertEntry writes both, while fillEntry rewrites only
// the class name, so a changed kind text reaches new entries but not existing ones. None has no
// row, and a lookup for it gives an empty string.
const KindNames kKinds[] = {
    {ComponentKind::Button, "Gomb", "TBitBtn"},
    {ComponentKind::TabSheet, "Fül", "TTabSheet"},
    {ComponentKind::CheckBox, "Jelölőnégyzet", "TCheckBox"},
    {ComponentKind::GroupBox, "Doboz", "TGroupBox"},
    {ComponentKind::Edit, "Szerkesztőmező", "TEdit"},
    {ComponentKind::RadioButton, "Rádiógomb", "TRadioButton"},
    {ComponentKind::DBEdit, "DBSzerkesztőmező", "TDBEdit"},
    {ComponentKind::DBCheckBox, "DBJelölőnégyzet", "TMyDBCheckBox"},
    {ComponentKind::LookupList, "DBLenyílólista", "TDBLookupComboBox"},
    {ComponentKind::RadioGroup, "Rádiógombcsoport", "TRadioGroup"},
};

// The tab widget a page belongs to, or null. Qt puts the pages into an inner stack whose parent is
// the QTabWidget, hence the two steps up; the indexOf test then rejects a widget that has the
// right ancestors but is not a page.
QTabWidget* tabWidgetOf(const QWidget* page) {
    QWidget* stack = page->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// A box or tab the rights hide is also disabled while hidden: a handler reached through a
// shortcut or another window then finds its button disabled and refuses. The property keeps
// what the window had set, for when the rights show it again.
const char* const kHeldEnabled = "rightsHeldEnabled";

// Hiding twice must not overwrite the held value: the second call would read the disabled state
// set here and store false. With an enabled box, the first hide stores true and disables it, the
// second changes nothing, and showing it restores true and clears the property for the next round.
void holdHidden(QWidget* w, bool hidden) {
    const QVariant held = w->property(kHeldEnabled);
    if (hidden && !held.isValid()) {
        // WA_ForceDisabled tells whether the widget itself was disabled. isEnabled() would also be
        // false when just a parent is disabled, and the widget would then stay disabled after
        // being shown again.
        w->setProperty(kHeldEnabled, !w->testAttribute(Qt::WA_ForceDisabled));
        w->setEnabled(false);
    } else if (!hidden && held.isValid()) {
        w->setEnabled(held.toBool());
        w->setProperty(kHeldEnabled, QVariant());
    }
}

// A tab is hidden through its tab widget, because the visibility of the page itself is managed by
// the stack according to the current tab. The kind must come from componentKind, which guarantees
// that tabWidgetOf is not null here.
void showByRights(QWidget* w, ComponentKind kind, bool shown) {
    if (kind == ComponentKind::TabSheet)
        tabWidgetOf(w)->setTabVisible(tabWidgetOf(w)->indexOf(w), shown);
    else
        w->setVisible(shown);
    holdHidden(w, !shown);
}

QString orHint(const QString& text, const QWidget* w) { return text.isEmpty() ? w->toolTip() : text; }

// The data module's datasets a pass re-points (statement, parameters, master link). A pass
// that ends leaves them as it set them; one that fails half-way puts them back as they were.
class BorrowedDatasets {
public:
    // Masters before their details: they are opened again in this order.
    explicit BorrowedDatasets(std::initializer_list<db::Dataset*> datasets) {
        // The row the dataset stands on is remembered by its key value, not by its index, since
        // rows may have changed by the time it is opened again. Without a current row or a key
        // field the key stays null and no row is looked for later.
        for (db::Dataset* ds : datasets) {
            Saved s{ds, ds->sql(), ds->master(), {}, ds->isOpen(), {}};
            for (const QString& p : ds->paramNames()) s.params.insert(p, ds->param(p));
            const QString key = ds->options().keyField;
            if (s.open && ds->currentIndex() >= 0 && ds->hasField(key)) s.key = ds->field(key);
            saved_.push_back(s);
        }
    }
    BorrowedDatasets(const BorrowedDatasets&) = delete;
    BorrowedDatasets& operator=(const BorrowedDatasets&) = delete;
    // Does nothing after keep(). Otherwise it restores in two rounds: first every dataset is
    // unlinked and closed, then each gets its statement, parameters and master back. In a single
    // round, a detail could follow a master that is only half restored.
    ~BorrowedDatasets() {
        if (kept_) return;
        try {
            for (const Saved& s : saved_) {
                s.ds->setMaster(nullptr);
                s.ds->close();
            }
            for (const Saved& s : saved_) {
                s.ds->setSql(s.sql);
                for (auto it = s.params.constBegin(); it != s.params.constEnd(); ++it)
                    s.ds->setParam(it.key(), it.value());
                s.ds->setMaster(s.master);
                // A dataset that was closed before the pass gets its settings back but stays
                // closed.
                if (!s.open) continue;
                s.ds->open();
                if (!s.key.isNull()) s.ds->locate(s.ds->options().keyField, s.key);
            }
        } catch (...) {
            // Already unwinding from the pass's own error, which is the one to report.
        }
    }
    // Has to be the last step of a pass, since an exception thrown after it would leave the
    // datasets re-pointed.
    void keep() { kept_ = true; }

private:
    struct Saved {
        db::Dataset* ds;
        QString sql;
        db::Dataset* master;
        QHash<QString, QVariant> params;
        bool open;
        QVariant key;
    };
    std::vector<Saved> saved_;
    bool kept_ = false;
};

}  // namespace

// The order of the tests decides the kind. qobject_cast also accepts subclasses, so the narrower
// class is asked before the more general one, for example TRadioGroup before QGroupBox and
// TMyDBCheckBox before QCheckBox. A new kind must be placed with the same care.
ComponentKind componentKind(const QWidget* c) {
    if (!c) return ComponentKind::None;
    const QString name = c->objectName();
    // Only designer-named components; Qt's own inner widgets are called "qt_…".
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return ComponentKind::None;
    // Comes first because a page can be a widget of any class; a group box used as a page counts
    // as a tab sheet and is hidden together with its tab.
    if (tabWidgetOf(c)) return ComponentKind::TabSheet;
    if (qobject_cast<const TRadioGroup*>(c)) return ComponentKind::RadioGroup;
    if (qobject_cast<const QGroupBox*>(c)) return ComponentKind::GroupBox;
    if (qobject_cast<const TMyDBCheckBox*>(c)) return ComponentKind::DBCheckBox;
    if (qobject_cast<const QCheckBox*>(c)) return ComponentKind::CheckBox;
    // A button directly inside a TRadioGroup has no kind of its own, because the rights address it
    // through the group and its item number.
    if (qobject_cast<const QRadioButton*>(c))
        return qobject_cast<const TRadioGroup*>(c->parentWidget()) ? ComponentKind::None : ComponentKind::RadioButton;
    if (qobject_cast<const QPushButton*>(c)) return ComponentKind::Button;
    if (qobject_cast<const ui::DBEdit*>(c)) return ComponentKind::DBEdit;
    if (asPlainEdit(const_cast<QWidget*>(c))) return ComponentKind::Edit;
    if (qobject_cast<const DBLookupComboBox*>(c)) return ComponentKind::LookupList;
    return ComponentKind::None;
}

QString kindText(ComponentKind kind) {
    for (const KindNames& k : kKinds)
        if (k.kind == kind) return QString::fromUtf8(k.text);
    return {};
}

QString kindClassName(ComponentKind kind) {
    for (const KindNames& k : kKinds)
        if (k.kind == kind) return QString::fromLatin1(k.className);
    return {};
}

// The casts below are unchecked and rely on componentKind having tested the class. A null
// component has kind None, so it passes through the switch to the last line and gives an empty
// string.
QString componentCaption(const QWidget* c) {
    switch (componentKind(c)) {
    case ComponentKind::TabSheet: {
        const QTabWidget* tabs = tabWidgetOf(c);
        return orHint(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(c))), c);
    }
    case ComponentKind::GroupBox:
    case ComponentKind::RadioGroup: return orHint(static_cast<const QGroupBox*>(c)->title(), c);
    case ComponentKind::Button:
    case ComponentKind::CheckBox:
    case ComponentKind::RadioButton:
    case ComponentKind::DBCheckBox: return orHint(static_cast<const QAbstractButton*>(c)->text(), c);
    // This is what the field contains at the moment of the call, so the caption of an edit in the
    // catalogue depends on its text when the rebuild runs.
    case ComponentKind::Edit: return orHint(static_cast<const QLineEdit*>(c)->text(), c);
    case ComponentKind::DBEdit: return orHint(static_cast<const ui::DBEdit*>(c)->link()->field(), c);
    case ComponentKind::LookupList: return orHint(static_cast<const DBLookupComboBox*>(c)->currentText(), c);
    case ComponentKind::None: break;
    }
    return c ? c->toolTip() : QString();
}

QString componentHint(const QWidget* c) { return c ? c->toolTip() : QString(); }

// Upper case is required: the statements compare the key with upper(Exe), and a key in mixed case
// would match no row.
QString rightsProgramKey(const QString& program) { return program.toUpper() + QStringLiteral(".EXE"); }

// The two statements used just by RebuildRightsCatalogue are left out, and so is the membership
// statement, which operatorGroups takes from the data module.
QStringList rightsStatements() { return {kWindowsSql, kEntriesSql, kPersonalSql, kGroupSql, kRequiredSql}; }

// The order of the result carries meaning. The index in this list becomes the position stored for
// a new entry, and where two components share a name the earlier one is found. Widgets without a
// name are listed too and take up a position.
QList<QWidget*> ownedComponents(QWidget* window) {
    QList<QWidget*> out;
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        QObjectList children = parent->children();
        // A stack raises its current page to the end of its children: pages go by index.
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            QObjectList pages;
            for (int i = 0; i < stack->count(); ++i) pages << stack->widget(i);
            for (QObject* o : children)
                if (!pages.contains(o)) pages << o;
            // Children of the stack that are not pages follow after the pages, so none is lost by
            // the reordering.
            children = pages;
        }
        for (QObject* o : children) {
            auto* w = qobject_cast<QWidget*>(o);
            // A child window is left out with everything inside it.
            if (!w || w->isWindow()) continue;
            out.append(w);
            if (!qobject_cast<TRadioGroup*>(w)) walk(w);
        }
    };
    if (window) walk(window);
    return out;
}

// Boxes and tabs are shown or hidden, while the other kinds are enabled or disabled in place. The
// kind is worked out again on each call, and a component of kind None is left untouched.
void applyRight(QWidget* c, bool granted, int item) {
    const ComponentKind kind = componentKind(c);
    switch (kind) {
    case ComponentKind::Button:
    case ComponentKind::CheckBox:
    case ComponentKind::RadioButton:
    case ComponentKind::DBCheckBox: c->setEnabled(granted); break;
    case ComponentKind::Edit:
    case ComponentKind::DBEdit:
    case ComponentKind::LookupList:
        c->setEnabled(granted);
        setFieldColour(c, kSilver);
        break;
    case ComponentKind::GroupBox:
    case ComponentKind::TabSheet: showByRights(c, kind, granted); break;
    case ComponentKind::RadioGroup:
        // The item number comes from the catalogue and may have no button in the group as it is
        // now; such a right is passed over.
        if (QRadioButton* b = static_cast<TRadioGroup*>(c)->button(item)) b->setEnabled(granted);
        break;
    case ComponentKind::None: break;
    }
}

// Works as a grant, except that text fields and lookup lists get their ordinary colour back where
// applyRight would paint them silver. A button ends up enabled whatever its window had set, but a
// hidden box or tab gets back the state holdHidden kept for it.
void releaseRight(QWidget* c, int item) {
    const ComponentKind kind = componentKind(c);
    switch (kind) {
    case ComponentKind::Edit:
    case ComponentKind::DBEdit:
    case ComponentKind::LookupList:
        c->setEnabled(true);
        resetFieldColour(c);
        break;
    case ComponentKind::None: break;
    default: applyRight(c, true, item); break;
    }
}

// (window name, component name) to the first such component, as FindComponentByName finds
// it; built once for a pass over the whole catalogue.
class RightsRegistry::ComponentIndex {
public:
    // Holds plain pointers, so it may be used no longer than the windows live; each pass builds
    // its own and drops it at the end.
    explicit ComponentIndex(const QList<QWidget*>& windows) {
        for (QWidget* w : windows)
            for (QWidget* c : ownedComponents(w))
                if (!c->objectName().isEmpty()) {
                    const QString k = key(w->objectName(), c->objectName());
                    // The first component wins. A plain insert would replace it with the last one
                    // and disagree with FindComponentByName.
                    if (!map_.contains(k)) map_.insert(k, c);
                }
    }
    QWidget* find(const QString& form, const QString& component) const { return map_.value(key(form, component)); }

private:
    // The null character keeps the two names apart: without it, "AB" with "C" and "A" with "BC"
    // would give the same key "ABC".
    static QString key(const QString& form, const QString& component) { return form + QChar(0) + component; }
    QHash<QString, QWidget*> map_;
};

// Clears one bit for each kind. Button has the value 1, so its bit is 1 << 1 = 2, and clearing it
// leaves the other kinds as they were. Returning the object allows calls to be chained with
// withoutApplying.
RightsKinds& RightsKinds::withoutRegistering(std::initializer_list<ComponentKind> kinds) {
    for (ComponentKind k : kinds) registered_ &= ~bit(k);
    return *this;
}

RightsKinds& RightsKinds::withoutApplying(std::initializer_list<ComponentKind> kinds) {
    for (ComponentKind k : kinds) applied_ &= ~bit(k);
    return *this;
}

bool RightsKinds::registers(ComponentKind kind) const {
    return kind != ComponentKind::None && (registered_ & bit(kind));
}
bool RightsKinds::applies(ComponentKind kind) const { return kind != ComponentKind::None && (applied_ & bit(kind)); }

// Both lambdas hold a reference to the window registry and ask it anew on each call, so windows
// created later are included. The window registry must outlive this object.
RightsRegistry::RightsRegistry(db::DataModule& dm, const WindowRegistry& windows, int operatorKey, RightsKinds kinds)
    : RightsRegistry(
          dm, [&windows] { return windows.windows(); }, operatorKey, kinds) {
    // The catalogue names the components of every window, also of those not used yet.
    everyWindow_ = [&windows] { return windows.everyWindow(); };
}

// everyWindow_ is copied from the member windows_, not from the parameter, which has been moved
// from by then. This works because windows_ is declared before everyWindow_ and is therefore
// initialised first.
RightsRegistry::RightsRegistry(db::DataModule& dm, WindowList windows, int operatorKey, RightsKinds kinds)
    : dm_(dm), windows_(std::move(windows)), everyWindow_(windows_), programKey_(rightsProgramKey(dm.program())),
      kinds_(kinds), operatorKey_(operatorKey) {}

bool RightsRegistry::registers(ComponentKind kind) const { return kinds_.registers(kind); }
bool RightsRegistry::applies(ComponentKind kind) const { return kinds_.applies(kind); }

// Goes on to the next window of the same name when the first has no such component. It walks the
// widget tree on each call, which is why whole passes use ComponentIndex instead.
QWidget* RightsRegistry::FindComponentByName(const QString& formName, const QString& componentName) const {
    for (QWidget* w : windows_()) {
        if (w->objectName() != formName) continue;
        for (QWidget* c : ownedComponents(w))
            if (c->objectName() == componentName) return c;
    }
    return nullptr;
}

// With nobody on duty the parameter is an empty QVariant, not the number 0, so 0 never reaches the
// database as if it were an operator's key.
QVariant RightsRegistry::operatorParam() const { return operatorKey_ == kNobody ? QVariant() : QVariant(operatorKey_); }

// The groups whose rights the operator has, in the order the program's membership list
// reads them: its own statement (the front desk's takes only the memberships marked JOG),
// bound to the operator rather than following the operator list.
QVariantList RightsRegistry::operatorGroups() {
    // A separate query runs the statement, so the membership dataset keeps its row, its parameters
    // and its master link. The order of the result matters to ApplyRights, where later groups
    // override earlier ones.
    db::Query q(dm_.connection(), QStringLiteral("Alkcsoptagsag"));
    q.setSql(dm_.dataset(QStringLiteral("Alkcsoptagsag")).sql());
    q.setParam(QStringLiteral("AZON"), operatorParam());
    QVariantList groups;
    for (q.open(); !q.eof(); q.next()) groups << q.field(QStringLiteral("ALKCSOPAZON"));
    q.close();
    return groups;
}

// Link and statement are replaced before the parameter is set and the dataset opened, so nothing
// of the previous use reaches the new result. A null master makes the dataset stand alone.
void RightsRegistry::reopenOn(db::Dataset& ds, const QString& sql, db::Dataset* master) {
    ds.setMaster(master);
    ds.setSql(sql);
    // Not every statement has :Prg, so it is bound just where it occurs. The names are compared in
    // upper case.
    if (ds.paramNames().contains(kPrg.toUpper())) ds.setParam(kPrg, programKey_);
    ds.open();
}

// Copies the rows into memory, so the result stays usable after the dataset has been pointed at
// another statement. The key is AZON, the value JOGOKAZON refers to in the rights tables.
QHash<int, RightsRegistry::Entry> RightsRegistry::readEntries(db::Dataset& jogok) {
    QHash<int, Entry> entries;
    jogok.fetchAll();
    const int azon = jogok.fieldIndex(QStringLiteral("AZON")), form = jogok.fieldIndex(QStringLiteral("FORMNAME")),
              komp = jogok.fieldIndex(QStringLiteral("KOMPNAME")),
              buttons = jogok.fieldIndex(QStringLiteral("BUTTONS"));
    for (int r = 0; r < jogok.recordCount(); ++r) {
        // Null means the entry stands for a whole component and becomes -1. A number, 0 included,
        // is the item of a radio group.
        const QVariant item = jogok.value(r, buttons);
        entries.insert(
            jogok.value(r, azon).toInt(),
            Entry{jogok.value(r, form).toString(), jogok.value(r, komp).toString(), item.isNull() ? -1 : item.toInt()});
    }
    return entries;
}

// Rows take effect in the order they are read, so a later row for the same component overrides an
// earlier one. The value is trimmed before the comparison, so a padded "T " still grants.
void RightsRegistry::applyRows(db::Dataset& rights, const QHash<int, Entry>& entries, const ComponentIndex& index) {
    rights.fetchAll();
    const int jog = rights.fieldIndex(QStringLiteral("JOGOKAZON")), eng = rights.fieldIndex(QStringLiteral("ENGEDELY"));
    for (int r = 0; r < rights.recordCount(); ++r) {
        const auto entry = entries.constFind(rights.value(r, jog).toInt());
        if (entry == entries.constEnd()) continue;  // an entry of another program, or gone
        QWidget* c = index.find(entry->form, entry->component);
        if (!c || !applies(componentKind(c))) continue;
        // Only 'T' grants; any other value, an empty one too, refuses.
        applyRight(c, rights.value(r, eng).toString().trimmed() == QLatin1String("T"), entry->item);
    }
}

// If a step throws, the datasets are put back, but components already switched keep their new
// state.
void RightsRegistry::ApplyRights() {
    db::Dataset& jogokcsop = dm_.dataset(QStringLiteral("Jogokcsop"));
    db::Dataset& jogok = dm_.dataset(QStringLiteral("Jogok"));
    db::Dataset& personal = dm_.dataset(QStringLiteral("Alkjogok"));
    db::Dataset& group = dm_.dataset(QStringLiteral("Alkcsopjogok"));
    BorrowedDatasets borrowed{&jogokcsop, &jogok, &group, &personal};

    reopenOn(jogokcsop, kWindowsSql, nullptr);
    reopenOn(jogok, kEntriesSql, nullptr);
    // Must be read before markRequiredFields, which points Jogok at the required entries alone;
    // rights on other components would then find no entry.
    const QHash<int, Entry> entries = readEntries(jogok);
    const ComponentIndex index(windows_());

    // The operator and the group are bound here rather than through the master links: the
    // rights are the named operator's, wherever the operator list stands.
    db::Dataset* operatorList = personal.master();
    // Both links are remembered before they are cut below and put back after the last row has been
    // applied.
    db::Dataset* membershipList = group.master();

    // Group rights, membership by membership: a later membership wins.
    group.setMaster(nullptr);
    group.setSql(kGroupSql);
    group.setParam(kPrg, programKey_);
    // Each group is opened and applied in turn. If the first group grants a button, the second
    // refuses it and the operator's own row grants it, applyRight is called with true, false and
    // true, and the button ends up enabled.
    for (const QVariant& membership : operatorGroups()) {
        group.setParam(QStringLiteral("Alkcsopazon"), membership);
        group.open();
        applyRows(group, entries, index);
    }
    // An operator without groups never enters the loop; this leaves the dataset open in that case
    // as well.
    if (!group.isOpen()) group.open();

    // Personal rights last: they win over every group.
    personal.setMaster(nullptr);
    personal.setSql(kPersonalSql);
    personal.setParam(kPrg, programKey_);
    personal.setParam(QStringLiteral("Azon"), operatorParam());
    personal.open();
    applyRows(personal, entries, index);

    group.setMaster(membershipList);
    personal.setMaster(operatorList);

    // Has to follow the rights, because applyRight paints edits silver and would cover the mark.
    markRequiredFields(index);
    borrowed.keep();
}

// Leaves Jogok on the required entries of the program. The kinds a program excludes from its
// rights are not consulted here, so a plain edit is marked even where rights on edits are not
// applied. Required entries on other kinds of component are passed over.
void RightsRegistry::markRequiredFields(const ComponentIndex& index) {
    db::Dataset& jogok = dm_.dataset(QStringLiteral("Jogok"));
    reopenOn(jogok, kRequiredSql, nullptr);
    for (const Entry& e : readEntries(jogok))
        if (QLineEdit* edit = asPlainEdit(index.find(e.form, e.component))) MarkRequiredEdit(edit);
}

// Goes through every catalogue entry of the program instead of the previous operator's rows, so it
// need not know who that was or which rights had been applied. Just windows that exist already are
// touched.
void RightsRegistry::ReleaseRights() {
    db::Dataset& jogok = dm_.dataset(QStringLiteral("Jogok"));
    db::Dataset& jogokcsop = dm_.dataset(QStringLiteral("Jogokcsop"));
    BorrowedDatasets borrowed{&jogokcsop, &jogok};
    reopenOn(jogok, kEntriesSql, nullptr);
    if (!jogokcsop.isOpen()) jogokcsop.open();
    const ComponentIndex index(windows_());
    for (const Entry& e : readEntries(jogok)) {
        QWidget* c = index.find(e.form, e.component);
        if (c && applies(componentKind(c))) releaseRight(c, e.item);
    }
    borrowed.keep();
}

// Asks a stored procedure and changes no component. An answer other than T, a null one included,
// counts as refused.
bool RightsRegistry::CheckComponentRight(const QString& formName, const QString& componentName) {
    db::StoredProc& proc = dm_.proc(QStringLiteral("P_Komponens_Engedely"));
    proc.clearParams();
    proc.setParam(QStringLiteral("FORMNAME"), formName);
    proc.setParam(QStringLiteral("KOMPNAME"), componentName);
    proc.setParam(QStringLiteral("ALKAZON"), operatorParam());
    proc.execute();
    dm_.commitRetaining();
    return proc.output(QStringLiteral("ENGEDELY")).toString().trimmed() == QLatin1String("T");
}

// Runs one statement outside the shared datasets, binding :Prg where it occurs and :Azon where a
// value is given. Datasets already open do not show the change until they are opened again.
void RightsRegistry::runScratch(const QString& sql, const QVariant& azon) {
    db::Query q(dm_.connection(), QStringLiteral("RunScratch"));
    q.setSql(sql);
    q.clearParams();
    if (q.paramNames().contains(kPrg.toUpper())) q.setParam(kPrg, programKey_);
    if (azon.isValid()) q.setParam(QStringLiteral("Azon"), azon);
    db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
}

// Expects the dataset to be open on this program's windows. Known windows are matched by object
// name and written just when their title has changed. New ones go in through a stored procedure,
// past the dataset, so the caller has to open it again before looking for them.
void RightsRegistry::registerWindows(db::Dataset& jogokcsop, const QList<QWidget*>& windows) {
    for (QWidget* w : windows) {
        const QString caption = w->windowTitle();
        if (jogokcsop.locate(QStringLiteral("FORMNAME"), w->objectName())) {
            if (jogokcsop.field(QStringLiteral("MEGNEV")).toString() == caption) continue;
            jogokcsop.edit();
            jogokcsop.setField(QStringLiteral("MEGNEV"), caption);
            jogokcsop.setField(QStringLiteral("EXE"), programKey_);
            jogokcsop.post();
            continue;
        }
        db::StoredProc& proc = dm_.proc(QStringLiteral("Proc_Jogokcsop_Beszuras"));
        proc.clearParams();
        proc.setParam(QStringLiteral("MEGNEV"), caption);
        proc.setParam(QStringLiteral("FORMNAME"), w->objectName());
        proc.setParam(QStringLiteral("MEGJEGY"), QString(""));
        proc.setParam(QStringLiteral("EXE"), programKey_);
        proc.setParam(QStringLiteral("ALKAZON"), operatorParam());
        proc.execute();
    }
}

// Leaves the row in edit state and the caller must post it; registerComponent uses this to add the
// item number of a radio button first. The dataset must already stand on the entry.
void RightsRegistry::fillEntry(db::Dataset& jogok, QWidget* window, QWidget* c, const QString& caption,
                               const QString& hint) {
    jogok.edit();
    jogok.setField(QStringLiteral("MEGNEV"), caption);
    jogok.setField(QStringLiteral("MEGJEGY"), hint);
    jogok.setField(QStringLiteral("KOMPONENS"), c->objectName());
    jogok.setField(QStringLiteral("KOMPNAME"), c->objectName());
    jogok.setField(QStringLiteral("FORMNEV"), window->windowTitle());
    jogok.setField(QStringLiteral("FORMNAME"), window->objectName());
    jogok.setField(QStringLiteral("KOMPTIPUSEN"), kindClassName(componentKind(c)));
    jogok.setField(QStringLiteral("EXE"), programKey_);
    // Takes back the deletion mark set at the start of the rebuild. An entry that does not get
    // here is deleted at the end.
    jogok.setField(QStringLiteral("TOROLNI"), QStringLiteral("F"));
}

// The item is the button's index for a radio group and an empty QVariant for other kinds, which
// readEntries later turns into -1.
void RightsRegistry::insertEntry(int windowRow, QWidget* window, QWidget* c, int position, const QString& caption,
                                 const QString& hint, const QVariant& item) {
    const ComponentKind kind = componentKind(c);
    db::StoredProc& proc = dm_.proc(QStringLiteral("Proc_Jogok_Beszuras"));
    proc.clearParams();
    proc.setParam(QStringLiteral("MEGNEV"), caption);
    proc.setParam(QStringLiteral("MEGJEGY"), hint);
    proc.setParam(QStringLiteral("KOMPONENS"), c->objectName());
    proc.setParam(QStringLiteral("KOMPSZAMA"), position);
    proc.setParam(QStringLiteral("FORMNEV"), window->windowTitle());
    proc.setParam(QStringLiteral("FORMNAME"), window->objectName());
    proc.setParam(QStringLiteral("KOMPNAME"), c->objectName());
    proc.setParam(QStringLiteral("KOMPTIPUS"), kindText(kind));
    proc.setParam(QStringLiteral("KOMPTIPUSEN"), kindClassName(kind));
    proc.setParam(QStringLiteral("EXE"), programKey_);
    proc.setParam(QStringLiteral("JOGOKCSOPAZON"), windowRow);
    proc.setParam(QStringLiteral("BUTTONS"), item);
    proc.setParam(QStringLiteral("ALKAZON"), operatorParam());
    proc.execute();
}

// Looking up the component name alone is enough, because the master link limits Jogok to the
// entries of the current window. The caller must have placed Jogokcsop on that window before.
void RightsRegistry::registerComponent(db::Dataset& jogok, int windowRow, QWidget* window, QWidget* c, int position) {
    const QString name = c->objectName();
    auto* radios = componentKind(c) == ComponentKind::RadioGroup ? static_cast<TRadioGroup*>(c) : nullptr;
    // For a radio group, one entry found is enough to treat the whole group as known; the items
    // are then matched one by one below.
    if (!jogok.locate(QStringLiteral("KOMPONENS"), name)) {
        if (!radios) {
            insertEntry(windowRow, window, c, position, componentCaption(c), componentHint(c), {});
            return;
        }
        for (int i = 0; i < radios->count(); ++i) {
            const QRadioButton* b = radios->button(i);
            insertEntry(windowRow, window, c, position, orHint(b->text(), b), b->toolTip(), i);
        }
        return;
    }
    if (!radios) {
        // Kind, position, item and the required mark stay as they were.
        fillEntry(jogok, window, c, componentCaption(c), componentHint(c));
        jogok.post();
        return;
    }
    // An item is found by its caption; one that has no entry yet is not added.
    for (int i = 0; i < radios->count(); ++i) {
        const QRadioButton* b = radios->button(i);
        if (!jogok.locate({QStringLiteral("KOMPONENS"), QStringLiteral("MEGNEV")}, {name, b->text()})) continue;
        fillEntry(jogok, window, c, orHint(b->text(), b), b->toolTip());
        // The number is written again because an item may have moved. If the second of two items
        // becomes the first, its entry changes from 1 to 0 and its rights follow the caption. An
        // entry whose caption matches no item keeps its deletion mark.
        jogok.setField(QStringLiteral("BUTTONS"), i);
        jogok.post();
    }
}

// Works by mark and sweep: all entries are marked, those whose component is found are unmarked,
// and the rest are deleted. With buttons A and B in the catalogue and just A left in the window,
// both start as T, A is set to F, and B goes together with the rights given on it.
void RightsRegistry::RebuildRightsCatalogue() {
    BusyCursor busy;
    db::Dataset& jogokcsop = dm_.dataset(QStringLiteral("Jogokcsop"));
    db::Dataset& jogok = dm_.dataset(QStringLiteral("Jogok"));
    // Put back after the guard has rolled a failed pass back, so they read the rows as they were.
    BorrowedDatasets borrowed{&jogokcsop, &jogok};
    db::ActionGuard guard(dm_.connection());
    const QList<QWidget*> windows = everyWindow_();

    reopenOn(jogokcsop, kWindowsSql, nullptr);
    // Runs before Jogok is opened, so the rows are read with the mark already set.
    runScratch(QStringLiteral("UPDATE JOGOK Set TOROLNI='T' where upper(EXE)=:Prg"));
    // From here on Jogok follows Jogokcsop, and placing the master on a window brings up that
    // window's entries.
    reopenOn(jogok, kWindowEntriesSql, &jogokcsop);

    registerWindows(jogokcsop, windows);
    dm_.commitRetaining();
    // Opened again so that the windows just inserted can be located below.
    jogokcsop.open();

    for (QWidget* w : windows) {
        if (!jogokcsop.locate(QStringLiteral("FORMNAME"), w->objectName())) continue;
        const int windowRow = jogokcsop.field(QStringLiteral("AZON")).toInt();
        const QList<QWidget*> owned = ownedComponents(w);
        for (int position = 0; position < owned.size(); ++position)
            if (registers(componentKind(owned[position])))
                registerComponent(jogok, windowRow, w, owned[position], position);
    }
    dm_.commitRetaining();

    // Entries still marked belong to components that are gone: their rights go with them.
    QVariantList gone;
    // The keys are collected and the query closed before anything is deleted, so no rows are
    // removed while they are being read.
    db::Query q(dm_.connection(), QStringLiteral("RebuildRightsCatalogue"));
    q.setSql(QStringLiteral("select * from JOGOK where TOROLNI='T' and upper(Exe)=:Prg"));
    q.clearParams();
    q.setParam(kPrg, programKey_);
    for (q.open(); !q.eof(); q.next()) gone << q.field(QStringLiteral("AZON"));
    q.close();
    // Rights are deleted before the entries, so that none is left pointing at an entry that no
    // longer exists.
    for (const QVariant& azon : gone) {
        runScratch(QStringLiteral("DELETE FROM ALKJOGOK WHERE JOGOKAZON=:Azon"), azon);
        runScratch(QStringLiteral("DELETE FROM ALKCSOPJOGOK WHERE JOGOKAZON=:Azon"), azon);
    }
    runScratch(QStringLiteral("DELETE FROM JOGOK WHERE TOROLNI='T' and upper(EXE)=:Prg"));

    reopenOn(jogok, kRequiredOfWindowSql, &jogokcsop);

    // Windows that are gone.
    runScratch(QStringLiteral("UPDATE JOGOKCSOP Set TOROLNI='T' where upper(EXE)=:Prg"));
    // The mark was set by a direct statement, so the dataset is read again before the rows of
    // existing windows are set back to F.
    jogokcsop.open();
    for (QWidget* w : windows) {
        if (!jogokcsop.locate(QStringLiteral("FORMNAME"), w->objectName())) continue;
        jogokcsop.edit();
        jogokcsop.setField(QStringLiteral("TOROLNI"), QStringLiteral("F"));
        jogokcsop.post();
    }
    runScratch(QStringLiteral("DELETE FROM JOGOKCSOP WHERE TOROLNI='T' and upper(EXE)=:Prg"));
    jogokcsop.open();
    // Committing comes before keep(): if the commit fails, the datasets are still put back as they
    // were.
    guard.commit();
    borrowed.keep();
}

}  // namespace ui
