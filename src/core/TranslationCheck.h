#pragma once

#include "core/Content.h"

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace sseugi {

struct FaqData;

// Finds texts left in another language: a column of a five-language text that is the English
// text itself, or that holds English words, or that is empty where the English one is not (the
// interface would show the English text in its place). Names, words every language shares and
// the romanisations of the letters are not counted as English.
namespace TranslationCheck {

// "Italian", "Portuguese", … for a language index; English is 0.
QString languageName(int language);

// What is wrong with the text of this language (1..4) whose English text is english, in one
// sentence naming the language; empty when nothing is. Both are rich text; romanisations holds
// the lower-case romanisations the course teaches, which read the same in every language.
QString problem(const QString& english, const QString& text, int language,
                const QSet<QString>& romanisations = {});

// The English words of a non-English text, lower case, in the order they come.
QStringList englishWords(const QString& text, int language,
                         const QSet<QString>& romanisations = {});

// Every record's five-language texts, the interface table and the questions and answers.
std::vector<ContentProblem> check(const ContentStore& store,
                                  const std::optional<LocalisationData>& table, const FaqData* faq);

} // namespace TranslationCheck

} // namespace sseugi
