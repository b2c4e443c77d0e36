#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>

namespace sseugi {

// How a service made in C++ reaches QML. The app's wiring makes each service once and provides it
// to the engine (provideToQml); a QML file that names the type gets that object through create(),
// which only Qt calls. Each engine has its own: a test's second engine never sees the first one's.
// The service has no default constructor, or Qt would make one of its own instead of asking.
void provideToQml(QQmlEngine& engine, QObject* service);
QObject* providedToQml(QQmlEngine* engine, const QMetaObject& type);

template <typename T> class QmlSingleton {
public:
    static T* create(QQmlEngine* engine, QJSEngine*) {
        T* service = static_cast<T*>(providedToQml(engine, T::staticMetaObject));
        if (service)
            QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
        return service;
    }
};

} // namespace sseugi
