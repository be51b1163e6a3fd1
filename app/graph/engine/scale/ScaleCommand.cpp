// The GSCALE command (see ScaleCommand.h).
#include "graph/engine/scale/ScaleCommand.h"

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineCommands.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kLineLimit = 30000;

constexpr char kKeywords[] = "NMINNMAXMNLSMXLSMNUSMXUSTOLLTOLUNTICSMINSMAXTMINTMAXTINCLOGS";
// NMIN, NMAX one integer; the six fractions one real; the six results one stored
// constant; LOGS nothing.
constexpr INT4 kPatterns[] = {1114, 1114, 1111, 1111, 1111, 1111, 1111, 1111,
                              1117, 1117, 1117, 1117, 1117, 1117, 0};
constexpr INT4 kKeywordCount = 15;
enum Keyword : INT4 { kNmin = 1, kNmax, kMnls, kMxls, kMnus, kMxus, kToll, kTolu, kNtic, kTinc = 14, kLogs };

// One subcommand into the command's parameters; false after an error.
bool TakeKeyword(ScaleParameters& p, INT4 keyword, WorkArea& WORK) {
  ScaleInputs& in = p.inputs;
  double* const fractions[] = {&in.mnls, &in.mxls, &in.mnus, &in.mxus, &in.toll, &in.tolu};
  if (keyword == kNmin || keyword == kNmax) {
    const INT4 n = ARGINT(1, WORK);
    if (Failed()) return false;
    (keyword == kNmin ? in.nmin : in.nmax) = n;
  } else if (keyword >= kMnls && keyword <= kTolu) {
    return GREADFRAC(*fractions[keyword - kMnls], WORK);
  } else if (keyword >= kNtic && keyword <= kTinc) {
    p.results[keyword - kNtic] = mArgRef(1);
  } else if (keyword == kLogs) {
    p.logarithmic = 1;
  }
  return !Failed();
}

// The subcommand lines into the parameters. A line refused at the terminal may be
// typed again; an error on the list's last line, or from a file, ends the reading
// (the dispatcher drops the rest of the list). The ending line ends the list with its
// errors left as they are: the command fails on any error counted.
void ReadSubcommands(ScaleParameters& p, WorkArea& WORK) {
  const auto take = [&](INT4 keyword) {
    if (TakeKeyword(p, keyword, WORK)) return SubcommandVerdict::kAccepted;
    return subc::LastChar() == '.' ? SubcommandVerdict::kStop : SubcommandVerdict::kRetype;
  };
  mReadSubcommands(kKeywords, kPatterns, kKeywordCount, take, WORK, SubcommandPreset::kKeptEnd, {.lines = kLineLimit});
}

// What GSCALEPARSE hands to GSCALEEXEC.
struct ScaleOptions : CommandOptions {
  ScaleParameters parameters;
};

}  // namespace

bool GSCALEAUTO(ScaleParameters& p, ScaleResult& out) {
  ScaleInputs& in = p.inputs;
  if (p.logarithmic == 1 && std::log10(in.dmax) - std::log10(in.dmin) >= 0.5) {
    LogScale log;
    INT4 minorCount = 0;  // the command draws no minor ticks
    if (!GLOGSCALE(0, 0, in.dmin, in.dmax, log, minorCount)) return false;
    if (log.e1 < log.smin) ++log.e1;
    if (log.e2 > log.smax) --log.e2;
    out.ticks = log.e2 - log.e1 + 1;
    out.smin = std::pow(10.0, log.smin);
    out.smax = std::pow(10.0, log.smax);
    out.tmin = gscale::Pow10(log.e1);
    out.tmax = gscale::Pow10(log.e2);
    out.step = kMissingValue;
    return true;
  }
  if (p.logarithmic == 1) in.mnls = in.mxls = in.mnus = in.mxus = 0.0;
  out = GSCALE(in);
  return true;
}

bool GNICESCALE(double dmin, double dmax, INT4 logarithmic, ScaleResult& out) {
  ScaleParameters p;
  p.inputs.dmin = dmin;
  p.inputs.dmax = dmax;
  p.logarithmic = logarithmic;
  return GSCALEAUTO(p, out);
}

void GSTOREK(INT4 k, double value) {
  if (k > 0) mFSetConstValue(k, value);
}

bool GREADFRAC(double& target, WorkArea& WORK) {
  const double v = ARGREAL(1, WORK);
  if (Failed()) return false;
  if (v >= 1.0) {
    mPutError("Specify a value strictly less than 1.");
    return false;
  }
  target = v;
  return true;
}

std::unique_ptr<CommandOptions> GSCALEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<ScaleOptions>();
  ScaleInputs& in = options->parameters.inputs;
  mParsedCommand().SkipExecution = 0;
  const INT4 n = mArgCount();
  // Both ends of the data range are needed.
  if (n < 2) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
  } else if (n > 2) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  } else {
    in.dmin = ARGREAL(1, WORK);
    in.dmax = ARGREAL(2, WORK);
  }
  if (!Failed() && in.dmax < in.dmin) mPutError("Specify a minimum <= the maximum.");
  if (subc::LastChar() == ';' && !Failed()) ReadSubcommands(options->parameters, WORK);
  if (Failed() || mParsedCommand().SkipExecution == 1) return nullptr;
  return options;
}

void GSCALEEXEC(WorkArea&, CommandOptions& options) {
  ScaleParameters& p = mOptionsOf<ScaleOptions>(options).parameters;
  const ScaleInputs& in = p.inputs;
  if (in.nmax < in.nmin || in.mnus > in.mnls || in.mxus < in.mxls) return REPERR(msg::kImpossible, sev::kSevere);
  if (p.logarithmic == 1 && !(in.dmin > 0.0)) return REPERR(msg::kValueOutOfBounds, sev::kSevere);
  ScaleResult r;
  if (!GSCALEAUTO(p, r)) return;
  const double values[6] = {static_cast<double>(r.ticks), r.smin, r.smax, r.tmin, r.tmax, r.step};
  for (INT4 i = 0; i < 6; ++i) GSTOREK(p.results[i], values[i]);
}
