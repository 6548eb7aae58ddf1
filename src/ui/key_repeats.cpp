/*
 * A release records its time; a later unmarked press of the same key at that time counts as a
 * repeat.
 */
#include "ui/key_repeats.h"

namespace rovenda::ui {

bool KeyRepeats::isRepeat(const QKeyEvent& event) {
  if (event.type() == QEvent::KeyPress) {
    const bool sameTime =
        event.key() == key_ && releasedAt_ != 0 && event.timestamp() == releasedAt_;
    if (!event.isAutoRepeat()) repeatedUnmarked_ = sameTime;  // else a new press
    key_ = event.key();
    return event.isAutoRepeat() || sameTime;
  }
  // Releases of other keys leave the state alone.
  if (event.key() != key_) return event.isAutoRepeat();
  releasedAt_ = event.timestamp();
  return event.isAutoRepeat() || repeatedUnmarked_;
}

}  // namespace rovenda::ui
