// RSRegress responses = model: the response-surface regression. Reads the model
// (SurfaceModel.h) and the subcommands Blocks, Brief, Fits, Residuals and
// Coefficients, checks the columns and rows, fits every response (SurfaceFit.h),
// prints per response the coefficient table, the S line and the analysis of
// variance by term group, and stores what the subcommands asked for.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/DoeRegressionServices.h"
#include "doe/compute/FactorialSessionText.h"
#include "doe/compute/SurfaceFit.h"
#include "doe/compute/SurfaceModel.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandProtocol.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;
constexpr INT4 kMaxModelColumns = 128;
constexpr INT4 kSubcommandLineLimit = 5000;
constexpr INT4 kHelpTopic = 43;

// BLOC one column, text allowed; BRIE one whole number >= 0; FITS, RESI and COEF
// one column per response.
constexpr char kKeywords[] = "BLOCBRIEFITSRESICOEF";
constexpr INT4 kPatterns[] = {11120, 1115, 1920, 1920, 1920};
constexpr INT4 kKeywordCount = 5;
enum Keyword : INT4 { kBloc = 4, kBrie, kFits, kResi, kCoef };

struct RsreOptions : CommandOptions {
  std::vector<INT4> responses;
  SurfaceTerms model;
  INT4 blockColumn = 0;
  INT4 brief = 2;
  std::vector<INT4> fits, residuals, coefficients;  // storage, one column per response
};

bool Missing(double v) { return v == kMissingValue; }
size_t U(INT4 i) { return static_cast<size_t>(i); }
void Put(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.c_str()); }
void ErrorLine(const std::string& text) { OUTERROR(static_cast<INT4>(text.size()), text.c_str()); }

// An error of the model reader: its error line (a second line follows as it is),
// or its catalogue message.
void Report(const SurfaceModelError& e) {
  if (e.message != 0) {
    REPERR(e.message, kSevere);
    return;
  }
  const size_t cut = e.text.find('\n');
  ErrorLine(e.text.substr(0, cut));
  if (cut != std::string::npos) {
    Put(e.text.substr(cut + 1));
    OUTFLUSH();
  }
}

SurfaceNames WorksheetNames(SessionFactorialText& session) {
  SurfaceNames names;
  names.column = [&session](const std::string& name) {
    INT4 number = 0;
    return session.FindName(name, number) == VT_COL ? number : 0;
  };
  names.constant = [&session](INT4 k, double& value) {
    value = session.ConstantValue(k);
    return value != kSystemConstants.UNSET;
  };
  names.isText = [&session](INT4 column) { return session.IsTextColumn(column); };
  return names;
}

// The command line and its continuation lines, then the responses and the model.
bool ReadModel(RsreOptions& s, WorkArea& WORK) {
  SessionFactorialText session(WORK);
  const SurfaceNames names = WorksheetNames(session);
  std::vector<SurfaceToken> tokens;
  SurfaceModelError e;
  bool skipped = false;
  std::string line = mFactorialInputLine();
  for (;;) {
    const SurfaceLineEnd end = RSTOKENS(line, names, skipped, tokens, e);
    if (end == SurfaceLineEnd::kError) break;
    if (end == SurfaceLineEnd::kEnd) {
      e = mSurfaceTokenCount(tokens);
      break;
    }
    const auto next = session.NextLine(true);
    if (!next) break;
    line = *next;
  }
  if (!e.Failed()) e = RSRESPL(tokens, names, s.responses);
  if (!e.Failed()) e = RSMODCHK(tokens);
  if (!e.Failed()) e = RSTERMS(tokens, names, s.model);
  if (e.Failed()) Report(e);
  return !e.Failed() && !Failed();
}

// A refused subcommand's error line; from an exec file or macro the rest of the
// subcommands are skipped, which a second line says.
bool Refuse(const char* text) {
  ErrorLine(text);
  if (!subc::FromKeyboard()) {
    Put("        * Remaining subcommands ignored");
    OUTFLUSH();
  }
  return false;
}

// A storage list: one column per response, else the line is refused.
bool PerResponse(const RsreOptions& s, std::vector<INT4>& target) {
  const ParsedCommand& pc = mParsedCommand();
  if (pc.ArgCount != static_cast<INT4>(s.responses.size())) return Refuse("Wrong number of columns");
  target.assign(pc.ArgRef, pc.ArgRef + pc.ArgCount);
  return true;
}

// One subcommand taken; false when it is refused.
bool Apply(RsreOptions& s, INT4 keyword, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  switch (keyword) {
    case kBloc: s.blockColumn = pc.ArgRef[0]; return true;
    case kBrie: {
      const INT4 level = ARGINT(1, WORK);
      if (level > 3) return Refuse("BRIEF accepts only integers 0, 1, 2 and 3");
      s.brief = level;
      if (level == 0) mParsedCommand().TitleNumber = 0;
      return true;
    }
    case kFits: return PerResponse(s, s.fits);
    case kResi: return PerResponse(s, s.residuals);
    case kCoef: return PerResponse(s, s.coefficients);
    default: return true;
  }
}

