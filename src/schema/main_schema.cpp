/*
 * Builds the whole window model: four group containers sized by their groups' port counts, the
 * form's caption, the links between the containers, then the groups built inside them and the
 * client area sized. Links are made on the containers' ports, which exist before any group is
 * built into them. All wiring goes through one Wiring bound to the delivery switch, so nothing
 * travels until startDelivery is called.
 */
#include "schema/main_schema.h"

namespace rovenda {

// Members initialise in declaration order, so layout_ receives an already constructed form.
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
      layout_(mainForm_) {
  mainForm_.setCaption("Ровенда");
  // The links join containers only, so they can be made before the groups exist.
  link();
  buildGroups(SchemaContext{&mainForm_, &layout_, wiring_, scheduler, shell, messageBox,
                            std::move(tableFile)});
  // The client area gets its size, as when the window is shown: the layout
  // stacks the group boxes.
  mainForm_.setClientSize(mainForm_.clientSize());
}

// The links between the groups: the formula group reads the source data
// and the markup's settings, and its run's events reach the preview.
void MainSchema::link() {
  // Each pair is the formula group's data input and the source data group's output that feeds it.
  const std::pair<int, int> sourceData[] = {{FormulaGroup::FirstX, SourceDataGroup::FirstX},
                                            {FormulaGroup::LastX, SourceDataGroup::LastX},
                                            {FormulaGroup::ValueCount, SourceDataGroup::ValueCount},
                                            {FormulaGroup::ConstantK, SourceDataGroup::ConstantK}};
  for (const auto& [input, output] : sourceData) {
    wiring_.connect(formulaContainer_.dataInput(input), sourceDataContainer_, output);
  }
  const std::pair<int, int> markup[] = {{FormulaGroup::SignedChosen, MarkupGroup::SignedChosen},
                                        {FormulaGroup::ByteChosen, MarkupGroup::ByteChosen},
                                        {FormulaGroup::HexChosen, MarkupGroup::HexChosen},
                                        {FormulaGroup::Prefix, MarkupGroup::Prefix},
                                        {FormulaGroup::Separator, MarkupGroup::Separator},
                                        {FormulaGroup::PerLine, MarkupGroup::PerLine}};
  for (const auto& [input, output] : markup) {
    wiring_.connect(formulaContainer_.dataInput(input), markupContainer_, output);
  }
  // A started run clears the preview; each computed value and each table code then reaches it.
  wiring_.connect(formulaContainer_.event(FormulaGroup::RunStarted), previewContainer_,
                  PreviewGroup::Clear);
  wiring_.connect(formulaContainer_.event(FormulaGroup::ValueComputed), previewContainer_,
                  PreviewGroup::FormulaValue);
  wiring_.connect(formulaContainer_.event(FormulaGroup::TableValue), previewContainer_,
                  PreviewGroup::TableValue);
}

void MainSchema::buildGroups(const SchemaContext& context) {
  sourceData_ = &sourceDataContainer_.build<SourceDataGroup>(context);
  markup_ = &markupContainer_.build<MarkupGroup>(context);
  // The source data group is built before the formula group, so its four edits exist when the
  // failure pointer is given them.
  formula_ = &formulaContainer_.build<FormulaGroup>(context);
  formula_->failurePointer.setInsertedFields(sourceData_->firstXEdit, sourceData_->lastXEdit,
                                             sourceData_->countEdit, sourceData_->kEdit);
  preview_ = &previewContainer_.build<PreviewGroup>(context);
  // The lambda holds a reference to the run and asks for its summary each time it is called, not
  // when the tooltip is set.
  preview_->grapher.setToolTip([&run = formula_->tableRun] { return run.qualitySummary(); });
}

}  // namespace rovenda
