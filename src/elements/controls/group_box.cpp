#include "elements/controls/group_box.h"

#include <utility>

namespace rovenda {

namespace {
constexpr int kFrameInset = 2;
constexpr int kCaptionInset = 15;
}  // namespace

GroupBox::GroupBox(Control& parent, Rect geometry, std::string caption)
    : Control(&parent, geometry), caption_(std::move(caption)) {}

Rect GroupBox::fillArea() const {
  const Rect own = geometry();
  return Rect{kFrameInset, kCaptionInset, own.width - 2 * kFrameInset,
              own.height - kCaptionInset - kFrameInset};
}

}  // namespace rovenda
