#pragma once

#include "core/CourseWords.h"
#include "core/Services.h"
#include "drawing/DrawingFeedback.h"
#include "drawing/DrawingResult.h"
#include "drawing/DrawingSurface.h"
#include "drawing/RecognitionResult.h"
#include "drawing/ReferenceStroke.h"
#include "drawing/StrokeJudge.h"
#include "drawing/StrokeStage.h"
#include "hangul/Syllable.h"
#include "memory/Memory.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <vector>

namespace sseugi {

class Sequence;

// One block of the word, as the row of small boxes above the drawing area shows it: its
// syllable, where the learner stands with it, and, once written, its strokes (child
// PolylineNodes, in the block's unit square).
class WordBlock : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the word's drawing area")
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int blockState READ blockState NOTIFY stateChanged)

public:
    enum State { Upcoming = 0, Current = 1, Written = 2 };
    Q_ENUM(State)
    WordBlock(const QString& text, int index, Node* parent);
    QString text() const { return m_text; }
    int index() const { return m_index; }
    int blockState() const { return m_state; }
    void setState(State s);

signals:
    void stateChanged();

private:
    QString m_text;
    int m_index = 0;
    int m_state = Upcoming;
};

// The drawing area of a word: one syllable block at a time in the large box, the blocks written
// shown small above it. Each stroke is judged as the drawing phase judges a letter's, against
// the block's pattern composed from its letters (CourseBlocks): the frame of the block set by the
// strokes already accepted in it, the letters' strokes in writing order. The stroke due is judged
// against its own letter's strokes first and against the whole block only when refused there
// (recogniser::BlockJudge), so a block of many strokes judges as fast as a letter.
// A letter begun outside its region is a position error named with its place ("write ㄱ in the
// top left of the block"). A block done earns each of its letters XP by the bands of the drawing
// phase, on the mean score of that letter's strokes; the owner adds it to the record.
//
// Feed it with setWord(); it reports blockDone and wordDone. The owner's view shows it through
// WordDrawManagerView { panel: … }.
class WordDrawManager : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::DrawingSurface* Surface READ surface CONSTANT)
    Q_PROPERTY(sseugi::Node* GuideStrokesGroup READ guideStrokesGroup CONSTANT)
    Q_PROPERTY(sseugi::DrawingFeedback* DrawingFeedback READ drawingFeedback CONSTANT)
    Q_PROPERTY(sseugi::Node* BlocksGroup READ blocksGroup CONSTANT)
    Q_PROPERTY(sseugi::Node* UndoButton READ undoButton CONSTANT)
    Q_PROPERTY(sseugi::Node* ClearButton READ clearButton CONSTANT)
    Q_PROPERTY(sseugi::PolylineNode* DirectionArrow READ directionArrow CONSTANT)
    Q_PROPERTY(sseugi::PolylineNode* DirectionArrowHead READ directionArrowHead CONSTANT)
    Q_PROPERTY(QColor ErrorStrokeColor MEMBER ErrorStrokeColor)
    Q_PROPERTY(QString word READ word NOTIFY wordChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY wordChanged)
    Q_PROPERTY(int curBlock READ curBlock NOTIFY stateChanged)
    Q_PROPERTY(QString curBlockText READ curBlockText NOTIFY stateChanged)
    Q_PROPERTY(int curStrokeIndex READ curStrokeIndex NOTIFY stateChanged)
    Q_PROPERTY(bool strokeRefused READ strokeRefused NOTIFY stateChanged)
    Q_PROPERTY(bool writing READ writing NOTIFY stateChanged)
    // The regions of the current block's letters ({x, y, w, h} in its unit square, y up), for the
    // faint outline a learner new to blocks is shown.
    Q_PROPERTY(QVariantList regions READ regions NOTIFY stateChanged)
    Q_PROPERTY(bool showRegions READ showRegions WRITE setShowRegions NOTIFY showRegionsChanged)
    // The stroke due shows its guide from the start; otherwise only after MissesBeforeGuide
    // misses in a row.
    Q_PROPERTY(bool guided READ guided WRITE setGuided NOTIFY guidedChanged)

