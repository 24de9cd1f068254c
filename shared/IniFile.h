#pragma once
// "IB.ini", the launcher's database sections, and "Zovoza.ini", the last operator
// of a section. Both are text in code page 1250.
//
// "IB.ini": "[#Name]" opens the marked (default) section, "[Name]" another one; a
// line "KEY:value" (split at the first colon, nothing trimmed) sets a key of the
// section it stands in; with a blank before or after the colon it is no key line. Recognised keys, spelled exactly so: USER, PASSWORD,
// CHARTYPE, DATABASE, GEPSZAM and MESTERKOD (the installation's master operator
// code as a hash; absent or empty turns it off). Other lines are ignored. Reading
// stops after the first line whose value or section name is "\" ("[\]" by custom).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct IbIniSection {
    QString name;
    bool marked = false;
    QList<QPair<QString, QString>> keys;  // recognised keys in file order
};

struct IbIniValues {
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> charset;
    std::optional<QString> database;
    std::optional<QString> workstation;  // GEPSZAM as written
    std::optional<QString> masterCode;   // MESTERKOD: hash of the master operator code
};

class IbIni {
public:
    // Empty when the file cannot be opened.
    static std::optional<IbIni> read(const QString& path);
    static IbIni parse(const QByteArray& bytes);

    const QList<IbIniSection>& sections() const { return sections_; }
    // Section names in file order, as the launcher lists them.
    QStringList sectionNames() const;
    // Position of the marked section in that list (the last one marked), -1 when none is.
    int markedIndex() const;
    // The keys read at start: those of the marked section.
    IbIniValues valuesOfMarked() const;
    // The keys read after a change of section: those of every section of that name.
    IbIniValues valuesOf(const QString& name) const;

private:
    QList<IbIniSection> sections_;
};

// Writes sections in the same format, closed by "[\]" (installation and tests), readable
// by its owner only. False, writing nothing, when a name, key or value holds a line break
// or is the end marker "\".
bool WriteIbIni(const QString& path, const QList<IbIniSection>& sections);
bool IsWritableIbIniText(const QString& text);

// "Zovoza.ini": the first line is the decimal key of the operator who last logged in.
// Empty when the file is missing, unreadable or does not start with a whole number.
std::optional<int> ReadLastOperatorKey(const QString& path);
bool WriteLastOperatorKey(const QString& path, int key);
