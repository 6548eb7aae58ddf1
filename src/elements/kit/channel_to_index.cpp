#include "elements/kit/channel_to_index.h"

namespace rovenda {

void ChannelToIndex::input(int point, const Value&) {
  if (point >= 0 && point < channels_) onIndex.fire(Value::ofInteger(point));
}

}  // namespace rovenda
