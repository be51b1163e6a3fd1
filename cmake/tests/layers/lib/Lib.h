// Layer fixture: a library beside the program (its folder outside the program's);
// its top file includes nothing of the program.
#pragma once
