/*
 * Keeps each service as a dynamic property on the QML engine, keyed by its most derived class
 * name; looking up an unprovided type gives null.
 */
#include "platform/QmlSingleton.h"

#include <QVariant>

namespace sseugi {

namespace {
QByteArray keyOf(const QMetaObject& type) {
    return QByteArrayLiteral("sseugi.service.") + type.className();
}
} // namespace

void provideToQml(QQmlEngine& engine, QObject* service) {
    engine.setProperty(keyOf(*service->metaObject()), QVariant::fromValue(service));
}

QObject* providedToQml(QQmlEngine* engine, const QMetaObject& type) {
    return engine ? engine->property(keyOf(type)).value<QObject*>() : nullptr;
}

} // namespace sseugi
