// FFactorial's reading: the command line's responses and model, then the
// subcommands, into the options the execution routine reads (see
// FactorialAnalysis.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/DoeScratchColumns.h"
#include "doe/compute/FactorialAnalysis.h"
#include "doe/compute/FactorialSessionText.h"
#include "doe/compute/TwoLevelLevels.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// The most columns one storage subcommand may name; OnOwnKey passes it to the reader as the limit
// of the list.
constexpr INT4 kMostStorage = 25;
constexpr INT4 kMostCovariates = 50;
// Bound on the absolute value of a numeric level in ReadLevels.
constexpr double kLargestLevel = 1.001E+18;
// The float 0.1 widened to double, so it is slightly more than the double 0.1 (about
// 0.1000000015). Code that compares an alpha with the default has to use this constant, not the
// literal 0.1.
constexpr double kDefaultAlpha = static_cast<double>(0.1f);

// Four characters per keyword with no separators; a shorter one is padded with blanks, as HI is.
// Position ties the tables together: the n-th keyword here, kPatterns[n - 1] and the Key
// enumerator with value n describe the same subcommand, so a new one goes in at the same place in
// all three.
constexpr char kKeywords[] =
    "BLOCCOVAALIAEFFECOEFFITSRESISRESHI  TRESCOOKDFITXMATMEANTOLEEPLOCUBEGEFFGPARGHISGNORGFITGORDGVARRTYPINUNLEVE"
    "CTPTBRIEFITCSMEASSTD";
constexpr INT4 kKeyCount = 32;
// Catches a lost padding blank or a keyword added without raising kKeyCount, but not two entries
// in the wrong order.
static_assert(sizeof kKeywords - 1 == 4 * kKeyCount);
// Marks the subcommands whose text the FactorialText reader takes from the line itself; the
// handler in ReadSubcommands sends these to OwnKeyLine and the others to OnParsedKey.
constexpr INT4 kOwn = -1;
constexpr INT4 kPatterns[kKeyCount] = {kOwn, kOwn, 116,  kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn, kOwn,
                                       kOwn, 1130, kOwn, 1213, 0,    kOwn, 113,  113,  0,    0,    0,
                                       120,  1920, 1110, 1118, 11950, 1120, 1115, 0,   kOwn, kOwn};
// Numbering starts at 1, which is why the pattern table is indexed with key - 1.
enum Key : INT4 {
  kBloc = 1, kCova, kAlia, kEffe, kCoef, kFits, kResi, kSres, kHi, kTres, kCook, kDfit, kXmat, kMean, kTole,
  kEplo, kCube, kGeff, kGpar, kGhis, kGnor, kGfit, kGord, kGvar, kRtyp, kInun, kLeve, kCtpt, kBrie, kFitc,
  kSmea, kSstd
};

// The keyword length by which an own subcommand's keyword is skipped.
INT4 KeywordLength(INT4 key) {
  switch (key) {
    case kBloc: case kMean: return 6;
    case kCova: case kSres: case kTres: return 11;
    case kEffe: case kSmea: return 7;
    case kCoef: return 13;
    case kResi: return 10;
    case kHi: return 3;
    case kSstd: return 14;
    default: return 5;  // FITS, COOK, DFIT, CUBE
  }
}

// The storage list of an own subcommand, null for the others.
std::vector<INT4>* StorageList(FfacOptions& s, INT4 key) {
  switch (key) {
    case kEffe: return &s.IEFFE;
    case kCoef: return &s.ICOEF;
    case kFits: return &s.IFITS;
    case kResi: return &s.IRESI;
    case kSres: return &s.ISRES;
    case kTres: return &s.ITRES;
    case kCook: return &s.ICOOK;
    case kDfit: return &s.IDFIT;
    case kSmea: return &s.ISMEAN;
    case kSstd: return &s.ISSTD;
    default: return nullptr;
  }
}

// STORCOLS: a column list of one subcommand line; `check`: one column per response.
bool STORCOLS(FfacOptions& s, FactorialText& reader, bool check, INT4 listMode, INT4 most, INT4 key,
              std::vector<INT4>& list) {
  // Read into a local list first, so a refused line leaves the caller's list as it was. A good
  // line replaces the list rather than adding to it, so a repeated subcommand overrides the
  // earlier one.
  std::vector<INT4> read;
  if (!reader.TERMLINE(mCurrentInputLine(), KeywordLength(key)) || !reader.COLLIST(listMode, most, FactorialText::kStorage, read))
    return false;
  // With two responses, for example, a list of three columns is refused.
  if (check && read.size() != s.model.responses.size()) {
    reader.Fail("Wrong number of columns specified.");
    return false;
  }
  list = std::move(read);
  return true;
}

