#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumo");
    QMainWindow window;
    window.setWindowTitle("Lumo");
    window.show();
    return QApplication::exec();
}
