// The lesson scene's two controllers on a fixture course that each case bends to its needs: the
// stage sequence, the keyword colours, the tutorials, the time count, the examples and notes made
// per letter, and what happens around the drawing phase.
#include "TestSupport.h"

#include "lessons/LessonManager.h"
#include "lessons/LessonManagerVela.h"
#include "widgets/AudioManager.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <memory>

using namespace sseugi;
using namespace sseugi::test;

namespace {
using Patches = QMap<QString, QJsonObject>;

// The fixture course copied, with some fields of some Hangul letters replaced.
class BentCourse {
public:
    // Patches are keyed by the letter's file name, such as "g", and then by field. A patched field
    // is replaced as a whole and the others keep the fixture's value. Working on a copy leaves the
    // fixture itself untouched for the next case.
    explicit BentCourse(const QMap<QString, QJsonObject>& patches = {}) {
        const QString from = QStringLiteral(SSEUGI_TEST_DATA "/course");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // Cuts the source folder off the front and keeps the rest, leading slash included, so
            // the copy has the same folder tree. QFile::copy makes no folders, hence the mkpath
            // before it.
            const QString to = m_dir.path() + f.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(f, to);
        }
        for (auto p = patches.begin(); p != patches.end(); ++p) {
            const QString file = m_dir.path() + "/Characters/Hangul/" + p.key() + ".json";
            QFile in(file);
            // A patch for a letter that the fixture lacks is a mistake in the test itself.
            // Stopping the run shows it at once, where going on would test an unbent course.
            if (!in.open(QIODevice::ReadOnly))
                qFatal("no fixture letter %s", qPrintable(p.key()));
            QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
            // Closed before the same file is opened again to be written over.
            in.close();
            for (auto f = p->begin(); f != p->end(); ++f)
                o[f.key()] = f.value();
            QFile out(file);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(QJsonDocument(o).toJson());
        }
    }
    QString path() const { return m_dir.path(); }

private:
    // Deletes the copied course when it is destroyed, so it has to outlive the app that reads from
    // it.
    QTemporaryDir m_dir;
};

// One entry per language, with b, if given, at index 1, which is Italian. The test is for a null
// string, not an empty one: five("x", "") leaves Italian empty, while five("x") gives it "x" like
// the rest.
QJsonArray five(const QString& a, const QString& b = QString()) {
    QJsonArray out;
    for (int i = 0; i < LanguageCount; ++i)
        out << (i == 1 && !b.isNull() ? b : a);
    return out;
}

// The learner stands at characterIndex of the first lesson, and ㄱ has gSecs seconds on record. The
// version written is the one this build was compiled with.
QByteArray userAt(int characterIndex, int locIndex = 0, int gSecs = 0) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": %2, "appPhase": 2, "kanaSet": 2, "locIndex": %3,
        "progress": [{"$type": "CharProg", "exp": 0, "kana": "ㄱ", "lessonSecs": %4}]})")
        .arg(SSEUGI_VERSION)
        .arg(characterIndex)
        .arg(locIndex)
        .arg(gSecs)
        .toUtf8();
}

// A course, a learner in it and the flow started.
struct Lesson {
    // The order of the members matters. The course is copied first because t takes its path, and
    // destruction runs the other way, so the app is gone before its folder is deleted.
    BentCourse course;
    TestApp t;
    AppManager* app = nullptr;
    explicit Lesson(const QMap<QString, QJsonObject>& patches = {}, int characterIndex = 0,
                    int locIndex = 0, int gSecs = 0)
        : course(patches), t(course.path()) {
        // The user file has to be in place before start(), since that is where the app takes the
        // learner's position and times from.
        t.writeUserFile(userAt(characterIndex, locIndex, gSecs));
        app = &t.start();
    }
    // Brings a scene up in the order it needs: the services first, then componentComplete, which
    // sets the scene up for the current letter. The caller owns it, and one Lesson may open
    // several scenes one after another or side by side.
    template <typename C> std::unique_ptr<C> open() {
        auto c = std::make_unique<C>();
        c->init(t.services());
        c->componentComplete();
        return c;
    }
    // Reads the user file as it stands on disk, not the app's memory, so it shows what was really
    // saved. A letter without a record gives -1, which cannot be taken for 0 seconds.
    int savedSecs(const QString& kana) const {
        const QJsonObject o = QJsonDocument::fromJson(t.readUserFile()).object();
        for (const QJsonValue& v : o.value("progress").toArray())
            if (v.toObject().value("kana").toString() == kana)
                return v.toObject().value("lessonSecs").toInt();
        return -1;
    }
};

QStringList stageNames(const LessonSceneBase& c) {
    QStringList out;
    for (const LessonStage* s : c.stages())
        out << s->name();
    return out;
}

// The five stages, whether or not the current letter includes them. stages() lists just the
// included ones, so this is the way to check that a left-out stage stays hidden.
QList<LessonStage*> allStages(const LessonSceneBase& c) {
    return {c.CharIntroStage, c.KeywordStage, c.NewPrimStage, c.PrimsStage, c.StoryStage};
}

// Returns the base type, so one test body can run on either controller. A test that needs the
// extended one's own members casts back when vela is true.
std::unique_ptr<LessonSceneBase> openLesson(Lesson& l, bool vela) {
    if (vela)
        return l.open<LessonManagerVela>();
    return l.open<LessonManager>();
}
} // namespace

class TstLesson : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. From here on time moves by Clock::step, so a minute of
    // counting costs no waiting and the seconds come out exact.
    void initTestCase() { Clock::useManualTime(); }
    void stageSequence_data();
    void stageSequence();
    void thumbnailsReopenTheirPopups();
    void keywordColours_data();
    void keywordColours();
    void kanaPageInTheLearnersLanguage_data();
    void kanaPageInTheLearnersLanguage();
    void keywordStageColours_data();
    void keywordStageColours();
    void tutorialsShowOnTheCoursesFirstLetters_data();
    void tutorialsShowOnTheCoursesFirstLetters();
    void timeIsCountedAndSaved_data();
    void timeIsCountedAndSaved();
    void timeStopsAtTheTopOfItsRange();
    void reviewCountsNoTimeAndReturns_data();
    void reviewCountsNoTimeAndReturns();
    void completingMovesOn_data();
    void completingMovesOn();
    void examplesAndNotesLiveOneLetter();
    void examplesFollowTheirContent_data();
    void examplesFollowTheirContent();
    void drawingStartsOnce_data();
    void drawingStartsOnce();
    void backFromTheDrawingView();
    void theLettersPlaceIsKeptAcrossAVisit_data();
    void theLettersPlaceIsKeptAcrossAVisit();
    void storyPanelHeightIsClamped();
    void playButtonIsNeverLockedForGood();
    void noCharacterShowsOnlyTheHeader();
    void everyLetterAndExampleOfTheCourseIsHeard();
};

