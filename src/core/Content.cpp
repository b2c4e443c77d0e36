/*
 * Turns the course's JSON records and its tab-separated text table into typed data held by
 * ContentStore. A lesson pulls in its characters, and a character pulls in its stroke pattern,
 * primitives and audio clips; each record is built on first request, cached by asset path and
 * owned by the store, which hands out const pointers to it. RecordReader converts fields one at a
 * time and sends what it finds wrong to ContentStore::problem, leaving a usable default behind, so
 * a bad field rarely stops a load. What does stop one is a file that cannot be read or has the
 * wrong type, and a lesson missing a character or a character's pattern becomes unavailable as a
 * whole.
 */
#include "core/Content.h"

#include "platform/Assets.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace sseugi {

// Hangul clips sit directly in the speech folder and the two kana scripts share a subfolder: "ga"
// gives Audio/Speech/ga for Hangul and Audio/Speech/Kana/ga for Hiragana or Katakana. The result
// has no extension, which is the form clip() and audioClipExtension() take.
QString speechClipPath(KanaSet script, const QString& romaji) {
    return (script == KanaSet::Hangul ? QStringLiteral("Audio/Speech/")
                                      : QStringLiteral("Audio/Speech/Kana/")) +
           romaji;
}

QString kanaSetName(KanaSet k) {
    switch (k) {
    case KanaSet::Hiragana:
        return QStringLiteral("Hiragana");
    case KanaSet::Katakana:
        return QStringLiteral("Katakana");
    case KanaSet::Hangul:
        return QStringLiteral("Hangul");
    }
    // Reached when the value matches no enumerator, as after a cast from a plain number:
    // KanaSet(7) gives "7". With no default case in the switch, a compiler can warn when a new
    // enumerator is left out.
    return QString::number(int(k));
}

QString partOfSpeechName(PartOfSpeech p) {
    switch (p) {
    case PartOfSpeech::Vowel:
        return QStringLiteral("Vowel");
    case PartOfSpeech::CompositeVowel:
        return QStringLiteral("CompositeVowel");
    case PartOfSpeech::Consonant:
        return QStringLiteral("Consonant");
    case PartOfSpeech::DoubleConsonant:
        return QStringLiteral("DoubleConsonant");
    }
    return QString::number(int(p));
}

// Without a field the text is "path.json: message"; with one it is "path.json: strokes[2].points:
// message". An empty field therefore means the problem concerns the file as a whole.
QString ContentProblem::toString() const {
    return field.isEmpty() ? file + QStringLiteral(": ") + message
                           : file + QStringLiteral(": ") + field + QStringLiteral(": ") + message;
}

namespace {
// A number as a content author wrote it: whole numbers in full while they are short, anything else
// in its shortest exact form (1.5, 1e+39).
QString numberText(double d) {
    // The 'f' format with no decimals prints 3000000000 in full where the short 'g' form could
    // switch to an exponent. The bound is strict, so 1e18 itself already takes the exponent form.
    // The finite test comes first because infinity equals its own truncation.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e18)
        return QString::number(d, 'f', 0);
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
} // namespace

// Reads the fields of one record, reporting each field that has the wrong type. Every number is
// checked against its field before it is converted: a JSON number is a double, and turning one
// that does not fit into an int or a float is undefined.
class RecordReader {
public:
    // The extension is added here, so path is the asset path without it. For an object nested in a
    // record the caller passes the same path and a prefix ending in a dot, such as "strokes[3].",
    // so that reports name the outer file and the full place within it.
    RecordReader(ContentStore& store, const QString& path, const QJsonObject& obj,
                 const QString& prefix = {})
        : m_store(store), m_file(path + QStringLiteral(".json")), m_prefix(prefix), m_obj(obj) {}

    // Problems of a lesson's own fields are logged by the lesson once it knows whether it can be
    // taught, so that an unavailable lesson gets its one line.
    void setLogging(bool log) { m_log = log; }

    // With logging off the problem is still stored in the store's list; just the log line is held
    // back.
    void report(const QString& field, const QString& msg) {
        m_store.problem(m_file, m_prefix + field, msg, m_log);
    }

