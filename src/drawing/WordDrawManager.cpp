/*
 * Leads the learner through a word one syllable block, and within it one stroke, at a time.
 * setWord() checks the blocks and starts one, startBlock() hands its pattern to the judge, and
 * nextStroke() adds a guide and opens the surface. The judge's verdict arrives in onRecognize()
 * and ends either in drewCorrectStroke(), whose timed step leads to the next stroke or to
 * blockComplete(), or in refuse(), which reopens the surface for the same stroke. m_block and
 * m_stroke say where the learner stands; guides, scores and accepted strokes are indexed by stroke
 * and have to stay in step with them.
 */
#include "drawing/WordDrawManager.h"

#include "core/GlobalSettings.h"
#include "drawing/DrawManager.h"
#include "drawing/DrawingHelpers.h"
#include "drawing/TemplateCopy.h"
#include "platform/Log.h"
#include "platform/Sequence.h"

#include <algorithm>
#include <cmath>

namespace sseugi {

namespace {

// The grey of finished work: the small written blocks, and the guides in the large box once their
// block is complete.
const QColor DarkestGrey = QColor::fromRgbF(50 / 255.0, 50 / 255.0, 50 / 255.0, 1);

QList<QPointF> pointsOf(const recogniser::StrokeLine& s) {
    QList<QPointF> out;
    out.reserve(qsizetype(s.points.size()));
    for (const recogniser::Point& p : s.points)
        out.push_back(QPointF(p.x, p.y));
    return out;
}

// The middle of a stroke's bounding box.
QPointF middleOf(const recogniser::StrokeLine& s) {
    // An empty stroke gives (0, 0); the line after this needs a first point to start the box from.
    if (s.points.empty())
        return {};
    float x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
    for (const recogniser::Point& p : s.points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The middle of the box, not the mean of the points: a stroke from x 0.2 to 0.6 gives 0.4
    // however its points crowd at one end.
    return {(x0 + x1) / 2.0, (y0 + y1) / 2.0};
}

QString placeTag(hangul::Place place) {
    switch (place) {
    case hangul::Place::TopLeft:
        return QStringLiteral("WORD_PLACE_TOP_LEFT");
    case hangul::Place::Top:
        return QStringLiteral("WORD_PLACE_TOP");
    case hangul::Place::Right:
        return QStringLiteral("WORD_PLACE_RIGHT");
    case hangul::Place::Middle:
        return QStringLiteral("WORD_PLACE_MIDDLE");
    case hangul::Place::Bottom:
        return QStringLiteral("WORD_PLACE_BOTTOM");
    case hangul::Place::BottomLeft:
        return QStringLiteral("WORD_PLACE_BOTTOM_LEFT");
    case hangul::Place::BottomRight:
        return QStringLiteral("WORD_PLACE_BOTTOM_RIGHT");
    }
    // Reached by a value that none of the cases names. A place added to the enum needs its own
    // case above.
    return {};
}

} // namespace

// Joined to its parent once whole: a view that meets it while a bare Node is being made would
// see none of its properties.
WordBlock::WordBlock(const QString& text, int index, Node* parent)
    : Node(QStringLiteral("Block") + QString::number(index)), m_text(text), m_index(index) {
    setParentNode(parent);
}

// Signals on a real change alone, since startBlock() sets the state of the word's blocks each
// time, most often to what it already is.
void WordBlock::setState(State s) {
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

WordDrawManager::WordDrawManager(const QString& name, Node* parent) : Node(name, parent) {
    Surface = new DrawingSurface;
    Surface->setParent(this);
    // The judge is built on a reference to the surface, so the surface has to exist first.
    Judge = new StrokeJudge(*Surface, this);
    Judge->setMinLines(1);
    Judge->setFullCharacterRecognition(false);
    Surface->setMaxLines(1);
    // Closed until loadStroke() has told the judge what to expect; from then on setAccepting()
    // opens and closes it.
    Surface->setEnabled(false);
    GuideLineTemplate = new ReferenceStroke(QStringLiteral("GuideLineTemplate"), this);
    GuideLineTemplate->hide();
    GuideStrokesGroup = new Node(QStringLiteral("GuideStrokesGroup"), this);
    DrawingFeedbackNode = new sseugi::DrawingFeedback(QStringLiteral("DrawingFeedback"), this);
    DrawingFeedbackNode->setKanaSet(KanaSet::Hangul);
    BlocksGroup = new Node(QStringLiteral("BlocksGroup"), this);
    UndoButton = new Node(QStringLiteral("UndoButton"), this);
    connect(UndoButton, &Node::clicked, this, &WordDrawManager::OnClickUndoButton);
    ClearButton = new Node(QStringLiteral("ClearButton"), this);
    connect(ClearButton, &Node::clicked, this, &WordDrawManager::OnClickClearButton);
    DirectionArrow = new PolylineNode(QStringLiteral("DirectionArrow"), this);
    DirectionArrow->hide();
    DirectionArrowHead = new PolylineNode(QStringLiteral("DirectionArrowHead"), DirectionArrow);
    // The stage keeps plain pointers to these nodes, so it is made after them.
    m_stage = std::make_unique<StrokeStage>(this, Surface, DrawingFeedbackNode, DirectionArrow,
                                            DirectionArrowHead);
    connect(Surface, &DrawingSurface::strokeStarted, this, &WordDrawManager::onDraw);
    connect(Judge, &StrokeJudge::recognised, this, &WordDrawManager::onRecognize);
    // m_judging set here is what lets onRecognize() act on the verdict that follows. The change
    // back to not recognising falls through, as does a start while no stroke is accepted.
    connect(Judge, &StrokeJudge::recognisingChanged, this, [this] {
        // A stroke taken is judged before another may be drawn, so no stroke gets two verdicts.
        if (Judge->recognising() && m_accepting) {
            m_judging = true;
            setAccepting(false);
        }
    });
    connect(Surface, &QQuickItem::widthChanged, this, [this] {
        // A width of zero is passed over. The template is handed over along with the guides on
        // show because later guides are copied from it.
        if (Surface->width() > 0)
            drawing::sizeGuides(GuideLineTemplate, GuideStrokesGroup, float(Surface->width()));
    });
    updateButtons();
}

WordDrawManager::~WordDrawManager() {
    // The steps are children of this object and would be destroyed by the QObject base after
    // m_stage is gone, so they are stopped while the stage still exists.
    killSteps();
}

void WordDrawManager::init(const Services& services) {
    m_services = services;
    DrawingFeedbackNode->setLocalisation(services.localisation);
}

QString WordDrawManager::loc(const QString& tag) const {
    return drawing::loc(m_services.localisation, tag);
}

Sequence* WordDrawManager::newStep() {
    return m_stage->newStep();
}

// This also cancels the step that leads on to the next stroke or block, so the caller must then
// start a block itself or leave the word. The pause is one of the steps and is forgotten with
// them.
void WordDrawManager::killSteps() {
    m_stage->killSteps();
    m_pause = nullptr;
}

WordBlock* WordDrawManager::block(int i) const {
    const QList<Node*>& c = BlocksGroup->children();
    return i >= 0 && i < c.size() ? qobject_cast<WordBlock*>(c[i]) : nullptr;
}

ReferenceStroke* WordDrawManager::guide(int k) const {
    const QList<Node*>& c = GuideStrokesGroup->children();
    return k >= 0 && k < c.size() ? qobject_cast<ReferenceStroke*>(c[k]) : nullptr;
}

// Null before a word is set and again after its last block, when m_block equals blockCount(). The
// pointer leads into m_blocks and is good until the word is replaced or cleared.
const hangul::BlockPattern* WordDrawManager::curPattern() const {
    return writing() ? &m_blocks[std::size_t(m_block)] : nullptr;
}

QString WordDrawManager::curBlockText() const {
    const WordBlock* b = block(m_block);
    return b ? b->text() : QString();
}

QVariantList WordDrawManager::regions() const {
    QVariantList out;
    if (const hangul::BlockPattern* p = curPattern())
        for (const hangul::PlacedLetter& l : p->block.letters)
            out << QVariantMap{{QStringLiteral("x"), l.region.x},
                               {QStringLiteral("y"), l.region.y},
                               {QStringLiteral("w"), l.region.w},
                               {QStringLiteral("h"), l.region.h}};
    return out;
}

void WordDrawManager::setShowRegions(bool on) {
    if (m_showRegions == on)
        return;
    m_showRegions = on;
    emit showRegionsChanged();
}

// Read by nextStroke() for each new guide, so a change in the middle of a word leaves the guide
// already made as it is. The attempt keeps the value that held when the word was set.
void WordDrawManager::setGuided(bool on) {
    if (m_guided == on)
        return;
    m_guided = on;
    emit guidedChanged();
}

bool WordDrawManager::setWord(const QString& word, CourseBlocks& blocks, int firstBlock) {
    // The blocks are gathered here before anything is touched, so a character that cannot be
    // composed leaves the word under way as it was.
    std::vector<hangul::BlockPattern> composed;
    // Whole code points rather than UTF-16 units, to give one block for each character.
    const QList<uint> text = word.toUcs4();
    for (uint c : text) {
        std::optional<hangul::BlockPattern> b = blocks.compose(char32_t(c));
        if (!b) {
            qCWarning(lcApp).noquote()
                << "word not written, not made of modern Hangul syllables:" << word;
            return false;
        }
        composed.push_back(std::move(*b));
    }
    return setWord(word, std::move(composed), firstBlock);
}

bool WordDrawManager::setWord(const QString& word, std::vector<hangul::BlockPattern> blocks,
                              int firstBlock) {
    // The code points are counted against the blocks because the loop below pairs them by index.
    if (blocks.empty() || int(blocks.size()) > MaxWordBlocks ||
        word.toUcs4().size() != qsizetype(blocks.size())) {
        qCWarning(lcApp).noquote()
            << "word not written, it needs one to" << MaxWordBlocks << "syllable blocks:" << word;
        return false;
    }
    for (const hangul::BlockPattern& b : blocks)
        if (b.pattern.strokes.empty()) {
            // Such a block would count as complete as soon as nextStroke() reached it, without
            // anything having been written.
            qCWarning(lcApp).noquote() << "word not written, a block has no strokes:" << word;
            return false;
        }
    // The checks are done by now; from here on the old word is gone.
    clearWord();
    m_word = word;
    m_blocks = std::move(blocks);
    // clearWord() leaves the XP and the attempt alone, so they can still be read after a word is
    // cleared; a new word starts them afresh.
    m_wordXp = 0;
    m_attempt = {};
    m_attempt.guided = m_guided;
    const QList<uint> text = word.toUcs4();
    for (int i = 0; i < int(m_blocks.size()); ++i) {
        const char32_t c = char32_t(text[i]);
        auto* b = new WordBlock(QString::fromUcs4(&c, 1), i, BlocksGroup);
        if (i < firstBlock)
            showWritten(b, m_blocks[std::size_t(i)].pattern.strokes);
    }
    // The block under way is set before the word is announced: a view never sees a word of
    // blocks with none being written, which is how a word written looks.
    startBlock(std::clamp(firstBlock, 0, blockCount() - 1));
    emit wordChanged();
    return true;
}

void WordDrawManager::clearWord() {
    // Comes first so that no pending step acts on guides and blocks about to be destroyed.
    killSteps();
    setAccepting(false);
    m_judging = false;
    Surface->ClearLines();
    restoreInk();
    m_stage->hideArrow();
    DrawingFeedbackNode->Hide();
    // The children are read anew on each turn, so the loop depends on destroy() taking the node
    // out of its parent at once.
    while (!GuideStrokesGroup->children().isEmpty())
        GuideStrokesGroup->children().last()->destroy();
    while (!BlocksGroup->children().isEmpty())
        BlocksGroup->children().last()->destroy();
    m_blocks.clear();
    m_word.clear();
    // With -1 in both, writing() is false, and curPattern(), block() and guide() answer null for
    // the current position.
    m_block = -1;
    m_stroke = -1;
    m_accepted.clear();
    m_scores.clear();
    Judge->clearLetter();
    emit wordChanged();
    emit stateChanged();
    updateButtons();
}

// Begins block b at its first stroke, whether for a new word, after the pause between blocks or
// from the Clear button. b must be a valid index, as m_blocks is read without a check.
void WordDrawManager::startBlock(int b) {
    m_block = b;
    for (int i = 0; i < blockCount(); ++i)
        if (WordBlock* w = block(i))
            w->setState(i < b    ? WordBlock::Written
                        : i == b ? WordBlock::Current
                                 : WordBlock::Upcoming);
    Surface->ClearLines();
    restoreInk();
    while (!GuideStrokesGroup->children().isEmpty())
        GuideStrokesGroup->children().last()->destroy();
    const hangul::BlockPattern& p = m_blocks[std::size_t(b)];
    std::vector<int> letterStarts;
    std::vector<recogniser::LetterSize> letterSizes;
    // Each entry says where a letter's strokes begin; its `letter` is the index of the placed
    // letter whose region gives the size. Both lists are filled in the same turn, so they match
    // entry by entry.
    for (const hangul::BlockStrokes& l : p.letters) {
        letterStarts.push_back(l.firstStroke);
        const hangul::Region& r = p.block.letters[std::size_t(l.letter)].region;
        letterSizes.push_back({float(r.w), float(r.h)});
    }
    // The judge gets the block before nextStroke() below, which goes on to set a stroke within it.
    Judge->setBlock(p.pattern, letterStarts, letterSizes);
    m_accepted.clear();
    // One slot for each stroke, so that a score is written by index and Undo can reset it in
    // place.
    m_scores.assign(p.pattern.strokes.size(), 0.0f);
    m_stroke = -1;
    nextStroke();
}

// Moves on by one, so callers leave m_stroke one before the stroke they want: startBlock() sets -1
// to get stroke 0.
void WordDrawManager::nextStroke() {
    m_misses = 0;
    m_stroke += 1;
    const hangul::BlockPattern& p = m_blocks[std::size_t(m_block)];
    // In a block of four strokes the indexes run from 0 to 3, and reaching 4 completes it.
    if (m_stroke >= int(p.pattern.strokes.size())) {
        blockComplete();
        return;
    }
    GuideLineTemplate->show();
    auto* g = showCopyOf(*GuideLineTemplate, GuideStrokesGroup);
    GuideLineTemplate->hide();
    g->setName(QStringLiteral("Stroke") + QString::number(m_stroke));
    g->setPoints(pointsOf(p.pattern.strokes[std::size_t(m_stroke)]));
    // A guide is made even when it stays hidden: child k of the group has to stand for stroke k,
    // and drewCorrectStroke() shows that same node as the accepted stroke.
    if (m_guided) {
        // Starts fully transparent, for the stage to fade it in.
        QColor c = CurStrokeColor;
        c.setAlphaF(0);
        g->setColor(c);
        g->show();
        m_stage->fadeInGuide(g);
    } else {
        g->setColor(CurStrokeColor);
        g->hide();
    }
    loadStroke();
    emit stateChanged();
}

void WordDrawManager::loadStroke() {
    const hangul::BlockPattern& p = m_blocks[std::size_t(m_block)];
    Judge->setFixedArea(true);
    const GlobalSettings* gs = m_services.settings;
    // The strokes accepted so far go along, and without settings the strict check of size and
    // place is off.
    Judge->setLetterStroke(m_stroke, m_accepted, gs && gs->strictSizeAndPlace());
    // The score needed follows from the number of points in the stroke due, so it is set anew for
    // each stroke.
    Judge->setScoreToAccept(
        DrawManager::passingScore(int(p.pattern.strokes[std::size_t(m_stroke)].points.size())));
    Judge->setRecordingContext(curBlockText(), m_stroke);
    // Cleared before the surface opens, so that a leftover flag does not let a verdict through for
    // a stroke not yet drawn.
    m_judging = false;
    setAccepting(true);
}

void WordDrawManager::setAccepting(bool on) {
    m_accepting = on;
    Surface->setEnabled(on);
    updateButtons();
}

void WordDrawManager::updateButtons() {
    UndoButton->setActive(true);
    ClearButton->setActive(true);
    // Only while a stroke may be drawn, so that a take-back never races a verdict or the step
    // to the next block.
    const bool free = writing() && m_accepting;
    // At the first stroke there is nothing to take back unless a refused stroke is on show.
    // Whoever changes m_stroke, m_accepting or the refused state has to call this method again.
    UndoButton->setInteractable(free && (m_stroke > 0 || m_stage->refused()));
    ClearButton->setInteractable(free && (m_stroke > 0 || m_stage->refused()));
}

void WordDrawManager::onDraw() {
    // A new stroke cuts the pause short: strokeStarted() tidies up right away, and the pause's own
    // callback must not do so later in the middle of the new stroke.
    if (m_pause)
        m_pause->kill();
    m_pause = nullptr;
    if (m_stage->strokeStarted(guide(m_stroke)))
        updateButtons();
}

bool WordDrawManager::isTap() const {
    if (Surface->heldStrokes().empty())
        return false;
    const std::vector<QPointF>& pts = Surface->heldStrokes().back().points;
    // A single point has no extent to measure.
    if (pts.size() < 2)
        return true;
    const QRectF box = drawing::bounds(pts);
    const qreal side = Surface->width();
    // A block's letters are small, and some strokes of them (ㅎ's tick under a final) are not
    // much longer than a letter's tap: the stroke due's own size bounds what counts as one.
    double limit = TooShortExtent;
    if (const hangul::BlockPattern* p = curPattern();
        p && m_stroke >= 0 && m_stroke < int(p->pattern.strokes.size())) {
        const recogniser::StrokeLine& due = p->pattern.strokes[std::size_t(m_stroke)];
        if (!due.points.empty()) {
            float x0 = due.points[0].x, x1 = x0, y0 = due.points[0].y, y1 = y0;
            for (const recogniser::Point& q : due.points)
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
                y1 = std::max(y1, q.y);
            // The smaller of the two bounds holds. A due stroke 0.05 long gives 0.4 * 0.05 = 0.02,
            // which is 10 units on a surface 500 wide; one 0.3 long would give 0.12, so the limit
            // stays at 0.04.
            limit = std::min(limit, TapShareOfDue * std::max(x1 - x0, y1 - y0));
        }
    }
    return side > 0 && std::max(box.width(), box.height()) < limit * side;
}

void WordDrawManager::onRecognize(const RecognitionResult& rr) {
    // A verdict that comes after the word was cleared, or a second one for the same stroke, finds
    // m_judging false and is dropped.
    if (!m_judging || !writing())
        return;
    m_judging = false;
    // Asked before the match is looked at, so a tap is refused as too short whatever the judge
    // made of it.
    if (isTap()) {
        DrawingResult r;
        r.isError = true;
        r.drawingError = DrawingError::TooShort;
        refuse(r, {});
        return;
    }
    if (!rr.matched()) {
        drewIncorrectStroke({});
        return;
    }
    const QString id = rr.patternId();
    qCInfo(lcApp).noquote() << curBlockText() + QLatin1Char(' ') + id +
                                   " - total:" + QString::number(rr.score());
    // A good shape is not enough: if stroke 2 is due and the match is stroke 1 with "OK", the
    // stroke is refused as the wrong one.
    const auto parsed = DrawManager::parsePatternId(id);
    if (parsed && parsed->stroke == m_stroke && parsed->suffix == QLatin1String("OK"))
        drewCorrectStroke(rr.score());
    else
        drewIncorrectStroke(id);
}

void WordDrawManager::showWritten(WordBlock* b,
                                  const std::vector<recogniser::StrokeLine>& strokes) {
    for (const recogniser::StrokeLine& s : strokes) {
        auto* line = new PolylineNode(QStringLiteral("Stroke"));
        line->setPoints(pointsOf(s));
        line->setColor(DarkestGrey);
        // Joined to the block last, with points and colour set, so a view does not meet a line
        // still empty.
        line->setParentNode(b);
    }
    b->setState(WordBlock::Written);
}

// The ranges are half open: with one letter at firstStroke 0 of one stroke and the next at 1 of
// two, strokes 1 and 2 belong to the second. Gives -1 when no letter holds the stroke.
int WordDrawManager::letterOfStroke(int stroke) const {
    const hangul::BlockPattern* p = curPattern();
    if (!p)
        return -1;
    for (const hangul::BlockStrokes& s : p->letters)
        if (stroke >= s.firstStroke && stroke < s.firstStroke + s.strokeCount)
            return s.letter;
    return -1;
}

QString WordDrawManager::jamoOf(int letter) const {
    const hangul::BlockPattern* p = curPattern();
    if (!p || letter < 0 || letter >= int(p->block.letters.size()))
        return {};
    const char32_t j = p->block.letters[std::size_t(letter)].jamo;
    return QString::fromUcs4(&j, 1);
}

QString WordDrawManager::placeText(hangul::Place place) const {
    return loc(placeTag(place));
}

void WordDrawManager::drewIncorrectStroke(const QString& id) {
    DrawingResult r;
    r.isError = true;
    // The verdict that stands when the id cannot be parsed or fits none of the cases below, such
    // as another stroke's "PosNG".
    r.drawingError = DrawingError::ErrorNoMatch;
    QString text;
    const int due = letterOfStroke(m_stroke);
    const hangul::BlockPattern* p = curPattern();
    if (const auto parsed = DrawManager::parsePatternId(id)) {
        const bool current = parsed->stroke == m_stroke;
        const int other = letterOfStroke(parsed->stroke);
        // Backwards is told apart by stroke: the one due gets ErrorDirection, for which refuse()
        // also shows the arrow, and another one gets ErrorStrokeDirection.
        if (parsed->suffix == QLatin1String("DirNG"))
            r.drawingError =
                current ? DrawingError::ErrorDirection : DrawingError::ErrorStrokeDirection;
        else if (parsed->suffix == QLatin1String("PosNG") && current)
            r.drawingError = DrawingError::SizeOrPosition;
        else if (parsed->suffix == QLatin1String("OK") && !current)
            r.drawingError = DrawingError::ErrorStroke;
        if (!current && other >= 0) {
            // Stroke numbers count within a letter, as the learner was taught them.
            const hangul::BlockStrokes& of = p->letters[std::size_t(other)];
            // For a letter whose strokes begin at 3, a match with block stroke 4 gives 1, counted
            // from 0.
            r.mistakeStroke = parsed->stroke - of.firstStroke;
            if (other != due)
                text = loc(QStringLiteral("WORD_MISS_OTHER_LETTER"))
                           .replace(QStringLiteral("<OTHER>"), jamoOf(other))
                           .replace(QStringLiteral("<LETTER>"), jamoOf(due));
        }
    }
    // The right shape away from its letter's place: say where the letter belongs.
    if (r.drawingError == DrawingError::SizeOrPosition && p && due >= 0) {
        // With a region ending at x 0.5 and the margin of 0.06, a middle at 0.55 still counts as
        // in place and one at 0.6 does not. Within the margin the text stays empty and the bubble
        // keeps its general message.
        const hangul::PlacedLetter& l = p->block.letters[std::size_t(due)];
        const QPointF mid = middleOf(Judge->lastJudgedStroke());
        if (!l.region.contains(mid.x(), mid.y(), RegionMargin))
            text = loc(QStringLiteral("WORD_MISS_PLACE"))
                       .replace(QStringLiteral("<LETTER>"), jamoOf(due))
                       .replace(QStringLiteral("<PLACE>"), placeText(l.place));
    }
    refuse(r, text);
}

void WordDrawManager::refuse(const DrawingResult& r, const QString& text) {
    m_lastError = r;
    // Show() goes first because it fills the label; a more exact text then replaces that, and
    // m_lastErrorText takes whatever ended up there.
    DrawingFeedbackNode->Show(r);
    if (!text.isEmpty())
        DrawingFeedbackNode->feedbackLabel()->setText(
            QStringLiteral("<sprite name=\"exclamation\">") + text);
    m_lastErrorText = DrawingFeedbackNode->feedbackLabel()->plainText();
    if (m_pause)
        m_pause->kill();
    m_pause = newStep();
    const bool reversed = r.drawingError == DrawingError::ErrorDirection;
    const QList<QPointF> due =
        reversed ? pointsOf(m_blocks[std::size_t(m_block)].pattern.strokes[std::size_t(m_stroke)])
                 : QList<QPointF>();
    // The fade starts at 1.5 s and lasts 1.2 s, so it ends at 2.7 s, inside the 3 s pause.
    m_stage->showRefused(*m_pause, ErrorStrokeColor, RefusedFadeAt, RefusedFadeSeconds,
                         reversed ? &due : nullptr);
    // Counts misses on the stroke due and goes back to zero in nextStroke(). With the limits as
    // set, the second miss brings up the guide and the third marks the attempt as stalled.
    m_misses += 1;
    m_attempt.retriedStrokes += 1;
    if (m_misses >= MaxMissesInARow)
        m_attempt.stalled = true;
    if (m_misses >= MissesBeforeGuide)
        showDueGuide();
    // The surface opens at once, without waiting for the pause. It has to follow showRefused(), as
    // the buttons look at refused() and become usable even at the first stroke.
    setAccepting(true);
    emit stateChanged();
    QPointer<WordDrawManager> self(this);
    m_pause
        ->insertCallback(RefusedPauseSeconds,
                         [self] {
                             if (!self)
                                 return;
                             // m_stroke is read when the pause ends and is still the refused
                             // stroke, since starting a stroke, Undo and Clear all cancel the
                             // pause first.
                             if (self->m_stage->pauseOver(self->guide(self->m_stroke)))
                                 self->updateButtons();
                             emit self->stateChanged();
                         })
        .play();
}

void WordDrawManager::showDueGuide() {
    ReferenceStroke* g = guide(m_stroke);
    // A guide already on show does not count as a hint, so hintUsed stays false for a word guided
    // from the start.
    if (!g || g->active())
        return;
    m_attempt.hintUsed = true;
    QColor c = CurStrokeColor;
    c.setAlphaF(0);
    g->setColor(c);
    g->show();
    m_stage->fadeInGuide(g);
}

void WordDrawManager::restoreInk() {
    if (m_stage->restoreInk())
        updateButtons();
}

void WordDrawManager::drewCorrectStroke(float score) {
    // Closed until nextStroke() opens it again, which also holds back Undo and Clear while the
    // step below runs.
    setAccepting(false);
    m_scores[std::size_t(m_stroke)] = score;
    // Cut to the strokes before this one, so that the stroke just taken lands at index m_stroke.
    m_accepted.resize(std::size_t(m_stroke));
    m_accepted.push_back(Judge->lastJudgedStroke());
    const int n = int(m_scores.size());
    if (ReferenceStroke* g = guide(m_stroke)) {
        // The stroke takes its place in the block in the grey of the drawing phase.
        g->HideDirection();
        // Without guiding, the guide has been hidden until now.
        g->show();
        g->setColor(drawing::grey(DrawManager::guideGrey(m_stroke, n)));
    }
    Sequence& seq = *newStep();
    // With no line on the surface the fade is left out, but the step below still leads on.
    if (PolylineNode* d = Surface->lines().value(0)) {
        drawing::fadeOut(seq, 0, d, 0.25);
        QPointer<PolylineNode> dp(d);
        QPointer<WordDrawManager> self(this);
        const QColor ink = d->color();
        // The colour is put back after the lines are cleared; the other way round the faded ink
        // would show again for a moment.
        seq.insertCallback(0.25, [self, dp, ink] {
            if (self)
                self->Surface->ClearLines();
            if (dp)
                dp->setColor(ink);
        });
    }
    QPointer<WordDrawManager> self(this);
    // Later than the clearing at 0.25 s, so the next guide comes up on an empty surface.
    seq.insertCallback(0.35, [self] {
        if (!self)
            return;
        self->DrawingFeedbackNode->Hide();
        self->nextStroke();
    });
    seq.play();
    emit stateChanged();
}

int WordDrawManager::letterExperience(const std::vector<float>& scores) {
    if (scores.empty())
        return 0;
    float sum = 0;
    for (float s : scores)
        sum += s;
    return DrawingFeedback::experience(DrawingFeedback::percentage(sum / float(scores.size())));
}

void WordDrawManager::blockComplete() {
    const hangul::BlockPattern& p = m_blocks[std::size_t(m_block)];
    // Holds the block just finished alone, while m_wordXp adds up over the blocks written since
    // the word was set.
    m_blockXp.clear();
    int blockXp = 0;
    for (const hangul::BlockStrokes& s : p.letters) {
        if (s.strokeCount <= 0)
            continue;
        // A letter with firstStroke 2 and three strokes takes the scores at 2, 3 and 4.
        const std::vector<float> scores(m_scores.begin() + s.firstStroke,
                                        m_scores.begin() + s.firstStroke + s.strokeCount);
        const int xp = letterExperience(scores);
        m_blockXp.push_back({jamoOf(s.letter), xp});
        blockXp += xp;
    }
    m_wordXp += blockXp;
    // The block as the learner wrote it, small above the area.
    if (WordBlock* w = block(m_block))
        showWritten(w, m_accepted);
    for (int k = 0; k < int(m_scores.size()); ++k)
        if (ReferenceStroke* g = guide(k))
            g->setColor(DarkestGrey);
    float sum = 0;
    for (float s : m_scores)
        sum += s;
    DrawingResult r;
    // The mean over the whole block decides the rank in the bubble; the XP was worked out letter
    // by letter above.
    r.matchScore = m_scores.empty() ? 0.0f : sum / float(m_scores.size());
    DrawingFeedbackNode->ShowSuccess(r);
    // The block's XP is its letters' own, not the bubble's one figure for the whole block.
    DrawingFeedbackNode->feedbackLabel()->setText(
        QStringLiteral("<sprite name=\"tick\">") +
        loc(DrawingFeedback::rankTag(DrawingFeedback::percentage(r.matchScore))) +
        QStringLiteral(" +") + QString::number(blockXp) + QStringLiteral(" XP"));
    const int done = m_block;
    m_stroke = -1;
    setAccepting(false);
    emit stateChanged();
    // Sent while m_block still names this block and m_blockXp holds its letters, so a listener can
    // read both.
    emit blockDone(done);
    if (done + 1 >= blockCount()) {
        m_block = blockCount(); // past the last: nothing more to write
        emit stateChanged();
        updateButtons();
        // Comes last, with the state already settled, so a listener may set the next word from
        // here without anything below undoing it.
        emit wordDone(m_wordXp);
        return;
    }
    QPointer<WordDrawManager> self(this);
    newStep()
        ->insertCallback(BlockPauseSeconds,
                         [self, done] {
                             // Does nothing if the word has moved to another block in the
                             // meantime.
                             if (self && self->m_block == done)
                                 self->startBlock(done + 1);
                         })
        .play();
}

// Does one of two things: with a refused stroke on show it removes that and leaves the same stroke
// due, its misses still counted; otherwise it takes back the last accepted stroke.
void WordDrawManager::OnClickUndoButton() {
    // Checked here too, since the method can be called from QML without a click on the button.
    if (!writing() || !UndoButton->interactable())
        return;
    if (m_pause)
        m_pause->kill();
    m_pause = nullptr;
    DrawingFeedbackNode->Hide();
    Surface->ClearLines();
    m_stage->hideArrow();
    if (m_stage->refused()) {
        restoreInk();
        if (ReferenceStroke* g = guide(m_stroke))
            g->ShowDirection();
        emit stateChanged();
        return;
    }
    if (m_stroke <= 0)
        return;
    const int back = m_stroke - 1;
    // With stroke 3 due there are guides 0 to 3; back is 2, so guides 3 and 2 go. m_stroke becomes
    // 1, and nextStroke() moves to 2 and makes its guide anew.
    while (GuideStrokesGroup->children().size() > back)
        GuideStrokesGroup->children().last()->destroy();
    m_scores[std::size_t(back)] = 0;
    m_accepted.resize(std::size_t(back));
    m_stroke = back - 1;
    nextStroke();
}

// Starts the current block over. Blocks already written stay, and so do the refusals counted in
// the attempt.
void WordDrawManager::OnClickClearButton() {
    if (!writing() || !ClearButton->interactable())
        return;
    killSteps();
    DrawingFeedbackNode->Hide();
    m_stage->hideArrow();
    restoreInk();
    startBlock(m_block);
}

} // namespace sseugi
