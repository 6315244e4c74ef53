// A file of JV-Data HR records read whole into a ResultIndex: the payouts
// that both kestramo-backtest and kestramo-view settle picks against.
#pragma once

#include "backtest/settlement.h"
#include "platform/byte_stream.h"
#include "shell/status.h"

namespace zoltea {

// Lines of other record types are passed over; a malformed HR record stops
// the read naming its line, and so does a failed read with its error number.
Status read_result_file(ByteSource& hr_source, ResultIndex& index);

}  // namespace zoltea
