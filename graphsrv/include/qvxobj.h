// qvxobj.dll: the in-process data-transfer object that carries a graph to the
// clipboard, to drag and drop and to containers. It is created through OLE by its
// class identifier; the class object is served by the DLL's DllGetClassObject.
#pragma once
#include <objbase.h>

// {3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}: the data-transfer class.
inline constexpr CLSID kGraphDataObjectClass = {
    0x3F6A2C41, 0x8E1B, 0x4D77, {0xB0, 0xC9, 0x5A, 0x2E, 0x91, 0x4D, 0x7C, 0x60}};

// A new empty data object with one reference, asked for the given interface
// (IDataObject or IUnknown). The object takes every medium handed to SetData
// with ownership and serves copies of it back.
HRESULT mGraphDataObjectCreate(REFIID iid, void** object);
