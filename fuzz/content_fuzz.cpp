// libFuzzer target for the content loader. The first byte says what the input is (a lesson, a
// character, a stroke pattern, a primitive or the interface text table); the rest is split at NUL
// bytes into up to four files, Fuzz/a (the record loaded) to Fuzz/d, which may refer to each other
// and to a few valid fixed records, so references, cycles and nested records are reached too. The
// files are served from memory through the store's reader, and go through the same parsing and
// checks as files on disk.
//
// Besides crashes and sanitizer reports the target aborts when a loaded record breaks what the app
// relies on: a lesson is never null; an available lesson has characters, each with a stroke
// pattern; an unavailable one has none and says why; every stroke point fits a float; a record
// asked for again is the same object.

#include "core/Content.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace sseugi;

namespace {

const char* const kFixedCharacter = R"({"type": "CharacterData", "kana": "k", "romaji": "k",
    "kanaSet": 2, "gesturePattern": "Fixed/pattern", "primitives": ["Fixed/primitive"],
    "newPrims": ["Fixed/primitive"], "richPrims": ["x"], "richPrimsLoc": ["a", "b", "c", "d", "e"],
    "primStrokes": [{"color": [0, 0.5, 1, 1], "strokeIndex": 0, "startPoint": 0, "endPoint": 1}]})";
const char* const kFixedPattern = R"({"type": "StrokePattern", "id": "fixed",
    "strokes": [{"points": [[0.2, 0.8], [0.8, 0.2]], "closedLine": false}]})";
const char* const kFixedPrimitive =
    R"({"type": "PrimitiveData", "id": "prim", "color": [1, 0, 0, 1],
    "showInStory": true, "debutChar": "Fixed/character", "nameLoc": ["a", "b", "c", "d", "e"]})";

[[noreturn]] void Fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "content_fuzz: %s %s\n", what, qPrintable(detail));
    std::abort();
}

bool FitsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= double(FLT_MAX);
}

void CheckPattern(const StrokePattern* p) {
    if (!p)
        return;
    for (const StrokeLine& s : p->strokes)
        for (const StrokePoint& pt : s.points)
            if (!FitsFloat(pt.x) || !FitsFloat(pt.y))
                Fail("stroke point beyond the float range in", p->assetPath);
}

void CheckCharacter(const CharacterData* c) {
    if (!c)
        return;
    CheckPattern(c->gesturePattern);
    if (int(c->kanaSet) < 0 || int(c->kanaSet) > 2)
        Fail("kanaSet out of its enumeration in", c->assetPath);
    if (int(c->partOfSpeech) < 0 || int(c->partOfSpeech) > 3)
        Fail("partOfSpeech out of its enumeration in", c->assetPath);
    for (const LocText* t :
         {&c->keywordLoc, &c->richStoryLoc, &c->richKeywordLoc, &c->advancedBodyLoc[0],
          &c->advancedHeadLoc[4], &c->spokenExamples[3].meaningLoc})
        if (t->size() != LanguageCount)
            Fail("texts not in five languages in", c->assetPath);
    for (const PrimitiveData* p : c->primitives)
        if (!p)
            Fail("null primitive in", c->assetPath);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every problem is logged as it is found; the log would only slow the run down.
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int kind = data[0] % 5;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    std::map<QString, QByteArray> files{{QStringLiteral("Fixed/character.json"), kFixedCharacter},
                                        {QStringLiteral("Fixed/pattern.json"), kFixedPattern},
                                        {QStringLiteral("Fixed/primitive.json"), kFixedPrimitive}};
    const QList<QByteArray> parts = rest.split('\0');
    const char* const names[] = {"Fuzz/a", "Fuzz/b", "Fuzz/c", "Fuzz/d"};
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        files[QString::fromLatin1(names[i]) + (kind == 4 && i == 0 ? ".tsv" : ".json")] = parts[i];

    ContentStore store([&files](const QString& assetPath, const QString& extension,
                                QString* error) -> std::optional<QByteArray> {
        const auto it = files.find(assetPath + extension);
        if (it == files.end()) {
            if (error)
                *error = QStringLiteral("does not exist");
            return std::nullopt;
        }
        return it->second;
    });
    const QString top = QStringLiteral("Fuzz/a");
    switch (kind) {
    case 0: {
        const LessonData* l = store.lesson(top);
        if (!l)
            Fail("null lesson");
        if (store.lesson(top) != l)
            Fail("the lesson was loaded twice");
        if (l->available) {
            if (l->characters.isEmpty())
                Fail("available lesson without characters");
            for (const CharacterData* c : l->characters) {
                if (!c || !c->gesturePattern)
                    Fail("available lesson with a character that cannot be drawn");
                CheckCharacter(c);
            }
        } else if (!l->characters.isEmpty() || l->loadError.isEmpty()) {
            Fail("unavailable lesson with characters or without a reason", l->loadError);
        }
        if (l->introLoc.size() != LanguageCount || l->outroLoc.size() != LanguageCount)
            Fail("lesson texts not in five languages");
        break;
    }
    case 1: {
        const CharacterData* c = store.character(top);
        if (store.character(top) != c)
            Fail("the character was loaded twice");
        CheckCharacter(c);
        break;
    }
    case 2: {
        const StrokePattern* p = store.pattern(top);
        if (store.pattern(top) != p)
            Fail("the pattern was loaded twice");
        CheckPattern(p);
        break;
    }
    case 3: {
        const PrimitiveData* p = store.primitive(top);
        if (store.primitive(top) != p)
            Fail("the primitive was loaded twice");
        if (p && p->debutChar)
            CheckCharacter(p->debutChar);
        break;
    }
    default: {
        const auto table = store.loadLocalisation(top);
        if (table &&
            (table->engb.size() != table->tags.size() || table->eses.size() != table->tags.size()))
            Fail("text table columns of different lengths");
        break;
    }
    }
    // Every record reached on the way must hold up as well.
    for (const auto& [path, c] : store.characters())
        CheckCharacter(c.get());
    return 0;
}
