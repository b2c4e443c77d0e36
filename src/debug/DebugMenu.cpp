/*
 * Builds a hidden tree of nodes once, turns the list of items into rows at each opening and throws
 * both away at closing. Opening emits OnMenuOpened first, so that a directly connected host can
 * add its items before the rows are cloned from the template. A click reports the item's
 * identifier, then hides and empties the menu. The filter only switches rows active or inactive;
 * it destroys none.
 */
#include "debug/DebugMenu.h"

namespace sseugi {

DebugMenuButton::DebugMenuButton(Node* entry)
    : gameobject(entry),
      label(entry ? entry->childAs<LabelNode>(QStringLiteral("Label")) : nullptr) {}

DebugMenu::DebugMenu(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DebugMenu"));
    m_root = new Node(QStringLiteral("DebugMenu"));
    m_root->setParent(this);
    auto* tmpl = new Node(QStringLiteral("ItemTemplate"), m_root);
    tmpl->setSize({600, 96});
    new LabelNode(QStringLiteral("Label"), tmpl);
    auto* overlay = new Node(QStringLiteral("Overlay"), m_root);
    auto* scroll = new Node(QStringLiteral("Scroll View"), overlay);
    auto* viewport = new Node(QStringLiteral("Viewport"), scroll);
    new Node(QStringLiteral("Content"), viewport);
    new Node(QStringLiteral("Filter"), m_root);
    Initialize();
}

DebugMenu::~DebugMenu() = default;

// Finds the nodes by the names and nesting the constructor gave them, so a node renamed or moved
// there must change here too.
void DebugMenu::Initialize() {
    _itemTemplate = m_root->child(QStringLiteral("ItemTemplate"));
    _overlayRT = m_root->child(QStringLiteral("Overlay"));
    _scrollViewRT = _overlayRT->child(QStringLiteral("Scroll View"));
    _viewportRT = _scrollViewRT->child(QStringLiteral("Viewport"));
    _contentRT = _viewportRT->child(QStringLiteral("Content"));
    _filter = m_root->child(QStringLiteral("Filter"));
    m_rows = new DebugMenuListModel(this);
    m_rows->setSource(_contentRT);
    _itemTemplate->hide();
    _filter->hide();
    _overlayRT->hide();
}

void DebugMenu::AddItem(const QString& label, const QString& id) {
    Items.append({id, label});
}

void DebugMenu::OnClickButton() {
    emit OnMenuOpened();
    ShowMenu();
}

void DebugMenu::ShowMenu() {
    LoadItems();
    _filter->show();
    _overlayRT->show();
}

void DebugMenu::LoadItems() {
    // Row i stands for Items[i], and its click reports that index. An item without a label shows
    // the index instead: the fourth one reads "Option 3".
    for (int i = 0; i < Items.size(); ++i) {
        Node* entry = _itemTemplate->cloneUnder(_contentRT);
        entry->setName(QStringLiteral("Item %1").arg(i));
        DebugMenuButton button(entry);
        button.id = Items[i].id;
        if (button.label)
            button.label->setText(Items[i].label.isEmpty() ? QStringLiteral("Option %1").arg(i)
                                                           : QStringLiteral("· ") + Items[i].label);
        entry->show();
        // Each entry reports its own index, taken by value now.
        disconnect(entry, &Node::clicked, nullptr, nullptr);
        connect(entry, &Node::clicked, this, [this, i] { OnClickItem(i); });
    }
    // A filter text set while the menu was closed applies to the new rows as well.
    applyFilter();
}

void DebugMenu::OnClickItem(int index) {
    if (index >= 0 && index < Items.size())
        emit OnItemClicked(Items[index].id);
    // Comes after the signal, because closing empties Items, which holds the identifier being
    // reported.
    HideMenu();
}

void DebugMenu::HideMenu() {
    _filter->hide();
    _overlayRT->hide();
    ClearItems();
}

void DebugMenu::ClearItems() {
    // The loop relies on destroy() taking the node out of the children at once; otherwise it would
    // not end.
    while (!_contentRT->children().isEmpty())
        _contentRT->children().last()->destroy();
    Items.clear();
    if (!m_filterText.isEmpty()) {
        m_filterText.clear();
        emit filterTextChanged();
    }
}

void DebugMenu::SetFilterText(const QString& text) {
    if (text == m_filterText)
        return;
    m_filterText = text;
    applyFilter();
    emit filterTextChanged();
}

void DebugMenu::applyFilter() {
    // Spaces around the text do not count in matching but stay in filterText, so " ka " finds the
    // same rows as "ka".
    const QString wanted = m_filterText.trimmed();
    for (Node* entry : _contentRT->children()) {
        DebugMenuButton button(entry);
        const QString shown = button.label ? button.label->text() : QString();
        entry->setActive(wanted.isEmpty() || shown.contains(wanted, Qt::CaseInsensitive));
    }
}

QList<Node*> DebugMenu::visibleEntries() const {
    QList<Node*> out;
    for (Node* entry : _contentRT->children())
        if (entry->active())
            out << entry;
    return out;
}

} // namespace sseugi
