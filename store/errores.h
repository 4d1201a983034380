#pragma once
// The program's one error type and the text of a system error.
#include <exception>
#include <string>

namespace tarvelo {

// A failure the user is told of. Its text is what he reads; what() gives the
// same text in UTF-8. Wherever it stops a handler it is shown as the standard
// error display (caption "Tarvelo", error icon). Its form says how the
// program's top level shows one that escapes the start:
//   comun    the standard error display, then the log;
//   cadena   a bare text (the data folder, the record files): the log first,
//            then a system-modal box "Excepción";
//   mostrada the user has been told already: the log only.
class Error : public std::exception {
 public:
  enum class Forma { comun, cadena, mostrada };
  explicit Error(std::u16string texto, Forma forma = Forma::comun);
  const std::u16string& Texto() const noexcept { return texto; }
  Forma Comosemuestra() const noexcept { return forma; }
  const char* what() const noexcept override { return utf8.c_str(); }

 private:
  std::u16string texto;
  std::string utf8;
  Forma forma;
};

// The text of a system error, for the code captured (errno) right after the
// call that failed. "Error" for a code the program has no text for.
std::u16string Textodeultimoerror(int codigo);

}  // namespace tarvelo
