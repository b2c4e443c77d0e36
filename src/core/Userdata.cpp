#include "core/Userdata.h"

#include "core/CourseWords.h"
#include "hangul/Syllable.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace sseugi::UserdataFile {

namespace {

// The cards and the log are most of a record's size: they are written here, an entry a line,
// rather than built as JSON objects first, which took most of a save's time at 10,000 reviews.
void appendString(QByteArray& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// A card's or a review's key: its script, then "letter" or "word" with its text.
void appendKey(QByteArray& out, const memory::CardKey& k) {
    out += "\"script\": ";
    appendString(out, k.script);
    out += k.kind == memory::Kind::Word ? ", \"word\": " : ", \"letter\": ";
    appendString(out, k.text);
}

void appendNumber(QByteArray& out, double d) {
    // The shortest text that reads back as the same double, as QJsonDocument writes it.
    out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void appendCards(QByteArray& out, const QList<memory::Card>& cards) {
    out += "    \"cards\": [";
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const memory::Card& c = cards[i];
        out += i ? ",\n        {\"$type\": \"Card\", " : "\n        {\"$type\": \"Card\", ";
        appendKey(out, c.key);
        out += ", \"stability\": ";
        appendNumber(out, c.state.stability);
        out += ", \"difficulty\": ";
        appendNumber(out, c.state.difficulty);
        out += ", \"lastReview\": " + QByteArray::number(qint64(c.state.lastReview));
        out += ", \"due\": " + QByteArray::number(qint64(c.state.due));
        out += ", \"reps\": " + QByteArray::number(c.state.reps);
        out += ", \"lapses\": " + QByteArray::number(c.state.lapses) + '}';
    }
    out += cards.isEmpty() ? "]" : "\n    ]";
}

void appendReviews(QByteArray& out, const QList<memory::Review>& reviews) {
    out += "    \"reviews\": [";
    for (qsizetype i = 0; i < reviews.size(); ++i) {
        const memory::Review& r = reviews[i];
        out += i ? ",\n        {\"$type\": \"Review\", \"at\": "
                 : "\n        {\"$type\": \"Review\", \"at\": ";
        out += QByteArray::number(qint64(r.at)) + ", ";
        appendKey(out, r.key);
        out += ", \"grade\": " + QByteArray::number(int(r.grade));
        out += r.firstTry ? ", \"firstTry\": true" : ", \"firstTry\": false";
        out += ", \"xp\": " + QByteArray::number(r.xp) + '}';
    }
    out += reviews.isEmpty() ? "]" : "\n    ]";
}

} // namespace

QByteArray serialize(const Userdata& u) {
    QJsonObject o;
    o.insert(QStringLiteral("$type"), QStringLiteral("Userdata"));
    o.insert(QStringLiteral("version"), u.version);
    o.insert(QStringLiteral("lessonIndex"), u.lessonIndex);
    o.insert(QStringLiteral("characterIndex"), u.characterIndex);
    o.insert(QStringLiteral("appPhase"), int(u.appPhase));
    o.insert(QStringLiteral("kanaSet"), int(u.kanaSet));
    if (u.progress) {
        QJsonArray list;
        for (const CharProg& p : *u.progress) {
            QJsonObject e;
            e.insert(QStringLiteral("$type"), QStringLiteral("CharProg"));
            e.insert(QStringLiteral("exp"), p.exp);
            e.insert(QStringLiteral("kana"), p.kana);
            e.insert(QStringLiteral("lessonSecs"), p.lessonSecs);
            list.append(e);
        }
        o.insert(QStringLiteral("progress"), list);
    }
    o.insert(QStringLiteral("locIndex"), u.locIndex);
    // Sections added since the first version come after its fields, which keep their order.
    o.insert(QStringLiteral("recordVersion"), u.recordVersion);
    o.insert(QStringLiteral("settings"), LearnerSettingsFile::toJson(u.settings));
    o.insert(QStringLiteral("wordsWritten"), QJsonArray::fromStringList(u.wordsWritten));
    if (u.wordsPlace.kept())
        o.insert(
            QStringLiteral("wordsPlace"),
            QJsonObject{{QStringLiteral("lessonIndex"), u.wordsPlace.lessonIndex},
                        {QStringLiteral("words"), QJsonArray::fromStringList(u.wordsPlace.words)},
                        {QStringLiteral("word"), u.wordsPlace.word},
                        {QStringLiteral("blocksDone"), u.wordsPlace.blocksDone}});
    if (u.wordsStageEnded >= 0)
        o.insert(QStringLiteral("wordsStageEnded"), u.wordsStageEnded);
    QByteArray out = QJsonDocument(o).toJson(QJsonDocument::Indented);
    // The object ends "\n}\n": the two sections go in before its closing brace.
    out.chop(2);
    out.reserve(out.size() + 160 * (u.cards.size() + u.reviews.size()) + 64);
    out += ",\n";
    appendCards(out, u.cards);
    out += ",\n";
    appendReviews(out, u.reviews);
    out += "\n}\n";
    return out;
}

namespace {
bool readInt(const QJsonObject& o, const char* field, int& out, QString* error) {
    const QJsonValue v = o.value(QLatin1String(field));
    if (v.isUndefined())
        return true;
    // The range is checked before the conversion: int(d) of a double outside it is undefined.
    const double d = v.toDouble(0.5);
    if (!v.isDouble() || !(d >= std::numeric_limits<int>::min()) ||
        !(d <= std::numeric_limits<int>::max()) || d != std::trunc(d)) {
        if (error)
            *error =
                QStringLiteral("field %1 is not a whole 32-bit number").arg(QLatin1String(field));
        return false;
    }
    out = int(d);
    return true;
}

bool knownScript(const QString& s) {
    return s == QLatin1String("Hiragana") || s == QLatin1String("Katakana") ||
           s == QLatin1String("Hangul");
}

// The key of a card or a review; false when it names no script or no text.
bool readKey(const QJsonObject& e, memory::CardKey& k) {
    const QString script = e.value(QStringLiteral("script")).toString();
    const QJsonValue letter = e.value(QStringLiteral("letter"));
    const QJsonValue word = e.value(QStringLiteral("word"));
    if (!knownScript(script) || letter.isString() == word.isString())
        return false;
    const QString text = letter.isString() ? letter.toString() : word.toString();
    // A letter or a word is a few characters; anything long is not one.
    if (text.isEmpty() || text.size() > 64)
        return false;
    k.kind = letter.isString() ? memory::Kind::Letter : memory::Kind::Word;
    k.script = script.toStdString();
    k.text = text.toStdString();
    return true;
}

// A whole number in [lo, hi]; false for anything else (absent included).
bool readWhole(const QJsonObject& e, const char* field, double lo, double hi, qint64& out) {
    const QJsonValue v = e.value(QLatin1String(field));
    const double d = v.toDouble(0.5);
    if (!v.isDouble() || !(d >= lo) || !(d <= hi) || d != std::trunc(d))
        return false;
    out = qint64(d);
    return true;
}

QString keyText(const memory::CardKey& k) {
    return QString::fromStdString(k.script) + QLatin1Char(' ') + QString::fromStdString(k.text);
}

// Cards are read one by one: a card without a key, or a second card of the same key, is dropped;
// a figure out of its range is brought into it. Each kind of fault is logged once per record.
QList<memory::Card> readCards(const QJsonValue& v) {
    QList<memory::Card> cards;
    if (v.isUndefined())
        return cards;
    if (!v.isArray()) {
        qCWarning(lcApp).noquote() << "cards: the list is not a list; no card kept";
        return cards;
    }
    int dropped = 0, mended = 0;
    QSet<QString> seen;
    for (const QJsonValue& cv : v.toArray()) {
        const QJsonObject e = cv.toObject();
        memory::Card c;
        if (e.value(QStringLiteral("$type")).toString() != QLatin1String("Card") ||
            !readKey(e, c.key) || seen.contains(keyText(c.key))) {
            ++dropped;
            continue;
        }
        seen.insert(keyText(c.key));
        bool fixed = false;
        const auto number = [&](const char* field, double lo, double hi, double fallback) {
            const QJsonValue f = e.value(QLatin1String(field));
            if (!f.isDouble()) {
                fixed = true;
                return fallback;
            }
            const double d = f.toDouble();
            if (!(d >= lo && d <= hi))
                fixed = true;
            return std::clamp(d, lo, hi);
        };
        c.state.stability =
            number("stability", memory::MinStability, memory::MaxStability, memory::MinStability);
        c.state.difficulty = number("difficulty", memory::MinDifficulty, memory::MaxDifficulty,
                                    memory::MaxDifficulty);
        qint64 last = 0, due = 0, reps = 0, lapses = 0;
        if (!readWhole(e, "lastReview", 0, MaxTime, last))
            fixed = true;
        if (!readWhole(e, "due", 0, MaxTime, due) || due < last) {
            due = last; // due at once rather than never
            fixed = true;
        }
        if (!readWhole(e, "reps", 1, std::numeric_limits<int>::max(), reps)) {
            reps = 1; // a card is kept because it was reviewed
            fixed = true;
        }
        if (!readWhole(e, "lapses", 0, double(reps), lapses)) {
            lapses = 0;
            fixed = true;
        }
        c.state.lastReview = last;
        c.state.due = due;
        c.state.reps = int(reps);
        c.state.lapses = int(lapses);
        mended += fixed ? 1 : 0;
        cards << c;
    }
    if (dropped)
        qCWarning(lcApp).noquote()
            << QStringLiteral("cards: %1 entries without a letter or word of a script, or "
                              "repeated, dropped")
                   .arg(dropped);
    if (mended)
        qCWarning(lcApp).noquote()
            << QStringLiteral("cards: %1 cards had figures out of range, brought into it")
                   .arg(mended);
    return cards;
}

// Whether a text is a word the stage can ask for: one to MaxWordBlocks modern syllables.
bool isStageWord(const QString& w) {
    const QList<uint> text = w.toUcs4();
    bool word = !text.isEmpty() && text.size() <= MaxWordBlocks;
    for (uint c : text)
        word = word && hangul::decompose(char32_t(c)).has_value();
    return word;
}

// The place in a Words stage, whole or not at all: a place that does not hold together is dropped
// with a log line, and the stage then begins again at its first word.
WordsPlace readWordsPlace(const QJsonValue& v) {
    if (v.isUndefined())
        return {};
    const QJsonObject o = v.toObject();
    WordsPlace p;
    auto whole = [](const QJsonValue& n, int& out) {
        if (!n.isDouble() || n.toDouble() != std::floor(n.toDouble()) ||
            std::fabs(n.toDouble()) > 1e6)
            return false;
        out = n.toInt();
        return true;
    };
    bool good = v.isObject() && whole(o.value(QStringLiteral("lessonIndex")), p.lessonIndex) &&
                whole(o.value(QStringLiteral("word")), p.word) &&
                whole(o.value(QStringLiteral("blocksDone")), p.blocksDone) &&
                o.value(QStringLiteral("words")).isArray();
    if (good)
        for (const QJsonValue& e : o.value(QStringLiteral("words")).toArray()) {
            good = good && e.isString() && isStageWord(e.toString()) &&
                   !p.words.contains(e.toString());
            p.words << e.toString();
        }
    good = good && p.lessonIndex >= 0 && !p.words.isEmpty() && p.words.size() <= MaxStageWords &&
           p.word >= 0 && p.word < p.words.size() && p.blocksDone >= 0 &&
           p.blocksDone < p.words[p.word].toUcs4().size();
    if (!good) {
        qCWarning(lcApp).noquote()
            << "wordsPlace: not a place in a Words stage; the stage begins at its first word";
        return {};
    }
    return p;
}

// The lesson whose Words stage ended, or none: a value that is not a lesson is dropped with a log
// line, and that lesson's stage, if it is the learner's, opens again at its first word (what was
// written stays written).
int readWordsStageEnded(const QJsonValue& v) {
    if (v.isUndefined())
        return -1;
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > 1e6 || d != std::floor(d)) {
        qCWarning(lcApp).noquote()
            << "wordsStageEnded: not a lesson; the stage is taken as not ended";
        return -1;
    }
    return int(d);
}

// The words written, read leniently: what is not a word of one to MaxWordBlocks modern syllables,
// and a second copy of a word, is dropped; at most MaxWordsWritten are kept. Logged once.
QStringList readWordsWritten(const QJsonValue& v) {
    QStringList words;
    if (v.isUndefined())
        return words;
    if (!v.isArray()) {
        qCWarning(lcApp).noquote() << "wordsWritten: the list is not a list; it starts empty";
        return words;
    }
    int dropped = 0;
    for (const QJsonValue& e : v.toArray()) {
        const QString w = e.toString();
        if (!e.isString() || !isStageWord(w) || words.contains(w) ||
            words.size() >= MaxWordsWritten) {
            ++dropped;
            continue;
        }
        words << w;
    }
    if (dropped)
        qCWarning(lcApp).noquote()
            << QStringLiteral("wordsWritten: %1 entries that are not words, or one too many, "
                              "dropped")
                   .arg(dropped);
    return words;
}

// The review log, read leniently: a review that is not one is dropped, and only the newest
// memory::MaxLoggedReviews are kept.
QList<memory::Review> readReviews(const QJsonValue& v) {
    QList<memory::Review> reviews;
    if (v.isUndefined())
        return reviews;
    if (!v.isArray()) {
        qCWarning(lcApp).noquote() << "reviews: the log is not a list; it starts empty";
        return reviews;
    }
    const QJsonArray list = v.toArray();
    const qsizetype first =
        std::max<qsizetype>(0, list.size() - qsizetype(memory::MaxLoggedReviews));
    if (first > 0)
        qCWarning(lcApp).noquote()
            << QStringLiteral("reviews: the log holds %1 reviews; the oldest %2 are dropped")
                   .arg(list.size())
                   .arg(first);
    reviews.reserve(list.size() - first);
    int dropped = 0;
    for (qsizetype i = first; i < list.size(); ++i) {
        const QJsonObject e = list.at(i).toObject();
        memory::Review r;
        qint64 at = 0, grade = 0, xp = 0;
        if (e.value(QStringLiteral("$type")).toString() != QLatin1String("Review") ||
            !readKey(e, r.key) || !readWhole(e, "at", 0, MaxTime, at) ||
            !readWhole(e, "grade", 1, 4, grade)) {
            ++dropped;
            continue;
        }
        if (!readWhole(e, "xp", 0, std::numeric_limits<int>::max(), xp))
            xp = 0;
        r.at = at;
        r.grade = memory::Grade(grade);
        r.firstTry = e.value(QStringLiteral("firstTry")).toBool(false);
        r.xp = int(xp);
        reviews << r;
    }
    if (dropped)
        qCWarning(lcApp).noquote()
            << QStringLiteral("reviews: %1 entries that are not reviews dropped").arg(dropped);
    return reviews;
}
} // namespace