    QString str(const char* field) {
        const QJsonValue v = raw(field);
        // An explicit null counts as an absent string and is not reported. The other typed readers
        // accept just a missing field as absent and report null as a wrong type.
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isString())
            report(QLatin1String(field), QStringLiteral("must be a string"));
        // toString() gives an empty string for a value of another type, so a reported field reads
        // as empty.
        return v.toString();
    }
    bool boolean(const char* field, bool def) {
        const QJsonValue v = raw(field);
        if (v.isUndefined())
            return def;
        if (!v.isBool()) {
            report(QLatin1String(field), QStringLiteral("must be true or false"));
            return def;
        }
        return v.toBool();
    }
    // nullopt when the field is absent or (reported) not a whole number in the 32-bit range.
    std::optional<int> whole(const char* field) {
        const QJsonValue v = raw(field);
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isDouble()) {
            report(QLatin1String(field), QStringLiteral("must be a whole number"));
            return std::nullopt;
        }
        const double d = v.toDouble();
        // Fractions are rejected, not rounded: 2.5 is reported and yields nullopt. A whole value
        // of any size passes this test, 1e39 included, which is why the range test has to follow
        // before the cast.
        if (d != std::trunc(d)) {
            report(QLatin1String(field),
                   QStringLiteral("must be a whole number, not %1").arg(numberText(d)));
            return std::nullopt;
        }
        // Both limits of a 32-bit int are exact as doubles, so the comparison has no rounding at
        // the edges: 2147483647 is accepted and 2147483648 is reported.
        if (d < double(std::numeric_limits<int>::min()) ||
            d > double(std::numeric_limits<int>::max())) {
            report(
                QLatin1String(field),
                QStringLiteral("%1 is outside the range of a 32-bit integer").arg(numberText(d)));
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    // An absent field and a wrong one both end as def; a caller that has to tell a value from its
    // absence uses whole() instead.
    int integer(const char* field, int def = 0) { return whole(field).value_or(def); }
    // One of the count values of an enumeration, 0 when absent or out of range.
    int choice(const char* field, int count) {
        const std::optional<int> n = whole(field);
        if (!n)
            return 0;
        // With a count of 4 the valid values are 0 to 3, and 4 is reported as "must be 0..3, not
        // 4". Callers cast the result straight to an enumeration, so it has to stay within the
        // enumerators, and 0 has to be one of them.
        if (*n < 0 || *n >= count) {
            report(QLatin1String(field),
                   QStringLiteral("must be 0..%1, not %2").arg(count - 1).arg(*n));
            return 0;
        }
        return *n;
    }
    QStringList strings(const char* field) {
        QStringList out;
        const QJsonValue v = raw(field);
        if (v.isUndefined())
            return out;
        if (!v.isArray()) {
            report(QLatin1String(field), QStringLiteral("must be a list of strings"));
            return out;
        }
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString())
                report(QLatin1String(field), QStringLiteral("must hold only strings"));
            // An element that is not a string is reported but still added, as an empty string, so
            // the later elements keep their positions. loc() depends on this, since a text's
            // position is its language.
            out << e.toString();
        }
        return out;
    }
    LocText loc(const QString& field) {
        const QByteArray f = field.toLatin1();
        const QJsonValue v = m_obj.value(field);
        // A missing text is not a problem. It yields one empty entry per language, so callers can
        // index the result by language without checking its size.
        if (v.isUndefined())
            return LocText(LanguageCount);
        QStringList s = strings(f.constData());
        if (s.size() != LanguageCount)
            report(field, QStringLiteral("must hold exactly %1 texts, has %2")
                              .arg(LanguageCount)
                              .arg(s.size()));
        // Always exactly one text per language, as LocText promises: missing ones empty, extra
        // ones (reported above) dropped.
        s.resize(LanguageCount);
        return s;
    }
    QColor color(const char* field) {
        const QJsonValue v = raw(field);
        // An absent colour is fully transparent, while a malformed one, below, is opaque black and
        // so stays visible.
        if (v.isUndefined())
            return QColor::fromRgbF(0, 0, 0, 0);
        const QJsonArray a = v.toArray();
        if (!v.isArray() || (a.size() != 4 && a.size() != 3)) {
            report(QLatin1String(field), QStringLiteral("must be [r, g, b, a] with values 0..1"));
            return QColor::fromRgbF(0, 0, 0, 1);
        }
        // These defaults stand for channels that are not given: three numbers leave alpha at 1,
        // and a channel that is not a number keeps 0, or 1 for alpha. The size check above keeps
        // the index below 4.
        float c[4] = {0, 0, 0, 1};
        for (int i = 0; i < a.size(); ++i) {
            // The -1 default makes a value that is not a number fail the range test. A number
            // outside the range is reported and then clamped, so [1.5, 0, 0] is read as opaque
            // red.
            const double d = a[i].toDouble(-1);
            if (!a[i].isDouble() || !(d >= 0 && d <= 1))
                report(QLatin1String(field),
                       QStringLiteral("channel %1 must be a number 0..1").arg(i));
            if (a[i].isDouble()) // parsed JSON numbers are finite
                c[i] = float(std::clamp(d, 0.0, 1.0));
        }
        return QColor::fromRgbF(c[0], c[1], c[2], c[3]);
    }
    // A point of a stroke: two numbers that fit a single-precision float, as the recogniser
    // holds them. nullopt (reported) otherwise.
    std::optional<StrokePoint> point(const QJsonValue& v, const QString& field) {
        const QJsonArray xy = v.toArray();
        if (!v.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()) {
            report(field, QStringLiteral("must be [x, y] with two numbers"));
            return std::nullopt;
        }
        // Both coordinates are checked before giving up, so a point with two oversized values gets
        // two reports.
        bool fits = true;
        for (int i = 0; i < 2; ++i) {
            const double d = xy[i].toDouble();
            if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) {
                report(field,
                       QStringLiteral("%1 %2 is beyond the range of a single-precision float")
                           .arg(QLatin1Char(i == 0 ? 'x' : 'y'))
                           .arg(numberText(d)));
                fits = false;
            }
        }
        if (!fits)
            return std::nullopt;
        return StrokePoint{float(xy[0].toDouble()), float(xy[1].toDouble())};
    }
    // A path that is absent, of the wrong type or not accepted by Assets::isSafePath comes back
    // empty, so callers test for empty and need no check of their own. An absent path is not
    // reported here; a caller that requires one does that.
    QString ref(const char* field) {
        const QString p = str(field);
        if (!p.isEmpty() && !Assets::isSafePath(p))
            report(QLatin1String(field), QStringLiteral("'%1' is not a valid asset path").arg(p));
        return Assets::isSafePath(p) ? p : QString();
    }
    // Unlike strings(), this drops a rejected entry, so the result can be shorter than the written
    // list and its positions need not match those in the file.
    QStringList refs(const char* field) {
        QStringList out;
        for (const QString& p : strings(field)) {
            if (!Assets::isSafePath(p))
                report(QLatin1String(field),
                       QStringLiteral("'%1' is not a valid asset path").arg(p));
            else
                out << p;
        }
        return out;
    }
    // Returns an undefined value for an absent field, which is how the readers tell absence from
    // null or an empty list.
    QJsonValue raw(const char* field) const { return m_obj.value(QLatin1String(field)); }
    QString file() const { return m_file; }

