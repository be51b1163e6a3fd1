// Fixed-width types and the truth type shared by every Quorvex deliverable.
// Free of <windows.h> so that the statistical side and the kernels can use it.
#pragma once
#include <cstddef>
#include <cstdint>

typedef int16_t  INT2;
typedef uint16_t UINT2;
typedef int32_t  INT4;
typedef uint32_t UINT4;

typedef INT4 MBOOL;
#define MTRUE  1
#define MFALSE 0

// Handles as the base library hands them out. In memory they are pointer-sized
// (64 bits) even where a record once kept them in a 32-bit word.
typedef void* MHANDLE;  // movable memory block of the system's global heap (HGLOBAL)
typedef void* MMODULE;  // loaded module (HMODULE / HINSTANCE)
typedef void* MHWND;    // window (HWND)

// A caller's word handed back to its callbacks. Pointer-sized, so a caller may
// pass the address of its own context.
typedef intptr_t MCALLERWORD;

