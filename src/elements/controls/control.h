#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elements/kit/element.h"
#include "window/geometry.h"

namespace rovenda {

enum class SystemColor : std::uint8_t { ButtonFace, Window };

// Either a system colour (taken from the platform's palette) or a fixed one.
struct Color {
  bool isSystem = true;
  SystemColor system = SystemColor::ButtonFace;
  ColorRef rgb = 0;

  static Color buttonFace();
  static Color window();
  static Color ref(ColorRef rgb);

  bool operator==(const Color&) const = default;
};

struct Font {
  std::string face = "MS Sans Serif";
  int pointSize = 8;
  ColorRef color = 0;
  bool underline = false;

  bool operator==(const Font&) const = default;
};

struct Point {
  int left = 0, top = 0;

  bool operator==(const Point&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right };

// What mirrors a control on screen. The model calls modelChanged() after any
// change of its state; the view reads the state back from the model.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void modelChanged() = 0;
};

// The state of one visual control, without any windowing code. Controls form
// a tree; children stay in creation order, which is also the tab order (a
// pre-order walk).
class Control : public Element {
 public:
  // Appended to the parent's children (creation order).
  Control(Control* parent, Rect geometry);
  // Leaves its parent; children still alive lose their parent.
  ~Control() override;

  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }

  Rect geometry() const { return geometry_; }
  // A change of size also refits the children that fill this control.
  void setGeometry(Rect geometry);

  const Font& font() const { return font_; }
  void setFont(Font font);

  Color background() const { return background_; }
  void setBackground(Color color);

  // Makes the control follow the area its parent gives to a filling control,
  // now and whenever the parent changes size.
  void setFillsParent(bool fills);
  bool fillsParent() const { return fillsParent_; }

  // The area, in this control's own coordinates, given to a child that fills it.
  virtual Rect fillArea() const;

  void setView(ControlView* view) { view_ = view; }
  ControlView* view() const { return view_; }

 protected:
  // Tells the view, if any, that the state has changed.
  void changed();

 private:
  void fitToParent();

  Control* parent_;
  std::vector<Control*> children_;
  Rect geometry_;
  Font font_;
  Color background_ = Color::buttonFace();
  bool fillsParent_ = false;
  ControlView* view_ = nullptr;
};

}  // namespace rovenda
