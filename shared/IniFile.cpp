/*
 * Reads and writes two small text files through one code page. Parsing turns the bytes into a list
 * of sections that keeps file order and duplicates; the lookups then merge the sections they
 * select into one set of optional values. Writing builds the whole text first and replaces the
 * file only once everything has succeeded.
 */
#include "shared/IniFile.h"

#include "database/Charset.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QString kEnd = QStringLiteral("\\");

const db::Charset& codePage1250() {
    static const db::Charset charset(QStringLiteral("WIN1250"));
    return charset;
}

bool isRecognisedKey(const QString& key) {
    static const QStringList keys = {QStringLiteral("USER"),     QStringLiteral("PASSWORD"),
                                     QStringLiteral("CHARTYPE"), QStringLiteral("DATABASE"),
                                     QStringLiteral("GEPSZAM"),  QStringLiteral("MESTERKOD")};
    return keys.contains(key);
}

// Later keys overwrite earlier ones, also across repeated calls on the same `v`. A key never met
// stays unset, while "USER:" sets an empty text.
void apply(IbIniValues& v, const IbIniSection& s) {
    for (const auto& [key, value] : s.keys) {
        if (key == QLatin1String("USER"))
            v.user = value;
        else if (key == QLatin1String("PASSWORD"))
            v.password = value;
        else if (key == QLatin1String("CHARTYPE"))
            v.charset = value;
        else if (key == QLatin1String("DATABASE"))
            v.database = value;
        else if (key == QLatin1String("GEPSZAM"))
            v.workstation = value;
        else if (key == QLatin1String("MESTERKOD"))
            v.masterCode = value;
    }
}

// QSaveFile writes to a temporary file and replaces the target at commit, so a failure on the way
// leaves the old file as it was.
bool writeText(const QString& path, const QString& text, bool privateFile = false) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Only its owner may read a file that holds the database password.
    if (privateFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    // Text the code page cannot encode may throw; the half-made file is dropped and the caller
    // gets false.
    try {
        file.write(codePage1250().encode(text));
    } catch (...) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

std::optional<IbIni> IbIni::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parse(file.readAll());
}

IbIni IbIni::parse(const QByteArray& bytes) {
    IbIni ini;
    IbIniSection* current = nullptr;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = codePage1250().decode(raw.constData(), int(raw.size()));
        if (line.startsWith(QLatin1Char('['))) {
            const bool marked = line.startsWith(QLatin1String("[#"));
            QString name = line.mid(marked ? 2 : 1);
            // Drops the last character, expected to be "]": "[#Club]" gives "Club" and marked.
            name.chop(1);
            // Must come before the append, so the end marker never becomes a section.
            if (name == kEnd) break;
            ini.sections_.append(IbIniSection{name, marked, {}});
            // Taken anew after each append, since growing the list may move its elements.
            current = &ini.sections_.last();
            continue;
        }
        // Splits at the first colon only, so "DATABASE:host:path" keeps "host:path" as its value.
        // A line without a colon is both key and value, which lets a bare "\" end the reading.
        const int colon = line.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? line : line.left(colon);
        const QString value = colon < 0 ? line : line.mid(colon + 1);
        // A blank on either side of the colon makes the line no key line.
        const bool blankAfterColon =
            colon >= 0 && (value.startsWith(QLatin1Char(' ')) || value.startsWith(QLatin1Char('\t')));
        // Key lines before the first section have nowhere to go and are skipped.
        if (current && isRecognisedKey(key) && !blankAfterColon) current->keys.append({key, value});
        if (value == kEnd) break;
    }
    return ini;
}

QStringList IbIni::sectionNames() const {
    QStringList names;
    for (const IbIniSection& s : sections_) names << s.name;
    return names;
}

// Searches from the end, so the last marked section wins.
int IbIni::markedIndex() const {
    for (int i = int(sections_.size()) - 1; i >= 0; --i)
        if (sections_.at(i).marked) return i;
    return -1;
}

// With several marked sections, all are merged in file order: a key missing from the last one
// keeps its value from an earlier one.
IbIniValues IbIni::valuesOfMarked() const {
    IbIniValues v;
    for (const IbIniSection& s : sections_)
        if (s.marked) apply(v, s);
    return v;
}

IbIniValues IbIni::valuesOf(const QString& name) const {
    IbIniValues v;
    for (const IbIniSection& s : sections_)
        if (s.name == name) apply(v, s);
    return v;
}

// Only a text that is exactly "\" is refused; a path such as "C:\data" passes.
bool IsWritableIbIniText(const QString& text) {
    return text != kEnd && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

bool WriteIbIni(const QString& path, const QList<IbIniSection>& sections) {
    QString text;
    for (const IbIniSection& s : sections) {
        // A line break would add keys or sections of its own; "\" ends the file early.
        if (!IsWritableIbIniText(s.name)) return false;
        // A colon in a key would move the split on reading; in a value it does no harm.
        for (const auto& [key, value] : s.keys)
            if (!IsWritableIbIniText(key) || !IsWritableIbIniText(value) || key.contains(QLatin1Char(':')))
                return false;
        text += (s.marked ? QStringLiteral("[#") : QStringLiteral("[")) + s.name + QStringLiteral("]\r\n");
        for (const auto& [key, value] : s.keys) text += key + QLatin1Char(':') + value + QStringLiteral("\r\n");
    }
    text += QStringLiteral("[\\]\r\n");
    return writeText(path, text, true);
}

// Only the first line counts: "17\r\n" gives 17. An empty line gives no key, which stays distinct
// from key 0.
std::optional<int> ReadLastOperatorKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    bool ok = false;
    const int key = line.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return key;
}

bool WriteLastOperatorKey(const QString& path, int key) {
    return writeText(path, QString::number(key) + QStringLiteral("\r\n"));
}
