/*
 * Keeps the services as a dynamic property of the QML engine; a null engine gives a Services of
 * null pointers.
 */
#include "core/Services.h"

#include <QQmlEngine>
#include <QVariant>

namespace sseugi {

namespace {
constexpr const char* Key = "sseugi.services";
} // namespace

void provideServices(QQmlEngine& engine, const Services& services) {
    engine.setProperty(Key, QVariant::fromValue(services));
}

Services servicesOf(QQmlEngine* engine) {
    return engine ? engine->property(Key).value<Services>() : Services{};
}

} // namespace sseugi
