// WorkVariable: the base of the worksheet variables (columns, stored constants,
// matrices). It carries the identity (VariableRef), the name (at most 31
// characters) and description, the display format and the data object, and a few
// flags. Every change first saves the variable's previous state into its
// worksheet's undo snapshot when undo is on.
#pragma once
#include "kernels/String.h"
#include "qvxtypes.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariableData.h"

struct IStream;  // the worksheet file's stream

#define MAX_LABEL_LENGTH 32  // a name has at most MAX_LABEL_LENGTH - 1 characters

// Flags of mBuildVariableLabel / mGetVariableLabel.
#define LABEL_ALLOW_EMPTY 2     // an unnamed variable gives an empty label
#define LABEL_FORCE_LETTER 4    // always the kind's letter and the number
#define LABEL_HIDE_MACRO_LOCAL 32  // accepted and ignored (see mBuildVariableLabel)

class WorkVariable {
 public:
  WorkVariable();
  virtual ~WorkVariable();
  WorkVariable(const WorkVariable&) = delete;
  WorkVariable& operator=(const WorkVariable&) = delete;

  // Asks the format and the data object when the cache is 0; caches a yes.
  virtual MBOOL mIsVariableModified();
  // Clears the format's and the data object's changed flags and the cache; returns 0.
  virtual MBOOL mClearModifiedFlags();
  // Writes / reads the variable to / from a worksheet stream through its record.
  virtual INT4 mWriteRecord(IStream* stream, void* context) = 0;
  virtual INT4 mReadRecord(IStream* stream, void* context) = 0;

  // Leading blanks removed, checked (the data editor shows why a name is refused),
  // stored. 1 when accepted (an empty text removes the name); 0 when refused, and
  // the variable keeps the name it had.
  MBOOL mSetVariableName(const char* text, MBOOL saveUndo);
  // The same without the legality check (files, the access layer).
  MBOOL mSetVariableNameUnchecked(const char* text, MBOOL saveUndo);
  // Stores a copy of the description; an empty text leaves none.
  MBOOL mSetVariableDescription(const char* text, MBOOL saveUndo);
  const char* mGetVariableName() const { return name; }                // null when unnamed
  const char* mGetVariableDescription() const { return description; }  // null when none
  // The label: the name, or the kind's letter and the number, laid out in width.
  INT4 mGetVariableLabel(INT4 width, char* buffer, UINT4 flags, UINT4 justification) const;
  INT4 mBuildVariableLabel(INT4 width, String& string, UINT4 flags, UINT4 justification) const;

  MBOOL mSetVariableModifiedFlag(MBOOL flag);
  MBOOL mSetVariableUpdateMark(MBOOL mark);
  void mSetVariableNameFlag(MBOOL flag) { nameFlag = flag; }
  MBOOL mIsVariableInUse() const;
  MBOOL mIsVariableValued() const;
  // A new variable with the same identity; saves with values first when asked.
  void mEraseVariable(MBOOL saveUndo);
  // Values, description and format attributes go; the name stays.
  void mClearVariable(MBOOL saveUndo);
  // Replaces the format by one of kind 1, 2 or 3, keeping the common attributes.
  MBOOL mSetVariableFormatKind(INT4 kind);
  MBOOL mIsVariableChanged();
  MBOOL mClearVariableModified();
  MBOOL mSetVariableModifiedCache(MBOOL flag);

  WorkFormat* mGetVariableFormat() const { return format; }

  VariableRef ref;
  WorkFormat* format;  // owned
  WorkVariableData cmVarData;
  MBOOL modifiedCache;
  MBOOL changedCache;
  MBOOL nameFlag;
  char* name;  // locked from hName; null when unnamed
  MHANDLE hName;
  char* description;  // locked from hDesc; null when none
  MHANDLE hDesc;
  MBOOL modified;
  MBOOL updateMark;
  MBOOL copied;

 protected:
  // Used by the kinds' constructors: sets the identity; a stored constant then holds
  // the unset marker at (1, 1).
  void mSetVariableIdentity(INT4 kind, INT4 number, MHWND handle);

 private:
  void mInitVariableFields();
  void mFreeName();
  void mFreeDescription();
  void mNewBaseFormat();
  void mStoreName(const char* text);
  void mSaveForUndo(MBOOL noValues) const;
  friend void mCopyVariable(WorkVariable* source, WorkVariable* target, MBOOL noValues);
  // Resets everything but the values (restoring a snapshot saved without values).
  void mResetAttributes();
};

// Copies source into target for undo or restore: the attributes once, then the data
// (values too unless noValues is 1). Nothing happens when they are the same object.
void mCopyVariable(WorkVariable* source, WorkVariable* target, MBOOL noValues);