// The fits and residuals of response m over all n rows (missing in an incomplete
// row), and its coefficients, in the columns the subcommands named.
void Store(const RsreOptions& s, const DoeRows& rows, const SurfaceFitData& d, const SurfaceFit& fit, size_t m,
           WorkArea& WORK) {
  std::vector<double> fits(U(rows.N), kMissingValue), residuals = fits, x;
  size_t u = 0;
  for (INT4 i = 0; i < rows.N; ++i) {
    if (Missing(rows.usable[U(i)])) continue;
    RSXROW(false, d, fit, u, x);
    double f = 0.0;
    for (size_t c = 0; c < x.size(); ++c) f += fit.coef[m][c] * x[c];
    fits[U(i)] = f;
    residuals[U(i)] = d.responses[m][u] - f;
    ++u;
  }
  if (!s.fits.empty()) DOESTCOL(fits, s.fits[m], WORK);
  if (!s.residuals.empty()) DOESTCOL(residuals, s.residuals[m], WORK);
  if (!s.coefficients.empty()) DOESTCOL(fit.coef[m], s.coefficients[m], WORK);
}

// The subcommand lines; false when the command is not to be carried out.
bool ReadSubcommands(RsreOptions& s, WorkArea& WORK) {
  for (INT4 pass = 0; pass < kSubcommandLineLimit; ++pass) {
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRD4(kKeywords, kPatterns, kKeywordCount, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) return false;
    const bool ok = errorFlag == 0 && (result < kBloc || Apply(s, result, WORK)) && !Failed();
    if (!ok) {
      if (subc::FromKeyboard()) {
        RESERR();
        continue;
      }
      if (endFlag == 0) mSkipSubcmnds();
      ErrorLine("Completion of computation is impossible");
      RESERR();
      return false;
    }
    if (result == 2) CMDHELP(kHelpTopic);
    if (endFlag != 0) return true;
  }
  return true;
}

// The fit's data: the complete rows of the factors and responses, factor
// positions in the terms, and the rows' blocks.
SurfaceFitData FitData(const RsreOptions& s, const DoeRows& rows, INT4 B, const std::vector<INT4>& level) {
  SurfaceFitData d;
  d.B = B;
  const auto take = [&rows](INT4 column) {
    const double* v = mGetRCValuePtr(VT_COL, column);
    std::vector<double> out;
    for (INT4 i = 0; i < rows.N; ++i)
      if (!Missing(rows.usable[U(i)])) out.push_back(v[i]);
    return out;
  };
  for (INT4 f : s.model.factors) d.factors.push_back(take(f));
  for (INT4 y : s.responses) d.responses.push_back(take(y));
  for (INT4 i = 0; i < rows.N; ++i)
    if (B > 0 && !Missing(rows.usable[U(i)])) d.block.push_back(level[U(i)]);
  const auto position = [&s](INT4 column) -> INT4 {
    if (column == 0) return 0;
    const auto it = std::find(s.model.factors.begin(), s.model.factors.end(), column);
    return static_cast<INT4>(it - s.model.factors.begin()) + 1;
  };
  for (size_t t = 0; t < s.model.first.size(); ++t) {
    d.first.push_back(position(s.model.first[t]));
    d.second.push_back(position(s.model.second[t]));
  }
  return d;
}

// Pure error from the distinct design points (factor values and block).
void PureError(const SurfaceFitData& d, const SurfaceFit& fit, INT4& df, std::vector<double>& ss) {
  std::vector<DoePoint> points;
  const size_t u = d.responses.front().size();
  for (size_t i = 0; i < u; ++i) {
    std::vector<double> key, y;
    for (const auto& f : d.factors) key.push_back(f[i]);
    if (d.B > 0) key.push_back(d.block[i]);
    for (size_t m = 0; m < d.responses.size(); ++m)
      y.push_back((d.responses[m][i] - fit.responseMean[m]) / fit.responseScale[m]);
    DOEPOINT(key, y, points);
  }
  DOEPURE(static_cast<INT4>(u), points, static_cast<INT4>(d.responses.size()), df, ss);
}

// The Term column's width: the longest factor label, doubled and joined by "*"
// when the model has squares or interactions; one more when above 8, else 9.
INT4 TermWidth(const RsreOptions& s, WorkArea& WORK) {
  INT4 L = 0;
  for (INT4 f : s.model.factors) L = std::max(L, static_cast<INT4>(DOELABEL(f, WORK).size()));
  const bool crosses = std::any_of(s.model.second.begin(), s.model.second.end(), [](INT4 c) { return c != 0; });
  if (crosses) L = 2 * L + 1;
  return L > 8 ? L + 1 : 9;
}

std::string ColumnLabel(const RsreOptions& s, const SurfaceFitData& d, INT4 c, WorkArea& WORK) {
  if (c == 1) return "Constant";
  if (c <= d.B) {
    if (d.B == 2) return "Block";
    char text[16];
    std::snprintf(text, sizeof text, "Block%*d", c <= 10 ? 2 : 3, c - 1);
    return text;
  }
  const size_t t = U(c - std::max(1, d.B) - 1);
  std::string label = DOELABEL(s.model.first[t], WORK);
  if (s.model.second[t] != 0) {
    label += '*';
    label += DOELABEL(s.model.second[t], WORK);
  }
  return label;
}

