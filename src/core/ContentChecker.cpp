/*
 * Checks a folder of course content and gives back what is wrong with it as a list of file, field
 * and message. ContentChecker::check() loads everything through one ContentStore, copies the
 * problems the store met while loading, then compares the loaded records with each other: lessons
 * with characters, characters with patterns and primitives, block variants with their plain
 * letters, and the interface texts with the tags the app needs. Options::courseRules adds the
 * rules for a complete course, so a partial folder can be checked without them. writableWords()
 * and dump() load the same way, one to list example words by lesson, the other to write the
 * lessons as JSON. All three set the asset root before they load and leave it set, and what they
 * return holds text of its own, because the store and its records end with the call.
 */
#include "core/ContentChecker.h"

#include "core/CourseWords.h"
#include "core/TranslationCheck.h"

#include "hangul/Syllable.h"
#include "platform/Assets.h"
#include "platform/RichText.h"

#include <QDir>
#include <QFileInfo>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace sseugi {

namespace {
// The order is that of KanaSet, and the code below relies on it: index 2 is Hangul in check()'s
// all[] and scripts[], and in dump()'s names[].
const char* const kScriptFolders[] = {"Lessons/Hiragana", "Lessons/Katakana", "Lessons/Hangul"};
// The most strokes of a basic kana is four; ten leaves room for the extended ones and catches a
// pattern whose strokes were split apart.
constexpr int MaxKanaStrokes = 10;

// The 40 letters of the modern alphabet, as compatibility jamo.
const QString kHangulLetters = QStringLiteral("ㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣ"
                                              "ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ"
                                              "ㄲㄸㅃㅆㅉ"
                                              "ㅐㅒㅔㅖㅘㅙㅚㅝㅞㅟㅢ");

// The standard stroke counts of the basic kana, in gojuon order; the katakana are 0x60 above.
const QString kGojuon = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねの"
                                       "はひふへほまみむめもやゆよらりるれろわをん");
// One digit per letter of kGojuon, at the same index, so the three strings must keep the same
// length and order. か is at index 5, where this string has 3.
const char kHiraganaStrokes[] = "3222334132312314211243221314143232332222121231";
// The katakana counts use the hiragana's index: カ shares index 5 with か and has 2 here.
const char kKatakanaStrokes[] = "2233323232332223333222241221142322322322213232";
// A small kana is written as its full-size letter.
const QString kSmallKana = QStringLiteral("ぁあぃいぅうぇえぉおっつゃやゅゆょよゎわ");

// How many strokes the letter is written in, or 0 when it is not a kana this table knows. A
// voiced mark adds its two dashes, the semi-voiced its ring.
int kanaStrokeCount(const QString& kana) {
    // Counting code points, not UTF-16 units, makes a letter outside the basic plane count as one
    // character. An empty text or a longer one gives 0, which the caller takes as "no count to
    // compare with".
    const QList<uint> units = kana.toUcs4();
    if (units.size() != 1)
        return 0;
    const uint u = units[0];
    // Katakana is folded onto hiragana by subtracting 0x60, so one index table serves both
    // scripts; the flag is kept to choose the right digit string at the end. ガ (U+30AC) becomes が
    // (U+304C).
    const bool katakana = u >= 0x30A1 && u <= 0x30F6;
    QChar c(katakana ? char16_t(u - 0x60) : char16_t(u));
    // Decomposition splits a voiced letter into its base and a combining mark, so the table needs
    // base letters alone. が becomes か and U+3099, which gives 3 + 2 = 5 strokes; ガ gives 2 + 2 =
    // 4; ぱ has the ring U+309A and gives 3 + 1 = 4.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    int extra = 0;
    if (decomposed.size() == 2) {
        c = decomposed[0];
        extra = decomposed[1] == QChar(0x3099) ? 2 : decomposed[1] == QChar(0x309A) ? 1 : 0;
    }
    // kSmallKana holds pairs, the small letter at an even index and its full-size one right after
    // it. The parity test leaves a full-size letter alone: っ is found at 10 and becomes つ, while つ
    // itself is found at 11 and stays.
    const qsizetype small = kSmallKana.indexOf(c);
    if (small >= 0 && small % 2 == 0)
        c = kSmallKana[small + 1];
    // A letter outside the table, such as ゕ, ends here with 0 instead of indexing the digit
    // strings with -1.
    const qsizetype k = kGojuon.indexOf(c);
    if (k < 0)
        return 0;
    // The digit's character code minus '0' is the count of the base letter, to which the strokes
    // of the mark are added.
    return (katakana ? kKatakanaStrokes : kHiraganaStrokes)[k] - '0' + extra;
}

// Whether the text is one letter of the script's own block.
bool isLetterOf(const QString& kana, KanaSet script) {
    // The one-letter test also matters for the Hangul case below: contains() is true for an empty
    // text and for a run of neighbouring letters, and neither is a letter.
    const QList<uint> units = kana.toUcs4();
    if (units.size() != 1)
        return false;
    const uint u = units[0];
    switch (script) {
    case KanaSet::Hiragana:
        return u >= 0x3041 && u <= 0x3096;
    case KanaSet::Katakana:
        // The first range stops before the middle dot and the long-vowel mark, which are not
        // letters; the second is the block of small phonetic extensions.
        return (u >= 0x30A1 && u <= 0x30FA) || (u >= 0x31F0 && u <= 0x31FF);
    default:
        return kHangulLetters.contains(kana);
    }
}

// Every rich text of a character with the name of its field, as the record spells it.
std::vector<std::pair<QString, QString>> namedRichTexts(const CharacterData& c) {
    // Must cover the same texts as richTexts(): this list feeds the tag check, which has to name
    // the field, and the other feeds the sprite check. A rich field added to one and not the other
    // escapes one of the two checks.
    std::vector<std::pair<QString, QString>> out;
    auto one = [&](const char* field, const QString& t) { out.emplace_back(field, t); };
    auto list = [&](const QString& field, const QStringList& l) {
        // The index in the name is the position in the flat list. For richPrimsLoc, which holds
        // five texts per entry of richPrims, richPrimsLoc[7] therefore belongs to the second
        // entry.
        for (qsizetype i = 0; i < l.size(); ++i)
            out.emplace_back(QStringLiteral("%1[%2]").arg(field).arg(i), l[i]);
    };
    one("richPrimText", c.richPrimText);
    one("richStory", c.richStory);
    list(QStringLiteral("richPrims"), c.richPrims);
    list(QStringLiteral("richPrimsLoc"), c.richPrimsLoc);
    list(QStringLiteral("richKeywordLoc"), c.richKeywordLoc);
    list(QStringLiteral("richPronunciationLoc"), c.richPronunciationLoc);
    list(QStringLiteral("richPrimTextLoc"), c.richPrimTextLoc);
    list(QStringLiteral("richStoryLoc"), c.richStoryLoc);
    // The array counts from 0 and the record's fields from 1, so k = 0 is reported as
    // advanced1_BodyLoc.
    for (size_t k = 0; k < c.advancedBodyLoc.size(); ++k)
        list(QStringLiteral("advanced%1_BodyLoc").arg(k + 1), c.advancedBodyLoc[k]);
    return out;
}

// The letters a word is written with, as compatibility jamo, or nullopt when a character of it is
// not a modern syllable (*bad: the first such character).
std::optional<QSet<QString>> lettersOfWord(const QString& word, QString* bad) {
    // A set, so a letter written twice in the word is held once. An empty word gives an empty set,
    // not nullopt, so callers that care must test for it themselves.
    QSet<QString> letters;
    for (const char32_t c : word.toUcs4()) {
        const std::optional<hangul::Block> block = hangul::layoutBlock(c);
        // Stops at the first character that has no block layout; the letters gathered so far are
        // dropped, since a word that can be written in part is of no use.
        if (!block) {
            if (bad)
                *bad = QString::fromUcs4(&c, 1);
            return std::nullopt;
        }
        for (const hangul::PlacedLetter& l : block->letters)
            letters.insert(QString::fromUcs4(&l.jamo, 1));
    }
    return letters;
}

