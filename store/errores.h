#pragma once
// The error kinds the program throws and the text of a system error.
#include <string>

namespace tarvelo {

// A bare text thrown as an error: failures of the data folder, of the record
// files and of owner-only creation. The top level logs it and ends the program
// with exit code 1 when it escapes start-up.
struct Cadenaexcepcion {
  std::u16string texto;
};

// The general error of the form layer: shown by the standard error display
// (caption "Tarvelo", error icon) wherever it stops a handler.
struct Excepcion {
  std::u16string Message;
};

// The text of a system error, for the code captured (errno) right after the
// call that failed. "Error" for a code the program has no text for.
std::u16string Textodeultimoerror(int codigo);

}  // namespace tarvelo
