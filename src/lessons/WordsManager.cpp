#include "lessons/WordsManager.h"

#include "core/AppManager.h"
#include "core/LearnerMemory.h"
#include "core/SceneNames.h"
#include "core/UserdataStore.h"
#include "platform/Log.h"
#include "widgets/AudioManager.h"

namespace sseugi {

WordsManager::WordsManager(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(QStringLiteral("WordsNodes"));
    m_nodes->setParent(this);
    WordArea = new WordDrawManager(QStringLiteral("WordArea"), m_nodes);
    TitleLabel = new LabelNode(QStringLiteral("TitleLabel"), m_nodes);
    WordLabel = new LabelNode(QStringLiteral("WordLabel"), m_nodes);
    RomajaLabel = new LabelNode(QStringLiteral("RomajaLabel"), m_nodes);
    MeaningLabel = new LabelNode(QStringLiteral("MeaningLabel"), m_nodes);
    WordCounter = new GraphicalCounter(QStringLiteral("WordCounter"), m_nodes);
    NextButton = new Node(QStringLiteral("NextButton"), m_nodes);
    NextButton->hide();
    SkipButton = new Node(QStringLiteral("SkipButton"), m_nodes);
    SkipButton->hide();
    connect(WordArea, &WordDrawManager::blockDone, this, &WordsManager::onBlockDone);
    connect(WordArea, &WordDrawManager::wordDone, this, &WordsManager::onWordDone);
}

WordsManager::~WordsManager() = default;

void WordsManager::init(const Services& services) {
    SceneController::init(services);
    WordArea->init(services);
}

void WordsManager::Start() {
    AppManager* app = this->app();
    if (!app)
        return;
    const QList<const LessonData*>& lessons = app->lessonsOf(KanaSet::Hangul);
    // Where the course has a letter drawn for its place in a block, that is what is written.
    m_blocks = std::make_unique<CourseBlocks>(lessons, &app->content(), hangul::variantName);
    UserdataStore* store = services().store;
    const QStringList written = store ? store->wordsWritten() : QStringList();
    m_words.clear();
    int word = 0, blocksDone = 0;
    if (app->KanaSet() == KanaSet::Hangul) {
        // The stage left mid-way goes on with the words it chose, where the learner was.
        const WordsPlace place = store ? store->wordsPlace() : WordsPlace{};
        if (place.kept() && place.lessonIndex == app->LessonIndex()) {
            const QList<CourseWord> all = courseWords(lessons);
            for (const QString& w : place.words)
                for (const CourseWord& c : all)
                    if (c.hangul == w && c.writableAt >= 0 && c.writableAt <= place.lessonIndex)
                        m_words << c;
            if (m_words.size() == place.words.size()) {
                word = place.word;
                blocksDone = place.blocksDone;
            } else {
                qCInfo(lcApp).noquote() << "words stage: the place kept names words the lesson "
                                           "cannot write; the stage begins again";
                m_words.clear();
            }
        }
        if (m_words.isEmpty())
            m_words = wordsForLesson(lessons, app->LessonIndex(), written);
    }
    TitleLabel->setText(app->GetLoc(QStringLiteral("WORDS_TITLE")));
    WordCounter->setCounterMax(int(m_words.size()));
    WordCounter->setCounterValue(0);
    showWord(word, blocksDone);
}

void WordsManager::keepPlace(int word, int blocksDone) {
    UserdataStore* store = services().store;
    AppManager* app = this->app();
    if (!store || !app)
        return;
    WordsPlace place;
    if (word < int(m_words.size())) {
        place.lessonIndex = app->LessonIndex();
        for (const CourseWord& w : m_words)
            place.words << w.hangul;
        place.word = word;
        place.blocksDone = blocksDone;
    }
    store->setWordsPlace(place);
}

void WordsManager::finish() {
    keepPlace(int(m_words.size()), 0);
    // Over, whether each word was written or skipped: the next run opens at the outro.
    UserdataStore* store = services().store;
    AppManager* app = this->app();
    if (store && app)
        store->setWordsStageEnded(app->LessonIndex());
    if (store)
        store->Save();
    if (AppManager* app = this->app())
        app->WordsComplete();
}

void WordsManager::showWord(int i, int firstBlock) {
    AppManager* app = this->app();
    NextButton->hide();
    // The first word shows how a block is laid out and every stroke's way; then from memory.
    WordArea->setShowRegions(i == 0);
    WordArea->setGuided(i == 0);
    // A word the area cannot take (a letter without its pattern) is passed over, said in the log.
    while (i < int(m_words.size()) &&
           !WordArea->setWord(m_words[i].hangul, *m_blocks, firstBlock)) {
        m_words.removeAt(i);
        firstBlock = 0;
    }
    WordCounter->setCounterMax(int(m_words.size()));
    if (i >= int(m_words.size())) {
        if (m_words.isEmpty())
            qCInfo(lcApp).noquote()
                << "no word to write after lesson" << (app ? app->LessonIndex() + 1 : 0);
        m_index = int(m_words.size());
        // The Skip button stays as it was until the outro takes the screen: it may have the
        // keyboard's focus, and nothing is left to skip to.
        finish();
        return;
    }
    m_index = i;
    SkipButton->show();
    keepPlace(i, WordArea->curBlock());
    const CourseWord& w = m_words[i];
    WordLabel->setText(w.hangul);
    RomajaLabel->setText(w.romaja);
    const QString meaning = app ? w.meaningLoc.value(app->LocIndex()) : QString();
    MeaningLabel->setText(meaning.isEmpty() ? w.romaja
                                            : w.romaja + QStringLiteral(" · ") + meaning);
    WordCounter->setCounterValue(i);
    // What to do, in the bubble; the first word also says what the outlines are.
    WordArea->drawingFeedback()->Show(
        (app ? app->GetLoc(i == 0 ? QStringLiteral("WORDS_PROMPT_FIRST")
                                  : QStringLiteral("WORDS_PROMPT"))
             : QString())
            .replace(QStringLiteral("<WORD>"), w.hangul));
    emit wordShown();
    OnClickReplayButton();
}

QString WordsManager::soundName() const {
    if (m_index < 0 || m_index >= int(m_words.size()))
        return {};
    return m_words[m_index].hangul + QLatin1Char(' ') + m_words[m_index].romaja;
}

bool WordsManager::hasSound() const {
    return m_index >= 0 && m_index < int(m_words.size()) && m_words[m_index].clip;
}

void WordsManager::OnClickReplayButton() {
    if (hasSound() && audio())
        audio()->PlayAudioClip(m_words[m_index].clip);
}

void WordsManager::onBlockDone(int block) {
    UserdataStore* store = services().store;
    if (!store)
        return;
    for (const WordDrawManager::LetterXp& l : WordArea->blockXp())
        store->SetCharExp(l.jamo, l.xp);
    // What was written stays written, whatever comes next: the word's next block, or the next
    // word once it is whole.
    if (block + 1 < WordArea->blockCount())
        keepPlace(m_index, block + 1);
    else
        keepPlace(m_index + 1, 0);
    store->Save();
}

void WordsManager::onWordDone(int xp) {
    if (m_index < 0 || m_index >= int(m_words.size()))
        return;
    WordCounter->setCounterValue(m_index + 1);
    // The word comes back for review as the letters do, by how it went.
    if (LearnerMemory* memory = services().memory)
        memory->reviewWord(KanaSet::Hangul, m_words[m_index].hangul, WordArea->attempt(), xp);
    if (UserdataStore* store = services().store) {
        store->addWordWritten(m_words[m_index].hangul);
        store->Save();
    }
    OnClickReplayButton();
    SkipButton->hide();
    NextButton->show();
    emit wordShown();
}

void WordsManager::OnClickSkipButton() {
    if (!SkipButton->active() || !WordArea->writing())
        return;
    qCInfo(lcApp).noquote() << "word skipped:" << m_words.value(m_index).hangul;
    WordArea->clearWord();
    showWord(m_index + 1);
    // The choice stands whatever comes next.
    if (UserdataStore* store = services().store)
        store->Save();
}

void WordsManager::OnClickNextButton() {
    if (!NextButton->active())
        return;
    NextButton->hide();
    if (m_index + 1 < int(m_words.size())) {
        showWord(m_index + 1);
        return;
    }
    WordArea->clearWord();
    finish();
}

} // namespace sseugi