// For each lesson, the distinct example words of the lessons' letters whose last letter is taught
// there: the course's words as the app's Words stage and practice choose them (courseWords).
std::vector<ContentChecker::LessonWords> wordsByLesson(const QList<const LessonData*>& lessons) {
    // One entry per lesson is made first, in lesson order, so that a word's writableAt can serve
    // as an index into the result. Lessons that gain no word stay in it with an empty list, and
    // check() relies on that to find them.
    std::vector<ContentChecker::LessonWords> out;
    for (const LessonData* l : lessons)
        out.push_back({l->assetPath, {}});
    // Malformed words are passed over here, as is a word whose writableAt is negative or beyond
    // the lessons.
    for (const CourseWord& w : courseWords(lessons))
        if (!w.malformed && w.writableAt >= 0 && w.writableAt < int(out.size()))
            out[std::size_t(w.writableAt)].words << w.hangul;
    return out;
}

// A stroke as n points evenly spaced along it, for comparing strokes of different point counts.
std::vector<QPointF> evenlyAlong(const StrokeLine& stroke, int n) {
    // Needs n of at least 2, because the spacing divides by n - 1. The result holds n points, or
    // none when the stroke is empty; a stroke of a single point gives n copies of it.
    const QList<QPointF> shown = toQPoints(stroke);
    const std::vector<QPointF> pts(shown.begin(), shown.end());
    // The length of the path from the start to each point, so at.back() is the whole length. For
    // (0,0), (1,0), (1,1) it is 0, 1, 2.
    std::vector<double> at{0};
    for (size_t i = 1; i < pts.size(); ++i)
        at.push_back(at.back() +
                     std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y()));
    std::vector<QPointF> out;
    if (pts.empty())
        return out;
    // The segment index is kept from one sample to the next: s never falls, so a single pass over
    // the points is enough.
    size_t k = 0;
    for (int i = 0; i < n; ++i) {
        // With the path above and n = 5 the samples lie at 0, 0.5, 1, 1.5 and 2. For s = 1.5, k
        // moves on to 1 and t is 0.5, which gives the point (1, 0.5).
        const double s = at.back() * i / (n - 1);
        // The bound k + 2 keeps k + 1 a valid index, so the last sample stays on the last segment
        // even when rounding puts s a little past the end.
        while (k + 2 < pts.size() && at[k + 1] < s)
            ++k;
        if (pts.size() == 1) {
            out.push_back(pts[0]);
            continue;
        }
        const double span = at[k + 1] - at[k];
        // Two equal points in a row make a segment of length 0; t is then 0 rather than the result
        // of a division by zero.
        const double t = span > 0 ? std::clamp((s - at[k]) / span, 0.0, 1.0) : 0.0;
        out.push_back(pts[k] + (pts[k + 1] - pts[k]) * t);
    }
    return out;
}

// How far apart two strokes lie, whichever way each runs: the mean distance of their points.
double strokeDistance(const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    // Both ways are summed in one pass, the second with b read from its end. For (0,0), (1,0)
    // against (1,0), (0,0), forward is 2 and backward 0, so the distance is 0. A reversed stroke
    // thus still counts as lying in its place, and runsTheSameWay() judges the direction on its
    // own.
    double forward = 0, backward = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        forward += std::hypot(a[i].x() - b[i].x(), a[i].y() - b[i].y());
        backward += std::hypot(a[i].x() - b[n - 1 - i].x(), a[i].y() - b[n - 1 - i].y());
    }
    // The divisor is at least 1, so two strokes with no points to compare give 0 instead of a
    // division by zero.
    return std::min(forward, backward) / double(std::max<size_t>(n, 1));
}

