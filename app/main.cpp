// Lumo's entry point: the application object, the main window, the message loop.
#include "app/LumoApplication.h"
#include "app/Unit1.h"
#include "filelist/Unit3.h"
#include "filelist/Unit4.h"

#include <QIcon>

#include <exception>
#include <memory>

int main(int argc, char* argv[]) {
    lumo::LumoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumo"));
    // Desktops without an icon theme of their own still get themed pictures where Adwaita has them.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    std::unique_ptr<TForm1> window;
    try {
        window = std::make_unique<TForm1>();
        // The folder dialog, which loads the type list, and the add-type dialog; the window owns both.
        new TForm3(window->ConfigFolderPath(), window.get());
        new TForm4(*Form3, window.get());
    } catch (const std::exception& e) {
        lumo::ReportFailure(QString::fromUtf8(e.what()));
        return 0;
    } catch (...) {
        lumo::ReportFailure(QString());
        return 0;
    }
    window->show();
    QApplication::exec();
    return 0;
}
