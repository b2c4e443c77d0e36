#include "core/UserdataStore.h"

#include "core/CourseFit.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace sseugi {

UserdataStore::UserdataStore(QObject* parent) : QObject(parent) {
    // The writer's thread only posts: every report is made on the store's own thread.
    m_writer.setFinishedHook([this] {
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
    });
}

UserdataStore::~UserdataStore() {
    m_writer.wait();
}

namespace {

// A real record is a few kilobytes even with every character of three scripts.
constexpr qint64 MaxRecordBytes = 16 * 1024 * 1024;

// A file name, a link, a FIFO or a folder: anything that stands at the path, even dangling.
bool somethingAt(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Moves whatever stands at the path aside under a name nothing else has, without ever replacing
// another file; the rename works on links, FIFOs, sockets and folders alike.
bool moveAside(const QString& path, QString* aside, QString* error) {
    const QString base = path + QStringLiteral(".unreadable-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? base : base + QStringLiteral("-%1").arg(n);
        if (somethingAt(name))
            continue;
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) ==
            0) {
            *aside = name;
            return true;
        }
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    *error = QStringLiteral("every aside name is taken");
    return false;
}

// Totals of a hand-edited file may pass the 32-bit range: they stop at its ends.
int saturated(qint64 v) {
    return int(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Log lines quote what a file says, but never more than a line's worth of it.
QString quoted(const QString& text) {
    constexpr int Max = 64;
    return text.size() <= Max ? text : text.left(Max) + QStringLiteral("…");
}

} // namespace

quint64 UserdataStore::Save() {
    if (m_saveBlocked) {
        qCWarning(lcApp).noquote()
            << "userdata not saved: the unreadable file is still at" << m_filepath;
        return 0;
    }
    m_userdata.version = Paths::appVersion();
    m_userdata.recordVersion = CurrentRecordVersion;
    m_dirty = false;
    // A copy shares the progress list until the next change; it is serialised on the writer's
    // thread.
    return m_writer.submit(m_filepath,
                           [snapshot = m_userdata] { return UserdataFile::serialize(snapshot); });
}

void UserdataStore::Flush() {
    m_writer.wait();
    deliver();
}

void UserdataStore::SaveAndWait() {
    if (m_dirty)
        Save();
    Flush();
}

void UserdataStore::deliver() {
    for (const RecordWriter::Result& r : m_writer.takeResults()) {
        if (!r.ok) {
            // The learner's progress stays in memory and goes out with the next save.
            qCWarning(lcApp).noquote()
                << "could not save userdata to" << m_filepath + ":" << r.error;
            m_dirty = true;
            m_lastFailedGeneration = r.generation;
            continue;
        }
        qCInfo(lcApp).noquote() << "saved userdata";
        emit saved(r.generation);
    }
}

void UserdataStore::Load() {
    // A commit still on its way would land over whatever is read or created now.
    Flush();
    m_saveBlocked = false;
    if (const int n = UserdataFile::removeStaleTemporaries(m_filepath))
        qCInfo(lcApp).noquote() << "removed" << n << "temporary file(s) of an interrupted save";
    Read read;
    if (m_reading.valid()) {
        read = m_reading.get();
        if (read.path != m_filepath)
            read = readFile(m_filepath);
    } else {
        read = readFile(m_filepath);
    }
    if (read.present) {
        QString error = read.error;
        std::optional<Userdata> u = std::move(read.record);
        // A later version's record may mean something else by the fields this one knows: it is
        // kept whole for that version, aside, rather than read wrongly and written over.
        if (u && u->recordVersion > CurrentRecordVersion) {
            error = QStringLiteral("record version %1 is newer than this app's %2")
                        .arg(u->recordVersion)
                        .arg(CurrentRecordVersion);
            u.reset();
        }
        if (u) {
            m_userdata = *u;
            m_dirty = false;
            m_keptSettings.reset();
            indexCards();
            qCInfo(lcApp).noquote() << "loaded userdata";
            bool changed = false;
            if (m_userdata.version != Paths::appVersion()) {
                UpdateUserdataVersion();
                changed = true;
            }
            changed = migrate() || changed;
            clampToNow();
            changed = m_dirty || changed;
            if (changed) {
                Save();
                Flush();
            }
            emit replaced();
            return;
        }
        // Keep the unreadable file for inspection, never overwrite it, and start afresh.
        QString aside, moveError;
        if (!moveAside(m_filepath, &aside, &moveError)) {
            // Nothing the learner had may be destroyed: the file stays, and this run lives in
            // memory without writing over it.
            qCWarning(lcApp).noquote() << "userdata could not be read (" + error +
                                              ") and could not be moved aside (" + moveError +
                                              "); starting afresh without saving";
            m_saveBlocked = true;
            createNew();
            return;
        }
        qCWarning(lcApp).noquote()
            << "userdata could not be read (" + error + "), moved aside to " + aside;
    }
    createNew();
}

UserdataStore::Read UserdataStore::readFile(const QString& path) {
    Read r;
    r.path = path;
    r.present = somethingAt(path);
    if (!r.present)
        return r;
    if (const auto bytes = readRegularFile(path, MaxRecordBytes, &r.error))
        r.record = UserdataFile::deserialize(*bytes, &r.error);
    return r;
}

void UserdataStore::ReadInBackground(const QString& path) {
    if (m_reading.valid())
        return;
    m_reading = std::async(std::launch::async, [path] { return readFile(path); });
}

void UserdataStore::UpdateUserdataVersion() {
    qCInfo(lcApp).noquote() << QStringLiteral("updating from version %1 to %2")
                                   .arg(quoted(m_userdata.version), Paths::appVersion());
}

bool UserdataStore::migrate() {
    const int from = m_userdata.recordVersion;
    // One step per version: a step reads the record as the version before left it.
    for (int v = from; v < CurrentRecordVersion; ++v) {
        qCInfo(lcApp).noquote()
            << QStringLiteral("updating record from version %1 to %2").arg(v).arg(v + 1);
        switch (v) {
        case 1:
            migrateFrom1();
            break;
        case 2:
            // The memory model's cards and the review log begin empty: nothing was reviewed
            // before they existed.
            m_userdata.cards.clear();
            m_userdata.reviews.clear();
            indexCards();
            // No word was written before the stage that writes them.
            m_userdata.wordsWritten.clear();
            break;
        default:
            break;
        }
        m_userdata.recordVersion = v + 1;
    }
    return from != CurrentRecordVersion;
}

void UserdataStore::migrateFrom1() {
    // The first version kept the other scripts' positions and the hand in settings.json and the
    // reminder's time in an INI file. They are read once, here, and left where they are.
    LearnerSettings s;
    if (!m_legacySettingsFile.isEmpty() && somethingAt(m_legacySettingsFile)) {
        QString error;
        std::optional<LearnerSettings> read;
        if (const auto bytes = readRegularFile(m_legacySettingsFile, 64 * 1024, &error))
            read = LearnerSettingsFile::fromLegacyJson(*bytes, &error);
        if (read) {
            s = *read;
            qCInfo(lcApp).noquote() << "settings read from" << m_legacySettingsFile
                                    << "into the record; that file is no longer written";
        } else {
            qCWarning(lcApp).noquote() << "settings not read:" << m_legacySettingsFile << error;
        }
    }
    s.reminderTime = LearnerSettingsFile::legacyReminderTime(m_legacyReminderFile);
    if (s.reminderTime.isValid())
        qCInfo(lcApp).noquote() << "reminder time read from" << m_legacyReminderFile
                                << "into the record; that file is no longer written";
    m_userdata.settings = s;
}

void UserdataStore::clampToNow() {
    const memory::Seconds now = Clock::now().toSecsSinceEpoch();
    memory::Seconds latest = now;
    for (const memory::Card& c : std::as_const(m_userdata.cards))
        latest = std::max(latest, c.state.lastReview);
    for (const memory::Review& r : std::as_const(m_userdata.reviews))
        latest = std::max(latest, r.at);
    if (latest <= now)
        return;
    int reviews = 0, cards = 0;
    for (memory::Review& r : m_userdata.reviews)
        if (r.at > now) {
            r.at = now;
            ++reviews;
        }
    for (memory::Card& c : m_userdata.cards) {
        bool moved = false;
        if (c.state.lastReview > now) {
            c.state.lastReview = now;
            moved = true;
        }
        // Due by the latest moment the record knows: due now, not due again in years.
        if (c.state.due <= latest && c.state.due > now) {
            c.state.due = now;
            moved = true;
        }
        cards += moved ? 1 : 0;
    }
    qCWarning(lcApp).noquote()
        << QStringLiteral("%1 reviews and %2 cards were dated after now (the latest %3); set to "
                          "now")
               .arg(reviews)
               .arg(cards)
               .arg(QDateTime::fromSecsSinceEpoch(latest, Qt::UTC).toString(Qt::ISODate));
    m_dirty = true;
}

namespace {
QString cardKeyText(const memory::CardKey& k) {
    return QString::number(int(k.kind)) + QLatin1Char('\x1f') + QString::fromStdString(k.script) +
           QLatin1Char('\x1f') + QString::fromStdString(k.text);
}
} // namespace

void UserdataStore::indexCards() {
    m_cardIndex.clear();
    m_cardIndex.reserve(m_userdata.cards.size());
    for (qsizetype i = 0; i < m_userdata.cards.size(); ++i)
        m_cardIndex.insert(cardKeyText(m_userdata.cards[i].key), i);
}

const memory::Card* UserdataStore::card(const memory::CardKey& key) const {
    const auto it = m_cardIndex.constFind(cardKeyText(key));
    return it == m_cardIndex.constEnd() ? nullptr : &m_userdata.cards[*it];
}

void UserdataStore::addReview(const memory::Review& review, const memory::CardState& state) {
    const QString key = cardKeyText(review.key);
    const auto it = m_cardIndex.constFind(key);
    if (it == m_cardIndex.constEnd()) {
        m_userdata.cards.append(memory::Card{review.key, state});
        m_cardIndex.insert(key, m_userdata.cards.size() - 1);
    } else {
        m_userdata.cards[*it].state = state;
    }
    QList<memory::Review>& log = m_userdata.reviews;
    if (log.size() >= qsizetype(memory::MaxLoggedReviews))
        log.remove(0, log.size() - qsizetype(memory::MaxLoggedReviews) + 1);
    log.append(review);
    m_dirty = true;
}

void UserdataStore::createNew() {
    m_userdata = Userdata{};
    m_cardIndex.clear();
    if (m_keptSettings) {
        m_userdata.settings.leftHanded = m_keptSettings->leftHanded;
        m_userdata.settings.strictSizeAndPlace = m_keptSettings->strictSizeAndPlace;
        m_userdata.settings.reminderTime = m_keptSettings->reminderTime;
        m_keptSettings.reset();
    }
    if (m_newRecordHook)
        m_newRecordHook();
    Save();
    Flush();
    qCInfo(lcApp).noquote() << "created new userdata";
    emit replaced();
}

bool UserdataStore::Reset() {
    Flush(); // nothing still on its way may bring the old record back
    if (!QFileInfo::exists(m_filepath))
        return false;
    // A fresh record starts every course afresh; the hand and the reminder are not progress.
    m_keptSettings = m_userdata.settings;
    // A file that could not be moved aside is kept even now; the new record stays in memory.
    if (!m_saveBlocked)
        QFile::remove(m_filepath);
    m_userdata = Userdata{};
    m_cardIndex.clear();
    qCInfo(lcApp).noquote() << "reset userdata";
    Load();
    return true;
}

namespace {
// Keeps the file at path under a new name beside it: a second name for the same file where the
// file system has them (nothing is copied, and the rename of the next save leaves it be), else a
// copy written whole.
bool keepBeside(const QString& path, QString* kept, QString* error) {
    const QString base = path + QStringLiteral(".before-import-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? base : base + QStringLiteral("-%1").arg(n);
        if (somethingAt(name))
            continue;
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0) {
            *kept = name;
            return true;
        }
        if (errno == EEXIST)
            continue;
        QString readError;
        const auto bytes = readRegularFile(path, MaxRecordBytes, &readError);
        if (!bytes) {
            *error = path + QLatin1Char(' ') + readError;
            return false;
        }
        if (!UserdataFile::write(name, *bytes, error))
            return false;
        *kept = name;
        return true;
    }
    *error = QStringLiteral("every backup name is taken");
    return false;
}
} // namespace

bool UserdataStore::ReplaceWith(const Userdata& u, QString* backupPath, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_saveBlocked)
        return fail(QStringLiteral("the unreadable record is still at ") + m_filepath);
    // What the learner did until now is in the file before it is kept as the backup.
    const quint64 failedBefore = m_lastFailedGeneration;
    SaveAndWait();
    if (m_lastFailedGeneration != failedBefore)
        return fail(QStringLiteral("the record could not be saved before the import"));
    QString kept;
    if (somethingAt(m_filepath)) {
        QString why;
        if (!keepBeside(m_filepath, &kept, &why))
            return fail(QStringLiteral("no backup of the record: ") + why);
    }
    const Userdata before = m_userdata;
    m_userdata = u;
    // As a record read at start: brought to this version, its cards indexed, nothing after now.
    migrate();
    indexCards();
    clampToNow();
    const quint64 generation = Save();
    Flush();
    if (generation == 0 || m_lastFailedGeneration == generation) {
        // The rename never happened: the file is the old record, and so is the memory again.
        m_userdata = before;
        indexCards();
        m_dirty = false;
        return fail(QStringLiteral("the imported record could not be saved"));
    }
    m_keptSettings.reset();
    if (backupPath)
        *backupPath = kept;
    qCInfo(lcApp).noquote() << "imported userdata; the record it replaced is kept at" << kept;
    emit replaced();
    return true;
}