// Which stages a letter gets from its content; every row is walked by Next to the drawing phase.
void TstLesson::stageSequence_data() {
    QTest::addColumn<bool>("vela");
    QTest::addColumn<QJsonObject>("patch");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QStringList>("stages");
    const QStringList all{"CharIntroStage", "KeywordStage", "NewPrimStage", "PrimsStage",
                          "StoryStage"};
    // A letter with as little content as possible: no shapes of any kind, and a keyword in each
    // language but Italian. The same patch thus gives two stages for locIndex 1 and three for
    // locIndex 0.
    const QJsonObject bare{{"keywordLoc", five("a keyword", "")}, {"newPrims", QJsonArray()},
                           {"primitives", QJsonArray()},          {"richPrims", QJsonArray()},
                           {"richPrimsLoc", QJsonArray()},        {"primStrokes", QJsonArray()}};
    for (bool vela : {false, true}) {
        const char* v = vela ? "extended: " : "plain: ";
        QTest::addRow("%severything", v) << vela << QJsonObject() << 0 << all;
        QTest::addRow("%sno keyword in Italian, no primitives: two Nexts", v)
            << vela << bare << 1 << QStringList{"CharIntroStage", "StoryStage"};
        QTest::addRow("%sthe same letter in English keeps its keyword", v)
            << vela << bare << 0 << QStringList{"CharIntroStage", "KeywordStage", "StoryStage"};
        // The "_rev" at the end of the name marks a primitive that is a reversed form. It gets no
        // introduction of its own, but the stage listing the letter's primitives stays.
        QTest::addRow("%sa reversed new primitive: no new-primitive stage", v)
            << vela << QJsonObject{{"newPrims", QJsonArray{"Primitives/corner_rev"}}} << 0
            << QStringList{"CharIntroStage", "KeywordStage", "PrimsStage", "StoryStage"};
    }
}

// Checks the list of stages first, then walks it with Next. After each step the new stage has its
// popup up and the one before has shrunk to a thumbnail.
void TstLesson::stageSequence() {
    QFETCH(bool, vela);
    QFETCH(QJsonObject, patch);
    QFETCH(int, locIndex);
    QFETCH(QStringList, stages);
    Lesson l({{"g", patch}}, 0, locIndex);
    auto c = openLesson(l, vela);
    QCOMPARE(stageNames(*c), stages);
    // Only the first popup is up; every other face of every stage, included or not, is hidden.
    for (LessonStage* s : allStages(*c)) {
        QCOMPARE(s->popup()->active(), s == c->CharIntroStage);
        QVERIFY(!s->thumbnail()->active());
    }
    QVERIFY(c->ProgressPanel->active());
    // Starts at 1 because opening the scene has already shown stage 0. A letter with two stages
    // takes one Next in this loop and one more below, which begins the drawing.
    for (qsizetype i = 1; i < stages.size(); ++i) {
        QVERIFY(c->NextButton->active());
        c->OnClickNextButton();
        QCOMPARE(c->curStageIndex(), i);
        QVERIFY(c->stages()[i]->popup()->active());
        QVERIFY(!c->stages()[i - 1]->popup()->active());
        QVERIFY(c->stages()[i - 1]->thumbnail()->active());
        // The plain lesson hides the progress for the rest of the letter, the extended one not.
        QCOMPARE(c->ProgressPanel->active(), vela);
        QVERIFY(!c->DrawManager->active());
    }
    // Next on the last stage has no stage to go to and starts the drawing phase with the current
    // letter.
    c->OnClickNextButton();
    QVERIFY(c->DrawManager->active());
    QCOMPARE(c->DrawManager->charData(), l.app->CurCharacter());
    // The story stage is left without popup or thumbnail, unlike the stages before it, because the
    // drawing phase shows the story in a place of its own, checked below for both lessons.
    QVERIFY(!c->StoryStage->popup()->active() && !c->StoryStage->thumbnail()->active());
    QVERIFY(!c->NextButton->active());
    QVERIFY(!c->DrawButton->active());
    QVERIFY(!c->TutorialLabel->active());
    for (qsizetype i = 0; i + 1 < stages.size(); ++i)
        QVERIFY(c->stages()[i]->thumbnail()->active());
    if (vela) {
        // The cast holds because openLesson makes a LessonManagerVela exactly when vela is true.
        auto* v = static_cast<LessonManagerVela*>(c.get());
        QVERIFY(v->DrawPhaseStoryPanel->active());
        QVERIFY(!v->ScrollView->active());
    } else {
        // The plain lesson keeps its scroll view and puts the story in a label. Just the end of
        // the text is compared, so the label may have something in front of the story.
        QVERIFY(c->FinalStoryLabel->active());
        QVERIFY(c->FinalStoryLabel->text().endsWith(
            l.app->CurCharacter()->richStoryLoc.value(locIndex)));
    }
}

void TstLesson::thumbnailsReopenTheirPopups() {
    Lesson l;
    auto c = l.open<LessonManagerVela>();
    // Two Nexts from the first stage reach the new-primitive stage, which leaves the character
    // intro as a thumbnail to click.
    c->OnClickNextButton();
    c->OnClickNextButton();
    QVERIFY(c->CharIntroStage->thumbnail()->active());
    // Popup and thumbnail take turns: opening one hides the other. Looking back at an earlier
    // stage must not move the lesson's place, so Next still goes on from the new-primitive stage.
    c->CharIntroStage->OnClickThumbnail();
    QVERIFY(c->CharIntroStage->popup()->active());
    QVERIFY(!c->CharIntroStage->thumbnail()->active());
    QCOMPARE(c->currentStage(), c->NewPrimStage); // the current stage stays current
    c->CharIntroStage->OnClickClosePopup();
    QVERIFY(!c->CharIntroStage->popup()->active());
    QVERIFY(c->CharIntroStage->thumbnail()->active());
    // Drawing without guides hides the letter in the thumbnails of the stages shown, and only
    // in those.
    c->DrawManager->OnHideGuides();
    // The first stage is among those shown and loses the letter in its thumbnail. The primitives
    // stage has not been reached yet and must keep its diagram as it was.
    QVERIFY(!c->CharIntroStage->ThumbnailKanaMoji->active());
    QVERIFY(!c->PrimsStage->ThumbnailPrimsDiagram->active());
    c->DrawManager->OnShowGuides();
    QVERIFY(c->CharIntroStage->ThumbnailKanaMoji->active());
    QVERIFY(c->PrimsStage->ThumbnailPrimsDiagram->active());
}

