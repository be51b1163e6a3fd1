// The ODBC session's state record (see qvxstate.h).
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mOdbcStateRecords();
