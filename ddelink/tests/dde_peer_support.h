// The second DDE party of the conversation tests: ddepeer.exe (beside the test
// program) run as a server for the scope of a test or as a one-shot client, with
// this thread's messages dispatched meanwhile so that the library's callbacks run.
#pragma once
#include <windows.h>
#include <ddeml.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dde_peer_support {

// Dispatches this thread's messages for the milliseconds given.
inline void Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount() - start < milliseconds);
}

inline std::string Quote(const std::string& arg) { return "\"" + arg + "\""; }

// Starts ddepeer with the arguments; the process handle, or null. With `output`,
// its standard output goes to a pipe whose read end is returned there.
inline HANDLE StartPeer(const std::vector<std::string>& args, HANDLE* output = nullptr) {
  std::string line = "ddepeer.exe";
  for (const std::string& a : args) line += " " + Quote(a);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  HANDLE write = nullptr;
  if (output) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    if (!CreatePipe(output, &write, &sa, 1 << 16)) return nullptr;
    SetHandleInformation(*output, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION process{};
  BOOL ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr, &startup,
                           &process);
  if (write) CloseHandle(write);
  if (!ok) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Whether a conversation with the service on the topic can be had, tried for up to
// the milliseconds given (from an instance of this thread's own).
inline bool ServiceAnswers(const char* service, const char* topic, DWORD milliseconds) {
  DWORD inst = 0;
  if (DdeInitializeA(&inst, [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) -> HDDEDATA { return nullptr; },
                     APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return false;
  HSZ hszService = DdeCreateStringHandleA(inst, service, CP_WINANSI);
  HSZ hszTopic = DdeCreateStringHandleA(inst, topic, CP_WINANSI);
  bool answered = false;
  const DWORD start = GetTickCount();
  do {
    if (HCONV conv = DdeConnect(inst, hszService, hszTopic, nullptr)) {
      DdeDisconnect(conv);
      answered = true;
      break;
    }
    Pump(50);
  } while (GetTickCount() - start < milliseconds);
  DdeFreeStringHandle(inst, hszService);
  DdeFreeStringHandle(inst, hszTopic);
  DdeUninitialize(inst);
  return answered;
}

// ddepeer serving SERVICE for the scope, logging to a file of its own; each answer
// is (topic, item, text).
class PeerServer {
 public:
  PeerServer(const std::string& service, const std::vector<std::vector<std::string>>& answers) : service_(service) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    log_ = std::string(temp) + "ddepeer-" + service + ".log";
    DeleteFileA(log_.c_str());
    std::vector<std::string> args{"serve", service, log_};
    for (const auto& a : answers) args.insert(args.end(), a.begin(), a.end());
    process_ = StartPeer(args);
    ready_ = process_ && ServiceAnswers(service.c_str(), "System", 20000);
  }
  ~PeerServer() {
    if (process_) {
      TerminateProcess(process_, 0);
      WaitForSingleObject(process_, 5000);
      CloseHandle(process_);
    }
    DeleteFileA(log_.c_str());
  }
  PeerServer(const PeerServer&) = delete;
  PeerServer& operator=(const PeerServer&) = delete;

  bool ready() const { return ready_; }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string service_, log_;
  HANDLE process_ = nullptr;
  bool ready_ = false;
};

// Runs ddepeer as a client to the end, dispatching this thread's messages meanwhile;
// its output lines.
inline std::vector<std::string> RunPeerClient(const std::vector<std::string>& args) {
  HANDLE output = nullptr;
  HANDLE process = StartPeer(args, &output);
  std::vector<std::string> lines;
  if (!process) return lines;
  std::string text;
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD available = 0;
    if (PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr) && available) {
      std::string chunk(available, '\0');
      DWORD read = 0;
      if (ReadFile(output, chunk.data(), available, &read, nullptr)) text.append(chunk, 0, read);
    }
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || GetTickCount() - start > 30000) break;
    Pump(10);
  }
  DWORD available = 0;
  while (PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr) && available) {
    std::string chunk(available, '\0');
    DWORD read = 0;
    if (!ReadFile(output, chunk.data(), available, &read, nullptr)) break;
    text.append(chunk, 0, read);
  }
  CloseHandle(output);
  CloseHandle(process);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace dde_peer_support
