// What the argument checks of the definition-driven commands ask of the file
// commands and the data editor, which lie above the interpreter: whether a file can
// be found or created, and whether a text is a valid variable name. The shell
// installs the file commands' answers at start-up (mInstallFileLayerServices); the
// default object answers in a program without them, as described below.
#pragma once
#include "qvxtypes.h"

class CDLNeighbours {
 public:
  virtual ~CDLNeighbours() = default;
  // mFindFileOnPath: 1 when the file of the name in buffer (at most 123 characters
  // and a zero byte) is in the current folder, a folder of the PATH or the program
  // folder, in that order; the buffer then holds the full path (at most 123
  // characters, else the file counts as not found).
  virtual MBOOL findFileOnPath(char* buffer);
  // mCanCreateStorageIn: 1 when a file can be created in the name's folder: a trial
  // file is created there and deleted ("already exists" counts as yes).
  virtual MBOOL canCreateStorageIn(const char* fileName);
  // mIsValidVariableNameQuiet (worksheet/VariableNames.h): at most 31 characters,
  // none below a blank, no "#" and no "'", not beginning with "*"; an empty text
  // counts as valid.
  virtual MBOOL isValidVariableNameQuiet(const char* text);
};
CDLNeighbours& mCDLNeighbours();
void mSetCDLNeighbours(CDLNeighbours* neighbours);  // nullptr restores the default
