#pragma once

#include <QKeyEvent>

namespace rovenda::ui {

// Tells the repeats of a held key from new presses, for one widget. Qt
// marks most repeats; on X it misses some, which then come unmarked as a
// release and a press with the same time. Once such a press is seen, the
// key's releases count as repeats until a new press: the first unmarked
// release already acted as the key's release.
class KeyRepeats {
 public:
  // Notes a key press or release sent to the widget; true when it belongs
  // to a repeat.
  bool isRepeat(const QKeyEvent& event);

 private:
  int key_ = 0;  // of the last press
  bool repeatedUnmarked_ = false;
  quint64 releasedAt_ = 0;  // the last release's time, 0 for none
};

}  // namespace rovenda::ui
