#pragma once

#include "elements/button.h"
#include "elements/channel_to_index.h"
#include "elements/edit.h"
#include "elements/for_loop.h"
#include "elements/format_str.h"
#include "elements/group_base.h"
#include "elements/group_box.h"
#include "elements/hub.h"
#include "elements/if_else.h"
#include "elements/label.h"
#include "elements/math_parse.h"
#include "elements/memory.h"
#include "elements/point_samples.h"
#include "elements/replace.h"
#include "elements/send_value.h"
#include "elements/shell_open.h"
#include "elements/str_list.h"
#include "elements/timer.h"
#include "schema/schema_context.h"

namespace rovenda {

// The formula group: the formula field, the run that evaluates it at every
// point with X and K written into the text, the status line with its wipes,
// and the help and draft buttons.
// Input 0: the table file was not written (shown as an error text; the
// value is not used).
// Data inputs: 0 first X, 1 last X, 2 number of values, 3 constant K.
// Events: 0 run started, 1 value computed (real), 2 run finished.
class FormulaGroup : public GroupBase {
 public:
  static constexpr int Inputs = 1, Events = 3, DataOutputs = 0, DataInputs = 4;
  enum Input : int { TableNotWritten = 0 };
  enum Event : int { RunStarted = 0, ValueComputed = 1, RunFinished = 2 };
  enum DataInput : int { FirstX = 0, LastX = 1, ValueCount = 2, ConstantK = 3 };
  static constexpr int StartDelayMs = 20;
  // The text that stands for X at one point: %1 first X, %2 last X, %3 the
  // number of values, %4 the point.
  static constexpr const char* XExpressionMask = "((1-(%4)/(%3))*(%1)+((%4)/(%3))*(%2))";
  static constexpr int WipeDelayMs = 2000;
  // Lines of the error list: the engine's two failure kinds, then ours.
  static constexpr int WriteErrorLine = 2;

  FormulaGroup(GroupPorts& ports, const SchemaContext& context);

  GroupBox& box;
  Button& helpButton;
  ShellOpen& helpLauncher;
  Button& draftButton;
  ShellOpen& draftLauncher;
  Label& errorLabel;
  Button& calculateButton;
  Edit& formulaEdit;
  ForLoop& pointLoop;
  Hub& runHub;
  StrList& errorList;
  Hub& errorHub;
  Timer& errorClearTimer;
  Replace& xReplacer;
  FormatStr& xFormatter;
  Memory& xCell;
  MathParse& engine;
  Hub& engineHub;
  Replace& kReplacer;
  Memory& kCell;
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
  // The run's formula compiled once: the substitution made for two sample
  // points, and the switch that sends each point to the compiled formula
  // when the engine has it, else through the substitution.
  PointSamples& pointSamples;
  FormatStr& sampleFormatter;
  Replace& sampleXReplacer;
  Replace& sampleKReplacer;
  // A table that was not written: its error number, then the status line
  // and the outcome as for an engine error.
  SendValue& writeErrorNumber;
  Hub& writeErrorHub;

 private:
  void linkRun(const Wiring& w);
  void linkPoints(const Wiring& w);
  void linkSubstitution(const Wiring& w, FormatStr& formatter, Replace& xReplace, Replace& kReplace);
  void linkStatus(const Wiring& w);
};

}  // namespace rovenda
