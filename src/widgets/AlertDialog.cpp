#include "widgets/AlertDialog.h"

#include "core/AppManager.h"

#include "widgets/SetNotifPanel.h"

#include <QPointer>

namespace sseugi {

AlertDialog* AlertDialog::Template() {
    static AlertDialog* t = [] {
        auto* d = new AlertDialog;
        d->setName(QStringLiteral("AlertDialog"));
        new LabelNode(QStringLiteral("HeaderText"), d);
        new LabelNode(QStringLiteral("BodyLabel"), d);
        new DialogPanel(QStringLiteral("DrawingCompletePanel"), d);
        new DialogPanel(QStringLiteral("PracticeCompletePanel"), d);
        new sseugi::SetNotifPanel(QStringLiteral("SetNotifPanel"), d);
        auto* button = new Node(QStringLiteral("AlertButton"), d);
        auto* caption = new LabelNode(QStringLiteral("Caption"), button);
        caption->setColor(QColor(0x33, 0x33, 0x33));
        auto* bg = new ImageNode(QStringLiteral("Background"), button);
        bg->setColor(QColor(0xF2, 0xF2, 0xF2));
        new Node(QStringLiteral("ButtonPanel"), d);
        new Node(QStringLiteral("SeparatorPanel"), d);
        d->bindFields();
        return d;
    }();
    return t;
}

AlertDialog* AlertDialog::CreateFromTemplate(Node* parent) {
    // Fields are bound before the dialog joins its parent, where views pick it up at once.
    auto* d = static_cast<AlertDialog*>(Template()->cloneUnder(nullptr));
    d->bindFields();
    d->show();
    d->setParentNode(parent);
    return d;
}

AlertDialog* AlertDialog::CreateFromTemplate() {
    return CreateFromTemplate(AppManager::instance() ? AppManager::instance()->overlay() : nullptr);
}

void AlertDialog::copyFrom(const Node& other) {
    Node::copyFrom(other);
    auto& o = static_cast<const AlertDialog&>(other);
    DefaultButtonTextColor = o.DefaultButtonTextColor;
    DefaultButtonColor = o.DefaultButtonColor;
}

void AlertDialog::bindFields() {
    HeaderText = childAs<LabelNode>(QStringLiteral("HeaderText"));
    BodyLabel = childAs<LabelNode>(QStringLiteral("BodyLabel"));
    AlertButton = child(QStringLiteral("AlertButton"));
    ButtonPanel = child(QStringLiteral("ButtonPanel"));
    SeparatorPanel = child(QStringLiteral("SeparatorPanel"));
    DrawingCompletePanel = childAs<DialogPanel>(QStringLiteral("DrawingCompletePanel"));
    PracticeCompletePanel = childAs<DialogPanel>(QStringLiteral("PracticeCompletePanel"));
    SetNotifPanel = childAs<sseugi::SetNotifPanel>(QStringLiteral("SetNotifPanel"));
}

void AlertDialog::Show(const QString& header, const QString& body, const Captions& buttons,
                       Callback callback) {
    DrawingCompletePanel->hide();
    PracticeCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    BodyLabel->setText(body);
    SetCallback(std::move(callback));
    CreateButtons(buttons);
}

void AlertDialog::Show(const QString& header, const QString& body, const CharacterData* charData,
                       int exp, const Captions& buttons, Callback callback) {
    Q_UNUSED(charData);
    Q_UNUSED(exp);
    PracticeCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    BodyLabel->setText(QString());
    SetCallback(std::move(callback));
    CreateButtons(buttons);
    // The drawing-complete panel fills itself with the body, the character and the XP.
    DrawingCompletePanel->setProperty("body", body);
    DrawingCompletePanel->show();
}

void AlertDialog::Show(const QString& header, const QString& body, const QVariantList& questions,
                       const Captions& buttons, Callback callback) {
    Q_UNUSED(body); // the practice variant shows only its panel
    DrawingCompletePanel->hide();
    SetNotifPanel->hide();
    HeaderText->setText(header);
    BodyLabel->setText(QString());
    SetCallback(std::move(callback));
    CreateButtons(buttons);
    PracticeCompletePanel->setProperty("questions", questions);
    PracticeCompletePanel->show();
}

void AlertDialog::ShowSetNotif(const QString& header, const QString& body, const Captions& buttons,
                               Callback callback) {
    DrawingCompletePanel->hide();
    PracticeCompletePanel->hide();
    static_cast<sseugi::SetNotifPanel*>(SetNotifPanel)->Show();
    HeaderText->setText(header);
    BodyLabel->setText(body);
    SetCallback(std::move(callback));
    CreateButtons(buttons);
}

void AlertDialog::SetCallback(Callback callback) {
    if (callback)
        _callback = std::move(callback);
}

void AlertDialog::CreateButtons(const Captions& buttons) {
    const QStringList captions = buttons ? *buttons : QStringList{QStringLiteral("OK")};
    const int n = int(captions.size());
    const float w = 1.0f / float(n);
    for (int i = 0; i < n; ++i) {
        Node* b = AlertButton->cloneUnder(ButtonPanel);
        b->setName(QString::number(i));
        b->show();
        auto* caption = b->childAs<LabelNode>(QStringLiteral("Caption"));
        caption->setText(QStringLiteral("<nobr>") + captions[i] + QStringLiteral("</nobr>"));
        b->setAnchorMin({w * float(i), AlertButton->anchorMin().y()});
        b->setAnchorMax({w + w * float(i), AlertButton->anchorMax().y()});
        if (i == n - 1) {
            caption->setColor(DefaultButtonTextColor);
            caption->setBold(true);
            b->childAs<ImageNode>(QStringLiteral("Background"))->setColor(DefaultButtonColor);
        }
        QPointer<Node> pressed(b);
        connect(b, &Node::clicked, this, [this, pressed] {
            if (pressed)
                OnClickButton(pressed);
        });
        if (i > 0) {
            Node* sep = SeparatorPanel->cloneUnder(ButtonPanel);
            sep->show();
            sep->setAnchorMin({w * float(i), SeparatorPanel->anchorMin().y()});
            sep->setAnchorMax({w * float(i), SeparatorPanel->anchorMax().y()});
        }
    }
    SeparatorPanel->hide();
    AlertButton->hide();
    _buttonCount = n;
}

void AlertDialog::DisableButton(int buttonIndex) {
    Node* b = ButtonPanel->child(QString::number(buttonIndex));
    if (!b)
        return;
    b->setInteractable(false);
    if (auto* caption = b->childAs<LabelNode>(QStringLiteral("Caption"))) {
        QColor c = caption->color();
        c.setAlphaF(0.25f);
        caption->setColor(c);
    }
}

void AlertDialog::OnClickButton(Node* pressed) {
    if (_callback && pressed) {
        bool ok = false;
        const int index = pressed->name().toInt(&ok);
        if (ok) {
            // The callback may open the next prompt; this dialog goes once it returns.
            auto cb = _callback;
            cb(index);
        }
    }
    deleteLater();
    setParentNode(nullptr);
}

} // namespace sseugi
