#pragma once

#include <QLoggingCategory>

namespace sseugi {
// The app's log: plain English lines for developers, never shown to the learner.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
} // namespace sseugi
