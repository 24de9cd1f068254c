#pragma once
// What the pass-type editor and its dialogs work on: the data module's pass-type list (its
// current row is the type the fields show), the lookups of the choice boxes and the five lists
// that hang off the type, with their removal procedures. The type list reads the active types
// again once the editor is left, as the rest of the front desk expects it.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

inline const QString kActivePassTypesSql = QStringLiteral("select *\nfrom BERLETEK\nwhere aktiv='T'\norder by megnev");

// The five lists below the type's fields, numbered as their "+" and "-" are.
enum class PassTypeList { Groups = 1, Products, DependentPasses, Surcharges, EntryWindows };

// A pass type as the new-type dialog adds it, with the group it goes in.
struct NewPassType {
    QString name;
    QString note;
    QString tariffNumber;  // VTSZ
    QVariant vatRate;
    bool studentCard = false;
    bool dayTicket = false;
    QString dayTicketCode;           // EAN, day tickets only
    std::map<QString, int> numbers;  // the whole-number columns by name (AR, PERC, ALKALOM, …)
    bool newMembersOnly = false;
    bool oncePerDay = false;
    QVariant kind;  // BERLETFOCSOPAZON
    QDate expiry;
    bool fixedDate = false;
    QVariant group;
    bool mainGroup = false;
    QVariant operatorKey;
};

class PassTypeEditorData {
public:
    explicit PassTypeEditorData(db::DataModule& dm);

    db::Dataset& passTypes();
    db::Dataset& vatRates();
    db::Dataset& units();
    db::Dataset& passKinds();
    db::Dataset& passGroups();
    db::Dataset& rows(PassTypeList list);
    // The lookups of the list dialogs.
    db::Dataset& products();
    db::Dataset& unitsOfMeasure();
    db::Dataset& days();
    db::Dataset& trainingTypes();
    // The pass groups a training type admits.
    db::Dataset& trainingTypeGroups();
    // The pass groups window: the types of the current group (parameter BERLETCSOPAZON).
    db::Dataset& typesOfGroup();
    QVariant currentTypeOfGroup();
    // The group's pending edits posted and committed; false (said why) when refused.
    bool storeGroupEdits();
    // The group's picture replaced (removed by an empty one) as one action.
    void storeGroupPicture(const QVariant& group, const QByteArray& picture);
    // After the question; false when the operator said no or the database refused.
    bool removeGroup(const QVariant& group);
    bool removeMembership(const QVariant& membership);
    // The editor's membership list, when it is open, follows a change made elsewhere.
    void membershipsChanged();
    // The buildings of the current type, and a list of its own of the other sites' buildings
    // not yet linked to a type (parameter BAZON).
    db::Dataset& typeBuildings();
    QVariant currentTypeBuilding();
    std::unique_ptr<db::Dataset> otherBuildings();
    // A building linked to a type, or a link removed (its BERLETEPULET key), each one action.
    void linkBuilding(const QVariant& building, const QVariant& passType, const QVariant& operatorKey);
    void unlinkBuilding(const QVariant& link);
    // A training type admitted by a pass group, or a pass type put in a group (as its main
    // group or not), each one action.
    void admitTrainingType(const QVariant& trainingType, const QVariant& group, const QVariant& operatorKey);
    void addToGroup(const QVariant& passType, const QVariant& group, bool mainGroup, const QVariant& operatorKey);
    // The lists opened that are not yet.
    void openWhenClosed(std::initializer_list<db::Dataset*> lists);

    // Opens what the editor shows: the lookups, the active types and the five lists; the
    // group memberships show their group's name (CSOPORT).
    void openForEditing();
    // The types of one activity, back on the type shown when it is still listed.
    void listPassTypes(bool inactive);
    void restoreActivePassTypes();
    bool hasPassType();
    // Null without a current type.
    QVariant currentPassType();
    // How many groups with a main-group number hold the type.
    int mainGroupsOfType(const QVariant& type);
    // The group list stands on the group of the type's current membership.
    void followMembership();

    // The type's pending edits posted and committed; false (said why) when refused.
    bool storeEdits();
    // After the question; false when the operator said no or the database refused.
    bool removeCurrentType();
    // The current row of the list, read again when it went.
    bool removeRow(PassTypeList list);
    // The main window's pass list read again for a changed type.
    void passListChanged();

    // The new-type dialog: every type listed, still on the type shown, the kind on its kind
    // and the VAT rate preselected.
    void prepareNewType(int preselectedVat);
    // The codes the day tickets hold.
    QStringList usedDayTicketCodes();
    QVariant currentVatRate();
    QVariant currentPassKind();
    QVariant currentPassGroup();
    QVariant currentTrainingType();
    // The type just made is the current row; the memberships show its group.
    void passTypeAdded(int passType);
    // The type, its group membership and its first gate, landing together or not at all; its key.
    int addPassType(const NewPassType& type);

private:
    db::Dataset& opened(const QString& name);

    db::DataModule& dm_;
};

}  // namespace kelvora
