// Whole-file reads that refuse anything but a regular file of bounded size, and opens for
// appending or writing that refuse anything but a regular or a new file, none of them blocking.
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sseugi;

// A row names the kind of item it needs in words, and make() turns the words into a real file,
// link, FIFO or socket. Qt Test calls init() and cleanup() around each row, so a row starts in an
// empty folder and can't meet another's leftovers. The tests check the exact reason of a refusal
// besides the result, so a change of wording in the functions under test has to be made here too.
class TstSafeFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsOnlyBoundedRegularFiles_data();
    void readsOnlyBoundedRegularFiles();
    void aFileThatGrowsPastItsStatusIsStillBounded();
    void appendsOnlyToRegularOrNewFiles_data();
    void appendsOnlyToRegularOrNewFiles();

private:
    // An empty path means that the item could not be made, and a test has to check for that before
    // it goes on.
    QString make(const QString& kind);
    // Owned by the test, and valid only between init() and cleanup().
    QTemporaryDir* m_dir = nullptr;
    // -1 while no socket is open. Kept as a member so that cleanup() closes it even when a check
    // has ended the test early.
    int m_socket = -1;
};

void TstSafeFile::init() {
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TstSafeFile::cleanup() {
    // 0 is a valid descriptor, so only negative values mean that there is none.
    if (m_socket >= 0)
        ::close(m_socket);
    // Without this, the next row would close the same number again, which by then may belong to
    // another file.
    m_socket = -1;
    delete m_dir;
    m_dir = nullptr;
}

// The checks leave the function with a plain return when they fail, so this has to be void. The
// file closes at the end of the function, which puts the bytes in place before the caller goes on.
static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Creates the thing a row names in the temporary folder and returns its path.
QString TstSafeFile::make(const QString& kind) {
    const QString p = m_dir->filePath(QStringLiteral("item"));
    // The system calls need the path as bytes in the file system's encoding.
    const QByteArray n = QFile::encodeName(p);
    // Both kinds make the same target. The first returns its path directly, the second the path of
    // a link to it, so the two rows must read the same bytes.
    if (kind == "regular" || kind == "link to regular") {
        writeFile(m_dir->filePath("target"), "{\"type\": \"LessonData\"}");
        if (kind == "regular")
            return m_dir->filePath("target");
        QFile::link(m_dir->filePath("target"), p);
    } else if (kind == "empty") {
        writeFile(p, {});
    } else if (kind == "at limit") {
        writeFile(p, QByteArray(100, 'x'));
    } else if (kind == "over limit") {
        writeFile(p, QByteArray(101, 'x'));
    } else if (kind == "fifo") {
        // Nothing has the other end open, so an ordinary blocking open of this FIFO would hang the
        // test instead of failing it.
        if (::mkfifo(n.constData(), 0600) != 0)
            return {};
    } else if (kind == "link to fifo") {
        const QByteArray f = QFile::encodeName(m_dir->filePath("fifo"));
        if (::mkfifo(f.constData(), 0600) != 0)
            return {};
        QFile::link(m_dir->filePath("fifo"), p);
    } else if (kind == "link to /dev/zero") {
        // The device never ends, so a reader that followed the link without looking at the type
        // would get zeros up to its limit.
        QFile::link("/dev/zero", p);
    } else if (kind == "/dev/urandom") {
        return QStringLiteral("/dev/urandom");
    } else if (kind == "directory") {
        QDir().mkdir(p);
    } else if (kind == "socket") {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address holds the path in an array of fixed size. Refusing an equal length as well
        // keeps one byte free for the closing zero, which the empty braces above have already set.
        if (m_socket < 0 || size_t(n.size()) >= sizeof addr.sun_path)
            return {};
        std::memcpy(addr.sun_path, n.constData(), size_t(n.size()));
        // Binding is what creates the entry in the folder. Nobody has to listen for the path to
        // count as a socket.
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            return {};
    } else if (kind == "dangling link") {
        // The target is never made, so the link exists but leads nowhere.
        QFile::link(m_dir->filePath("nothing"), p);
    } else if (kind == "bundled") {
        // A path that starts with :/ names a resource built into the program, which has no entry
        // on disk.
        return QStringLiteral(":/safefile/bundled.txt");
    } else if (kind == "bundled folder") {
        return QStringLiteral(":/safefile");
    } else if (kind == "missing bundled") {
        return QStringLiteral(":/safefile/nothing.txt");
    }
    return p; // "missing": nothing was made
}

void TstSafeFile::readsOnlyBoundedRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("bytes"); // when read
    QTest::addColumn<QString>("reason");   // when refused
    QTest::newRow("regular file") << "regular" << qint64(100) << true
                                  << QByteArray("{\"type\": \"LessonData\"}") << "";
    QTest::newRow("link to a regular file") << "link to regular" << qint64(100) << true
                                            << QByteArray("{\"type\": \"LessonData\"}") << "";
    // An empty file is a success with no bytes, and has to stay apart from a refusal, which gives
    // no value at all.
    QTest::newRow("empty file") << "empty" << qint64(100) << true << QByteArray("") << "";
    // The limit itself still fits. The next row has 101 bytes against 100 and is the first to be
    // refused.
    QTest::newRow("exactly the limit")
        << "at limit" << qint64(100) << true << QByteArray(100, 'x') << "";
    QTest::newRow("one byte over the limit") << "over limit" << qint64(100) << false << QByteArray()
                                             << "is 101 bytes, more than the limit of 100 bytes";
    QTest::newRow("zero limit, empty file") << "empty" << qint64(0) << true << QByteArray("") << "";
    QTest::newRow("FIFO") << "fifo" << qint64(100) << false << QByteArray()
                          << "is a FIFO, not a regular file";
    // The reason speaks of the FIFO and not of a link: links are followed, and what they lead to
    // decides.
    QTest::newRow("link to a FIFO") << "link to fifo" << qint64(100) << false << QByteArray()
                                    << "is a FIFO, not a regular file";
    QTest::newRow("link to /dev/zero")
        << "link to /dev/zero" << qint64(100) << false << QByteArray()
        << "is a character device, not a regular file";
    QTest::newRow("/dev/urandom") << "/dev/urandom" << qint64(100) << false << QByteArray()
                                  << "is a character device, not a regular file";
    QTest::newRow("directory") << "directory" << qint64(100) << false << QByteArray()
                               << "is a directory, not a regular file";
    QTest::newRow("bound socket") << "socket" << qint64(100) << false << QByteArray()
                                  << "is a socket, not a regular file";
    QTest::newRow("missing file") << "missing" << qint64(100) << false << QByteArray()
                                  << "does not exist";
    QTest::newRow("dangling link")
        << "dangling link" << qint64(100) << false << QByteArray() << "does not exist";
    QTest::newRow("bundled resource")
        << "bundled" << qint64(100) << true << QByteArray("a bundled file\n") << "";
    // The text is 14 characters and a newline, so 15 bytes against a limit of 5. Resources are
    // held to the limit like files on disk.
    QTest::newRow("bundled resource over the limit")
        << "bundled" << qint64(5) << false << QByteArray()
        << "is 15 bytes, more than the limit of 5 bytes";
    QTest::newRow("bundled folder") << "bundled folder" << qint64(100) << false << QByteArray()
                                    << "is a directory, not a regular file";
    QTest::newRow("missing resource")
        << "missing bundled" << qint64(100) << false << QByteArray() << "does not exist";
}

