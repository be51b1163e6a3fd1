// The control charts' and time series' state records (see qvxstate.h).
#pragma once
#include <array>
#include <span>

#include "qvxstate.h"

// The session's default K values of the eight tests for special causes, which
// DEFT sets and every chart command copies; RESTART restores the built-in ones.
struct DefaultTestK {
  std::array<double, 8> K = {3.0, 9.0, 6.0, 14.0, 2.0, 4.0, 15.0, 8.0};
};
DefaultTestK& mDefaultTestK();
// Makes these K values the session's block of doubles (interp/SessionStart.h),
// so that a project keeps them.
void mInstallDefaultTestKBlock();

std::span<const StateRecord> mQualityStateRecords();
