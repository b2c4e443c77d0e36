/*
 * Gives the menu's buttons their data and their clicks. The letter, practice and word buttons
 * connect their own clicked signal in the constructor and act on the data they hold, through the
 * app or the audio manager. A parent button only keeps an expanded flag and turns its arrow, and
 * leaves the rows below it to the menu.
 */
#include "menu/MenuButtons.h"

#include "core/AppManager.h"
#include "drawing/Moji.h"
#include "widgets/AudioManager.h"
#include "widgets/Counters.h"

namespace sseugi {

MenuEntry::MenuEntry(const QString& name, const QString& tag, Node* parent)
    : Node(name, parent), m_tag(tag) {}

ParentMenuButton::ParentMenuButton(const QString& name, const QString& tag, Node* parent)
    : MenuEntry(name, tag, parent) {
    ExpandImage = new Node(QStringLiteral("ExpandImage"), this);
}

void ParentMenuButton::connectToggle() {
    // Connected last, so the menu's own handler reads the state from before the click.
    connect(this, &Node::clicked, this, &ParentMenuButton::OnClick);
}

// Sets the state outright and emits even when nothing changed; the buttons under the parent are
// not touched.
void ParentMenuButton::setIsExpanded(bool expanded) {
    _isExpanded = expanded;
    UpdateArrowRotation();
    emit expandedChanged();
}

void ParentMenuButton::UpdateArrowRotation() {
    ExpandImage->setRotation(_isExpanded ? -90 : 0);
}

KanaSetMenuButton::KanaSetMenuButton(sseugi::KanaSet kanaSet, const QString& name,
                                     const QString& tag, Node* parent)
    : ParentMenuButton(name, tag, parent), m_kanaSet(kanaSet) {
    _progBar = new sseugi::ProgBar(QStringLiteral("ProgBar"), this);
}

// The bar is measured against KanaSetProgBarMax. Visibility is the caller's decision, so 0 points
// alone do not hide the button.
void KanaSetMenuButton::Init(int exp, bool isVisible) {
    _progBar->Init(exp, float(AppManager::KanaSetProgBarMax));
    setActive(isVisible);
}

CharacterMenuButton::CharacterMenuButton(const QString& name, Node* parent)
    : MenuEntry(name, {}, parent) {
    _romajiLabel = new LabelNode(QStringLiteral("RomajiLabel"), this);
    _progBar = new sseugi::ProgBar(QStringLiteral("ProgBar"), this);
    _kanaMoji = new sseugi::Moji(QStringLiteral("Moji"), this);
    _kanaMoji->setSize({120, 120});
    connect(this, &Node::clicked, this, &CharacterMenuButton::OnClick);
}

// Copies only the looks, the name and the app pointer. The letter's strokes, its romaji and its
// progress come from Init, which must follow.
CharacterMenuButton* CharacterMenuButton::copyOf(const CharacterMenuButton& tmpl, Node* parent) {
    // Joins its parent once whole, so that views see what kind of button it is.
    auto* b = new CharacterMenuButton(tmpl.name(), nullptr);
    b->setApp(tmpl.app());
    b->setSize(tmpl.size());
    b->setAnchorMin(tmpl.anchorMin());
    b->setAnchorMax(tmpl.anchorMax());
    b->_kanaMoji->setSize(tmpl._kanaMoji->size());
    b->_kanaMoji->setLineColor(tmpl._kanaMoji->lineColor());
    b->_romajiLabel->setColor(tmpl._romajiLabel->color());
    b->setParentNode(parent);
    return b;
}

void CharacterMenuButton::Init(const CharMenuBtnData& data) {
    // Kept whole, because OnClick hands the same record to GotoLesson.
    _data = data;
    _romajiLabel->setText(data.Romaji);
    _progBar->Init(data.Exp, float(CharProgBarMax));
    _kanaMoji->setGesturePattern(data.GesturePattern);
    emit dataChanged();
}

void CharacterMenuButton::OnClick() {
    if (app())
        app()->GotoLesson(_data);
}

PracticeMenuButton::PracticeMenuButton(sseugi::PracticeMode mode, const QString& name,
                                       const QString& tag, Node* parent)
    : MenuEntry(name, tag, parent), m_mode(mode) {
    QuCountLabel = new LabelNode(QStringLiteral("QuCountLabel"), this);
    connect(this, &Node::clicked, this, &PracticeMenuButton::OnClick);
}

void PracticeMenuButton::SetQuestions(const PracticeQuestionList& questions) {
    // ParentToggled reads this count, so the questions must be set before the parent is opened.
    _charCount = int(questions.size());
    _questions = questions;
    QuCountLabel->setText(QStringLiteral("<b>%1</b>").arg(_charCount));
    emit questionsChanged();
}

// The argument is the state before the click: false with 3 questions shows the button, false with
// 0 keeps it hidden, and true hides it in either case.
void PracticeMenuButton::ParentToggled(bool parentIsExpanded) {
    setActive(!parentIsExpanded && _charCount > 0);
}

void PracticeMenuButton::OnClick() {
    if (app())
        app()->OnClickPracticeButton(_questions);
}

void ReviewMenuButton::setText(const QString& text) {
    // An unchanged text ends here, so textChanged goes out only for a real change.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

// Built without a parent node; the caller attaches it once the word and its label are set.
WordMenuButton::WordMenuButton(const WrittenWord& word, AudioManager* audio)
    : MenuEntry(QStringLiteral("word_") + word.hangul, QString(), nullptr), m_word(word),
      m_audio(audio) {
    m_label = new LabelNode(QStringLiteral("WordLabel"), this);
    m_label->setText(word.text);
    connect(this, &Node::clicked, this, &WordMenuButton::OnClick);
}

void WordMenuButton::OnClick() {
    // Without a recording or an audio manager the click does nothing.
    if (m_audio && m_word.clip)
        m_audio->PlayAudioClip(m_word.clip);
}

} // namespace sseugi