private:
    // The reader keeps a reference and reports into the store while it works, so it must not
    // outlive the store; here readers are locals of the store's own loading methods.
    ContentStore& m_store;
    QString m_file;
    QString m_prefix; // of every reported field, for records nested in a record
    QJsonObject m_obj;
    bool m_log = true;
};

// A custom reader serves the JSON records and the text table. Listing a lesson folder and finding
// audio clips go to Assets directly, so a replaced reader does not affect those two.
ContentStore::ContentStore(FileReader reader) : m_reader(std::move(reader)) {
    if (!m_reader)
        m_reader = [](const QString& assetPath, const QString& extension, QString* error) {
            return Assets::readFile(assetPath, extension, error);
        };
}
ContentStore::~ContentStore() = default;

// Adds every problem to the list in the order found. lesson() relies on the list growing at its
// end: it remembers the size and later looks at what was added since.
void ContentStore::problem(const QString& file, const QString& field, const QString& message,
                           bool log) {
    ContentProblem p{file, field, message};
    if (log)
        qCWarning(lcApp).noquote() << "content:" << p.toString();
    m_problems.push_back(std::move(p));
}

// Reads a file, parses it and checks its "type" field, without reporting anything itself. On
// nullopt, failure says why, and the caller decides whether to log it and remember it. The file
// name in failure is set on success too, so a filled-in file name is no sign of an error.
std::optional<QJsonObject> ContentStore::readRecord(const QString& path, const char* type,
                                                    ContentProblem* failure) {
    *failure = {path + QStringLiteral(".json"), {}, {}};
    QString err;
    const auto bytes = m_reader(path, QStringLiteral(".json"), &err);
    std::optional<QJsonObject> obj;
    if (bytes)
        obj = Assets::parseJson(*bytes, &err);
    if (!obj) {
        failure->message = err;
        return std::nullopt;
    }
    if (obj->value(QLatin1String("type")).toString() != QLatin1String(type)) {
        failure->field = QStringLiteral("type");
        failure->message = QStringLiteral("must be \"%1\"").arg(QLatin1String(type));
        return std::nullopt;
    }
    return obj;
}

