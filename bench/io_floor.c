/* The floor for a whole run: only the I/O that kestramo must do. It reads
 * the odds file in 64 KiB reads and touches every byte (counts the lines),
 * and, as it goes, writes to a report created new as many bytes as
 * kestramo's report of that file holds, in writes of the average section
 * length, each once the input it stands for has been read.
 * Usage: io_floor ODDS-FILE REPORT-FILE REPORT-BYTES SECTION-BYTES */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  int odds = open(argv[1], O_RDONLY);
  int report = open(argv[2], O_WRONLY | O_CREAT | O_EXCL, 0666);
  long long report_bytes = atoll(argv[3]);
  long long section_bytes = atoll(argv[4]);
  struct stat status;
  if (odds < 0 || report < 0 || section_bytes <= 0 || fstat(odds, &status) != 0)
    return 1;
  static char buffer[64 * 1024];
  static char section[64 * 1024];
  if (section_bytes > (long long)sizeof section) section_bytes = sizeof section;
  memset(section, '=', sizeof section);
  const long long input_bytes = status.st_size > 0 ? status.st_size : 1;
  long long lines = 0, read_so_far = 0, written = 0;
  ssize_t got;
  while ((got = read(odds, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got; ++at) lines += buffer[at] == '\n';
    read_so_far += got;
    const long long due = report_bytes * read_so_far / input_bytes;
    while (written + section_bytes <= due) {
      if (write(report, section, (size_t)section_bytes) != section_bytes) return 1;
      written += section_bytes;
    }
  }
  if (written < report_bytes &&
      write(report, section, (size_t)(report_bytes - written)) !=
          report_bytes - written) {
    return 1;
  }
  close(odds);
  close(report);
  return lines < 0;
}
