/*
 * Builds the reference table run as a graph of elements joined by event and data links, then
 * drives it once per call. Memories hold the fields. Each loop iteration formats an X expression,
 * substitutes it and K into the formula text, and has the engine evaluate the result. Each value
 * passes a sign switch and a width switch into one limit formula (and, when signed, a wrap
 * formula), then into a code path that records the code and makes its text. Pieces gather in a
 * line buffer that is flushed to the table file, and collectors copy what arrives into the shared
 * Outcome.
 */
#include "support/reference/reference_run.h"

#include "support/reference/collector.h"
#include "support/reference/counter.h"
#include "support/reference/file_remover.h"
#include "support/reference/file_stream.h"
#include "support/reference/for_loop.h"
#include "support/reference/format_str.h"
#include "support/reference/hub.h"
#include "support/reference/if_else.h"
#include "support/reference/int_to_hex.h"
#include "support/reference/line_writer.h"
#include "support/reference/math_parse.h"
#include "support/reference/memory.h"
#include "support/reference/replace.h"
#include "support/reference/send_value.h"
#include "support/reference/str_cat.h"
#include "support/reference/str_pad.h"
#include "table/substitution.h"

namespace rovenda::reference {
namespace {

// Settings for one formula element: how many arguments it takes, its text, and whether results
// come out as integer or real.
MathParse::Settings formulaSettings(int argCount, const char* text, MathParse::ResultKind kind) {
  MathParse::Settings s;
  s.argCount = argCount;
  s.formulaText = text;
  s.resultKind = kind;
  return s;
}

// One way from a limited code to its text: signed or unsigned, Byte or Word.
struct CodePath {
  // The hub's first output records the code and its second feeds the radix switch, which compares
  // hexChosen with the constant 1. When they differ (not hex), the padder pads the code's decimal
  // text with '0' to one more character than the hex width, so Byte 7 gives "007" and Word 7 gives
  // "00007". When they match, the code goes to the hex converter.
  CodePath(int hexDigits)
      : hub(1, 2),
        radixSwitch(IfElse::Test::NotEqual),
        converter(hexDigits),
        padder('0', hexDigits + 1) {
    radixSwitch.setSecondConstant(1);
  }
  Hub hub;
  IfElse radixSwitch;
  IntToHex converter;
  StrPad padder;
};

}  // namespace

// Members are built in declaration order, so tableFile exists before lineWriter is given it, and
// outcome exists before the collectors that write into it.
struct ReferenceRun::Elements {
  // The engine starts with no formula text and gets each point's text through SetFormulaPoint. The
  // limit formulas get their text once here, and the links below send them only CalculatePoint.
  Elements(MessageBox& box, std::string path)
      : engine(box, formulaSettings(0, "", MathParse::ResultKind::Real)),
        signedByteLimit(
            box, limit("((%1>127)*127) + ((%1<(-128))*(-128)) + %1*(%1>=(-128)and%1<=127) ")),
        signedByteWrap(box, limit("(%1<0)*(256+%1) + (%1>0)*%1 ")),
        signedWordLimit(
            box,
            limit(
                "((%1>32767)*32767) + ((%1<(-32768))*(-32768)) + %1*(%1>=(-32768)and%1<=32767) ")),
        signedWordWrap(box, limit("(%1<0)*(65536+%1) + (%1>0)*%1 ")),
        unsignedByteLimit(box, limit("(%1>255)*255 + ((%1>0)and(%1<=255))*%1 ")),
        unsignedWordLimit(box, limit("(%1>65535)*65535 + ((%1>0)and(%1<=65535))*%1 ")),
        fileRemover(path),
        tableFile(path),
        lineWriter(tableFile) {
    // All three switches test their first operand for equality with 1, which is why set() stores
    // each flag as 1 or 0.
    for (IfElse* s : {&signSwitch, &signedWidthSwitch, &unsignedWidthSwitch})
      s->setSecondConstant(1);
    // The graph is linked once here; run() only sends events through it.
    linkPoints();
    linkRange();
    linkLines();
  }

  // Limit formulas take two arguments and give integers, so the codes reaching the code paths are
  // integers.
  static MathParse::Settings limit(const char* text) {
    return formulaSettings(2, text, MathParse::ResultKind::Integer);
  }

  // Loads this call's fields into the memories that the links read on demand, so it must come
  // before run().
  void set(const table::Fields& f) {
    formula.input(0, Value::ofString(f.formula));
    firstX.input(0, Value::ofString(f.firstX));
    lastX.input(0, Value::ofString(f.lastX));
    count.input(0, Value::ofString(f.count));
    k.input(0, Value::ofString(f.k));
    signedChosen.input(0, Value::ofInteger(f.isSigned ? 1 : 0));
    byteChosen.input(0, Value::ofInteger(f.byte ? 1 : 0));
    hexChosen.input(0, Value::ofInteger(f.hex ? 1 : 0));
    prefix.input(0, Value::ofString(f.prefix));
    separator.input(0, Value::ofString(f.separator));
    perLine.input(0, Value::ofInteger(f.perLine));
  }

