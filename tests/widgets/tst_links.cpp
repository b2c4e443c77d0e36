// Links in rich-text labels: which characters belong to which link, what a tap on each identifier
// opens (also through a real dialog's label), and the colours of "v", "c" and "rainbow" links on
// the label's vertices, frame by frame.
#include "TestSupport.h"

#include "platform/RichText.h"
#include "widgets/AlertDialog.h"
#include "widgets/LinkColourEffect.h"
#include "widgets/LinkWaveText.h"
#include "widgets/TextLinkHandler.h"
#include "widgets/TextMesh.h"

#include <QUrlQuery>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Turns label markup into the rich text that a label shows and builds from it a mesh of
// characters, each with its link and, if it draws a glyph, four vertices. The first cases check
// that mesh by itself. Others send link identifiers to the tap handler, directly and by mouse
// clicks on a dialog in a real window. The last ones attach a LinkColourEffect to a label and read
// back vertex colours and display text, where a character's index leads to its link and its vertex
// index to its colour. Time is manual throughout, so the rainbow's hues can be computed exactly.
TextMesh meshOf(const QString& markup) {
    return TextMesh::fromDisplayText(RichText::toQt(markup));
}
// Joins the text of the entries. A surrogate pair is one entry but adds two QChars, so the string
// can be longer than the character list.
QString shown(const TextMesh& m) {
    QString s;
    for (const auto& c : m.characters())
        s += c.text;
    return s;
}
// The link of every character, one letter each: its id's first letter, or "." outside links.
QString linkMap(const TextMesh& m) {
    QString s;
    // Counts entries of the mesh, not QChars of the text. Since one letter stands for an id, links
    // whose ids begin alike, such as "c" and "contact", would look the same in a map.
    for (int i = 0; i < m.characters().size(); ++i) {
        const QString id = m.linkAtCharacter(i);
        s += id.isEmpty() ? QStringLiteral(".") : id.left(1);
    }
    return s;
}
} // namespace

class TstLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void charactersAndLinks_data();
    void charactersAndLinks();
    void tapsOpenWhatTheLinkNames_data();
    void tapsOpenWhatTheLinkNames();
    void aTapOnTheContactDialogsLinkOpensTheMail();
    void fixedColoursSkipCharactersWithoutAGlyph();
    void rainbowRunsAlongTheMeshAndCyclesInTime();
    void aLabelWithoutColouredLinksIsLeftAlone();
    void theWaveMovesEveryRainbowVertex_data();
    void theWaveMovesEveryRainbowVertex();
    void theWaveDrawsTheRainbowGlyphsOverTheLabel();
};

// Markup; the characters shown; each character's link; the vertex count.
void TstLinks::charactersAndLinks_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("vertices");
    // Four vertices for each drawn glyph: seven characters less two blanks leave five, hence 20.
    // The blanks count as characters and so keep their place in the link map.
    QTest::newRow("a link among words") << R"(ab <link="katakana">cd</link> e)"
                                        << "ab cd e"
                                        << "...kk.." << 20;
    // The sprite, the break and the blank are characters without a quad, so of eight entries just
    // x, &, y, a and b count: 20 vertices. The blank still belongs to the link around it.
    QTest::newRow("entities, a sprite and a break")
        << "x&y<sprite name=\"tick\">\n<link=\"v\">a b</link>"
        << QString("x&y") + QChar::ObjectReplacementCharacter + "\na b"
        << ".....vvv" << 20;
    QTest::newRow("a link left open is closed at the end") << R"(go <link="c">on)"
                                                           << "go on"
                                                           << "...cc" << 16;
    // Style tags add no characters and do not interrupt the link they stand in.
    QTest::newRow("styled text inside a link")
        << R"(<link="rainbow"><color=#FF0000><b>hi</b></color></link>!)"
        << "hi!"
        << "rr." << 12;
    QTest::newRow("two links side by side") << R"(<link="v">ab</link><link="c">cd</link>)"
                                            << "abcd"
                                            << "vvcc" << 16;
    // The second character takes two UTF-16 units but is one entry with one quad, so there are two
    // link letters and 8 vertices.
    QTest::newRow("Hangul and a surrogate pair") << R"(<link="tamarind">한𝄞</link>)"
                                                 << "한𝄞"
                                                 << "tt" << 8;
    QTest::newRow("no links") << "plain <b>text</b>"
                              << "plain text"
                              << ".........." << 36;
}

