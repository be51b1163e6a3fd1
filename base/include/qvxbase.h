// qvxbase: the base library of every Quorvex deliverable.
//
// Memory handles, blank-padded strings and the string pool, assertions and
// message boxes, library loading, cursors, checked string functions, character
// classes, number parsing, tokens and text layout, string tables, the preference
// store, containers (hash table, linked list, queue, stack, priority queue), bit
// fields and block compression. Every function here is exported from qvxbase.dll
// at a fixed ordinal (qvxbase.def) and under its name.
//
// Functions whose names end in "Internal" take the caller's source module name
// and line last; the macros at the end of this header fill them in. A module may
// define QVX_MODULE (a short name such as "WorkSpace") before including this
// header; otherwise the file name is used.
#pragma once
#include "qvxtypes.h"

// The library's .def file names every export and its ordinal; the objects carry no
// export directives of their own, so every linker numbers the exports the same.
#define QVXBASE_API extern "C"

// ---------------------------------------------------------------- memory handles
#define MEM_MAY_FAIL 4  // options word of mAlloc: return 0 at once instead of retrying

// Out-of-memory handler of a thread. Code 1: free memory and return nonzero to have
// the request tried again. Code 2: last notice before the process ends.
#define OOM_FREE_MEMORY 1
#define OOM_LAST_NOTICE 2
typedef INT4 (*OUTOFMEMORYPROC)(INT4 code, UINT4 category, size_t size);

QVXBASE_API MHANDLE mAlloc(UINT4 category, size_t size, UINT4 options);
QVXBASE_API MHANDLE mReAlloc(UINT4 category, size_t newSize, UINT4 options, MHANDLE hMemory);
QVXBASE_API void    mFreeInternal(MHANDLE hMemory, const char* module, UINT4 line);
QVXBASE_API void*   mLockInternal(MHANDLE hMemory, UINT4 ignored, const char* module, UINT4 line);
QVXBASE_API void    mUnlockInternal(MHANDLE hMemory, const char* module, UINT4 line);
QVXBASE_API size_t  mSizeInternal(MHANDLE hMemory);
QVXBASE_API INT4    mCopyMemInternal(void* pDst, const void* pSrc, size_t bytes, const char* module, UINT4 line);
QVXBASE_API INT4    mCopyHandleInternal(MHANDLE hDst, MHANDLE hSrc, size_t bytes, const char* module, UINT4 line);
QVXBASE_API INT4    mSetMemInternal(void* pDst, INT4 fill, size_t bytes, const char* module, UINT4 line);
QVXBASE_API MBOOL   mMemInit(OUTOFMEMORYPROC handler);
QVXBASE_API MBOOL   mMemClose(void);
QVXBASE_API void    mMemInitDefPool(void);
QVXBASE_API void*   mMemSubAllocPtr(INT4 lSize);
QVXBASE_API INT4    mMemSubFreePtr(void* pVoid, INT4 lSize);

// ------------------------------------------------- blank-padded strings, string pool
// Text without a terminator, padded with blanks to its length. Operations that read
// or write one take an explicit length right behind it and use that length.
struct FSTRING {
  char* ptText;
  INT4 lLength;
};

QVXBASE_API FSTRING mFStringAlloc(const char* ptString, INT4 length);
QVXBASE_API void    mFStringFree(FSTRING fs);
QVXBASE_API char*   mFStringGet(FSTRING fs, INT4 length, char* buffer, INT4 bufferSize, MBOOL strip);
QVXBASE_API char*   mFStringGetBytes(FSTRING fs, INT4 length, char* buffer, INT4 bytes);
QVXBASE_API MBOOL   mFStringSet(FSTRING fs, INT4 length, const char* ptString);
QVXBASE_API MBOOL   mFStringSetBytes(FSTRING fs, INT4 length, const void* source, INT4 bytes);
QVXBASE_API void*   mStringPoolAlloc(size_t bytes);
QVXBASE_API void    mStringPoolFree(void* ptString);

// ------------------------------------ assertions, message boxes, library loading
QVXBASE_API INT4    mAssert(const char* expr, const char* module, UINT4 line, MBOOL fatal, INT4 ignored);
QVXBASE_API INT4    mLIBAssert(const char* expr, const char* callerModule, UINT4 callerLine,
                               const char* libModule, UINT4 libLine);