  // A point: its X expression, put into the formula for every X, then the
  // K text for every K, and the formula element evaluates that text.
  void linkPoints() {
    // The loop's end is read from the count memory, so count is both the iteration bound and the
    // formatter's third argument.
    loop.end.connect(count, 0);
    loop.onIteration.connect(xFormatter, 0);
    xFormatter.argument(1).connect(firstX, 0);
    xFormatter.argument(2).connect(lastX, 0);
    xFormatter.argument(3).connect(count, 0);
    xFormatter.onResult.connect(xReplacer, 0);
    // xReplacer has no replacement link, so the incoming X expression text replaces each "X" in
    // the formula.
    xReplacer.source.connect(formula, 0);
    xReplacer.search.connect(xCell, 0);
    xReplacer.onResult.connect(kReplacer, 0);
    // kReplacer has no source link, so it works on the text that arrives, where X is already
    // replaced, and a K inside the X text is replaced too. With formula "K*X", an X text of 0.5
    // and K of 2, the engine receives "2*0.5".
    kReplacer.search.connect(kCell, 0);
    kReplacer.replacement.connect(k, 0);
    kReplacer.onResult.connect(engineHub, 0);
    // The same text first becomes the engine's formula and is then calculated, following the order
    // of the hub's outputs.
    engineHub.output(0).connect(engine, MathParse::SetFormulaPoint);
    engineHub.output(1).connect(engine, MathParse::CalculatePoint);
    engine.computed.connect(valueHub, 0);
    // The failure is recorded before the loop is told to stop, so failedPoint is the iteration
    // that failed.
    engine.failed.connect(errorHub, 0);
    errorHub.output(0).connect(failures, 0);
    errorHub.output(1).connect(loop, ForLoop::StopPoint);
    valueHub.output(0).connect(values, 0);
    valueHub.output(1).connect(signSwitch, 0);
  }

  // A value limited by the formulas of its range, then its code and the
  // code's text.
  void linkRange() {
    // signedChosen picks the width switch and byteChosen the limit. For example, signed Byte sends
    // a value through signedByteLimit and signedByteWrap into signedByte.
    signSwitch.first.connect(signedChosen, 0);
    signSwitch.onTrue.connect(signedWidthSwitch, 0);
    signSwitch.onFalse.connect(unsignedWidthSwitch, 0);
    signedWidthSwitch.first.connect(byteChosen, 0);
    signedWidthSwitch.onTrue.connect(signedByteLimit, MathParse::CalculatePoint);
    signedWidthSwitch.onFalse.connect(signedWordLimit, MathParse::CalculatePoint);
    unsignedWidthSwitch.first.connect(byteChosen, 0);
    unsignedWidthSwitch.onTrue.connect(unsignedByteLimit, MathParse::CalculatePoint);
    unsignedWidthSwitch.onFalse.connect(unsignedWordLimit, MathParse::CalculatePoint);
    signedByteLimit.computed.connect(signedByteWrap, MathParse::CalculatePoint);
    signedWordLimit.computed.connect(signedWordWrap, MathParse::CalculatePoint);
    signedByteWrap.computed.connect(signedByte.hub, 0);
    signedWordWrap.computed.connect(signedWord.hub, 0);
    // The unsigned limits need no wrap, as their results are never negative.
    unsignedByteLimit.computed.connect(unsignedByte.hub, 0);
    unsignedWordLimit.computed.connect(unsignedWord.hub, 0);
    // All four paths end in the same codes collector and the same piece formatter, so only the
    // code's text shows which path it took.
    for (CodePath* path : {&signedByte, &signedWord, &unsignedByte, &unsignedWord}) {
      path->hub.output(0).connect(codes, 0);
      path->hub.output(1).connect(path->radixSwitch, 0);
      path->radixSwitch.first.connect(hexChosen, 0);
      path->radixSwitch.onTrue.connect(path->padder, 0);
      path->radixSwitch.onFalse.connect(path->converter, 0);
      path->converter.onText.connect(pieceFormatter, 0);
      path->padder.onText.connect(pieceFormatter, 0);
    }
  }

