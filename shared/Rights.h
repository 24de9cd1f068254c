#pragma once
// The rights catalogue and its application. Each program registers its windows
// (JOGOKCSOP) and their controllable components (JOGOK) under its program key; the staff
// program grants or refuses entries to groups (ALKCSOPJOGOK) and operators (ALKJOGOK);
// applying them enables, disables, shows or hides the components of every window of the
// program, created at start and shown or not. Kelvora, Zovoza and Vaduv share this code;
// each passes in, from its own folder, the kinds of component it keeps and switches.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

class QWidget;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace ui {

class WindowRegistry;

// Kinds of component the rights control.
enum class ComponentKind {
    None,
    Button,       // QPushButton          "Gomb"              TBitBtn
    TabSheet,     // page of a QTabWidget "Fül"               TTabSheet
    CheckBox,     // QCheckBox            "Jelölőnégyzet"     TCheckBox
    GroupBox,     // QGroupBox            "Doboz"             TGroupBox
    Edit,         // plain QLineEdit      "Szerkesztőmező"    TEdit
    RadioButton,  // QRadioButton         "Rádiógomb"         TRadioButton
    DBEdit,       // ui::DBEdit           "DBSzerkesztőmező"  TDBEdit
    DBCheckBox,   // ui::TMyDBCheckBox    "DBJelölőnégyzet"   TMyDBCheckBox
    LookupList,   // ui::DBLookupComboBox "DBLenyílólista"    TDBLookupComboBox
    RadioGroup,   // ui::TRadioGroup      "Rádiógombcsoport"  TRadioGroup, one entry per item
};

// The kind of a component; None for other classes and for widgets without a designer name.
ComponentKind componentKind(const QWidget* component);
// KOMPTIPUS, the kind as the staff program lists it.
QString kindText(ComponentKind kind);
// KOMPTIPUSEN, the class name the staff program shows.
QString kindClassName(ComponentKind kind);
// MEGNEV of an entry: what the component shows (caption, text, data field), else its hint.
QString componentCaption(const QWidget* component);
// MEGJEGY of an entry: the hint.
QString componentHint(const QWidget* component);

// Program key of the catalogue rows: "Kelvora" gives "KELVORA.EXE".
QString rightsProgramKey(const QString& program);

// The statements the rights are read with when an operator's rights are applied.
QStringList rightsStatements();

// The components a window owns, depth first in creation order; a window inside it and the
// items of a radio group are not among them.
QList<QWidget*> ownedComponents(QWidget* window);

// One right on one component (for a radio group, on its item `item`).
void applyRight(QWidget* component, bool granted, int item = -1);
// What an operator switch gives back before the next operator's rights.
void releaseRight(QWidget* component, int item = -1);

// The kinds of component a program registers in its catalogue and the kinds its rights
// switch; every kind unless the program leaves some out.
class RightsKinds {
public:
    static RightsKinds all() { return {}; }
    RightsKinds& withoutRegistering(std::initializer_list<ComponentKind> kinds);
    RightsKinds& withoutApplying(std::initializer_list<ComponentKind> kinds);
    bool registers(ComponentKind kind) const;
    bool applies(ComponentKind kind) const;

private:
    static unsigned bit(ComponentKind kind) { return 1u << static_cast<unsigned>(kind); }
    unsigned registered_ = ~bit(ComponentKind::None);
    unsigned applied_ = ~bit(ComponentKind::None);
};

class RightsRegistry {
public:
    using WindowList = std::function<QList<QWidget*>()>;

    // The windows the registry created, shown or not; the catalogue has every window. The
    // rights are those of operator `operatorKey` (ALK.AZON), whoever the operator list stands
    // on; the catalogue records them as registering its entries. kNobody: no one is on duty.
    RightsRegistry(db::DataModule& dm, const WindowRegistry& windows, int operatorKey,
                   RightsKinds kinds = RightsKinds::all());
    RightsRegistry(db::DataModule& dm, WindowList windows, int operatorKey, RightsKinds kinds = RightsKinds::all());

    static constexpr int kNobody = 0;
    int operatorKey() const { return operatorKey_; }
    // A program that keeps its registry for the whole run names the operator who logged in.
    void setOperator(int operatorKey) { operatorKey_ = operatorKey; }

    const QString& programKey() const { return programKey_; }
    bool registers(ComponentKind kind) const;
    bool applies(ComponentKind kind) const;

    // First component of that name in a window of that name; names compare exactly.
    QWidget* FindComponentByName(const QString& formName, const QString& componentName) const;

    // The operator's rights: group rights, then personal rights, then the required fields
    // are marked. A component no right names keeps its window's state.
    void ApplyRights();
    // At an operator switch, before ApplyRights: nothing of the previous operator survives.
    void ReleaseRights();
    // Registers every window (creating those not used yet) and its components again;
    // entries of components that are gone are deleted with their rights. One action: lands whole or not at all.
    void RebuildRightsCatalogue();
    // The database's answer for one right of the operator (front desk).
    bool CheckComponentRight(const QString& formName, const QString& componentName);

private:
    struct Entry {
        QString form;
        QString component;
        int item = -1;
    };
    class ComponentIndex;

    QVariant operatorParam() const;
    QVariantList operatorGroups();
    void reopenOn(db::Dataset& ds, const QString& sql, db::Dataset* master);
    QHash<int, Entry> readEntries(db::Dataset& jogok);
    void applyRows(db::Dataset& rights, const QHash<int, Entry>& entries, const ComponentIndex& index);
    void markRequiredFields(const ComponentIndex& index);
    void registerWindows(db::Dataset& jogokcsop, const QList<QWidget*>& windows);
    void registerComponent(db::Dataset& jogok, int windowRow, QWidget* window, QWidget* component, int position);
    void fillEntry(db::Dataset& jogok, QWidget* window, QWidget* component, const QString& caption,
                   const QString& hint);
    void insertEntry(int windowRow, QWidget* window, QWidget* component, int position, const QString& caption,
                     const QString& hint, const QVariant& item);
    void runScratch(const QString& sql, const QVariant& azon = {});

    db::DataModule& dm_;
    WindowList windows_;      // the windows created so far: rights apply to them
    WindowList everyWindow_;  // every window of the program: the catalogue lists them
    QString programKey_;
    RightsKinds kinds_;
    int operatorKey_;
};

}  // namespace ui