// A residual graph: temporary residual columns when the residuals of the current
// kind are not stored, and temporary fits for GFIT.
bool ResidualGraph(FfacOptions& s, INT4 key, WorkArea& WORK) {
  // One scratch column per response, taken by the first residual graph and shared by the later
  // ones through TMPRESI. They wait in a list of their own because a later RTYP or storage
  // subcommand can still change which residuals are stored; SettleTemporaryResiduals decides at
  // the end.
  if (s.ResidualsOfType().empty() && !s.TMPRESI) {
    if (!mTakeScratchColumns(s.model.responses.size(), s.temporaryResiduals, WORK)) return false;
    s.TMPRESI = true;
  }
  // Unlike the residuals, temporary fits go straight into IFITS, and TMPFITS is the only sign that
  // those columns are scratch. A second GFIT finds IFITS filled and takes no more.
  if (key == kGfit && s.IFITS.empty()) {
    if (!mTakeScratchColumns(s.model.responses.size(), s.IFITS, WORK)) return false;
    s.TMPFITS = true;
  }
  return true;
}

// Row counts are compared with the first response only; a mismatch is reported here, so callers
// just return false.
bool SameLengthAsResponse(const FfacOptions& s, INT4 column) {
  if (mFGetRCRowCt(VT_COL, column, 0) == mFGetRCRowCt(VT_COL, s.model.responses[0], 0)) return true;
  REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
  return false;
}

// Arguments come in pairs, low then high, one pair per factor: three factors need six arguments,
// and arguments 3 and 4 belong to the second factor.
bool ReadLevels(FfacOptions& s, WorkArea& WORK) {
  LevelTable read;
  // Each refusal also drops the levels of an earlier LEVELS line, so s.levels is either complete
  // or empty.
  const auto fail = [&s](const char* text) {
    s.levels.clear();
    mPutError(text);
    return false;
  };
  if (mArgCount() != 2 * static_cast<INT4>(s.model.factors.size())) return fail("Wrong number of LEVELS.");
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 kind = mArgKind(i);
    if (kind == VT_COL || kind == VT_MAT) return fail("Constant is expected.");
    DesignLevel level = mLevelArgument(i, WORK);
    // A text level carries the missing value as its number. For numeric levels the test below is
    // written negated so that a NaN, which fails every comparison, is refused as well.
    if (level.isText) level.value = kMissingValue;
    else if (!(std::fabs(level.value) <= kLargestLevel)) return fail("Too small or too big level value.");
    // An even argument is the high level, and the low level of the same factor is still the last
    // element because this one has not been added yet.
    if (i % 2 == 0) {
      const DesignLevel& low = read.back();
      if (low.isText != level.isText) return fail("Both levels must be of same type.");
      if (!level.isText && low.value == level.value) return fail("Equal high and low LEVEL values.");
    }
    read.push_back(std::move(level));
  }
  s.levels = std::move(read);
  return true;
}

// The interpreter-read subcommands; false after an error.
bool OnParsedKey(FfacOptions& s, INT4 key, bool& stop, WorkArea& WORK) {
  switch (key) {
    // ALIAS without an argument is recorded as -1, which sets it apart from an order that was
    // given.
    case kAlia: s.ALIASORD = mArgCount() == 0 ? -1 : ARGINT(1, WORK); return true;
    case kXmat: s.XMATNUM = mArgRef(1); return true;
    case kTole:
      // Both tolerances are rounded to float precision before being kept as double; the second is
      // changed only when two arguments are given.
      s.TOLER1 = static_cast<double>(static_cast<float>(ARGREAL(1, WORK)));
      if (mArgCount() == 2) s.TOLER2 = static_cast<double>(static_cast<float>(ARGREAL(2, WORK)));
      return true;
    case kEplo: s.EPLOTREQ = true; return true;
    case kGeff:
    case kGpar: {
      // Alpha may be given as a fraction or as a percentage: 0.05 stays 0.05, 5 becomes 0.05, and
      // exactly 1 is left as 1. Values from 100 up are refused before the scaling.
      double alpha = mArgCount() == 0 ? kDefaultAlpha : ARGREAL(1, WORK);
      if (alpha >= 100) {
        mPutText("* ERROR * The Alpha value ");
        mPutText("must be less than 100.");
        OUTFLUSH();
        REPERR(msg::kUnnumbered, sev::kSevere);
        // Tells the handler to end the command even at a terminal, where other errors let the user
        // retype the line.
        stop = true;
        return false;
      }
      if (alpha > 1) alpha *= 0.01;
      (key == kGeff ? s.GEFFECTS : s.GPARETO) = true;
      (key == kGeff ? s.GEFFALPHA : s.GPARALPHA) = alpha;
      return true;
    }
    case kGhis: s.GHIST = true; return ResidualGraph(s, key, WORK);
    case kGnor: s.GNORM = true; return ResidualGraph(s, key, WORK);
    case kGfit: s.GFITS = true; return ResidualGraph(s, key, WORK);
    case kGord:
      if (!ResidualGraph(s, key, WORK)) return false;
      if (mArgCount() == 1) {
        if (!SameLengthAsResponse(s, mArgRef(1))) return false;
        s.GORDCOL = mArgRef(1);
      }
      s.GORDER = true;
      return true;
    case kGvar: {
      if (!ResidualGraph(s, key, WORK)) return false;
      // All columns are checked before any is stored, so a refused GVAR changes neither IGVAR nor
      // GVARS.
      std::vector<INT4> columns = mArgRefs();
      for (const INT4 c : columns)
        if (!SameLengthAsResponse(s, c)) return false;
      s.IGVAR = std::move(columns);
      s.GVARS = true;
      return true;
    }
    case kRtyp: {
      const double v = ARGREAL(1, WORK);
      // Compared as a double before the conversion, so 1.5 is refused rather than cut to 1. A
      // refused value puts the kind back to 1.
      if (v == 1 || v == 2 || v == 3) {
        s.RTYPE = static_cast<INT4>(v);
        return true;
      }
      s.RTYPE = 1;
      REPERK(msg::kResidualKind, sev::kSevere);
      return false;
    }
    case kLeve: return ReadLevels(s, WORK);
    case kCtpt: s.CTPTCOL = mArgRef(1); return true;
    case kBrie: {
      const INT4 level = ARGINT(1, WORK);
      // Values above 3 count as 3; a level of 0 also clears the command's title number.
      s.BRIEF = std::min<INT4>(level, 3);
      if (s.BRIEF == 0) mParsedCommand().TitleNumber = 0;
      return !Failed();
    }
    case kFitc: s.FITC = true; return true;
    default: return true;
  }
}

