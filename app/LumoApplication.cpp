#include "app/LumoApplication.h"

#include "app/FailureReport.h"
#include "app/Unit1.h"

#include <QMessageBox>

#include <exception>

namespace lumo {

LumoApplication::LumoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LumoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportFailure(QString());
    }
    return false;
}

void ReportFailure(const QString& message) {
    if (Form1 != nullptr) {
        Form1->ShowFailureReport(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lumo"), FailureReportText(message), QMessageBox::Ok);
    box.exec();
}

} // namespace lumo