void Coefficients(const RsreOptions& s, const SurfaceFitData& d, const SurfaceFit& fit, size_t m, WorkArea& WORK) {
  const INT4 dfe = fit.residualDf;
  OUTPAGE(fit.p + 4);
  OUTLINE();
  Put("Estimated Regression Coefficients for ");
  const std::string response = DOELABEL(s.responses[m], WORK);
  Put(response);
  OUTSKIP(8 - static_cast<INT4>(response.size()));
  OUTLINE();
  OUTLINE();
  const INT4 w = TermWidth(s, WORK);
  Put("Term");
  OUTTAB(w + 1);
  Put(dfe > 0 ? "        Coef       StDev          T      P" : "        Coef    ");
  OUTLINE();
  const std::vector<double>& coef = fit.coef[m];
  const std::vector<double>& se = fit.se[m];
  const INT4 dCoef = RSDECIM(coef), dSe = RSDECIM(se);
  for (INT4 c = 1; c <= fit.p; ++c) {
    Put(ColumnLabel(s, d, c, WORK));
    OUTTAB(w + 1);
    OUTSKIP(1);
    OUTREAL(coef[U(c - 1)], 11, dCoef);
    if (dfe > 0) {
      const double e = se[U(c - 1)];
      OUTSKIP(1);
      OUTREAL(e, 11, dSe);
      const double t = e > 0.0 ? coef[U(c - 1)] / e : kMissingValue;
      OUTSKIP(1);
      OUTREAL(t, 10, 3);
      OUTSKIP(1);
      OUTREAL(e > 0.0 ? UPTAIL2(1, dfe, t * t) : kMissingValue, 6, 3);
    }
    OUTLINE();
  }
  OUTLINE();
}

// The analysis-of-variance rows of response m for the shared printer.
DoeAnova AnovaRows(const RsreOptions& s, const SurfaceFitData& d, const SurfaceAnova& a, size_t m) {
  DoeAnova rows;
  if (d.B > 0) rows.groups.push_back(kDoeBlocks);
  rows.groups.push_back(kDoeLinear);
  bool squares = false, interactions = false;
  for (size_t t = 0; t < s.model.first.size(); ++t) {
    squares = squares || s.model.first[t] == s.model.second[t];
    interactions = interactions || (s.model.second[t] != 0 && s.model.first[t] != s.model.second[t]);
  }
  if (squares) rows.groups.push_back(kDoeSquare);
  if (interactions) rows.groups.push_back(kDoeInteraction);
  rows.df = a.df;
  rows.seq = a.seq[m];
  rows.adj = a.adj[m];
  for (size_t g = 0; g < rows.df.size(); ++g)
    rows.ms.push_back(rows.df[g] > 0 ? rows.adj[g] / rows.df[g] : kMissingValue);
  return rows;
}

}  // namespace

std::unique_ptr<CommandOptions> RSREPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RsreOptions>();
  RsreOptions& s = *options;
  s.brief = mOutputLine().BriefLevel;
  if (!ReadModel(s, WORK)) return nullptr;
  if (subc::LastChar() == ';' && !ReadSubcommands(s, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void RSREEXEC(WorkArea& WORK, CommandOptions& options) {
  RsreOptions& s = mOptionsOf<RsreOptions>(options);
  if (Failed()) return;
  DoeRows rows;
  if (!DOECHECK(1, s.model.factors, s.responses, s.blockColumn, rows, WORK)) return;
  INT4 B = 0;
  std::vector<INT4> level;
  if (s.blockColumn != 0 && !DOEBLOCK(s.blockColumn, rows, B, level, WORK)) return;
  SHOWSESS();
  const SurfaceFitData d = FitData(s, rows, B, level);
  if (mSurfaceModelColumns(d) > kMaxModelColumns) {
    ErrorLine("More than 128 terms");
    return;
  }
  SurfaceFit fit;
  if (!mFitSurface(d, fit)) return;
  INT4 pureDf = 0;
  std::vector<double> pureSS;
  PureError(d, fit, pureDf, pureSS);
  const SurfaceAnova a = RSANOVSS(d, fit, pureDf, pureSS);
  PUTTITLE();
  const size_t K = U(a.K);
  for (size_t m = 0; m < s.responses.size(); ++m) {
    Store(s, rows, d, fit, m, WORK);
    if (s.brief <= 0) continue;
    Coefficients(s, d, fit, m, WORK);
    double S = 0.0, rsq = 0.0, rsqAdj = 0.0;
    DOERSQ(a.df[K], a.df[K + 3], a.seq[m][K], a.seq[m][K + 3], S, rsq, rsqAdj);
    DOESLINE(S, rsq, rsqAdj);
    DOEANOVA(2, s.responses[m], AnovaRows(s, d, a, m), WORK);
  }
}
