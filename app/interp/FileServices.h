// The file services the statistical side asks of the system: the names of the two
// design catalogues, a fresh temporary file, deleting a scratch file, whether a
// text can name a file, and the path of a file in the program's macro folder.
// Texts come and go as blank-padded FSTRING fields, in the style of the
// statistical side; a name is read without its trailing blanks. (The reserved
// device names are mFIsDeviceName, SessionFileKinds.h.)
#pragma once
#include "qvxbase.h"
#include "qvxtypes.h"

// "QXS12FF.DES" (the two-level factorial designs) and "QXS12PB.DES" (the
// Plackett-Burman designs), blank-padded into the field; length 11.
void mFGetFFCatalogName(FSTRING name, INT4& length);
void mFGetPBCatalogName(FSTRING name, INT4& length);

// A new, empty file in the system's temporary folder, named with the prefix "qvx",
// blank-padded into the field: 0; 1 when none can be made or its name does not fit
// the field (the field is then unchanged).
INT4 mFGetTempFileName(FSTRING name);

// Deletes the named file; a failure is ignored.
void mFDeleteFile(FSTRING name);

// 1 when the text can be used as a file name, else 0. A name of more than 127
// characters is tried on the disk: usable when the file exists or only the file
// itself is missing, not when its folder is. A shorter one must be a name the
// system's parser takes: not empty, no control characters, none of < > " | ? *,
// and a colon only after a drive letter.
INT4 mFIsValidFileName(FSTRING name);

// The name in the program's "MACROS\" folder. On entry the field holds the name
// (length characters); when the folder, "MACROS\" and the name fit both the field
// and the file-name buffer (260 characters), the field receives that path,
// blank-padded, and length its length; otherwise length is 0 and the field is
// left as it was.
void mFMacroFilePath(FSTRING name, INT4& length);