void TstSafeFile::readsOnlyBoundedRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = make(kind);
    // Tells a failure to set up the item apart from a wrong answer of the function under test.
    QVERIFY2(!path.isEmpty(), "the file system refused to make the item");
    QString error;
    const auto got = readRegularFile(path, limit, &error);
    QCOMPARE(got.has_value(), read);
    if (read) {
        QCOMPARE(*got, bytes);
        QVERIFY(error.isEmpty());
    } else {
        QCOMPARE(error, reason);
    }
}

void TstSafeFile::aFileThatGrowsPastItsStatusIsStillBounded() {
    // Files under /proc report a size of 0 and hold more: the read must stop at the limit + 1,
    // not trust the status.
    QString error;
    const auto got = readRegularFile(QStringLiteral("/proc/self/maps"), 16, &error);
    QVERIFY(!got);
    // The wording differs from the refusal by size in the table, which names the number of bytes.
    // Here the excess is only met while reading, so the full size isn't known.
    QCOMPARE(error, QStringLiteral("is larger than the limit of 16 bytes"));
    // The same file with room for 1048576 bytes: a reported size of 0 must not be taken for an
    // empty file either.
    const auto whole = readRegularFile(QStringLiteral("/proc/self/maps"), 1 << 20, &error);
    QVERIFY2(whole && whole->size() > 16, qPrintable(error));
}

