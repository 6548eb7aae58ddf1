#include "schema/main_schema.h"

namespace rovenda {

MainSchema::MainSchema(Scheduler& scheduler, Shell& shell, MessageBox& messageBox,
                       std::string tableFile)
    : sourceDataContainer_(SourceDataGroup::Inputs, SourceDataGroup::Events,
                           SourceDataGroup::DataOutputs, SourceDataGroup::DataInputs),
      markupContainer_(MarkupGroup::Inputs, MarkupGroup::Events, MarkupGroup::DataOutputs,
                       MarkupGroup::DataInputs),
      formulaContainer_(FormulaGroup::Inputs, FormulaGroup::Events, FormulaGroup::DataOutputs,
                        FormulaGroup::DataInputs),
      previewContainer_(PreviewGroup::Inputs, PreviewGroup::Events, PreviewGroup::DataOutputs,
                        PreviewGroup::DataInputs),
      layout_(mainForm_),
      valueHub_(1, 2),
      beginRunHub_(1, 2) {
  mainForm_.setCaption("Ровенда");
  link();
  buildGroups(SchemaContext{&mainForm_, &layout_, wiring_, scheduler, shell, messageBox,
                            std::move(tableFile)});
  // The client area gets its size, as when the window is shown: the layout
  // stacks the group boxes.
  mainForm_.setClientSize(mainForm_.clientSize());
}

// The links between the groups: the formula group reads the source data,
// its three events reach the preview and the markup group, and a table the
// markup group could not write comes back to the formula group's status line.
void MainSchema::link() {
  wiring_.connect(formulaContainer_.dataInput(FormulaGroup::FirstX), sourceDataContainer_,
                  SourceDataGroup::FirstX);
  wiring_.connect(formulaContainer_.dataInput(FormulaGroup::LastX), sourceDataContainer_,
                  SourceDataGroup::LastX);
  wiring_.connect(formulaContainer_.dataInput(FormulaGroup::ValueCount), sourceDataContainer_,
                  SourceDataGroup::ValueCount);
  wiring_.connect(formulaContainer_.dataInput(FormulaGroup::ConstantK), sourceDataContainer_,
                  SourceDataGroup::ConstantK);
  wiring_.connect(formulaContainer_.event(FormulaGroup::RunStarted), beginRunHub_, 0);
  wiring_.connect(beginRunHub_.output(0), previewContainer_, PreviewGroup::Clear);
  wiring_.connect(beginRunHub_.output(1), markupContainer_, MarkupGroup::BeginTable);
  wiring_.connect(formulaContainer_.event(FormulaGroup::ValueComputed), valueHub_, 0);
  wiring_.connect(valueHub_.output(0), previewContainer_, PreviewGroup::FormulaValue);
  wiring_.connect(valueHub_.output(1), markupContainer_, MarkupGroup::AddValue);
  wiring_.connect(formulaContainer_.event(FormulaGroup::RunFinished), markupContainer_,
                  MarkupGroup::EndTable);
  wiring_.connect(markupContainer_.event(MarkupGroup::TableValue), previewContainer_,
                  PreviewGroup::TableValue);
  wiring_.connect(markupContainer_.event(MarkupGroup::WriteFailed), formulaContainer_,
                  FormulaGroup::TableNotWritten);
}

void MainSchema::buildGroups(const SchemaContext& context) {
  sourceData_ = &sourceDataContainer_.build<SourceDataGroup>(context);
  markup_ = &markupContainer_.build<MarkupGroup>(context);
  formula_ = &formulaContainer_.build<FormulaGroup>(context);
  preview_ = &previewContainer_.build<PreviewGroup>(context);
}

}  // namespace rovenda
