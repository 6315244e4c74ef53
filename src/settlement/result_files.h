// The HR files of a run read into a ResultIndex. A season comes as hundreds
// of files, one a race day: they are read several at a time, on threads of
// their own, and their records added in the order the files were given, so
// that the result is the same as reading them one after another.
#pragma once

#include <cstddef>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "platform/input_opener.h"
#include "settlement/result_index.h"

namespace zoltea {

// Every one of `count` HR files into `index`; where files hold the same race
// the last one given settles it. In each file, lines of other record types
// are passed over; a malformed HR record fails naming its line, and so does
// a failed read with its error number; a file without one HR record is a
// failure that says so. A failure names its file, and is the one that
// reading the files in order would have met first. Each file is closed once
// read; no more are open at a time than there are threads reading. With
// `wanted`, only the records it wants are kept.
Status read_result_files(std::size_t count, const InputOpener& open,
                         ResultIndex& index,
                         const WantedRaces* wanted = nullptr);

}  // namespace zoltea