void TstSafeFile::appendsOnlyToRegularOrNewFiles_data() {
    QTest::addColumn<bool>("append"); // else written whole
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: opened, and the line lands after what was there
    // Each item is tried both ways and has to give the same answer. The word in the row's name
    // keeps the names apart.
    for (const bool append : {true, false}) {
        const char* how = append ? "append" : "write";
        QTest::addRow("%s, regular file", how) << append << "regular"
                                               << "";
        QTest::addRow("%s, link to a regular file", how) << append << "link to regular"
                                                         << "";
        QTest::addRow("%s, empty file", how) << append << "empty"
                                             << "";
        // The reverse of reading, where a missing file is refused: here it is made.
        QTest::addRow("%s, new file", how) << append << "missing"
                                           << "";
        // Opened for writing, a FIFO without a reader would hold the caller for good.
        QTest::addRow("%s, FIFO", how) << append << "fifo"
                                       << "is a FIFO, not a regular file";
        QTest::addRow("%s, link to a FIFO", how) << append << "link to fifo"
                                                 << "is a FIFO, not a regular file";
        QTest::addRow("%s, link to /dev/zero", how) << append << "link to /dev/zero"
                                                    << "is a character device, not a regular file";
        QTest::addRow("%s, /dev/urandom", how) << append << "/dev/urandom"
                                               << "is a character device, not a regular file";
        QTest::addRow("%s, directory", how) << append << "directory"
                                            << "is a directory, not a regular file";
        QTest::addRow("%s, bound socket", how) << append << "socket"
                                               << "is a socket, not a regular file";
    }
}

void TstSafeFile::appendsOnlyToRegularOrNewFiles() {
    QFETCH(bool, append);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = make(kind);
    QVERIFY2(!path.isEmpty(), "the file system refused to make the item");
    // Read only a regular file: opening the others to look would block or never end.
    QFile before(path);
    // isFile() follows links, so a link to a regular file is read too. For a missing file the old
    // content is empty, which suits the last check as well.
    const QByteArray old = QFileInfo(path).isFile() && before.open(QIODevice::ReadOnly)
                               ? before.readAll()
                               : QByteArray();
    before.close();
    QFile file;
    QString error;
    // Asked before the open, which makes a missing file and would leave nothing new to ask about.
    // Both have to give the same reason.
    QCOMPARE(writeTargetProblem(path), reason);
    const bool opened = append ? openRegularFileForAppend(file, path, &error)
                               : openRegularFileForWrite(file, path, &error);
    QCOMPARE(error, reason);
    QCOMPARE(opened, reason.isEmpty());
    // After a refusal the caller's file object has to be left closed.
    QCOMPARE(file.isOpen(), opened);
    if (!opened)
        return;
    QCOMPARE(file.write("line\n"), qint64(5));
    // Closing writes out what the file object still holds in its buffer, so the second reader sees
    // the whole line.
    file.close();
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // For the regular file, appending leaves the old text with the line right behind it, while
    // writing leaves only the five bytes of the line, so the old content has to be cut off first.
    QCOMPARE(after.readAll(), append ? old + "line\n" : QByteArray("line\n"));
}

QTEST_GUILESS_MAIN(TstSafeFile)
#include "tst_safefile.moc"