void TstLesson::keywordColours_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("label"); // empty: the keyword panel is hidden
    QTest::newRow("the sound dark, the rest grey") << "gap year"
                                                   << "g"
                                                   << "<color=#4F5151>g<color=#808080>ap year";
    QTest::newRow("a two-letter sound") << "kite"
                                        << "ki"
                                        << "<color=#4F5151>ki<color=#808080>te";
    // The rest of the keyword is empty here, yet the grey tag is still written after the sound.
    QTest::newRow("a keyword that is only the sound") << "ng"
                                                      << "ng"
                                                      << "<color=#4F5151>ng<color=#808080>";
    QTest::newRow("no keyword: no panel") << ""
                                          << "g"
                                          << "";
}

// Opens both controllers on the same letter, because they treat the keyword panel differently.
void TstLesson::keywordColours() {
    QFETCH(QString, keyword);
    QFETCH(QString, romaji);
    QFETCH(QString, label);
    // The alternative romanisation is emptied, so the sound to colour comes from romaji, which
    // each row sets.
    Lesson l(
        {{"g", {{"keywordLoc", five(keyword)}, {"altromajiLoc", five("")}, {"romaji", romaji}}}});
    auto c = l.open<LessonManager>();
    QCOMPARE(c->KeywordPanel->active(), !label.isEmpty());
    if (!label.isEmpty())
        QCOMPARE(c->KeywordLabel->text(), label);
    // The extended lesson shows the rich keyword instead and keeps the panel hidden.
    auto v = l.open<LessonManagerVela>();
    QVERIFY(!v->KeywordPanel->active());
    QCOMPARE(v->KeywordLabel->text(), l.app->CurCharacter()->richKeywordLoc.value(0));
}

void TstLesson::kanaPageInTheLearnersLanguage_data() {
    QTest::addColumn<int>("locIndex");
    QTest::newRow("English") << 0;
    QTest::newRow("Italian") << 1;
}

// The page under the stages shows the same language as the stages: keyword, story, the shapes'
// paragraph and one line per shape from the language's block.
void TstLesson::kanaPageInTheLearnersLanguage() {
    QFETCH(int, locIndex);
    QJsonArray lines;
    // The lines form one flat list, language by language, two shapes each. Italian is language 1,
    // so its lines start at 1 * 2 = 2: entry 2 is "bar it" and entry 3 is "loop it".
    for (const char* lang : {"en", "it", "pt", "fr", "es"})
        for (const char* shape : {"bar", "loop"})
            lines << QStringLiteral("%1 %2").arg(QLatin1String(shape), QLatin1String(lang));
    Lesson l({{"g",
               {{"keywordLoc", five("gift", "regalo")},
                {"altromajiLoc", five("")},
                {"richStory", "English base story"},
                {"richStoryLoc", five("story (en)", "storia (it)")},
                {"richPrimText", "English base shapes"},
                {"richPrimTextLoc", five("shapes (en)", "forme (it)")},
                {"richPrims", QJsonArray{"bar", "loop"}},
                {"richPrimsLoc", lines}}}},
             0, locIndex);
    auto c = l.open<LessonManager>();
    const bool it = locIndex == 1;
    QCOMPARE(c->StoryLabel->text(), it ? "storia (it)" : "story (en)");
    QCOMPARE(c->PrimitivesPanel->PrimitivesLabel->text(), it ? "forme (it)" : "shapes (en)");
    QCOMPARE(c->PrimitivesPanel->PrimsListLabels[0]->text(), it ? "bar it" : "bar en");
    QCOMPARE(c->PrimitivesPanel->PrimsListLabels[1]->text(), it ? "loop it" : "loop en");
    // Compared without the colour tags, as the tags sit in different places in the two words.
    QCOMPARE(c->KeywordLabel->plainText(), it ? "regalo" : "gift");
    // The sound stands out wherever it is in the keyword: at the start of "gift", inside
    // "regalo".
    QVERIFY2(c->KeywordLabel->text().contains("<color=#4F5151>g<color=#808080>"),
             qPrintable(c->KeywordLabel->text()));
    // The Hangul page shares the shapes block, and its language.
    auto v = l.open<LessonManagerVela>();
    QCOMPARE(v->PrimitivesPanel->PrimitivesLabel->text(), it ? "forme (it)" : "shapes (en)");
    QCOMPARE(v->PrimitivesPanel->PrimsListLabels[1]->text(), it ? "loop it" : "loop en");
}

void TstLesson::keywordStageColours_data() {
    QTest::addColumn<QJsonObject>("patch");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<bool>("info");
    // Of the three g in "a big gift" the one ending "big" is coloured and the others stay grey.
    // This label closes its dark tag, unlike the one in keywordColours, so the grey set at the
    // start carries on after it.
    QTest::newRow("first occurrence of the sound dark")
        << QJsonObject{{"keywordLoc", five("a big gift")}, {"altromajiLoc", five("")}}
        << "<color=#808080>a bi<color=#4F5151>g</color> gift" << true;
    // When the language has an alternative romanisation, it is the sound looked for: "G" here, not
    // the letter's own "g".
    QTest::newRow("the alternative romanisation of the language")
        << QJsonObject{{"keywordLoc", five("Good")}, {"altromajiLoc", five("G")}}
        << "<color=#808080><color=#4F5151>G</color>ood" << true;
    QTest::newRow("no sound in the sentence: all grey, no explanation")
        << QJsonObject{{"keywordLoc", five("kite")},
                       {"altromajiLoc", five("")},
                       {"keywordTextLoc", five("")}}
        << "<color=#808080>kite" << false;
}

