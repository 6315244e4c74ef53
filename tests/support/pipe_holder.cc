// Windows only, for scripts/test-windows.sh: runs a program with a pipe of
// Windows' own as its standard input, held open and empty, so that the
// program waits in its read; the script interrupts it meanwhile (Wine turns
// a SIGINT to the program's process into Ctrl-C). Prints how long the
// program ran and its exit code; a program still waiting after
// HOLD_AT_MOST_MS gets the end of its input, and that is said too.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD HOLD_AT_MOST_MS = 20000;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring line;
  for (int at = 1; at < argc; ++at) {
    if (at > 1) line += L' ';
    line += argv[at];
  }
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return 2;
  ::SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read_end;
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                        nullptr, nullptr, &startup, &process)) {
    return 2;
  }
  const DWORD started = ::GetTickCount();
  const bool ended =
      ::WaitForSingleObject(process.hProcess, HOLD_AT_MOST_MS) == WAIT_OBJECT_0;
  const DWORD ran = ::GetTickCount() - started;
  ::CloseHandle(write_end);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  std::printf("%s after %lu ms, exit code 0x%lx\n",
              ended ? "ended" : "waited until its input ended",
              static_cast<unsigned long>(ran),
              static_cast<unsigned long>(code));
  return 0;
}
