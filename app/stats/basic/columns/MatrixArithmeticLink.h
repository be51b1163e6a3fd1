// How ADD, SUBTRACT and MULTIPLY reach the matrix arithmetic of the data commands
// when an argument is a matrix: the data commands lie above the basic statistics,
// so the program installs their routine here at start-up.
//
// The default object, for a program without the data commands, refuses a matrix
// argument with message 2 ("Illegal argument.", severity 4).
#pragma once
#include "compute/WorkArea.h"

class MatrixArithmeticLink {
 public:
  virtual ~MatrixArithmeticLink() = default;
  // Runs the current command (ADD, SUBT or MULT with a matrix argument) whole.
  virtual void run(WorkArea& WORK);
};
MatrixArithmeticLink& mMatrixArithmeticLink();
void mSetMatrixArithmeticLink(MatrixArithmeticLink* link);  // nullptr restores the default