QVXBASE_API INT4    mMessageBox(const char* text, const char* caption, UINT4 style);
// Styles mMessageBox takes and answers it gives (the platform's values), for code
// that does not include <windows.h>.
inline constexpr UINT4 kBoxYesNoCancel = 0x3;
inline constexpr INT4 kAnswerCancel = 2;
inline constexpr INT4 kAnswerNo = 7;
// The statistical side's yes/no box: every argument by reference.
QVXBASE_API void    MFORYESNOBOX(FSTRING question, const INT4* questionLength,
                                 FSTRING caption, const INT4* captionLength, INT4* answer);
QVXBASE_API INT4    mMessageBeep(UINT4 soundType);
QVXBASE_API MMODULE mLoadLibrary(const char* fileName, const char* explanation);
QVXBASE_API INT4    mGetWindowsVersion(UINT4* versionWord, char* versionName);
QVXBASE_API INT4    mGetUIVersion(void);
QVXBASE_API char*   mMakeTempName(char* buffer);
QVXBASE_API void    StripTrailingBackslash(char* path);

// Windows version codes of mGetWindowsVersion.
#define WINVER_WIN32S   0
#define WINVER_WIN3X    1
#define WINVER_WFW      2
#define WINVER_WIN95    4
#define WINVER_NT_WS    5
#define WINVER_NT_AS    6

// Where tests take over the platform: every modal prompt of the library
// (mMessageBox, both assertion boxes, the yes/no box, the cursor and library
// loading errors) goes through the prompt hook when one is set; the immediate
// process exit of a fatal assertion and of the memory retry protocol goes through
// the exit hook; the system allocation of mAlloc goes through the allocation hook.
// Each setter returns the previous hook; null restores the platform.
typedef INT4 (*QVXPROMPTHOOK)(MHWND owner, const char* text, const char* caption, UINT4 style);
typedef void (*QVXEXITHOOK)(INT4 exitCode);
typedef MHANDLE (*QVXSYSALLOCHOOK)(size_t size);
QVXBASE_API QVXPROMPTHOOK   qvxSetPromptHook(QVXPROMPTHOOK hook);
QVXBASE_API QVXEXITHOOK     qvxSetExitHook(QVXEXITHOOK hook);
QVXBASE_API QVXSYSALLOCHOOK qvxSetSysAllocHook(QVXSYSALLOCHOOK hook);

// ---------------------------------------------------- cursor stack, window centring
QVXBASE_API MHANDLE mCursorInit(MMODULE module);
QVXBASE_API MBOOL   mCursorPush(MHANDLE hCursorStack, UINT4 cursorId);
QVXBASE_API MBOOL   mCursorPop(MHANDLE hCursorStack);
QVXBASE_API MBOOL   mCursorSet(MHANDLE hCursorStack, UINT4 cursorId);
QVXBASE_API void    mCursorTerminate(MHANDLE hCursorStack);
QVXBASE_API INT4    mWinCenterWindow(MHWND hWnd, INT2 verticalOffset);

// ------------------------------------------------------------ checked string functions
QVXBASE_API char* mStrUpperInternal(char* ptString, const char* module, UINT4 line);
QVXBASE_API char* mStrLowerInternal(char* ptString, const char* module, UINT4 line);
QVXBASE_API INT4  mStrCompareInternal(const char* ptString1, const char* ptString2, const char* module, UINT4 line);
QVXBASE_API INT4  mStrCompareIgnoreInternal(const char* ptString1, const char* ptString2, const char* module, UINT4 line);
QVXBASE_API char* mStrCatInternal(char* ptBase, const char* ptAdd, const char* module, UINT4 line);
QVXBASE_API INT4  mStrLenInternal(const char* ptString, const char* module, UINT4 line);
QVXBASE_API char* mStrCopyInternal(char* ptDest, const char* ptSource, const char* module, UINT4 line);
QVXBASE_API INT4  mStrNCompareInternal(const char* ptString1, const char* ptString2, INT4 i4N, const char* module, UINT4 line);
QVXBASE_API INT4  mStrNCompareIgnoreInternal(const char* ptString1, const char* ptString2, INT4 i4N, const char* module, UINT4 line);
QVXBASE_API char* mStrNCatInternal(char* ptBase, const char* ptAdd, INT4 i4N, const char* module, UINT4 line);
QVXBASE_API char* mStrNCopyInternal(char* ptDest, const char* ptSource, INT4 i4N, const char* module, UINT4 line);

