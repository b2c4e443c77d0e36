#include "core/Course.h"

namespace sseugi {

Course::Course()
    : m_content(std::make_unique<ContentStore>()),
      m_katakanaContent(std::make_unique<ContentStore>()),
      m_hangulContent(std::make_unique<ContentStore>()) {}
Course::~Course() {
    // The worker writes into this course: it ends first.
    if (m_loading.valid())
        m_loading.wait();
}

void Course::LoadInBackground() {
    if (m_loading.valid())
        return;
    m_loading = std::async(std::launch::async, [this] { readLessons(); });
}

void Course::Load() {
    if (m_loading.valid()) {
        m_loading.get();
        return;
    }
    readLessons();
}

void Course::readLessons() {
    // The scripts share no record (each has its own letters, shapes and patterns; a hiragana and
    // its katakana twin name the same speech clip by its path), so each is read into a store of
    // its own, two of them on threads of their own: the start waits for the longest script
    // rather than for all three in turn.
    auto katakana = std::async(std::launch::async, [this] {
        return m_katakanaContent->loadLessons(QStringLiteral("Lessons/Katakana"));
    });
    auto hangul = std::async(std::launch::async, [this] {
        return m_hangulContent->loadLessons(QStringLiteral("Lessons/Hangul"));
    });
    _hiraganaLessons = m_content->loadLessons(QStringLiteral("Lessons/Hiragana"));
    _katakanaLessons = katakana.get();
    _hangulLessons = hangul.get();
}

// Any value other than Hiragana or Hangul lands on the Katakana list, so a caller holding an
// unchecked number must test its range first, as fitToCourse does.
const QList<const LessonData*>& Course::lessonsOf(sseugi::KanaSet ks) const {
    switch (ks) {
    case KanaSet::Hiragana:
        return _hiraganaLessons;
    case KanaSet::Hangul:
        return _hangulLessons;
    default:
        return _katakanaLessons;
    }
}

const CharacterData* Course::GetCharacter(const QString& gestureId) const {
    const std::string id = gestureId.toStdString();
    for (const auto* list : {&_hiraganaLessons, &_katakanaLessons, &_hangulLessons})
        for (const LessonData* l : *list)
            for (const CharacterData* c : l->characters)
                if (c->gesturePattern && c->gesturePattern->id == id)
                    return c;
    return nullptr;
}

QString Course::GetFirstChar() const {
    if (_hiraganaLessons.isEmpty() || _hiraganaLessons[0]->characters.isEmpty())
        return {};
    return _hiraganaLessons[0]->characters[0]->kana;
}

QString Course::GetFirstCharWithPrims() const {
    for (const LessonData* l : _hiraganaLessons)
        for (const CharacterData* c : l->characters)
            if (!c->newPrims.isEmpty())
                return c->kana;
    return {};
}

// Channels are scaled from 0-255 to 0-1, so 171 becomes about 0.67. An unlisted number gives
// black.
QColor Course::GetColorFromPartOfSpeech(int pos) {
    auto rgb = [](int r, int g, int b) {
        return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    };
    switch (pos) {
    case int(PartOfSpeech::Vowel):
        return rgb(41, 171, 226);
    case int(PartOfSpeech::CompositeVowel):
        return rgb(147, 39, 143);
    case int(PartOfSpeech::Consonant):
        return rgb(255, 7, 203);
    case int(PartOfSpeech::DoubleConsonant):
        return rgb(237, 30, 131);
    default:
        return rgb(0, 0, 0);
    }
}

} // namespace sseugi