// Popup and thumbnail must show the same coloured keyword. The info icon is up exactly when there
// is an explanation to read.
void TstLesson::keywordStageColours() {
    QFETCH(QJsonObject, patch);
    QFETCH(QString, popup);
    QFETCH(bool, info);
    // Gives the row an explanation unless it brings its own value. The row without a sound sets an
    // empty one and so must end up without the icon.
    if (!patch.contains("keywordTextLoc"))
        patch["keywordTextLoc"] = five("why it sounds so");
    Lesson l({{"g", patch}});
    auto c = l.open<LessonManager>();
    QCOMPARE(c->KeywordStage->PopupKeywordLabel->text(), popup);
    QCOMPARE(c->KeywordStage->ThumbnailKeywordLabel->text(), popup);
    QCOMPARE(c->KeywordStage->PopupInfoIcon->active(), info);
    QCOMPARE(c->KeywordStage->PopupKeywordTextLabel->text(),
             info ? QStringLiteral("why it sounds so") : QString());
}

// The tutorials belong to the first letters of the learner's own script.
void TstLesson::tutorialsShowOnTheCoursesFirstLetters_data() {
    // The two groups of tutorials are decided separately: one by the course's first letter, the
    // other by the first letter that introduces a primitive. The last two rows pull them apart by
    // moving the first primitive from ㄱ to ㄴ.
    QTest::addColumn<Patches>("patches");
    QTest::addColumn<int>("characterIndex");
    QTest::addColumn<bool>("firstTutorials"); // character intro, keyword, story
    QTest::addColumn<bool>("primTutorials");  // new primitive, primitives
    QTest::newRow("the course's first letter, which brings a primitive")
        << Patches{} << 0 << true << true;
    QTest::newRow("the next letter: none") << Patches{} << 1 << false << false;
    const Patches noneOnG{{"g", {{"newPrims", QJsonArray()}}},
                          {"n", {{"newPrims", QJsonArray{"Primitives/line"}}}}};
    QTest::newRow("first letter without a new primitive") << noneOnG << 0 << true << false;
    QTest::newRow("the first letter with one") << noneOnG << 1 << false << true;
}

void TstLesson::tutorialsShowOnTheCoursesFirstLetters() {
    QFETCH(Patches, patches);
    QFETCH(int, characterIndex);
    QFETCH(bool, firstTutorials);
    QFETCH(bool, primTutorials);
    // Adds to the row's patch for ㄱ, or starts one if there is none, so its keyword has the sound
    // in it whichever row is running.
    patches["g"]["keywordLoc"] = five("gift and gift");
    Lesson l(patches, characterIndex);
    auto c = l.open<LessonManagerVela>();
    AppManager& app = *l.app;
    // Turns the flag into the exact text to expect: the tutorial in the learner's language, or an
    // empty string when it should not show.
    auto expect = [&](bool on, const QString& tag) { return on ? app.GetLoc(tag) : QString(); };
    QCOMPARE(c->CharIntroStage->TutorialText, expect(firstTutorials, "CHARINTRO_TUT"));
    QCOMPARE(c->KeywordStage->TutorialText, expect(firstTutorials, "KEYWORD_TUT"));
    QCOMPARE(c->PrimsStage->TutorialText, expect(primTutorials, "PRIMS_TUT"));
    // A letter without a new primitive does not include this stage, so there is no text of its own
    // to check.
    if (c->stages().contains(c->NewPrimStage))
        QCOMPARE(c->NewPrimStage->TutorialText, expect(primTutorials, "NEWPRIM_TUT"));
    // The label belongs to the current stage, which is the character intro right after opening.
    QCOMPARE(c->TutorialLabel->active(), firstTutorials);
    QCOMPARE(c->TutorialLabel->text(), expect(firstTutorials, "CHARINTRO_TUT"));
}

// Seconds on the test clock; what then ends the count; the seconds user.dat then holds for ㄱ,
// which had 9.
void TstLesson::timeIsCountedAndSaved_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("saved");
    QTest::newRow("59 s save nothing") << 59.5 << "" << 9;
    QTest::newRow("60 s save the total") << 60.5 << "" << 69;
    // The saves fall at 60 and 120 seconds, so the file has 9 + 120 = 129 while the count on the
    // screen is already at 130.
    QTest::newRow("121 s: two saves") << 121.5 << "" << 129;
    QTest::newRow("leaving the scene at 59 s saves them") << 59.5 << "leave" << 68;
    QTest::newRow("the app sent to the background saves them") << 59.5 << "background" << 68;
    QTest::newRow("the app closing saves them") << 30.5 << "quit" << 39;
    QTest::newRow("completing saves the total") << 30.5 << "complete" << 39;
}

// The count goes on from the 9 seconds on record. While the scene runs, the total is written once
// a minute, and the ways of leaving must write what has been counted since.
void TstLesson::timeIsCountedAndSaved() {
    QFETCH(double, seconds);
    QFETCH(QString, then);
    QFETCH(int, saved);
    Lesson l({}, 0, 0, 9);
    auto c = l.open<LessonManagerVela>();
    QVERIFY(c->isCountingTime());
    Clock::step(seconds);
    // Whole seconds are counted: 59.5 gives 59, so the count stands at 9 + 59 = 68.
    QCOMPARE(c->secsElapsed(), 9 + int(seconds));
    if (then == "leave") {
        l.app->OnClickSettingsButton(); // the scene goes; here its controller with it
        c.reset();
    } else if (then == "background") {
        // Sends the application's own signal by hand, which is what the scene would get when the
        // system suspends the app.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    } else if (then == "quit") {
        // Qt keeps aboutToQuit a private signal that cannot be emitted from outside, so it is
        // called by name. The result is checked, or a wrong name would go unnoticed.
        QVERIFY(QMetaObject::invokeMethod(qGuiApp, "aboutToQuit"));
    } else if (then == "complete") {
        c->OnDrawingPhaseComplete();
        // Completing moves on to the next letter, which starts a count of its own. A running count
        // is therefore fine as long as it is not still that of ㄱ.
        QVERIFY(!c->isCountingTime() || l.app->CurCharacter()->kana != "ㄱ");
    }
    QCOMPARE(l.savedSecs("ㄱ"), saved);
    // A second save of the same seconds writes nothing more.
    if (c && then != "complete") {
        LogCapture log;
        c->saveCountedTime();
        // The rows without an ending may log a save here, since they still hold seconds counted
        // after the last one. The others have just saved and must stay quiet.
        QVERIFY(!log.has("saved userdata") || then.isEmpty());
    }
}