std::optional<Userdata> deserialize(const QByteArray& bytes, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError
                         ? QStringLiteral("not JSON: ") + pe.errorString()
                         : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("$type")).toString() != QLatin1String("Userdata")) {
        if (error)
            *error = QStringLiteral("not a Userdata record");
        return std::nullopt;
    }
    Userdata u;
    u.version = o.value(QStringLiteral("version")).toString();
    int phase = int(u.appPhase), ks = int(u.kanaSet);
    if (!readInt(o, "lessonIndex", u.lessonIndex, error) ||
        !readInt(o, "characterIndex", u.characterIndex, error) ||
        !readInt(o, "appPhase", phase, error) || !readInt(o, "kanaSet", ks, error) ||
        !readInt(o, "locIndex", u.locIndex, error))
        return std::nullopt;
    u.appPhase = AppPhase(phase);
    u.kanaSet = KanaSet(ks);
    // Written before the field existed: the first version.
    u.recordVersion = 1;
    if (!readInt(o, "recordVersion", u.recordVersion, error))
        return std::nullopt;
    if (u.recordVersion < 1) {
        if (error)
            *error =
                QStringLiteral("field recordVersion is %1, not a version").arg(u.recordVersion);
        return std::nullopt;
    }
    const QJsonValue sv = o.value(QStringLiteral("settings"));
    if (sv.isObject())
        u.settings = LearnerSettingsFile::fromJson(sv.toObject());
    else if (!sv.isUndefined())
        qCWarning(lcApp).noquote() << "settings: the section is not an object; defaults used";
    const QJsonValue pv = o.value(QStringLiteral("progress"));
    if (pv.isUndefined() || pv.isNull()) {
        u.progress.reset();
    } else if (!pv.isArray()) {
        if (error)
            *error = QStringLiteral("field progress is not a list");
        return std::nullopt;
    } else {
        QList<CharProg> list;
        for (const QJsonValue& ev : pv.toArray()) {
            const QJsonObject e = ev.toObject();
            if (!ev.isObject() ||
                e.value(QStringLiteral("$type")).toString() != QLatin1String("CharProg")) {
                if (error)
                    *error =
                        QStringLiteral("progress holds something that is not a CharProg record");
                return std::nullopt;
            }
            CharProg p;
            p.kana = e.value(QStringLiteral("kana")).toString();
            if (!readInt(e, "exp", p.exp, error) || !readInt(e, "lessonSecs", p.lessonSecs, error))
                return std::nullopt;
            list << p;
        }
        u.progress = list;
    }
    u.cards = readCards(o.value(QStringLiteral("cards")));
    u.reviews = readReviews(o.value(QStringLiteral("reviews")));
    u.wordsWritten = readWordsWritten(o.value(QStringLiteral("wordsWritten")));
    u.wordsPlace = readWordsPlace(o.value(QStringLiteral("wordsPlace")));
    u.wordsStageEnded = readWordsStageEnded(o.value(QStringLiteral("wordsStageEnded")));
    return u;
}