// The angle in degrees between two directions (0 when either is no direction at all).
double angleBetween(QPointF u, QPointF v) {
    // The result lies between 0 and 180. A vector too short to have a direction gives 0, the same
    // as full agreement, so a caller comparing with a limit lets it pass.
    const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
    if (lu < 1e-9 || lv < 1e-9)
        return 0;
    const double cos = (u.x() * v.x() + u.y() * v.y()) / (lu * lv);
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos gives no
    // number; the clamp prevents that.
    return std::acos(std::clamp(cos, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
}

// Whether a variant's stroke runs its letter's stroke's way: it sets off the same way (its first
// quarter) and, unless the letter's stroke closes on itself, ends the same way from its start.
// Handwriting bends a tail or shortens a leg by a few tens of degrees; a stroke written from its
// other end turns by nearly half a turn.
constexpr double MostTurn = 60;
// Both strokes must be non-empty and have the same number of points, as evenlyAlong() gives them
// for one n. An angle of exactly MostTurn still passes.
bool runsTheSameWay(const std::vector<QPointF>& variant, const std::vector<QPointF>& letter) {
    const size_t quarter = variant.size() / 4;
    // With 16 samples this compares the direction from point 0 to point 4. A letter's stroke
    // running straight down against a variant written from the bottom up gives 180 degrees and
    // fails; a slant of (0.5, -1) against (0, -1) gives about 27 and passes.
    const QPointF vs = variant[quarter] - variant.front(), ls = letter[quarter] - letter.front();
    if (angleBetween(vs, ls) > MostTurn)
        return false;
    const QPointF lc = letter.back() - letter.front();
    const double extent = std::hypot(lc.x(), lc.y());
    // When the letter's stroke ends within 0.05 of its start, as a ring does, the line from start
    // to end points nowhere in particular, so the first quarter alone decides.
    return extent < 0.05 || angleBetween(variant.back() - variant.front(), lc) <= MostTurn;
}

// The same texts as namedRichTexts(), without their field names. A sprite problem found in them is
// therefore reported under the field "rich text".
QStringList richTexts(const CharacterData& c) {
    QStringList t;
    t << c.richPrimText << c.richStory << c.richPrims << c.richPrimsLoc << c.richKeywordLoc
      << c.richPronunciationLoc << c.richPrimTextLoc << c.richStoryLoc;
    for (const auto& l : c.advancedBodyLoc)
        t << l;
    return t;
}
} // namespace

// Under the course rules check() wants a row for each of these tags, with a text in every
// language. A tag that new interface code looks up has to be added here, or its absence from the
// table goes unreported. Problems come out in this order.
QStringList ContentChecker::requiredTags() {
    return {
        // names a screen reader gives to controls without a text of their own
        "A11Y_PLAY",
        "A11Y_LEVEL",
        "A11Y_LETTER_COUNT",
        "A11Y_REMINDER_TIME",
        "A11Y_HOUR_LATER",
        "A11Y_HOUR_EARLIER",
        "A11Y_MINS_LATER",
        "A11Y_MINS_EARLIER",
        // lesson and drawing screens
        "CHARINTRO_TUT",
        "KEYWORD_TUT",
        "NEWPRIM_TUT",
        "PRIMS_TUT",
        "STORY_TUT",
        "STORY_TITLE",
        "TIME_ONE_DAY",
        "TIME_DAYS",
        "PROGRESS_TITLE",
        // the Progress screen, and the export and import of progress
        "MENU_PROGRESS",
        "PROGRESS_NAME_VALUE",
        "PROGRESS_NOT_SEEN",
        "PROGRESS_LEARNING",
        "PROGRESS_DUE",
        "PROGRESS_KNOWN",
        "PROGRESS_FIRST_TRY",
        "PROGRESS_PERCENT",
        "PROGRESS_NO_REVIEWS",
        "PROGRESS_DUE_NOW",
        "PROGRESS_NEXT_REVIEW",
        "PROGRESS_NO_REVIEW_PLANNED",
        "PROGRESS_XP",
        "PROGRESS_STREAK",
        "PROGRESS_TIME",
        "PROGRESS_HOURS_MINUTES",
        "PROGRESS_XP_CHART",
        "PROGRESS_XP_CHART_SUMMARY",
        "PROGRESS_LEARNED_CHART",
        "PROGRESS_LEARNED_SUMMARY",
        "PROGRESS_CHART_EMPTY",
        "PROGRESS_CHART_NO_DATA",
        "PROGRESS_LETTERS",
        "PROGRESS_TRANSFER_TITLE",
        "PROGRESS_TRANSFER_BODY",
        "PROGRESS_EXPORT",
        "PROGRESS_IMPORT",
        "PROGRESS_FILE_KIND",
        "SETTINGS_TRANSFER",
        "EXPORT_DIALOG_TITLE",
        "IMPORT_DIALOG_TITLE",
        "EXPORT_DONE_HEADER",
        "EXPORT_DONE_BODY",
        "EXPORT_FAILED_HEADER",
        "EXPORT_FAILED_BODY",
        "IMPORT_REFUSED_HEADER",
        "IMPORT_NOTHING_CHANGED",
        "IMPORT_ERR_UNREADABLE",
        "IMPORT_ERR_TOO_LARGE",
        "IMPORT_ERR_DAMAGED",
        "IMPORT_ERR_OTHER_APP",
        "IMPORT_ERR_NEWER",
        "IMPORT_ERR_OUT_OF_RANGE",
        "IMPORT_ERR_TOO_MANY",
        "IMPORT_ERR_SAVE",
        "IMPORT_CONFIRM_HEADER",
        "IMPORT_CONFIRM_BODY",
        "IMPORT_CONFIRM_IMPORT",
        "IMPORT_DONE_HEADER",
        "IMPORT_DONE_BODY",
        "PROGRESS_SCREEN_TITLE",
        "LES_INTRO_TITLE",
        "LES_UNAVAILABLE",
        "LES_OUTRO_TITLE",
        "DRAW_START_PROMPT",
        "DRAW_CONTINUE_PROMPT",
        "DRAW_MISS_DIRECTION",
        "DRAW_MISS_NO_MATCH",
        "DRAW_MISS_SIZEPOS",
        "DRAW_MISS_STROKE",
        "DRAW_MISS_STROKE_DIR",
        "DRAW_MISS_TOO_SHORT",
        "DRAW_REFUSED_STROKE",
        "DRAW_UNDO",
        "DRAW_CLEAR",
        "SOUND_SLOW",
        "SOUND_OFF_NOTICE",
        "PRACTICE_PASSED_ANSWER",
        "PRACTICE_GAVE_UP_ANSWER",
        "POPUP_TEST_DONE_MISSED_LIST",
        "POPUP_TEST_DONE_MISSED",
        "DRAW_GOOD_RANK1",
        "DRAW_GOOD_RANK2",
        "DRAW_GOOD_RANK3",
        "DRAW_GOOD_RANK4",
        "DRAW_PROMPT_TRY1",
        "DRAW_PROMPT_TRY2",
        "DRAW_PROMPT_TRY3",
        "DRAW_PROMPT_TRY4",
        "DRAW_REP0",
        "DRAW_REP1_KEYWORD",
        "DRAW_REP1_NO_KEYWORD",
        "DRAW_REP2",
        "DRAW_REP3",
        "DRAW_REP4_KEYWORD",
        "DRAW_REP4_NO_KEYWORD",
        "DRAW_REP5",
        "DRAW_AREA_NAME",
        "LES_DRAW",
        "LES_PLAY",
        "LES_PLAY_EXAMPLE",
        "LES_STAGE_CHAR",
        "LES_STAGE_KEYWORD",
        "LES_STAGE_NEWPRIM",
        "LES_STAGE_PRIMS",
        "LES_PRONUNCIATION",
        "LES_EXAMPLES",
        "LES_ADVANCED",
        "LES_STROKE_ORDER",
        "DRAW_TEST_MISS_ORDERDIR",
        "DRAW_TEST_MISS_SIZEPOS",
        "DRAW_TEST_MISS_WRONG",
        // the words written block by block
        "WORDS_TITLE",
        "WORDS_PROMPT",
        "WORDS_PROMPT_FIRST",
        "WORD_BLOCK_NAME",
        "WORD_BLOCK_WRITTEN",
        "WORD_MISS_PLACE",
        "WORD_MISS_OTHER_LETTER",
        "WORD_PLACE_TOP_LEFT",
        "WORD_PLACE_TOP",
        "WORD_PLACE_RIGHT",
        "WORD_PLACE_MIDDLE",
        "WORD_PLACE_BOTTOM",
        "WORD_PLACE_BOTTOM_LEFT",
        "WORD_PLACE_BOTTOM_RIGHT",
        "MENU_WORDS_WRITTEN",
        "OUTRO_WORDS_WRITTEN",
        // dialogs and hints
        "POPUP_CONTACT_BODY",
        "POPUP_CONTACT_HEADER",
        "POPUP_DRAW_DONE_BODY",
        "POPUP_DRAW_DONE_DONE",
        "POPUP_DRAW_DONE_MORE",
        "POPUP_DRAW_DONE_LAST",
        "POPUP_DRAW_DONE_TITLE",
        "POPUP_DRAW_GUIDE_BODY",
        "POPUP_DRAW_GUIDE_HEADER",
        "POPUP_DRAW_GUIDE_NO",
        "POPUP_DRAW_GUIDE_YES",
        "POPUP_DRAW_REVDONE_BODY",
        "POPUP_DRAW_REVDONE_DONE",
        "POPUP_DRAW_REVDONE_MORE",
        "POPUP_DRAW_REVDONE_TITLE",
        "POPUP_HINT_KEYWORD_TITLE",
        "POPUP_HINT_PRIMS_TITLE",
        "POPUP_HINT_STORY_TITLE",
        "POPUP_NOAUDIO_BODY",
        "POPUP_NOAUDIO_TITLE",
        "POPUP_RESET_BODY",
        "POPUP_RESET_CANCEL",
        "POPUP_RESET_HEADER",
        "POPUP_RESET_RESET",
        "POPUP_REST_TODAY",
        "POPUP_TEST_DONE_DONE",
        "POPUP_TEST_DONE_MORE",
        "POPUP_TEST_DONE_SCORED",
        "POPUP_TEST_DONE_TITLE",
        "POPUP_WHATIS_BODY",
        "POPUP_WHATIS_TITLE",
        // letter classes
        "POS_VOWEL",
        "POS_COMPOSITEVOWEL",
        "POS_CONSONANT",
        "POS_DOUBLECONSONANT",
        // the app's own screens
        "BTN_NEXT",
        "BTN_BACK",
        "BTN_START",
        "BTN_SKIP",
        "BTN_FINISH",
        "BTN_PRACTICE",
        "APPINTRO_PAGE1_TITLE",
        "APPINTRO_PAGE1_BODY",
        "APPINTRO_PAGE2_TITLE",
        "APPINTRO_PAGE2_BODY",
        "APPINTRO_PAGE3_TITLE",
        "APPINTRO_PAGE3_BODY",
        "APPINTRO_PAGE4_TITLE",
        "APPINTRO_PAGE4_BODY",
        "BONUS_PAGE1_TITLE",
        "BONUS_PAGE1_BODY",
        "BONUS_PAGE2_TITLE",
        "BONUS_PAGE2_BODY",
        "BONUS_PAGE3_TITLE",
        "BONUS_PAGE3_BODY",
        "APPOUTRO_TITLE",
        "APPOUTRO_BODY",
        "APPOUTRO_BODY_HIRAGANA",
        "APPOUTRO_BODY_KATAKANA",
        "APPOUTRO_XP",
        "APPOUTRO_TIME",
        "APPOUTRO_RATE",
        "APPOUTRO_PROMO1",
        "APPOUTRO_PROMO2",
        "APPOUTRO_PARTNER",
        "SETTINGS_TITLE",
        "SETTINGS_LANGUAGE",
        "SETTINGS_SCRIPT",
        "SETTINGS_RESET",
        "ABOUT_TITLE",
        "ABOUT_BODY",
        "MENU_SETTINGS",
        "MENU_ABOUT",
        "BTN_CONTINUE",
        "LES_OUTRO_TIME",
        "LES_OUTRO_PRIMS",
        "LES_OUTRO_CHARS",
        "SETTINGS_REMINDER",
        "SETTINGS_LEFT_HANDED",
        "REMINDER_TITLE",
        "REMINDER_BODY",
        "REMINDER_SET",
        "REMINDER_CANCEL",
        "REMINDER_NOTIFY_TITLE",
        "REMINDER_NOTIFY_BODY",
        "REMINDER_DUE_ONE",
        "REMINDER_DUE_OTHER",
        "REVIEW_DUE_ONE",
        "REVIEW_DUE_OTHER",
        // the practice screen
        "PRACTICE_PASS",
        "PRACTICE_GIVE_UP",
        "PRACTICE_RESET",
        "PRACTICE_STROKE",
        "PRACTICE_QUESTION",
        "PRACTICE_EMPTY_TITLE",
        "PRACTICE_EMPTY_BODY",
        "PRACTICE_WORD_BLOCK",
        "PRACTICE_WORD_PROMPT",
        "PRACTICE_WORD_BLOCK_DONE",
        "PRACTICE_WORD_RIGHT",
        "PRACTICE_WORD_PASSED",
        "PRACTICE_WORD_GAVE_UP",
        "MENU_PRACTICE_WORDS",
        // the menu
        "BTN_MENU",
        "BTN_CLOSE",
        "MENU_BOOKMARK",
        "MENU_HIRAGANA",
        "MENU_KATAKANA",
        "MENU_HANGUL",
        "MENU_PRACTICE",
        "MENU_PRACTICE_CURRENT",
        "MENU_PRACTICE_PREVIOUS",
        "MENU_PRACTICE_HANGUL",
        "MENU_BONUS",
        "MENU_SKIP_INTRO",
        "MENU_CONTACT",
        "MENU_FAQ",
        "FAQ_TITLE",
        "CONTACT_BODY",
        "CONTACT_COPY",
        "CONTACT_COPIED",
        "CONTACT_COPY_FAILED",
        "MENU_RESET",
        "MENU_DEV_MENU",
        "MENU_DEV_SAVE",
        "DEV_FILTER",
    };
}

// The order of the phases matters. Everything is loaded first, the store's problems are copied
// once, and the checks after that read the loaded records. One mistake in a record does not stop
// the others from being checked.
std::vector<ContentProblem> ContentChecker::check(const QString& dir, const Options& options) {
    // Has to come before the first load, since the store's default reader and the Assets calls
    // below resolve paths against this root.
    Assets::setRoot(dir);
    // Owns every record that the pointers below refer to. Nothing returned may keep such a
    // pointer, which is why a problem is made of strings.
    ContentStore store;
    std::vector<ContentProblem> out;
    auto add = [&](const QString& file, const QString& field, const QString& msg) {
        out.push_back({file, field, msg});
    };

    // Indexed like kScriptFolders. A lesson that cannot be loaded keeps its place in its list, so
    // a position here is the lesson index that characters refer to.
    QList<const LessonData*> all[3];
    for (int s = 0; s < 3; ++s)
        all[s] = store.loadLessons(QString::fromLatin1(kScriptFolders[s]));
    // Records nobody references are still content: load them so that they are checked too.
    // Every entry of those names, whatever it is: a FIFO or a link to a device is reported too.
    for (const char* folder : {"Characters/Hiragana", "Characters/Katakana", "Characters/Hangul"})
        for (const QString& p :
             Assets::listEntries(QString::fromLatin1(folder), QStringLiteral(".json")))
            store.character(p);
    for (const QString& p :
         Assets::listEntries(QStringLiteral("Primitives"), QStringLiteral(".json")))
        store.primitive(p);
    // A kana pattern is checked before any record draws it, so that it is sound when one does.
    std::map<QString, const StrokePattern*> kanaPatterns; // by path, for a stable report order
    // Listing the folders brings in patterns that no character refers to yet. Those that
    // characters name from elsewhere join the map in the character loop below.
    for (const char* folder : {"Patterns/Hiragana", "Patterns/Katakana"})
        for (const QString& p :
             Assets::listEntries(QString::fromLatin1(folder), QStringLiteral(".json")))
            if (const StrokePattern* sp = store.pattern(p))
                kanaPatterns[sp->assetPath] = sp;
    // The position variants of the Hangul letters, and each one's letter, loaded now so that a
    // file that does not load is reported with the others.
    const QString hangulPatterns = QStringLiteral("Patterns/Hangul/");
    // A variant and the plain letter it is compared with. The two ways for the letter to be absent
    // are told apart by letterName: empty means that the file's name is not a known variant,
    // filled means that the letter's own pattern is wanting.
    struct Variant {
        QString path;
        const StrokePattern* pattern;
        const StrokePattern* letter; // null: the letter's pattern is missing, or none is named
        QString letterName;
    };
    std::vector<Variant> variants;
    for (const QString& p : Assets::listEntries(hangulPatterns + QStringLiteral("Variants"),
                                                QStringLiteral(".json"))) {
        // A variant that does not load is dropped from the comparison; its problem is already in
        // the store's list.
        const StrokePattern* sp = store.pattern(p);
        if (!sp)
            continue;
        Variant v{p, sp, nullptr, {}};
        // The known names are relative to Patterns/Hangul/, so that prefix is cut off before they
        // are compared: a file in the Variants folder is looked up under a name starting with
        // "Variants/".
        const std::string name = p.mid(hangulPatterns.size()).toStdString();
        for (const hangul::VariantOf& known : hangul::variantNames())
            if (known.name == name)
                v.letterName = QString::fromStdString(known.letter);
        // The letter is loaded only when its file is there. A missing one is left null, so that
        // the loop over the variants can report it against the variant that needs it.
        if (!v.letterName.isEmpty() &&
            Assets::exists(hangulPatterns + v.letterName, QStringLiteral(".json")))
            v.letter = store.pattern(hangulPatterns + v.letterName);
        variants.push_back(v);
    }
    // Empty when there is no table; the table checks further down are then passed over.
    const auto table = store.loadLocalisation(QStringLiteral("Localisation/TextStrings"));
    // The help screen's questions belong to the shipped course, as its texts do.
    const FaqData* faq = options.courseRules ? store.faq(FaqAssetPath) : nullptr;
    // A null faq has to be told apart from an empty one: null means either that the course rules
    // are off or that the file could not be read.
    if (faq && faq->entries.isEmpty())
        add(FaqAssetPath + QStringLiteral(".json"), QStringLiteral("entries"),
            QStringLiteral("holds no question"));
    // The store's problems are copied at this one point, so every load has to happen above it. A
    // record first loaded further down would have its problem lost.
    out.insert(out.end(), store.problems().begin(), store.problems().end());
    // An unavailable lesson is reported a second time, from the learner's side, because the cause
    // may lie in the file of one of its characters rather than in the lesson's own.
    for (const auto& lessons : all)
        for (const LessonData* l : lessons)
            if (!l->available)
                add(l->assetPath + QStringLiteral(".json"), {},
                    QStringLiteral("the lesson is unavailable to the learner: ") + l->loadError);

    const KanaSet scripts[] = {KanaSet::Hiragana, KanaSet::Katakana, KanaSet::Hangul};
    for (int s = 0; s < 3; ++s) {
        const QString folder = QString::fromLatin1(kScriptFolders[s]);
        // A plain file where a folder belongs would otherwise look like a script without lessons.
        // It is reported in both modes, while an empty or absent folder is a problem only for a
        // full course.
        const QFileInfo info(QDir(Assets::root()).filePath(folder));
        if (info.exists() && !info.isDir())
            add(folder, {}, QStringLiteral("is a file, not a folder of lessons"));
        else if (options.courseRules && all[s].isEmpty())
            add(folder, {},
                QStringLiteral("has no lessons, but the course teaches %1")
                    .arg(kanaSetName(scripts[s])));
    }
    // Where each character is taught; one taught more than once has no one place to agree with.
    QHash<const CharacterData*, int> timesTaught;
    // Records are compared by pointer, which works because the store keeps one object per asset
    // path. An unavailable lesson holds no characters and adds nothing here.
    for (const auto& lessons : all)
        for (const LessonData* l : lessons)
            for (const CharacterData* c : l->characters)
                timesTaught[c] += 1;
    for (int s = 0; s < 3; ++s) {
        // Made anew for each script, so it tells of a repeat within one script's lessons.
        QHash<const CharacterData*, QString> kanaLessonOf; // the first kana lesson teaching it
        for (qsizetype li = 0; li < all[s].size(); ++li) {
            const LessonData* l = all[s][li];
            const QString lf = l->assetPath + QStringLiteral(".json");
            // Maps the letter to its first position in this lesson, so a repeat can name where it
            // was seen. With the same letter at 0 and 2, the problem stands at characters[2] and
            // points to characters[0]. A character without a kana goes by its asset path, or two
            // such characters would look like the same letter.
            QHash<QString, qsizetype> inLesson; // letter, or record for a letter-less one
            for (qsizetype ci = 0; ci < l->characters.size(); ++ci) {
                const CharacterData* c = l->characters[ci];
                const QString field = QStringLiteral("characters[%1]").arg(ci);
                const QString key = c->kana.isEmpty() ? c->assetPath : c->kana;
                if (inLesson.contains(key))
                    add(lf, field,
                        QStringLiteral("'%1' is also characters[%2]: a letter is taught once in "
                                       "a lesson")
                            .arg(c->kana.isEmpty() ? c->assetPath : c->kana)
                            .arg(inLesson[key]));
                else
                    inLesson.insert(key, ci);
                // The checks below this line are for kana alone, the lesson and character indices
                // included.
                if (scripts[s] == KanaSet::Hangul)
                    continue; // the course rules say which letters a Hangul lesson teaches
                if (!c->kana.isEmpty() && !isLetterOf(c->kana, scripts[s]))
                    add(lf, field,
                        QStringLiteral("'%1' (%2) is not a %3 letter")
                            .arg(c->kana, c->assetPath, kanaSetName(scripts[s]).toLower()));
                // A repeat within the same lesson is already reported through inLesson, so this
                // looks for a different lesson file. The first lesson stays the recorded one, and
                // later repeats all refer to it.
                if (kanaLessonOf.contains(c) && kanaLessonOf[c] != lf)
                    add(lf, field,
                        QStringLiteral("%1 is also taught in %2")
                            .arg(c->assetPath, kanaLessonOf[c]));
                else
                    kanaLessonOf.insert(c, lf);
                // With two places there is no telling which one the stored indices should match,
                // so neither is compared.
                if (timesTaught.value(c) != 1)
                    continue;
                const QString cf = c->assetPath + QStringLiteral(".json");
                // Both indices count from 0: the second character of the first lesson has
                // lessonIndex 0 and characterIndex 1.
                if (c->lessonIndex != li)
                    add(cf, QStringLiteral("lessonIndex"),
                        QStringLiteral("is %1, but the character is taught in lesson %2 (%3)")
                            .arg(c->lessonIndex)
                            .arg(li)
                            .arg(lf));
                if (c->characterIndex != ci)
                    add(cf, QStringLiteral("characterIndex"),
                        QStringLiteral("is %1, but the character is characters[%2] of %3")
                            .arg(c->characterIndex)
                            .arg(ci)
                            .arg(lf));
            }
        }
    }

    // Each maps a value to the file that used it first, so a duplicate can name the other file.
    // Characters come in order of their path, which makes "first" the same on every run.
    QHash<QString, QString> patternIds, kanas, romajis;
    QSet<const PrimitiveData*> usedPrims;
    // Goes over every loaded character, whether a lesson teaches it or not; loading the character
    // folders above is what brings the untaught ones in.
    for (const auto& [path, cp] : store.characters()) {
        const CharacterData& c = *cp;
        const QString file = path + QStringLiteral(".json");
        // Adds a pattern that lies outside the two listed folders. The map is keyed by path, so
        // one that was listed already is not checked twice.
        if (c.kanaSet != KanaSet::Hangul && c.gesturePattern)
            kanaPatterns[c.gesturePattern->assetPath] = c.gesturePattern;
        if (c.romaji.isEmpty())
            add(file, QStringLiteral("romaji"), QStringLiteral("is missing or empty"));
        // Counts code points, so a base letter followed by a separate combining mark is 2 and is
        // reported. An empty kana is left to the check further down.
        if (const qsizetype n = c.kana.toUcs4().size(); n > 1)
            add(file, QStringLiteral("kana"),
                QStringLiteral("'%1' is %2 characters; a letter is one").arg(c.kana).arg(n));
        for (const auto& [field, text] : namedRichTexts(c))
            if (const QString why = RichText::tagProblem(text); !why.isEmpty())
                add(file, field, why);
        if (c.kanaSet == KanaSet::Hangul)
            for (size_t k = 0; k < c.spokenExamples.size(); ++k) {
                // Filled by lettersOfWord() with the first character that cannot be written. The
                // message adds its code point in hexadecimal, padded to four digits, because a
                // look-alike or an invisible character cannot be told from its shape: a Latin a
                // shows as U+0061.
                QString bad;
                // Spaces around the word do not count, and an example without a word is allowed.
                const QString word = c.spokenExamples[k].hangul.trimmed();
                if (!word.isEmpty() && !lettersOfWord(word, &bad))
                    add(file, QStringLiteral("spokenExample%1_Hangul").arg(k + 1),
                        QStringLiteral("'%1' holds '%2' (U+%3), which is not a modern Hangul "
                                       "syllable: the word cannot be written in blocks")
                            .arg(word, bad)
                            .arg(bad.toUcs4().value(0), 4, 16, QLatin1Char('0')));
            }
        // One table serves all the scripts, since あ and ア are different characters and do not
        // collide.
        if (c.kana.isEmpty())
            add(file, QStringLiteral("kana"), QStringLiteral("is empty"));
        else if (kanas.contains(c.kana))
            add(file, QStringLiteral("kana"),
                QStringLiteral("'%1' is also the kana of %2").arg(c.kana, kanas[c.kana]));
        else
            kanas.insert(c.kana, file);
        if (c.gesturePattern) {
            const StrokePattern& sp = *c.gesturePattern;
            const QString pf = sp.assetPath + QStringLiteral(".json");
            // Ids have to differ between pattern files. Two characters may share one file, so the
            // same id coming from the same file is no clash.
            const QString id = QString::fromStdString(sp.id);
            if (id.isEmpty())
                add(pf, QStringLiteral("id"), QStringLiteral("is empty"));
            else if (patternIds.contains(id) && patternIds[id] != pf)
                add(pf, QStringLiteral("id"),
                    QStringLiteral("'%1' is also the id of %2").arg(id, patternIds[id]));
            else
                patternIds.insert(id, pf);
            if (sp.strokes.empty())
                add(pf, QStringLiteral("strokes"),
                    QStringLiteral("a pattern needs at least one stroke"));
            // A single point has neither length nor direction, so it cannot stand for a stroke.
            for (size_t i = 0; i < sp.strokes.size(); ++i)
                if (sp.strokes[i].points.size() < 2)
                    add(pf, QStringLiteral("strokes[%1].points").arg(i),
                        QStringLiteral("a stroke needs at least two points"));
            if (c.kanaSet != KanaSet::Hangul) {
                // A count of 0 means that the letter is not in the table, and nothing is compared.
                // Only a surplus is reported: for か, counted as 3, a pattern of 4 strokes is a
                // problem and one of 2 is not.
                const int letter = kanaStrokeCount(c.kana);
                if (letter > 0 && int(sp.strokes.size()) > letter)
                    add(pf, QStringLiteral("strokes"),
                        QStringLiteral("has %1 strokes; %2 (%3) is written in %4")
                            .arg(sp.strokes.size())
                            .arg(c.kana, file)
                            .arg(letter));
            }
            for (qsizetype i = 0; i < c.primStrokes.size(); ++i) {
                const PrimStroke& ps = c.primStrokes[i];
                const QString field = QStringLiteral("primStrokes[%1]").arg(i);
                if (ps.strokeIndex < 0 || ps.strokeIndex >= int(sp.strokes.size())) {
                    add(file, field,
                        QStringLiteral("strokeIndex %1 is outside the pattern's %2 strokes")
                            .arg(ps.strokeIndex)
                            .arg(sp.strokes.size()));
                    // The points check below indexes the strokes with this value, so an index out
                    // of range must not reach it.
                    continue;
                }
                const int n = int(sp.strokes[size_t(ps.strokeIndex)].points.size());
                // Both ends belong to the range. For a stroke of 5 points, 0..4 and 2..2 are
                // accepted, while 3..2 and 0..5 are reported.
                if (ps.startPoint < 0 || ps.startPoint > ps.endPoint || ps.endPoint >= n)
                    add(file, field,
                        QStringLiteral("points %1..%2 are outside 0..%3")
                            .arg(ps.startPoint)
                            .arg(ps.endPoint)
                            .arg(n - 1));
            }
        }
        // The list is flat, with LanguageCount texts for each entry of richPrims: 3 entries need
        // 15 texts. Another length would shift texts onto the wrong entry or language.
        if (c.richPrimsLoc.size() != LanguageCount * c.richPrims.size())
            add(file, QStringLiteral("richPrimsLoc"),
                QStringLiteral("has %1 texts, expected 5 × %2")
                    .arg(c.richPrimsLoc.size())
                    .arg(c.richPrims.size()));
        // Compares lengths alone and applies to partial content too. Whether the keyword begins
        // with the romaji is one of the course rules below.
        if (!c.keyword.isEmpty() && c.keyword.size() < c.romaji.size())
            add(file, QStringLiteral("keyword"),
                QStringLiteral("is shorter than its romaji '%1'").arg(c.romaji));
        for (const PrimitiveData* p : c.primitives)
            if (!p->id.isEmpty() &&
                !Assets::exists(QStringLiteral("Sprites/") + p->id, QStringLiteral(".svg")))
                add(p->assetPath + QStringLiteral(".json"), QStringLiteral("id"),
                    QStringLiteral("no icon Sprites/%1.svg").arg(p->id));

        // Everything from here to the end of the loop is for a full course. usedPrims is filled in
        // this part, which is enough because it is read under the same option.
        if (!options.courseRules)
            continue;
        // Case is ignored, so a keyword with a capital still matches a romaji in lower case.
        if (!c.keyword.isEmpty() && !c.keyword.startsWith(c.romaji, Qt::CaseInsensitive))
            add(file, QStringLiteral("keyword"),
                QStringLiteral("'%1' does not start with its romaji '%2'")
                    .arg(c.keyword, c.romaji));
        for (int L = 0; L < LanguageCount; ++L) {
            // value() gives an empty text when the list is too short, so a missing language is
            // passed over here instead of being read out of range. Unlike the keyword test above,
            // the search below heeds case.
            const QString alt = c.altromajiLoc.value(L);
            if (!alt.isEmpty() && !c.keywordLoc.value(L).contains(alt))
                add(file, QStringLiteral("altromajiLoc[%1]").arg(L),
                    QStringLiteral("'%1' does not occur in keywordLoc[%1]").arg(alt).arg(L));
        }
        // A romanisation names one character of its script: hiragana "a", katakana "a" and
        // Hangul "a" are three characters, but two hiragana "a" would share a clip and a name.
        const QString romajiKey = kanaSetName(c.kanaSet) + QLatin1Char('/') + c.romaji;
        if (romajis.contains(romajiKey))
            add(file, QStringLiteral("romaji"),
                QStringLiteral("'%1' is also the romaji of %2").arg(c.romaji, romajis[romajiKey]));
        else
            romajis.insert(romajiKey, file);
        const QString clip = speechClipPath(c.kanaSet, c.romaji);
        // An empty romaji is already reported and would make a path that names no clip, so it is
        // not looked up.
        if (!c.romaji.isEmpty() && audioClipExtension(clip).isEmpty())
            add(file, QStringLiteral("romaji"), QStringLiteral("no speech clip %1.opus").arg(clip));
        // newPrims has to be a subset of primitives; the comparison is by pointer, as for the
        // characters.
        for (const PrimitiveData* p : c.newPrims)
            if (!c.primitives.contains(p))
                add(file, QStringLiteral("newPrims"),
                    QStringLiteral("%1 is not among the character's primitives").arg(p->assetPath));
        // A primitive without an id passed the icon check above, since there was no name to look
        // for. For kana that is a problem in itself.
        if (c.kanaSet != KanaSet::Hangul) {
            for (const PrimitiveData* p : c.primitives)
                if (p->id.isEmpty())
                    add(p->assetPath + QStringLiteral(".json"), QStringLiteral("id"),
                        QStringLiteral("is empty, so %1 has no picture of it").arg(file));
        }
        for (const PrimitiveData* p : c.primitives)
            usedPrims.insert(p);
        // Takes the name up to a quote, a space or the closing bracket, with the opening quote
        // optional: name="bar" and name=bar both give bar. Being static, the expression is
        // compiled once for all characters.
        static const QRegularExpression spriteRe(QStringLiteral("<sprite name=\"?([^\" >]+)"));
        for (const QString& t : richTexts(c)) {
            auto it = spriteRe.globalMatch(t);
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                if (!Assets::exists(QStringLiteral("Sprites/") + name, QStringLiteral(".svg")))
                    add(file, QStringLiteral("rich text"),
                        QStringLiteral("names sprite '%1', which has no Sprites/%1.svg").arg(name));
            }
        }
    }

    for (const Variant& v : variants) {
        const QString file = v.path + QStringLiteral(".json");
        if (v.letterName.isEmpty()) {
            // Gathers the accepted names, cut to their last path part, so the message can show an
            // author what the file may be called.
            QStringList known;
            for (const hangul::VariantOf& k : hangul::variantNames())
                known << QString::fromStdString(k.name).section(QLatin1Char('/'), -1);
            add(file, {},
                QStringLiteral("names no letter's place in a block, so no block uses it (the "
                               "variants are %1)")
                    .arg(known.join(QStringLiteral(", "))));
            continue;
        }
        const QString letterFile = hangulPatterns + v.letterName + QStringLiteral(".json");
        if (!v.letter) {
            add(file, {}, QStringLiteral("is a variant of %1, which is missing").arg(letterFile));
            continue;
        }
        // mine is the variant's strokes and plain those of the letter as written alone.
        const auto& mine = v.pattern->strokes;
        const auto& plain = v.letter->strokes;
        // The comparison below pairs strokes by index, so it needs equal counts; with a stroke too
        // many or too few each pair after it would be off.
        if (mine.size() != plain.size()) {
            add(file, QStringLiteral("strokes"),
                QStringLiteral("has %1 strokes; its letter (%2) is written in %3")
                    .arg(mine.size())
                    .arg(letterFile)
                    .arg(plain.size()));
            continue;
        }
        // Strokes can have different numbers of points, so both sides are resampled to this many
        // before they are compared. It has to be at least 2 for evenlyAlong().
        constexpr int Along = 16;
        std::vector<std::vector<QPointF>> a, b;
        for (size_t i = 0; i < mine.size(); ++i) {
            a.push_back(evenlyAlong(mine[i], Along));
            b.push_back(evenlyAlong(plain[i], Along));
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].size() < 2 || b[i].size() < 2)
                continue; // a stroke of fewer than two points is reported as such
            // Starts from the stroke's own index, and another must be closer by more than 1e-9 to
            // replace it, so a tie keeps the stroke where it is. If strokes 0 and 1 of the variant
            // are swapped, stroke 0 finds the letter's stroke 1 nearest and is reported.
            size_t nearest = i;
            for (size_t j = 0; j < b.size(); ++j)
                if (b[j].size() >= 2 &&
                    strokeDistance(a[i], b[j]) < strokeDistance(a[i], b[nearest]) - 1e-9)
                    nearest = j;
            // Direction is judged only for a stroke in its right place; compared with the wrong
            // stroke it would say nothing of use.
            const QString field = QStringLiteral("strokes[%1]").arg(i);
            if (nearest != i)
                add(file, field,
                    QStringLiteral("lies where strokes[%1] of its letter (%2) is: a variant keeps "
                                   "its letter's stroke order")
                        .arg(nearest)
                        .arg(letterFile));
            else if (!runsTheSameWay(a[i], b[i]))
                add(file, field,
                    QStringLiteral("runs another way than strokes[%1] of its letter (%2)")
                        .arg(i)
                        .arg(letterFile));
        }
    }

    // Brings together the kana patterns, the variants and the patterns that characters draw.
    // Keying by path means that a pattern shared by several of them is tested once.
    std::map<QString, const StrokePattern*> everyPattern = kanaPatterns;
    for (const Variant& v : variants)
        everyPattern[v.pattern->assetPath] = v.pattern;
    for (const auto& [path, cp] : store.characters())
        if (cp->gesturePattern)
            everyPattern[cp->gesturePattern->assetPath] = cp->gesturePattern;
    for (const auto& [path, sp] : everyPattern)
        for (size_t i = 0; i < sp->strokes.size(); ++i) {
            const auto& pts = sp->strokes[i].points;
            const auto out = std::find_if(pts.begin(), pts.end(), [](const StrokePoint& p) {
                // Written as the negation of "inside" so that a coordinate that is not a number,
                // for which every comparison is false, counts as outside too. The edges 0 and 1
                // are inside.
                return !(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
            });
            // Reports the first such point of each stroke, so a stroke drawn in another scale
            // gives one problem and not one per point.
            if (out != pts.end())
                add(path + QStringLiteral(".json"),
                    QStringLiteral("strokes[%1].points[%2]").arg(i).arg(out - pts.begin()),
                    QStringLiteral("(%1, %2) is outside the unit square 0..1")
                        .arg(writtenValue(out->x))
                        .arg(writtenValue(out->y)));
        }
    // Unlike the comparison with the letter's own count, this covers patterns that no character
    // uses and also catches one without strokes.
    for (const auto& [path, sp] : kanaPatterns) {
        const int n = int(sp->strokes.size());
        if (n < 1 || n > MaxKanaStrokes)
            add(path + QStringLiteral(".json"), QStringLiteral("strokes"),
                QStringLiteral("has %1 strokes; a kana has 1 to %2").arg(n).arg(MaxKanaStrokes));
    }

    if (options.courseRules) {
        // A primitive no character is built from is never shown, nor is its picture.
        for (const auto& [path, p] : store.primitives())
            if (!usedPrims.contains(p.get()))
                add(path + QStringLiteral(".json"), {},
                    QStringLiteral("no character is built from this primitive"));
        // Every modern letter exactly once in the Hangul course.
        QHash<QString, int> seen;
        // Counts by letter and not by record, so two records for the same letter are seen as one
        // letter taught twice.
        for (const LessonData* l : all[2])
            for (const CharacterData* c : l->characters)
                seen[c->kana] += 1;
        // Each of these letters is one UTF-16 unit, so going through the string by QChar gives
        // whole letters. A letter missing from the lessons has the count 0.
        for (const QChar ch : kHangulLetters) {
            const int n = seen.value(QString(ch));
            if (n != 1)
                add(QStringLiteral("Lessons/Hangul"), QStringLiteral("characters"),
                    QStringLiteral("the letter %1 is taught %2 times, expected once")
                        .arg(ch)
                        .arg(n));
        }
        // The other direction: what is taught but is not among the 40 letters. An empty kana is
        // not caught here, since contains() is true for an empty text; it has its own problem
        // above.
        for (auto it = seen.begin(); it != seen.end(); ++it)
            if (!kHangulLetters.contains(it.key()))
                add(QStringLiteral("Lessons/Hangul"), QStringLiteral("characters"),
                    QStringLiteral("'%1' is not a modern Hangul letter").arg(it.key()));
        // Each lesson from the first consonants on ends with a stage of words to write.
        const std::vector<LessonWords> words = wordsByLesson(all[2]);
        // Lessons before FirstWordsLesson are exempt. The message bends with the count: "1 example
        // word becomes", "2 example words become". The words found are listed in brackets when
        // there are some, to show what is there to build on.
        for (size_t li = FirstWordsLesson; li < words.size(); ++li)
            if (words[li].words.size() < LeastLessonWords)
                add(words[li].lesson + QStringLiteral(".json"), QStringLiteral("characters"),
                    QStringLiteral("%1 example word%2 become%3 writable in this lesson%4; its "
                                   "Words stage needs %5")
                        .arg(words[li].words.size())
                        .arg(words[li].words.size() == 1 ? "" : "s")
                        .arg(words[li].words.size() == 1 ? "s" : "")
                        .arg(words[li].words.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" (%1)").arg(words[li].words.join(u' ')))
                        .arg(LeastLessonWords));
        if (table) {
            // Maps each tag to its row. When a tag occurs twice the later row wins here, and the
            // repeat is reported at the end.
            QHash<QString, int> row;
            for (qsizetype r = 0; r < table->tags.size(); ++r)
                row.insert(table->tags[r], int(r));
            const QString tsv = QStringLiteral("Localisation/TextStrings.tsv");
            for (const QString& tag : requiredTags()) {
                if (!row.contains(tag)) {
                    add(tsv, tag, QStringLiteral("the tag is missing"));
                    continue;
                }
                // The same row number is used in all the columns, so the table's five text columns
                // must be as long as its tags.
                const int r = row[tag];
                // The order gives the language index in the message below: 0 English, 1 Italian, 2
                // Brazilian Portuguese, 3 French, 4 Spanish.
                const QStringList texts{table->engb[r], table->itit[r], table->ptbr[r],
                                        table->frfr[r], table->eses[r]};
                for (int L = 0; L < LanguageCount; ++L)
                    if (texts[L].isEmpty())
                        add(tsv, tag, QStringLiteral("has no text in language %1").arg(L));
            }
        }
        // Takes the table and the questions as they are, which includes an empty optional or a
        // null pointer when they were not loaded.
        for (ContentProblem& p : TranslationCheck::check(store, table, faq))
            out.push_back(std::move(p));
    }
    // Applies to partial content too. Each further row with a known tag is reported, so a tag on
    // three rows gives two problems.
    if (table) {
        QSet<QString> tags;
        for (qsizetype r = 0; r < table->tags.size(); ++r) {
            if (tags.contains(table->tags[r]))
                add(QStringLiteral("Localisation/TextStrings.tsv"), table->tags[r],
                    QStringLiteral("the tag appears more than once"));
            tags.insert(table->tags[r]);
        }
    }
    return out;
}

