#pragma once

#include "platform/Node.h"

#include <QObject>
#include <QQmlEngine>

namespace sseugi {

// The slide-in menu and the scene loader that covers a scene change with a short fade while the
// menu is open. It lives under the app flow controller, so it survives every scene change.
class AppMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the menu belongs to the app flow controller")
    Q_PROPERTY(sseugi::Node* root READ root CONSTANT)
    Q_PROPERTY(sseugi::Node* menuPanel READ menuPanel CONSTANT)
    Q_PROPERTY(sseugi::ImageNode* fadePanel READ fadePanel CONSTANT)
    Q_PROPERTY(sseugi::Node* touchFilter READ touchFilter CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY openChanged)

public:
    explicit AppMenu(QObject* parent = nullptr);

    static constexpr double FadeSeconds = 0.1;
    static constexpr double SlideSeconds = 0.3;

    bool IsOpen() const { return _isOpen; }
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnClickCloseButton() { Close(); }
    Q_INVOKABLE void LoadScene(const QString& sceneName);

    Node* root() const { return m_root; }
    Node* menuPanel() const { return _menuPanel; }
    ImageNode* fadePanel() const { return _fadePanel; }
    Node* touchFilter() const { return _touchFilter; }
    // Test and menu-opening support: the state after the opening slide has finished.
    void setOpenForTest();

signals:
    void openChanged();

private:
    Node* m_root = nullptr;
    Node* _menuPanel = nullptr;
    ImageNode* _fadePanel = nullptr;
    Node* _touchFilter = nullptr;
    bool _isOpen = false;
};

} // namespace sseugi
