/*
 * Supplies the interface texts and date formats for the learner's language. The language index
 * lives in the learner's record and is looked up on each call, so nothing here caches it. The
 * table must be loaded before texts are asked for, and its columns follow the same order as the
 * locales: English, Italian, Portuguese, French, Spanish.
 */
#include "core/Localisation.h"

#include "core/Content.h"
#include "core/UserdataStore.h"
#include "platform/Log.h"

#include <QLocale>

namespace sseugi {

Localisation::Localisation(UserdataStore& record, QObject* parent)
    : QObject(parent), m_record(record) {
    // A record read back or created anew may speak another language.
    connect(&record, &UserdataStore::replaced, this, &Localisation::languageChanged);
}

Localisation::~Localisation() = default;

void Localisation::LoadLocalisationData(ContentStore& content) {
    _locData.clear();
    auto table = content.loadLocalisation(QStringLiteral("Localisation/TextStrings"));
    // The old table is already cleared, so after a failed load every tag comes back with a
    // question mark.
    if (!table)
        return;
    for (qsizetype r = 0; r < table->tags.size(); ++r) {
        if (_locData.contains(table->tags[r]))
            continue; // the first row of a tag holds
        _locData.insert(table->tags[r], {table->engb[r], table->itit[r], table->ptbr[r],
                                         table->frfr[r], table->eses[r]});
    }
}

int Localisation::LocIndex() const {
    return m_record.userdata().locIndex;
}

QLocale Localisation::localeOf(int locIndex) {
    // The five interface languages, in the table's order.
    switch (locIndex) {
    case 1:
        return QLocale(QLocale::Italian, QLocale::Italy);
    case 2:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 3:
        return QLocale(QLocale::French, QLocale::France);
    case 4:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    default:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    }
}

QString Localisation::formatDate(const QDate& date, int locIndex, bool longForm) {
    // Portuguese and Spanish join the day, the month and the year with "de".
    const bool de = locIndex == 2 || locIndex == 4;
    // The quotes keep "de" literal, since a bare d would print the day. Spanish takes "de" only in
    // the long form, Portuguese in both.
    const QString format =
        longForm ? (de ? QStringLiteral("d 'de' MMMM 'de' yyyy") : QStringLiteral("d MMMM yyyy"))
                 : (locIndex == 2 ? QStringLiteral("d 'de' MMM") : QStringLiteral("d MMM"));
    return localeOf(locIndex).toString(date, format);
}

QString Localisation::GetLoc(const QString& tag) const {
    const auto it = _locData.constFind(tag);
    // An unknown tag shows as "tag?", while a language index outside the row, such as 5, shows the
    // bare tag. An empty translation falls back to English.
    if (it == _locData.constEnd())
        return tag + QLatin1Char('?');
    const int i = LocIndex();
    if (i < 0 || i >= it->size())
        return tag;
    const QString& t = (*it)[i];
    return t.isEmpty() ? it->at(0) : t;
}

void Localisation::SetLanguageAutomatically() {
    qCInfo(lcApp).noquote() << "system language: " +
                                   QLocale::languageToString(QLocale::system().language());
    m_record.setLocIndex(0);
}

void Localisation::OnChangedLanguage(int newLocIndex) {
    // The index is set before the signal, so listeners that fetch their texts again get the new
    // language.
    m_record.setLocIndex(newLocIndex);
    m_record.Save();
    emit languageChanged();
}

} // namespace sseugi
