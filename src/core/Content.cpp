#include "core/Content.h"

#include "platform/Assets.h"
#include "platform/Log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace sseugi {

QString kanaSetName(KanaSet k) {
    switch (k) {
    case KanaSet::Hiragana:
        return QStringLiteral("Hiragana");
    case KanaSet::Katakana:
        return QStringLiteral("Katakana");
    case KanaSet::Hangul:
        return QStringLiteral("Hangul");
    }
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

QString ContentProblem::toString() const {
    return field.isEmpty() ? file + QStringLiteral(": ") + message
                           : file + QStringLiteral(": ") + field + QStringLiteral(": ") + message;
}

// Reads the fields of one record, reporting each field that has the wrong type.
class RecordReader {
public:
    RecordReader(ContentStore& store, const QString& path, const QJsonObject& obj)
        : m_store(store), m_file(path + QStringLiteral(".json")), m_obj(obj) {}

    void report(const QString& field, const QString& msg) { m_store.problem(m_file, field, msg); }

    QString str(const char* field) {
        const QJsonValue v = m_obj.value(QLatin1String(field));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isString())
            report(QLatin1String(field), QStringLiteral("must be a string"));
        return v.toString();
    }
    bool boolean(const char* field, bool def) {
        const QJsonValue v = m_obj.value(QLatin1String(field));
        if (v.isUndefined())
            return def;
        if (!v.isBool())
            report(QLatin1String(field), QStringLiteral("must be true or false"));
        return v.toBool(def);
    }
    int integer(const char* field, int def = 0) {
        const QJsonValue v = m_obj.value(QLatin1String(field));
        if (v.isUndefined())
            return def;
        if (!v.isDouble() || v.toDouble() != double(v.toInt())) {
            report(QLatin1String(field), QStringLiteral("must be a whole number"));
            return def;
        }
        return v.toInt();
    }
    QStringList strings(const char* field) {
        QStringList out;
        const QJsonValue v = m_obj.value(QLatin1String(field));
        if (v.isUndefined())
            return out;
        if (!v.isArray()) {
            report(QLatin1String(field), QStringLiteral("must be a list of strings"));
            return out;
        }
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString())
                report(QLatin1String(field), QStringLiteral("must hold only strings"));
            out << e.toString();
        }
        return out;
    }
    LocText loc(const QString& field) {
        const QByteArray f = field.toLatin1();
        const QJsonValue v = m_obj.value(field);
        if (v.isUndefined())
            return LocText(LanguageCount);
        QStringList s = strings(f.constData());
        if (s.size() != LanguageCount)
            report(field, QStringLiteral("must hold exactly %1 texts, has %2")
                              .arg(LanguageCount)
                              .arg(s.size()));
        while (s.size() < LanguageCount)
            s << QString();
        return s;
    }
    QColor color(const char* field) {
        const QJsonValue v = m_obj.value(QLatin1String(field));
        if (v.isUndefined())
            return QColor::fromRgbF(0, 0, 0, 0);
        const QJsonArray a = v.toArray();
        if (!v.isArray() || (a.size() != 4 && a.size() != 3)) {
            report(QLatin1String(field), QStringLiteral("must be [r, g, b, a] with values 0..1"));
            return QColor::fromRgbF(0, 0, 0, 1);
        }
        float c[4] = {0, 0, 0, 1};
        for (int i = 0; i < a.size(); ++i) {
            const double d = a[i].toDouble(-1);
            if (!a[i].isDouble() || d < 0 || d > 1)
                report(QLatin1String(field),
                       QStringLiteral("channel %1 must be a number 0..1").arg(i));
            c[i] = float(std::clamp(d, 0.0, 1.0));
        }
        return QColor::fromRgbF(c[0], c[1], c[2], c[3]);
    }
    QString ref(const char* field) {
        const QString p = str(field);
        if (!p.isEmpty() && !Assets::isSafePath(p))
            report(QLatin1String(field), QStringLiteral("'%1' is not a valid asset path").arg(p));
        return Assets::isSafePath(p) ? p : QString();
    }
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
    QJsonValue raw(const char* field) const { return m_obj.value(QLatin1String(field)); }
    QString file() const { return m_file; }