public:
    static constexpr int MissesBeforeGuide = 2;
    // A stroke whose longer side is under TooShortExtent of the box, or under TapShareOfDue of the
    // stroke due's, is a tap.
    static constexpr double TooShortExtent = 0.04;
    static constexpr double TapShareOfDue = 0.4;
    static constexpr double RefusedFadeAt = 1.5;
    static constexpr double RefusedFadeSeconds = 1.2;
    static constexpr double RefusedPauseSeconds = 3.0;
    // The block written stays in the large box this long before the next one takes it.
    static constexpr double BlockPauseSeconds = 0.6;
    // A letter's first stroke whose middle lies this far outside the letter's region (block
    // units) is taken as written in another place.
    static constexpr double RegionMargin = 0.06;

    explicit WordDrawManager(const QString& name = {}, Node* parent = nullptr);
    ~WordDrawManager() override;

    void init(const Services& services);

    QColor CurStrokeColor = QColor::fromRgbF(0.5019608f, 0.8156863f, 0.8784314f, 1);
    QColor ErrorStrokeColor = QColor(0xB3, 0x26, 0x1E);

    // Starts the word: each syllable's block composed by `blocks`. False, with a log line and
    // nothing started, when the word is empty, has more than MaxWordBlocks blocks or a character
    // that is not a modern syllable.
    // From `firstBlock` on: the word taken up again with the blocks before it written (shown small
    // as their patterns have them; their XP was earned when they were).
    bool setWord(const QString& word, CourseBlocks& blocks, int firstBlock = 0);
    // The same with the blocks already composed (tests, other sources of patterns).
    bool setWord(const QString& word, std::vector<hangul::BlockPattern> blocks, int firstBlock = 0);
    // Stops taking strokes and forgets the word.
    void clearWord();

    DrawingSurface* surface() const { return Surface; }
    StrokeJudge* judge() const { return Judge; }
    Node* guideStrokesGroup() const { return GuideStrokesGroup; }
    sseugi::DrawingFeedback* drawingFeedback() const { return DrawingFeedbackNode; }
    Node* blocksGroup() const { return BlocksGroup; }
    Node* undoButton() const { return UndoButton; }
    Node* clearButton() const { return ClearButton; }
    PolylineNode* directionArrow() const { return DirectionArrow; }
    PolylineNode* directionArrowHead() const { return DirectionArrowHead; }
    WordBlock* block(int i) const;

    QString word() const { return m_word; }
    int blockCount() const { return int(m_blocks.size()); }
    int curBlock() const { return m_block; }
    QString curBlockText() const;
    // The stroke due, in the current block's writing order; -1 when none is.
    int curStrokeIndex() const { return m_stroke; }
    bool strokeRefused() const { return m_stage->refused(); }
    bool writing() const { return m_block >= 0 && m_block < blockCount(); }
    bool accepting() const { return m_accepting; }
    const hangul::BlockPattern* curPattern() const;
    QVariantList regions() const;
    bool showRegions() const { return m_showRegions; }
    void setShowRegions(bool on);
    bool guided() const { return m_guided; }
    void setGuided(bool on);
    // The guide of stroke k of the current block (child k of the group).
    ReferenceStroke* guide(int k) const;
    // The last refused stroke's verdict, as the bubble says it (without its picture).
    DrawingResult lastError() const { return m_lastError; }
    QString lastErrorText() const { return m_lastErrorText; }

    // What a block done earned: each of its letters (the letter as written, the key of its
    // progress in the record) and its XP.
    struct LetterXp {
        QString jamo;
        int xp = 0;
    };
    const std::vector<LetterXp>& blockXp() const { return m_blockXp; }
    int wordXp() const { return m_wordXp; }
    // How the word went, for the memory model: strokes refused, a guide shown after misses, every
    // guide on show from the start, a stroke missed MaxMissesInARow times running.
    const memory::Attempt& attempt() const { return m_attempt; }
    static constexpr int MaxMissesInARow = 3;
    // The XP of a letter whose strokes scored these, by the drawing phase's bands.
    static int letterExperience(const std::vector<float>& scores);

    Q_INVOKABLE void OnClickUndoButton();
    Q_INVOKABLE void OnClickClearButton();

signals:
    void wordChanged();
    void stateChanged();
    void showRegionsChanged();
    void guidedChanged();
    // A block is written; blockXp() says what its letters earned.
    void blockDone(int block);
    // The word's last block is written; xp is the word's whole.
    void wordDone(int xp);

private:
    QString loc(const QString& tag) const;
    void startBlock(int b);
    void nextStroke();
    void loadStroke();
    void onDraw();
    void onRecognize(const RecognitionResult& rr);
    void drewCorrectStroke(float score);
    void drewIncorrectStroke(const QString& id);
    void refuse(const DrawingResult& r, const QString& text);
    void blockComplete();
    void restoreInk();
    void setAccepting(bool on);
    void updateButtons();
    void killSteps();
    Sequence* newStep();
    void showDueGuide();
    bool isTap() const;
    // The letter of the current block a stroke of it belongs to (its index in block.letters).
    int letterOfStroke(int stroke) const;
    // The block shown small above the area as written, in these strokes.
    static void showWritten(WordBlock* b, const std::vector<recogniser::StrokeLine>& strokes);
    QString placeText(hangul::Place place) const;
    QString jamoOf(int letter) const;

    DrawingSurface* Surface = nullptr;
    StrokeJudge* Judge = nullptr;
    ReferenceStroke* GuideLineTemplate = nullptr;
    Node* GuideStrokesGroup = nullptr;
    sseugi::DrawingFeedback* DrawingFeedbackNode = nullptr;
    Node* BlocksGroup = nullptr;
    Node* UndoButton = nullptr;
    Node* ClearButton = nullptr;
    PolylineNode* DirectionArrow = nullptr;
    PolylineNode* DirectionArrowHead = nullptr;

    Services m_services;
    QString m_word;
    std::vector<hangul::BlockPattern> m_blocks;
    int m_block = -1;
    int m_stroke = -1;
    std::vector<float> m_scores;
    std::vector<recogniser::StrokeLine> m_accepted;
    std::vector<LetterXp> m_blockXp;
    int m_wordXp = 0;
    memory::Attempt m_attempt;
    int m_misses = 0;
    bool m_accepting = false;
    bool m_judging = false;
    bool m_showRegions = false;
    bool m_guided = true;
    DrawingResult m_lastError;
    QString m_lastErrorText;
    QPointer<Sequence> m_pause;
    std::unique_ptr<StrokeStage> m_stage; // the steps pending, the refused stroke's look
};

} // namespace sseugi
