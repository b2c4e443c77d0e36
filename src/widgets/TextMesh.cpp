/*
 * Splits rich text into characters and source pieces in one pass, then writes it out again with
 * colours added. Each tag, entity or plain character becomes one piece holding its exact source,
 * so the pieces joined in order give back the input. Pieces that stand for a character carry its
 * index, which links the colour callback, the links and the vertex numbers to the same character.
 */
#include "widgets/TextMesh.h"

#include <QRegularExpression>

namespace sseugi {

namespace {
// An entity that is not recognised comes back as written and then counts as a single character.
QString decodeEntity(const QString& entity) {
    if (entity == QLatin1String("&amp;"))
        return QStringLiteral("&");
    if (entity == QLatin1String("&lt;"))
        return QStringLiteral("<");
    if (entity == QLatin1String("&gt;"))
        return QStringLiteral(">");
    if (entity == QLatin1String("&quot;"))
        return QStringLiteral("\"");
    if (entity == QLatin1String("&nbsp;"))
        return QString(QChar(0x00A0));
    if (entity.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        // Drops the leading &# and the closing semicolon: &#x41; leaves x41, which is read as
        // hexadecimal and gives A.
        const QStringView digits = QStringView(entity).mid(2, entity.size() - 3);
        const uint code = digits.startsWith(u'x') || digits.startsWith(u'X')
                              ? digits.mid(1).toUInt(&ok, 16)
                              : digits.toUInt(&ok, 10);
        // Zero, numbers beyond the Unicode range and numbers too large for toUInt fall through to
        // the unchanged entity.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return entity;
}

QString unescape(QString s) {
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand comes last, so that &amp;lt; ends as &lt; and is not unescaped a second time.
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}
} // namespace

TextMesh TextMesh::fromDisplayText(const QString& html) {
    static const QRegularExpression tagRe(QStringLiteral(R"(<(/?)([a-zA-Z]+)([^>]*)>)"));
    static const QRegularExpression hrefRe(QStringLiteral(R"re(href="([^"]*)")re"));
    static const QRegularExpression entityRe(
        QStringLiteral(R"(&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-z]+);)"));
    TextMesh mesh;
    int openLink = -1;
    auto addCharacter = [&](const QString& text, const QString& source, bool quad) {
        Character c;
        c.text = text;
        c.hasQuad = quad;
        // Only characters with a quad use up vertices: in "a b" the a starts at 0 and the b at 4,
        // as the space takes none.
        if (quad) {
            c.vertexIndex = mesh.m_vertexCount;
            mesh.m_vertexCount += 4;
        }
        c.linkIndex = openLink;
        if (openLink >= 0)
            ++mesh.m_links[openLink].length;
        // The piece is added before the character, while the list's size is still the index the
        // character will get.
        mesh.m_pieces << Piece{source, int(mesh.m_characters.size())};
        mesh.m_characters << c;
    };
    auto addText = [&](const QString& text) {
        qsizetype i = 0;
        while (i < text.size()) {
            QString ch;
            QString source;
            if (text[i] == u'&') {
                // Anchored at i, so that an ampersand which starts no entity is taken as plain
                // text instead of matching an entity further on.
                const auto m = entityRe.match(text, i, QRegularExpression::NormalMatch,
                                              QRegularExpression::AnchorAtOffsetMatchOption);
                if (m.hasMatch()) {
                    source = m.captured(0);
                    ch = decodeEntity(source);
                    i += source.size();
                }
            }
            if (source.isEmpty()) {
                // A surrogate pair, such as an emoji, is kept together as one character; a lone
                // half stands by itself.
                const qsizetype n =
                    text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                        ? 2
                        : 1;
                source = text.mid(i, n);
                ch = source;
                i += n;
            }
            // Tested after decoding, so a non-breaking space entity is blank too and gets no quad.
            const bool blank = ch.size() == 1 && ch[0].isSpace();
            addCharacter(ch, source, !blank);
        }
    };

    qsizetype pos = 0;
    auto it = tagRe.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        addText(html.mid(pos, m.capturedStart() - pos));
        pos = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        // addCharacter already records the tag as a piece, so the continue keeps it from being
        // added again below.
        if (name == QLatin1String("br") && !closing) {
            addCharacter(QStringLiteral("\n"), m.captured(0), false);
            continue;
        }
        if (name == QLatin1String("img") && !closing) {
            // A sprite takes a character's place but draws no glyph of the font.
            addCharacter(QString(QChar::ObjectReplacementCharacter), m.captured(0), false);
            continue;
        }
        if (name == QLatin1String("a")) {
            if (closing) {
                openLink = -1;
            } else {
                const auto h = hrefRe.match(m.captured(3));
                // The link begins at the next character with length 0, and addCharacter raises the
                // length until the closing tag. Without a double-quoted href the identifier is
                // empty.
                mesh.m_links << Link{unescape(h.captured(1)), int(mesh.m_characters.size()), 0};
                openLink = int(mesh.m_links.size()) - 1;
            }
        }
        mesh.m_pieces << Piece{m.captured(0), -1};
    }
    // Text after the last tag, or the whole input when it has no tags.
    addText(html.mid(pos));
    return mesh;
}

// An index out of range and a character outside any link both give an empty string.
QString TextMesh::linkAtCharacter(int index) const {
    if (index < 0 || index >= m_characters.size())
        return {};
    const int link = m_characters[index].linkIndex;
    return link >= 0 ? m_links[link].id : QString();
}

// Tags are copied without asking colourOf, but line breaks and images have a character index and
// are asked about. A coloured character is wrapped in its own font element around its original
// source, so entities stay escaped. For example, 0x80FF0000 is written as #80FF0000, while the
// opaque 0xFF00000A loses its alpha and is padded to #00000A.
QString TextMesh::toDisplayText(
    const std::function<std::optional<QRgb>(int characterIndex)>& colourOf) const {
    QString out;
    out.reserve(m_pieces.size() * 8);
    for (const Piece& p : m_pieces) {
        const std::optional<QRgb> c =
            p.characterIndex >= 0 ? colourOf(p.characterIndex) : std::nullopt;
        if (!c) {
            out += p.source;
            continue;
        }
        // A colour short of opaque is written with its alpha first (#AARRGGBB).
        out += QLatin1String("<font color=\"#") +
               (qAlpha(*c) < 255
                    ? QStringLiteral("%1").arg(*c, 8, 16, QLatin1Char('0')).toUpper()
                    : QStringLiteral("%1").arg(*c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper()) +
               QLatin1String("\">");
        out += p.source;
        out += QLatin1String("</font>");
    }
    return out;
}

} // namespace sseugi