// ------------------------------------ character classes, variable letters, separators
QVXBASE_API INT4  mIsCharAlpha(char c);
QVXBASE_API INT4  mIsCharAlphaNumeric(char c);
QVXBASE_API INT4  mIsCharUpper(char c);
QVXBASE_API INT4  mIsCharLower(char c);
QVXBASE_API INT4  mIsCharDigit(char c);
QVXBASE_API INT4  mIsSpace(unsigned char c);
QVXBASE_API INT4  mIsGraph(unsigned char c);
QVXBASE_API INT4  mIsPrint(unsigned char c);
QVXBASE_API INT4  mIsCharColumnAbbr(char c);
QVXBASE_API INT4  mIsCharMatrixAbbr(char c);
QVXBASE_API INT4  mIsCharKonstantAbbr(char c);
QVXBASE_API char  mGetColumnAbbr(void);
QVXBASE_API char  mGetMatrixAbbr(void);
QVXBASE_API char  mGetKonstantAbbr(void);
QVXBASE_API char  mToUpper(char c);
QVXBASE_API char  mToLower(char c);
QVXBASE_API char* mStringToUpper(char* ptString);
QVXBASE_API char* mStringToLower(char* ptString);
QVXBASE_API char  mGetInputDecimal(void);
QVXBASE_API char  mGetInputListSeparator(void);
QVXBASE_API char  mSetInputDecimal(char c);
QVXBASE_API char  mSetInputListSeparator(char c);
QVXBASE_API char  mGetOutputDecimal(void);
QVXBASE_API char  mGetOutputListSeparator(void);
QVXBASE_API char  mSetOutputDecimal(char c);
QVXBASE_API char  mSetOutputListSeparator(char c);

// ------------------------------------------------------------------- number parsing
QVXBASE_API MBOOL mIsNumber(const char* ptString, double* pdValue, const char* ptMissing, MBOOL bCompare);
QVXBASE_API MBOOL mIsNumeric(const char* ptString);
QVXBASE_API MBOOL mStringToNum(char* ptString, INT4* pi4Value);
QVXBASE_API MBOOL mValidateNumberRange(const char* ptString, double dLow, double dHigh, const char* ptKeyword,
                                       double* pdFirst, double* pdSecond);

// ------------------------------------------------------ tokens, comments, text layout
// Flags of mFormatString.
#define FMT_LEFT   1
#define FMT_CENTER 2
#define FMT_RIGHT  4
#define FMT_UPPER  8
#define FMT_LOWER  16
#define FMT_FILL   32

QVXBASE_API INT4 mGetToken(const char* ptDelimiter, MBOOL bDelimitersInQuotes, MBOOL bStripQuotes,
                           MBOOL bLeftJustify, char* ptLine, MHANDLE* phToken);
QVXBASE_API INT4 mUncomment(const char* ptMarker, MBOOL bIgnoreQuotes, char* ptLine);
QVXBASE_API void mFormatString(char* ptString, INT4 width, UINT4 flags, MBOOL bKeep);
QVXBASE_API INT4 mStripLeadingBlanks(char* ptString);
QVXBASE_API INT4 mLeftJustify(char* ptString);
QVXBASE_API void mRightJustify(char* ptString);
QVXBASE_API INT4 mStripTrailingWhiteSpace(char* ptString);
QVXBASE_API INT4 mTrim(char* ptString);
QVXBASE_API INT4 mLastNonblank(const char* ptString);
QVXBASE_API INT4 mGetLastNonblank(const char* ptString);
QVXBASE_API INT4 mReplaceNonPrintableChars(char* ptString);

// --------------------------------------------------------- string tables, wide text
QVXBASE_API char*    mGetStringPointer(MMODULE module, UINT4 id);
QVXBASE_API MHANDLE  mGetStringHandle(MMODULE module, UINT4 id);
QVXBASE_API MBOOL    mGetString(MMODULE module, UINT4 id, char* buffer, UINT2 bufferSize);
QVXBASE_API char*    mWCharToChar(const wchar_t* wide, char* buffer, INT4 bufferBytes);
QVXBASE_API wchar_t* mCharToWChar(const char* text, wchar_t* wide, INT4 bufferBytes);
QVXBASE_API INT4     ConvertStringToW(const char* text, wchar_t* wide);
QVXBASE_API INT4     ConvertStringToA(const wchar_t* wide, char* buffer);