// A time read from the record may already stand at the top of the int's range: the count stops
// there (a wrap would be undefined, and save a negative time).
void TstLesson::timeStopsAtTheTopOfItsRange() {
    // Starts with the highest value an int can hold, so the very first second counted would
    // overflow without the limit.
    Lesson l({}, 0, 0, INT_MAX);
    auto c = l.open<LessonManagerVela>();
    QCOMPARE(c->secsElapsed(), INT_MAX);
    Clock::step(61.5); // one save on the way
    QCOMPARE(c->secsElapsed(), INT_MAX);
    QCOMPARE(l.savedSecs("ㄱ"), INT_MAX);
    // Completing saves once more by another way than the minute's save, and that way must keep to
    // the limit too.
    c->OnDrawingPhaseComplete();
    QCOMPARE(l.savedSecs("ㄱ"), INT_MAX);
}

void TstLesson::reviewCountsNoTimeAndReturns_data() {
    QTest::addColumn<bool>("vela");
    QTest::newRow("plain") << false;
    QTest::newRow("extended") << true;
}

void TstLesson::reviewCountsNoTimeAndReturns() {
    QFETCH(bool, vela);
    // The learner's own place is ㄴ at index 1; the letter reviewed is ㄱ at index 0, with 9 seconds
    // on record that must stay 9.
    Lesson l({}, 1, 0, 9);
    CharMenuBtnData entry;
    entry.KanaSet = KanaSet::Hangul;
    entry.CharacterIndex = 0;
    l.app->GotoLesson(entry);
    QVERIFY(l.app->IsReviewing());
    auto c = openLesson(l, vela);
    QVERIFY(c->BookmarkButton->active());
    QVERIFY(!c->LessonProgCounter->active());
    QCOMPARE(c->ProgressPanel->active(), vela); // the extended lesson leaves it as authored
    QVERIFY(!c->isCountingTime());
    // More than a minute, so a count running by mistake would be saved on the way. Destroying the
    // scene next covers the save made on leaving.
    Clock::step(61);
    c.reset();
    QCOMPARE(l.savedSecs("ㄱ"), 9);
    // A new scene for the same review, to finish it this time and not leave it. Finishing goes
    // back to the bookmark without moving it on, unlike completing a letter of the lesson.
    c = openLesson(l, vela);
    c->OnDrawingPhaseComplete();
    QVERIFY(!l.app->IsReviewing());
    QCOMPARE(l.app->CharacterIndex(), 1); // back at the bookmark, which stayed
    QCOMPARE(l.savedSecs("ㄱ"), 9);
}

void TstLesson::completingMovesOn_data() {
    QTest::addColumn<bool>("vela");
    QTest::addColumn<int>("characterIndex");
    QTest::addColumn<QString>("scene");
    for (bool vela : {false, true}) {
        const char* v = vela ? "extended: " : "plain: ";
        QTest::addRow("%sa letter of the lesson: the next one in place", v)
            << vela << 0 << "Lesson";
        // The fixture's first lesson has two letters, so index 1 is the last one.
        QTest::addRow("%sthe lesson's last letter: the outro", v) << vela << 1 << "LessonOutro";
    }
}

void TstLesson::completingMovesOn() {
    QFETCH(bool, vela);
    QFETCH(int, characterIndex);
    QFETCH(QString, scene);
    Lesson l({}, characterIndex);
    auto c = openLesson(l, vela);
    const CharacterData* first = l.app->CurCharacter();
    // One stage on, then straight to drawing with the draw button: the stages in between need not
    // be passed.
    c->OnClickNextButton();
    c->OnClickDrawButton();
    QVERIFY(c->DrawManager->active());
    // Stands for finishing the repetitions. The scene listens to this signal, so emitting it tests
    // the connection as well as what follows.
    emit c->DrawManager->OnPhaseComplete();
    QCOMPARE(l.t.scene(), scene);
    if (scene == "Lesson") {
        // The next letter from its first stage, the drawing phase put away.
        QCOMPARE(l.app->CharacterIndex(), characterIndex + 1);
        QCOMPARE(c->charData(), l.app->CurCharacter());
        // The scene object is the same one, so the letter it shows has to have been exchanged and
        // not just the app's index.
        QVERIFY(c->charData() != first);
        QCOMPARE(c->curStageIndex(), 0);
        QVERIFY(c->CharIntroStage->popup()->active());
        QVERIFY(!c->KeywordStage->thumbnail()->active());
        QVERIFY(!c->DrawManager->active());
        QVERIFY(c->DrawButton->active() && c->NextButton->active());
        QVERIFY(c->isCountingTime());
        // The counter starts at 1 for index 0, so the letter after characterIndex shows
        // characterIndex + 2.
        QCOMPARE(c->LessonProgCounter->CounterValue(), characterIndex + 2);
    }
}

namespace {
// Counts the active children, that is the copies made for the current letter.
int copiesUnder(const Node* group) {
    int n = 0;
    for (const Node* ch : group->children())
        n += ch->active() ? 1 : 0; // the templates stay hidden
    return n;
}
} // namespace

