#pragma once

#include <QColor>
#include <QString>

namespace sseugi {

// The authored rich-text markup (<color=#RRGGBB>, <b>, <align=center>, <sprite name="id" tint=1>,
// <nobr>, <link="id">) turned into the HTML subset that Qt's text items render. Tags left open are
// closed at the end; anything that is not one of these tags is shown as written. Line breaks and
// empty lines between paragraphs are kept, and lines that begin with "• " become a bullet list.
namespace RichText {
QString toQt(const QString& markup, int spritePixelSize = 48);
// The same markup as a screen reader should say it: the text without its tags and pictures,
// "&" as "&" (never "&amp;"), line breaks kept.
QString toPlain(const QString& markup);
// A text colour darkened in its own hue until it reads at 4.5:1 or more on every light surface
// the app draws texts on; a colour dark enough already is kept as it is.
QColor readable(const QColor& c);
// toQt with every text colour made readable: what a label draws. Pictures keep their tints.
QString toReadableQt(const QString& markup, int spritePixelSize = 48);
// What is wrong with the pairing of the markup's paired tags (color, b, nobr, align, link), in a
// phrase ("<b> is not closed", "</color> closes no open tag"); empty when every one opened is
// closed, innermost first. The app closes what is left open, but the author meant something else.
QString tagProblem(const QString& markup);
// "#RRGGBB", upper case: each channel clamped to 0..1, times 255, rounded; alpha dropped.
QString hex(const QColor& c);
QString hex(float r, float g, float b);
} // namespace RichText

} // namespace sseugi
