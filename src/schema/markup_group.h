#pragma once

#include "elements/check_box.h"
#include "elements/counter.h"
#include "elements/edit.h"
#include "elements/file_remover.h"
#include "elements/file_stream.h"
#include "elements/format_str.h"
#include "elements/group_base.h"
#include "elements/group_box.h"
#include "elements/group_container.h"
#include "elements/hub.h"
#include "elements/if_else.h"
#include "elements/label.h"
#include "elements/line_writer.h"
#include "elements/send_value.h"
#include "elements/shell_open.h"
#include "elements/str_cat.h"
#include "elements/table_coder.h"
#include "schema/radix_panel.h"
#include "schema/range_panel.h"
#include "schema/schema_context.h"

namespace rovenda {

// The table markup: turns the values of a run into the lines of the table
// file, and reports each value's code.
// Inputs: 0 begin table, 1 add value, 2 end table.
// Events: 0 table value; 1 write failed (the system's reason as a text),
// fired at the end of a table that did not reach its file whole.
class MarkupGroup : public GroupBase {
 public:
  static constexpr int Inputs = 3, Events = 2, DataOutputs = 0, DataInputs = 0;
  enum Input : int { BeginTable = 0, AddValue = 1, EndTable = 2 };
  enum Event : int { TableValue = 0, WriteFailed = 1 };

  MarkupGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Edit& countEdit;
  Label& countCaption;
  CheckBox& signCheck;
  Edit& prefixEdit;
  Label& prefixCaption;
  Edit& separatorEdit;
  Label& separatorCaption;
  GroupContainer& radixContainer;
  RadixPanel& radixPanel;
  GroupContainer& rangeContainer;
  RangePanel& rangePanel;
  FileRemover& fileRemover;
  FileStream& tableFile;
  SendValue& lineFetcher;
  LineWriter& lineWriter;
  FormatStr& pieceFormatter;
  StrCat& lineBuffer;
  Counter& lineCounter;
  IfElse& lineTest;
  ShellOpen& shellOpener;
  Hub& beginHub;
  Hub& endHub;
  Hub& lineResetHub;
  Hub& lineEndHub;
  TableCoder& tableCoder;

 private:
  template <class P>
  GroupContainer& makePanelContainer();
  SchemaContext insideBox(const SchemaContext& context);
  void linkLines(const Wiring& w);
  void linkCoder(const Wiring& w);
};

}  // namespace rovenda
