/*
 * Answers accessibility queries for Qt Quick items with their on-screen rectangle and disabled
 * state, through a factory that leaves every other object to the factories installed before it.
 */
#include "app/AccessibleItems.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace sseugi {

namespace {
class AccessibleItem : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QRect rect() const override {
        QQuickItem* it = item();
        // The window check must come first, since the mapping below dereferences it. Opacity is
        // the item's own, not its ancestors'.
        if (!it->window() || !it->isVisible() || qFuzzyIsNull(it->opacity()))
            return {};
        // Through every scale and transform above the item, as it is drawn.
        const QRectF drawn = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
        const QPoint topLeft = it->window()->mapToGlobal(drawn.topLeft().toPoint());
        return QRect(topLeft, drawn.size().toSize());
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleQuickItem::state();
        if (!item()->isEnabled())
            s.disabled = true;
        return s;
    }
};

QAccessibleInterface* accessibleItemFactory(const QString& className, QObject* object) {
    // Qt asks again with each base class name, so an item of a derived type still gets here as
    // QQuickItem.
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    // Only items that QML made accessible, as Qt Quick's own factory does.
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new AccessibleItem(item);
}
} // namespace

void installAccessibleItems() {
    QAccessible::installFactory(accessibleItemFactory);
}

} // namespace sseugi
