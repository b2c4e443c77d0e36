#include "core/UserdataStore.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace sseugi {

UserdataStore::UserdataStore(QObject* parent) : QObject(parent) {}

void UserdataStore::Save() {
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
    if (QFileInfo::exists(m_filepath)) {
        QFile f(m_filepath);
        QString error;
        std::optional<Userdata> u;
        if (f.open(QIODevice::ReadOnly))
            u = UserdataFile::deserialize(f.readAll(), &error);
        else
            error = f.errorString();
        f.close();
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
        const QString aside = m_filepath + QStringLiteral(".unreadable-") +
                              Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const bool moved = QFile::rename(m_filepath, aside);
        qCWarning(lcApp).noquote()
            << "userdata could not be read (" + error + "), "
            << (moved ? "moved aside to " + aside : QStringLiteral("and could not be moved aside"));
        if (!moved)
            QFile::remove(m_filepath);
    }
    createNew();
}

void UserdataStore::UpdateUserdataVersion() {
    qCInfo(lcApp).noquote() << QStringLiteral("updating from version %1 to %2")
                                   .arg(m_userdata.version, Paths::appVersion());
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
    QFile::remove(m_filepath);
    m_userdata = Userdata{};
    qCInfo(lcApp).noquote() << "reset userdata";
    Load();
    return true;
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
    entry(kana).exp += expGain;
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
    int sum = 0;
    for (const LessonData* l : lessons)
        for (const CharacterData* c : l->characters)
            sum += GetCharExp(c->kana);
    return sum;
}

int UserdataStore::GetTotalLessonSecs(const QList<const LessonData*>& lessons,
                                      int lessonIndex) const {
    if (!m_userdata.progress || lessonIndex < 0 || lessonIndex >= lessons.size())
        return 0;
    int sum = 0;
    for (const CharacterData* c : lessons[lessonIndex]->characters)
        sum += GetCharLessonSecs(c->kana);
    return sum;
}

int UserdataStore::GetTotalLessonSecs(const QList<const LessonData*>& lessons) const {
    int sum = 0;
    for (int i = 0; i < lessons.size(); ++i)
        sum += GetTotalLessonSecs(lessons, i);
    return sum;
}

} // namespace sseugi
