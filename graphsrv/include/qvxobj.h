// qvxobj.dll: the in-process data-transfer object that carries a graph to the
// clipboard, to drag and drop and to containers. It is created through OLE by its
// class identifier; the class object is served by the DLL's DllGetClassObject.
#pragma once
#include <objbase.h>

#include "QvxClassIds.h"

// A new empty data object with one reference, asked for the given interface
// (IDataObject or IUnknown). The object takes every medium handed to SetData
// with ownership and serves copies of it back.
HRESULT mGraphDataObjectCreate(REFIID iid, void** object);