// ---------------------------------------------------------------- preference store
#define PREF_STRING 0
#define PREF_LONG   1
#define PREF_BOOL   2
#define PREF_DOUBLE 3

// Result codes of the preference functions.
#define PREF_OK          0
#define PREF_NO_MEMORY   1
#define PREF_NO_SECTION  2
#define PREF_NO_KEY      3
#define PREF_NO_SET      5
#define PREF_BAD_ARG     6

#pragma pack(push, 4)
// A typed value: a 32-bit type word followed by 256 bytes of value.
struct PREFDATA {
  INT4 type;
  union {
    char sz[256];  // PREF_STRING: terminated text of at most 255 characters
    INT4 l;        // PREF_LONG
    INT4 b;        // PREF_BOOL: nonzero = true
    double d;      // PREF_DOUBLE
  } value;
};
#pragma pack(pop)
static_assert(sizeof(PREFDATA) == 260, "PREFDATA is a 32-bit type word and 256 bytes of value");

QVXBASE_API MHANDLE mPREF_Initialize(MMODULE module, const char* fileName);
QVXBASE_API INT4    mPREF_Terminate(MHANDLE hPref);
QVXBASE_API INT4    mPREF_GetItemValue(MHANDLE hPref, UINT4 sectionId, UINT4 keyId, PREFDATA* pPrefData);
QVXBASE_API INT4    mPREF_SetItemValue(MHANDLE hPref, UINT4 sectionId, UINT4 keyId, const PREFDATA* pPrefData);
QVXBASE_API INT4    mPREF_StringToSpecifiedType(MHANDLE hPref, const char* ptString, PREFDATA* pPrefData);
QVXBASE_API INT4    mPREF_SpecifiedTypeToString(MHANDLE hPref, const PREFDATA* pPrefData, char* ptString, UINT2 size);

// -------------------------------------------------------------------- containers
// Callback of the containers: (item handle, caller's word); see each container.
typedef INT4 (*MITEMPROC)(MHANDLE hItem, MCALLERWORD word);

#define HASH_TABLE_HANDLE 10958  // tag at the start of every hash item (0x2ACE)

QVXBASE_API MHANDLE mHashMakeTable(INT2 i2Count, INT2 i2Size);
QVXBASE_API MHANDLE mHashInsert(MHANDLE hTable, const char* ptID, const void* data);
QVXBASE_API MHANDLE mHashLookup(MHANDLE hTable, const char* ptID, void* data);
QVXBASE_API MBOOL   mHashDelete(MHANDLE hTable, const char* ptID);
QVXBASE_API INT4    mHashDeleteTable(MHANDLE hTable, MITEMPROC proc);
QVXBASE_API INT4    mHashEnumItems(MHANDLE hTable, MITEMPROC proc, MCALLERWORD word);
QVXBASE_API void*   mHashLock(MHANDLE hTable, MHANDLE hItem);
QVXBASE_API INT4    mHashUnlock(MHANDLE hTable, MHANDLE hItem);
QVXBASE_API INT4    mHashGetDataOffset(void);
QVXBASE_API UINT2   mHashString(const char* ptID);
QVXBASE_API INT4    mHashGetInternalInfo(INT4* pInsertions, INT4* pCollisions);

QVXBASE_API MHANDLE mLListMake(INT2 i2SizeOfElement);
QVXBASE_API MHANDLE mLListAppendItem(MHANDLE hList, const char* ptID, const void* ptData);
QVXBASE_API INT4    mLListInterate(MHANDLE hList, MITEMPROC EnumProc, MCALLERWORD word);
QVXBASE_API INT4    mLListDestroy(MHANDLE hList, MITEMPROC proc, MCALLERWORD word);
QVXBASE_API void*   mLListLockItem(MHANDLE hItem);
QVXBASE_API INT4    mLListUnlockItem(MHANDLE hItem);
QVXBASE_API MBOOL   mLListDeleteItem(MHANDLE hList, const char* ptID, MITEMPROC proc, MCALLERWORD word);

QVXBASE_API MHANDLE mQueueCreate(INT2 i2EntrySize);
QVXBASE_API MBOOL   mQueueRead(MHANDLE hQueue, void* ptData);
QVXBASE_API MBOOL   mQueueWrite(MHANDLE hQueue, const void* ptData);
QVXBASE_API INT4    mQueueQuerySizeOfEntry(MHANDLE hQueue);
QVXBASE_API INT4    mQueueQueryEntryCount(MHANDLE hQueue);

