#pragma once

#include <QColor>
#include <QFont>

#include "elements/controls/control.h"

class QWidget;

namespace rovenda::ui {

// A colour reference (red in the low byte) as a Qt colour.
QColor qtColor(ColorRef rgb);
// A system colour from the application's palette (button face: the button
// colour; window: the base colour of input fields), or a fixed colour.
QColor qtColor(const Color& color);
// The face and point size as given; the substitutions installed at start
// map the window faces onto the fonts at hand.
QFont qtFont(const Font& font);

// `font` condensed horizontally (a stretch below 100 %, not below
// `narrowest`: by default 50 %, beyond which a caption is no longer legible)
// just enough for `text` to take at most `room` pixels; as it is
// when the text fits. The substitute faces run wider than the window fonts
// the layout was made for.
QFont condensedToFit(QFont font, const QString& text, int room, int narrowest = 50);

// Places the widget at the control's geometry, relative to its parent.
void applyGeometry(QWidget& widget, const Control& control);

// Mirrors what every control has: geometry, its own font and text colour, and
// its background (filled, on the palette role that the widget paints its
// background with).
void applyControlStyle(QWidget& widget, const Control& control, const Font& font);

}  // namespace rovenda::ui
