#pragma once
// The standard streams of a program started without them.

namespace tarvelo {

// Puts /dev/null on each of standard input, output and error that is closed.
// Called first, before anything opens a descriptor: a program started with
// one closed ("tarvelo 2>&-") would otherwise find its next file there (the
// display's socket, a record file), where every warning Qt writes to
// standard error would land, and which the desktop's opener would take for
// the program's standard error. Without /dev/null they stay closed.
void Ocupardescriptoresestandar();

}  // namespace tarvelo