namespace {
constexpr char TemporaryInfix[] = ".sseugi-unfinished-save-";

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString* error, const QString& what) {
    if (error)
        *error = what;
    return false;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}
} // namespace

QString temporaryPattern(const QString& path) {
    return QRegularExpression::escape(QFileInfo(path).fileName() + QLatin1String(TemporaryInfix)) +
           QStringLiteral("[0-9a-f]{16}");
}

// A file's modification time in nanoseconds, not following a link. QDateTime keeps milliseconds,
// and a save's temporary and the record written just before it often fall in the same one.
std::optional<std::int64_t> modifiedNs(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int removeStaleTemporaries(const QString& path) {
    const QFileInfo record(path);
    // Without a record nothing shows that a temporary is stale: it may be the only copy.
    if (record.isSymLink() || !record.isFile())
        return 0;
    const std::optional<std::int64_t> recordTime = modifiedNs(path);
    if (!recordTime)
        return 0;
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(temporaryPattern(path)));
    int removed = 0;
    const QFileInfoList entries =
        record.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries)
        if (!e.isSymLink() && e.isFile() && temporary.match(e.fileName()).hasMatch() &&
            modifiedNs(e.filePath()).value_or(*recordTime) < *recordTime &&
            QFile::remove(e.filePath()))
            ++removed;
    return removed;
}

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary =
            QDir(dir).filePath(target.fileName() + QLatin1String(TemporaryInfix) +
                               QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(),
                                                        16, 16, QLatin1Char('0')));
        fd = ::open(QFile::encodeName(temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(error, QStringLiteral("cannot create %1: %2").arg(temporary, errnoText()));
    }
    if (fd < 0)
        return fail(error, QStringLiteral("no free temporary name beside %1").arg(path));
    const QByteArray tmpName = QFile::encodeName(temporary);
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
        const QString why = errnoText();
        ::close(fd);
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot write %1: %2").arg(temporary, why));
    }
    if (::close(fd) != 0) {
        const QString why = errnoText();
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot write %1: %2").arg(temporary, why));
    }
    if (::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = errnoText();
        ::unlink(tmpName.constData());
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, why));
    }
    // The rename itself lives in the folder: sync it, so the new name survives a power cut too.
    const int dirFd =
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool write(const QString& path, const Userdata& u, QString* error) {
    return write(path, serialize(u), error);
}

} // namespace sseugi::UserdataFile
