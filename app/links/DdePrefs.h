// The program-wide DDE preference record. Nothing loads it from storage: every field
// starts at 0 and both texts empty, so link names are always turned to upper case,
// links get priority 0 unless one is given, and nothing is ignored. Only the
// program's DDE server changes it.
#pragma once
#include "qvxtypes.h"

struct DDEPREFS {
  INT4 ExternalDataDDELinkOpt;       // 0 process external data updates, 1 ignore them
  INT4 ExternalRequestDDELinkOpt;    // 0 process external requests, 1 ignore them
  INT4 NotifyOfConnectReqWhenIgnoring;
  INT4 ActivateLinks;                // read by nothing
  INT4 MaxPriority;                  // read by nothing
  INT4 MaxWaitLoad;                  // read by nothing
  INT4 CircularRefCheckEnabled;
  INT4 CircularRefSensitivityLevel;  // update cycles that make a circular reference
  INT4 CircularRefTimeDeltaThreshold;  // milliseconds between cycles
  char MissingValueToClients[512];
  char MissingValueFromServers[512];
  INT4 DefPriority;
  INT4 IsLinkNameCaseChecked;        // nonzero: link names keep their case
  INT4 StripExcelTopicPath;
};

// The record (a state record: how the program starts, kept by RESTART).
DDEPREFS* mGetDdePrefs();
DDEPREFS& mDdePrefsState();
// 1 when the preferences process external requests (other programs may ask the
// program for data), 0 when they ignore them.
MBOOL mDDEProcessesRequests();