// Gives the reason stored when path first failed, so a lesson can name the cause deep in its
// references, such as a pattern's parse error. The general text covers a path with no stored
// failure.
QString ContentStore::failureOf(const QString& path) const {
    const auto it = m_failed.find(path);
    return it == m_failed.end() ? path + QStringLiteral(".json: could not be loaded")
                                : it->second.toString();
}

// The characters are cleared because the list may be partly filled, with indices that no longer
// match the file. The record itself stays in the cache, so the lesson keeps its place in
// loadLessons() and carries its reason in loadError.
void ContentStore::makeUnavailable(LessonData* l, const QString& reason) {
    l->available = false;
    l->loadError = reason;
    l->characters.clear();
    qCWarning(lcApp).noquote()
        << QStringLiteral("lesson unavailable: %1.json: %2").arg(l->assetPath, reason);
}

QList<const LessonData*> ContentStore::loadLessons(const QString& folder) {
    // Every entry keeps its place, readable or not: the position is the lesson index that the
    // learner's record keeps.
    QList<const LessonData*> out;
    for (const QString& path : Assets::listEntries(folder, QStringLiteral(".json")))
        out << lesson(path);
    return out;
}

const LessonData* ContentStore::lesson(const QString& path) {
    if (auto it = m_lessons.find(path); it != m_lessons.end())
        return it->second.get();
    auto rec = std::make_unique<LessonData>();
    LessonData* l = rec.get();
    // Cached before anything is read, so an unreadable lesson is also found here next time: it is
    // returned as unavailable without another read or log line.
    m_lessons[path] = std::move(rec);
    l->assetPath = path;
    l->introLoc = LocText(LanguageCount);
    l->outroLoc = LocText(LanguageCount);

    ContentProblem failure;
    const auto obj = readRecord(path, "LessonData", &failure);
    if (!obj) {
        // Stored without logging because makeUnavailable() writes the lesson's one line just
        // below.
        problem(failure.file, failure.field, failure.message, false);
        makeUnavailable(l, failure.field.isEmpty()
                               ? failure.message
                               : failure.field + QStringLiteral(": ") + failure.message);
        return l;
    }
    // Marks where this lesson's problems begin in the list. The characters loaded below add theirs
    // to the same list, so the closing loop also compares file names.
    const size_t firstProblem = m_problems.size();
    RecordReader r(*this, path, *obj);
    r.setLogging(false);
    // Why some listed character is missing from the list: then the character indices would
    // shift as the lesson indices would, so the lesson is not taught at all.
    QStringList failures;
    const QJsonValue cv = r.raw("characters");
    if (!cv.isUndefined() && !cv.isArray())
        r.report(QStringLiteral("characters"), QStringLiteral("must be a list of asset paths"));
    // A value that is not a list becomes an empty array here, so the lesson ends up with no
    // characters and fails the check for at least one.
    const QJsonArray ca = cv.toArray();
    for (qsizetype i = 0; i < ca.size(); ++i) {
        const QString cp = ca[i].toString();
        if (!ca[i].isString() || !Assets::isSafePath(cp)) {
            const QString what = QStringLiteral("entry %1 is not a valid asset path").arg(i + 1);
            r.report(QStringLiteral("characters"), what);
            failures << QStringLiteral("character ") + what;
            // The loop goes on after a failure, so loadError names every bad entry and not just
            // the first. Entries are counted from 1 in these messages: index 0 is "entry 1".
            continue;
        }
        const CharacterData* cd = character(cp);
        if (!cd) {
            r.report(QStringLiteral("characters"),
                     QStringLiteral("'%1' could not be loaded").arg(cp));
            failures << QStringLiteral("character %1 (%2) could not be loaded: %3")
                            .arg(i + 1)
                            .arg(cp, failureOf(cp));
            continue;
        }
        // The character was loaded but cannot be written without its strokes, so this alone makes
        // the lesson unavailable. Adding it to the list afterwards does no harm, because
        // makeUnavailable() empties the list.
        if (!cd->gesturePattern)
            failures << QStringLiteral("character %1 (%2) has no stroke pattern: %3")
                            .arg(i + 1)
                            .arg(cp, m_noPattern[cp]);
        l->characters << cd;
    }
    l->intro = r.str("intro");
    l->outro = r.str("outro");
    l->introLoc = r.loc(QStringLiteral("introLoc"));
    l->outroLoc = r.loc(QStringLiteral("outroLoc"));
    if (l->characters.isEmpty() && failures.isEmpty()) {
        const QString what = QStringLiteral("a lesson needs at least one character");
        r.report(QStringLiteral("characters"), what);
        failures << what;
    }
    if (!failures.isEmpty()) {
        makeUnavailable(l, failures.join(QStringLiteral("; ")));
        return l;
    }
    // The lesson can be taught, so the problems held back until now are logged. Those of its
    // characters and their references were logged when found and are skipped by the file
    // comparison.
    for (size_t i = firstProblem; i < m_problems.size(); ++i)
        if (m_problems[i].file == r.file())
            qCWarning(lcApp).noquote() << "content:" << m_problems[i].toString();
    return l;
}

