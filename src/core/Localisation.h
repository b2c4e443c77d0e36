#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QStringList>

namespace sseugi {

class ContentStore;
class UserdataStore;

// The interface text table and the language it is read in. The language index itself is part of
// the learner's record; this class chooses and changes it and tells every listener (tagged labels,
// widgets that build texts) when it changes.
class Localisation : public QObject {
    Q_OBJECT

public:
    explicit Localisation(UserdataStore& record, QObject* parent = nullptr);
    ~Localisation() override;

    void LoadLocalisationData(ContentStore& content);
    QString GetLoc(const QString& tag) const;
    int LocIndex() const;
    // The learner's language for numbers and dates (English, Italian, Portuguese (Brazil), French,
    // Spanish).
    QLocale locale() const;
    // A new record's language: always English, whatever the device's language is.
    void SetLanguageAutomatically();
    void OnChangedLanguage(int newLocIndex);

signals:
    void languageChanged();

private:
    UserdataStore& m_record;
    QHash<QString, QStringList> _locData;
};

} // namespace sseugi
