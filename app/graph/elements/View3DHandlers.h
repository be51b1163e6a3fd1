// The subcommand handlers of the 3-D view, light and rendering options: each
// reads the arguments of the current subcommand, checks them and stores them in
// the 3-D view block of the option state (LIGHT: a light item of the graph
// request). A bad value writes its message and rejects the subcommand through
// the subcommand-error routine; a rejected subcommand changes nothing. The 3-D
// commands' readers call them for the keywords named here.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void G3RDVPOS(INT4& errflag, INT4& endflag, WorkArea& WORK);  // VPOS x y z: the view position
void G3RDVTAR(INT4& errflag, INT4& endflag, WorkArea& WORK);  // VTAR x y z: the view target
void G3RDVUP(INT4& errflag, INT4& endflag, WorkArea& WORK);   // VUP x y z: not all (nearly) 0
void G3RDVFIE(INT4& errflag, INT4& endflag, WorkArea& WORK);  // VFIE w h: the field
void G3RDVPRO(INT4& errflag, INT4& endflag, WorkArea& WORK);  // VPRO 0..1: the projection
void G3RDHSRE(INT4& errflag, INT4& endflag, WorkArea& WORK);  // HSRE 0..5 [0..10000]
void G3RDLSHA(INT4& errflag, INT4& endflag, WorkArea& WORK);  // LSHA 0..3 [0..3]
void G3RDLBRI(INT4& errflag, INT4& endflag, WorkArea& WORK);  // LBRI 0.001..1000
void G3RDVBOX(INT4& errflag, INT4& endflag, WorkArea& WORK);  // VBOX 0..2: the box faces
// VASP [a b c]: none follows the data ranges (0, 0, 0); three must each be above
// 0, since a negative or zero aspect would mirror or flatten an axis of the box.
void G3RDVASP(INT4& errflag, INT4& endflag, WorkArea& WORK);
// LIGHT x y z, not all (nearly) 0: a light item (code 59) with the options of its
// sub-subcommands COLOR 0..15, SYSTEM 0..1 and VISIBLE 0..1.
void G3RDLIGH(INT4& errflag, INT4& endflag, WorkArea& WORK);
// One light sub-subcommand: k 1 COLOR (option 591), 2 SYSTEM (592), 3 VISIBLE (593).
void G3RDLOPT(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK);
