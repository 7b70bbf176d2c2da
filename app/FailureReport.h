#pragma once
// The text of the failure report, the box that shows a failure no handler caught.
#include <QString>

namespace lumo {

// The message with "." added when its last character sorts after "." (a letter, a digit, a
// Chinese character, "?", ":"), unchanged when it is "." or sorts before it (a blank, "!", ",",
// "-", ")"), or when it is empty. Characters are compared as Unicode code points.
QString FailureReportText(const QString& message);

} // namespace lumo
