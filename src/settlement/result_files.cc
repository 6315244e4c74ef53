#include "settlement/result_files.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "platform/record_reader.h"
#include "settlement/hr_record.h"
#include "settlement/settle_texts.h"
#include "text/family_texts.h"
#include "text/number_format.h"
#include "text/record_texts.h"

namespace zoltea {

namespace {

// Threads beyond this gain little: the files are small and the disk or the
// page cache sets the pace.
constexpr unsigned MOST_READING_THREADS = 8;

Status hr_fault(long long line, const HrFault& fault) {
  std::string message = integer_text(line) + std::string(BAD_HR_TEXT);
  if (fault.length) {
    message += std::string(RECORD_LENGTH_HEAD) + integer_text(fault.value) +
               std::string(HR_LENGTH_TAIL);
  } else {
    message += integer_text(static_cast<long long>(fault.position)) +
               std::string(NOT_DIGITS_TAIL);
  }
  return Status::failure(message);
}

Status read_result_file(ByteSource& hr_source, const WantedRaces* wanted,
                        std::vector<HrRecord>& records) {
  RecordReader reader(hr_source);
  bool any = false;
  RecordLine line;
  long long line_number = 0;
  HrRecord record;
  HrFault fault;
  for (;;) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const RecordStatus read = reader.read_record(line);
    if (read == RecordStatus::end_of_file) {
      return any ? Status::ok() : Status::failure(NO_HR_RECORD_MESSAGE);
    }
    if (read == RecordStatus::read_error) {
      return Status::failure_with_errno(HR_READ_FAILED_MESSAGE, reader.error());
    }
    ++line_number;
    switch (parse_hr_record(line.text(), record, fault)) {
      case HrParse::other_type:
        continue;
      case HrParse::malformed:
        return hr_fault(line_number, fault);
      case HrParse::record:
        any = true;
        if (wanted == nullptr || wanted->wants(record))
          records.push_back(record);
        continue;
    }
  }
}

// One file of the run as a reader left it.
struct FileRead {
  OpenedInput opened;
  Status status = Status::ok();
  std::vector<HrRecord> records;
  bool read = false;  // else shared, and left to be read in turn
  // An allocation failed in its opening or reading. Noted as a flag, which
  // takes no memory: the message's own string would need some, and a
  // failure to allocate it on a reader's thread would end the process.
  bool out_of_memory = false;
};

void read_one(FileRead& file, const WantedRaces* wanted) {
  // On a reader's thread, a failed allocation is the file's failure: the
  // run's own thread says it, as it says any other.
  try {
    file.status = read_result_file(*file.opened.source, wanted, file.records)
                      .about(file.opened.name);
  } catch (const std::bad_alloc&) {
    std::vector<HrRecord>().swap(file.records);
    file.out_of_memory = true;
  }
  file.opened.source->close();
  file.read = true;
}

bool failed(const FileRead& file) {
  return file.out_of_memory || !file.status.is_ok();
}

// The readers of one run: each takes the next file not yet taken, opens it,
// reads it and closes it, so that no more files are open than there are
// readers. Once a file has failed, no later one is taken.
class Readers {
 public:
  Readers(std::size_t count, const InputOpener& open, const WantedRaces* wanted)
      : open_(open), wanted_(wanted), files_(count), first_failed_(count) {}

  void read_files() {
    for (;;) {
      const std::size_t at = next_.fetch_add(1);
      if (at >= files_.size() || at > first_failed_.load()) return;
      FileRead& file = files_[at];
      try {
        file.status = open_(at, file.opened);
      } catch (const std::bad_alloc&) {
        file.out_of_memory = true;
      }
      if (!failed(file)) {
        if (file.opened.shared) continue;
        read_one(file, wanted_);
      }
      if (failed(file)) note_failure(at);
    }
  }

  // Once every reader is done: the files' records into `index` in order, up
  // to the first failure, which is the answer.
  Status add_to(ResultIndex& index) {
    for (FileRead& file : files_) {
      if (!failed(file) && !file.read) read_one(file, wanted_);
      if (file.out_of_memory) return Status::failure(OUT_OF_MEMORY_MESSAGE);
      if (!file.status.is_ok()) return file.status;
      index.add_file(std::move(file.records));
    }
    return Status::ok();
  }

 private:
  void note_failure(std::size_t at) {
    std::size_t first = first_failed_.load();
    while (at < first && !first_failed_.compare_exchange_weak(first, at)) {
    }
  }

  const InputOpener& open_;
  const WantedRaces* wanted_;
  std::vector<FileRead> files_;
  std::atomic<std::size_t> next_ = 0;
  std::atomic<std::size_t> first_failed_;  // files_.size() while none has
};

}  // namespace

Status read_result_files(std::size_t count, const InputOpener& open,
                         ResultIndex& index, const WantedRaces* wanted) {
  const std::size_t threads = std::clamp<std::size_t>(
      std::thread::hardware_concurrency(), 1,
      std::min<std::size_t>(count, MOST_READING_THREADS));
  Readers readers(count, open, wanted);
  {
    std::vector<std::jthread> others;
    try {
      for (std::size_t started = 1; started < threads; ++started)
        others.emplace_back([&]() { readers.read_files(); });
    } catch (const std::system_error&) {
      // No room for another thread (a memory limit): the ones there are
      // read the files.
    }
    readers.read_files();
  }
  return readers.add_to(index);
}

}  // namespace zoltea
