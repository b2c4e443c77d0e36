// Texts left in another language: a column that is the English text, or holds English words, or
// is empty where English is not; names, shared words and romanisations are no fault.
#include "core/Content.h"
#include "core/TranslationCheck.h"
#include "platform/Assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace sseugi;

// Feeds TranslationCheck first with single pairs of an English text and its translation, then with
// a small asset tree written to a temporary folder and loaded through ContentStore. A pair carries
// a language number and the start of the message it should give. The tree case writes its files,
// points Assets at them, loads them and compares the reported lines by prefix and by count.
// Languages are numbered by their column in a five-text array: 0 English, 1 Italian, 2 Portuguese,
// 3 French, 4 Spanish.
class TstTranslationCheck : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: the _data slot fills the table, and the slot without the
    // suffix then runs once per row.
    void textsLeftInEnglish_data();
    void textsLeftInEnglish();
    void everyFieldNamesItsFileFieldAndLanguage();
};

void TstTranslationCheck::textsLeftInEnglish_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    // The start of the problem, or empty for none.
    QTest::addColumn<QString>("problem");
    QTest::newRow("translated") << "Write it"
                                << "Scrivila" << 1 << "";
    QTest::newRow("left in English")
        << "An acrobat hangs from a bar"
        << "An acrobat hangs from a bar" << 3 << "the French text is the English one";
    // Tags are set aside before the comparison: the two raw strings differ, yet both show the one
    // word Story, so the text still counts as untranslated.
    QTest::newRow("left in English under different markup")
        << "<b>Story</b>"
        << "<color=#514F51>Story</color>" << 4 << "the Spanish text is the English one";
    QTest::newRow("empty where English is not") << "Story"
                                                << "" << 2 << "the Portuguese text is empty";
    QTest::newRow("empty in both") << ""
                                   << "" << 2 << "";
    // The two texts are equal, but nothing is left to read once the tag is gone, so being equal is
    // no fault here.
    QTest::newRow("a picture alone says nothing") << "<sprite name=\"tick\">"
                                                  << "<sprite name=\"tick\">" << 1 << "";
    // The whole text differs from the English, so it is searched word by word: "the" is reported,
    // "Tocca" and "lettera" are not.
    QTest::newRow("English words among Italian ones")
        << "Tap the letter"
        << "Tocca the lettera" << 1 << "the Italian text has English words: the";
    // "the" stands twice in the text and once in the message; the words come in the order they
    // first appear.
    QTest::newRow("each English word named once")
        << "x"
        << "the stroke and the shape" << 3
        << "the French text has English words: the, stroke, and, shape";
    QTest::newRow("words that are also Romance words") << "a in do on me no"
                                                       << "a in do on me no da" << 2 << "";
    // "has" is a Spanish verb form as well as an English word, so it must not be reported for
    // language 4.
    QTest::newRow("Spanish has") << "You have done it"
                                 << "¡Lo has hecho!" << 4 << "";
    QTest::newRow("the app's and the scripts' names")
        << "Sseugi: Hangul, hiragana, katakana"
        << "Sseugi: Hangul, hiragana, katakana" << 1 << "";
    QTest::newRow("the languages' own names") << "Français"
                                              << "Français" << 4 << "";
    QTest::newRow("a loanword of that language") << "pizza"
                                                 << "pizza" << 3 << "";
    QTest::newRow("a loanword only some languages share") << "hospital"
                                                          << "hospital" << 4 << "";
    // The same pair as the row above with another language number: what counts as a loanword
    // depends on the language, so Spanish may keep "hospital" and Italian may not.
    QTest::newRow("the same loanword where it is English")
        << "hospital"
        << "hospital" << 1 << "the Italian text is the English one";
    QTest::newRow("menu in French, not in Spanish")
        << "Menu"
        << "Menu" << 4 << "the Spanish text is the English one";
    QTest::newRow("letters of other scripts") << "ㅏ あ ア"
                                              << "ㅏ あ ア" << 3 << "";
    QTest::newRow("the placeholders the app fills in") << "Lesson <NUM>"
                                                       << "Lezione <NUM>" << 1 << "";
    QTest::newRow("a placeholder named like an English word") << "Think of <KEYWORD>"
                                                              << "Pensa a <KEYWORD>" << 1 << "";
    QTest::newRow("the same numbers") << "1:05"
                                      << "1:05" << 3 << "";
}

void TstTranslationCheck::textsLeftInEnglish() {
    QFETCH(QString, english);
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(QString, problem);
    const QString found = TranslationCheck::problem(english, text, language);
    // An empty expectation needs its own branch: every string starts with the empty one, so
    // startsWith would accept whatever message came back. The other branch compares by prefix,
    // which leaves a message free to go on after the expected words.
    if (problem.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.startsWith(problem), qPrintable(found));
}

