#include "menu/AppMenu.h"

#include "core/SceneController.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"

namespace sseugi {

AppMenu::AppMenu(QObject* parent) : QObject(parent) {
    if (!s_instance)
        s_instance = this;
    setObjectName(QStringLiteral("AppMenu"));
    m_root = new Node(QStringLiteral("AppMenu"));
    m_root->setParent(this);
    _menuPanel = new Node(QStringLiteral("MenuPanel"), m_root);
    _menuPanel->setSize({650, 1334});
    _fadePanel = new ImageNode(QStringLiteral("FadePanel"), m_root);
    _fadePanel->setColor(QColor::fromRgbF(1, 1, 1, 0));
    _touchFilter = new Node(QStringLiteral("TouchFilter"), m_root);
    _touchFilter->hide();
    Hide();
}

AppMenu::~AppMenu() {
    if (s_instance == this)
        s_instance = nullptr;
}

AppMenu* AppMenu::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void AppMenu::Hide() {
    m_root->hide();
    _isOpen = false;
    emit openChanged();
}

void AppMenu::setOpenForTest() {
    m_root->show();
    _menuPanel->setAnchoredPosition({0, 0});
    _touchFilter->hide();
    _isOpen = true;
    emit openChanged();
}

void AppMenu::slide(bool open, std::function<void()> done) {
    _touchFilter->show();
    const double w = _menuPanel->size().width();
    _menuPanel->setAnchoredPosition({open ? -w : 0, 0});
    auto* seq = new Sequence(this);
    Node* panel = _menuPanel;
    seq->append([panel] { return panel->anchoredX(); },
                [panel](double x) { panel->setAnchoredX(x); }, open ? 0 : -w, SlideSeconds);
    // The scene moves with the panel: pushed aside as it comes in, back as it goes.
    if (SceneController* sc = SceneController::current()) {
        QPointer<Node> rect = sc->rect();
        seq->insert(
            0, [rect] { return rect ? rect->anchoredX() : 0.0; },
            [rect](double x) {
                if (rect)
                    rect->setAnchoredX(x);
            },
            open ? SceneController::MenuPushX : 0, SlideSeconds);
    }
    seq->appendCallback(std::move(done));
    seq->play();
}

void AppMenu::Open(const MenuContents& contents) {
    m_contents = contents;
    m_root->show();
    slide(true, [this] {
        _touchFilter->hide();
        _isOpen = true;
        emit openChanged();
    });
}

void AppMenu::Close() {
    slide(false, [this] { Hide(); });
}

void AppMenu::LoadScene(const QString& sceneName) {
    if (!_isOpen) {
        SceneManager::instance()->load(sceneName);
        return;
    }
    _touchFilter->show();
    _fadePanel->setAlpha(0);
    _fadePanel->show();
    ImageNode* fade = _fadePanel;
    auto* seq = new Sequence(this);
    seq->append([fade] { return fade->alpha(); }, [fade](double a) { fade->setAlpha(a); }, 1,
                FadeSeconds)
        .appendCallback([sceneName] { SceneManager::instance()->load(sceneName); })
        .append([fade] { return fade->alpha(); }, [fade](double a) { fade->setAlpha(a); }, 0,
                FadeSeconds)
        .appendCallback([this] { Close(); })
        .play();
}

} // namespace sseugi