void TstLesson::examplesAndNotesLiveOneLetter() {
    // ㄱ has notes 1, 2 and 5, with 3 and 4 left out: a gap in the numbering must not end the list.
    const QJsonObject g{{"spokenExample1_Hangul", "가구"},  {"spokenExample2_Hangul", "고기"},
                        {"spokenExample3_Hangul", "가게"},  {"advanced1_BodyLoc", five("one")},
                        {"advanced2_BodyLoc", five("two")}, {"advanced5_BodyLoc", five("five")}};
    const QJsonObject n{{"spokenExample1_Hangul", "나"},
                        {"spokenExample2_Hangul", ""},
                        {"advanced1_BodyLoc", five("")},
                        {"advanced2_BodyLoc", five("two")}};
    Lesson l({{"g", g}, {"n", n}});
    // Starts capturing before the scene opens, because the examples are logged while it is being
    // set up.
    LogCapture log;
    auto c = l.open<LessonManagerVela>();
    QVERIFY(log.has("spoken Example1: 가구 gagu furniture (en)"));
    QCOMPARE(copiesUnder(c->SpokenExamplesGroup), 3);
    QCOMPARE(copiesUnder(c->AdvancedGroup), 3);
    QVERIFY(c->AdvancedHeaderPanel->active());
    // Three examples and three notes are in one list, which the scene uses to clear them away. The
    // last entry is therefore the last note made.
    QCOMPARE(c->objectsForCleanup().size(), 6);
    // A QPointer turns null when its object is deleted, so these can tell a deleted copy from one
    // that is merely hidden.
    QList<QPointer<Node>> old;
    for (Node* o : c->objectsForCleanup())
        old << o;
    const auto* heads = qobject_cast<SimpleHeadBodyPanel*>(c->objectsForCleanup().last());
    QVERIFY(heads);
    QCOMPARE(heads->bodyLabel()->text(), QStringLiteral("five"));
    QVERIFY(!c->SpokenExampleTemplate->active() && !c->AdvancedPanelTemplate->active());

    // Goes on to ㄴ in the same scene. The old copies are checked right after, with no event loop
    // in between, so they must be deleted at once and not at some later turn.
    emit c->DrawManager->OnPhaseComplete();
    QCOMPARE(l.app->CurCharacter()->kana, QStringLiteral("ㄴ"));
    for (const QPointer<Node>& o : old)
        QVERIFY(o.isNull());
    QCOMPARE(copiesUnder(c->SpokenExamplesGroup), 1);
    // Without a first body there is no advanced section, even with a second note.
    QCOMPARE(copiesUnder(c->AdvancedGroup), 0);
    QVERIFY(!c->AdvancedHeaderPanel->active());
    // One example and no notes are left: the list was emptied for the new letter and not added to.
    // An empty second example makes no copy.
    QCOMPARE(c->objectsForCleanup().size(), 1);
    QVERIFY(c->SpokenExampleTemplate && c->AdvancedPanelTemplate);
    QVERIFY(log.has("spoken Example1: 나 " + l.app->CurCharacter()->spokenExamples[0].romaja + " " +
                    l.app->CurCharacter()->spokenExamples[0].meaningLoc.value(0)));
}

// One example given as Hangul and romanisation: the word tiles (romanisation under each, "|" a
// gap), whether the meaning shows and whether the play button does.
void TstLesson::examplesFollowTheirContent_data() {
    // The tiles column is a short picture of the panel: word/romanisation for a tile, "|" for a
    // gap and a "<" at the end of a tile that is left-aligned with a smallest font size of 28.
    QTest::addColumn<QString>("hangul");
    QTest::addColumn<QString>("romaja");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("tiles");
    QTest::newRow("one word, left-aligned at 28 at least") << "가구"
                                                           << "gagu"
                                                           << "furniture"
                                                           << "Audio/Examples/g_1"
                                                           << "가구/gagu<";
    QTest::newRow("two words, one gap") << "가 구"
                                        << "ga gu"
                                        << "two"
                                        << "Audio/Examples/g_1"
                                        << "가/ga|구/gu";
    // Words and romanisations are paired by position, and the Hangul decides how many tiles there
    // are. The third part "ri" has no word to go under and is left out.
    QTest::newRow("more romanisation than words: dropped") << "가 구"
                                                           << "ga gu ri"
                                                           << ""
                                                           << ""
                                                           << "가/ga|구/gu";
    QTest::newRow("fewer: empty romanisation") << "가 구 리"
                                               << "ga"
                                               << "x"
                                               << ""
                                               << "가/ga|구/|리/";
    // Both texts are split at every single space, so two spaces give an empty part between them.
    // Since it is kept on both sides, the pairs after it still match.
    QTest::newRow("two spaces keep an empty word") << "가  구"
                                                   << "ga  gu"
                                                   << "x"
                                                   << ""
                                                   << "가/ga|/|구/gu";
}

void TstLesson::examplesFollowTheirContent() {
    QFETCH(QString, hangul);
    QFETCH(QString, romaja);
    QFETCH(QString, meaning);
    QFETCH(QString, clip);
    QFETCH(QString, tiles);
    Lesson l;
    SpokenExamplesPanel tmpl;
    auto* panel = static_cast<SpokenExamplesPanel*>(tmpl.cloneUnder(nullptr));
    // The copy is made without a parent, so nothing else would delete it.
    std::unique_ptr<Node> owner(panel);
    AudioClip audio{clip, clip.section('/', -1)};
    // The romanisation comes before the Hangul in this call, the other way round from the table's
    // columns. A row without a clip passes null, which must hide the play button.
    panel->InitExampleData(romaja, hangul, meaning, clip.isEmpty() ? nullptr : &audio);
    QStringList shown;
    for (const Node* n : panel->romajaHangulPanel()->children()) {
        // Gaps are told from words by the node's name, which the copies of the spacer keep.
        if (n->name() == "SpacerTemplate") {
            shown << "|";
            continue;
        }
        auto* word = qobject_cast<const LabelNode*>(n);
        // The romanisation is the word's first child. Without children value(0) gives null, and
        // the check below then fails in place of a crash.
        auto* rom = qobject_cast<const WordRomajaLabel*>(n->children().value(0));
        QVERIFY(word && rom && word->active());
        shown << word->text() + "/" + rom->text() +
                     (rom->alignedLeft && rom->minFontSize == 28 ? "<" : "");
    }
    // Two spacers in a row are read as one gap. The empty word in the last row stays visible,
    // because its tile is written as "/" between two gaps.
    QCOMPARE(shown.join("").replace("||", "|"), tiles);
    QCOMPARE(panel->meaningLabel()->active(), !meaning.isEmpty());
    QCOMPARE(panel->meaningLabel()->text(), meaning);
    QCOMPARE(panel->clipButton()->button()->active(), !clip.isEmpty());
    QCOMPARE(panel->clipButton()->Clips().size(), clip.isEmpty() ? 0 : 1);
    // The copy plays through its own button, not the template's.
    QVERIFY(panel->clipButton() != tmpl.clipButton());
    QCOMPARE(tmpl.clipButton()->Clips().size(), 0);
}

// Once drawing has started, neither button can start it again over the running phase.
void TstLesson::drawingStartsOnce_data() {
    QTest::addColumn<bool>("vela");
    QTest::newRow("plain") << false;
    QTest::newRow("extended") << true;
}

