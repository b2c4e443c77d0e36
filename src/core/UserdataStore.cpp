#include "core/UserdataStore.h"

#include "core/CourseFit.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace sseugi {

UserdataStore::UserdataStore(QObject* parent) : QObject(parent) {}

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

void UserdataStore::Save() {
    if (m_saveBlocked) {
        qCWarning(lcApp).noquote()
            << "userdata not saved: the unreadable file is still at" << m_filepath;
        return;
    }
    m_userdata.version = Paths::appVersion();
    QString error;
    if (!UserdataFile::write(m_filepath, m_userdata, &error)) {
        // The learner's progress stays in memory and goes out with the next save.
        qCWarning(lcApp).noquote() << "could not save userdata to" << m_filepath + ":" << error;
        return;
    }
    qCInfo(lcApp).noquote() << "saved userdata";
}

void UserdataStore::Load() {
    m_saveBlocked = false;
    if (const int n = UserdataFile::removeStaleTemporaries(m_filepath))
        qCInfo(lcApp).noquote() << "removed" << n << "temporary file(s) of an interrupted save";
    if (somethingAt(m_filepath)) {
        QString error;
        std::optional<Userdata> u;
        if (const auto bytes = readRegularFile(m_filepath, MaxRecordBytes, &error))
            u = UserdataFile::deserialize(*bytes, &error);
        if (u) {
            m_userdata = *u;
            qCInfo(lcApp).noquote() << "loaded userdata";
            if (m_userdata.version != Paths::appVersion()) {
                UpdateUserdataVersion();
                Save();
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

void UserdataStore::UpdateUserdataVersion() {
    qCInfo(lcApp).noquote() << QStringLiteral("updating from version %1 to %2")
                                   .arg(quoted(m_userdata.version), Paths::appVersion());
}

void UserdataStore::createNew() {
    m_userdata = Userdata{};
    if (m_newRecordHook)
        m_newRecordHook();
    Save();
    qCInfo(lcApp).noquote() << "created new userdata";
    emit replaced();
}

bool UserdataStore::Reset() {
    if (!QFileInfo::exists(m_filepath))
        return false;
    // A file that could not be moved aside is kept even now; the new record stays in memory.
    if (!m_saveBlocked)
        QFile::remove(m_filepath);
    m_userdata = Userdata{};
    qCInfo(lcApp).noquote() << "reset userdata";
    Load();
    return true;
}

bool UserdataStore::FitToCourse(const Course& course) {
    const bool changed = fitToCourse(m_userdata, course);
    if (changed)
        emit replaced();
    return changed;
}

void UserdataStore::setPosition(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex) {
    m_userdata.kanaSet = kanaSet;
    m_userdata.lessonIndex = lessonIndex;
    m_userdata.characterIndex = characterIndex;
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
    exp = saturated(qint64(exp) + expGain);
    Save();
}

int UserdataStore::GetCharLessonSecs(const QString& kana) const {
    const CharProg* p = findEntry(kana);
    return p ? p->lessonSecs : 0;
}

void UserdataStore::SetCharLessonSecs(const QString& kana, int lessonSecs) {
    entry(kana).lessonSecs = lessonSecs;
    Save();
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
