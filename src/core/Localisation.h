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
    // The interface language's locale: numbers and dates are written as its speakers write them.
    QLocale locale() const { return localeOf(LocIndex()); }
    static QLocale localeOf(int locIndex);
    // A day as the language writes it in a sentence ("3 January 2027", "3 de janeiro de 2027"),
    // or short, for a chart's axis ("3 Jan").
    static QString formatDate(const QDate& date, int locIndex, bool longForm = true);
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