bool UserdataStore::FitToCourse(const Course& course) {
    const bool changed = fitToCourse(m_userdata, course);
    if (changed) {
        m_dirty = true;
        emit replaced();
    }
    return changed;
}

void UserdataStore::setAppPhase(AppPhase phase) {
    m_userdata.appPhase = phase;
    m_dirty = true;
}

void UserdataStore::setPosition(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex) {
    m_userdata.kanaSet = kanaSet;
    m_userdata.lessonIndex = lessonIndex;
    m_userdata.characterIndex = characterIndex;
    m_dirty = true;
}

void UserdataStore::setLocIndex(int locIndex) {
    m_userdata.locIndex = locIndex;
    m_dirty = true;
}

namespace {
bool validScript(KanaSet k) {
    return k == KanaSet::Hiragana || k == KanaSet::Katakana || k == KanaSet::Hangul;
}
} // namespace

std::optional<ScriptPosition> UserdataStore::savedPosition(sseugi::KanaSet kanaSet) const {
    if (!validScript(kanaSet))
        return std::nullopt;
    return m_userdata.settings.scripts[size_t(kanaSet)];
}

void UserdataStore::setSavedPosition(sseugi::KanaSet kanaSet, const ScriptPosition& position) {
    if (!validScript(kanaSet))
        return;
    m_userdata.settings.scripts[size_t(kanaSet)] = position;
    m_dirty = true;
}

