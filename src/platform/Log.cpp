/*
 * Defines the logging category "sseugi" that the header declares.
 */
#include "platform/Log.h"

namespace sseugi {
Q_LOGGING_CATEGORY(lcApp, "sseugi")
}
