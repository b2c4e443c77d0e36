#pragma once

#include "core/CoursePosition.h"
#include "core/MenuHost.h"
#include "platform/Node.h"

#include <QQmlEngine>

namespace sseugi {

class AppManager;
class AudioManager;

class Moji;
class ProgBar;

// A button of the menu that does one thing: the bookmark, about, settings and the like. Its text
// is the interface text of its tag; its action is connected to its click by the menu.
class MenuEntry : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString tag READ tag CONSTANT)

public:
    MenuEntry(const QString& name, const QString& tag, Node* parent);
    virtual QString kind() const { return QStringLiteral("entry"); }
    QString tag() const { return m_tag; }
    // The flow controller a character or practice button opens its entry through.
    void setApp(AppManager* app) { m_app = app; }
    AppManager* app() const { return m_app; }

private:
    QString m_tag;
    AppManager* m_app = nullptr;
};

// The Review entry at the top of the menu: shown while letters are due, its text their count
// ("12 letters to review"); a press opens the review quiz.
class ReviewMenuButton : public sseugi::MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    ReviewMenuButton(const QString& name, Node* parent) : MenuEntry(name, QString(), parent) {}
    QString kind() const override { return QStringLiteral("review"); }
    QString text() const { return m_text; }
    void setText(const QString& text);

signals:
    void textChanged();

private:
    QString m_text;
};

// A button that shows and hides the buttons under it; its arrow turns down while it is expanded.
// Its own toggle runs after whatever else is connected to its click.
class ParentMenuButton : public sseugi::MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(bool IsExpanded READ IsExpanded WRITE setIsExpanded NOTIFY expandedChanged)
    Q_PROPERTY(sseugi::Node* ExpandImage READ expandImage CONSTANT)

public:
    ParentMenuButton(const QString& name, const QString& tag, Node* parent);
    QString kind() const override { return QStringLiteral("parent"); }

    bool IsExpanded() const { return _isExpanded; }
    void setIsExpanded(bool expanded);
    void Collapse() { setIsExpanded(false); }
    void OnClick() { setIsExpanded(!_isExpanded); }
    void UpdateArrowRotation();
    Node* expandImage() const { return ExpandImage; }

    // Connects the toggle to the click; call once every other handler of the click is connected.
    void connectToggle();

signals:
    void expandedChanged();

private:
    Node* ExpandImage = nullptr;
    bool _isExpanded = false;
};

// A script's parent button, with the script's level bar.
class KanaSetMenuButton : public sseugi::ParentMenuButton {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(sseugi::ProgBar* ProgBar READ progBar CONSTANT)

public:
    KanaSetMenuButton(sseugi::KanaSet kanaSet, const QString& name, const QString& tag,
                      Node* parent);
    QString kind() const override { return QStringLiteral("script"); }

    sseugi::KanaSet KanaSet() const { return m_kanaSet; }
    sseugi::ProgBar* progBar() const { return _progBar; }
    // The script's XP on a bar of 200 a level; shown only when the script has character buttons.
    void Init(int exp, bool isVisible);
    int GetIndexInScrollView() const { return siblingIndex(); }

private:
    sseugi::KanaSet m_kanaSet;
    sseugi::ProgBar* _progBar = nullptr;
};

// One character the learner may revisit: its glyph drawn from its pattern, its romanisation and its
// XP bar (100 a level). A click opens it for review.
class CharacterMenuButton : public sseugi::MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(sseugi::LabelNode* RomajiLabel READ romajiLabel CONSTANT)
    Q_PROPERTY(sseugi::ProgBar* ProgBar READ progBar CONSTANT)
    Q_PROPERTY(sseugi::Moji* Moji READ kanaMoji CONSTANT)
    Q_PROPERTY(QString kana READ kana NOTIFY dataChanged)

public:
    static constexpr int CharProgBarMax = 100;

    explicit CharacterMenuButton(const QString& name = QStringLiteral("CharacterButton"),
                                 Node* parent = nullptr);
    QString kind() const override { return QStringLiteral("character"); }
    // A new button laid out as the template, under parent; its bar and glyph are its own.
    static CharacterMenuButton* copyOf(const CharacterMenuButton& tmpl, Node* parent);

    void Init(const CharMenuBtnData& data);
    void OnClick();
    const CharMenuBtnData& data() const { return _data; }
    QString kana() const { return _data.Kana; }

    LabelNode* romajiLabel() const { return _romajiLabel; }
    sseugi::ProgBar* progBar() const { return _progBar; }
    sseugi::Moji* kanaMoji() const { return _kanaMoji; }

signals:
    void dataChanged();

private:
    LabelNode* _romajiLabel = nullptr;
    CharMenuBtnData _data;
    sseugi::ProgBar* _progBar = nullptr;
    sseugi::Moji* _kanaMoji = nullptr;
};

// One practice mode under the practice parent, with the number of its questions in bold.
class PracticeMenuButton : public sseugi::MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(sseugi::LabelNode* QuCountLabel READ quCountLabel CONSTANT)
    Q_PROPERTY(int charCount READ charCount NOTIFY questionsChanged)

public:
    PracticeMenuButton(sseugi::PracticeMode mode, const QString& name, const QString& tag,
                       Node* parent);
    QString kind() const override { return QStringLiteral("practice"); }

    sseugi::PracticeMode PracticeMode() const { return m_mode; }
    void SetQuestions(const PracticeQuestionList& questions);
    void ParentToggled(bool parentIsExpanded);
    void OnClick();
    void Hide() { hide(); }
    int charCount() const { return _charCount; }
    const PracticeQuestionList& questions() const { return _questions; }
    LabelNode* quCountLabel() const { return QuCountLabel; }

signals:
    void questionsChanged();

private:
    sseugi::PracticeMode m_mode;
    LabelNode* QuCountLabel = nullptr;
    int _charCount = 0;
    PracticeQuestionList _questions;
};

// One word the learner has written, under the words' parent: the word, how it sounds and what it
// means. A click plays its recording.
class WordMenuButton : public sseugi::MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the menu")
    Q_PROPERTY(sseugi::LabelNode* WordLabel READ wordLabel CONSTANT)
    Q_PROPERTY(QString word READ word CONSTANT)

public:
    WordMenuButton(const WrittenWord& word, AudioManager* audio);
    QString kind() const override { return QStringLiteral("word"); }
    QString word() const { return m_word.hangul; }
    LabelNode* wordLabel() const { return m_label; }
    void OnClick();

private:
    WrittenWord m_word;
    AudioManager* m_audio = nullptr;
    LabelNode* m_label = nullptr;
};

} // namespace sseugi