  // Pieces gather in the line buffer; a full line, or the end of the table,
  // writes the line and starts the next one.
  void linkLines() {
    // Argument 2 is left unlinked; the code's text arrives as the incoming value and sits between
    // prefix and separator.
    pieceFormatter.argument(1).connect(prefix, 0);
    pieceFormatter.argument(3).connect(separator, 0);
    pieceFormatter.onResult.connect(lineBuffer, StrCat::AppendPoint);
    // Each appended piece makes lineTest compare the line counter with perLine. While the counter
    // is below perLine it steps on; otherwise the line is written and both the buffer and the
    // counter are reset.
    lineBuffer.onResult.connect(lineTest, 0);
    lineTest.first.connect(lineCounter, 0);
    lineTest.second.connect(perLine, 0);
    lineTest.onTrue.connect(lineCounter, Counter::NextPoint);
    lineTest.onFalse.connect(lineEndHub, 0);
    lineEndHub.output(0).connect(lineFetcher, 0);
    lineFetcher.source.connect(lineBuffer, 0);
    lineFetcher.onSend.connect(lineWriter, 0);
    // A full line and run() both reach the reset through lineResetHub, which clears the buffer and
    // then resets the counter.
    lineEndHub.output(1).connect(lineResetHub, 1);
    lineResetHub.output(0).connect(lineBuffer, StrCat::ClearPoint);
    lineResetHub.output(1).connect(lineCounter, Counter::ResetPoint);
    tableFile.onWritten.connect(written, 0);
    tableFile.onFailed.connect(writeFailed, 0);
  }

  // Begin table, the point loop, end table.
  void run() {
    // Order matters: the old file goes, the line state is reset, and the file is opened before any
    // point can write to it.
    fileRemover.input(0, Value{});
    lineResetHub.input(0, Value{});
    tableFile.input(FileStream::OpenPoint, Value{});
    loop.input(ForLoop::StartPoint, Value{});
    // After the loop, input 1 writes the remaining partial line before the file is closed.
    lineEndHub.input(1, Value{});
    tableFile.input(FileStream::ClosePoint, Value{});
  }

  Outcome outcome;
  Memory formula{Value{}}, firstX{Value{}}, lastX{Value{}}, count{Value{}}, k{Value{}};
  Memory signedChosen{Value{}}, byteChosen{Value{}}, hexChosen{Value{}};
  Memory prefix{Value{}}, separator{Value{}}, perLine{Value{}};
  // The texts that the replacers search for.
  Memory xCell{Value::ofString("X")}, kCell{Value::ofString("K")};
  ForLoop loop;
  FormatStr xFormatter{4, std::string(table::XExpressionMask)};
  Replace xReplacer, kReplacer;
  Hub engineHub{1, 2}, errorHub{1, 2}, valueHub{1, 2};
  MathParse engine;
  IfElse signSwitch{IfElse::Test::Equal}, signedWidthSwitch{IfElse::Test::Equal},
      unsignedWidthSwitch{IfElse::Test::Equal};
  MathParse signedByteLimit, signedByteWrap, signedWordLimit, signedWordWrap, unsignedByteLimit,
      unsignedWordLimit;
  // The Byte paths take 2 hex digits and the Word paths 4.
  CodePath signedByte{2}, signedWord{4}, unsignedByte{2}, unsignedWord{4};
  FormatStr pieceFormatter{3, "%1%2%3"};
  StrCat lineBuffer;
  Counter lineCounter{1, 100, 1, 1};
  IfElse lineTest{IfElse::Test::Less};
  Hub lineEndHub{2, 2}, lineResetHub{2, 2};
  SendValue lineFetcher;
  FileRemover fileRemover;
  FileStream tableFile;
  LineWriter lineWriter;
  Collector values{[this](const Value& v) { outcome.values.push_back(v.real); }};
  Collector codes{[this](const Value& v) { outcome.codes.push_back(v.integer); }};
  // Reads the loop's counter and the engine's offset at the moment of failure, before the loop
  // receives its stop.
  Collector failures{[this](const Value& v) {
    outcome.failedKind = v.integer;
    outcome.failedPoint = loop.counter();
    outcome.failureOffset = engine.failureOffset();
  }};
  Collector written{[this](const Value&) { outcome.written = true; }};
  Collector writeFailed{[this](const Value& v) { outcome.writeFailure = v.string; }};
};

ReferenceRun::ReferenceRun(MessageBox& messageBox, std::string tablePath)
    : elements_(std::make_unique<Elements>(messageBox, std::move(tablePath))) {}

ReferenceRun::~ReferenceRun() = default;

// The outcome is cleared because the collectors only append to it, while the elements keep their
// own state from run to run; the outcome is then moved out.
Outcome ReferenceRun::run(const table::Fields& fields) {
  elements_->outcome = Outcome{};
  elements_->set(fields);
  elements_->run();
  return std::move(elements_->outcome);
}

}  // namespace rovenda::reference
