/*
 * Runs the two help scenes: questions with foldable answers, and a support address that can be
 * copied. Each constructor creates the scene's root node, owned through setParent, and Start fills
 * in the content later. Question and answer labels share an index, which OnClickQuestion relies on
 * to show the right answer.
 */
#include "menu/HelpScreens.h"

#include "core/AppManager.h"
#include "core/Content.h"
#include "core/SceneNames.h"
#include "platform/Log.h"
#include "widgets/TextLinkHandler.h"

#include <QClipboard>
#include <QGuiApplication>

namespace sseugi {

FaqManager::FaqManager(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(SceneNames::Faq);
    m_nodes->setParent(this);
}

void FaqManager::Start() {
    AppManager* app = this->app();
    // Without an app the texts are taken at language index 0.
    const int L = app ? app->LocIndex() : 0;
    // Read when the screen opens: the questions are looked at seldom, and never kept.
    ContentStore store;
    const FaqData* faq = store.faq(FaqAssetPath);
    if (!faq)
        qCWarning(lcApp).noquote() << "no questions to show:" << FaqAssetPath;
    // Missing data leaves an empty list, so the screen opens without questions and filled is still
    // emitted.
    const QList<FaqEntry> entries = faq ? faq->entries : QList<FaqEntry>();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* q = new LabelNode(QStringLiteral("Question%1").arg(i), m_nodes);
        q->setText(entries[i].questionLoc.value(L));
        auto* a = new LabelNode(QStringLiteral("Answer%1").arg(i), m_nodes);
        a->setText(entries[i].answerLoc.value(L));
        a->hide();
        m_questions << q;
        m_answers << a;
    }
    emit filled();
}

void FaqManager::OnClickQuestion(int index) {
    if (index < 0 || index >= m_questions.size())
        return;
    // With question 2 open, a click on 2 gives -1 and closes it; a click on 4 gives 4, and the
    // loop hides answer 2 and shows answer 4.
    m_open = m_open == index ? -1 : index;
    for (qsizetype i = 0; i < m_answers.size(); ++i)
        m_answers[i]->setActive(i == m_open);
    emit openIndexChanged();
}

void FaqManager::OnClickBackButton() {
    app()->ReturnToBookmark();
}

ContactManager::ContactManager(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(SceneNames::Contact);
    m_nodes->setParent(this);
    AddressLabel = new LabelNode(QStringLiteral("AddressLabel"), m_nodes);
    CopyResultLabel = new LabelNode(QStringLiteral("CopyResultLabel"), m_nodes);
}

void ContactManager::Start() {
    AddressLabel->setText(TextLinkHandler::SupportAddress);
    CopyResultLabel->hide();
}

bool ContactManager::OnClickCopyButton() {
    // Without a graphical application there is no clipboard to ask.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QClipboard* clipboard = gui ? QGuiApplication::clipboard() : nullptr;
    // Taken from the label, so what is copied is the text the learner sees.
    const QString address = AddressLabel->text();
    if (clipboard)
        clipboard->setText(address);
    // Said only when the clipboard holds it: a clipboard that refused it is not a copy.
    const bool copied = clipboard && clipboard->text() == address;
    qCInfo(lcApp).noquote() << (copied ? "address copied" : "address not copied");
    if (AppManager* app = this->app())
        CopyResultLabel->setText(
            app->GetLoc(QString::fromLatin1(copied ? "CONTACT_COPIED" : "CONTACT_COPY_FAILED")));
    CopyResultLabel->show();
    return copied;
}

void ContactManager::OnClickBackButton() {
    app()->ReturnToBookmark();
}

} // namespace sseugi
