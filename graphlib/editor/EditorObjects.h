// Selected objects as the editor objects block keeps them, and the objects made
// again from such records: Delete keeps its undo copy this way, and Copy, Paste
// and Duplicate move objects through the same records.
#pragma once
#include "EditorObjectsBlock.h"
#include "qvxgebook.h"

// With the entry's owner open: the object's points (a mesh all of them, its
// columns as the second count), attribute record and text; kind 0 when the
// object's kind cannot be kept.
EditorObjectRecord mGERecordObject(const SELENTRY& entry);

// Where an object made again goes.
struct EditorObjectPlace {
  enum Where { kAnnotation, kOwner, kNewChild } where = kAnnotation;
  INT4 segment = 0;  // the owner itself (kOwner) or the parent of a new unnamed child (kNewChild)
  INT2 isData = 0;   // the user options the owner carried
  INT2 threeD = 0;
};

// Makes the object of the record again, moved by (dx, dy), with its attributes,
// window and text; its key (0 when nothing could be made) and kind.
INT4 mGERecreateObject(const EditorObjectRecord& record, float dx, float dy, const EditorObjectPlace& place,
                       INT2* kind);
