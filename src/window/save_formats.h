#pragma once

#include <string>
#include <string_view>

#include "table/options.h"

namespace rovenda::window {

// A format the window saves a table in, as the save dialog lists it: its
// label and the suffixes of its files, the first the one a name without a
// suffix is given.
struct SaveFormat {
  cli::Format format;
  std::string_view label;
  std::string_view suffixes;  // with their dots, blank-separated
};

// Every format the command line writes, in the dialog's order.
inline constexpr SaveFormat saveFormats[] = {
    {cli::Format::C, "C", ".c .h"},
    {cli::Format::Mem, "$readmemh", ".mem"},
    {cli::Format::Vhdl, "VHDL", ".vhd .vhdl"},
    {cli::Format::Mif, "MIF", ".mif"},
    {cli::Format::Coe, "COE", ".coe"},
    {cli::Format::Bin, "Двоичный файл", ".bin"},
    {cli::Format::Text, "Текст таблицы", ".txt"},
};

const SaveFormat& saveFormatOf(cli::Format format);

// The dialog's filter of a format: "VHDL (*.vhd *.vhdl)".
std::string filterOf(const SaveFormat& format);

// How a table is saved: its format, and for C whether as a whole header.
struct SaveKind {
  cli::Format format;
  bool header = false;
};

// What the file's name asks for: the format its suffix names, letter case
// aside (".h": C as a whole header), else the format chosen in the list.
SaveKind saveKindOf(std::string_view path, cli::Format chosen);

}  // namespace rovenda::window
