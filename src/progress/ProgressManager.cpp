/*
 * Builds the progress screen's texts, letter grid and chart values from the learner's record. The
 * constructor makes the nodes and models once, init connects the store, and Start reads the record
 * through a summary, adds one section per script shown, sets the streak and time, and has the
 * charts filled before it announces the result. When the store replaces its record, the old
 * sections are destroyed and Start runs again. The language index and locale set early in Start
 * are shared by the text helpers, so these must not run before it.
 */
#include "progress/ProgressManager.h"

#include "core/AppManager.h"
#include "core/Localisation.h"
#include "core/SceneNames.h"
#include "core/UserdataStore.h"
#include "platform/Clock.h"

#include <QSet>
#include <algorithm>

namespace sseugi {

ProgressManager::ProgressManager(QObject* parent) : SceneController(parent) {
    // The node tree hangs under this object through its QObject parent, so it is deleted with the
    // screen; the labels stay empty until Start.
    m_nodes = new Node(SceneNames::Progress);
    m_nodes->setParent(this);
    m_sections = new Node(QStringLiteral("Sections"), m_nodes);
    m_sectionsModel = new NodeListModel(this);
    m_sectionsModel->setSource(m_sections);
    DetailLabel = new LabelNode(QStringLiteral("DetailLabel"), m_nodes);
    DetailLabel->hide();
    StreakLabel = new LabelNode(QStringLiteral("StreakLabel"), m_nodes);
    TimeLabel = new LabelNode(QStringLiteral("TimeLabel"), m_nodes);
    m_transfer = new ProgressTransfer(this);
}

void ProgressManager::init(const Services& services) {
    SceneController::init(services);
    m_transfer->init(services);
    // An imported record shows at once, on this screen.
    if (services.store)
        connect(services.store, &UserdataStore::replaced, this, [this] {
            // The selected tile lives inside a section about to be destroyed and is held by a
            // plain pointer, so the selection is cleared and announced first.
            m_selected = nullptr;
            DetailLabel->hide();
            emit selectedChanged();
            // scriptSections() returns a list of its own, so destroying sections does not disturb
            // the loop.
            for (ScriptSection* s : scriptSections())
                s->destroy();
            Start();
        });
}

// Without an app manager the tag itself comes back with a question mark, such as "PROGRESS_DUE?",
// so a text is still shown.
QString ProgressManager::loc(const char* tag) const {
    AppManager* a = app();
    const QString t = QString::fromLatin1(tag);
    return a ? a->GetLoc(t) : t + QLatin1Char('?');
}

QString ProgressManager::nameValue(const QString& name, const QString& value) const {
    // Each language spaces its colon its own way ("Série : 5" in French).
    return loc("PROGRESS_NAME_VALUE")
        .replace(QLatin1String("<NAME>"), name)
        .replace(QLatin1String("<VALUE>"), value);
}

QString ProgressManager::knowledgeName(Knowledge k) const {
    switch (k) {
    case Knowledge::NotSeen:
        return loc("PROGRESS_NOT_SEEN");
    case Knowledge::Learning:
        return loc("PROGRESS_LEARNING");
    case Knowledge::Due:
        return loc("PROGRESS_DUE");
    case Knowledge::Known:
        return loc("PROGRESS_KNOWN");
    }
    // Reached only by a value outside the four cases above, which gets an empty name.
    return {};
}

QString ProgressManager::longDate(const QDate& d) const {
    return Localisation::formatDate(d, m_locIndex, true);
}

QString ProgressManager::shortDate(const QDate& d) const {
    return Localisation::formatDate(d, m_locIndex, false);
}

// Negative input counts as zero. Hours appear only when there are some, and the part after a colon
// has two digits: 65 gives "1:05", 3725 gives "1:02:05".
QString ProgressManager::timeSpan(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h == 0)
        return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString ProgressManager::detailOf(const CharacterData& c, const LetterStanding& s) const {
    QStringList lines;
    lines
        << QStringLiteral("%1 (%2) · %3").arg(c.kana, c.displayName(), knowledgeName(s.knowledge));
    // The test also keeps the division below from having a zero divisor. With 2 first-try answers
    // in 3 reviews the share is 66.7, shown as 67. The percent text has its own <N> filled before
    // it is inserted, so the later <N> replacement, which is the count of first-try reviews,
    // cannot touch it.
    if (s.reviews > 0) {
        const int percent = int(std::lround(100.0 * s.firstTryReviews / s.reviews));
        lines << loc("PROGRESS_FIRST_TRY")
                     .replace(QLatin1String("<PERCENT>"),
                              loc("PROGRESS_PERCENT")
                                  .replace(QLatin1String("<N>"), m_locale.toString(percent)))
                     .replace(QLatin1String("<N>"), m_locale.toString(s.firstTryReviews))
                     .replace(QLatin1String("<TOTAL>"), m_locale.toString(s.reviews));
    } else {
        lines << loc("PROGRESS_NO_REVIEWS");
    }
    // Due wins over a date, so a due letter never shows its next review day. The moment is turned
    // to local time before the date is taken, as the two can fall on different days. A letter not
    // seen and without a date gets no line here.
    if (s.knowledge == Knowledge::Due)
        lines << loc("PROGRESS_DUE_NOW");
    else if (s.nextDue.isValid())
        lines << loc("PROGRESS_NEXT_REVIEW")
                     .replace(QLatin1String("<DATE>"), longDate(s.nextDue.toLocalTime().date()));
    else if (s.knowledge != Knowledge::NotSeen)
        lines << loc("PROGRESS_NO_REVIEW_PLANNED");
    lines << nameValue(loc("PROGRESS_XP"), m_locale.toString(s.exp));
    return lines.join(QLatin1Char('\n'));
}

void ProgressManager::Start() {
    AppManager* app = this->app();
    if (!app)
        return;
    // Set before anything else, since every date, number and text below is formatted with them.
    m_locIndex = app->LocIndex();
    m_locale = Localisation::localeOf(m_locIndex);
    const Userdata& u = app->userdata();
    const ProgressSummary summary(ProgressInput::fromRecord(u), Clock::now());

    // The scripts the learner follows: the one followed now, and any other they have worked on
    // or left a place in.
    QSet<QString> touched;
    // Either XP or lesson time is enough to count a letter as worked on; the record may hold no
    // progress at all.
    if (u.progress)
        for (const CharProg& p : *u.progress)
            if (p.exp > 0 || p.lessonSecs > 0)
                touched.insert(p.kana);
    const struct {
        KanaSet script;
        const char* tag;
    } scripts[] = {{KanaSet::Hangul, "MENU_HANGUL"},
                   {KanaSet::Hiragana, "MENU_HIRAGANA"},
                   {KanaSet::Katakana, "MENU_KATAKANA"}};
    for (const auto& s : scripts) {
        QList<const CharacterData*> letters;
        bool worked = false;
        for (const LessonData* l : app->lessonsOf(s.script))
            for (const CharacterData* c : l->characters) {
                letters << c;
                worked = worked || touched.contains(c->kana);
            }
        const bool followed = u.kanaSet == s.script;
        // A script needs letters and at least one reason to be shown: it is followed, one of its
        // letters was worked on, or it has saved settings, which are indexed by the script's enum
        // value.
        if (letters.isEmpty() ||
            !(followed || worked || u.settings.scripts[size_t(s.script)].has_value()))
            continue;
        auto* section = new ScriptSection(QString::fromLatin1(s.tag), loc(s.tag), nullptr);
        for (const CharacterData* c : letters) {
            const LetterStanding st = summary.standing(c->kana);
            // The tile is not kept here; its parent node holds it, and the section's model lists
            // it from there.
            new LetterTile(c->kana, c->displayName(), st.knowledge,
                           nameValue(c->kana + QLatin1Char(' ') + c->displayName(),
                                     knowledgeName(st.knowledge)),
                           detailOf(*c, st), section->tiles());
        }
        // Whole before it joins the list, so that its row sees every tile.
        section->setParentNode(m_sections);
        // The followed script moves to the top and the others keep the table's order: with
        // Katakana followed and Hangul worked on, the rows are Katakana, Hangul.
        if (followed)
            section->setSiblingIndex(0);
    }

    const int streak = summary.streakDays();
    StreakLabel->setText(m_locale.toString(streak));
    m_streakName = nameValue(loc("PROGRESS_STREAK"), m_locale.toString(streak));
    const qint64 secs = summary.writingSeconds();
    TimeLabel->setText(timeSpan(secs));
    // The spoken form drops the seconds: 3725 is shown as "1:02:05" but named as 1 hour and 2
    // minutes.
    m_timeName = nameValue(loc("PROGRESS_TIME"),
                           loc("PROGRESS_HOURS_MINUTES")
                               .replace(QLatin1String("<H>"), m_locale.toString(secs / 3600))
                               .replace(QLatin1String("<M>"), m_locale.toString(secs / 60 % 60)));
    // The chart getters notify through filled, so their values must be in place before it is
    // emitted.
    fillCharts(summary);
    emit filled();
}

void ProgressManager::fillCharts(const ProgressSummary& summary) {
    const QDate today = summary.today();
    m_xpValues = summary.xpPerDay(ChartDays);
    // Today is the last day of the chart, hence the 1: for 30 days the first is 29 days ago. The
    // index of a value is its distance in days from this date.
    const QDate xpFirst = today.addDays(1 - ChartDays);
    m_xpFirst = shortDate(xpFirst);
    m_xpLast = shortDate(today);
    qint64 total = 0;
    // bestDay stays -1 when no day has XP, which selects the empty-chart text below. With 5, 9, 9
    // the tie goes to the last, index 2.
    int best = 0, bestDay = -1;
    for (int i = 0; i < m_xpValues.size(); ++i) {
        total += m_xpValues[i];
        // The latest day of the highest, as a learner remembers their best day so far.
        if (m_xpValues[i] > 0 && m_xpValues[i] >= best) {
            best = m_xpValues[i];
            bestDay = i;
        }
    }
    m_xpTop = m_locale.toString(best);
    m_xpChartName = nameValue(
        loc("PROGRESS_XP_CHART"),
        bestDay < 0 ? loc("PROGRESS_CHART_EMPTY")
                    : loc("PROGRESS_XP_CHART_SUMMARY")
                          .replace(QLatin1String("<MAX>"), m_locale.toString(best))
                          .replace(QLatin1String("<DATE>"), longDate(xpFirst.addDays(bestDay)))
                          .replace(QLatin1String("<TOTAL>"), m_locale.toString(total)));

    m_learnedValues = summary.learnedOverTime();
    const QDate first = summary.firstDay();
    // The last value serves as both the total learned and the chart's top label; an empty list
    // counts as 0.
    const int learned = m_learnedValues.isEmpty() ? 0 : m_learnedValues.last();
    m_learnedTop = m_locale.toString(learned);
    // Without a valid first day both ends of the axis stay blank.
    m_learnedFirst = first.isValid() ? shortDate(first) : QString();
    m_learnedLast = first.isValid() ? shortDate(today) : QString();
    m_learnedChartName =
        nameValue(loc("PROGRESS_LEARNED_CHART"),
                  learned == 0 ? loc("PROGRESS_CHART_EMPTY")
                               : loc("PROGRESS_LEARNED_SUMMARY")
                                     .replace(QLatin1String("<N>"), m_locale.toString(learned))
                                     .replace(QLatin1String("<DATE>"), longDate(first)));
}

QList<ScriptSection*> ProgressManager::scriptSections() const {
    QList<ScriptSection*> out;
    for (Node* n : m_sections->children())
        if (auto* s = qobject_cast<ScriptSection*>(n))
            out << s;
    return out;
}

void ProgressManager::OnClickTile(LetterTile* tile) {
    // Tapping the selected tile again, or passing null, clears the selection; the label is then
    // emptied and made inactive.
    m_selected = tile == m_selected ? nullptr : tile;
    DetailLabel->setText(m_selected ? m_selected->detail() : QString());
    DetailLabel->setActive(m_selected != nullptr);
    emit selectedChanged();
}

void ProgressManager::OnClickBackButton() {
    app()->ReturnToBookmark();
}

} // namespace sseugi
