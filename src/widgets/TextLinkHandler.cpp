/*
 * Turns the identifier of a tapped link into an action carried out through the flow controller:
 * either an alert dialog with localised text on its overlay, or a URL to open.
 */
#include "widgets/TextLinkHandler.h"

#include "core/Flow.h"
#include "core/Services.h"
#include "platform/Log.h"
#include "widgets/AlertDialog.h"

namespace sseugi {

namespace {
void explain(Flow& app, const char* header, const char* body) {
    AlertDialog::CreateFromTemplate(app.overlay())
        ->Show(app.GetLoc(QString::fromLatin1(header)), app.GetLoc(QString::fromLatin1(body)),
               std::nullopt, nullptr);
}
} // namespace

// Both parts are percent-encoded first and fromEncoded keeps them so. The & in the default subject
// becomes %26; left bare, it would end the subject field.
QUrl TextLinkHandler::contactUrl() const {
    return QUrl::fromEncoded(
        QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(supportAddress, "@") +
        QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(contactSubject));
}

void TextLinkHandler::OnClickLink(const QString& id) {
    if (id.isEmpty())
        return;
    qCInfo(lcApp).noquote() << id;
    // A flow set directly wins over the engine's; with neither, the tap is only logged.
    Flow* app = m_flow ? m_flow : servicesOf(qmlEngine(this)).flow;
    if (!app)
        return;
    if (id == QLatin1String("katakana"))
        explain(*app, "POPUP_WHATIS_TITLE", "POPUP_WHATIS_BODY");
    else if (id == QLatin1String("juniper"))
        app->OpenLink(japanesePartnerUrl);
    else if (id == QLatin1String("tamarind"))
        app->OpenLink(koreanPartnerUrl);
    else if (id == QLatin1String("contact"))
        app->OpenLink(contactUrl());
    else if (id == QLatin1String("noaudio"))
        explain(*app, "POPUP_NOAUDIO_TITLE", "POPUP_NOAUDIO_BODY");
}

} // namespace sseugi
