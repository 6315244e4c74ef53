/*
 * Runs a program to its end and hands back its exit status and what it wrote on both streams,
 * built one way for Windows and another for POSIX. On Windows the child writes into temporary
 * files that are read after it has ended, and of the options only the working folder takes effect.
 * On POSIX the parent reads two pipes, or a pipe and a pseudo-terminal, while the child runs; the
 * same loop sends the signal and cuts the error stream, and the child is waited for after both
 * streams have closed. The last functions tell tests which limits and how many children side by
 * side they can use.
 */
#include "support/child_process.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#endif

namespace zoltea {

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  return wide_from_utf8(utf8.c_str());
}

// One argument quoted so that the C runtime's command-line parsing gives it
// back unchanged.
void append_quoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  // Backslashes are held back until the next character shows what they mean: before a quote they
  // are doubled and one more escapes the quote, elsewhere they stand for themselves. So a\b stays
  // a\b, while a\"b becomes a\\\"b.
  std::size_t backslashes = 0;
  for (wchar_t character : argument) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += character;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE inheritable_temporary_file() {
  wchar_t folder[MAX_PATH], name[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  ::GetTempFileNameW(folder, L"kes", 0, name);
  // Without the inherit flag the child could not use this handle as one of its standard streams.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(
      name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
      &inherit, CREATE_ALWAYS,
      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string contents(HANDLE file) {
  // The child's inherited handle shares one file position with this one, so after its writes the
  // position is at the end and has to go back to the start before reading.
  std::string bytes;
  ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  char buffer[65536];
  DWORD count = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &count, nullptr) &&
         count > 0) {
    bytes.append(buffer, count);
  }
  return bytes;
}

}  // namespace

bool child_limits_supported() { return false; }

