#pragma once

#include "core/CourseWords.h"
#include "core/SceneController.h"
#include "drawing/WordDrawManager.h"
#include "platform/Node.h"
#include "widgets/Counters.h"

#include <QList>
#include <memory>

namespace sseugi {

// The "Words" stage at the end of a Hangul lesson from the first consonants on: the learner
// writes a few of the course's example words that use only the letters taught so far, block by
// block, hearing each and reading its meaning. The first word shows the outline of the block's
// regions and the guide of every stroke; the later ones are written from what was learned, a
// stroke's guide showing after two misses. The letters written earn XP as in the drawing phase;
// each word written joins the learner's record, and the lesson's outro follows. Where the learner
// is (the stage's words, the word under way, its blocks written) is kept in the record as each
// block is written, so that leaving mid-word and coming back goes on from there; a word may be
// skipped, earning nothing more and not counted as written.
class WordsManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::WordDrawManager* WordArea READ wordArea CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* TitleLabel READ titleLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* WordLabel READ wordLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* RomajaLabel READ romajaLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* MeaningLabel READ meaningLabel CONSTANT)
    Q_PROPERTY(sseugi::GraphicalCounter* WordCounter READ wordCounter CONSTANT)
    Q_PROPERTY(sseugi::Node* NextButton READ nextButton CONSTANT)
    // Shown while a word is being written.
    Q_PROPERTY(sseugi::Node* SkipButton READ skipButton CONSTANT)
    // The word and its romanisation, for what its sound button is named.
    Q_PROPERTY(QString soundName READ soundName NOTIFY wordShown)
    Q_PROPERTY(bool hasSound READ hasSound NOTIFY wordShown)
    Q_PROPERTY(bool lastWord READ lastWord NOTIFY wordShown)

public:
    explicit WordsManager(QObject* parent = nullptr);
    ~WordsManager() override;
    void init(const Services& services) override;

    WordDrawManager* wordArea() const { return WordArea; }
    LabelNode* titleLabel() const { return TitleLabel; }
    LabelNode* wordLabel() const { return WordLabel; }
    LabelNode* romajaLabel() const { return RomajaLabel; }
    LabelNode* meaningLabel() const { return MeaningLabel; }
    GraphicalCounter* wordCounter() const { return WordCounter; }
    Node* nextButton() const { return NextButton; }
    Node* skipButton() const { return SkipButton; }
    QString soundName() const;
    bool hasSound() const;
    bool lastWord() const { return m_index + 1 >= int(m_words.size()); }

    const QList<CourseWord>& words() const { return m_words; }
    int wordIndex() const { return m_index; }

    Q_INVOKABLE void OnClickNextButton();
    Q_INVOKABLE void OnClickReplayButton();
    // Moves on to the next word (or the outro after the last) without this word: its letters earn
    // nothing more, and it is not written.
    Q_INVOKABLE void OnClickSkipButton();

signals:
    void wordShown();

protected:
    void Start() override;

private:
    void showWord(int i, int firstBlock = 0);
    // The record's place: the word under way and its blocks written; none once the stage is over.
    void keepPlace(int word, int blocksDone);
    void finish();
    void onBlockDone(int block);
    void onWordDone(int xp);

    WordDrawManager* WordArea = nullptr;
    Node* m_nodes = nullptr;
    LabelNode* TitleLabel = nullptr;
    LabelNode* WordLabel = nullptr;
    LabelNode* RomajaLabel = nullptr;
    LabelNode* MeaningLabel = nullptr;
    GraphicalCounter* WordCounter = nullptr;
    Node* NextButton = nullptr;
    Node* SkipButton = nullptr;
    std::unique_ptr<CourseBlocks> m_blocks;
    QList<CourseWord> m_words;
    int m_index = -1;
};

} // namespace sseugi