// INUN reads its own argument so that a refused one gets its own message.
bool ReadInunit(FfacOptions& s, WorkArea& WORK) {
  // Starts at a value that the range test refuses, so a missing, non-value or text argument ends
  // in the same message as a wrong number.
  double v = -1;
  if (mArgCount() == 1 && mArgIsValue(1) && ISTXARG(1, WORK) != 1)
    v = ARGREAL(1, WORK);
  if (!Failed() && (v == 0 || v == 1)) {
    s.INUNIT = static_cast<INT4>(v);
    return true;
  }
  s.INUNIT = -1;
  mPutText("* ERROR * Argument on INUNIT must be 0 or 1.");
  OUTFLUSH();
  mPutText("          (0 for coded data and 1 for uncoded data).");
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
  return false;
}

// The subcommands whose text the reader reads itself; false after an error.
bool OnOwnKey(FfacOptions& s, FactorialText& reader, INT4 key) {
  switch (key) {
    case kBloc: {
      std::vector<INT4> one;
      if (!STORCOLS(s, reader, false, 0, 1, key, one)) return false;
      // An empty list keeps the block column already set, which may come from the model column.
      s.BLKCOL = one.empty() ? s.BLKCOL : one[0];
      return true;
    }
    case kHi: {
      std::vector<INT4> one;
      if (!STORCOLS(s, reader, false, 0, 1, key, one)) return false;
      s.HICOL = one.empty() ? s.HICOL : one[0];
      return true;
    }
    case kCova: return STORCOLS(s, reader, false, 1, kMostCovariates, key, s.ICOVAR);
    case kMean:
    case kCube:
      return FFACTLIST(reader, mCurrentInputLine(), key == kMean ? 1 : 2, s.model, key == kMean ? s.MEANT : s.CUBET);
    case kFits: {
      // Temporary fits taken for GFIT give way to the user's columns once they are read.
      std::vector<INT4> read;
      if (!STORCOLS(s, reader, true, 0, kMostStorage, key, read)) return false;
      if (s.TMPFITS) mFreeScratchColumns(s.IFITS);
      s.TMPFITS = false;
      s.IFITS = std::move(read);
      return true;
    }
    case kSmea:
    case kSstd:
      // These two store results for the MEANS terms, so MEANS has to come earlier in the
      // subcommand list.
      if (s.MEANT.empty()) {
        reader.Fail("Means subcommand not issued, ignored.");
        return false;
      }
      [[fallthrough]];
    // The keys that reach this point all have an entry in StorageList. A new key marked kOwn needs
    // either its own case above or an entry there, since the null result would be dereferenced.
    default: return STORCOLS(s, reader, true, 0, kMostStorage, key, *StorageList(s, key));
  }
}

