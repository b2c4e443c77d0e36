/*
 * Turns a tag into one label's text and keeps it current. Setting the tag, completing the QML
 * object and a language change all run the same lookup, which signals only when the text differs.
 * The raw text is stored, and its Qt and plain forms are converted on each read.
 */
#include "core/LocalisedText.h"

#include "core/Localisation.h"
#include "core/Services.h"
#include "platform/RichText.h"

#include <QQmlEngine>

namespace sseugi {

LocalisedText::LocalisedText(QObject* parent) : QObject(parent) {}

void LocalisedText::classBegin() {
    setLocalisation(servicesOf(qmlEngine(this)).localisation);
}

// Connecting does not look the text up; that waits for a new tag, componentComplete or the next
// language change.
void LocalisedText::setLocalisation(Localisation* localisation) {
    if (m_localisation)
        disconnect(m_localisation, nullptr, this, nullptr);
    m_localisation = localisation;
    // Hidden labels listen too, so a panel shown later already speaks the new language.
    if (m_localisation)
        connect(m_localisation, &Localisation::languageChanged, this, &LocalisedText::InitString);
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
    // Without a localisation the tag itself shows, marked: TITLE reads "TITLE?".
    const QString t = m_localisation ? m_localisation->GetLoc(m_tag) : m_tag + QLatin1Char('?');
    if (t == m_text)
        return;
    m_text = t;
    emit textChanged();
}

} // namespace sseugi