void UserdataStore::clearSavedPositions() {
    m_userdata.settings.scripts.fill(std::nullopt);
    m_dirty = true;
}

void UserdataStore::setLeftHanded(bool on) {
    m_userdata.settings.leftHanded = on;
    m_dirty = true;
}

void UserdataStore::setStrictSizeAndPlace(bool on) {
    m_userdata.settings.strictSizeAndPlace = on;
    m_dirty = true;
}

void UserdataStore::setReminderTime(const QDateTime& t) {
    m_userdata.settings.reminderTime = t.isValid() ? t : QDateTime();
    m_dirty = true;
}

CharProg* UserdataStore::findEntry(const QString& kana) {
    if (!m_userdata.progress)
        return nullptr;
    for (CharProg& p : *m_userdata.progress)
        if (p.kana == kana)
            return &p;
    return nullptr;
}

const CharProg* UserdataStore::findEntry(const QString& kana) const {
    return const_cast<UserdataStore*>(this)->findEntry(kana);
}

CharProg& UserdataStore::entry(const QString& kana) {
    if (CharProg* p = findEntry(kana))
        return *p;
    if (!m_userdata.progress)
        m_userdata.progress = QList<CharProg>{};
    m_userdata.progress->append(CharProg{0, kana, 0});
    return m_userdata.progress->last();
}

