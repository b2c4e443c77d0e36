#pragma once

#include <QString>

namespace sseugi::SceneNames {

// The scenes the app loads by name; each is registered by the folder that holds it.
inline const QString AppIntro = QStringLiteral("AppIntro");
inline const QString LessonIntro = QStringLiteral("LessonIntro");
inline const QString Lesson = QStringLiteral("Lesson");
inline const QString LessonOutro = QStringLiteral("LessonOutro");
inline const QString Words = QStringLiteral("Words");
inline const QString BonusLesson = QStringLiteral("BonusLesson");
inline const QString AppOutro = QStringLiteral("AppOutro");
inline const QString Practice = QStringLiteral("Practice");
inline const QString About = QStringLiteral("About");
inline const QString Settings = QStringLiteral("Settings");
inline const QString Faq = QStringLiteral("FAQ");
inline const QString Contact = QStringLiteral("Contact");
inline const QString Progress = QStringLiteral("Progress");

} // namespace sseugi::SceneNames
