// ddepeer: a second DDE process for the link manager's tests, written on DDEML
// directly so that it shares no code with the library it talks to.
//
//   ddepeer serve SERVICE LOG [TOPIC ITEM TEXT]...
//     registers SERVICE and accepts a conversation on any topic; answers requests
//     and advise starts for the given topic and item (compared without regard to
//     case) with the text (\t and \n written as escapes, \n sent as CR LF), refuses
//     other items; acknowledges executes and pokes and appends each to LOG as one
//     line ("execute TEXT", "poke TOPIC ITEM TEXT", tab, CR, LF and backslash
//     escaped); ends on the execute "quit" or after 240 seconds.
//   ddepeer client SERVICE TOPIC ACTION...
//     ACTION is "request ITEM", "poke ITEM TEXT", "execute TEXT", "advise ITEM" or
//     "wait MILLISECONDS" (holds the conversation); prints one line per answer.
#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

DWORD g_inst = 0;
std::string g_log;
struct Answer {
  std::string topic, item, text;
};
std::vector<Answer> g_answers;

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == 'n')) {
      out += text[++i] == 't' ? "\t" : "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Escape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += *p;
    }
  }
  return out;
}

std::string Query(HSZ hsz) {
  char text[1024] = {};
  if (hsz) DdeQueryStringA(g_inst, hsz, text, sizeof text, CP_WINANSI);
  return text;
}

// The transaction's data up to its first zero byte.
std::string DataText(HDDEDATA hData) {
  DWORD size = DdeGetData(hData, nullptr, 0, 0);
  std::string data(size, '\0');
  if (size) DdeGetData(hData, reinterpret_cast<LPBYTE>(data.data()), size, 0);
  return data.substr(0, data.find('\0'));
}

void Log(const std::string& line) {
  if (FILE* f = fopen(g_log.c_str(), "ab")) {
    fprintf(f, "%s\n", line.c_str());
    fclose(f);
  }
}

const Answer* Find(HSZ topic, HSZ item) {
  const std::string t = Query(topic), i = Query(item);
  for (const Answer& a : g_answers)
    if (lstrcmpiA(a.topic.c_str(), t.c_str()) == 0 && lstrcmpiA(a.item.c_str(), i.c_str()) == 0) return &a;
  return nullptr;
}

HDDEDATA CALLBACK ServerCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA hData, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
      return reinterpret_cast<HDDEDATA>(TRUE);
    case XTYP_REQUEST:
    case XTYP_ADVREQ: {
      const Answer* a = Find(hsz1, hsz2);
      if (!a) return nullptr;
      return DdeCreateDataHandle(g_inst, reinterpret_cast<LPBYTE>(const_cast<char*>(a->text.c_str())),
                                 static_cast<DWORD>(a->text.size() + 1), 0, hsz2, CF_TEXT, 0);
    }
    case XTYP_ADVSTART:
      return reinterpret_cast<HDDEDATA>(Find(hsz1, hsz2) ? TRUE : FALSE);
    case XTYP_EXECUTE: {
      const std::string text = DataText(hData);
      Log("execute " + Escape(text.c_str()));
      if (text == "quit") PostQuitMessage(0);
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    case XTYP_POKE:
      Log("poke " + Query(hsz1) + " " + Query(hsz2) + " " + Escape(DataText(hData).c_str()));
      return reinterpret_cast<HDDEDATA>(DDE_FACK);
    default:
      return nullptr;
  }
}

HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

int Serve(int argc, char** argv) {
  g_log = argv[3];
  for (int i = 4; i + 2 < argc; i += 3) g_answers.push_back({argv[i], argv[i + 1], Unescape(argv[i + 2])});
  if (DdeInitializeA(&g_inst, ServerCallback, APPCMD_FILTERINITS, 0) != DMLERR_NO_ERROR) return 2;
  HSZ service = DdeCreateStringHandleA(g_inst, argv[2], CP_WINANSI);
  if (!DdeNameService(g_inst, service, nullptr, DNS_REGISTER)) return 3;
  SetTimer(nullptr, 0, 240000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && !msg.hwnd) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DdeNameService(g_inst, service, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(g_inst, service);
  DdeUninitialize(g_inst);
  return 0;
}

int Client(int argc, char** argv) {
  if (DdeInitializeA(&g_inst, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 2;
  HSZ service = DdeCreateStringHandleA(g_inst, argv[2], CP_WINANSI);
  HSZ topic = DdeCreateStringHandleA(g_inst, argv[3], CP_WINANSI);
  HCONV conv = DdeConnect(g_inst, service, topic, nullptr);
  if (!conv) {
    printf("connect failed\n");
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const std::string action = argv[i];
    if (action == "execute" && i + 1 < argc) {
      const std::string text = Unescape(argv[++i]);
      HDDEDATA ok = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(text.c_str())),
                                         static_cast<DWORD>(text.size() + 1), conv, nullptr, CF_TEXT, XTYP_EXECUTE,
                                         10000, nullptr);
      printf("execute %s\n", ok ? "ok" : "failed");
    } else if (action == "wait" && i + 1 < argc) {
      const DWORD milliseconds = static_cast<DWORD>(atol(argv[++i]));
      const DWORD start = GetTickCount();
      while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
      }
      printf("waited\n");
    } else if (i + 1 < argc) {
      HSZ item = DdeCreateStringHandleA(g_inst, argv[++i], CP_WINANSI);
      if (action == "request") {
        HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
        printf("request %s\n", data ? Escape(DataText(data).c_str()).c_str() : "failed");
        if (data) DdeFreeDataHandle(data);
      } else if (action == "poke" && i + 1 < argc) {
        const std::string text = Unescape(argv[++i]);
        HDDEDATA ok = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(text.c_str())),
                                           static_cast<DWORD>(text.size() + 1), conv, item, CF_TEXT, XTYP_POKE, 10000,
                                           nullptr);
        printf("poke %s\n", ok ? "ok" : "failed");
      } else if (action == "advise") {
        HDDEDATA ok = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_ADVSTART, 10000, nullptr);
        printf("advise %s\n", ok ? "ok" : "failed");
      }
      DdeFreeStringHandle(g_inst, item);
    }
    fflush(stdout);
  }
  DdeDisconnect(conv);
  DdeUninitialize(g_inst);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "serve") return Serve(argc, argv);
  if (argc >= 4 && std::string(argv[1]) == "client") return Client(argc, argv);
  fprintf(stderr, "usage: ddepeer serve SERVICE LOG [TOPIC ITEM TEXT]... | client SERVICE TOPIC ACTION...\n");
  return 64;
}
