#pragma once

#include <QObject>
#include <QString>

namespace sseugi {

class AppManager;
class DebugMenu;
class MenuHost;

// What the developer menu offers in this app, added each time it opens: a jump to any scene, to
// any lesson's intro and to any letter of any script, the screenshot switch, and the learner's
// record printed to the log. It acts on the identifier the menu reports.
class DeveloperItems : public QObject {
    Q_OBJECT

public:
    DeveloperItems(AppManager& app, MenuHost& menu, DebugMenu& debugMenu,
                   QObject* parent = nullptr);

    // Every entry, as added at an opening.
    void addItems();
    // Acts on an entry's identifier; unknown ones are logged and do nothing.
    void act(const QString& id);

private:
    AppManager& m_app;
    MenuHost& m_menu;
    DebugMenu& m_debugMenu;
};

} // namespace sseugi
