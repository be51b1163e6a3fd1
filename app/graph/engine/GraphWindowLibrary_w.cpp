// The layout engine's link to the graph window library (see GraphWindowLibrary.h).
#include "graph/engine/GraphWindowLibrary.h"

#include <windows.h>

#include <string>

#include "compute/ErrorRecorder.h"
#include "graphlib/GraphLibraryServices.h"
#include "qvxbase.h"
#include "qvxmessages.h"

#include "qvxservice.h"

namespace {
// Carries the layout engine's requests to the graph window library by looking up an export by name
// and calling it through a typed pointer. The lookup is repeated at each call and no pointer is
// kept here, so a library loaded later is picked up. Where an export is absent, the methods fall
// back to a harmless answer or do nothing, except printing, which records an error. The slot holds
// the object that callers reach, so an installed replacement receives these requests instead.
constinit ServiceSlot<GraphWindowLibrary> g_library;

template <typename Function>
Function Export(const char* name) {
  // The function type is taken on trust: the compiler cannot compare it with the export, so a
  // change to a signature must be made on both sides. The name must match in full, including the @
  // and number where present.
  return mGraphLibraryExportAs<Function>(name);
}

// Calls an export without arguments or results when it is there.
void CallPlain(const char* name) {
  if (auto call = Export<void (*)()>(name)) call();
}
}  // namespace

GraphWindowLibrary& mGraphWindowLibrary() { return g_library.get(); }
void mSetGraphWindowLibrary(GraphWindowLibrary* library) { g_library.install(library); }

void GraphWindowLibrary::aspectRatio(INT4& width, INT4& height) {
  // Set before the lookup so that both outputs hold a square page when the export is absent.
  width = height = 1;
  if (auto aspect = Export<void (*)(INT4*, INT4*)>("_HM_GET_ASPECT_RATIO@8")) aspect(&width, &height);
}

INT4 GraphWindowLibrary::openWindowedParent() {
  auto open = Export<INT4 (*)()>("_HM_OPEN_WINDOWED_PARENT@0");
  return open ? open() : 0;
}

void GraphWindowLibrary::nextNumberedSegment(std::string_view parent, std::string_view prefix) {
  auto next = Export<void (*)(FSTRING, const INT4*, FSTRING, const INT4*)>("_HM_NEXT_NUMBERED_SEGMENT@24");
  if (!next) return;
  // The export takes writable character pointers, so the views are copied into local strings that
  // live until the call returns. Each length is passed twice, in the FSTRING and by address.
  std::string p(parent), q(prefix);
  const INT4 pn = static_cast<INT4>(p.size()), qn = static_cast<INT4>(q.size());
  next({p.data(), pn}, &pn, {q.data(), qn}, &qn);
}

void GraphWindowLibrary::solidFillKludge() { CallPlain("_HM_SOLID_FILL_KLUDGE@0"); }

INT4 GraphWindowLibrary::initialize() {
  auto start = Export<void (*)(INT4*)>("_HM_INITIALIZE_HOOPS@4");
  if (!start) return 0;
  // Starts at 0, so an export that leaves the flag alone reads as not started.
  INT4 flag = 0;
  start(&flag);
  return flag;
}

INT4 GraphWindowLibrary::createGraphWindow(double width, double height) {
  auto create = Export<void (*)(const double*, const double*, INT4*)>("_HM_CREATE_GRAPH_WINDOW@12");
  if (!create) return 0;
  INT4 flag = 0;
  // The sizes go by address, and the result comes back through the third argument rather than as a
  // return value.
  create(&width, &height, &flag);
  return flag;
}

INT4 GraphWindowLibrary::createOptiPlot(double width, double height, INT4 a, INT4 b, INT4 c, INT4 d) {
  using Create = void (*)(const double*, const double*, INT4*, const INT4*, const INT4*, const INT4*, const INT4*);
  auto create = Export<Create>("_HM_CREATE_OPTIPLOT@28");
  if (!create) return 0;
  INT4 flag = 0;
  // The flag sits between the sizes and the optimizer's four values, and those go by address as
  // well.
  create(&width, &height, &flag, &a, &b, &c, &d);
  return flag;
}

void GraphWindowLibrary::doneCreatingGraph() { CallPlain("_HM_DONE_CREATING_GRAPH@0"); }
void GraphWindowLibrary::doneCreatingOptiPlot() { CallPlain("_HM_DONE_CREATING_OPTIPLOT@0"); }

void GraphWindowLibrary::optiSetDLabel(const char* text) {
  if (auto set = Export<void (*)(const char*)>("mOptiSetDLabel")) set(text);
}
void GraphWindowLibrary::optiSetRespLabel(INT4 m, INT4 r, const char* name, const char* goal, const char* prediction,
                                          const char* desirability) {
  using Set = void (*)(INT4, INT4, const char*, const char*, const char*, const char*);
  if (auto set = Export<Set>("mOptiSetRespLabel")) set(m, r, name, goal, prediction, desirability);
}
void GraphWindowLibrary::optiSetFactLabel(INT4 j, const char* name, const char* low, const char* high,
                                          const char* shown) {
  using Set = void (*)(INT4, const char*, const char*, const char*, const char*);
  if (auto set = Export<Set>("mOptiSetFactLabel")) set(j, name, low, high, shown);
}
void GraphWindowLibrary::optiGenSubplot(INT4 first, INT4 m, INT4 k, INT4 r, INT4 j, INT4 n, double minimum,
                                        double maximum, double shown, double predicted, const double* x,
                                        const double* y) {
  using Gen = void (*)(INT4, INT4, INT4, INT4, INT4, INT4, double, double, double, double, const double*,
                       const double*);
  // Six integers and four doubles follow one another, so two swapped arguments would still
  // compile; keep the order of Gen.
  if (auto gen = Export<Gen>("mOptiGenSubplot")) gen(first, m, k, r, j, n, minimum, maximum, shown, predicted, x, y);
}
void GraphWindowLibrary::clearOptiPlot() { CallPlain("mClearOptiPlot"); }
void GraphWindowLibrary::showGraphWindow() { CallPlain("_HM_SHOW_GRAPH_WINDOW@0"); }
void GraphWindowLibrary::cancelGraph() { CallPlain("_HM_CANCEL_GRAPH@0"); }
void GraphWindowLibrary::infoFromMetafile() { CallPlain("_HM_INFO_FROM_METAFILE@0"); }

void GraphWindowLibrary::printGraphWindow() {
  // Returning here keeps the error below for the case where the export is absent.
  if (auto print = Export<void (*)()>("_HM_PRINT_GRAPH_WINDOW@0")) return print();
  REPERR(msg::kNotImplemented, sev::kSevere);
}

INT4 GraphWindowLibrary::shouldPauseForGraph() {
  auto ask = Export<INT4 (*)()>("_L_SHOULD_PAUSE_FOR_GRAPH@0");
  // Without the export the answer is 0, so output does not wait for graph windows.
  return ask ? ask() : 0;
}

void GraphWindowLibrary::noteGraphicsPause() {
  if (auto note = Export<void (*)(const INT4*)>("_NOTE_GRAPHICS_PAUSE@4")) {
    // The export takes its argument by address, so the constant needs a variable.
    const INT4 one = 1;
    note(&one);
  }
}

// Goes through the installed library object, so a replacement also decides the aspect that
// GASPECTFAC falls back on.
void GASPECTQ(INT4& width, INT4& height) { mGraphWindowLibrary().aspectRatio(width, height); }
