#pragma once

#include <QApplication>
#include <memory>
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

// The application on the display that Qt finds. Where there is none (no
// DISPLAY or WAYLAND_DISPLAY, or a server that does not answer), it says so
// in one line on standard error and ends the program with status 1 instead
// of Qt's abort; Qt's own messages of a start that succeeds still appear.
std::unique_ptr<QApplication> applicationOnDisplay(int& argc, char** argv);
inline constexpr const char* NoDisplayText =
    "rovenda: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY names one that "
    "answers";

// Maps the window fonts of the controls onto the metric-compatible
// faces installed here: "MS Sans Serif" onto Liberation Sans, "Times New
// Roman" onto Liberation Serif, DejaVu as the fallback of each.
void installFontSubstitutions();

// Qt's own texts (the file dialog's, the message box's button) in Russian,
// as the window speaks, where Qt's Russian translation is installed; else
// they stay as Qt writes them.
void installRussianQtTexts(QApplication& app);

}  // namespace rovenda::ui
