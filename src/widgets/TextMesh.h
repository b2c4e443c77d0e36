#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

namespace sseugi {

// A label's text as the characters it shows and the links among them, read from the display form
// of its rich text (RichText::toQt). Each character that draws a glyph owns a quad of four
// vertices, numbered along the label; blanks, line breaks and sprites draw none.
class TextMesh {
public:
    struct Character {
        QString text;         // one character (a surrogate pair stays one)
        bool hasQuad = false; // draws a glyph
        int vertexIndex = -1; // its first vertex, or -1 without a quad
        int linkIndex = -1;   // the link it belongs to, or -1
    };
    struct Link {
        QString id;
        int firstCharacterIndex = 0;
        int length = 0;
    };

    static TextMesh fromDisplayText(const QString& html);

    const QList<Character>& characters() const { return m_characters; }
    const QList<Link>& links() const { return m_links; }
    int vertexCount() const { return m_vertexCount; }
    // The identifier of the link the character belongs to; empty outside every link and past the
    // end.
    QString linkAtCharacter(int index) const;

    // The display text again, each character given the colour colourOf returns for it (none keeps
    // the text's own colour).
    QString
    toDisplayText(const std::function<std::optional<QRgb>(int characterIndex)>& colourOf) const;

private:
    // The display text in pieces: markup kept as it is, and each character's own source.
    struct Piece {
        QString source;
        int characterIndex = -1; // -1 for markup
    };
    QList<Piece> m_pieces;
    QList<Character> m_characters;
    QList<Link> m_links;
    int m_vertexCount = 0;
};

} // namespace sseugi