void TstLinks::charactersAndLinks() {
    QFETCH(QString, markup);
    QFETCH(QString, characters);
    QFETCH(QString, links);
    QFETCH(int, vertices);
    const TextMesh m = meshOf(markup);
    QCOMPARE(shown(m), characters);
    QCOMPARE(linkMap(m), links);
    QCOMPARE(m.vertexCount(), vertices);
    // One before the first and one past the last index must both give an empty id rather than read
    // outside the list.
    QCOMPARE(m.linkAtCharacter(-1), QString());
    QCOMPARE(m.linkAtCharacter(int(m.characters().size())), QString());
    // Quads number the glyphs in order, four vertices each.
    int next = 0;
    for (const auto& c : m.characters())
        if (c.hasQuad) {
            QCOMPARE(c.vertexIndex, next);
            next += 4;
        } else {
            QCOMPARE(c.vertexIndex, -1);
        }
    // With no colours given, the text is what the label showed.
    QCOMPARE(m.toDisplayText([](int) { return std::nullopt; }), RichText::toQt(markup));
}

// What a tap on a link with this identifier does: the dialog's header tag, or the link opened.
void TstLinks::tapsOpenWhatTheLinkNames_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("opened");
    QTest::newRow("katakana") << "katakana"
                              << "POPUP_WHATIS_TITLE"
                              << "";
    QTest::newRow("noaudio") << "noaudio"
                             << "POPUP_NOAUDIO_TITLE"
                             << "";
    QTest::newRow("juniper") << "juniper"
                             << ""
                             << "https://sseugi.app/partners/japanese";
    QTest::newRow("tamarind") << "tamarind"
                              << ""
                              << "https://sseugi.app/partners/korean";
    QTest::newRow("contact") << "contact"
                             << ""
                             << "mailto:support@sseugi.app";
    // Identifiers are matched with their case: this one differs from "katakana" in its first
    // letter and opens nothing.
    QTest::newRow("another identifier") << "Katakana"
                                        << ""
                                        << "";
    QTest::newRow("no link under the tap") << ""
                                           << ""
                                           << "";
}

void TstLinks::tapsOpenWhatTheLinkNames() {
    QFETCH(QString, id);
    QFETCH(QString, header);
    QFETCH(QString, opened);
    TestApp t;
    AppManager& app = t.start();
    t.recordLinks();
    const qsizetype dialogs = app.overlay()->children().size();
    LogCapture log;
    TextLinkHandler handler;
    handler.setFlow(&app);
    handler.OnClickLink(id);
    QCOMPARE(log.has(id), !id.isEmpty());
    if (header.isEmpty()) {
        QCOMPARE(app.overlay()->children().size(), dialogs);
    } else {
        QCOMPARE(app.overlay()->children().size(), dialogs + 1);
        auto* d = qobject_cast<AlertDialog*>(app.overlay()->children().last());
        QVERIFY(d);
        QCOMPARE(d->headerText()->text(), app.GetLoc(header));
        QCOMPARE(d->buttonCount(), 1);
    }
    QCOMPARE(t.openedLinks.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QVERIFY2(t.openedLinks[0].toString().startsWith(opened),
                 qPrintable(t.openedLinks[0].toString()));
}

void TstLinks::aTapOnTheContactDialogsLinkOpensTheMail() {
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR)); // the shipped texts, whose contact body links
    AppWindow w;
    w.saveOnFailure("contact-link");
    QVERIFY(w.exposed());
    t.app = w.app;
    t.recordLinks();
    // The contact text with its mail link, in the app's one dialog.
    emit w.app->alertRequested(w.app->GetLoc("POPUP_CONTACT_HEADER"),
                               w.app->GetLoc("POPUP_CONTACT_BODY"));
    QQuickItem* card = w.window->contentItem();
    // The dialog's body, which holds the link.
    std::function<QQuickItem*(QQuickItem*)> body = [&](QQuickItem* i) -> QQuickItem* {
        if (i->isVisible() && i->property("text").toString().contains("href=\"contact\""))
            return i;
        for (QQuickItem* c : i->childItems())
            if (QQuickItem* f = body(c))
                return f;
        return nullptr;
    };
    QTRY_VERIFY(body(card));
    QQuickItem* label = body(card);
    // Where the label shows the link, by asking it along its lines.
    QPointF onLink(-1, -1), offLink(-1, -1);
    for (qreal y = 2; y < label->height() && onLink.x() < 0; y += 4)
        for (qreal x = 2; x < label->width(); x += 3) {
            QString link;
            QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, y));
            if (link == QLatin1String("contact")) {
                onLink = {x, y};
                break;
            }
            if (offLink.x() < 0 && x > 20)
                offLink = {x, y};
        }
    QVERIFY(onLink.x() >= 0 && offLink.x() >= 0);
    QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier,
                      label->mapToScene(offLink).toPoint());
    QVERIFY(t.openedLinks.isEmpty());
    QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier,
                      label->mapToScene(onLink).toPoint());
    QCOMPARE(t.openedLinks.size(), 1);
    const QUrl mail = t.openedLinks[0];
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("support@sseugi.app"));
    // The subject survives the trip: every character that means something in a URL is encoded.
    const QByteArray encoded = mail.toEncoded();
    QVERIFY2(!encoded.contains(' ') && encoded.count('&') == 0 && encoded.count('?') == 1,
             encoded.constData());
    QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
             TextLinkHandler().contactSubject);
    t.app = nullptr;
}

