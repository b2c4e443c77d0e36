/*
 * Reports texts whose Italian, Portuguese, French or Spanish column is empty, repeats the English
 * or holds English words, and shape names that differ from the glossary. check() first gathers the
 * course's romanisations, then goes through characters, shapes, lessons, the interface table and
 * the FAQ, where five() holds a text's other columns against its English one through problem().
 * Word lookups use lower-case Latin words, so the lists here must be lower case too. A finding
 * stops nothing: it is added to Collector::out, in the order met.
 */
#include "core/TranslationCheck.h"

#include "platform/RichText.h"

#include <QHash>
#include <QRegularExpression>

namespace sseugi::TranslationCheck {

namespace {
// Words that read the same in every language of the app: its own name, the scripts', the
// languages' own names and the units it shows.
const char* const kNames[] = {"sseugi",   "hangul",    "hiragana", "katakana", "english",
                              "italiano", "português", "brasil",   "français", "español",
                              "xp",       "ok",        "gojūon",   "kanjivg"};

// Words a language has taken from English or shares with it, by language (1 Italian,
// 2 Portuguese, 3 French, 4 Spanish). Only a text made of nothing else may equal its English
// text.
struct Shared {
    const char* word;
    // Each digit is a language index: "134" lets a word through in Italian, French and Spanish.
    // Since "yeti" has "124", a French text that is just "Yeti", like its English one, is
    // reported.
    const char* languages;
};
const Shared kShared[] = {
    {"menu", "123"},
    {"faq", "3"},
    {"pizza", "1234"},
    {"tofu", "1234"},
    {"kimchi", "1234"},
    {"wasabi", "1234"},
    {"yuzu", "1234"},
    {"yeti", "124"},
    {"web", "1234"},
    {"won", "1234"},
    {"gong", "134"},
    {"karate", "14"},
    {"jeans", "124"},
    {"baseball", "13"},
    {"yoga", "134"},
    {"hospital", "24"},
    {"wow", "1"},
    {"oh", "1234"},
    {"fuji", "1234"},
    {"yo", "1"},
    {"dragon", "3"},
    {"pi", "1234"},
    // the abbreviations of hours and minutes
    {"h", "1234"},
    {"min", "1234"},
};

// English words that no other language of the app writes: short ones that are words there too
// ("a", "in", "do", "on", "me", "no", Spanish "has") are not here.
const char* const kEnglish[] = {
    "the",    "and",   "with",     "your",     "you",    "this",    "that",   "from",    "then",
    "when",   "what",  "which",    "will",     "would",  "is",      "have",   "not",     "here",
    "there",  "into",  "its",      "of",       "by",     "they",    "their",  "them",    "these",
    "those",  "was",   "were",     "been",     "letter", "letters", "stroke", "strokes", "shape",
    "shapes", "draw",  "write",    "sound",    "story",  "keyword", "lesson", "lessons", "again",
    "first",  "next",  "each",     "every",    "left",   "right",   "bottom", "down",    "two",
    "three",  "learn", "practice", "settings", "how",    "why",     "where",  "who",     "should"};

bool inList(const QString& w, const char* const* begin, const char* const* end) {
    for (auto it = begin; it != end; ++it)
        if (w == QString::fromUtf8(*it))
            return true;
    return false;
}

// Whether the word (lower case) reads the same in this language as in English.
bool isShared(const QString& w, int language, const QSet<QString>& romanisations) {
    if (romanisations.contains(w) || inList(w, std::begin(kNames), std::end(kNames)))
        return true;
    // Language 3 becomes the character '3', which the French entries hold; English would become
    // '0', which no entry has.
    const QChar digit = QChar(u'0' + language);
    for (const Shared& s : kShared)
        if (w == QString::fromUtf8(s.word) && QString::fromLatin1(s.languages).contains(digit))
            return true;
    return false;
}

// The words of a text in Latin letters, lower case: other scripts (the letters taught, their
// examples) are no language's words here.
QStringList latinWords(const QString& text) {
    QStringList out;
    QString w;
    // Ends the word being built. Separators in a row add nothing, as an empty w is not kept;
    // "Don't" gives "don" and "t", since an apostrophe is no letter.
    auto flush = [&] {
        if (!w.isEmpty())
            out << w.toLower();
        w.clear();
    };
    for (const QChar c : text) {
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            w += c;
        else
            flush();
    }
    flush();
    return out;
}

// The words a learner reads: markup and the placeholders the app fills in ("<NUM>") left out.
QString plain(const QString& rich) {
    // Taken out before the markup is stripped, as a placeholder is written like a tag. Only
    // capitals and underscores match, so a lower-case tag is left to RichText::toPlain.
    // simplified() then makes texts that differ only in spacing compare equal.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z_]+>"));
    return RichText::toPlain(QString(rich).remove(placeholder)).simplified();
}
} // namespace

QString languageName(int language) {
    static const char* const names[] = {"English", "Italian", "Portuguese", "French", "Spanish"};
    return language >= 0 && language < LanguageCount ? QString::fromLatin1(names[language])
                                                     : QString::number(language);
}

QStringList englishWords(const QString& text, int language, const QSet<QString>& romanisations) {
    QStringList found;
    // Each word is listed once, however often it occurs. For Italian, "Scrivi the letter" gives
    // "the" and "letter"; either is left out when it is also a romanisation passed in.
    for (const QString& w : latinWords(plain(text)))
        if (!found.contains(w) && inList(w, std::begin(kEnglish), std::end(kEnglish)) &&
            !isShared(w, language, romanisations))
            found << w;
    return found;
}

QString problem(const QString& english, const QString& text, int language,
                const QSet<QString>& romanisations) {
    const QString en = plain(english);
    const QString t = plain(text);
    const QString name = languageName(language);
    if (en.isEmpty())
        return {};
    if (t.isEmpty())
        return QStringLiteral("the %1 text is empty where the English one is not").arg(name);
    // Equal texts are reported only when some word is not shared: "OK" passes everywhere, while
    // "Menu" passes in Italian but not in Spanish. A text with no Latin words, such as "123",
    // passes too, because all_of is true for an empty list.
    if (t == en) {
        const QStringList words = latinWords(en);
        const bool allShared = std::all_of(words.begin(), words.end(), [&](const QString& w) {
            return isShared(w, language, romanisations);
        });
        if (!allShared)
            return QStringLiteral("the %1 text is the English one: \"%2\"").arg(name, en.left(60));
    }
    // Reached by texts that differ from the English one, or equal it in shared words only. A
    // single unshared word of kEnglish is enough here, so a half-translated sentence can be caught
    // as well.
    const QStringList words = englishWords(text, language, romanisations);
    if (!words.isEmpty())
        return QStringLiteral("the %1 text has English words: %2")
            .arg(name, words.join(QStringLiteral(", ")));
    return {};
}

namespace {
struct Collector {
    std::vector<ContentProblem> out;
    // Must be complete before five() is first called: a sound missing here could be reported as an
    // English word or as untranslated text.
    QSet<QString> romanisations;