// A subcommand whose text the reader reads itself, and the line's ending.
SubcommandVerdict OwnKeyLine(FfacOptions& s, FactorialText& reader, INT4 key) {
  const bool ok = OnOwnKey(s, reader, key);
  // The ending decides how reading goes on: 1 closes the list, a negative value means no
  // terminator was found and gives only a note, and anything else continues with the next
  // subcommand.
  const INT4 ending = reader.EndCharacter();
  if (ending < 0 && !reader.Error()) mPutForcedLine("* NOTE  * Subcommand does not end in . or ;");
  if (reader.MarkersPending()) reader.TERMECHO();
  if (!ok || reader.Error()) {
    // At a terminal only this line is lost: the reader's error is cleared, since it is tested
    // again after the retyped line. Other input cannot be corrected, so the remaining subcommands
    // are dropped.
    if (mTypedAtTerminal()) {
      reader.ClearError();
      return SubcommandVerdict::kRetype;
    }
    mBypassRestOfList({}, ".", true);  // the rest of the list read and dropped
    return SubcommandVerdict::kStop;
  }
  return ending == 1 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
}

// The subcommand lines; false when the command is not to be carried out.
bool ReadSubcommands(FfacOptions& s, FactorialText& reader, WorkArea& WORK) {
  const auto handler = [&s, &reader, &WORK](INT4 key) {
    if (key == kInun) {
      // Also after the reader refused the line: a refused argument gets INUN's own
      // message too.
      if (!ReadInunit(s, WORK) && !mTypedAtTerminal()) return SubcommandVerdict::kStop;
      return Failed() ? SubcommandVerdict::kRetype : SubcommandVerdict::kAccepted;
    }
    if (kPatterns[key - 1] == kOwn) return OwnKeyLine(s, reader, key);
    bool stop = false;
    if (OnParsedKey(s, key, stop, WORK) && !Failed()) return SubcommandVerdict::kAccepted;
    if (!stop && mTypedAtTerminal()) return SubcommandVerdict::kRetype;
    mSkipSubcmnds();  // the rest of a list that goes on
    return SubcommandVerdict::kStop;
  };
  return mReadSubcommands(kKeywords, kPatterns, kKeyCount, handler, WORK, SubcommandPreset::kDesign, {},
                          {.keywordSeenOnError = kInun}) == SubcommandEnd::kDone;
}

// The last step, also after an error: the temporary residual columns become the
// residual storage of the current kind unless the user stores those residuals.
void SettleTemporaryResiduals(FfacOptions& s) {
  // The list is picked here, after all subcommands, so the last RTYP counts. If GHIST took scratch
  // columns and a later RESIDUALS line stores that kind, the scratch columns are given back.
  std::vector<INT4>& stored = s.ResidualsOfType();
  if (s.TMPRESI && !stored.empty()) {
    mFreeScratchColumns(s.temporaryResiduals);
    // Must be cleared along with the release; otherwise the destructor would free the user's own
    // columns through ResidualsOfType.
    s.TMPRESI = false;
  }
  // TMPRESI stays true here, which marks the moved columns as scratch for the destructor.
  if (stored.empty() && s.TMPRESI) stored = std::move(s.temporaryResiduals);
  s.temporaryResiduals.clear();
}

}  // namespace

// The options own their scratch columns until destroyed, so execution can use them and an
// abandoned parse gives them back. After settling, the temporary residuals sit in the list of the
// current kind, so RTYPE must not change from then on.
FfacOptions::~FfacOptions() {
  if (TMPFITS) mFreeScratchColumns(IFITS);
  if (TMPRESI) {
    mFreeScratchColumns(temporaryResiduals);
    mFreeScratchColumns(ResidualsOfType());
  }
}

// Reads the main line first, since the subcommands check their columns against its responses and
// factors. A null result means the command is not carried out; the options are then destroyed,
// which releases any scratch columns.
std::unique_ptr<CommandOptions> FFACPARSE(WorkArea& WORK) {
  auto options = std::make_unique<FfacOptions>();
  FfacOptions& s = *options;
  const INT4 level = mOutputLine().BriefLevel;
  s.BRIEF = std::clamp<INT4>(level, 0, 3);
  SessionFactorialText session(WORK);
  FactorialText reader(session);
  reader.Reset();
  if (!FFACMODEL(reader, mCurrentInputLine(), s.model)) return nullptr;
  // A model taken from a column can bring covariates and a block column with it. They are set
  // before the subcommands, so a later COVARIATES or BLOCKS line replaces them.
  if (s.model.modelColumn != 0) {
    if (!MODELCOL(reader, s.model, s.ICOVAR) || Failed()) return nullptr;
    s.BLKCOL = s.model.blockColumn;
  }
  reader.SetMainLine(false);
  bool read = true;
  // An ending of 0 means that subcommands follow the main line; with any other ending the defaults
  // stand.
  if (reader.EndCharacter() == 0) read = ReadSubcommands(s, reader, WORK);
  // Runs before the failure test so that the scratch columns are in a settled state whichever way
  // the function returns.
  SettleTemporaryResiduals(s);
  if (!read || Failed()) return nullptr;
  return options;
}
