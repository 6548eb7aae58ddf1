#pragma once

#include <string>

namespace rovenda::ui {

inline constexpr const char* InfoCaption = "Schema Info";
inline constexpr const char* InfoText = "Сделано в конструкторе схем.";

// What the first argument after the program's path asks for, byte for byte:
// "/ih" only the information box, "--help" and "--version" their texts on
// standard output; anything else, or nothing, the window. Later arguments
// are never looked at.
enum class StartChoice { Window, InfoBox, Help, Version };
StartChoice startChoice(int argc, const char* const* argv);

// What `rovenda --help` and `rovenda --version` print.
std::string helpText();
std::string versionText();

// Maps the window fonts of the controls onto the metric-compatible
// faces installed here: "MS Sans Serif" onto Liberation Sans, "Times New
// Roman" onto Liberation Serif, DejaVu as the fallback of each.
void installFontSubstitutions();

}  // namespace rovenda::ui
