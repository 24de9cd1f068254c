/*
 * Sets up what a program needs before its windows: Hungarian locale and Qt texts, a palette style,
 * an orderly answer to termination signals and the shared database engine. PrepareProgram runs
 * these steps in a fixed order and needs the application object to exist already. A signal travels
 * from onSignal as a byte through a socket pair to a notifier in the event loop, which calls
 * terminationRequest there.
 */
#include "shared/ProgramStart.h"

#include "database/Connection.h"
#include "shared/Connect.h"
#include "shared/StablePaletteStyle.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace ui {

namespace {

int signalPipe[2] = {-1, -1};
std::function<void()> terminationRequest;

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so it does
// no more than wake the event loop. errno is put back because the interrupted code may be about to
// read it.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Qt 6 names file kinds in a context the Hungarian catalogue does not have yet, so the file
// dialog's type column would read "Folder".
class FileKindTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const QHash<QByteArray, QString> texts{{"Folder", QStringLiteral("Mappa")},
                                                      {"File", QStringLiteral("Fájl")},
                                                      {"Drive", QStringLiteral("Meghajtó")},
                                                      {"%1 File", QStringLiteral("%1 fájl")}};
        return texts.value(QByteArray(source));
    }
};

}  // namespace

bool LoadQtHungarianTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    if (!translator->load(hungarian, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Qt asks the translator installed last first, so the catalogue answers before FileKindTexts,
    // which fills in only what the catalogue leaves untranslated.
    QCoreApplication::installTranslator(new FileKindTexts(&app));
    return QCoreApplication::installTranslator(translator);
}

void UseHungarianLocale() {
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void HandleTerminationSignals(std::function<void()> onRequest) {
    terminationRequest = onRequest ? std::move(onRequest) : [] { QCoreApplication::exit(0); };
    // Made once: a later call only swaps terminationRequest and sets the same handlers again.
    if (signalPipe[0] < 0) {
        // Non-blocking, so a full buffer cannot stall the signal handler and the reading loop ends
        // once the pair is empty.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) return;
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        ui::on(notifier, &QSocketNotifier::activated, notifier, [] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {}
            if (terminationRequest) terminationRequest();
        });
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

void PrepareProgram(QCoreApplication& app) {
    UseHungarianLocale();
    LoadQtHungarianTranslations(app);
    InstallStablePaletteStyle();
    HandleTerminationSignals();
    db::UseSharedEmbeddedEngine(QCoreApplication::applicationDirPath());
}

}  // namespace ui
