#pragma once

#include <string>

#include "elements/controls/main_form.h"
#include "elements/controls/vbox_layout.h"
#include "elements/kit/element.h"
#include "elements/kit/group_container.h"
#include "schema/formula_group.h"
#include "schema/markup_group.h"
#include "schema/preview_group.h"
#include "schema/source_data_group.h"
#include "window/services.h"

namespace rovenda {

// The whole program without its face: the main window's model, the layout
// that stacks the four group boxes, the four groups and the links between
// them. The window program gives it Qt's platform; tests and the
// command-line twin give it a virtual clock.
class MainSchema {
 public:
  MainSchema(Scheduler& scheduler, Shell& shell, MessageBox& messageBox,
             std::string tableFile = "table.txt");
  MainSchema(const MainSchema&) = delete;
  MainSchema& operator=(const MainSchema&) = delete;

  MainForm& mainForm() { return mainForm_; }
  VBoxLayout& layout() { return layout_; }
  SourceDataGroup& sourceData() { return *sourceData_; }
  MarkupGroup& markup() { return *markup_; }
  FormulaGroup& formula() { return *formula_; }
  PreviewGroup& preview() { return *preview_; }
  // Lets values travel along the links; until then everything fired or read
  // through a link goes nowhere. Called just before the window is shown.
  void startDelivery() { delivery_.turnOn(); }

 private:
  void link();
  void buildGroups(const SchemaContext& context);

  DeliverySwitch delivery_;
  Wiring wiring_{&delivery_};
  MainForm mainForm_;
  GroupContainer sourceDataContainer_;
  GroupContainer markupContainer_;
  GroupContainer formulaContainer_;
  GroupContainer previewContainer_;
  VBoxLayout layout_;
  SourceDataGroup* sourceData_ = nullptr;
  MarkupGroup* markup_ = nullptr;
  FormulaGroup* formula_ = nullptr;
  PreviewGroup* preview_ = nullptr;
};

}  // namespace rovenda