void TstLinks::fixedColoursSkipCharactersWithoutAGlyph() {
    TestApp t;
    t.start();
    LabelNode label;
    // The line break inside the raw string is part of the text, so the "c" link holds four
    // characters: x, the sprite, the break and y.
    label.setText(R"(<link="v">a b</link> <link="c">x<sprite name="tick">
y</link> <link="other">z</link>)");
    LinkColourEffect fx;
    // The label is declared before the effect and therefore outlives it.
    fx.setTextComponent(&label);
    QVERIFY(fx.active());
    const TextMesh& m = fx.mesh();
    // Components from 0 to 1 are scaled to 255: 0.02745098 * 255 gives 7 and 0.79607844 * 255
    // gives 203, the 07 and CB of the colour tag checked below.
    QCOMPARE(LinkColourEffect::toBytes(1, 0.02745098f, 0.79607844f), LinkColourEffect::VColour);
    QCOMPARE(LinkColourEffect::toBytes(0.16078432f, 0.67058825f, 0.8862745f),
             LinkColourEffect::CColour);
    // Values outside 0 to 1 are limited to that range and the rest is rounded: 0.25 * 255 = 63.75
    // becomes 64.
    QCOMPARE(LinkColourEffect::toBytes(-1, 2, 0.25f), qRgba(0, 255, 64, 255)); // clamped
    const QString expect = "vvv.cccc.o"; // a, blank, b; blank; x, sprite, break, y; blank; z
    QCOMPARE(linkMap(m), expect);
    int coloured = 0;
    for (const auto& c : m.characters()) {
        // Such characters have vertex index -1, which must not be used to look up a colour.
        if (!c.hasQuad)
            continue;
        // The index is recovered from the entry's address, which works because the loop holds a
        // reference into the list and not a copy. Links with other ids expect no colour at all, as
        // z does.
        const std::optional<QRgb> want = m.linkAtCharacter(int(&c - m.characters().data())) == "v"
                                             ? std::optional<QRgb>(LinkColourEffect::VColour)
                                         : m.linkAtCharacter(int(&c - m.characters().data())) == "c"
                                             ? std::optional<QRgb>(LinkColourEffect::CColour)
                                             : std::nullopt;
        // All four corners share one colour here, unlike in a rainbow link, where each vertex has
        // its own.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(fx.vertexColour(c.vertexIndex + k), want);
        coloured += want.has_value();
    }
    QCOMPARE(coloured, 4);                                    // a, b, x, y
    QCOMPARE(fx.vertexColour(m.vertexCount()), std::nullopt); // never past the end
    // The label shows its glyphs in those colours, the rest as written.
    QVERIFY(fx.displayText().contains("<font color=\"#FF07CB\">a</font>"));
    QVERIFY(fx.displayText().contains("<font color=\"#29ABE2\">y</font>"));
    QVERIFY(!fx.displayText().contains("\">z</font>"));
    // The blank between a and b lies inside the "v" link but draws nothing, so it must not be
    // wrapped in a colour tag.
    QVERIFY(!fx.displayText().contains("\"> </font>"));
}

