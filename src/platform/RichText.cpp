#include "platform/RichText.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace sseugi::RichText {

namespace {
int channel(float v) {
    // Out-of-range input is clamped before rounding: 0.5 becomes 128 and 1.2 becomes 255.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

const QString Bullet = QStringLiteral("\u2022 ");

struct Open {
    QString name;  // markup tag name
    QString close; // HTML that closes it
    QString color; // colour in effect inside it (for sprite tints)
};
// Authored texts shape themselves with line breaks: "\n" ends a line, an empty line parts two
// paragraphs, and lines that start with "• " make a bullet list, whose wrapped lines keep their
// indent only as list items.
QString shapeLines(QString html) {
    // CRLF goes first; replacing a lone CR before it would turn one line end into two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!html.contains(QLatin1Char('\n')) && !html.startsWith(Bullet))
        return html;
    const QStringList lines = html.split(QLatin1Char('\n'));
    QString out;
    bool inList = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // "A", "• x", "• y" and "B" on four lines become A<ul><li>x</li><li>y</li></ul>B. The
        // bullet must be the very first text of the line in the HTML, so a tag placed before it
        // prevents the list item.
        if (line.startsWith(Bullet)) {
            if (!inList)
                out += QStringLiteral("<ul>");
            inList = true;
            out += QStringLiteral("<li>") + line.mid(Bullet.size()) + QStringLiteral("</li>");
            continue;
        }
        if (inList)
            out += QStringLiteral("</ul>"); // the list's end already breaks the line
        else if (i > 0)
            out += QStringLiteral("<br/>");
        inList = false;
        out += line;
    }
    // Closes a list that runs to the last line, where no ordinary line follows to end it.
    if (inList)
        out += QStringLiteral("</ul>");
    return out;
}
} // namespace

// Two digits per channel, padded with zeros: (1, 0.5, 0) gives #FF8000.
QString hex(float r, float g, float b) {
    return QStringLiteral("#%1%2%3")
        .arg(channel(r), 2, 16, QLatin1Char('0'))
        .arg(channel(g), 2, 16, QLatin1Char('0'))
        .arg(channel(b), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString hex(const QColor& c) {
    return hex(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

namespace {
bool isTagName(const QString& name) {
    for (const char* n : {"color", "b", "nobr", "align", "link", "sprite"})
        if (name == QLatin1String(n))
            return true;
    return false;
}

// One walk over the markup for both faces: the HTML a label draws, or the plain text a screen
// reader says (known tags dropped, pictures unsaid, everything else as written).
QString convert(const QString& markup, int spritePixelSize, bool plain) {
    static const QRegularExpression tagRe(QStringLiteral(
        R"re(<(/?)([a-z]+)(?:=("?)([^">]*)\3)?((?:\s+[a-z]+=(?:"[^"]*"|[^\s>]+))*)\s*>)re"));
    static const QRegularExpression attrRe(
        QStringLiteral(R"re(([a-z]+)=(?:"([^"]*)"|([^\s>]+)))re"));
    QString out;
    std::vector<Open> stack;
    auto currentColor = [&]() -> QString {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (!it->color.isEmpty())
                return it->color;
        return {};
    };
    // Line breaks stay raw until the end, where lines are turned into breaks and list items.
    auto text = [&](QStringView t) { out += plain ? t.toString() : t.toString().toHtmlEscaped(); };

    qsizetype pos = 0;
    auto it = tagRe.globalMatch(markup);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2);
        const QString value = m.captured(4);
        QString html;
        bool known = true;
        if (closing) {
            // Close the innermost open tag of this name, and anything opened inside it.
            auto found = std::find_if(stack.rbegin(), stack.rend(),
                                      [&](const Open& o) { return o.name == name; });
            if (found == stack.rend()) {
                // A tag of ours closed twice, or after an outer one took it along, shows as
                // written so that its author sees it, but a screen reader never says markup.
                known = plain && isTagName(name);
            } else {
                const size_t keep = size_t(stack.rend() - found) - 1;
                while (stack.size() > keep) {
                    html += stack.back().close;
                    stack.pop_back();
                }
            }
        } else if (name == QLatin1String("color") && !value.isEmpty()) {
            html = QStringLiteral("<font color=\"%1\">").arg(value.toHtmlEscaped());
            stack.push_back({name, QStringLiteral("</font>"), value});
        } else if (name == QLatin1String("b") && value.isEmpty()) {
            html = QStringLiteral("<b>");
            stack.push_back({name, QStringLiteral("</b>"), {}});
        } else if (name == QLatin1String("nobr")) {
            html = QStringLiteral("<nobr>");
            stack.push_back({name, QStringLiteral("</nobr>"), {}});
        } else if (name == QLatin1String("align") && !value.isEmpty()) {
            html = QStringLiteral("<div align=\"%1\">").arg(value.toHtmlEscaped());
            stack.push_back({name, QStringLiteral("</div>"), {}});
        } else if (name == QLatin1String("link") && !value.isEmpty()) {
            html = QStringLiteral("<a href=\"%1\">").arg(value.toHtmlEscaped());
            stack.push_back({name, QStringLiteral("</a>"), {}});
        } else if (name == QLatin1String("sprite")) {
            QString sprite;
            bool tint = false;
            auto ai = attrRe.globalMatch(m.captured(5));
            while (ai.hasNext()) {
                const auto a = ai.next();
                const QString v = a.captured(2).isNull() ? a.captured(3) : a.captured(2);
                if (a.captured(1) == QLatin1String("name"))
                    sprite = v;
                else if (a.captured(1) == QLatin1String("tint"))
                    tint = v == QLatin1String("1");
            }
            static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
            if (!safe.match(sprite).hasMatch()) {
                known = false;
            } else {
                QString src = QStringLiteral("image://asset/Sprites/") + sprite;
                const QString c = currentColor();
                if (tint && !c.isEmpty())
                    src += QStringLiteral("?tint=") + QString(c).remove(QLatin1Char('#'));
                html = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\"/>")
                           .arg(src)
                           .arg(spritePixelSize);
            }
        } else {
            known = false;
        }
        text(QStringView(markup).mid(pos, m.capturedStart() - pos));
        if (!known)
            text(m.captured(0));
        else if (!plain)
            out += html;
        pos = m.capturedEnd();
    }
    text(QStringView(markup).mid(pos));
    if (plain)
        return out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    while (!stack.empty()) {
        out += stack.back().close;
        stack.pop_back();
    }
    return shapeLines(out);
}
} // namespace

QString toQt(const QString& markup, int spritePixelSize) {
    return convert(markup, spritePixelSize, false);
}

QString toPlain(const QString& markup) {
    // The size is unused here, since pictures are dropped from plain text.
    return convert(markup, 0, true);
}

QString tagProblem(const QString& markup) {
    // The tags convert() pairs; a sprite stands alone and anything else is text.
    static const QRegularExpression pairRe(
        QStringLiteral(R"re(<(/?)(color|b|nobr|align|link)(?:=("?)([^">]*)\3)?\s*>)re"));
    QStringList open;
    auto it = pairRe.globalMatch(markup);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString name = m.captured(2);
        if (m.captured(1).isEmpty()) {
            open << name;
            continue;
        }
        if (open.isEmpty())
            return QStringLiteral("</%1> closes no open tag").arg(name);
        if (open.last() != name)
            return QStringLiteral("</%1> closes <%2>, which is still open inside it")
                .arg(name, open.last());
        open.removeLast();
    }
    if (!open.isEmpty())
        return QStringLiteral("<%1> is not closed").arg(open.last());
    return {};
}

} // namespace sseugi::RichText
