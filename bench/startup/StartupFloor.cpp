// The floor under the front desk's start: a Qt widgets program that only maps a window
// titled as the main window. bench_startup starts and times it as it does Kelvora, so what
// dynamic linking, the platform plugin, the X connection and the fonts cost on this machine,
// at its present load, shows apart from the program's own work.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Vellomar"));
    window.setWindowTitle(QStringLiteral("Vellomar"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
