#pragma once

#include <QString>
#include <optional>

// The controller's form of a clock correction: a leading "-" as "A" ("-5"
// is held as "A5"), the rest as it is.
QString ControllerCorrection(const QString& text);

// Why a clock correction cannot be stored or sent, nothing when it can: a
// number of seconds, in the controller's form or with a "-" (the README's
// and a file's form), one or more digits with an optional sign before them.
std::optional<QString> ClockCorrectionRefusal(const QString& correction);
