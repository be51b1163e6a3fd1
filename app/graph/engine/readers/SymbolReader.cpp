// The SYMBOL subcommand reader (see SymbolReader.h).
#include "graph/engine/readers/SymbolReader.h"

#include <vector>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/RequestBuilder.h"

// Turns one SYMBOL subcommand into a request item. The grouping is read first because it goes into
// the item's opening words; ReadNested then passes the following lines to a set of attribute
// readers chosen by graph type, and the item is closed. The item must be open before that loop,
// since the readers append their options to it.
void GSYMBRD(INT4 boxplot, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const graphopt::GraphSwitches& s = mGraphOptions().switches;
  const bool controlChart = s.controlChart != 0;
  const bool threeD = s.graphFamily == 3;
  double grouping[2] = {0.0, 0.0};
  // A control chart takes no grouping here, and its item carries 0, 0.
  if (!controlChart) {
    GRDGROUP(grouping, errflag, endflag, WORK);
    if (errflag > 0 || Failed()) return;
  }
  GRQITEM(50, grouping, 2, WORK);
  if (Failed()) return;
  if (endflag == 1) return GRQENDITEM(WORK);
  using readers::AttributeReader;
  std::vector<AttributeReader> attributeReaders = {[&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
    GRDSYMBATT(mode, graphargs::kNoLimit, found, e, end, WORK);
  }};
  // Readers left out never register their tables, so their keywords are unknown to the loop for 3D
  // graphs and control charts.
  if (!threeD && !controlChart) {
    attributeReaders.push_back(
        [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDLABEL(mode, found, e, end, WORK); });
    attributeReaders.push_back([&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) {
      GRDTEXTATT(mode, graphargs::kNoLimit, found, e, end, WORK);
    });
  }
  if (boxplot == 1) {
    attributeReaders.push_back(
        [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMFLAGS(mode, 1, found, e, end, WORK); });
  }
  // ABORT leaves the item open: the command is not carried out.
  if (readers::ReadNested(attributeReaders, errflag, endflag, WORK, "GSYMBOL", "051000") ==
      readers::NestedEnd::kAbort)
    return;
  GRQENDITEM(WORK);
}
