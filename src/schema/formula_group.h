#pragma once

#include "elements/controls/button.h"
#include "elements/controls/edit.h"
#include "elements/controls/group_box.h"
#include "elements/controls/label.h"
#include "elements/kit/channel_to_index.h"
#include "elements/kit/group_base.h"
#include "elements/kit/hub.h"
#include "elements/kit/if_else.h"
#include "elements/kit/memory.h"
#include "elements/kit/send_value.h"
#include "elements/kit/shell_open.h"
#include "elements/kit/str_list.h"
#include "elements/kit/timer.h"
#include "elements/parts/failure_pointer.h"
#include "elements/parts/table_run.h"
#include "schema/schema_context.h"

namespace rovenda {

// The formula group: the formula field, the run that makes the table of the
// formula's values with X and K written in and writes the table file, the
// status line with its wipes, and the help and draft buttons.
// Data inputs: 0 first X, 1 last X, 2 number of values, 3 constant K (the
// source data's texts); 4 signed, 5 Byte, 6 hexadecimal (1 = chosen), 7
// prefix, 8 separator, 9 numbers per line (the markup's settings).
// Events: 0 run started, 1 value computed (real), 2 table value (its code).
class FormulaGroup : public GroupBase {
 public:
  static constexpr int Inputs = 0, Events = 3, DataOutputs = 0, DataInputs = 10;
  enum Event : int { RunStarted = 0, ValueComputed = 1, TableValue = 2 };
  enum DataInput : int {
    FirstX = 0,
    LastX = 1,
    ValueCount = 2,
    ConstantK = 3,
    SignedChosen = 4,
    ByteChosen = 5,
    HexChosen = 6,
    Prefix = 7,
    Separator = 8,
    PerLine = 9
  };
  static constexpr int StartDelayMs = 20;
  static constexpr int WipeDelayMs = 2000;
  // Lines of the error list: the engine's two failure kinds, then ours.
  static constexpr int WriteErrorLine = 2;

  // The hubs' outputs by what each does, in the order they fire.
  enum StartStep : int { ShowCounting = 0, StartTimer = 1, ForgetOutcome = 2 };
  enum RunStep : int { AnnounceStart = 0, MakeTable = 1, SayDone = 2, FinishTable = 3 };
  enum FailureStep : int {
    ShowError = 0,
    StartErrorWipe = 1,
    BlankStatus = 2,
    KeepOutcome = 3,
    PointAtPlace = 4  // a formula's failure only
  };
  enum FinishStep : int { ShowDone = 0, StartStatusWipe = 1 };

  FormulaGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Button& helpButton;
  ShellOpen& helpLauncher;
  Button& draftButton;
  ShellOpen& draftLauncher;
  Label& errorLabel;
  Button& calculateButton;
  Edit& formulaEdit;
  Hub& runHub;
  TableRun& tableRun;
  ShellOpen& tableOpener;
  StrList& errorList;
  Hub& errorHub;
  Timer& errorClearTimer;
  StrList& statusList;
  Timer& statusClearTimer;
  ChannelToIndex& statusSelector;
  Hub& finishHub;
  Hub& startHub;
  Timer& startTimer;
  Label& statusLabel;
  IfElse& statusGate;
  SendValue& statusBlank;
  // The outcome of the last run asked for: empty while it went well, else
  // the number of its error text (0 syntax, 1 calculation, 2 the table was
  // not written). For callers that have no status line to look at.
  Memory& runOutcome;
  SendValue& outcomeBlank;
  // A table that was not written: its error number, then the status line
  // and the outcome as for a formula failure.
  SendValue& writeErrorNumber;
  Hub& writeErrorHub;
  // After a formula's failure: the field that holds the failing token takes
  // the focus with the token selected. The main schema gives it the source
  // data's fields.
  FailurePointer& failurePointer;

 private:
  void linkRun(const Wiring& w);
  void linkTableRun(const Wiring& w);
  void linkStatus(const Wiring& w);
  void linkFailure(const Wiring& w, Hub& failureHub);
};

}  // namespace rovenda