// Gives one entry for each Hangul lesson in course order, with an empty list where no word becomes
// writable. It runs no checks, so it can be called on content that check() would complain about.
std::vector<ContentChecker::LessonWords> ContentChecker::writableWords(const QString& dir) {
    Assets::setRoot(dir);
    ContentStore store;
    return wordsByLesson(store.loadLessons(QStringLiteral("Lessons/Hangul")));
}

namespace {
QJsonArray toJson(const QStringList& l) {
    return QJsonArray::fromStringList(l);
}
QJsonArray colorJson(const QColor& c) {
    // Red, green, blue and alpha, each from 0 to 1.
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

QJsonObject patternJson(const StrokePattern& p) {
    QJsonArray strokes;
    for (const StrokeLine& s : p.strokes) {
        QJsonArray pts;
        // writtenValue() keeps the decimals that the course file has; a plain conversion from
        // float would fill the dump with digits nobody wrote.
        for (const StrokePoint& pt : s.points)
            pts.append(QJsonArray{writtenValue(pt.x), writtenValue(pt.y)});
        strokes.append(QJsonObject{{"points", pts}, {"closedLine", s.closedLine}});
    }
    return {{"asset", p.assetPath},
            {"id", QString::fromStdString(p.id)},
            {"strokes", strokes},
            {"useLinesOrder", p.useLinesOrder},
            {"useLinesDirections", p.useLinesDirections}};
}

// Writes a chosen set of fields, not the whole record: lessonIndex, characterIndex and the plain
// story texts, for example, are left out. A field added to CharacterData appears in the dump once
// it is added here as well.
QJsonObject characterJson(const CharacterData& c) {
    QJsonObject o{{"asset", c.assetPath},
                  {"kana", c.kana},
                  {"romaji", c.romaji},
                  {"romaja", c.romaja},
                  {"partOfSpeech", int(c.partOfSpeech)},
                  {"kanaSet", int(c.kanaSet)},
                  {"keyword", c.keyword},
                  {"keywordLoc", toJson(c.keywordLoc)},
                  {"richKeywordLoc", toJson(c.richKeywordLoc)},
                  {"keywordTextLoc", toJson(c.keywordTextLoc)},
                  {"altromajiLoc", toJson(c.altromajiLoc)},
                  {"richStory", c.richStory},
                  {"richStoryLoc", toJson(c.richStoryLoc)},
                  {"richPronunciationLoc", toJson(c.richPronunciationLoc)},
                  {"richPrimText", c.richPrimText},
                  {"richPrimTextLoc", toJson(c.richPrimTextLoc)},
                  {"richPrims", toJson(c.richPrims)},
                  {"richPrimsLoc", toJson(c.richPrimsLoc)}};
    QJsonArray examples;
    // All four examples are written, the empty ones too, so the position in the array gives the
    // example's number. One without a clip gets an empty text in its place.
    for (const SpokenExample& e : c.spokenExamples)
        examples.append(
            QJsonObject{{"hangul", e.hangul},
                        {"romaja", e.romaja},
                        {"meaningLoc", toJson(e.meaningLoc)},
                        {"audioClip", e.audioClip ? e.audioClip->assetPath : QString()}});
    o.insert("spokenExamples", examples);
    QJsonArray adv;
    // The bound has to match the size of the two advanced arrays, whose entries pair up by index
    // as heading and body.
    for (size_t k = 0; k < 5; ++k)
        adv.append(QJsonObject{{"headLoc", toJson(c.advancedHeadLoc[k])},
                               {"bodyLoc", toJson(c.advancedBodyLoc[k])}});
    o.insert("advanced", adv);
    // A primitive names its debut character by asset path alone. Writing that character out in
    // full could lead back to this primitive and never end.
    auto prims = [](const QList<const PrimitiveData*>& l) {
        QJsonArray a;
        for (const PrimitiveData* p : l)
            a.append(QJsonObject{{"asset", p->assetPath},
                                 {"id", p->id},
                                 {"color", colorJson(p->color)},
                                 {"showInStory", p->showInStory},
                                 {"isReversed", p->isReversed},
                                 {"debutChar", p->debutChar ? p->debutChar->assetPath : QString()},
                                 {"nameLoc", toJson(p->nameLoc)}});
        return a;
    };
    o.insert("primitives", prims(c.primitives));
    o.insert("newPrims", prims(c.newPrims));
    QJsonArray ps;
    for (const PrimStroke& s : c.primStrokes)
        ps.append(QJsonObject{{"color", colorJson(s.color)},
                              {"strokeIndex", s.strokeIndex},
                              {"startPoint", s.startPoint},
                              {"endPoint", s.endPoint}});
    o.insert("primStrokes", ps);
    // A character without a pattern gets an explicit null, so the key is present for every
    // character.
    o.insert("gesturePattern",
             c.gesturePattern ? QJsonValue(patternJson(*c.gesturePattern)) : QJsonValue());
    return o;
}
} // namespace

// Holds what the lessons reach: a character that no lesson teaches is not in it. Problems are not
// listed either, apart from each lesson's loadError.
QJsonDocument ContentChecker::dump(const QString& dir) {
    Assets::setRoot(dir);
    ContentStore store;
    QJsonObject scripts;
    // The keys of the result, in the order of kScriptFolders.
    const char* names[] = {"Hiragana", "Katakana", "Hangul"};
    for (int s = 0; s < 3; ++s) {
        QJsonArray lessons;
        for (const LessonData* l : store.loadLessons(QString::fromLatin1(kScriptFolders[s]))) {
            QJsonArray chars;
            for (const CharacterData* c : l->characters)
                chars.append(characterJson(*c));
            // An unavailable lesson is written as well, with no characters and its reason, so the
            // position in the array remains the lesson index.
            lessons.append(QJsonObject{{"asset", l->assetPath},
                                       {"available", l->available},
                                       {"loadError", l->loadError},
                                       {"introLoc", toJson(l->introLoc)},
                                       {"outroLoc", toJson(l->outroLoc)},
                                       {"characters", chars}});
        }
        scripts.insert(QLatin1String(names[s]), lessons);
    }
    return QJsonDocument(QJsonObject{{"scripts", scripts}});
}

} // namespace sseugi
