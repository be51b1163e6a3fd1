// String ids of qvxbase.dll's own string table.
#pragma once
#define IDS_TRUE  3
#define IDS_FALSE 4
#define IDS_YES   5
#define IDS_NO    6
#define IDS_ON    7
#define IDS_OFF   8
#define IDS_LOADLIB_FAILED   20038
#define IDS_LOADLIB_NOMEMORY 20039
#define IDS_LOADLIB_NOTFOUND 20040
#define IDS_ASSERT           20045
#define IDS_LIBASSERT        20046
