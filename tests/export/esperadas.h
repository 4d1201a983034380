#pragma once
// The exported page's format written out once more, text by text, for the
// tests to hold the template to: the head, a block and the footer as the
// bytes of the file (ISO-8859-1), and a fixed clock for the blocks' date and
// time.
#include <array>
#include <ctime>
#include <string>

namespace prueba {

// The cell texts of a block by day (0 to 5) and period (0 to 8), as bytes.
using Semanaesperada = std::array<std::array<std::string, 9>, 6>;
// Every cell "&nbsp;".
Semanaesperada Semanalibre();
// Ana's week in the test school (tests/viewercore/escuela.h), her subjects joined
// to their groups by `separador`; also what shows when Matemática is put
// beside Química on Monday 2nd, where the higher record (Química) shows.
Semanaesperada Semanadeana(const std::string& separador);

std::string Cabeceraesperada(const std::string& titulo);
std::string Bloqueesperado(const std::string& fechahora, const std::string& primeralinea,
                           const std::string& segundalinea, const Semanaesperada& celdas);
std::string Pieesperado();

// The date and time every block shows while a Relojfijo lives.
inline const std::string kFechafija = "16/12/2026 14:05:09";

// Fixes the program's clock at kFechafija (local time made UTC) while it lives.
class Relojfijo {
 public:
  Relojfijo();
  ~Relojfijo();
  Relojfijo(const Relojfijo&) = delete;
  Relojfijo& operator=(const Relojfijo&) = delete;

 private:
  std::string zona;
  bool habiazona = false;
};

}  // namespace prueba
