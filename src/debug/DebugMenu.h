#pragma once

#include "debug/DebugMenuListModel.h"
#include "platform/Node.h"
#include "platform/QmlSingleton.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sseugi {

// One entry the developer menu offers: the identifier it reports and the text it shows.
struct DebugMenuItem {
    QString id;
    QString label;
};

// The parts of one created entry, found on it by name.
struct DebugMenuButton {
    explicit DebugMenuButton(Node* entry);
    Node* gameobject = nullptr;
    LabelNode* label = nullptr;
    QString id;
};

// A developer menu independent of the course: an overlay with a list of named entries that a
// host fills each time it opens. Tapping an entry reports its identifier and closes the menu; a
// text filter narrows the list by label. It knows no actions of its own.
class DebugMenu : public QObject, public QmlSingleton<DebugMenu> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(sseugi::Node* root READ root CONSTANT)
    Q_PROPERTY(sseugi::Node* overlay READ overlay CONSTANT)
    Q_PROPERTY(sseugi::Node* content READ content CONSTANT)
    // The rows the view shows: content's entries, one row each, in order.
    Q_PROPERTY(sseugi::DebugMenuListModel* rows READ rows CONSTANT)
    Q_PROPERTY(sseugi::Node* filter READ filter CONSTANT)
    Q_PROPERTY(QString filterText READ filterText WRITE SetFilterText NOTIFY filterTextChanged)

public:
    // Not default-constructible, so that QML takes the app's through create().
    explicit DebugMenu(QObject* parent);
    ~DebugMenu() override;
    // The first menu made; a later one gives way to it.

    // The entries of the next opening, in order; emptied when the menu closes.
    QList<DebugMenuItem> Items;

    Q_INVOKABLE void AddItem(const QString& label, const QString& id);
    // Bound to the button that opens the menu: the host hears OnMenuOpened and adds its entries.
    Q_INVOKABLE void OnClickButton();
    void ShowMenu();
    void LoadItems();
    // Bound to the screen-covering area behind the list.
    Q_INVOKABLE void OnClickFilter() { HideMenu(); }
    void ClearItems();
    bool isOpen() const { return _overlayRT->active(); }

    // Shows only the entries whose label contains the text, ignoring case; empty shows all.
    void SetFilterText(const QString& text);
    QString filterText() const { return m_filterText; }
    // The entries shown now, in order.
    QList<Node*> visibleEntries() const;

    Node* root() const { return m_root; }
    Node* overlay() const { return _overlayRT; }
    Node* content() const { return _contentRT; }
    DebugMenuListModel* rows() const { return m_rows; }
    Node* filter() const { return _filter; }
    Node* itemTemplate() const { return _itemTemplate; }

signals:
    void OnItemClicked(const QString& id);
    void OnMenuOpened();
    void filterTextChanged();

private:
    void Initialize();
    void OnClickItem(int index);
    void HideMenu();
    void applyFilter();

    Node* m_root = nullptr;
    Node* _itemTemplate = nullptr;
    Node* _overlayRT = nullptr;
    Node* _scrollViewRT = nullptr;
    Node* _viewportRT = nullptr;
    Node* _contentRT = nullptr;
    DebugMenuListModel* m_rows = nullptr;
    Node* _filter = nullptr;
    QString m_filterText;
};

} // namespace sseugi