// The buttons are hidden once drawing runs, but the handlers are called directly here: they must
// refuse by themselves and not rely on being hidden.
void TstLesson::drawingStartsOnce() {
    QFETCH(bool, vela);
    Lesson l;
    auto c = openLesson(l, vela);
    // A view 1204 high and a drawing panel 1040 high. The checks at the end calculate with these
    // two heights.
    c->ScrollView->setSize({750, 1204});
    c->DrawManager->setSize({750, 1040});
    // Where the view last laid the keyword panel out; the view at some other place.
    c->KeywordPanel->setAnchoredPosition({0, 420});
    c->ScrollView->content()->setAnchoredPosition({0, 75});
    c->OnClickDrawButton();
    QVERIFY(c->DrawManager->active());
    c->DrawManager->OnClickContinueButton();
    QCOMPARE(c->DrawManager->curRep(), 0);
    QVERIFY(!c->DrawButton->active() && !c->NextButton->active());
    c->OnClickDrawButton();
    c->OnClickNextButton();
    QCOMPARE(c->DrawManager->curRep(), 0); // not started over
    QCOMPARE(c->curStageIndex(), 0);
    if (!vela) {
        // The view ends where the drawing panel begins, scrolled to the keyword.
        QCOMPARE(c->ScrollView->offsetBottom(), 1040.0);
        // The scroll offset is the keyword panel's own y of 420 and no longer the 75 set before,
        // so the keyword stands at the top of the shortened view.
        QCOMPARE(c->ScrollView->content()->anchoredPosition().y(), 420.0);
    } else {
        auto* v = static_cast<LessonManagerVela*>(c.get());
        // The story gets what the drawing panel leaves free, less a margin of 10: 1204 - 1040 - 10
        // = 154.
        QCOMPARE(v->DrawPhaseStoryPanel->size().height(), 1204.0 - 1040 - 10);
        QCOMPARE(v->ScrollView->content()->anchoredPosition().y(), 75.0); // not scrolled
    }
}

void TstLesson::backFromTheDrawingView() {
    Lesson l({}, 0, 0, 9);
    auto c = l.open<LessonManagerVela>();
    c->OnClickDrawButton();
    // Continue is pressed first, so the panel is past its opening state. Coming back later must
    // find it like that, without the continue button.
    c->DrawManager->OnClickContinueButton();
    Clock::step(20.5);
    // Going back puts the stages up again and the drawing away, but the drawing keeps its state
    // for the next time.
    c->OnClickDrawPhaseBackButton();
    QVERIFY(c->ScrollView->active());
    QVERIFY(!c->DrawPhaseStoryPanel->active() && !c->DrawManager->active());
    QVERIFY(c->DrawButton->active() && c->NextButton->active());
    c->OnClickDrawButton();
    QCOMPARE(c->DrawManager->curRep(), 0); // where the learner left it
    QVERIFY(!c->DrawManager->continueButton()->active());
    // 9 seconds on record and 20 whole seconds of the 20.5: leaving the drawing view does not stop
    // or restart the count.
    QCOMPARE(c->secsElapsed(), 29); // and the time kept counting
    // Back after the stages were all passed gives no Next to pass them again.
    c->OnClickDrawPhaseBackButton();
    // From the first of five stages, four Nexts reach the story and a fifth starts the drawing,
    // which hides the button and ends the loop. The limit of 5 keeps it from running on if the
    // button should stay.
    for (int i = 0; i < 5 && c->NextButton->active(); ++i)
        c->OnClickNextButton();
    c->OnClickDrawPhaseBackButton();
    QVERIFY(c->DrawButton->active());
    QVERIFY(!c->NextButton->active());
}

void TstLesson::theLettersPlaceIsKeptAcrossAVisit_data() {
    QTest::addColumn<bool>("vela");
    QTest::newRow("plain") << false;
    QTest::newRow("extended") << true;
}

// Two stages on and two repetitions done, the learner reviews another letter and comes back: the
// scene made anew opens the stage and the repetition they left, with the XP earned so far. A
// finished letter keeps nothing.
void TstLesson::theLettersPlaceIsKeptAcrossAVisit() {
    QFETCH(bool, vela);
    Lesson l({}, 1, 0, 0);
    const CharacterData* cd = l.app->CurCharacter();
    // Taken from the first scene, so the checks after the visit compare with what was really
    // reached and not with fixed numbers.
    int stage = 0, xp = 0;
    {
        auto c = openLesson(l, vela);
        c->DrawManager->setSize({750, 1040});
        c->OnClickNextButton();
        c->OnClickNextButton();
        stage = c->curStageIndex();
        QVERIFY(stage > 0);
        c->OnClickDrawButton();
        // Puts the panel at repetition 2 directly, which saves drawing two letters stroke by
        // stroke.
        c->DrawManager->Resume(cd, 2, 5);
        xp = c->DrawManager->expTotalGained();
    }
    CharMenuBtnData entry;
    entry.KanaSet = KanaSet::Hangul;
    entry.CharacterIndex = 0;
    // By now the first scene is destroyed, as it would be on leaving. What it knew of the
    // learner's place must have passed to the app by then.
    l.app->GotoLesson(entry);
    {
        auto other = openLesson(l, vela);
        // Gives the delayed step, which would move the scene to a kept place, its chance to run.
        // The place belongs to the other letter, so nothing may change.
        Clock::step(0.05);
        QCOMPARE(other->curStageIndex(), 0);
        QVERIFY(!other->DrawManager->active());
    }
    l.app->ReturnToBookmark();
    QCOMPARE(l.app->CurCharacter(), cd);
    auto back = openLesson(l, vela);
    // The new scene's panel needs its size before the frame in which the place is restored,
    // because the drawing phase is opened in that frame.
    back->DrawManager->setSize({750, 1040});
    // The place is reached once the view has laid out, a frame later.
    QCOMPARE(back->curStageIndex(), 0);
    Clock::step(0.05);
    QCOMPARE(back->curStageIndex(), stage);
    QVERIFY(back->DrawManager->active());
    QCOMPARE(back->DrawManager->curRep(), 2);
    QCOMPARE(back->DrawManager->expTotalGained(), xp);
    QCOMPARE(back->DrawManager->completedRepCounter()->CounterValue(), 2);
    // Taken once: a scene made again without leaving resumes nothing more than what it kept.
    back.reset();
    // The scene just destroyed left its place again, so the next one finds the same stage.
    auto again = openLesson(l, vela);
    Clock::step(0.05);
    QCOMPARE(again->curStageIndex(), stage);
    // Completing the letter first and destroying the scene afterwards: the destruction must not
    // put back a place for a letter that is done.
    again->OnDrawingPhaseComplete();
    again.reset();
    QVERIFY(!l.app->TakeLessonPlace(cd).character);
}