// Returns the cached record, or null for a path that failed before, so a bad file is read and
// reported once however many lessons name it. A wrong field or a missing pattern, primitive or
// clip still gives a record; null means the file could not be read or had the wrong type.
const CharacterData* ContentStore::character(const QString& path) {
    if (auto it = m_chars.find(path); it != m_chars.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    ContentProblem failure;
    const auto obj = readRecord(path, "CharacterData", &failure);
    if (!obj) {
        problem(failure.file, failure.field, failure.message);
        m_failed[path] = failure;
        return nullptr;
    }
    auto rec = std::make_unique<CharacterData>();
    CharacterData* c = rec.get();
    m_chars[path] = std::move(rec); // before the references, which may lead back here
    RecordReader r(*this, path, *obj);
    c->assetPath = path;
    c->romaja = r.str("romaja");
    // The count has to match the enumeration: 4 for the four values in partOfSpeechName(), as 3
    // does for kanaSet below. A new enumerator would be reported and read as 0 until its count is
    // raised.
    c->partOfSpeech = PartOfSpeech(r.choice("partOfSpeech", 4));
    c->richKeywordLoc = r.loc(QStringLiteral("richKeywordLoc"));
    c->richPronunciationLoc = r.loc(QStringLiteral("richPronunciationLoc"));
    c->pronunciation = r.str("pronunciation");
    // Field names count from 1 and the array from 0: i = 0 reads spokenExample1_Hangul,
    // spokenExample1_Romaja and so on into spokenExamples[0]. The names are held in variables
    // because str() and ref() take a plain pointer into them.
    for (int i = 0; i < 4; ++i) {
        const QString base = QStringLiteral("spokenExample%1_").arg(i + 1);
        const QByteArray h = (base + QStringLiteral("Hangul")).toLatin1();
        const QByteArray ro = (base + QStringLiteral("Romaja")).toLatin1();
        const QByteArray a = (base + QStringLiteral("AudioClip")).toLatin1();
        SpokenExample& ex = c->spokenExamples[size_t(i)];
        ex.hangul = r.str(h.constData());
        ex.romaja = r.str(ro.constData());
        ex.meaningLoc = r.loc(base + QStringLiteral("MeaningLoc"));
        const QString clipPath = r.ref(a.constData());
        if (!clipPath.isEmpty()) {
            ex.audioClip = clip(clipPath);
            if (!ex.audioClip)
                r.report(QString::fromLatin1(a), QStringLiteral("no clip '%1.opus'").arg(clipPath));
        }
    }
    for (int k = 0; k < 5; ++k) {
        c->advancedHeadLoc[size_t(k)] = r.loc(QStringLiteral("advanced%1_HeadLoc").arg(k + 1));
        c->advancedBodyLoc[size_t(k)] = r.loc(QStringLiteral("advanced%1_BodyLoc").arg(k + 1));
    }
    c->romaji = r.str("romaji");
    c->kana = r.str("kana");
    c->keyword = r.str("keyword");
    c->lessonIndex = r.integer("lessonIndex");
    c->characterIndex = r.integer("characterIndex");
    c->kanaSet = KanaSet(r.choice("kanaSet", 3));
    c->primText = r.str("primText");
    c->story = r.str("story");
    c->richPrimText = r.str("richPrimText");
    c->richStory = r.str("richStory");
    c->richPrims = r.strings("richPrims");
    c->keywordText = r.str("keywordText");
    const QString pat = r.ref("gesturePattern");
    // ref() gives an empty path both for an absent field and for one it rejected. Either way the
    // reason goes into m_noPattern, from which lesson() explains why the character keeps it from
    // being taught.
    if (pat.isEmpty()) {
        r.report(QStringLiteral("gesturePattern"), QStringLiteral("is missing"));
        m_noPattern[path] = r.file() + QStringLiteral(": gesturePattern: is missing");
    } else if (!(c->gesturePattern = pattern(pat))) {
        r.report(QStringLiteral("gesturePattern"),
                 QStringLiteral("'%1' could not be loaded").arg(pat));
        m_noPattern[path] = failureOf(pat);
    }
    c->primPoints = r.strings("primPoints");
    // strings() returns an empty list for both an absent field and a written []. The raw value
    // tells them apart: absent becomes four empty strings, while [] stays empty.
    if (r.raw("primPoints").isUndefined())
        c->primPoints = QStringList(4);
    // A primitive that cannot be loaded is reported and left out, so the character stays usable
    // with a shorter list.
    for (const QString& p : r.refs("primitives")) {
        if (const PrimitiveData* pd = primitive(p))
            c->primitives << pd;
        else
            r.report(QStringLiteral("primitives"),
                     QStringLiteral("'%1' could not be loaded").arg(p));
    }
    for (const QString& p : r.refs("newPrims")) {
        if (const PrimitiveData* pd = primitive(p))
            c->newPrims << pd;
        else
            r.report(QStringLiteral("newPrims"), QStringLiteral("'%1' could not be loaded").arg(p));
    }
    const QJsonValue ps = r.raw("primStrokes");
    if (!ps.isUndefined() && !ps.isArray())
        r.report(QStringLiteral("primStrokes"), QStringLiteral("must be a list"));
    const QJsonArray psa = ps.toArray();
    for (qsizetype i = 0; i < psa.size(); ++i) {
        const QString at = QStringLiteral("primStrokes[%1]").arg(i);
        if (!psa[i].isObject()) {
            r.report(at, QStringLiteral("must be an object"));
            continue;
        }
        // The nested reader reports under the character's file with the full place, for example
        // primStrokes[2].color. Entries that are not objects were skipped above, so c->primStrokes
        // can be shorter than the written list.
        RecordReader pr(*this, path, psa[i].toObject(), at + QLatin1Char('.'));
        PrimStroke s;
        s.color = pr.color("color");
        s.strokeIndex = pr.integer("strokeIndex");
        s.startPoint = pr.integer("startPoint");
        s.endPoint = pr.integer("endPoint");
        c->primStrokes << s;
    }
    c->keywordLoc = r.loc(QStringLiteral("keywordLoc"));
    c->storyLoc = r.loc(QStringLiteral("storyLoc"));
    c->primTextLoc = r.loc(QStringLiteral("primTextLoc"));
    c->keywordTextLoc = r.loc(QStringLiteral("keywordTextLoc"));
    c->richPrimTextLoc = r.loc(QStringLiteral("richPrimTextLoc"));
    c->richStoryLoc = r.loc(QStringLiteral("richStoryLoc"));
    c->altromajiLoc = r.loc(QStringLiteral("altromajiLoc"));
    c->richPrimsLoc = r.strings("richPrimsLoc");
    return c;
}

const PrimitiveData* ContentStore::primitive(const QString& path) {
    if (auto it = m_prims.find(path); it != m_prims.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    ContentProblem failure;
    const auto obj = readRecord(path, "PrimitiveData", &failure);
    if (!obj) {
        problem(failure.file, failure.field, failure.message);
        m_failed[path] = failure;
        return nullptr;
    }
    auto rec = std::make_unique<PrimitiveData>();
    PrimitiveData* p = rec.get();
    // Cached before debutChar is followed, because that character may list this same primitive.
    // The nested call then finds this record, and the two can point at each other without endless
    // loading. A character reached this way may still be half filled, so its fields must not be
    // read here, just its address kept.
    m_prims[path] = std::move(rec);
    RecordReader r(*this, path, *obj);
    p->assetPath = path;
    p->id = r.str("id");
    p->englishName = r.str("englishName");
    p->color = r.color("color");
    p->showInStory = r.boolean("showInStory", false);
    p->sheetIndex = r.integer("sheetIndex");
    const QString debut = r.ref("debutChar");
    if (!debut.isEmpty() && !(p->debutChar = character(debut)))
        r.report(QStringLiteral("debutChar"),
                 QStringLiteral("'%1' could not be loaded").arg(debut));
    p->isReversed = r.boolean("isReversed", false);
    p->nameLoc = r.loc(QStringLiteral("nameLoc"));
    p->pluralLoc = r.loc(QStringLiteral("pluralLoc"));
    p->nameAltsLoc = r.loc(QStringLiteral("nameAltsLoc"));
    return p;
}

// Gives the double an author would have meant by the float's shortest text. 0.1f widened directly
// is about 0.10000000149; written as "0.1" and read back it is the double nearest 0.1.
double writtenValue(float v) {
    // Both directions are the locale-free ones: a French LC_NUMERIC must not turn "0.5" into 0.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    // The fallback: from_chars leaves d untouched when it cannot parse the text, so the directly
    // widened value is returned.
    double d = double(v);
    std::from_chars(text, written.ptr, d);
    return d;
}

// Keeps the order and number of the points; an empty stroke gives an empty list.
QList<QPointF> toQPoints(const StrokeLine& stroke) {
    QList<QPointF> out;
    out.reserve(qsizetype(stroke.points.size()));
    for (const StrokePoint& p : stroke.points)
        out << toQPointF(p);
    return out;
}

const StrokePattern* ContentStore::pattern(const QString& path) {
    if (auto it = m_patterns.find(path); it != m_patterns.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    ContentProblem failure;
    const auto obj = readRecord(path, "StrokePattern", &failure);
    if (!obj) {
        problem(failure.file, failure.field, failure.message);
        m_failed[path] = failure;
        return nullptr;
    }
    auto rec = std::make_unique<StrokePattern>();
    StrokePattern* sp = rec.get();
    RecordReader r(*this, path, *obj);
    sp->assetPath = path;
    sp->id = r.str("id").toStdString();
    // Order and direction of the strokes count unless the file turns them off, since an absent or
    // malformed flag reads as true.
    sp->useLinesOrder = r.boolean("useLinesOrder", true);
    sp->useLinesDirections = r.boolean("useLinesDirections", true);
    const QJsonValue sv = r.raw("strokes");
    if (!sv.isUndefined() && !sv.isArray())
        r.report(QStringLiteral("strokes"), QStringLiteral("must be a list of strokes"));
    const QJsonArray strokes = sv.toArray();
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        // A stroke that cannot be read still takes its place, empty, so that the stroke
        // indices of the character's coloured segments keep pointing at the same strokes.
        const QString at = QStringLiteral("strokes[%1]").arg(i);
        StrokeLine line;
        if (!strokes[i].isObject()) {
            r.report(at, QStringLiteral("must be an object with points"));
            sp->strokes.push_back(std::move(line));
            continue;
        }
        RecordReader sr(*this, path, strokes[i].toObject(), at + QLatin1Char('.'));
        line.closedLine = sr.boolean("closedLine", false);
        const QJsonValue pv = sr.raw("points");
        if (!pv.isArray())
            sr.report(QStringLiteral("points"), QStringLiteral("must be a list of [x, y] points"));
        const QJsonArray pts = pv.toArray();
        // A point that cannot be read is reported with its index in the file, as in
        // strokes[0].points[3], and is not added to the stroke.
        for (qsizetype j = 0; j < pts.size(); ++j)
            if (const auto p = sr.point(pts[j], QStringLiteral("points[%1]").arg(j)))
                line.points.push_back(*p);
        sp->strokes.push_back(std::move(line));
    }
    // A pattern refers to no other record, so it can be cached once complete; nothing read above
    // can ask for it in the meantime.
    m_patterns[path] = std::move(rec);
    return sp;
}

// Loads and caches like the other records. An entry that is not an object is left out, while one
// lacking its English question, the text at index 0, is reported but kept.
const FaqData* ContentStore::faq(const QString& path) {
    if (auto it = m_faqs.find(path); it != m_faqs.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    ContentProblem failure;
    const auto obj = readRecord(path, "FaqData", &failure);
    if (!obj) {
        problem(failure.file, failure.field, failure.message);
        m_failed[path] = failure;
        return nullptr;
    }
    auto rec = std::make_unique<FaqData>();
    FaqData* f = rec.get();
    m_faqs[path] = std::move(rec);
    f->assetPath = path;
    RecordReader r(*this, path, *obj);
    const QJsonValue ev = r.raw("entries");
    if (!ev.isUndefined() && !ev.isArray())
        r.report(QStringLiteral("entries"), QStringLiteral("must be a list of questions"));
    const QJsonArray entries = ev.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString at = QStringLiteral("entries[%1]").arg(i);
        if (!entries[i].isObject()) {
            r.report(at, QStringLiteral("must be an object with questionLoc and answerLoc"));
            continue;
        }
        RecordReader er(*this, path, entries[i].toObject(), at + QLatin1Char('.'));
        FaqEntry e{er.loc(QStringLiteral("questionLoc")), er.loc(QStringLiteral("answerLoc"))};
        if (e.questionLoc.value(0).isEmpty())
            er.report(QStringLiteral("questionLoc"), QStringLiteral("has no English question"));
        f->entries << e;
    }
    return f;
}

// The order of the list is the preference: with both files present the .opus one wins. An empty
// result means that neither exists, which clip() uses as its existence test.
QString audioClipExtension(const QString& assetPath) {
    for (const QString ext : {QStringLiteral(".opus"), QStringLiteral(".wav")})
        if (Assets::exists(assetPath, ext))
            return ext;
    return {};
}

// Checks that a file exists and records its path and last path section, so "Audio/Speech/ga" is
// named "ga"; no audio is read here. A missing clip is neither reported nor remembered: the caller
// reports it, and a later request looks again.
const AudioClip* ContentStore::clip(const QString& path) {
    if (auto it = m_clips.find(path); it != m_clips.end())
        return it->second.get();
    if (audioClipExtension(path).isEmpty())
        return nullptr;
    auto rec = std::make_unique<AudioClip>();
    rec->assetPath = path;
    rec->name = path.section(QLatin1Char('/'), -1);
    const AudioClip* c = rec.get();
    m_clips[path] = std::move(rec);
    return c;
}

// Fills parallel lists: the entry at one index of tags belongs to the entries at the same index of
// the language lists, so each accepted line must add exactly one to every list. nullopt means the
// file could not be read; malformed lines are reported and still taken.
std::optional<LocalisationData> ContentStore::loadLocalisation(const QString& path) {
    QString err;
    const auto bytes = m_reader(path, QStringLiteral(".tsv"), &err);
    if (!bytes) {
        problem(path + QStringLiteral(".tsv"), {}, err);
        return std::nullopt;
    }
    LocalisationData d;
    const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
    // Line breaks and tabs delimit the table, so a text holds them as a backslash followed by n or
    // t. Tags are stored as written, without this step.
    auto unescape = [](QString s) {
        s.replace(QStringLiteral("\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        return s;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        // Removed before splitting, or with Windows line endings the last language's text would
        // keep a carriage return.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 1 + LanguageCount)
            problem(path + QStringLiteral(".tsv"), QStringLiteral("line %1").arg(i + 1),
                    QStringLiteral("has %1 cells, expected %2")
                        .arg(cells.size())
                        .arg(1 + LanguageCount));
        // Short lines are padded with empty texts so that the fixed indices below exist; cells
        // beyond the expected ones are ignored. A line with just a tag thus gives that tag with an
        // empty text in each language.
        while (cells.size() < 1 + LanguageCount)
            cells << QString();
        d.tags << cells[0];
        d.engb << unescape(cells[1]);
        d.itit << unescape(cells[2]);
        d.ptbr << unescape(cells[3]);
        d.frfr << unescape(cells[4]);
        d.eses << unescape(cells[5]);
    }
    return d;
}

} // namespace sseugi
