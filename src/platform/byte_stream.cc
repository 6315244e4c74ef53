/*
 * Moves a BufferedInput through its source, one read per refill.
 */
#include "platform/byte_stream.h"

namespace zoltea {

bool BufferedInput::refill() {
  if (finished) return false;
  // Must precede the overwrite of end, so that before + position stays the source offset.
  before += static_cast<long long>(end);
  const ReadResult result = source.read_some(bytes, SIZE);
  position = 0;
  end = result.count;
  if (result.error != 0) error = result.error;
  if (result.count == 0) finished = true;
  return result.count > 0;
}

}  // namespace zoltea