namespace {
// Builds a JSON array of five texts in which the last one serves Portuguese, French and Spanish
// alike. Nothing is escaped, so the texts must hold no quote or backslash.
QByteArray five(const QString& en, const QString& it, const QString& rest) {
    return QStringLiteral(R"(["%1", "%2", "%3", "%3", "%3"])").arg(en, it, rest).toUtf8();
}
// Makes the parent folders first, since opening a file does not create them. The bytes are on the
// disk when the QFile goes out of scope and closes. QVERIFY returns from the function it stands
// in, which is why this one returns void.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

void TstTranslationCheck::everyFieldNamesItsFileFieldAndLanguage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A kana whose romaji and example words read the same in every language, an English story
    // in Italian, a shape line left in English in the French block, and the questions with an
    // answer left in English and a question empty in Italian.
    write(dir.filePath("Characters/Hiragana/ka.json"),
          "{\"type\": \"CharacterData\", \"romaji\": \"ka\", \"kana\": \"か\", "
          "\"altromajiLoc\": " +
              five("Ka", "", "ka") +
              ", \"storyLoc\": " + five("The ka story", "The ka story", "ka!") +
              ", \"richPrims\": [\"bar\"], \"richPrimsLoc\": [\"bar\", \"barra\", \"barra\", "
              "\"bar\", \"barra\"]}");
    write(dir.filePath("Lessons/Hiragana/01-k.json"),
          "{\"type\": \"LessonData\", \"characters\": [\"Characters/Hiragana/ka\"], "
          "\"introLoc\": [\"Learn the k row\", \"Impara la riga k\", \"Learn a linha k\", "
          "\"Apprenez la ligne k\", \"Aprende la fila k\"]}");
    // One entry gives four of the expected lines: the empty Italian question, and the English
    // answer that five() repeats in columns 2, 3 and 4.
    write(dir.filePath("Faq/Faq.json"),
          "{\"type\": \"FaqData\", \"entries\": [{\"questionLoc\": " +
              five("Where is my progress?", "", "Onde?") + ", \"answerLoc\": " +
              five("On this device.", "Su questo dispositivo.", "On this device.") + "}]}");
    // The header names the tag and then the five languages, so "Back" in the French column of
    // BTN_BACK is reported under index 3.
    write(dir.filePath("Localisation/TextStrings.tsv"),
          "tag\tengb\titit\tptbr\tfrfr\teses\nBTN_OK\tOK\tOK\tOK\tOK\tOK\n"
          "BTN_BACK\tBack\tIndietro\tVoltar\tBack\tAtrás\n");
    Assets::setRoot(dir.path());
    ContentStore store;
    // The check is handed the store and no list of paths, so the character and the lesson are
    // loaded into the store beforehand.
    store.character("Characters/Hiragana/ka");
    store.lesson("Lessons/Hiragana/01-k");
    const FaqData* faq = store.faq(FaqAssetPath);
    QVERIFY(faq);
    const auto table = store.loadLocalisation("Localisation/TextStrings");
    QStringList lines;
    for (const ContentProblem& p : TranslationCheck::check(store, table, faq))
        lines << p.toString();
    // The number in brackets is the language column, counted from 0 with English first; a question
    // or an answer has the index of its entry before it.
    const QStringList expected{
        "Characters/Hiragana/ka.json: storyLoc[1]: the Italian text is the English one",
        "Characters/Hiragana/ka.json: richPrimsLoc[3]: the French text is the English one",
        "Lessons/Hiragana/01-k.json: introLoc[2]: the Portuguese text has English words: learn",
        "Localisation/TextStrings.tsv: BTN_BACK[3]: the French text is the English one",
        "Faq/Faq.json: entries[0].questionLoc[1]: the Italian text is empty",
        "Faq/Faq.json: entries[0].answerLoc[2]: the Portuguese text is the English one",
        "Faq/Faq.json: entries[0].answerLoc[3]: the French text is the English one",
        "Faq/Faq.json: entries[0].answerLoc[4]: the Spanish text is the English one",
    };
    // Looks for each expected start among all the lines, so the order of the report does not
    // matter. The size comparison below then leaves no room for an extra line.
    for (const QString& e : expected)
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(e); }),
                 qPrintable(e + "\nnot among:\n" + lines.join('\n')));
    // Nothing else: the empty alternative romanisation means the romaji, "OK" is every
    // language's, and the romaji "ka" is no English word.
    QCOMPARE(lines.size(), expected.size());
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstTranslationCheck)
#include "tst_translation_check.moc"
