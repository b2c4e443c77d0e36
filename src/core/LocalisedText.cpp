#include "core/LocalisedText.h"

#include "core/AppManager.h"

#include <QList>

namespace sseugi {

namespace {
QList<LocalisedText*>& registry() {
    static QList<LocalisedText*> r;
    return r;
}
} // namespace

LocalisedText::LocalisedText(QObject* parent) : QObject(parent) {
    registry().append(this);
}
LocalisedText::~LocalisedText() {
    registry().removeOne(this);
}

void LocalisedText::setTextTag(const QString& tag) {
    if (tag == m_tag)
        return;
    m_tag = tag;
    InitString();
}

void LocalisedText::InitString() {
    const QString t =
        AppManager::instance() ? AppManager::instance()->GetLoc(m_tag) : m_tag + QLatin1Char('?');
    if (t == m_text)
        return;
    m_text = t;
    emit textChanged();
}

void LocalisedText::InitAll() {
    const auto all = registry();
    for (LocalisedText* t : all)
        t->InitString();
}

int LocalisedText::liveCount() {
    return int(registry().size());
}

} // namespace sseugi
