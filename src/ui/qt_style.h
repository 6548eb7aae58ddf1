#pragma once

#include <QColor>
#include <QFont>
#include <string>

#include "window/geometry.h"

class QWidget;

namespace rovenda::ui {

// A window font by face and point size, with its colour.
struct Font {
  std::string face = "MS Sans Serif";
  int pointSize = 8;
  ColorRef color = 0;
  bool underline = false;
};

inline constexpr ColorRef RedColor = 255;
inline constexpr ColorRef GreenColor = 65280;

// The fields of the source data group and the formula field.
inline Font serifFont() { return Font{"Times New Roman", 9, 0, false}; }

// The system colours the controls are filled with.
enum class Background { ButtonFace, Window };

// A colour reference (red in the low byte) as a Qt colour.
QColor qtColor(ColorRef rgb);
// From the application's palette: button face the button colour, window the
// base colour of input fields.
QColor qtColor(Background background);
// The face and point size as given; the substitutions installed at start
// map the window faces onto the fonts at hand.
QFont qtFont(const Font& font);

// `font` condensed horizontally (a stretch below 100 %, not below
// `narrowest`: by default 50 %, beyond which a caption is no longer legible)
// just enough for `text` to take at most `room` pixels; as it is
// when the text fits. The substitute faces run wider than the window fonts
// the layout was made for.
QFont condensedToFit(QFont font, const QString& text, int room, int narrowest = 50);

// What every control has: its place in its parent, its own font and text
// colour, and its background (filled, on the palette role that the widget
// paints its background with).
void applyControlStyle(QWidget& widget, Rect place, const Font& font,
                       Background background = Background::ButtonFace);

}  // namespace rovenda::ui
