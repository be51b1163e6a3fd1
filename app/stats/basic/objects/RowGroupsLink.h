// How the proportion tests and the tally reach the groups of rows of the data
// commands (datacmd/Groups.h): the data commands lie above the basic statistics, so
// the program installs an object here at start-up that makes groups through them.
//
// The default object, for a program without the data commands, makes no groups
// (null); the commands then record message 49 ("Command not implemented in this
// version.").
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qvxtypes.h"

class WorkVariable;

// The rows of a list divided by the distinct values of one or more columns: every
// combination of one value of each column is a group, the first column most
// significant; numbers ascend, texts follow the column's value order.
class RowGroups {
 public:
  virtual ~RowGroups() = default;
  // False when no groups could be made.
  virtual bool build(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows) = 0;
  virtual INT4 groupCount() const = 0;
  virtual INT4 valueCount(INT4 column) const = 0;
  virtual INT4 groupRowCount(INT4 group) const = 0;
  // The group's value of the column: a number (the missing value for text) or a text.
  virtual double numericValue(INT4 column, INT4 group) const = 0;
  virtual std::string textValue(INT4 column, INT4 group) const = 0;
  // The value as its column displays it, fitted to width with the alignment
  // (FMT_LEFT or FMT_RIGHT).
  virtual std::string valueText(INT4 column, INT4 group, INT4 width, UINT4 alignment) = 0;
};

class RowGroupsLink {
 public:
  virtual ~RowGroupsLink() = default;
  virtual std::unique_ptr<RowGroups> make();
};
RowGroupsLink& mRowGroupsLink();
void mSetRowGroupsLink(RowGroupsLink* link);  // nullptr restores the default

// Groups of the rows by the columns through the installed link; null, with message
// 49 recorded, when none could be made.
std::unique_ptr<RowGroups> mGroupRows(const std::vector<WorkVariable*>& columns, std::span<const INT4> rows);
