#pragma once

#include "elements/controls/control.h"
#include "elements/controls/edit.h"

namespace rovenda {

inline constexpr ColorRef RedColor = 255;
inline constexpr ColorRef GreenColor = 65280;

// Edit fields of the window: a sunken field on the window colour with the
// given font and alignment.
inline void styleEdit(Edit& edit, Font font, Alignment alignment) {
  edit.setFont(std::move(font));
  edit.setBackground(Color::window());
  edit.setAlignment(alignment);
}

// The four fields of the source data group and the formula field share one
// serif font.
inline Font serifFont() { return Font{"Times New Roman", 9, 0, false}; }

inline void styleSourceEdit(Edit& edit) { styleEdit(edit, serifFont(), Alignment::Center); }

}  // namespace rovenda
