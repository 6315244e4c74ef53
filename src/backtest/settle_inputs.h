// The two inputs that kestramo-backtest and kestramo-view settle picks from,
// read the one way for both: the HR file whole into a ResultIndex, then the
// report race by race with each race's bets.
#pragma once

#include "backtest/report_reader.h"
#include "backtest/settlement.h"
#include "platform/byte_stream.h"
#include "shell/status.h"

namespace zoltea {

// Lines of other record types are passed over; a malformed HR record stops
// the read naming its line, and so does a failed read with its error number.
Status read_result_file(ByteSource& hr_source, ResultIndex& index);

// The report's next race and its bets, not yet settled; `ended` at the end of
// the report. A report that breaks its layout is a failure naming its line,
// and so is a pair that names a horse its table does not hold.
Status next_report_race(ReportReader& reader, ReportRace& race, RaceBets& bets,
                        bool& ended);

}  // namespace zoltea