void TstLinks::rainbowRunsAlongTheMeshAndCyclesInTime() {
    TestApp t;
    t.start();
    LabelNode label;
    label.setText(R"(<link="rainbow">ab</link> <link="v">c</link> <link="rainbow">d e</link>)");
    LinkColourEffect fx;
    fx.setTextComponent(&label);
    // Known hues first: the conversion itself.
    QCOMPARE(LinkColourEffect::hueBytes(0), qRgba(255, 0, 0, 255));
    QCOMPARE(LinkColourEffect::hueBytes(1.0 / 3), qRgba(0, 255, 0, 255));
    QCOMPARE(LinkColourEffect::hueBytes(0.5), qRgba(0, 255, 255, 255));
    QCOMPARE(LinkColourEffect::hueBytes(2.0 / 3), qRgba(0, 0, 255, 255));
    // Hue is cyclic: 1.25 has gone round once and equals 0.25.
    QCOMPARE(LinkColourEffect::hueBytes(1.25), LinkColourEffect::hueBytes(0.25));
    Clock::step(0.4);
    // Kept for the check after the loop that the label's text has changed with time.
    const QString before = fx.displayText();
    for (int frame = 0; frame < 3; ++frame) {
        // Read before the step and passed to it, so the expected hues use exactly the effect's
        // time. Each vertex lies 0.01 further round the circle than the one before: at t0 = 0.4,
        // vertex 0 has hue 0.40 and vertex 19 has 0.59.
        const double t0 = Clock::realtimeSinceStartup();
        fx.step(t0);
        // a b c d e hold vertices 0-3, 4-7, 8-11, 12-15, 16-19; the hue runs on across the v link.
        for (int g : {0, 1, 2, 3, 4, 7, 12, 15, 16, 19})
            QCOMPARE(fx.vertexColour(g), std::optional<QRgb>(LinkColourEffect::hueBytes(
                                             std::fmod(t0 + 0.01 * g, 1.0))));
        for (int g = 8; g < 12; ++g)
            QCOMPARE(fx.vertexColour(g), std::optional<QRgb>(LinkColourEffect::VColour));
        Clock::step(0.05);
    }
    // Frame by frame the label changes on its own, and speed and strength change the hues.
    QVERIFY(fx.displayText() != before);
    // With speed 0 the time passed in no longer matters, which is why 123 will do. Strength 100
    // spaces the vertices 0.1 apart, so vertex 5, a corner of b, has hue 0.5.
    fx.movementSpeed = 0;
    fx.rainbowStrength = 100;
    fx.step(123);
    QCOMPARE(fx.vertexColour(5), std::optional<QRgb>(LinkColourEffect::hueBytes(0.5)));
}

void TstLinks::aLabelWithoutColouredLinksIsLeftAlone() {
    TestApp t;
    t.start();
    LabelNode label;
    label.setText(R"(see <link="katakana">katakana</link>)");
    LinkColourEffect fx;
    fx.setTextComponent(&label);
    // Having a link is not enough: "katakana" is none of the coloured ids, so the effect stays
    // inactive and hands the label's own text through.
    QVERIFY(!fx.active());
    QCOMPARE(fx.displayText(), label.displayText());
    for (int v = 0; v < fx.mesh().vertexCount(); ++v)
        QCOMPARE(fx.vertexColour(v), std::nullopt);
    // A new text with a coloured link turns it on; switched off, it stays off.
    label.setText(R"(<link="c">now</link>)");
    QVERIFY(fx.active());
    QVERIFY(fx.displayText().contains("#29ABE2"));
    // Switching it off wins over the coloured link that the text still holds.
    fx.setEnabled(false);
    QVERIFY(!fx.active());
}

void TstLinks::theWaveMovesEveryRainbowVertex_data() {
    QTest::addColumn<QPointF>("strength");
    QTest::addColumn<float>("speed");
    QTest::newRow("the defaults") << QPointF(0.1, 0.1) << 1.0f;
    QTest::newRow("across and down apart, twice as fast") << QPointF(0.3, -0.2) << 2.0f;
    QTest::newRow("standing still") << QPointF(0, 0) << 0.0f;
}