int UserdataStore::GetCharExp(const QString& kana) const {
    const CharProg* p = findEntry(kana);
    return p ? p->exp : 0;
}

void UserdataStore::SetCharExp(const QString& kana, int expGain) {
    int& exp = entry(kana).exp;
    // XP stops at the top of its range and never goes below nothing.
    exp = std::max(0, saturated(qint64(exp) + expGain));
    m_dirty = true;
}

void UserdataStore::addWordWritten(const QString& word) {
    if (word.isEmpty() || m_userdata.wordsWritten.contains(word) ||
        m_userdata.wordsWritten.size() >= MaxWordsWritten)
        return;
    m_userdata.wordsWritten << word;
    m_dirty = true;
}

void UserdataStore::setWordsPlace(const WordsPlace& place) {
    if (m_userdata.wordsPlace == place)
        return;
    m_userdata.wordsPlace = place;
    m_dirty = true;
}

void UserdataStore::setWordsStageEnded(int lessonIndex) {
    lessonIndex = std::max(-1, lessonIndex);
    if (m_userdata.wordsStageEnded == lessonIndex)
        return;
    m_userdata.wordsStageEnded = lessonIndex;
    m_dirty = true;
}

int UserdataStore::GetCharLessonSecs(const QString& kana) const {
    const CharProg* p = findEntry(kana);
    return p ? p->lessonSecs : 0;
}

void UserdataStore::SetCharLessonSecs(const QString& kana, int lessonSecs) {
    entry(kana).lessonSecs = std::max(0, lessonSecs);
    m_dirty = true;
}

int UserdataStore::GetKanaSetExp(const QList<const LessonData*>& lessons) const {
    if (!m_userdata.progress)
        return 0;
    qint64 sum = 0;
    for (const LessonData* l : lessons)
        for (const CharacterData* c : l->characters)
            sum += GetCharExp(c->kana);
    return saturated(sum);
}

int UserdataStore::GetTotalLessonSecs(const QList<const LessonData*>& lessons,
                                      int lessonIndex) const {
    if (!m_userdata.progress || lessonIndex < 0 || lessonIndex >= lessons.size())
        return 0;
    qint64 sum = 0;
    for (const CharacterData* c : lessons[lessonIndex]->characters)
        sum += GetCharLessonSecs(c->kana);
    return saturated(sum);
}

int UserdataStore::GetTotalLessonSecs(const QList<const LessonData*>& lessons) const {
    qint64 sum = 0;
    for (int i = 0; i < lessons.size(); ++i)
        sum += GetTotalLessonSecs(lessons, i);
    return saturated(sum);
}

} // namespace sseugi
