#pragma once
// The application object: it catches every failure that escapes an event handler and shows it in
// the failure report, then goes on with the next event.
#include <QApplication>

namespace lumo {

class LumoApplication : public QApplication {
    Q_OBJECT

  public:
    LumoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the failure report for message: owned by the main window when there is one.
void ReportFailure(const QString& message);

} // namespace lumo
