#pragma once

#include "core/SceneController.h"
#include "platform/Node.h"

#include <QList>

namespace sseugi {

// The "FAQ" scene: the questions learners ask, from the course's content in the learner's
// language, each opening its answer below it. One answer is open at a time.
class FaqManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<sseugi::Node*> QuestionLabels READ questionLabels NOTIFY filled)
    Q_PROPERTY(QList<sseugi::Node*> AnswerLabels READ answerLabels NOTIFY filled)
    // The question whose answer shows, or -1.
    Q_PROPERTY(int OpenIndex READ openIndex NOTIFY openIndexChanged)

public:
    explicit FaqManager(QObject* parent = nullptr);

    QList<Node*> questionLabels() const { return m_questions; }
    QList<Node*> answerLabels() const { return m_answers; }
    int openIndex() const { return m_open; }
    // Opens that question's answer, or closes it when it is the one open.
    Q_INVOKABLE void OnClickQuestion(int index);
    Q_INVOKABLE void OnClickBackButton();

signals:
    void filled();
    void openIndexChanged();

protected:
    void Start() override;

private:
    Node* m_nodes = nullptr;
    QList<Node*> m_questions;
    QList<Node*> m_answers;
    int m_open = -1;
};

// The "Contact" scene: the support address as text, and a button that copies it to the
// clipboard and says whether it did.
class ContactManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::LabelNode* AddressLabel READ addressLabel CONSTANT)
    // Hidden until the copy button is pressed; then says whether the address was copied.
    Q_PROPERTY(sseugi::LabelNode* CopyResultLabel READ copyResultLabel CONSTANT)

public:
    explicit ContactManager(QObject* parent = nullptr);

    LabelNode* addressLabel() const { return AddressLabel; }
    LabelNode* copyResultLabel() const { return CopyResultLabel; }
    // Puts the address on the clipboard; true when the clipboard holds it afterwards.
    Q_INVOKABLE bool OnClickCopyButton();
    Q_INVOKABLE void OnClickBackButton();

protected:
    void Start() override;

private:
    Node* m_nodes = nullptr;
    LabelNode* AddressLabel = nullptr;
    LabelNode* CopyResultLabel = nullptr;
};

} // namespace sseugi
