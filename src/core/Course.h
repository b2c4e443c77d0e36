#pragma once

#include "core/Content.h"

#include <QColor>
#include <QList>
#include <future>
#include <memory>

namespace sseugi {

// The course as authored: the lessons of the three scripts, loaded once at start-up, and the
// lookups over them. Read-only once loaded.
class Course {
public:
    Course();
    ~Course();

    // Loads the three scripts' lessons, in the loader's (file name) order; when LoadInBackground
    // has begun, waits for it instead.
    void Load();
    // Reads the lessons on a worker thread, while the window comes up: the records are the
    // largest part of the start. Nothing may read the course until Load() has returned.
    void LoadInBackground();
    // The records' store loads what it has not read yet when asked: a course read only still
    // reads the patterns it has not needed before.
    ContentStore& content() const { return *m_content; }

    const QList<const LessonData*>& lessonsOf(sseugi::KanaSet ks) const;

    // The first character of any script, searched hiragana, katakana, then Hangul, whose stroke
    // pattern has this identifier.
    const CharacterData* GetCharacter(const QString& gestureId) const;
    QString GetFirstChar() const;
    QString GetFirstCharWithPrims() const;
    static QColor GetColorFromPartOfSpeech(int pos);

private:
    void readLessons();

    // The hiragana lessons and everything else the app reads (the interface texts); the
    // katakana and the Hangul lessons are read into stores of their own, in parallel.
    std::unique_ptr<ContentStore> m_content;
    std::unique_ptr<ContentStore> m_katakanaContent;
    std::unique_ptr<ContentStore> m_hangulContent;
    std::future<void> m_loading;
    QList<const LessonData*> _hiraganaLessons;
    QList<const LessonData*> _katakanaLessons;
    QList<const LessonData*> _hangulLessons;
};

} // namespace sseugi