// The view is lower than the drawing panel here, so the free height would be 600 - 1040 - 10 =
// -450. Panel and label must stop at 0 and not take a negative size.
void TstLesson::storyPanelHeightIsClamped() {
    Lesson l;
    auto c = l.open<LessonManagerVela>();
    c->ScrollView->setSize({750, 600});
    c->DrawManager->setSize({750, 1040});
    c->OnClickDrawButton();
    QVERIFY(c->DrawPhaseStoryPanel->active());
    QCOMPARE(c->DrawPhaseStoryPanel->size().height(), 0.0);
    QCOMPARE(c->DrawPhaseStoryPanel->storyLabel()->size().height(), 0.0);
    // With room again the label grows back: a panel 300 high leaves 50 for the text.
    c->DrawPhaseStoryPanel->Show(300);
    QCOMPARE(c->DrawPhaseStoryPanel->storyLabel()->size().height(), 50.0);
}

void TstLesson::playButtonIsNeverLockedForGood() {
    Lesson l;
    auto c = l.open<LessonManagerVela>();
    AudioManager* audio = &l.t.audio();
    const QList<AudioClip> before = audio->KanaSpeech();
    // Leaves a speech clip for "g" alone, so the second letter is sure to have none. The list is
    // changed in place through the reference and put back at the end.
    audio->KanaSpeech() = {AudioClip{"Audio/Speech/g", "g"}};
    Node* btn = c->CharIntroStage->PlayClipBtn;
    btn->click();
    // The clock stands still in these tests, so the lock does not run out by itself before the
    // letter changes.
    QVERIFY(!btn->interactable()); // locked until the clip's time is up
    // The next letter has no clip: the button is free again, and a press does not lock it.
    emit c->DrawManager->OnPhaseComplete();
    QCOMPARE(l.app->CurCharacter()->romaji, QStringLiteral("n"));
    QVERIFY(btn->interactable());
    // With nothing to play there would be no end of a clip to free the button, so a press must not
    // lock it in the first place.
    btn->click();
    QVERIFY(btn->interactable());
    audio->KanaSpeech() = before;
}

// The patch points ㄱ at a gesture pattern that does not exist, so the letter cannot be loaded and
// the app has no current character.
void TstLesson::noCharacterShowsOnlyTheHeader() {
    // A lesson whose letters cannot be loaded: header and counter, nothing else, no time.
    Lesson l({{"g", {{"gesturePattern", "Patterns/Hangul/missing"}}}});
    QVERIFY(!l.app->CurCharacter());
    for (bool vela : {false, true}) {
        auto c = openLesson(l, vela);
        QCOMPARE(c->HeaderLabel->text(),
                 l.app->GetLoc("PROGRESS_TITLE").replace("<NUM>", QString::number(1)));
        QVERIFY(c->stages().isEmpty());
        QVERIFY(!c->isCountingTime());
        // Both handlers have to cope with having no stages and no letter: nothing may start, and
        // the empty stage list must not be indexed.
        c->OnClickNextButton();
        c->OnClickDrawButton();
        QVERIFY(!c->DrawManager->active());
    }
}

// Through the shipped course's extended lessons: the speech button speaks every letter and each
// example's button plays its own recording, which has a length.
void TstLesson::everyLetterAndExampleOfTheCourseIsHeard() {
    // Uses the real content folder, not the fixture, so a letter or recording missing from the
    // course shows up here.
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    t.writeUserFile(userAt(0));
    AppManager& app = t.start();
    AudioManager* audio = &t.audio();
    audio->LoadKanaSpeech();
    int letters = 0, examples = 0;
    const QList<const LessonData*>& lessons = app.lessonsOf(KanaSet::Hangul);
    for (int li = 0; li < lessons.size(); ++li) {
        for (int ci = 0; ci < lessons[li]->characters.size(); ++ci) {
            CharMenuBtnData entry;
            entry.KanaSet = KanaSet::Hangul;
            entry.LessonIndex = li;
            entry.CharacterIndex = ci;
            // Opens the letter as a review, which works for any lesson without moving the learner
            // on. The return to the bookmark at the end of the loop undoes it before the next
            // letter.
            app.GotoLesson(entry);
            const CharacterData* cd = app.CurCharacter();
            QVERIFY(cd);
            auto c = std::make_unique<LessonManagerVela>();
            c->init(t.services());
            c->componentComplete();
            c->OnClickKanaSpeechButton();
            QCOMPARE(audio->playingPath(), "Audio/Speech/" + cd->romaji);
            // Examples without Hangul get no panel. With those left out, the panel number shown
            // matches the entry of the same number in this list.
            QList<const SpokenExample*> authored;
            for (const SpokenExample& e : cd->spokenExamples)
                if (!e.hangul.isEmpty())
                    authored << &e;
            int shown = 0;
            for (Node* o : c->objectsForCleanup()) {
                // The list for clearing away holds the notes as well. The cast gives null for
                // them, and they are passed over.
                auto* ex = qobject_cast<SpokenExamplesPanel*>(o);
                if (!ex)
                    continue;
                // Checked before indexing, so a panel too many fails the test and does not read
                // beyond the list.
                QVERIFY(shown < authored.size());
                const SpokenExample& e = *authored[shown];
                QVERIFY2(e.audioClip, qPrintable(cd->kana + " " + e.hangul));
                QVERIFY2(audio->ClipLength(*e.audioClip) > 0, qPrintable(e.audioClip->assetPath));
                QVERIFY(ex->clipButton()->button()->active());
                ex->clipButton()->button()->click();
                // The example takes over from whatever was playing, the letter's speech or the
                // example before, so the path must change with each click.
                QCOMPARE(audio->playingPath(), e.audioClip->assetPath);
                QVERIFY(!ex->clipButton()->button()->interactable());
                ++shown;
            }
            // Catches the opposite case, an authored example for which no panel was made.
            QCOMPARE(shown, int(authored.size()));
            examples += shown;
            ++letters;
            app.ReturnToBookmark();
        }
    }
    // Fails on a course without letters, for which the loops would check nothing, and on one with
    // fewer examples than letters.
    QVERIFY(letters > 0 && examples >= letters);
    qInfo("%d letters, %d spoken examples", letters, examples);
}

// Makes an application object, unlike the syllable tests: the scenes and qGuiApp, whose signals
// timeIsCountedAndSaved sends, depend on one.
QTEST_MAIN(TstLesson)
#include "tst_lesson.moc"
