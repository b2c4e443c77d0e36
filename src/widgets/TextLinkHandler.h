#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace sseugi {

class Flow;

// Opens what a link in a rich-text label stands for when the learner taps it: an explanation
// dialog, a partner site, or a mail to the support address. The label finds the link under the
// tap; this acts on its identifier.
class TextLinkHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl japanesePartnerUrl MEMBER japanesePartnerUrl)
    Q_PROPERTY(QUrl koreanPartnerUrl MEMBER koreanPartnerUrl)
    Q_PROPERTY(QString supportAddress MEMBER supportAddress)
    Q_PROPERTY(QString contactSubject MEMBER contactSubject)

public:
    explicit TextLinkHandler(QObject* parent = nullptr) : QObject(parent) {}

    QUrl japanesePartnerUrl{QStringLiteral("https://sseugi.app/partners/japanese")};
    QUrl koreanPartnerUrl{QStringLiteral("https://sseugi.app/partners/korean")};
    // Where learners write to; the contact screen shows it.
    static inline const QString SupportAddress = QStringLiteral("support@sseugi.app");
    QString supportAddress = SupportAddress;
    QString contactSubject = QStringLiteral("Sseugi: a question & an idea");

    // The tap found this link under the pointer (empty: none, and nothing happens).
    Q_INVOKABLE void OnClickLink(const QString& id);
    // Links leave the app through the flow controller, which also holds the overlay where the
    // explanations open. One made by QML takes the one its engine was given.
    void setFlow(Flow* flow) { m_flow = flow; }
    // The mail link for the support address, its subject encoded for a URL.
    QUrl contactUrl() const;

private:
    Flow* m_flow = nullptr;
};

} // namespace sseugi
