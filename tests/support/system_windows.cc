// SPDX-License-Identifier: GPL-3.0-or-later

// The tests' support that depends on the system, for Windows.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
//
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "common/utf.h"
#include "support/temp_dir.h"

namespace orvane::testing {
namespace {

// One argument as the C runtime splits a command line again: quoted, with
// the backslashes before a quote (and before the closing quote) doubled.
std::wstring QuotedArgument(const std::string& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const char16_t c : ToUtf16(arg)) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += static_cast<wchar_t>(c);
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// Both ends of a pipe, the child's end inheritable.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

bool MakePipe(Pipe& pipe, bool child_reads) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&pipe.read, &pipe.write, &inheritable, 0)) return false;
  return SetHandleInformation(child_reads ? pipe.write : pipe.read,
                              HANDLE_FLAG_INHERIT, 0);
}

void CloseHandleOnce(HANDLE& handle) {
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

std::string ReadAll(HANDLE from) {
  std::string bytes;
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(from, chunk, sizeof chunk, &n, nullptr) && n > 0) {
    bytes.append(chunk, n);
  }
  return bytes;
}

// Pipes are made inheritable only for the child they are meant for: a
// program started by another thread at the same time would inherit them
// too and keep them open, so starts take turns.
std::mutex start_mutex;

}  // namespace

std::string SystemErrorText(SystemError error) {
  DWORD code = ERROR_ACCESS_DENIED;
  switch (error) {
    case SystemError::kNoSuchFile:
      code = ERROR_FILE_NOT_FOUND;
      break;
    case SystemError::kNoSuchFolder:
    case SystemError::kNotAFolder:
      code = ERROR_PATH_NOT_FOUND;
      break;
    case SystemError::kAccessDenied:
      break;
  }
  return std::error_code(static_cast<int>(code), std::system_category())
      .message();
}

// CreateProcessW with three pipes.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& args,
                         std::string_view input) {
  ProgramResult result;
  std::wstring command_line = QuotedArgument(program.string());
  for (const std::string& arg : args)
    command_line += L" " + QuotedArgument(arg);

  Pipe in, out, err;
  PROCESS_INFORMATION process{};
  {
    std::lock_guard<std::mutex> lock(start_mutex);
    if (!MakePipe(in, true) || !MakePipe(out, false) || !MakePipe(err, false)) {
      ADD_FAILURE() << "pipe failed";
      for (Pipe* pipe : {&in, &out, &err}) {
        CloseHandleOnce(pipe->read);
        CloseHandleOnce(pipe->write);
      }
      return result;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    const BOOL started =
        CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr,
                       TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandleOnce(in.read);
    CloseHandleOnce(out.write);
    CloseHandleOnce(err.write);
    if (!started) {
      ADD_FAILURE() << "cannot start " << program << " (error "
                    << GetLastError() << ")";
      CloseHandleOnce(in.write);
      CloseHandleOnce(out.read);
      CloseHandleOnce(err.read);
      return result;
    }
  }
  // Feed the input and drain both outputs together so that no pipe fills up.
  std::thread feeder([&in, input] {
    size_t written = 0;
    while (written < input.size()) {
      DWORD n = 0;
      const DWORD size = static_cast<DWORD>(input.size() - written);
      if (!WriteFile(in.write, input.data() + written, size, &n, nullptr)) {
        break;  // the program exited without reading all its input
      }
      written += n;
    }
    CloseHandleOnce(in.write);
  });
  std::thread error_reader([&] { result.err = ReadAll(err.read); });
  result.out = ReadAll(out.read);
  error_reader.join();
  feeder.join();
  CloseHandleOnce(out.read);
  CloseHandleOnce(err.read);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  if (GetExitCodeProcess(process.hProcess, &status)) {
    result.status = static_cast<int>(status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

}  // namespace orvane::testing
