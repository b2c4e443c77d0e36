/*
 * Builds two lesson panels from named child nodes and fills them with text. A spoken example keeps
 * a hidden word tile and a hidden spacer as patterns, and InitExampleData() clones them into a
 * row, one tile for each part of the Hangul text between spaces. The heading and body panel just
 * sets two labels.
 */
#include "lessons/LessonPanels.h"

namespace sseugi {

void WordRomajaLabel::setStyle(bool left, int minSize) {
    alignedLeft = left;
    minFontSize = minSize;
    emit styleChanged();
}

// Lets a romanisation label inside a cloned tile keep its style. The cast is unchecked, so other
// must be a WordRomajaLabel.
void WordRomajaLabel::copyFrom(const Node& other) {
    LabelNode::copyFrom(other);
    const auto& o = static_cast<const WordRomajaLabel&>(other);
    alignedLeft = o.alignedLeft;
    minFontSize = o.minFontSize;
}

SpokenExamplesPanel::SpokenExamplesPanel(const QString& name, Node* parent) : Node(name, parent) {
    new LabelNode(QStringLiteral("MeaningLabel"), this);
    auto* button = new Node(QStringLiteral("PlayHangulClipButton"), this);
    m_clipButton = new sseugi::PlayHangulClipButton(button, this);
    auto* word = new LabelNode(QStringLiteral("RomajaHangulTemplate"), this);
    // Must stay the first child of the word tile, because InitExampleData() reaches it as
    // children()[0] and not by name.
    new WordRomajaLabel(QStringLiteral("RomajaLabel"), word);
    word->hide();
    (new Node(QStringLiteral("SpacerTemplate"), this))->hide();
    new Node(QStringLiteral("RomajaHangulPanel"), this);
}

// Looked up by name so that a copy finds its own parts.
LabelNode* SpokenExamplesPanel::meaningLabel() const {
    return childAs<LabelNode>(QStringLiteral("MeaningLabel"));
}
LabelNode* SpokenExamplesPanel::romajaHangulTemplate() const {
    return childAs<LabelNode>(QStringLiteral("RomajaHangulTemplate"));
}
Node* SpokenExamplesPanel::spacerTemplate() const {
    return child(QStringLiteral("SpacerTemplate"));
}
Node* SpokenExamplesPanel::romajaHangulPanel() const {
    return child(QStringLiteral("RomajaHangulPanel"));
}

// makeEmpty() builds a copy through the Bare constructor, which makes no parts and leaves
// m_clipButton null, so the helper is made here around the copy's own button node.
void SpokenExamplesPanel::cloned() {
    if (Node* button = child(QStringLiteral("PlayHangulClipButton")))
        m_clipButton = new sseugi::PlayHangulClipButton(button, this);
}

void SpokenExamplesPanel::InitExampleData(const QString& romaja, const QString& hangul,
                                          const QString& meaning, const AudioClip* audioClip) {
    LabelNode* wordTemplate = romajaHangulTemplate();
    Node* spacer = spacerTemplate();
    Node* row = romajaHangulPanel();
    if (!wordTemplate || !spacer || !row)
        return;
    // Empty words are kept: two spaces in a row still give a tile between them.
    const QStringList words = hangul.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    const QStringList romajaWords = romaja.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    // The tiles are not shown one by one, so the patterns are made visible for the cloning and
    // hidden again at the end.
    wordTemplate->show();
    spacer->show();
    for (qsizetype i = 0; i < words.size(); ++i) {
        auto* tile = static_cast<LabelNode*>(wordTemplate->cloneUnder(row));
        tile->setText(words[i]);
        if (auto* r = tile->children().isEmpty() ? nullptr
                                                 : qobject_cast<LabelNode*>(tile->children()[0])) {
            // Words are paired by position. With three Hangul words and two romanised ones,
            // value(2) gives an empty string for the third tile; surplus romanised words are
            // dropped.
            r->setText(romajaWords.value(i));
            if (words.size() == 1)
                if (auto* w = qobject_cast<WordRomajaLabel*>(r))
                    w->setStyle(true, 28);
        }
        // Spacers go between tiles and not after the last: three words give two.
        if (i + 1 < words.size())
            spacer->cloneUnder(row);
    }
    if (LabelNode* m = meaningLabel()) {
        m->setText(meaning);
        m->setActive(!meaning.isEmpty());
    }
    // Without a recording the button is hidden, so there is nothing to tap.
    if (m_clipButton) {
        if (audioClip)
            m_clipButton->AddClip(audioClip);
        else
            m_clipButton->button()->hide();
    }
    wordTemplate->hide();
    spacer->hide();
}

SimpleHeadBodyPanel::SimpleHeadBodyPanel(const QString& name, Node* parent) : Node(name, parent) {
    new LabelNode(QStringLiteral("HeadLabel"), this);
    new LabelNode(QStringLiteral("BodyLabel"), this);
}

LabelNode* SimpleHeadBodyPanel::headLabel() const {
    return childAs<LabelNode>(QStringLiteral("HeadLabel"));
}
LabelNode* SimpleHeadBodyPanel::bodyLabel() const {
    return childAs<LabelNode>(QStringLiteral("BodyLabel"));
}

void SimpleHeadBodyPanel::InitText(const QString& headText, const QString& bodyText) {
    if (LabelNode* h = headLabel())
        h->setText(headText);
    if (LabelNode* b = bodyLabel())
        b->setText(bodyText);
}

} // namespace sseugi
