// The two class identifiers of the graph embedding classes, shared by the graph
// library's registrar, the embedding server qvxgsrv and the data-transfer library
// qvxobj, so that all three name the same classes.
#pragma once
#include <objbase.h>

// {3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}: the graph document served by qvxgsrv.
inline constexpr CLSID kGraphDocumentClass = {
    0x3F6A2C40, 0x8E1B, 0x4D77, {0xB0, 0xC9, 0x5A, 0x2E, 0x91, 0x4D, 0x7C, 0x60}};
// {3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}: the data-transfer class of qvxobj.
inline constexpr CLSID kGraphDataObjectClass = {
    0x3F6A2C41, 0x8E1B, 0x4D77, {0xB0, 0xC9, 0x5A, 0x2E, 0x91, 0x4D, 0x7C, 0x60}};
