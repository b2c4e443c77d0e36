// The questions and answers and the contact screen in the real window, by keyboard and by tap:
// a question opens its answer and the list scrolls to keep what has the focus in sight; the copy
// button puts the address on the clipboard and says so.
#include "TestSupport.h"

#include "menu/HelpScreens.h"
#include "platform/SceneManager.h"
#include "widgets/TextLinkHandler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

class TstHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void tabAndEnterOpenEachAnswer_data();
    void tabAndEnterOpenEachAnswer();
    void aTapOpensOneAnswerAtATime();
    void copyPutsTheAddressOnTheClipboard_data();
    void copyPutsTheAddressOnTheClipboard();
};

namespace {
struct Shipped : TestApp {
    Shipped() : TestApp(QStringLiteral(SSEUGI_CONTENT_DIR)) {}
};
struct HelpWindow : Shipped, AppWindow {
    HelpWindow(const QString& scene, int locIndex, QSize size) {
        window->resize(size);
        AppWindow::app->OnChangedLanguage(locIndex);
        AppWindow::context.scenes().load(scene);
        settle();
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            Clock::step(0.1);
            QCoreApplication::processEvents();
        }
    }
    void key(Qt::Key k) {
        QTest::keyClick(window, k);
        settle();
    }
    // SSEUGI_SHOTS_DIR keeps a picture of the screen as the test left it, to look at.
    void keepPicture(const QString& name) const {
        if (const QString dir = qEnvironmentVariable("SSEUGI_SHOTS_DIR"); !dir.isEmpty())
            QVERIFY(window->grabWindow().save(
                QStringLiteral("%1/%2-%3-%4x%5.png")
                    .arg(dir, name, QString::number(AppWindow::app->LocIndex()))
                    .arg(window->width())
                    .arg(window->height())));
    }
    template <typename C> C* controller() const {
        return qobject_cast<C*>(SceneController::current());
    }
    QRectF drawn(QQuickItem* it) const {
        return it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    }
};
} // namespace

void TstHelpWindow::tabAndEnterOpenEachAnswer_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::newRow("small phone, Italian") << QSize(360, 640) << 1;
    QTest::newRow("large phone, Italian") << QSize(430, 932) << 1;
    QTest::newRow("large phone, Portuguese") << QSize(430, 932) << 2;
}

// From the first question to the last by Tab, each opened with Return: the focused question is
// always inside the list's view, and the open answer is the one asked.
void TstHelpWindow::tabAndEnterOpenEachAnswer() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    HelpWindow w(QStringLiteral("FAQ"), locIndex, size);
    w.saveOnFailure("faq-keyboard");
    QVERIFY(w.exposed());
    auto* faq = w.controller<FaqManager>();
    QVERIFY(faq);
    const int n = int(faq->questionLabels().size());
    QVERIFY(n >= 6);
    QQuickItem* list = w.item("faqList");
    QVERIFY(list);
    const QRectF view = w.drawn(list);
    w.window->contentItem()->forceActiveFocus();
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("faqQuestion%1").arg(i);
        // Tab until the question has the focus; an open answer holds no stop of its own.
        for (int k = 0; k < 4 && w.window->activeFocusItem() != w.item(name); ++k)
            w.key(Qt::Key_Tab);
        QQuickItem* q = w.item(name);
        QCOMPARE(w.window->activeFocusItem(), q);
        const QRectF at = w.drawn(q);
        QVERIFY2(at.top() >= view.top() - 1 && at.bottom() <= view.bottom() + 1,
                 qPrintable(QStringLiteral("%1 at %2..%3 in %4..%5")
                                .arg(name)
                                .arg(at.top())
                                .arg(at.bottom())
                                .arg(view.top())
                                .arg(view.bottom())));
        w.key(Qt::Key_Return);
        QCOMPARE(faq->openIndex(), i);
        QQuickItem* answer = w.item(QStringLiteral("faqAnswer%1").arg(i));
        QVERIFY(answer && answer->isVisible());
        QCOMPARE(answer->property("text").toString().isEmpty(), false);
        // The question stays where the learner sees it when its answer opens.
        const QRectF after = w.drawn(q);
        QVERIFY(after.top() >= view.top() - 1 && after.bottom() <= view.bottom() + 1);
        if (i == 2)
            w.keepPicture("faq-open");
    }
    // Space closes the last one again.
    w.key(Qt::Key_Space);
    QCOMPARE(faq->openIndex(), -1);
}

void TstHelpWindow::aTapOpensOneAnswerAtATime() {
    HelpWindow w(QStringLiteral("FAQ"), 3, {360, 640});
    QVERIFY(w.exposed());
    auto* faq = w.controller<FaqManager>();
    QVERIFY(faq);
    w.click("faqQuestion0");
    w.settle();
    QCOMPARE(faq->openIndex(), 0);
    w.click("faqQuestion1");
    w.settle();
    QCOMPARE(faq->openIndex(), 1);
    QVERIFY(!w.item("faqAnswer0")->isVisible());
    QVERIFY(w.item("faqAnswer1")->isVisible());
    // The question's text is the learner's language's, from the content.
    QCOMPARE(faq->questionLabels().value(1)->property("plainText").toString(),
             QStringLiteral("Comment mes traits sont-ils jugés\u00A0?"));
    w.click("faqQuestion1");
    w.settle();
    QCOMPARE(faq->openIndex(), -1);
}

void TstHelpWindow::copyPutsTheAddressOnTheClipboard_data() {
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("said");
    QTest::newRow("English") << 0 << "Address copied";
    QTest::newRow("Italian") << 1 << "Indirizzo copiato";
    QTest::newRow("French") << 3 << "Adresse copiée";
}

void TstHelpWindow::copyPutsTheAddressOnTheClipboard() {
    QFETCH(int, locIndex);
    QFETCH(QString, said);
    HelpWindow w(QStringLiteral("Contact"), locIndex, {360, 640});
    QVERIFY(w.exposed());
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    QQuickItem* result = w.item("copyResultLabel");
    QVERIFY(result);
    QVERIFY(!result->isVisible());
    // The address is shown as text, whatever the device can open.
    QCOMPARE(w.item("addressLabel")->property("plainText").toString(),
             TextLinkHandler::SupportAddress);
    // By keyboard: Tab reaches the button, Space presses it.
    w.window->contentItem()->forceActiveFocus();
    for (int k = 0; k < 6 && w.window->activeFocusItem() != w.item("copyButton"); ++k)
        w.key(Qt::Key_Tab);
    QCOMPARE(w.window->activeFocusItem(), w.item("copyButton"));
    w.key(Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), TextLinkHandler::SupportAddress);
    QVERIFY(result->isVisible());
    QVERIFY2(result->property("plainText").toString().startsWith(said),
             qPrintable(result->property("plainText").toString()));
    w.keepPicture("contact-copied");
}

QTEST_MAIN(TstHelpWindow)
#include "tst_help_window.moc"
