// Every window of the programs drawn in a form with a size opens at that size at least, the
// first time and again after it was closed, so nothing laid out in it is cut off.
#include "tests/frontdesk/FrontDeskGuiTest.h"
#include "tests/frontdesk/app/FreshPrograms.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSize>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using kelvoratest::ProgramKind;

// The size a form gives its top widget, when it gives one.
QSize formSize(const QString& path, QString* name) {
    // An unopenable file gives the default QSize of -1 by -1, which isValid() rejects, so the
    // caller skips it like a form that sets no size.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    // Stays 0 through the ui and class elements ahead of the top widget, is 1 directly inside that
    // widget and 2 inside one of its own children.
    int depth = 0;  // of the top widget's own elements
    QString property;
    QSize size;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0 && xml.name() == QLatin1String("widget")) {
                *name = xml.attributes().value(QLatin1String("name")).toString();
                depth = 1;
                continue;
            }
            if (depth == 0) continue;
            // The rect's width and height: read with their end.
            if (property == QLatin1String("geometry") && xml.name() == QLatin1String("width")) {
                // readElementText() consumes the closing tag too, so depth must not be raised for
                // this element. Counting it would leave depth one too high, and the end of the top
                // widget would no longer bring it back to 0.
                size.setWidth(xml.readElementText().toInt());
                continue;
            }
            if (property == QLatin1String("geometry") && xml.name() == QLatin1String("height")) {
                size.setHeight(xml.readElementText().toInt());
                continue;
            }
            // The property name changes only at depth 2, among the top widget's own children. For
            // its geometry, property goes to 2 and rect to 3, with the name still "geometry" when
            // width is met. A nested widget at depth 2 clears the name, and its own geometry
            // property at depth 3 does not set it, so a child's size cannot replace the window's.
            if (++depth == 2)
                property = xml.name() == QLatin1String("property")
                               ? xml.attributes().value(QLatin1String("name")).toString()
                               : QString();
        } else if (token == QXmlStreamReader::EndElement && depth > 0) {
            if (--depth == 0) break;
        }
    }
    return size;
}

// The forms' sizes by their file's name, which is their window's class name.
const QHash<QString, QSize>& formSizes() {
    // Built on the first call and kept for the whole run, so the source tree is searched and
    // parsed once however many windows are looked up.
    static const QHash<QString, QSize> sizes = [] {
        QHash<QString, QSize> found;
        for (const char* folder : {"core", "frontdesk", "launcher", "query", "shared", "staff"}) {
            QDirIterator it(QStringLiteral(CLUB_SOURCE_ROOT "/%1").arg(QLatin1String(folder)), {"*.ui"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QString name;
                const QString path = it.next();
                const QSize size = formSize(path, &name);
                // Two forms with the same base name in different folders share one key, and the
                // one found later wins.
                if (size.isValid()) found.insert(QFileInfo(path).completeBaseName(), size);
            }
        }
        return found;
    }();
    return sizes;
}

class FormSizeTest : public frontdesktest::FrontDeskGuiTest, public ::testing::WithParamInterface<ProgramKind> {
protected:
    // Uses EXPECT because a gtest ASSERT cannot return from a function with a result; the caller
    // receives the program even when its start failed.
    std::unique_ptr<kelvoratest::FreshProgram> fresh() {
        auto started = kelvoratest::freshProgram(GetParam(), db(), op, clock, databasePath(), folder.path());
        EXPECT_TRUE(started->started()) << ui::Messages::shownTexts().join('|').toStdString();
        return started;
    }
    QTemporaryDir folder;
};

// The form a window is drawn in: TKulcs in Kulcs.ui.
QSize formOf(const QWidget* window) {
    // The namespace goes first, then a leading T if a capital follows: vaduv::TLekerdezes becomes
    // Lekerdezes, while a name like Tagok keeps its T. A class without a form yields an invalid
    // size.
    QString type = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (type.size() > 1 && type.startsWith(QLatin1Char('T')) && type.at(1).isUpper()) type.remove(0, 1);
    return formSizes().value(type);
}

TEST_P(FormSizeTest, EveryWindowOpensAtItsFormsSizeEachTime) {
    ASSERT_FALSE(formSizes().isEmpty());
    // Names are kept instead of pointers, because the windows are destroyed with the counting
    // program at the end of the block below.
    QStringList drawn;
    {
        auto counted = fresh();
        for (QWidget* w : counted->windows().everyWindow())
            if (formOf(w).isValid()) drawn << w->objectName();
    }
    for (const QString& name : drawn) {
        SCOPED_TRACE(name.toStdString());
        auto started = fresh();
        QWidget* window = started->windows().find(name);
        ASSERT_NE(window, nullptr);
        const QSize form = formOf(window);
        // Declared after the program, so its timer stops before the window it refers to is
        // destroyed.
        kelvoratest::OtherDialogsCloser closer(window);
        for (const char* time : {"first", "again"}) {
            window->show();
            // Layout and resize work that show() leaves in the event queue has to run before the
            // size is read.
            QCoreApplication::processEvents();
            EXPECT_GE(window->width(), form.width()) << time;
            EXPECT_GE(window->height(), form.height()) << time;
            window->hide();
            QCoreApplication::processEvents();
        }
    }
    // Two known windows guard the matching of class names to forms: were it to break for them, the
    // loop above would skip them silently.
    if (GetParam() == ProgramKind::FrontDesk) {
        for (const char* name : {"Eladomodosit", "Kulcs"}) EXPECT_TRUE(drawn.contains(QLatin1String(name))) << name;
    }
    EXPECT_FALSE(drawn.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Programs, FormSizeTest,
                         ::testing::Values(ProgramKind::FrontDesk, ProgramKind::Staff, ProgramKind::Query),
                         [](const auto& info) { return std::string(kelvoratest::programName(info.param)); });

}  // namespace
