// qvxobj.dll: the in-process data-transfer object that carries a graph to the
// clipboard, to drag and drop and to containers. It is created through OLE by its
// class identifier; the class object is served by the DLL's DllGetClassObject.
#pragma once
#include <objbase.h>

#include "QvxClassIds.h"

// A new empty data object asked for the given interface (IDataObject or
// IUnknown), as the class object makes it. The object takes over every medium
// handed to SetData and hands it out again with itself as the release object.
HRESULT mGraphDataObjectCreate(REFIID iid, void** object);
// The same, aggregated in the outer object when one is given (then only IUnknown
// may be asked for: the object's own, non-delegating one).
HRESULT mGraphDataObjectCreateAggregated(IUnknown* outer, REFIID iid, void** object);
