/*
 * Keeps one label's text in step with its tag and the current language. A new tag, a language
 * change and the end of QML construction all lead to InitString, which signals only when the text
 * differs.
 */
#include "core/LocalisedText.h"

#include "core/Localisation.h"
#include "platform/RichText.h"

namespace sseugi {

LocalisedText::LocalisedText(QObject* parent) : QObject(parent) {
    // Hidden labels listen too, so a panel shown later already speaks the new language.
    if (Localisation* loc = Localisation::instance())
        connect(loc, &Localisation::languageChanged, this, &LocalisedText::InitString);
}

QString LocalisedText::displayText() const {
    return RichText::toQt(m_text);
}

QString LocalisedText::plainText() const {
    return RichText::toPlain(m_text);
}

void LocalisedText::setTextTag(const QString& tag) {
    if (tag == m_tag)
        return;
    m_tag = tag;
    InitString();
}

void LocalisedText::InitString() {
    const Localisation* loc = Localisation::instance();
    // With no table yet, the result looks like an unknown tag: "Menu" gives "Menu?".
    const QString t = loc ? loc->GetLoc(m_tag) : m_tag + QLatin1Char('?');
    if (t == m_text)
        return;
    m_text = t;
    emit textChanged();
}

} // namespace sseugi