private:
    ContentStore& m_store;
    QString m_file;
    QJsonObject m_obj;
};

ContentStore::ContentStore() = default;
ContentStore::~ContentStore() = default;

void ContentStore::problem(const QString& file, const QString& field, const QString& message) {
    ContentProblem p{file, field, message};
    qCWarning(lcApp).noquote() << "content:" << p.toString();
    m_problems.push_back(std::move(p));
}

namespace {
// Reads a record file and checks its type; nullopt (reported) when it cannot be used.
std::optional<QJsonObject>
readRecord(const QString& path, const char* type,
           const std::function<void(const QString&, const QString&, const QString&)>& report) {
    QString err;
    auto obj = Assets::readJson(path, &err);
    if (!obj) {
        report(path + QStringLiteral(".json"), {}, err);
        return std::nullopt;
    }
    if (obj->value(QLatin1String("type")).toString() != QLatin1String(type)) {
        report(path + QStringLiteral(".json"), QStringLiteral("type"),
               QStringLiteral("must be \"%1\"").arg(QLatin1String(type)));
        return std::nullopt;
    }
    return obj;
}
} // namespace

#define SSEUGI_REPORTER                                                                            \
    [this](const QString& f, const QString& fl, const QString& m) { problem(f, fl, m); }

QList<const LessonData*> ContentStore::loadLessons(const QString& folder) {
    QList<const LessonData*> out;
    for (const QString& path : Assets::listAll(folder, QStringLiteral(".json")))
        if (const LessonData* l = lesson(path); l && !l->characters.isEmpty())
            out << l; // a lesson with nothing to teach is reported and left out of the course
    return out;
}

