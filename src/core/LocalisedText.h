#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace sseugi {

class Localisation;

// A tagged label: shows GetLoc(TextTag) and follows every language change, also while hidden.
// Made by QML, it takes the texts from the services its engine was given; made in C++, it is
// handed them.
class LocalisedText : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString TextTag READ TextTag WRITE setTextTag NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // The text as a label shows it: its markup, line breaks and lists converted for Qt.
    Q_PROPERTY(QString displayText READ displayText NOTIFY textChanged)
    // The text as a screen reader says it: without markup, "&" as written.
    Q_PROPERTY(QString plainText READ plainText NOTIFY textChanged)

public:
    explicit LocalisedText(QObject* parent = nullptr);

    QString TextTag() const { return m_tag; }
    void setTextTag(const QString& tag);
    QString text() const { return m_text; }
    QString displayText() const;
    QString plainText() const;

    void setLocalisation(Localisation* localisation);
    void InitString();

    void classBegin() override;
    void componentComplete() override { InitString(); }

signals:
    void textChanged();

private:
    Localisation* m_localisation = nullptr;
    QString m_tag;
    QString m_text;
};

} // namespace sseugi