// Each vertex of a rainbow link moves on a circle of radius 10 around its place: at time t, by
// 10 (sin(t speed + strength.x g), cos(t speed + strength.y g)) for vertex g of the whole label;
// the vertices of other links and of plain text stay where the label put them.
void TstLinks::theWaveMovesEveryRainbowVertex() {
    QFETCH(QPointF, strength);
    QFETCH(float, speed);
    TestApp t;
    t.start();
    LabelNode label;
    label.setText(R"(<link="rainbow">ab</link> <link="v">c</link> <link="rainbow">d e</link>)");
    LinkColourEffect fx;
    fx.movementStrength = strength;
    fx.movementSpeed = speed;
    fx.setTextComponent(&label);
    QVERIFY(fx.hasRainbow());
    const int n = fx.mesh().vertexCount();
    QCOMPARE(n, 20);
    QList<QPointF> base;
    for (int g = 0; g < n; ++g)
        base << QPointF(7.0 * g, -3.0 * g + 1);
    fx.setVertexBasePositions(base);
    const QSet<int> moving{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int frame = 0; frame < 4; ++frame) {
        Clock::step(0.37);
        const double now = Clock::realtimeSinceStartup();
        fx.step(now);
        for (int g = 0; g < n; ++g) {
            const QPointF wave = moving.contains(g)
                                     ? 10.0 * QPointF(std::sin(now * speed + strength.x() * g),
                                                      std::cos(now * speed + strength.y() * g))
                                     : QPointF();
            const QPointF at = fx.vertexPosition(g);
            QVERIFY2(
                std::abs(at.x() - base[g].x() - wave.x()) < 1e-6 &&
                    std::abs(at.y() - base[g].y() - wave.y()) < 1e-6,
                qPrintable(QStringLiteral("vertex %1 at %2,%3").arg(g).arg(at.x()).arg(at.y())));
        }
    }
    // Once drawn by the wave, the rainbow's glyphs leave the label's own text; the v link keeps
    // its colour there.
    QVERIFY(fx.displayText().contains(QLatin1String("#00000000")));
    QVERIFY(fx.displayText().contains(QLatin1String("#FF07CB")));
}

// The wave's drawing: each glyph of a rainbow link, laid out as the label lays out its text, a quad
// of four vertices (bottom left, top left, top right, bottom right) and triangles inside it that
// follow the vertices where the effect moves them, in their colours.
void TstLinks::theWaveDrawsTheRainbowGlyphsOverTheLabel() {
    TestApp t;
    t.start();
    LabelNode label;
    label.setText(R"(go <link="rainbow">ab</link> c)");
    LinkColourEffect fx;
    fx.setTextComponent(&label);
    QFont font;
    font.setPixelSize(30);
    WaveMesh wave;
    QVERIFY(wave.layout(label.displayText(), fx.mesh(), font, 600, Qt::AlignLeft));
    // "a" and "b": vertices 8-11 and 12-15, after "g" and "o".
    QCOMPARE(wave.characters().size(), 2);
    QCOMPARE(wave.characters()[0].vertexIndex, 8);
    QCOMPARE(wave.characters()[1].vertexIndex, 12);
    const QRectF a = wave.characters()[0].quad, b = wave.characters()[1].quad;
    QVERIFY(a.width() > 5 && a.height() > 20);
    QVERIFY2(b.left() >= a.right() - 0.5 && a.left() > 20, "b follows a, after \"go \"");
    const QList<QPointF> base = wave.basePositions(fx.mesh().vertexCount());
    QCOMPARE(base[8], a.bottomLeft());
    QCOMPARE(base[9], a.topLeft());
    QCOMPARE(base[10], a.topRight());
    QCOMPARE(base[11], a.bottomRight());
    QVERIFY(wave.pointCount() > 12 && wave.pointCount() % 3 == 0);
    fx.setVertexBasePositions(base);
    Clock::step(0.8);
    fx.step(Clock::realtimeSinceStartup());
    std::vector<QSGGeometry::ColoredPoint2D> points(size_t(wave.pointCount()));
    wave.fill(fx, points.data());
    // Every point lies in its character's quad as moved this frame, coloured from its corners.
    size_t at = 0;
    for (const WaveMesh::Character& c : wave.characters()) {
        QPolygonF moved;
        for (int k = 0; k < 4; ++k)
            moved << fx.vertexPosition(c.vertexIndex + k);
        const QRectF box = moved.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRgb corner = *fx.vertexColour(c.vertexIndex);
        for (qsizetype i = 0; i < c.uv.size(); ++i, ++at) {
            const auto& p = points[at];
            QVERIFY(box.contains(QPointF(p.x, p.y)));
            QCOMPARE(int(p.a), 255);
            // Hues that run 0.01 a vertex blend to within a few steps of a corner's colour.
            QVERIFY(std::abs(int(p.r) - qRed(corner)) < 40 &&
                    std::abs(int(p.g) - qGreen(corner)) < 40);
        }
    }
    QCOMPARE(at, points.size());
}

QTEST_MAIN(TstLinks)
#include "tst_links.moc"
