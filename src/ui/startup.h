#pragma once

namespace rovenda::ui {

inline constexpr const char* InfoCaption = "Schema Info";
inline constexpr const char* InfoText = "Сделано в конструкторе схем.";

// True when the first argument after the program's path is exactly "/ih"
// (byte for byte): the program then shows only the information box.
bool wantsInfoBox(int argc, const char* const* argv);

// Maps the window fonts of the control models onto the metric-compatible
// faces installed here: "MS Sans Serif" onto Liberation Sans, "Times New
// Roman" onto Liberation Serif, DejaVu as the fallback of each.
void installFontSubstitutions();

}  // namespace rovenda::ui
