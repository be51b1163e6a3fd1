// The registry entries that the embedding server and the data-transfer object
// need: 26 keys of class data, written under the current user's classes and,
// when the program has the rights for it, under the machine-wide classes too.
#pragma once
#include <string>
#include <vector>

#include "qvxgraf.h"

struct RegistryRow {
  std::string key;    // below the classes root
  std::string value;  // the default value; none is set when empty
};
// The 26 rows for a program in `folder` (no trailing backslash); the server path
// is quoted.
std::vector<RegistryRow> mGraphRegistryRows(const std::string& folder);
// The running program's folder.
std::string mGraphProgramFolder();
// Creates each key and sets its value under the root's Software\Classes (the
// current user's when root is null); the first failure is tried once more. The
// last registry result.
INT4 mGraphWriteRegistryRows(const std::vector<RegistryRow>& rows, void* root = nullptr);
