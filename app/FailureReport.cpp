#include "app/FailureReport.h"

namespace lumo {

QString FailureReportText(const QString& message) {
    if (message.isEmpty()) {
        return message;
    }
    // The last character as a whole code point: a surrogate pair counts once.
    char32_t last = message.back().unicode();
    if (message.size() >= 2 && message.back().isLowSurrogate() && message.at(message.size() - 2).isHighSurrogate()) {
        last = QChar::surrogateToUcs4(message.at(message.size() - 2), message.back());
    }
    return last > U'.' ? message + QLatin1Char('.') : message;
}

} // namespace lumo