QVXBASE_API MHANDLE mStackMake(INT2 i2StackSize);
QVXBASE_API MBOOL   mStackPush(MHANDLE hStack, const void* ptData);
QVXBASE_API MBOOL   mStackPop(MHANDLE hStack, void* ptData);
QVXBASE_API void    mStackFree(MHANDLE hStack);
QVXBASE_API INT4    mStackSizeOf(MHANDLE hStack);

QVXBASE_API MHANDLE mPriorityQueueCreate(UINT2 u2PriorityLevels, UINT2 u2ElementSize);
QVXBASE_API MBOOL   mPriorityQueueWrite(MHANDLE hQueue, UINT2 u2Priority, const void* ptData);
QVXBASE_API MBOOL   mPriorityQueuePeek(MHANDLE hQueue, UINT2 u2Priority, void* ptData);
QVXBASE_API MBOOL   mPriorityQueueRead(MHANDLE hQueue, UINT2 u2Priority, void* ptData);

// ---------------------------------------------------------- bit fields, integer sets
QVXBASE_API UINT4 mGetBits(UINT4 word, INT4 highestBit, INT4 count);
QVXBASE_API UINT4 mSetBits(UINT4* pWord, INT4 lowestBit, INT4 count, UINT4 value);
QVXBASE_API MBOOL mInSetOfIntegers(INT2 i2Item, const INT2* pi2ItemList);

// ------------------------------------------------------------- block compression
#define COMPRESS_STORE 65535  // level: the output is a copy of the input

// Status codes of the compression streams and engines.
#define AL_INTERNAL_ERROR       (-1189)
#define AL_ILLEGAL_PARAMETER    (-1190)
#define AL_NO_BUFFER            (-1195)
#define AL_CANT_ALLOCATE_MEMORY (-1199)
#define AL_CANT_ALLOCATE_BUFFER (-1200)

QVXBASE_API INT4 mCompress(const void* input, size_t inputLength, void** output, size_t* outputLength, INT4 level);
QVXBASE_API INT4 mUncompress(const void* input, size_t inputLength, void** output, size_t* outputLength, INT4 level);
QVXBASE_API void mvtDeAlloc(void* block);

// ---------------------------------------------------------------- caller macros
#ifndef QVX_MODULE
#define QVX_MODULE __FILE__
#endif
#define mFree(h)              mFreeInternal((h), QVX_MODULE, __LINE__)
#define mLock(h)              mLockInternal((h), 0, QVX_MODULE, __LINE__)
#define mUnlock(h)            mUnlockInternal((h), QVX_MODULE, __LINE__)
#define mSize(h)              mSizeInternal(h)
#define mCopyMem(d, s, n)     mCopyMemInternal((d), (s), (n), QVX_MODULE, __LINE__)
#define mCopyHandle(d, s, n)  mCopyHandleInternal((d), (s), (n), QVX_MODULE, __LINE__)
#define mSetMem(d, v, n)      mSetMemInternal((d), (v), (n), QVX_MODULE, __LINE__)
#define mStrUpper(s)          mStrUpperInternal((s), QVX_MODULE, __LINE__)
#define mStrLower(s)          mStrLowerInternal((s), QVX_MODULE, __LINE__)
#define mStrCompare(a, b)     mStrCompareInternal((a), (b), QVX_MODULE, __LINE__)
#define mStrCompareIgnore(a, b) mStrCompareIgnoreInternal((a), (b), QVX_MODULE, __LINE__)
#define mStrCat(a, b)         mStrCatInternal((a), (b), QVX_MODULE, __LINE__)
#define mStrLen(s)            mStrLenInternal((s), QVX_MODULE, __LINE__)
#define mStrCopy(d, s)        mStrCopyInternal((d), (s), QVX_MODULE, __LINE__)
#define mStrNCompare(a, b, n) mStrNCompareInternal((a), (b), (n), QVX_MODULE, __LINE__)
#define mStrNCompareIgnore(a, b, n) mStrNCompareIgnoreInternal((a), (b), (n), QVX_MODULE, __LINE__)
#define mStrNCat(a, b, n)     mStrNCatInternal((a), (b), (n), QVX_MODULE, __LINE__)
#define mStrNCopy(d, s, n)    mStrNCopyInternal((d), (s), (n), QVX_MODULE, __LINE__)