    void five(const QString& file, const QString& field, const LocText& texts,
              bool emptyAllowed = false) {
        // Starts at 1, since column 0 is the English text the others are held against. The index
        // ends up in the reported field: "storyLoc[3]" is the French story.
        for (int L = 1; L < LanguageCount; ++L) {
            if (emptyAllowed && texts.value(L).isEmpty())
                continue;
            const QString p = problem(texts.value(0), texts.value(L), L, romanisations);
            if (!p.isEmpty())
                out.push_back({file, QStringLiteral("%1[%2]").arg(field).arg(L), p});
        }
    }
};

// "two", "three", "four" in each language, before a shape's plural.
const char* const kCounts[LanguageCount][4] = {{"two", "three", "four", nullptr},
                                               {"due", "tre", "quattro", nullptr},
                                               {"dois", "duas", "três", "quatro"},
                                               {"deux", "trois", "quatre", nullptr},
                                               {"dos", "tres", "cuatro", nullptr}};

// Accepts a shape's name, its plural, or a number word and the plural, whatever the capitals. With
// the English plural "lines", "Two lines" passes but "2 lines" and "five lines" do not.
bool followsGlossary(const QString& said, const PrimitiveData& p, int L) {
    const QString name = p.nameLoc.value(L), plural = p.pluralLoc.value(L);
    if (said.compare(name, Qt::CaseInsensitive) == 0 ||
        (!plural.isEmpty() && said.compare(plural, Qt::CaseInsensitive) == 0))
        return true;
    // Portuguese fills all four places, as its "two" has two genders; the null in the fourth place
    // elsewhere is skipped.
    for (const char* count : kCounts[L])
        if (count && !plural.isEmpty() &&
            said.compare(QString::fromUtf8(count) + QLatin1Char(' ') + plural,
                         Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Stored as latinWords() gives them, so that isShared() finds them: "Gim-chi" adds "gim" and "chi"
// as two entries.
void addRomanisations(QSet<QString>& set, const QString& text) {
    for (const QString& w : latinWords(text))
        set.insert(w);
}
} // namespace

QString glossaryProblem(const QString& rich, int language,
                        const QHash<QString, const PrimitiveData*>& shapes) {
    // A shape's picture, then its name: in bold in a sentence, plain to the end of a shape line.
    static const QRegularExpression named(QStringLiteral(
        R"re(<sprite name="?([A-Za-z0-9_-]+)"?[^>]*>(?:\s|</color>)*(?:<b>([^<]*)</b>|([^<]*)$))re"));
    auto it = named.globalMatch(rich);
    while (it.hasNext()) {
        const auto m = it.next();
        // Group 2 is the bold name, group 3 the plain one. A group that took no part is null,
        // while an empty bold pair gives an empty string, so the null test tells which form was
        // matched.
        const QString said = (m.captured(2).isNull() ? m.captured(3) : m.captured(2)).trimmed();
        const PrimitiveData* p = shapes.value(m.captured(1));
        // Passed over: a picture with no name after it, one that is no shape of the glossary, and
        // a name the glossary allows.
        if (said.isEmpty() || !p || followsGlossary(said, *p, language))
            continue;
        return QStringLiteral("the %1 text calls the shape %2 \"%3\", which %4 names \"%5\"")
            .arg(languageName(language), p->id, said, p->assetPath + QStringLiteral(".json"),
                 p->nameLoc.value(language));
    }
    return {};
}

std::vector<ContentProblem>
check(const ContentStore& store, const std::optional<LocalisationData>& table, const FaqData* faq) {
    // The characters are gone through twice, because a text of one may quote the sound of another
    // that comes later.
    Collector c;
    // The sounds and words the course writes in Latin letters: every language writes them so.
    for (const auto& [path, cp] : store.characters()) {
        addRomanisations(c.romanisations, cp->romaji);
        addRomanisations(c.romanisations, cp->romaja);
        for (const QString& alt : cp->altromajiLoc)
            addRomanisations(c.romanisations, alt);
        for (const SpokenExample& e : cp->spokenExamples)
            addRomanisations(c.romanisations, e.romaja);
    }
    // Keyed by id, under which a sprite's name is looked up. The pointers are borrowed from the
    // store, so it must keep its shapes until check() returns.
    QHash<QString, const PrimitiveData*> shapes;
    for (const auto& [path, p] : store.primitives())
        shapes.insert(p->id, p.get());
    for (const auto& [path, cp] : store.characters()) {
        const CharacterData& ch = *cp;
        const QString file = path + QStringLiteral(".json");
        // An empty alternative romanisation means the romaji itself.
        c.five(file, QStringLiteral("altromajiLoc"), ch.altromajiLoc, true);
        // The strings are what a report shows as the field, so a renamed member needs its string
        // changed too.
        const std::pair<const char*, const LocText*> fields[] = {
            {"keywordLoc", &ch.keywordLoc},
            {"richKeywordLoc", &ch.richKeywordLoc},
            {"storyLoc", &ch.storyLoc},
            {"richStoryLoc", &ch.richStoryLoc},
            {"primTextLoc", &ch.primTextLoc},
            {"richPrimTextLoc", &ch.richPrimTextLoc},
            {"keywordTextLoc", &ch.keywordTextLoc},
            {"richPronunciationLoc", &ch.richPronunciationLoc}};
        for (const auto& [field, texts] : fields)
            c.five(file, QString::fromLatin1(field), *texts);
        for (int i = 0; i < 4; ++i)
            c.five(file, QStringLiteral("spokenExample%1_MeaningLoc").arg(i + 1),
                   ch.spokenExamples[size_t(i)].meaningLoc);
        for (int i = 0; i < 5; ++i) {
            c.five(file, QStringLiteral("advanced%1_HeadLoc").arg(i + 1),
                   ch.advancedHeadLoc[size_t(i)]);
            c.five(file, QStringLiteral("advanced%1_BodyLoc").arg(i + 1),
                   ch.advancedBodyLoc[size_t(i)]);
        }
        // The shapes go by the glossary's names in every language, English too.
        for (const auto& [field, texts] : {std::pair{"richStoryLoc", &ch.richStoryLoc},
                                           std::pair{"richPrimTextLoc", &ch.richPrimTextLoc}})
            for (int L = 0; L < LanguageCount; ++L)
                if (const QString g = glossaryProblem(texts->value(L), L, shapes); !g.isEmpty())
                    c.out.push_back(
                        {file, QStringLiteral("%1[%2]").arg(QLatin1String(field)).arg(L), g});
        for (qsizetype i = 0; i < ch.richPrimsLoc.size(); ++i) {
            // The lines lie in blocks, one per language in index order. With 3 English lines,
            // entry 7 is in block 7 / 3 = 2, Portuguese; with none, English is taken rather than
            // dividing by zero.
            const int L = ch.richPrims.isEmpty() ? 0 : int(i / ch.richPrims.size());
            if (const QString g = glossaryProblem(ch.richPrimsLoc[i], L, shapes); !g.isEmpty())
                c.out.push_back({file, QStringLiteral("richPrimsLoc[%1]").arg(i), g});
        }
        // One block of lines per language; line i of each block against line i of English.
        const qsizetype n = ch.richPrims.size();
        if (ch.richPrimsLoc.size() == LanguageCount * n)
            for (qsizetype i = 0; i < n; ++i)
                for (int L = 1; L < LanguageCount; ++L) {
                    const QString p =
                        problem(ch.richPrimsLoc[i], ch.richPrimsLoc[L * n + i], L, c.romanisations);
                    if (!p.isEmpty())
                        c.out.push_back(
                            {file, QStringLiteral("richPrimsLoc[%1]").arg(L * n + i), p});
                }
    }
    for (const auto& [path, p] : store.primitives()) {
        const QString file = path + QStringLiteral(".json");
        c.five(file, QStringLiteral("nameLoc"), p->nameLoc);
        c.five(file, QStringLiteral("pluralLoc"), p->pluralLoc);
        c.five(file, QStringLiteral("nameAltsLoc"), p->nameAltsLoc);
    }
    for (const auto& [path, l] : store.lessons()) {
        const QString file = path + QStringLiteral(".json");
        c.five(file, QStringLiteral("introLoc"), l->introLoc);
        c.five(file, QStringLiteral("outroLoc"), l->outroLoc);
    }
    if (table) {
        const QString tsv = QStringLiteral("Localisation/TextStrings.tsv");
        // The columns are listed in the order of the language indexes, English first; another
        // order would blame the wrong language. A row's tag serves as the field name.
        for (qsizetype r = 0; r < table->tags.size(); ++r)
            c.five(tsv, table->tags[r],
                   {table->engb.value(r), table->itit.value(r), table->ptbr.value(r),
                    table->frfr.value(r), table->eses.value(r)});
    }
    if (faq) {
        const QString file = faq->assetPath + QStringLiteral(".json");
        for (qsizetype i = 0; i < faq->entries.size(); ++i) {
            c.five(file, QStringLiteral("entries[%1].questionLoc").arg(i),
                   faq->entries[i].questionLoc);
            c.five(file, QStringLiteral("entries[%1].answerLoc").arg(i), faq->entries[i].answerLoc);
        }
    }
    return c.out;
}

} // namespace sseugi::TranslationCheck
