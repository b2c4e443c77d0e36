#pragma once

#include "drawing/recogniser/StrokeRecords.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sseugi {

enum class KanaSet { Hiragana = 0, Katakana = 1, Hangul = 2 };
enum class PartOfSpeech { Vowel = 0, CompositeVowel = 1, Consonant = 2, DoubleConsonant = 3 };
enum class AppPhase {
    AppIntro = 0,
    LessonIntro = 1,
    Lesson = 2,
    LessonOutro = 3,
    BonusLesson = 7,
    AppOutro = 8
};

QString kanaSetName(KanaSet k);
// The asset path of the clip that speaks a character of the script with this romaji. A kana and a
// Hangul letter can share a romanisation ("a", "n", "wo") but not a sound, so the kana clips live
// in their own folder, Audio/Speech/Kana, one per romaji for hiragana and katakana alike.
QString speechClipPath(KanaSet script, const QString& romaji);
QString partOfSpeechName(PartOfSpeech p);

constexpr int LanguageCount = 5;
using LocText = QStringList; // always LanguageCount texts, in language-index order

// The course's strokes are the recogniser's own records from the moment they are read (points in
// the unit square, y up, single precision): the judges, the block composer, the checker and the
// tools all work on them as they are.
using StrokePoint = recogniser::Point;
using StrokeLine = recogniser::StrokeLine;

// A pattern of the course: the recogniser's record, and the asset it was read from. A judge takes
// it as the recogniser::StrokePattern it is.
struct StrokePattern : recogniser::StrokePattern {
    QString assetPath;
};

// A coordinate as the course wrote it: the shortest decimal that reads back as the same float
// (0.12f is 0.12, not 0.11999999731779099). Text, JSON and Qt's drawing see the course's own
// numbers, so a diagram lies exactly where the course puts it.
double writtenValue(float v);
// Where Qt draws a stroke (diagrams, guides, thumbnails, arrows): its points as Qt's, at the
// course's own coordinates. The judges never need this: they take the records as they are.
inline QPointF toQPointF(StrokePoint p) {
    return {writtenValue(p.x), writtenValue(p.y)};
}
QList<QPointF> toQPoints(const StrokeLine& stroke);

struct AudioClip {
    QString assetPath; // e.g. "Audio/Examples/g_1"
    QString name;      // the file's base name
};

// The extension of a clip's file, empty when there is none: the course ships Ogg Opus (".opus"),
// and a 16-bit WAV recording (".wav") that an author drops in plays as well; Opus is looked for
// first.
QString audioClipExtension(const QString& assetPath);

struct CharacterData;

struct PrimitiveData {
    QString assetPath;
    QString id;
    QString englishName;
    QColor color;
    bool showInStory = false;
    int sheetIndex = 0;
    const CharacterData* debutChar = nullptr;
    bool isReversed = false;
    LocText nameLoc;
    // The name for more than one ("bars"): with nameLoc, the glossary every text naming the shape
    // follows.
    LocText pluralLoc;
    LocText nameAltsLoc;
};

struct PrimStroke {
    QColor color;
    int strokeIndex = 0;
    int startPoint = 0;
    int endPoint = 0;
};

struct SpokenExample {
    QString hangul;
    QString romaja;
    LocText meaningLoc;
    const AudioClip* audioClip = nullptr;
};

struct CharacterData {
    QString assetPath;
    QString romaja;
    PartOfSpeech partOfSpeech = PartOfSpeech::Vowel;
    LocText richKeywordLoc;
    LocText richPronunciationLoc;
    QString pronunciation;
    std::array<SpokenExample, 4> spokenExamples; // spokenExample1_… to spokenExample4_…
    std::array<LocText, 5> advancedHeadLoc;      // advanced1_HeadLoc … advanced5_HeadLoc
    std::array<LocText, 5> advancedBodyLoc;
    QString romaji;
    QString kana;
    QString keyword;
    int lessonIndex = 0;
    int characterIndex = 0;
    KanaSet kanaSet = KanaSet::Hiragana;
    QString primText;
    QString story;
    QString richPrimText;
    QString richStory;
    QStringList richPrims;
    QString keywordText;
    const StrokePattern* gesturePattern = nullptr;
    QStringList primPoints;
    QList<const PrimitiveData*> primitives;
    QList<const PrimitiveData*> newPrims;
    QList<PrimStroke> primStrokes;
    LocText keywordLoc;
    LocText storyLoc;
    LocText primTextLoc;
    LocText keywordTextLoc;
    LocText richPrimTextLoc;
    LocText richStoryLoc;
    LocText altromajiLoc;
    QStringList richPrimsLoc;