ChildResult run_child(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const ChildOptions& options) {
  std::wstring line;
  append_quoted(line, wide(program));
  for (const std::string& argument : arguments) {
    line += L' ';
    append_quoted(line, wide(argument));
  }
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE input =
      ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE output = inheritable_temporary_file();
  HANDLE errors = inheritable_temporary_file();
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process = {};
  const std::wstring program_path = wide(program);
  const std::wstring folder = wide(options.working_folder);
  // CreateProcessW may write into the command line, hence the mutable line.data(). Inheritance has
  // to be on for the three standard handles to reach the child.
  if (!::CreateProcessW(
          program_path.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
          folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    throw std::runtime_error("CreateProcessW failed");
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 0;
  ChildResult result;
  if (::GetExitCodeProcess(process.hProcess, &exit_code))
    result.status = static_cast<int>(exit_code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  // Read only now that the child has ended, when the files hold all it wrote itself.
  result.output = contents(output);
  result.errors = contents(errors);
  ::CloseHandle(input);
  ::CloseHandle(output);
  ::CloseHandle(errors);
  return result;
}

#else

namespace {

// How often a child that is to be stopped by what its error stream shows
// is signalled again while it still runs.
constexpr int SIGNAL_AGAIN_MS = 20;

// Monotonic, so that a change of the system's clock cannot move the moment of a signal.
long long now_us() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

// Reads both streams to their ends; sends `options.signal` to `child` once
// its time has come.
void drain(pid_t child, const ChildOptions& options, int output_fd,
           int error_fd, std::string& output, std::string& errors) {
  pollfd fds[2] = {{output_fd, POLLIN, 0}, {error_fd, POLLIN, 0}};
  std::string* sinks[2] = {&output, &errors};
  int open_count = 2;
  // Waiting for a file or for error text replaces the timed signal: signal_after_us then plays no
  // part. If both are set, the file decides.
  const bool on_state = !options.signal_once_written.empty() ||
                        !options.signal_once_errors_hold.empty();
  // -1 means that no timed signal is due, either because none was asked for or because it has been
  // sent.
  long long signal_at = options.signal != 0 && !on_state
                            ? now_us() + options.signal_after_us
                            : -1;
  bool reached = false;
  while (open_count > 0) {
    int timeout_ms = -1;
    if (options.signal != 0 && on_state && !reached) {
      struct stat status;
      reached =
          options.signal_once_written.empty()
              ? errors.find(options.signal_once_errors_hold) !=
                    std::string::npos
              : ::stat(options.signal_once_written.c_str(), &status) == 0 &&
                    status.st_size >= options.written_at_least;
      // A file is looked at again shortly; the error stream when it grows.
      if (!reached && !options.signal_once_written.empty()) timeout_ms = 1;
    }
    // Once reached, this stays true, so each further pass signals again. The child has not been
    // waited for yet, so its pid cannot have passed to another process even if it has already
    // ended.
    if (reached) {
      ::kill(child, options.signal);
      timeout_ms = SIGNAL_AGAIN_MS;
    }
    if (signal_at >= 0) {
      const long long left = signal_at - now_us();
      if (left <= 0) {
        ::kill(child, options.signal);
        signal_at = -1;
      } else {
        // Rounded up to whole milliseconds: 300 us left gives 1 ms. Rounded down it would give 0,
        // and the loop would spin until the time came.
        timeout_ms = static_cast<int>((left + 999) / 1000);
      }
    }
    // A timeout or an interrupted poll goes back to the top, where the condition and the time are
    // looked at again.
    if (::poll(fds, 2, timeout_ms) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      }
      // The limit is checked after the append, so one read can overshoot it: with a limit of 10
      // and 25 bytes read, the text is cut back to 10 below.
      const bool errors_done =
          i == 1 && options.close_errors_after >= 0 &&
          static_cast<long long>(errors.size()) >= options.close_errors_after;
      // A read of 0 is the end of a pipe. A terminal's master side can report an error instead
      // once the child's side is closed, so a failed read counts as the end too.
      if (count <= 0 || errors_done) {
        if (errors_done) errors.resize(options.close_errors_after);
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the other stream can go on alone.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

bool child_limits_supported() { return true; }

ChildResult run_child(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const ChildOptions& options) {
  int output_pipe[2], error_pipe[2];
  if (::pipe(output_pipe) != 0 || ::pipe(error_pipe) != 0)
    throw std::runtime_error("pipe failed");
  std::string terminal_name;
  if (options.error_terminal) {
    // The terminal's master side takes the place of the pipe's read end.
    ::close(error_pipe[0]);
    error_pipe[0] = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (error_pipe[0] < 0 || ::grantpt(error_pipe[0]) != 0 ||
        ::unlockpt(error_pipe[0]) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    // ptsname returns a buffer that a later call may overwrite, so the name is copied.
    terminal_name = ::ptsname(error_pipe[0]);
  }
  std::vector<std::string> copies;
#ifdef KESTRAMO_CHILD_LAUNCHER
  // The emulator of a cross build.
  if (!options.host_program) copies.push_back(KESTRAMO_CHILD_LAUNCHER);
#endif
  copies.push_back(program);
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `copies`, which must therefore be complete before and
  // stay unchanged until execv.
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::dup2(output_pipe[1], STDOUT_FILENO);
    ::dup2(error_pipe[1], STDERR_FILENO);
    ::close(output_pipe[0]);
    ::close(error_pipe[0]);
    ::close(output_pipe[1]);
    ::close(error_pipe[1]);
    // Opened before the change of user and folder below, so a relative path counts from the
    // caller's folder.
    const int input = ::open(
        options.input_file.empty() ? "/dev/null" : options.input_file.c_str(),
        O_RDONLY);
    ::dup2(input, STDIN_FILENO);
    if (options.error_terminal) {
      const int terminal = ::open(terminal_name.c_str(), O_RDWR | O_NOCTTY);
      termios raw;
      // _exit ends the forked copy of the test process without running its exit handlers or
      // flushing its buffers a second time. 125 stands for a failed terminal or folder, 126 for a
      // failed change of user, 127 for a failed execv.
      if (terminal < 0 || ::tcgetattr(terminal, &raw) != 0) ::_exit(125);
      ::cfmakeraw(&raw);
      ::tcsetattr(terminal, TCSANOW, &raw);
      ::dup2(terminal, STDERR_FILENO);
      ::close(terminal);
    }
    for (const std::string& setting : options.environment) {
      // Split at the first equals sign, so A=b=c sets A to b=c.
      const std::size_t equals = setting.find('=');
      ::setenv(setting.substr(0, equals).c_str(),
               setting.substr(equals + 1).c_str(), 1);
    }
    if (options.file_size_limit >= 0) {
      // SIGXFSZ as the shell leaves it: the programs themselves must make
      // a write past the limit fail instead of ending them.
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                            static_cast<rlim_t>(options.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.address_space_limit >= 0) {
      const rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                            static_cast<rlim_t>(options.address_space_limit)};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.without_root && ::geteuid() == 0) {
      constexpr uid_t NOBODY = 65534;
      // Groups first and the user last: once the user is no longer root, the process may not
      // change its groups.
      if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 ||
          ::setuid(NOBODY) != 0) {
        ::_exit(126);
      }
    }
    // Entered as the new user, who needs access to the folder. A relative program path is looked
    // up from here.
    if (!options.working_folder.empty() &&
        ::chdir(options.working_folder.c_str()) != 0) {
      ::_exit(125);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output_pipe[1]);
  ::close(error_pipe[1]);
  // The parent's write ends are closed by now; with one still open, drain would never see that
  // stream end.
  ChildResult result;
  drain(child, options, output_pipe[0], error_pipe[0], result.output,
        result.errors);
  int wait_status = 0;
  ::waitpid(child, &wait_status, 0);
  // After an end by signal, status keeps its -1.
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
  return result;
}

#endif

namespace {

// Under valgrind, with which the memcheck run traces every program the tests
// start, a child cannot start in a small address space at all.
bool under_valgrind() {
  // Valgrind puts its vgpreload libraries into LD_PRELOAD of the programs it runs, which shows
  // here.
  const char* preload = std::getenv("LD_PRELOAD");
  return preload != nullptr && std::strstr(preload, "vgpreload") != nullptr;
}

}  // namespace

int child_workers() {
#ifdef KESTRAMO_CHILD_LAUNCHER
  return 1;
#else
  // hardware_concurrency gives 0 where the number is unknown, which becomes 1; 64 cores give 8.
  return static_cast<int>(
      std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
#endif
}

bool memory_limits_supported() {
  if (under_valgrind()) return false;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || \
    defined(KESTRAMO_CHILD_LAUNCHER) || defined(_WIN32)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  // Asked in an #if of its own, since a preprocessor without __has_feature could not parse the
  // call.
  return false;
#else
  return child_limits_supported();
#endif
#else
  return child_limits_supported();
#endif
}

}  // namespace zoltea
