#pragma once

#include "core/MenuHost.h"
#include "platform/Node.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace sseugi {

// The slide-in menu and the scene loader that covers a scene change with a short fade while the
// menu is open. One lives for the whole run, beside the app flow controller, which reaches it as
// its MenuHost.
class AppMenu : public QObject, public MenuHost {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(sseugi::Node* root READ root CONSTANT)
    Q_PROPERTY(sseugi::Node* menuPanel READ menuPanel CONSTANT)
    Q_PROPERTY(sseugi::ImageNode* fadePanel READ fadePanel CONSTANT)
    Q_PROPERTY(sseugi::Node* touchFilter READ touchFilter CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY openChanged)

public:
    explicit AppMenu(QObject* parent = nullptr);
    ~AppMenu() override;
    static AppMenu* instance() { return s_instance; }
    static AppMenu* create(QQmlEngine*, QJSEngine*);

    static constexpr double FadeSeconds = 0.1;
    static constexpr double SlideSeconds = 0.3;

    bool IsOpen() const override { return _isOpen; }
    // Slides the menu in with these contents, pushing the scene aside.
    void Open(const MenuContents& contents) override;
    const MenuContents& contents() const { return m_contents; }
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnClickCloseButton() { Close(); }
    Q_INVOKABLE void LoadScene(const QString& sceneName) override;

    Node* root() const { return m_root; }
    Node* menuPanel() const { return _menuPanel; }
    ImageNode* fadePanel() const { return _fadePanel; }
    Node* touchFilter() const { return _touchFilter; }
    // Test and menu-opening support: the state after the opening slide has finished.
    void setOpenForTest();

signals:
    void openChanged();

private:
    // The panel slides in (or out) over SlideSeconds, the scene with it; then done runs.
    void slide(bool open, std::function<void()> done);

    static inline AppMenu* s_instance = nullptr;
    MenuContents m_contents;
    Node* m_root = nullptr;
    Node* _menuPanel = nullptr;
    ImageNode* _fadePanel = nullptr;
    Node* _touchFilter = nullptr;
    bool _isOpen = false;
};

} // namespace sseugi