    // The name shown for the character: romaja for Hangul, romaji for the kana.
    QString displayName() const { return kanaSet == KanaSet::Hangul ? romaja : romaji; }
};

struct LessonData {
    QString assetPath;
    // False when the lesson's file, or a character it teaches, could not be loaded: the lesson
    // keeps its place in the course (so saved lesson indices still name the same lessons) but has
    // no characters, and loadError says why in one line.
    bool available = true;
    QString loadError;
    QList<const CharacterData*> characters;
    QString intro;
    QString outro;
    LocText introLoc;
    LocText outroLoc;
};

// The questions learners ask and their answers (rich text), shown in the app's help screen:
// content/Faq/Faq.json, one {"questionLoc": [5], "answerLoc": [5]} per question, in the order
// shown.
struct FaqEntry {
    LocText questionLoc;
    LocText answerLoc;
};
struct FaqData {
    QString assetPath;
    QList<FaqEntry> entries;
};
inline const QString FaqAssetPath = QStringLiteral("Faq/Faq");

struct LocalisationData {
    QStringList tags, engb, itit, ptbr, frfr, eses;
};

// One problem found while loading content: the file, the field and what is wrong.
struct ContentProblem {
    QString file;
    QString field;
    QString message;
    QString toString() const;
};

// Loads content records by asset path, keeping one object per asset so references compare by
// identity. A record that cannot be loaded is reported and left out; loading goes on. A lesson is
// never left out: one that cannot be loaded keeps its place, unavailable (LessonData::available).
class ContentStore {
public:
    // Gives the bytes of an asset file, or nullopt with the reason it cannot be read.
    using FileReader = std::function<std::optional<QByteArray>(
        const QString& assetPath, const QString& extension, QString* error)>;

    // Reads the asset files through reader; by default Assets::readFile (regular files of at
    // most Assets::MaxFileBytes under the asset root).
    explicit ContentStore(FileReader reader = {});
    ~ContentStore();
    ContentStore(const ContentStore&) = delete;
    ContentStore& operator=(const ContentStore&) = delete;

    // Every lesson under the folder, in asset name order, one for each entry named *.json: one
    // that cannot be read, has no characters, or teaches a character that cannot be loaded or has
    // no stroke pattern is unavailable, so the lessons after it keep their indices.
    QList<const LessonData*> loadLessons(const QString& folder);
    // The lesson at this path; never null (unavailable when it cannot be loaded).
    const LessonData* lesson(const QString& path);
    const CharacterData* character(const QString& path);
    const PrimitiveData* primitive(const QString& path);
    const StrokePattern* pattern(const QString& path);
    const AudioClip* clip(const QString& path);
    // The questions and answers at this path; null (reported) when the file cannot be read.
    const FaqData* faq(const QString& path);
    // The interface text table from its TSV file; nullopt when there is none.
    std::optional<LocalisationData> loadLocalisation(const QString& path);

    const std::vector<ContentProblem>& problems() const { return m_problems; }
    // Every loaded character, primitive and pattern, by asset path.
    const std::map<QString, std::unique_ptr<CharacterData>>& characters() const { return m_chars; }
    const std::map<QString, std::unique_ptr<PrimitiveData>>& primitives() const { return m_prims; }
    // Every lesson asked for so far, by asset path.
    const std::map<QString, std::unique_ptr<LessonData>>& lessons() const { return m_lessons; }

private:
    void problem(const QString& file, const QString& field, const QString& message,
                 bool log = true);
    // The record's JSON object; nullopt (with *failure set) when its file cannot be read, is not
    // a JSON object, or holds another type of record.
    std::optional<QJsonObject> readRecord(const QString& path, const char* type,
                                          ContentProblem* failure);
    // Why the record at path could not be loaded, as one line naming its file.
    QString failureOf(const QString& path) const;
    void makeUnavailable(LessonData* lesson, const QString& reason);

    FileReader m_reader;
    std::map<QString, std::unique_ptr<LessonData>> m_lessons;
    std::map<QString, std::unique_ptr<CharacterData>> m_chars;
    std::map<QString, std::unique_ptr<PrimitiveData>> m_prims;
    std::map<QString, std::unique_ptr<StrokePattern>> m_patterns;
    std::map<QString, std::unique_ptr<AudioClip>> m_clips;
    std::map<QString, std::unique_ptr<FaqData>> m_faqs;
    std::map<QString, ContentProblem> m_failed; // asset paths that could not be loaded, and why
    std::map<QString, QString> m_noPattern;     // characters without a stroke pattern, and why
    std::vector<ContentProblem> m_problems;
    friend class RecordReader;
};

} // namespace sseugi