const LessonData* ContentStore::lesson(const QString& path) {
    if (auto it = m_lessons.find(path); it != m_lessons.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    auto obj = readRecord(path, "LessonData", SSEUGI_REPORTER);
    if (!obj) {
        m_failed[path] = true;
        return nullptr;
    }
    auto rec = std::make_unique<LessonData>();
    LessonData* l = rec.get();
    m_lessons[path] = std::move(rec);
    RecordReader r(*this, path, *obj);
    l->assetPath = path;
    for (const QString& c : r.refs("characters")) {
        if (const CharacterData* cd = character(c))
            l->characters << cd;
        else
            r.report(QStringLiteral("characters"),
                     QStringLiteral("'%1' could not be loaded").arg(c));
    }
    l->intro = r.str("intro");
    l->outro = r.str("outro");
    l->introLoc = r.loc(QStringLiteral("introLoc"));
    l->outroLoc = r.loc(QStringLiteral("outroLoc"));
    if (l->characters.isEmpty())
        r.report(QStringLiteral("characters"),
                 QStringLiteral("a lesson needs at least one character"));
    return l;
}

const CharacterData* ContentStore::character(const QString& path) {
    if (auto it = m_chars.find(path); it != m_chars.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    auto obj = readRecord(path, "CharacterData", SSEUGI_REPORTER);
    if (!obj) {
        m_failed[path] = true;
        return nullptr;
    }
    auto rec = std::make_unique<CharacterData>();
    CharacterData* c = rec.get();
    m_chars[path] = std::move(rec); // before the references, which may lead back here
    RecordReader r(*this, path, *obj);
    c->assetPath = path;
    c->romaja = r.str("romaja");
    const int pos = r.integer("partOfSpeech");
    if (pos < 0 || pos > 3)
        r.report(QStringLiteral("partOfSpeech"), QStringLiteral("must be 0..3"));
    c->partOfSpeech = PartOfSpeech(pos);
    c->richKeywordLoc = r.loc(QStringLiteral("richKeywordLoc"));
    c->richPronunciationLoc = r.loc(QStringLiteral("richPronunciationLoc"));
    c->pronunciation = r.str("pronunciation");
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
                r.report(QString::fromLatin1(a), QStringLiteral("no clip '%1.wav'").arg(clipPath));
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
    const int ks = r.integer("kanaSet");
    if (ks < 0 || ks > 2)
        r.report(QStringLiteral("kanaSet"), QStringLiteral("must be 0..2"));
    c->kanaSet = KanaSet(ks);
    c->primText = r.str("primText");
    c->story = r.str("story");
    c->richPrimText = r.str("richPrimText");
    c->richStory = r.str("richStory");
    c->richPrims = r.strings("richPrims");
    c->keywordText = r.str("keywordText");
    const QString pat = r.ref("gesturePattern");
    if (pat.isEmpty())
        r.report(QStringLiteral("gesturePattern"), QStringLiteral("is missing"));
    else if (!(c->gesturePattern = pattern(pat)))
        r.report(QStringLiteral("gesturePattern"),
                 QStringLiteral("'%1' could not be loaded").arg(pat));
    c->primPoints = r.strings("primPoints");
    if (r.raw("primPoints").isUndefined())
        c->primPoints = QStringList(4);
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
        if (!psa[i].isObject()) {
            r.report(QStringLiteral("primStrokes[%1]").arg(i), QStringLiteral("must be an object"));
            continue;
        }
        RecordReader pr(*this, path, psa[i].toObject());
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
    auto obj = readRecord(path, "PrimitiveData", SSEUGI_REPORTER);
    if (!obj) {
        m_failed[path] = true;
        return nullptr;
    }
    auto rec = std::make_unique<PrimitiveData>();
    PrimitiveData* p = rec.get();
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
    p->nameAltsLoc = r.loc(QStringLiteral("nameAltsLoc"));
    return p;
}

const StrokePattern* ContentStore::pattern(const QString& path) {
    if (auto it = m_patterns.find(path); it != m_patterns.end())
        return it->second.get();
    if (m_failed.count(path))
        return nullptr;
    auto obj = readRecord(path, "StrokePattern", SSEUGI_REPORTER);
    if (!obj) {
        m_failed[path] = true;
        return nullptr;
    }
    auto rec = std::make_unique<StrokePattern>();
    StrokePattern* sp = rec.get();
    RecordReader r(*this, path, *obj);
    sp->assetPath = path;
    sp->id = r.str("id");
    sp->useLinesOrder = r.boolean("useLinesOrder", true);
    sp->useLinesDirections = r.boolean("useLinesDirections", true);
    const QJsonArray strokes = r.raw("strokes").toArray();
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const QJsonObject so = strokes[i].toObject();
        StrokeLine line;
        line.closedLine = so.value(QLatin1String("closedLine")).toBool(false);
        const QJsonArray pts = so.value(QLatin1String("points")).toArray();
        for (qsizetype j = 0; j < pts.size(); ++j) {
            const QJsonArray xy = pts[j].toArray();
            if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()) {
                r.report(QStringLiteral("strokes[%1].points[%2]").arg(i).arg(j),
                         QStringLiteral("must be [x, y]"));
                continue;
            }
            line.points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        sp->strokes.push_back(std::move(line));
    }
    m_patterns[path] = std::move(rec);
    return sp;
}

const AudioClip* ContentStore::clip(const QString& path) {
    if (auto it = m_clips.find(path); it != m_clips.end())
        return it->second.get();
    if (!Assets::exists(path, QStringLiteral(".wav")))
        return nullptr;
    auto rec = std::make_unique<AudioClip>();
    rec->assetPath = path;
    rec->name = path.section(QLatin1Char('/'), -1);
    const AudioClip* c = rec.get();
    m_clips[path] = std::move(rec);
    return c;
}

std::optional<LocalisationData> ContentStore::loadLocalisation(const QString& path) {
    const QString file = Assets::filePath(path, QStringLiteral(".tsv"));
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        problem(path + QStringLiteral(".tsv"), {}, QStringLiteral("cannot be read"));
        return std::nullopt;
    }
    LocalisationData d;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    auto unescape = [](QString s) {
        s.replace(QStringLiteral("\\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        return s;
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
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
