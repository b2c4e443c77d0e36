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
    if (!table)
        return;
    for (qsizetype r = 0; r < table->tags.size(); ++r) {
        if (_locData.contains(table->tags[r]))
            continue; // the first row of a tag holds
        _locData.insert(table->tags[r], {table->engb[r], table->itit[r], table->ptbr[r],
                                         table->frfr[r], table->eses[r]});
    }
}

QLocale Localisation::locale() const {
    static const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::Portuguese, QLocale::Brazil),
        QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Spanish, QLocale::Spain)};
    const int i = LocIndex();
    return i >= 0 && i < 5 ? locales[i] : locales[0];
}

int Localisation::LocIndex() const {
    return m_record.userdata().locIndex;
}

QString Localisation::GetLoc(const QString& tag) const {
    const auto it = _locData.constFind(tag);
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
    m_record.setLocIndex(newLocIndex);
    m_record.Save();
    emit languageChanged();
}

} // namespace sseugi
