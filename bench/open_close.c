/* The floor for a one-race run: open the odds file, create the report new,
 * close both. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int odds = open(argv[1], O_RDONLY);
  int report = open(argv[2], O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (odds < 0 || report < 0) return 1;
  close(odds);
  close(report);
  return 0;
}
